/*
 * Turns command-line texts into checked values: lottery numbers, a comma-separated list of closed
 * numbers, a UTF-8 path and an ISO date. Bad input comes back as 0, an empty optional or a problem
 * message for the user. Callers then report it as a usage error.
 */
#include "cli/Arguments.h"

#include "history/DrawRecord.h"

#include <algorithm>

namespace belmora::cli {
namespace {

constexpr int mostClosed = 16;

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // Only spaces are trimmed, so " 7 " becomes "7", but a tab stays in place and fails the digit
    // check.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

int lotteryNumber(std::string_view text)
{
    // Allowing at most two digits keeps stoi in range and rejects signs and spaces: "07" gives 7,
    // while "44" and "007" give 0.
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int value = std::stoi(std::string(text));
    return value >= history::lowestNumber && value <= history::highestNumber ? value : 0;
}

ClosedList parseClosedList(const std::string& list)
{
    ClosedList parsed;
    // A blank list closes nothing and reports no problem.
    if (trimmed(list).empty())
        return parsed;
    auto& closed = parsed.numbers;
    std::string_view rest = list;
    for (;;) {
        const auto comma = rest.find(',');
        // For the last item, comma is npos and substr takes the rest; "3, ,5" fails on its empty
        // middle item.
        const std::string_view item = trimmed(rest.substr(0, comma));
        const int k = lotteryNumber(item);
        if (k == 0) {
            parsed.problem = "--closed: \"" + std::string(item) + "\" is not a number from 1 to 43";
            return parsed;
        }
        if (std::find(closed.begin(), closed.end(), k) != closed.end()) {
            parsed.problem = "--closed: " + std::to_string(k) + " is listed more than once";
            return parsed;
        }
        closed.push_back(k);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    // The count is checked only after every item has parsed, so the message gives the full number
    // supplied.
    if (static_cast<int>(closed.size()) > mostClosed)
        parsed.problem = "--closed: at most 16 numbers can be closed (27 stay open), " +
                         std::to_string(closed.size()) + " given";
    return parsed;
}

std::filesystem::path pathFromArgument(const std::string& argument)
{
    // The bytes are reinterpreted as UTF-8 code units, so the path is not decoded through the
    // system's narrow encoding.
    return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

std::optional<std::chrono::year_month_day> parseIsoDate(const std::string& text)
{
    const auto digitsAt = [&](std::size_t from, std::size_t count) {
        return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                           text.begin() + static_cast<std::ptrdiff_t>(from + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    // Length and dash positions are checked first, so digitsAt never reads past the end of the
    // text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digitsAt(0, 4) ||
        !digitsAt(5, 2) || !digitsAt(8, 2))
        return std::nullopt;
    const std::chrono::year_month_day date{
        std::chrono::year{std::stoi(text.substr(0, 4))},
        std::chrono::month{static_cast<unsigned>(std::stoi(text.substr(5, 2)))},
        std::chrono::day{static_cast<unsigned>(std::stoi(text.substr(8, 2)))}};
    // ok() rejects days the month lacks, so a month of 02 with day 30 gives nullopt.
    if (!date.ok())
        return std::nullopt;
    return date;
}

} // namespace belmora::cli
