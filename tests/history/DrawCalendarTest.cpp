#include "history/DrawCalendar.h"
#include "history/HistoryReader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace belmora::history;
using namespace std::chrono;

namespace {

DrawHistory historyEndingOn(const char* code)
{
    DrawHistory history;
    history.append(DrawRecord{1, "121005", {2, 8, 10, 13, 27, 30}, -39});
    history.append(DrawRecord{2, code, {1, 9, 16, 20, 21, 43}, -5});
    return history;
}

struct AgeCase {
    const char* name;
    const char* lastCode;
    year_month_day today;
    int ageDays;
    bool stale;
    year_month_day last;
    year_month_day next;
};

void PrintTo(const AgeCase& c, std::ostream* os)
{
    *os << c.name;
}

class CalendarAge : public testing::TestWithParam<AgeCase> {};

TEST_P(CalendarAge, DerivesDatesAgeAndStaleFlag)
{
    const auto& c = GetParam();
    const auto calendar = deriveCalendar(historyEndingOn(c.lastCode), c.today);
    EXPECT_EQ(calendar.lastDrawDate, c.last);
    EXPECT_EQ(calendar.nextDrawDate, c.next);
    EXPECT_EQ(calendar.ageDays, c.ageDays);
    EXPECT_EQ(calendar.isStale, c.stale);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarAge,
    testing::Values(
        AgeCase{"DrawDay", "150109", 2003y / 1 / 9, 0, false, 2003y / 1 / 9, 2003y / 1 / 16},
        AgeCase{"SevenDaysOldIsCurrent", "180720", 2006y / 7 / 27, -7, false, 2006y / 7 / 20,
                2006y / 7 / 27},
        AgeCase{"EightDaysOldIsStale", "180720", 2006y / 7 / 28, -8, true, 2006y / 7 / 20,
                2006y / 7 / 27},
        AgeCase{"ClockSetBackIsCurrent", "180720", 2006y / 7 / 1, 19, false, 2006y / 7 / 20,
                2006y / 7 / 27},
        AgeCase{"FirstDrawInTheYearTwoThousand", "121005", 2000y / 10 / 5, 0, false,
                2000y / 10 / 5, 2000y / 10 / 12},
        AgeCase{"MondayDrawOfToday", "380914", 2026y / 9 / 15, -1, false, 2026y / 9 / 14,
                2026y / 9 / 17},
        AgeCase{"LastCodeYear", "991230", 2087y / 12 / 30, 0, false, 2087y / 12 / 30,
                2088y / 1 / 5},
        AgeCase{"YearsLater", "180720", 2026y / 12 / 13, -7451, true, 2006y / 7 / 20,
                2006y / 7 / 27}),
    [](const testing::TestParamInfo<AgeCase>& info) { return std::string(info.param.name); });

struct NextDrawCase {
    const char* name;
    year_month_day last;
    year_month_day next;
};

void PrintTo(const NextDrawCase& c, std::ostream* os)
{
    *os << c.name;
}

class NextDraw : public testing::TestWithParam<NextDrawCase> {};

TEST_P(NextDraw, IsTheFirstDrawDayAfterTheLastDraw)
{
    EXPECT_EQ(nextDrawDay(GetParam().last), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Schedule, NextDraw,
    testing::Values(
        NextDrawCase{"ThursdaysOnlyUntilApril2011", 2006y / 7 / 20, 2006y / 7 / 27},
        NextDrawCase{"LastThursdayWeeklyDraw", 2011y / 3 / 31, 2011y / 4 / 4},
        NextDrawCase{"MondayBeforeMondayDrawsBegan", 2011y / 3 / 28, 2011y / 3 / 31},
        NextDrawCase{"MondayToThursday", 2026y / 9 / 14, 2026y / 9 / 17},
        NextDrawCase{"ThursdayToMonday", 2026y / 9 / 17, 2026y / 9 / 21},
        NextDrawCase{"NewYearBreakBeforeMondays", 2002y / 12 / 26, 2003y / 1 / 9},
        NextDrawCase{"NewYearBreakSkipsADrawOnTheThirtyFirst", 2009y / 12 / 24, 2010y / 1 / 7},
        NextDrawCase{"NewYearBreakWithMondays", 2024y / 12 / 30, 2025y / 1 / 6},
        NextDrawCase{"LeapDayIsADrawDay", 2016y / 2 / 25, 2016y / 2 / 29},
        NextDrawCase{"AcrossALeapDay", 2008y / 2 / 28, 2008y / 3 / 6},
        NextDrawCase{"DayThatIsNoDrawDay", 2000y / 1 / 1, 2000y / 1 / 6}),
    [](const testing::TestParamInfo<NextDrawCase>& info) { return std::string(info.param.name); });

// The rule against every draw ever held: it names each next draw but one, the draw of
// 6 January 2020, which was not held.
TEST(NextDraw, NamesEveryRealNextDrawButTheSkippedOne)
{
    const auto load = loadHistory(BELMORA_SHIPPED_HISTORY);
    ASSERT_TRUE(load.hasValue());
    const DrawHistory& draws = load.value();
    ASSERT_GE(draws.drawCount(), 2137);
    std::vector<year_month_day> misses;
    for (int i = 1; i < draws.drawCount(); ++i) {
        const auto last = dateFromCode(draws.draw(i).dateCode);
        const auto next = dateFromCode(draws.draw(i + 1).dateCode);
        ASSERT_TRUE(last && next) << "draw " << i;
        EXPECT_TRUE(isDrawDay(*last)) << "draw " << i;
        if (nextDrawDay(*last) != *next)
            misses.push_back(*last);
    }
    EXPECT_EQ(misses, std::vector<year_month_day>{2019y / 12 / 30});
}

TEST(DrawCalendar, WeekdayMarkOfTheNextDraw)
{
    EXPECT_EQ(weekdayMark(2026y / 9 / 17), "（木）");
    EXPECT_EQ(weekdayMark(2026y / 9 / 21), "（月）");
    EXPECT_EQ(weekdayMark(2026y / 9 / 20), "（日）");
    EXPECT_EQ(weekdayMark(2026y / 9 / 19), "（土）");
    EXPECT_EQ(weekdayMark(std::nullopt), "（木）");
}

TEST(DateFromCode, AcceptsOnlySixDigitsOfARealDateOfTheYears2000To2087)
{
    EXPECT_EQ(dateFromCode("150109"), 2003y / 1 / 9);
    EXPECT_EQ(dateFromCode("120101"), 2000y / 1 / 1);
    EXPECT_EQ(dateFromCode("380914"), 2026y / 9 / 14);
    EXPECT_EQ(dateFromCode("991231"), 2087y / 12 / 31);
    EXPECT_EQ(dateFromCode("160229"), 2004y / 2 / 29);
    for (const char* bad : {"", "15019", "1501090", "15O109", "110109", "000101", "151309",
                            "150132", "150229", "15-109", " 150109"})
        EXPECT_FALSE(dateFromCode(bad).has_value()) << '"' << bad << '"';
}

TEST(DateFromCode, CodeFromDateIsItsInverse)
{
    EXPECT_EQ(codeFromDate(2000y / 10 / 5), "121005");
    EXPECT_EQ(codeFromDate(2026y / 9 / 14), "380914");
    EXPECT_EQ(codeFromDate(2087y / 12 / 31), "991231");
    EXPECT_FALSE(codeFromDate(1999y / 12 / 31).has_value());
    EXPECT_FALSE(codeFromDate(2088y / 1 / 1).has_value());
    EXPECT_FALSE(codeFromDate(2001y / 2 / 29).has_value());
}

TEST(DrawCalendar, UnusableLastDateHasNoDatesAndIsStale)
{
    const auto calendar = deriveCalendar(historyEndingOn("1807"), 2006y / 7 / 20);
    EXPECT_FALSE(calendar.lastDrawDate.has_value());
    EXPECT_FALSE(calendar.nextDrawDate.has_value());
    EXPECT_TRUE(calendar.isStale);
    EXPECT_EQ(nextDrawText(calendar), "");

    const auto empty = deriveCalendar(DrawHistory{}, 2006y / 7 / 20);
    EXPECT_TRUE(empty.isStale);
    EXPECT_FALSE(empty.lastDrawDate.has_value());
}

TEST(DrawCalendar, RefreshAgeLeavesTheNextDrawDate)
{
    const auto history = historyEndingOn("180720");
    auto calendar = deriveCalendar(history, 2006y / 7 / 21);
    EXPECT_FALSE(calendar.isStale);
    EXPECT_TRUE(refreshAge(calendar, history, 2006y / 8 / 1));
    EXPECT_EQ(calendar.ageDays, -12);
    EXPECT_EQ(calendar.lastDrawDate, 2006y / 7 / 20);
    EXPECT_EQ(calendar.nextDrawDate, 2006y / 7 / 27);
    EXPECT_FALSE(refreshAge(calendar, history, 2006y / 7 / 20));
    EXPECT_EQ(calendar.ageDays, 0);
}

TEST(DrawCalendar, TextForms)
{
    const auto history = historyEndingOn("150109");
    EXPECT_EQ(drawDateLabel(history, 2), "平成15年1月9日");
    EXPECT_EQ(drawDateLabel(history, 1), "平成12年10月5日");
    EXPECT_EQ(drawNumberLabel(1), "第1回");
    EXPECT_EQ(drawNumberLabel(300), "第300回");
    EXPECT_EQ(drawNumberLabel(2137), "第2137回");
    EXPECT_EQ(nextDrawText(deriveCalendar(history, 2003y / 1 / 9)), "2003/01/16");
    EXPECT_EQ(shortDate(2029y / 12 / 31), "2029/12/31");
    EXPECT_EQ(isoDate(2026y / 9 / 7), "2026-09-07");
}

TEST(DrawCalendar, DateLabelNamesTheEraOfTheDate)
{
    const std::pair<const char*, const char*> cases[] = {
        {"150109", "平成15年1月9日"},   {"310430", "平成31年4月30日"},
        {"310501", "令和元年5月1日"},   {"311230", "令和元年12月30日"},
        {"320106", "令和2年1月6日"},    {"380914", "令和8年9月14日"},
        {"991231", "令和69年12月31日"}, {"151399", "平成15年13月99日"},
        {"310432", "平成31年4月32日"},  {"380231", "令和8年2月31日"},
    };
    for (const auto& [code, label] : cases)
        EXPECT_EQ(drawDateLabel(historyEndingOn(code), 2), label) << code;
}

TEST(DrawCalendar, LabelOfACodeThatIsNotSixDigitsShowsItAsStoredWithoutControlCharacters)
{
    EXPECT_EQ(drawDateLabel(historyEndingOn("abc"), 2), "平成abc");
    EXPECT_EQ(drawDateLabel(historyEndingOn("1501090"), 2), "平成1501090");
    EXPECT_EQ(drawDateLabel(historyEndingOn("\x1b]0;x\x07\x1b[2J\x7f\t"), 2), "平成?]0;x??[2J??");
}

} // namespace
