/*
 * Tests ResultTable, which holds rows 1 to 43 of six numbers, each starting at zero. storeRow
 * writes a row sorted largest first whatever the given order and leaves other rows alone. Indexes
 * outside 1 to 43 are ignored on write and read back as an all-zero row.
 */
#include "engine/ResultTable.h"

#include <gtest/gtest.h>

using namespace belmora::engine;

namespace {

struct StoreCase {
    const char* name;
    ResultRow given;
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoreRow : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreRow, WritesTheSixNumbersLargestFirst)
{
    ResultTable table;
    table.storeRow(7, GetParam().given);
    // Every given order must come back in the same descending order.
    EXPECT_EQ(table.row(7), (ResultRow{43, 30, 17, 9, 2, 1}));
}

INSTANTIATE_TEST_SUITE_P(Orders, StoreRow,
                         testing::Values(StoreCase{"Ascending", {1, 2, 9, 17, 30, 43}},
                                         StoreCase{"Descending", {43, 30, 17, 9, 2, 1}},
                                         StoreCase{"Mixed", {17, 1, 43, 9, 30, 2}},
                                         StoreCase{"LargestLast", {2, 1, 9, 30, 17, 43}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultTable, StartsAllZeroAndKeepsOtherRows)
{
    ResultTable table;
    for (int m = 1; m <= ResultTable::rowCount; ++m)
        EXPECT_EQ(table.row(m), ResultRow{}) << m;
    table.storeRow(1, {1, 2, 3, 4, 5, 6});
    table.storeRow(43, {7, 8, 9, 10, 11, 12});
    // A second store replaces the row entirely rather than merging with it.
    table.storeRow(1, {13, 14, 15, 16, 17, 18});
    EXPECT_EQ(table.row(1), (ResultRow{18, 17, 16, 15, 14, 13}));
    EXPECT_EQ(table.row(43), (ResultRow{12, 11, 10, 9, 8, 7}));
    EXPECT_EQ(table.row(2), ResultRow{});
}

TEST(ResultTable, RowsOutsideOneTo43AreNeitherWrittenNorRead)
{
    ResultTable table;
    table.storeRow(0, {1, 2, 3, 4, 5, 6});
    table.storeRow(44, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(table.row(0), ResultRow{});
    EXPECT_EQ(table.row(44), ResultRow{});
    // A negative index also reads as an empty row.
    EXPECT_EQ(table.row(-1), ResultRow{});
}

} // namespace
