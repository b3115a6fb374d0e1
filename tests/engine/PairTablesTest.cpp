#include "engine/CooccurrenceTable.h"
#include "engine/PartnerTable.h"
#include "history/HistoryReader.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace belmora;
using belmora::test::draw;
using belmora::test::historyOf;

namespace {

using PairCounts = std::map<std::pair<int, int>, int>; // (k, v) -> C(k, v), zeros left out

PairCounts nonZeroCounts(const engine::CooccurrenceTable& table)
{
    PairCounts counts;
    for (int v = 1; v <= 43; ++v)
        for (int k = 1; k <= 43; ++k)
            if (table.count(k, v) != 0)
                counts[{k, v}] = table.count(k, v);
    return counts;
}

// Every ordered pair of two different numbers of the list, each counted once.
PairCounts orderedPairsOf(std::vector<int> numbers)
{
    PairCounts counts;
    for (const int v : numbers)
        for (const int k : numbers)
            if (k != v)
                counts[{k, v}] = 1;
    return counts;
}

std::vector<int> partnersOf(const engine::PartnerTable& partners, int n)
{
    std::vector<int> list;
    for (int r = 1; r <= 43 && partners.partner(r, n) != 0; ++r)
        list.push_back(partners.partner(r, n));
    return list;
}

struct Tables {
    engine::CooccurrenceTable cooccurrence;
    engine::PartnerTable partners;

    explicit Tables(const history::DrawHistory& history)
    {
        cooccurrence.build(history);
        partners.rankPartners(cooccurrence);
    }
};

TEST(CooccurrenceTable, WellFormedDrawCountsThe42OrderedPairsOfItsSevenNumbers)
{
    const Tables tables(historyOf({draw({1, 2, 3, 4, 5, 6}, -7)}));
    EXPECT_EQ(nonZeroCounts(tables.cooccurrence), orderedPairsOf({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(nonZeroCounts(tables.cooccurrence).size(), 42u);
}

TEST(CooccurrenceTable, PositiveBonusHoldsNoNumber)
{
    const Tables tables(historyOf({draw({1, 2, 3, 4, 5, 6}, 7)}));
    EXPECT_EQ(nonZeroCounts(tables.cooccurrence), orderedPairsOf({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(nonZeroCounts(tables.cooccurrence).size(), 30u);
}

TEST(CooccurrenceTable, ValuesOutsideTheNumbersTakePartInNoCount)
{
    // 0, 44, a negative main value and a bonus below -43 hold no number.
    const Tables tables(historyOf({draw({0, 2, 44, -3, 5, 6}, -44)}));
    EXPECT_EQ(nonZeroCounts(tables.cooccurrence), orderedPairsOf({2, 5, 6}));
}

TEST(CooccurrenceTable, PassOrderDoesNotChangeTheResult)
{
    const auto history = historyOf({draw({1, 2, 3, 4, 5, 6}, -7), draw({1, 8, 3, 9, 10, 11}, -2),
                                    draw({5, 5, 12, 13, 14, 15}, -16)});
    engine::CooccurrenceTable forward;
    forward.build(history);
    engine::CooccurrenceTable backward;
    for (int a = 7; a >= 1; --a)
        backward.countPairs(history, a);
    EXPECT_EQ(nonZeroCounts(forward), nonZeroCounts(backward));
    EXPECT_EQ(forward.count(3, 1), 2);
    EXPECT_EQ(forward.count(1, 3), 2);
    EXPECT_EQ(forward.count(2, 1), 2) << "main 2 in draw 1, bonus 2 in draw 2";
}

TEST(CooccurrenceTable, RepeatedNumberAddsTwoToItsDiagonalAndItsPairs)
{
    const Tables tables(historyOf({draw({5, 5, 12, 13, 14, 15}, -16)}));
    EXPECT_EQ(tables.cooccurrence.count(5, 5), 2);
    EXPECT_EQ(tables.cooccurrence.count(12, 5), 2);
    EXPECT_EQ(tables.cooccurrence.count(5, 12), 2);
    EXPECT_EQ(tables.cooccurrence.count(13, 12), 1);
    // The number is then listed as its own partner.
    EXPECT_EQ(partnersOf(tables.partners, 5), (std::vector<int>{5, 12, 13, 14, 15, 16}));
}

TEST(CooccurrenceTable, OutsideIndexesReadZero)
{
    const Tables tables(historyOf({draw({1, 2, 3, 4, 5, 6}, -7)}));
    EXPECT_EQ(tables.cooccurrence.count(0, 1), 0);
    EXPECT_EQ(tables.cooccurrence.count(2, 44), 0);
}

TEST(PartnerTable, NoDrawsLeaveEveryListEmpty)
{
    const Tables tables(history::DrawHistory{});
    for (int n = 1; n <= 43; ++n)
        EXPECT_EQ(tables.partners.partnerCount(n), 0) << n;
}

TEST(PartnerTable, HighestCountFirstAndLowerNumberFirstAmongEqualCounts)
{
    // 12 and 5 are each drawn three times with 7; 20 twice; the rest once.
    const Tables tables(
        historyOf({draw({7, 12, 5, 20, 30, 31}, -32), draw({12, 7, 5, 20, 33, 34}, -35),
                   draw({5, 12, 36, 37, 38, 39}, -7)}));
    EXPECT_EQ(partnersOf(tables.partners, 7),
              (std::vector<int>{5, 12, 20, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));
    EXPECT_EQ(tables.partners.partnerCount(7), 13);
    EXPECT_EQ(tables.partners.partner(14, 7), 0);
}

TEST(PartnerTable, NeverDrawnNumberHasNoPartnersAndIsNoonesPartner)
{
    const Tables tables(
        historyOf({draw({1, 2, 3, 4, 5, 6}, -7), draw({8, 9, 10, 11, 12, 13}, -14)}));
    EXPECT_EQ(tables.partners.partnerCount(43), 0);
    for (int n = 1; n <= 43; ++n) {
        const auto list = partnersOf(tables.partners, n);
        EXPECT_EQ(std::count(list.begin(), list.end(), 43), 0) << n;
    }
}

TEST(PartnerTable, CountsAbove300AreLeftOut)
{
    // A number repeated in all seven positions gains 42 on its diagonal per draw: 8 draws
    // give 336, over the limit, while a partner drawn in every draw stays listed.
    history::DrawHistory history;
    for (int i = 0; i < 8; ++i)
        history.append(draw({9, 9, 9, 9, 9, 9}, -9));
    history.append(draw({9, 1, 2, 3, 4, 5}, -6));
    const Tables tables(history);
    EXPECT_EQ(tables.cooccurrence.count(9, 9), 336);
    EXPECT_EQ(partnersOf(tables.partners, 9), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// With more than 300 draws a count above 300 is possible in well-formed data and must be listed;
// the limit is max(300, N).
TEST(PartnerTable, ListsCountsUpToTheNumberOfDrawsWhenAbove300)
{
    history::DrawHistory history;
    for (int i = 0; i < 350; ++i)
        history.append(draw({1, 2, static_cast<std::int16_t>(3 + i % 30), 40, 41, 42}, -43));
    const Tables tables(history);
    EXPECT_EQ(tables.cooccurrence.count(2, 1), 350);
    EXPECT_EQ(tables.cooccurrence.drawsCounted(), 350);
    const auto list = partnersOf(tables.partners, 1);
    ASSERT_EQ(list.size(), 35u);
    EXPECT_EQ((std::vector<int>(list.begin(), list.begin() + 5)), (std::vector<int>{2, 40, 41, 42, 43}));
    EXPECT_EQ(list[5], 3);
}

// The worst malformed history: one number in all seven positions of every draw, 42 per draw.
TEST(CooccurrenceTable, FullHistoryOfRepeatedNumbersDoesNotOverflow)
{
    history::DrawHistory history;
    while (history.append(draw({9, 9, 9, 9, 9, 9}, -9))) {
    }
    ASSERT_EQ(history.drawCount(), history::DrawHistory::capacity);
    const Tables tables(history);
    EXPECT_EQ(tables.cooccurrence.count(9, 9), 42 * history::DrawHistory::capacity);
    // Far above the listed limit of 9,999: not listed as its own partner.
    EXPECT_EQ(tables.partners.partnerCount(9), 0);
}

// Building draw by draw, as a look back over the history does, gives the same tables.
TEST(CooccurrenceTable, AddingDrawsOneByOneEqualsBuildingAtOnce)
{
    const auto load = history::loadHistory(BELMORA_SHIPPED_HISTORY);
    ASSERT_TRUE(load.hasValue());
    const Tables atOnce(load.value());
    engine::CooccurrenceTable oneByOne;
    for (int i = 1; i <= load->drawCount(); ++i)
        oneByOne.addDraw(load->draw(i));
    EXPECT_EQ(oneByOne.drawsCounted(), load->drawCount());
    EXPECT_EQ(nonZeroCounts(oneByOne), nonZeroCounts(atOnce.cooccurrence));
    engine::PartnerTable partners;
    partners.rankPartners(oneByOne);
    for (int n = 1; n <= 43; ++n)
        EXPECT_EQ(partnersOf(partners, n), partnersOf(atOnce.partners, n)) << n;
    // Real draws over 2,137 weeks: some pair was drawn together more than 30 times.
    EXPECT_GT(atOnce.cooccurrence.count(atOnce.partners.partner(1, 1), 1), 30);
}

TEST(PartnerTable, RebuildingReplacesEveryList)
{
    engine::CooccurrenceTable first;
    first.build(historyOf({draw({1, 2, 3, 4, 5, 6}, -7)}));
    engine::PartnerTable partners;
    partners.rankPartners(first);
    partners.rankPartners(engine::CooccurrenceTable{});
    EXPECT_EQ(partners.partnerCount(1), 0);
}

} // namespace
