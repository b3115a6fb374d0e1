#pragma once

#include "history/DrawCalendar.h"
#include "history/DrawHistory.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace belmora::test {

// A history no test has seen: count draws of seven different numbers in random order, a week
// apart from 5 October 2000. The generator's raw output is the same everywhere; no distribution
// is used, so the draws are too.
inline history::DrawHistory randomHistory(int count, std::uint32_t seed)
{
    std::mt19937 engine(seed);
    history::DrawHistory draws;
    std::chrono::sys_days day{std::chrono::year{2000} / 10 / 5};
    for (int i = 1; i <= count; ++i) {
        std::vector<int> pool(43);
        std::iota(pool.begin(), pool.end(), 1);
        for (std::size_t j = 0; j < 7; ++j)
            std::swap(pool[j], pool[j + engine() % (pool.size() - j)]);
        history::DrawRecord record;
        record.drawNumber = static_cast<std::int16_t>(i);
        record.dateCode = history::codeFromDate(std::chrono::year_month_day{day}).value();
        for (std::size_t p = 0; p < 6; ++p)
            record.main[p] = static_cast<std::int16_t>(pool[p]);
        record.bonus = static_cast<std::int16_t>(-pool[6]);
        draws.append(record);
        day += std::chrono::days{7};
    }
    return draws;
}

} // namespace belmora::test
