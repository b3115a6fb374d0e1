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
    std::optional<std::chrono::year_month_day> nextDrawDate; // last draw + 7 days
    int ageDays = 0;      // lastDrawDate - today: 0 on the draw's day, negative afterwards
    bool isStale = true;  // ageDays < -7

    bool operator==(const DrawCalendar&) const = default;
};

inline constexpr int staleAfterDays = 7;

// The calendar date of a date code: six digits YYMMDD, year 2000 + (YY - 12) with YY from 12 to 41,
// forming a real date. nullopt for anything else.
std::optional<std::chrono::year_month_day> dateFromCode(const DateCode& code);

// All four fields from draw N and today's date.
DrawCalendar deriveCalendar(const DrawHistory& history, std::chrono::year_month_day today);

// lastDrawDate, ageDays and isStale again from draw N and today's date; nextDrawDate stays.
// Returns isStale.
bool refreshAge(DrawCalendar& calendar, const DrawHistory& history,
                std::chrono::year_month_day today);

// "平成15年1月9日" for the date code 150109; a code that is not six digits shows as stored after "平成".
std::string drawDateLabel(const DrawHistory& history, int i);

// "第12回": i is the draw's position in the history, not the number the file gives it.
std::string drawNumberLabel(int i);

// The next draw date as yyyy/MM/dd; empty when there is none.
std::string nextDrawText(const DrawCalendar& calendar);

// yyyy/MM/dd, the Japanese short date.
std::string shortDate(std::chrono::year_month_day date);

} // namespace belmora::history
