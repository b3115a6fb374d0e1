/*
 * Tests the narrowing generator's two phases. rankNumbers orders all 43 numbers by how often each
 * appears among the first five main values of the draws from a window start to the latest draw.
 * Ties and never-counted numbers follow in ascending order. fillRows then writes rows 1 to 15, one
 * per anchor in that order, completing each row with the anchor's highest-ranked open partners
 * from a PartnerTable built from a CooccurrenceTable. fillRows returns false without writing when
 * it is called before any ranking or when fewer than fifteen numbers are open.
 */
#include "engine/NarrowingGenerator.h"

#include "engine/CooccurrenceTable.h"
#include "history/HistoryReader.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace belmora;
using belmora::test::ascending;
using belmora::test::draw;
using belmora::test::historyOf;

namespace {

using Numbers = std::vector<int>;

Numbers firstFifteen(const Numbers& anchors)
{
    // The min clamps the slice to the list's length, so a list shorter than fifteen is copied
    // whole instead of read past its end.
    return {anchors.begin(), anchors.begin() + std::min<std::ptrdiff_t>(15, std::ssize(anchors))};
}

// Runs both phases over a history with the counting window at its latest draw.
struct Narrowing {
    history::DrawHistory history;
    // Ranked once, in the constructor, over the whole history; each run reuses them, so changing
    // history afterwards would leave them out of step.
    engine::PartnerTable partners;
    engine::NarrowingGenerator generator;
    engine::ResultTable results;

    explicit Narrowing(history::DrawHistory drawn) : history(std::move(drawn))
    {
        // Reads the member history, not the moved-from parameter, so this body must run after the
        // member has taken the draws.
        engine::CooccurrenceTable cooccurrence;
        cooccurrence.build(history);
        partners.rankPartners(cooccurrence);
    }

    bool run(const engine::NumberFlags& flags, int windowStart = -1)
    {
        // A negative start means the latest draw alone, since draws are numbered from 1: one drawn
        // draw gives window 1.
        generator.rankNumbers(history, windowStart < 0 ? history.drawCount() : windowStart);
        // The result is fillRows' own: false means no row was written.
        return generator.fillRows(flags, partners, results);
    }
};

// The latest draw of the description's example, alone in its history.
history::DrawHistory exampleDraw()
{
    // By the partner tables' rules a negative bonus holds its number, so 7 becomes a partner of
    // each main number here.
    return historyOf({draw({3, 11, 19, 27, 35, 40}, -7)});
}

struct AnchorCase {
    const char* name;
    std::vector<int> closed;
    // The expected first fifteen anchors for that set of closed numbers.
    Numbers anchors;
};

// Lets gtest print the case by its name in failure output.
void PrintTo(const AnchorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExampleAnchors : public testing::TestWithParam<AnchorCase> {};

TEST_P(ExampleAnchors, AreTheCountedNumbersThenTheOthersAscending)
{
    const auto& c = GetParam();
    Narrowing narrowing(exampleDraw());
    const auto flags = test::flagsClosing(c.closed);
    ASSERT_TRUE(narrowing.run(flags));

    EXPECT_EQ(firstFifteen(narrowing.generator.anchors()), c.anchors);
    for (int m = 1; m <= 15; ++m) {
        const Numbers row = ascending(narrowing.results, m);
        const int anchor = c.anchors[static_cast<std::size_t>(m - 1)];
        EXPECT_EQ(std::count(row.begin(), row.end(), anchor), 1) << "row " << m;
        EXPECT_EQ(std::set<int>(row.begin(), row.end()).size(), 6u) << "row " << m;
        for (const int k : row)
            EXPECT_TRUE(flags.isSet(k)) << "row " << m << " holds closed " << k;
    }
}

// All open: the five counted numbers lead, then 1, 2, 4 and onward skip the counted ones. With 11
// closed it drops out of the anchors, each later anchor moves up one place, and 13 enters as the
// fifteenth.
INSTANTIATE_TEST_SUITE_P(
    LatestDraw, ExampleAnchors,
    testing::Values(AnchorCase{"AllOpen", {}, {3, 11, 19, 27, 35, 1, 2, 4, 5, 6, 7, 8, 9, 10, 12}},
                    AnchorCase{
                        "ElevenClosed", {11}, {3, 19, 27, 35, 1, 2, 4, 5, 6, 7, 8, 9, 10, 12, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NarrowingGenerator, RankedListIsCountThenNumber)
{
    engine::NarrowingGenerator generator;
    // Empty before any ranking, which is why filling at this point fails later on.
    EXPECT_TRUE(generator.rankedNumbers().empty());
    // 40 (sixth) and 7 (bonus) are not counted; nor is anything before the window.
    const auto history =
        historyOf({draw({1, 2, 43, 42, 41, 39}, -38), draw({11, 19, 3, 35, 27, 40}, -7)});
    // A start of 2 leaves draw 1 outside the window, so 41, 42, 43, 1 and 2 there count nothing.
    generator.rankNumbers(history, 2);
    const Numbers counted{3, 11, 19, 27, 35};
    Numbers expected = counted;
    for (int k = 1; k <= 43; ++k)
        if (std::count(counted.begin(), counted.end(), k) == 0)
            expected.push_back(k);
    EXPECT_EQ(generator.rankedNumbers(), expected);

    // A wider window: 41 is counted twice, the other counted numbers once.
    const auto wider =
        historyOf({draw({41, 2, 5, 6, 9, 10}, -11), draw({3, 41, 4, 7, 8, 12}, -13)});
    // Window 1 counts both draws: 41 twice, then 2 to 9 once each in ascending order. 10 and 12
    // are sixth values, so 1 comes next as the lowest uncounted number.
    generator.rankNumbers(wider, 1);
    EXPECT_EQ(Numbers(generator.rankedNumbers().begin(), generator.rankedNumbers().begin() + 10),
              (Numbers{41, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
}

TEST(NarrowingGenerator, EmptyHistoryRanksAllNumbersAscending)
{
    engine::NarrowingGenerator generator;
    // With nothing counted, the ranking is just 1 to 43.
    generator.rankNumbers(history::DrawHistory{}, 0);
    ASSERT_EQ(generator.rankedNumbers().size(), 43u);
    EXPECT_TRUE(std::is_sorted(generator.rankedNumbers().begin(), generator.rankedNumbers().end()));
}

TEST(NarrowingGenerator, MainValuesOutsideOneTo43AreNotCounted)
{
    engine::NarrowingGenerator generator;
    // 0, 44 and -3 are ignored and 40 is the sixth value, so only 19 and 35 lead, followed by 1
    // and 2.
    generator.rankNumbers(historyOf({draw({0, 44, 19, -3, 35, 40}, -7)}), 1);
    EXPECT_EQ(Numbers(generator.rankedNumbers().begin(), generator.rankedNumbers().begin() + 4),
              (Numbers{19, 35, 1, 2}));
    EXPECT_EQ(generator.rankedNumbers().size(), 43u);
}

TEST(NarrowingGenerator, ClosedPartnersAreSkippedForTheNextOpenOnes)
{
    // Partners of 3 by rank: 20 (3 draws), 21, 22 (2 each), then 23, 24, 25, 30, ... once each.
    Narrowing narrowing(
        historyOf({draw({3, 20, 21, 22, 23, 24}, -25), draw({3, 20, 21, 22, 30, 31}, -32),
                   draw({3, 20, 33, 34, 35, 36}, -37)}));
    // 20 and 22 are closed, so the row takes 21, then the single-draw partners 23, 24, 25 and 30.
    ASSERT_TRUE(narrowing.run(test::flagsClosing({20, 22})));
    EXPECT_EQ(narrowing.generator.anchors().front(), 3);
    EXPECT_EQ(ascending(narrowing.results, 1), (Numbers{3, 21, 23, 24, 25, 30}));

    // Default flags leave every number open here, so the top five partners 20 to 24 are taken in
    // rank order.
    ASSERT_TRUE(narrowing.run({}));
    EXPECT_EQ(ascending(narrowing.results, 1), (Numbers{3, 20, 21, 22, 23, 24}));
}

TEST(NarrowingGenerator, AnchorShortOfPartnersIsCompletedFromTheAnchorList)
{
    Narrowing narrowing(exampleDraw());
    // 3 keeps four open partners (7, 27, 35, 40); 1 was never drawn and has none.
    ASSERT_TRUE(narrowing.run(test::flagsClosing({11, 19})));
    // With 11 and 19 closed the counted anchors are 3, 27 and 35, so the never-drawn 1 becomes the
    // fourth.
    ASSERT_EQ(narrowing.generator.anchors()[3], 1);
    EXPECT_EQ(ascending(narrowing.results, 1), (Numbers{1, 3, 7, 27, 35, 40}));
    // 1 has no partners at all: the anchor list gives 3, 27, 35, then 2 and 4 past itself.
    EXPECT_EQ(ascending(narrowing.results, 4), (Numbers{1, 2, 3, 4, 27, 35}));
}

TEST(NarrowingGenerator, NumberListedAsItsOwnPartnerIsSkipped)
{
    // The repeated 5 makes 5 the first partner of 5.
    Narrowing narrowing(historyOf({draw({5, 5, 12, 13, 14, 15}, -16)}));
    // Establishes the case: the doubled 5 ranks first among 5's own partners.
    ASSERT_EQ(narrowing.partners.partner(1, 5), 5);
    ASSERT_TRUE(narrowing.run({}));
    EXPECT_EQ(narrowing.generator.anchors().front(), 5);
    // Skipping 5 as its own partner brings in 16, the bonus, as the fifth partner.
    EXPECT_EQ(ascending(narrowing.results, 1), (Numbers{5, 12, 13, 14, 15, 16}));
}

struct TooFewCase {
    const char* name;
    int closedFirst;
    bool written;
};

void PrintTo(const TooFewCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenNumberCount : public testing::TestWithParam<TooFewCase> {};

TEST_P(OpenNumberCount, FifteenAnchorsAreNeededOrNothingIsWritten)
{
    const auto& c = GetParam();
    Narrowing narrowing(exampleDraw());
    // Pre-filled so that a failing run can be shown to leave rows untouched.
    narrowing.results.storeRow(1, {1, 2, 3, 4, 5, 6});
    // Closes numbers 1 to closedFirst, leaving 43 minus that many open.
    const auto flags = test::flagsClosingFirst(c.closedFirst);

    EXPECT_EQ(narrowing.run(flags), c.written);

    if (!c.written) {
        // Stored rows read back largest first, so ascending() recovers the same six numbers.
        EXPECT_EQ(ascending(narrowing.results, 1), (Numbers{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(narrowing.results.row(2), engine::ResultRow{});
        return;
    }
    for (int m = 1; m <= 15; ++m) {
        const Numbers row = ascending(narrowing.results, m);
        EXPECT_EQ(std::set<int>(row.begin(), row.end()).size(), 6u) << m;
        EXPECT_TRUE(std::all_of(row.begin(), row.end(), [&](int k) { return flags.isSet(k); }))
            << m;
    }
}

// Closing 28 leaves exactly fifteen open, the fewest that still writes, while 14 open writes
// nothing.
INSTANTIATE_TEST_SUITE_P(Misuse, OpenNumberCount,
                         testing::Values(TooFewCase{"NoneOpen", 43, false},
                                         TooFewCase{"FiveOpen", 38, false},
                                         TooFewCase{"FourteenOpen", 29, false},
                                         TooFewCase{"FifteenOpen", 28, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NarrowingGenerator, FillingBeforeRankingWritesNothing)
{
    Narrowing narrowing(exampleDraw());
    // No rankNumbers call has been made, so there are no anchors and nothing is written.
    EXPECT_FALSE(narrowing.generator.fillRows({}, narrowing.partners, narrowing.results));
    EXPECT_EQ(narrowing.results.row(1), engine::ResultRow{});
}

// For each number, the draws that hold it together with the anchor, main or bonus, counted
// straight from the history.
std::vector<int> drawsTogetherWith(const history::DrawHistory& history, int anchor)
{
    // Sized 44 so that numbers 1 to 43 index directly.
    std::vector<int> together(44, 0);
    for (int i = 1; i <= history.drawCount(); ++i) {
        // The set collapses a repeated value, so each draw adds at most one per number.
        std::set<int> drawn;
        for (int p = 1; p <= 7; ++p)
            drawn.insert(history.draw(i).numberAt(p));
        // The anchor counts itself too, but it is excluded from the candidates below.
        if (drawn.count(anchor))
            for (const int k : drawn)
                ++together[static_cast<std::size_t>(k)];
    }
    return together;
}

TEST(NarrowingGenerator, SampleRowsAreTheAnchorsWithTheirMostFrequentPartners)
{
    auto load = history::loadHistory(BELMORA_SAMPLE_HISTORY);
    ASSERT_TRUE(load.hasValue());
    Narrowing narrowing(std::move(load).value());
    ASSERT_TRUE(narrowing.run({}));

    // Draw 300 is 4 7 29 33 36 39 with bonus 9.
    EXPECT_EQ(firstFifteen(narrowing.generator.anchors()),
              (Numbers{4, 7, 29, 33, 36, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12}));
    for (int m = 1; m <= 15; ++m) {
        const int anchor = narrowing.generator.anchors()[static_cast<std::size_t>(m - 1)];
        const auto together = drawsTogetherWith(narrowing.history, anchor);
        Numbers others;
        for (int k = 1; k <= 43; ++k)
            if (k != anchor)
                others.push_back(k);
        // stable_sort keeps equal counts in ascending number order, matching the partner ranking's
        // lower-number-first rule.
        std::stable_sort(others.begin(), others.end(), [&](int x, int y) {
            return together[static_cast<std::size_t>(x)] > together[static_cast<std::size_t>(y)];
        });
        Numbers expected{anchor};
        // The five most frequent partners join the anchor, and the row is sorted to compare with
        // ascending().
        expected.insert(expected.end(), others.begin(), others.begin() + 5);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ascending(narrowing.results, m), expected) << "row " << m;
    }
}

} // namespace
