/*
 * Tests the random whim generator and its parts. numberFromValue maps a value in [0, 1) to the
 * smallest number k from 1 to 43 with value at most k/43. ClockSeededRandom is reseeded from a
 * clock function, yet repeated reseeds under an unchanged clock do not repeat a value.
 * WhimGenerator reseeds before every draw and fills rows 1 to 40, redrawing closed or repeated
 * numbers. It writes each row largest first, and with fewer than six open numbers it draws nothing
 * and returns false.
 */
#include "engine/WhimGenerator.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace belmora;
using belmora::test::ScriptedRandom;
using belmora::test::valueFor;

namespace {

// --- The mapping of a value to a number ---

struct MappingCase {
    const char* name;
    double r;
    int number;
};

void PrintTo(const MappingCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumberFromValue : public testing::TestWithParam<MappingCase> {};

TEST_P(NumberFromValue, IsTheSmallestNumberWhoseBoundHoldsTheValue)
{
    EXPECT_EQ(engine::numberFromValue(GetParam().r), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, NumberFromValue,
    testing::Values(MappingCase{"Zero", 0.0, 1}, MappingCase{"FirstBound", 1.0 / 43.0, 1},
                    MappingCase{"JustAboveFirstBound", std::nextafter(1.0 / 43.0, 1.0), 2},
                    MappingCase{"Half", 0.5, 22},
                    MappingCase{"JustBelowOne", std::nextafter(1.0, 0.0), 43}),
    [](const auto& info) { return std::string(info.param.name); });

class EveryBound : public testing::TestWithParam<int> {};

// ceil(r * 43) gives 8 at 7/43.0 and 17 just above 17/43.0: every bound is checked as computed.
TEST_P(EveryBound, BoundGivesItsNumberAndTheNextDoubleTheNextNumber)
{
    const int k = GetParam();
    // The bound is computed exactly as a caller would write it, so a rounding error in k/43 is
    // caught.
    const double bound = static_cast<double>(k) / 43.0;
    EXPECT_EQ(engine::numberFromValue(bound), k);
    EXPECT_EQ(engine::numberFromValue(std::nextafter(bound, 0.0)), k);
    if (k < 43) {
        EXPECT_EQ(engine::numberFromValue(std::nextafter(bound, 2.0)), k + 1);
    }
}

// Range's upper end is excluded, so k runs from 1 to 43.
INSTANTIATE_TEST_SUITE_P(Bounds, EveryBound, testing::Range(1, 44));

// --- The program's random source ---

TEST(ClockSeededRandom, StoppedClockDoesNotRestartTheSequence)
{
    // The clock never moves, yet the 1000 values are all distinct, so reseeding does not restart
    // the sequence.
    engine::ClockSeededRandom random([] { return 45296.125; });
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) {
        random.reseed();
        const double r = random.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(ClockSeededRandom, ClockValueDecidesTheDraw)
{
    const auto firstDraw = [](double seconds) {
        engine::ClockSeededRandom random([seconds] { return seconds; });
        random.reseed();
        return random.next();
    };
    // The same clock value gives the same first draw, and a different fraction or time of day
    // gives a different one.
    EXPECT_EQ(firstDraw(100.25), firstDraw(100.25));
    EXPECT_NE(firstDraw(100.25), firstDraw(100.5));
    EXPECT_NE(firstDraw(100.25), firstDraw(86399.25));
}

// --- The generator ---

TEST(WhimGenerator, RejectsClosedAndRepeatedNumbersAndReseedsBeforeEveryDraw)
{
    // Per row: 1 is closed, the second 2 repeats; both are drawn again.
    ScriptedRandom random({valueFor(1), valueFor(2), valueFor(2), valueFor(3), valueFor(4),
                           valueFor(5), valueFor(6), valueFor(7)});
    engine::ResultTable results;
    results.storeRow(41, {10, 11, 12, 13, 14, 15});

    // The script repeats for each row: 1 is closed, the second 2 repeats, so 8 draws give six
    // numbers and 40 rows take 320 draws.
    EXPECT_TRUE(engine::WhimGenerator(random).fillRows(test::flagsClosing({1}), results));

    for (int m = 1; m <= 40; ++m)
        EXPECT_EQ(results.row(m), (engine::ResultRow{7, 6, 5, 4, 3, 2})) << m;
    // Row 41 is untouched and still reads back largest first.
    EXPECT_EQ(results.row(41), (engine::ResultRow{15, 14, 13, 12, 11, 10}));
    EXPECT_EQ(results.row(42), engine::ResultRow{});
    EXPECT_EQ(random.draws, 40 * 8);
    EXPECT_EQ(random.reseeds, random.draws);
}

TEST(WhimGenerator, FewerThanSixOpenNumbersWriteNothingAndDrawNothing)
{
    ScriptedRandom random({valueFor(40)});
    engine::ResultTable results;
    results.storeRow(3, {1, 2, 3, 4, 5, 6});

    // Closing 1 to 38 leaves five open, one short of a row.
    EXPECT_FALSE(engine::WhimGenerator(random).fillRows(test::flagsClosingFirst(38), results));
    EXPECT_EQ(random.draws, 0);
    EXPECT_EQ(results.row(1), engine::ResultRow{});
    EXPECT_EQ(results.row(3), (engine::ResultRow{6, 5, 4, 3, 2, 1}));
}

TEST(WhimGenerator, ExactlySixOpenNumbersFillEveryRowWithThem)
{
    double seconds = 0.0;
    // The clock advances on every read, so reseeds differ, and with only six open each row must
    // hold all six.
    engine::ClockSeededRandom random([&seconds] { return seconds += 0.01; });
    engine::ResultTable results;
    EXPECT_TRUE(engine::WhimGenerator(random).fillRows(test::flagsClosingFirst(37), results));
    for (int m = 1; m <= 40; ++m)
        EXPECT_EQ(results.row(m), (engine::ResultRow{43, 42, 41, 40, 39, 38})) << m;
}

// 16 closed numbers spread over the grid: the fewest open numbers the panel allows.
const engine::NumberFlags twentySevenOpen =
    test::flagsClosing({1, 2, 5, 7, 11, 13, 17, 19, 20, 23, 29, 31, 37, 41, 42, 43});

TEST(WhimGenerator, WithTwentySevenOpenEveryRowHoldsSixDifferentOpenNumbersLargestFirst)
{
    ASSERT_EQ(twentySevenOpen.openCount(), 27);
    double seconds = 30000.0;
    // The clock moves on by 0.0625 at each read.
    engine::ClockSeededRandom random([&seconds] { return seconds += 0.0625; });
    engine::WhimGenerator generator(random);
    engine::ResultTable results;
    std::set<engine::ResultRow> distinctRows;
    for (int run = 0; run < 200; ++run) {
        ASSERT_TRUE(generator.fillRows(twentySevenOpen, results));
        for (int m = 1; m <= 40; ++m) {
            const auto& row = results.row(m);
            for (std::size_t p = 0; p < row.size(); ++p) {
                ASSERT_TRUE(twentySevenOpen.isSet(row[p])) << "run " << run << " row " << m;
                if (p > 0) {
                    ASSERT_GT(row[p - 1], row[p]) << "run " << run << " row " << m;
                }
            }
            distinctRows.insert(row);
        }
    }
    // 8000 rows out of 296010 possible: nearly all differ when the draws are random.
    EXPECT_GT(distinctRows.size(), 7800u);
}

TEST(WhimGenerator, EveryOpenNumberIsDrawnAboutEquallyOften)
{
    // A clock that stays still for many draws, as it does on a fast machine.
    int reads = 0;
    // The clock moves only once per 1000 reads, so many reseeds see the same value.
    engine::ClockSeededRandom random([&reads] { return 50000.0 + (reads++ / 1000) * 0.015625; });
    engine::WhimGenerator generator(random);
    engine::ResultTable results;
    std::map<int, int> picks;
    constexpr int runs = 1000;
    for (int run = 0; run < runs; ++run) {
        // Each run overwrites all 40 rows, so the counts cover 1000 × 40 rows.
        generator.fillRows(twentySevenOpen, results);
        for (int m = 1; m <= 40; ++m)
            for (const int k : results.row(m))
                ++picks[k];
    }
    // Every open number, and no closed one, must be drawn at least once.
    ASSERT_EQ(picks.size(), 27u);
    // 1000 × 40 × 6 / 27 ≈ 8888.9 picks per open number if they are equally likely.
    const double expected = runs * 40.0 * 6.0 / 27.0;
    double chiSquare = 0.0;
    for (const auto& [k, count] : picks)
        chiSquare += (count - expected) * (count - expected) / expected;
    // 54.05 is the 0.1 % point of chi-square with 26 degrees of freedom; the seed is fixed.
    EXPECT_LT(chiSquare, 54.05);
}

} // namespace
