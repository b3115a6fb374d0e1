#pragma once

#include "common/Expected.h"
#include "update/UpdateError.h"

#include <array>
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace belmora::update {

// One draw's results as a results file or the command line gives them.
struct DrawResult {
    int line = 0;       // where the row begins in its source (0 for the command line)
    int drawNumber = 0; // as the source numbers it
    std::chrono::year_month_day date{};
    std::array<int, 6> main{}; // in the order given
    int bonus = 0;             // positive, as published

    bool operator==(const DrawResult&) const = default;
};

// The rows of a results file (CSV), in the order they stand. Understands the layouts people have:
// the header draw,date,n1,...,n6,bonus, and the Japanese header 開催回,日付,第1数字,...,第6数字,
// BONUS数字 (or ボーナス数字) with any further columns, which are ignored; draw numbers as 2137 or
// 第2137回; dates as 2026-09-14, 2026/9/14 or 2026年9月14日; UTF-8 with or without a byte-order
// mark, or Shift_JIS. Each row is checked on its own: six different main numbers 1 to 43, a bonus
// 1 to 43 that is no main number, a date of 2000 to 2087.
Expected<std::vector<DrawResult>, UpdateError> readResults(std::string_view bytes);

// Checks that draws run 1, 2, 3, ... without gap or repeat once sorted by draw number, with dates
// strictly increasing, and returns them so sorted.
Expected<std::vector<DrawResult>, UpdateError> orderResults(std::vector<DrawResult> results);

// Checks one row's numbers and date; used for rows of a file and for a draw typed by hand.
std::optional<UpdateError> checkResult(const DrawResult& result);

// A date as 2026-09-14, 2026/9/14 or 2026年9月14日 (one or two digits for month and day).
std::optional<std::chrono::year_month_day> parseResultDate(std::string_view text);

} // namespace belmora::update
