/*
 * Checks analysis::numberStats against a model that walks every draw. The model counts main and
 * bonus appearances inside the window of the last lastDraws draws, where 0 means all. It also
 * finds the last draw holding the number anywhere in the history, and the draws since then.
 * Further tests fix the two sort orders on a three-draw history and show that the window limits
 * only the counts.
 */
#include "analysis/NumberStats.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

using namespace belmora;
using analysis::NumberStat;
using analysis::StatsOrder;

namespace {

// The rules written out plainly: count main and bonus appearances in the last K draws; the last
// draw holding the number (main or bonus) over the whole history; the draws since.
NumberStat model(const history::DrawHistory& draws, int k, int lastDraws)
{
    const int n = draws.drawCount();
    // With 77 draws and lastDraws 10 the window starts at draw 68; 500 exceeds every tested
    // history and so starts at 1, just like 0.
    const int first = lastDraws == 0 ? 1 : std::max(1, n - lastDraws + 1);
    NumberStat stat{k, 0, 0, 0, 0};
    for (int i = 1; i <= n; ++i) {
        const auto& d = draws.draw(i);
        const bool main = std::find(d.main.begin(), d.main.end(), k) != d.main.end();
        // Bonuses are stored negated, so bonus k appears as -k.
        const bool bonus = d.bonus == -k;
        if (main || bonus)
            stat.lastDraw = i;
        if (i >= first) {
            stat.mainCount += main ? 1 : 0;
            stat.bonusCount += bonus ? 1 : 0;
        }
    }
    // A number never drawn keeps lastDraw 0, so its drawsSince is the whole count n.
    stat.drawsSince = n - stat.lastDraw;
    return stat;
}

TEST(NumberStats, AgreeWithTheRulesOnHistoriesNotSeenBefore)
{
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        // Seeds 1 to 3 give histories of 77, 114 and 151 draws.
        const auto draws = test::randomHistory(40 + static_cast<int>(seed) * 37, seed);
        for (const int lastDraws : {0, 1, 10, 500}) {
            const auto stats = analysis::numberStats(draws, lastDraws);
            ASSERT_EQ(stats.size(), 43u);
            for (int k = 1; k <= 43; ++k)
                EXPECT_EQ(stats[static_cast<std::size_t>(k - 1)], model(draws, k, lastDraws))
                    << "seed " << seed << ", last " << lastDraws << ", number " << k;
        }
    }
}

TEST(NumberStats, OrdersByCountOrGapWithTiesByNumber)
{
    // Draw 1: 1-6 bonus 7; draw 2: 1-5, 8, bonus 9; draw 3: 1-3, 10-12, bonus 13.
    history::DrawHistory draws;
    draws.append({1, "121005", {1, 2, 3, 4, 5, 6}, -7});
    draws.append({2, "121012", {1, 2, 3, 4, 5, 8}, -9});
    draws.append({3, "121019", {1, 2, 3, 10, 11, 12}, -13});

    const auto byCount = analysis::numberStats(draws, 0, StatsOrder::Count);
    std::vector<int> order;
    for (std::size_t i = 0; i < 8; ++i)
        order.push_back(byCount[i].number);
    // 7, drawn only as a bonus, ranks behind 10, drawn once as a main, though ties go by number;
    // so Count orders by main appearances.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 10}));

    const auto byGap = analysis::numberStats(draws, 0, StatsOrder::Gap);
    order.clear();
    for (const auto& s : byGap)
        order.push_back(s.number);
    // Never drawn (3 since the start) by number, then 6 and 7 (2 since), then 4, 5, 8, 9 (1).
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 30).back(), 43);
    // 14 is the smallest of the thirty numbers never drawn, which tie on the largest gap.
    EXPECT_EQ(order[0], 14);
    EXPECT_EQ(std::vector<int>(order.begin() + 30, order.end()),
              (std::vector<int>{6, 7, 4, 5, 8, 9, 1, 2, 3, 10, 11, 12, 13}));
    EXPECT_EQ(byGap[30].drawsSince, 2);
    EXPECT_EQ(byGap[0].lastDraw, 0);
    EXPECT_EQ(byGap[0].drawsSince, 3);
}

TEST(NumberStats, LastDrawsCountOnlyTheWindowButTheLastDrawIsFoundAnywhere)
{
    history::DrawHistory draws;
    draws.append({1, "121005", {1, 2, 3, 4, 5, 6}, -7});
    draws.append({2, "121012", {11, 12, 13, 14, 15, 16}, -17});
    const auto stats = analysis::numberStats(draws, 1);
    // 1 lies outside the one-draw window, so its counts are 0, yet its last draw is 1, one draw
    // ago. 11 counts one main and 17 one bonus, both in draw 2.
    EXPECT_EQ(stats[0], (NumberStat{1, 0, 0, 1, 1}));
    EXPECT_EQ(stats[10], (NumberStat{11, 1, 0, 2, 0}));
    EXPECT_EQ(stats[16], (NumberStat{17, 0, 1, 2, 0}));
}

} // namespace
