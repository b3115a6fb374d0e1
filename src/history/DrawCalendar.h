#pragma once

#include "history/DrawHistory.h"

#include <chrono>
#include <optional>
#include <string>

namespace belmora::history {

// The dates derived from the latest draw. Without a usable history there are no dates and the
// data count as stale.
struct DrawCalendar {
    std::optional<std::chrono::year_month_day> lastDrawDate;
    std::optional<std::chrono::year_month_day> nextDrawDate; // the first draw day after the last
    int ageDays = 0;      // lastDrawDate - today: 0 on the draw's day, negative afterwards
    bool isStale = true;  // ageDays < -7

    bool operator==(const DrawCalendar&) const = default;
};

inline constexpr int staleAfterDays = 7;

// The calendar date of a date code: six digits YYMMDD, year 2000 + (YY - 12) with YY from 12 to 99
// (the years 2000 to 2087), forming a real date. nullopt for anything else.
std::optional<std::chrono::year_month_day> dateFromCode(const DateCode& code);

// The date code of a date of the years 2000 to 2087; nullopt outside them.
std::optional<DateCode> codeFromDate(std::chrono::year_month_day date);

// Whether Loto 6 draws on that day: Thursdays, and Mondays too from 4 April 2011, but never from
// 31 December to 3 January.
bool isDrawDay(std::chrono::year_month_day date);

// The first draw day after the given date.
std::chrono::year_month_day nextDrawDay(std::chrono::year_month_day after);

// All four fields from draw N and today's date.
DrawCalendar deriveCalendar(const DrawHistory& history, std::chrono::year_month_day today);

// lastDrawDate, ageDays and isStale again from draw N and today's date; nextDrawDate stays.
// Returns isStale.
bool refreshAge(DrawCalendar& calendar, const DrawHistory& history,
                std::chrono::year_month_day today);

// The date of draw i in the era of that date: "平成15年1月9日" for the code 150109 (up to
// 30 April 2019), "令和元年5月1日" for 310501, "令和8年9月14日" for 380914. A code that is not six
// digits shows as stored after "平成", control characters as "?".
std::string drawDateLabel(const DrawHistory& history, int i);

// "第12回": i is the draw's position in the history, not the number the file gives it.
std::string drawNumberLabel(int i);

// The next draw date as yyyy/MM/dd; empty when there is none.
std::string nextDrawText(const DrawCalendar& calendar);

// "（木）" for a Thursday, "（月）" for a Monday, and so on: the weekday the messages put after the
// next draw date. "（木）" when there is no date.
std::string weekdayMark(const std::optional<std::chrono::year_month_day>& date);

// yyyy/MM/dd, the Japanese short date.
std::string shortDate(std::chrono::year_month_day date);

// yyyy-MM-dd, for machines.
std::string isoDate(std::chrono::year_month_day date);

} // namespace belmora::history
