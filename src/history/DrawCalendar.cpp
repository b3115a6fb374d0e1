#include "history/DrawCalendar.h"

#include <algorithm>
#include <cstdio>

namespace belmora::history {
namespace {

using namespace std::chrono;

constexpr int heiseiOffset = 1988; // Heisei 12 is the year 2000
constexpr int firstEraYear = 12;
constexpr int lastEraYear = 41;

bool isSixDigits(const DateCode& code)
{
    return code.size() == 6 && std::all_of(code.begin(), code.end(), [](char c) {
               return c >= '0' && c <= '9';
           });
}

int pairAt(const DateCode& code, std::size_t at)
{
    return (code[at] - '0') * 10 + (code[at + 1] - '0');
}

int daysBetween(year_month_day from, year_month_day to)
{
    return static_cast<int>((sys_days{to} - sys_days{from}).count());
}

} // namespace

std::optional<year_month_day> dateFromCode(const DateCode& code)
{
    if (!isSixDigits(code))
        return std::nullopt;
    const int eraYear = pairAt(code, 0);
    if (eraYear < firstEraYear || eraYear > lastEraYear)
        return std::nullopt;
    const year_month_day date{year{heiseiOffset + eraYear},
                              month{static_cast<unsigned>(pairAt(code, 2))},
                              day{static_cast<unsigned>(pairAt(code, 4))}};
    if (!date.ok())
        return std::nullopt;
    return date;
}

DrawCalendar deriveCalendar(const DrawHistory& history, year_month_day today)
{
    DrawCalendar calendar;
    refreshAge(calendar, history, today);
    if (calendar.lastDrawDate)
        calendar.nextDrawDate = year_month_day{sys_days{*calendar.lastDrawDate} + days{7}};
    return calendar;
}

bool refreshAge(DrawCalendar& calendar, const DrawHistory& history, year_month_day today)
{
    calendar.lastDrawDate = dateFromCode(history.draw(history.drawCount()).dateCode);
    if (calendar.lastDrawDate) {
        calendar.ageDays = daysBetween(today, *calendar.lastDrawDate);
        calendar.isStale = calendar.ageDays < -staleAfterDays;
    } else {
        calendar.ageDays = 0;
        calendar.isStale = true;
    }
    return calendar.isStale;
}

std::string drawDateLabel(const DrawHistory& history, int i)
{
    const DateCode& code = history.draw(i).dateCode;
    if (!isSixDigits(code))
        return "平成" + code;
    return "平成" + std::to_string(pairAt(code, 0)) + "年" + std::to_string(pairAt(code, 2)) + "月" +
           std::to_string(pairAt(code, 4)) + "日";
}

std::string drawNumberLabel(int i)
{
    return "第" + std::to_string(i) + "回";
}

std::string nextDrawText(const DrawCalendar& calendar)
{
    return calendar.nextDrawDate ? shortDate(*calendar.nextDrawDate) : std::string{};
}

std::string shortDate(year_month_day date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

} // namespace belmora::history
