/*
 * Converts between calendar dates and the six-digit date codes of the history, decides which days
 * carry a draw, and builds the labels and date strings shown to the user. deriveCalendar and
 * refreshAge read the date of the last draw, draw N, through dateFromCode. deriveCalendar then
 * finds the next draw with nextDrawDay, which steps one day at a time through isDrawDay.
 * drawDateLabel reads a code's digits directly, so it can also label codes that dateFromCode
 * rejects.
 */
#include "history/DrawCalendar.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace belmora::history {
namespace {

using namespace std::chrono;

constexpr int heiseiOffset = 1988; // Heisei 12 is the year 2000; date codes keep counting on
// Codes 12 to 99 give the years 2000 to 2087; lower two-digit values are rejected rather than read
// as another century.
constexpr int firstCodeYear = 12;
constexpr int lastCodeYear = 99;
constexpr int reiwaOffset = 2018;  // Reiwa 1 is 2019
// The first Reiwa day in yyyymmdd form, which drawDateLabel compares against.
constexpr int firstReiwaDay = 20190501;
// Mondays count as draw days only from this date on; earlier Mondays never do.
constexpr year_month_day firstMondayDraw = 2011y / April / 4;

bool isSixDigits(const DateCode& code)
{
    // Any sign, blank or other length fails, so after this check pairAt may read every position
    // from 0 to 5.
    return code.size() == 6 && std::all_of(code.begin(), code.end(), [](char c) {
               return c >= '0' && c <= '9';
           });
}

int pairAt(const DateCode& code, std::size_t at)
{
    // Two decimal digits as a number, e.g. "05" gives 5; callers check isSixDigits first, since
    // other bytes would give meaningless values.
    return (code[at] - '0') * 10 + (code[at + 1] - '0');
}

int daysBetween(year_month_day from, year_month_day to)
{
    // Positive when to lies after from: 1 May to 4 May gives 3.
    return static_cast<int>((sys_days{to} - sys_days{from}).count());
}

bool inNewYearBreak(year_month_day date)
{
    // The four days from 31 December to 3 January.
    return (date.month() == December && date.day() == 31d) ||
           (date.month() == January && date.day() <= 3d);
}

// Bytes below 0x20 and DEL would reach a terminal as control sequences.
std::string printable(std::string text)
{
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, '?');
    return text;
}

std::string eraYearLabel(const char* era, int eraYear)
{
    return std::string(era) + (eraYear == 1 ? std::string("元") : std::to_string(eraYear)) + "年";
}

} // namespace

std::optional<year_month_day> dateFromCode(const DateCode& code)
{
    if (!isSixDigits(code))
        return std::nullopt;
    const int codeYear = pairAt(code, 0);
    if (codeYear < firstCodeYear || codeYear > lastCodeYear)
        return std::nullopt;
    // Month and day are range-checked only by ok() below, so 151332 passes this step and fails
    // there.
    const year_month_day date{year{heiseiOffset + codeYear},
                              month{static_cast<unsigned>(pairAt(code, 2))},
                              day{static_cast<unsigned>(pairAt(code, 4))}};
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::optional<DateCode> codeFromDate(year_month_day date)
{
    const int codeYear = static_cast<int>(date.year()) - heiseiOffset;
    // ok() is tested first so that month and day print as two digits each; 9 January 2003 gives
    // 15, 1 and 9, so the code 150109.
    if (!date.ok() || codeYear < firstCodeYear || codeYear > lastCodeYear)
        return std::nullopt;
    char text[32]; // room for any int, though the year is checked above
    std::snprintf(text, sizeof text, "%02d%02u%02u", codeYear, static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return DateCode(text);
}

bool isDrawDay(year_month_day date)
{
    if (inNewYearBreak(date))
        return false;
    const weekday day{sys_days{date}};
    return day == Thursday || (day == Monday && sys_days{date} >= sys_days{firstMondayDraw});
}

year_month_day nextDrawDay(year_month_day after)
{
    // Starts on the day after, so a draw day passed as after is never returned; the break lasts
    // four days, so a Thursday outside it comes within two weeks and the loop ends.
    sys_days day = sys_days{after} + days{1};
    while (!isDrawDay(year_month_day{day}))
        day += days{1};
    return year_month_day{day};
}

DrawCalendar deriveCalendar(const DrawHistory& history, year_month_day today)
{
    DrawCalendar calendar;
    // When draw N has no valid date, nextDrawDate stays empty.
    refreshAge(calendar, history, today);
    if (calendar.lastDrawDate)
        calendar.nextDrawDate = nextDrawDay(*calendar.lastDrawDate);
    return calendar;
}

bool refreshAge(DrawCalendar& calendar, const DrawHistory& history, year_month_day today)
{
    // With an empty history drawCount is 0 and draw(0) is the empty record, whose empty code gives
    // nullopt here.
    calendar.lastDrawDate = dateFromCode(history.draw(history.drawCount()).dateCode);
    if (calendar.lastDrawDate) {
        calendar.ageDays = daysBetween(today, *calendar.lastDrawDate);
        // Stale only from the eighth day after the draw: ageDays -7 is still fresh, -8 is stale.
        calendar.isStale = calendar.ageDays < -staleAfterDays;
    } else {
        // No usable date: age 0 and always stale, the same as the struct's defaults.
        calendar.ageDays = 0;
        calendar.isStale = true;
    }
    return calendar.isStale;
}

std::string drawDateLabel(const DrawHistory& history, int i)
{
    const DateCode& code = history.draw(i).dateCode;
    if (!isSixDigits(code))
        return "平成" + printable(code);
    const int codeYear = pairAt(code, 0);
    const int m = pairAt(code, 2);
    const int d = pairAt(code, 4);
    // Compared as yyyymmdd, so a code that is no real date still gets the era of its place.
    const bool inReiwa = (heiseiOffset + codeYear) * 10000 + m * 100 + d >= firstReiwaDay;
    // E.g. 310501: 2019 * 10000 + 5 * 100 + 1 = 20190501, so Reiwa year 2019 - 2018 = 1; 310430
    // stays Heisei 31.
    const std::string era = inReiwa ? eraYearLabel("令和", heiseiOffset + codeYear - reiwaOffset)
                                    : eraYearLabel("平成", codeYear);
    // Month and day print without leading zeros: 150109 gives 1 and 9.
    return era + std::to_string(m) + "月" + std::to_string(d) + "日";
}

std::string drawNumberLabel(int i)
{
    return "第" + std::to_string(i) + "回";
}

std::string nextDrawText(const DrawCalendar& calendar)
{
    return calendar.nextDrawDate ? shortDate(*calendar.nextDrawDate) : std::string{};
}

std::string weekdayMark(const std::optional<year_month_day>& date)
{
    static constexpr std::array<const char*, 7> marks{"（日）", "（月）", "（火）", "（水）",
                                                      "（木）", "（金）", "（土）"};
    // c_encoding counts from Sunday as 0, so index 4 is Thursday, which is also used when there is
    // no date.
    if (!date)
        return marks[4];
    return marks[weekday{sys_days{*date}}.c_encoding()];
}

std::string shortDate(year_month_day date)
{
    // Ten characters plus the terminator for years 0 to 9999.
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string isoDate(year_month_day date)
{
    char text[16];
    // The same layout as shortDate with hyphens, the ISO 8601 calendar form.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

} // namespace belmora::history
