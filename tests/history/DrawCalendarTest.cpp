#include "history/DrawCalendar.h"

#include <gtest/gtest.h>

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
        AgeCase{"YearTwoThousand", "120101", 2000y / 1 / 1, 0, false, 2000y / 1 / 1, 2000y / 1 / 8},
        AgeCase{"LastEraYear", "411231", 2029y / 12 / 31, 0, false, 2029y / 12 / 31,
                2030y / 1 / 7},
        AgeCase{"TwentyEighthOfDecember", "141228", 2003y / 1 / 1, -4, false, 2002y / 12 / 28,
                2003y / 1 / 4},
        AgeCase{"TwentyFifthOfFebruaryInALeapYear", "160225", 2004y / 2 / 25, 0, false,
                2004y / 2 / 25, 2004y / 3 / 3},
        AgeCase{"YearsLater", "180720", 2026y / 12 / 13, -7451, true, 2006y / 7 / 20,
                2006y / 7 / 27}),
    [](const testing::TestParamInfo<AgeCase>& info) { return std::string(info.param.name); });

TEST(DateFromCode, AcceptsOnlySixDigitsOfARealDateInTheEra)
{
    EXPECT_EQ(dateFromCode("150109"), 2003y / 1 / 9);
    for (const char* bad : {"", "15019", "1501090", "15O109", "110109", "420109", "151309",
                            "150132", "150229", "15-109", " 150109"})
        EXPECT_FALSE(dateFromCode(bad).has_value()) << '"' << bad << '"';
    EXPECT_EQ(dateFromCode("160229"), 2004y / 2 / 29);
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
    EXPECT_EQ(nextDrawText(deriveCalendar(history, 2003y / 1 / 9)), "2003/01/16");
    EXPECT_EQ(shortDate(2029y / 12 / 31), "2029/12/31");
}

TEST(DrawCalendar, LabelOfACodeThatIsNotSixDigitsShowsItAsStored)
{
    EXPECT_EQ(drawDateLabel(historyEndingOn("abc"), 2), "平成abc");
    EXPECT_EQ(drawDateLabel(historyEndingOn("1501090"), 2), "平成1501090");
    EXPECT_EQ(drawDateLabel(historyEndingOn("151399"), 2), "平成15年13月99日");
}

} // namespace
