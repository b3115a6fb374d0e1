/*
 * Gives bounds-checked access to rows 1 to 43, with the unused row 0 as the all-zero answer for a
 * bad index.
 */
#include "engine/ResultTable.h"

namespace belmora::engine {

const ResultRow& ResultTable::row(int m) const noexcept
{
    if (m < 1 || m > rowCount)
        return rows_[0];
    return rows_[static_cast<std::size_t>(m)];
}

void ResultTable::storeRow(int m, const ResultRow& numbers) noexcept
{
    if (m < 1 || m > rowCount)
        return;
    ResultRow& target = rows_[static_cast<std::size_t>(m)];
    for (std::size_t a = 0; a < numbers.size(); ++a) {
        std::size_t place = 0;
        for (std::size_t b = 0; b < numbers.size(); ++b)
            place += numbers[b] >= numbers[a] ? 1 : 0;
        target[place - 1] = numbers[a];
    }
}

} // namespace belmora::engine
