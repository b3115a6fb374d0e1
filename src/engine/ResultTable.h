#pragma once

#include <array>
#include <cstdint>

namespace belmora::engine {

using ResultRow = std::array<std::int16_t, 6>;

// 43 rows of six numbers, rows 1 to 43. A whim run writes rows 1 to 40, a narrowing run rows
// 1 to 15; rows are never cleared, so the others keep what an earlier run left.
class ResultTable {
public:
    static constexpr int rowCount = 43;

    // Row m (1 to 43), position 1 the largest number; an all-zero row for any other m.
    const ResultRow& row(int m) const noexcept;

    // The one writer of the table: stores the six numbers in row m in descending order.
    // Each number goes to the position given by how many of the six are >= it, so six
    // different numbers fill positions 1 (largest) to 6 (smallest).
    void storeRow(int m, const ResultRow& numbers) noexcept;

private:
    std::array<ResultRow, rowCount + 1> rows_{}; // row 0 unused
};

} // namespace belmora::engine
