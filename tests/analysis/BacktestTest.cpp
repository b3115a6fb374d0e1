/*
 * Tests analysis::backtest, which plays the program's rows against each past draw, by checking it
 * against a plain model that rebuilds everything at each step. For each draw k from options.from
 * on, the model cuts the history to draws 1 to k-1 and closes the given numbers, plus the
 * automatically chosen ones if asked. It then fills fifteen rows with the narrowing or whim
 * generator and counts the tiers they win against draw k. Further tests check that a seed repeats
 * its result and that expected wins add up to the odds of winning anything. Others cover steps
 * with too few open numbers and a run over the shipped history.
 */
#include "analysis/Backtest.h"

#include "engine/AutomaticChoice.h"
#include "engine/CooccurrenceTable.h"
#include "engine/NarrowingGenerator.h"
#include "engine/PartnerTable.h"
#include "engine/RandomSource.h"
#include "engine/WhimGenerator.h"
#include "history/HistoryReader.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace belmora;
using analysis::BacktestMethod;
using analysis::BacktestOptions;
using analysis::PrizeTier;

namespace {

// The tier by the rules, from sets: matches among the six main numbers, and the bonus.
int modelTier(const engine::ResultRow& row, const history::DrawRecord& draw)
{
    // Main numbers go into a set so the row's order does not matter; the bonus is stored negated,
    // hence the comparison with -draw.bonus.
    const std::set<int> mains(draw.main.begin(), draw.main.end());
    int matched = 0;
    bool bonus = false;
    for (const int k : row) {
        matched += mains.count(k) != 0 ? 1 : 0;
        bonus = bonus || k == -draw.bonus;
    }
    if (matched == 6)
        return 1;
    // The bonus only matters with five mains: five plus the bonus is tier 2, five without it tier
    // 3.
    if (matched == 5)
        return bonus ? 2 : 3;
    // Four mains are tier 4 with or without the bonus, three are tier 5, and fewer win nothing
    // (0).
    return matched == 4 ? 4 : matched == 3 ? 5 : 0;
}

// The look back the slow way: for each draw, the history cut before it, its tables built from
// scratch, the program's run on it, and the 15 shown rows checked.
std::array<std::int64_t, 5> model(const history::DrawHistory& draws, const BacktestOptions& options)
{
    std::array<std::int64_t, 5> wins{};
    // One random source serves every step, so whim rows at a step depend on what earlier steps
    // drew. backtest has to use its generator in the same order to agree.
    engine::SeededRandom random(options.seed);
    for (int k = options.from; k <= draws.drawCount(); ++k) {
        history::DrawHistory past;
        // past holds draws 1 to k-1 only, so draw k is never seen before it is checked.
        for (int i = 1; i < k; ++i)
            past.append(draws.draw(i));
        engine::NumberFlags flags;
        // Closing happens in two stages: first the case's own numbers, then the automatic choice
        // made from the cut history.
        for (const int closed : options.closed)
            flags.set(closed, false);
        if (options.closeAutomatically)
            for (const int closed : engine::automaticChoice(past))
                flags.set(closed, false);
        engine::ResultTable rows;
        if (options.method == BacktestMethod::Narrowing) {
            engine::CooccurrenceTable table;
            table.build(past);
            engine::PartnerTable partners;
            partners.rankPartners(table);
            engine::NarrowingGenerator generator;
            generator.rankNumbers(past, past.drawCount());
            generator.fillRows(flags, partners, rows);
        } else {
            engine::WhimGenerator(random).fillRows(flags, rows);
        }
        // Rows are numbered from 1; wins[tier-1] counts tiers 1 to 5, so a row winning tier 5
        // lands in wins[4].
        for (int m = 1; m <= 15; ++m)
            if (const int tier = modelTier(rows.row(m), draws.draw(k)); tier != 0)
                ++wins[static_cast<std::size_t>(tier) - 1];
    }
    return wins;
}

struct BacktestCase {
    const char* name;
    int draws;
    std::uint32_t historySeed;
    BacktestOptions options;
};

class BacktestAgainstModel : public testing::TestWithParam<BacktestCase> {};

TEST_P(BacktestAgainstModel, GivesTheSameWinsAsBuildingEachStepFromScratch)
{
    const auto& c = GetParam();
    const auto draws = test::randomHistory(c.draws, c.historySeed);
    const auto result = analysis::backtest(draws, c.options);
    EXPECT_EQ(result.from, c.options.from);
    EXPECT_EQ(result.to, c.draws);
    // Fifteen tickets per step from options.from to the last draw: 160 draws from draw 2 give 15 ×
    // 159 = 2385.
    EXPECT_EQ(result.tickets, 15 * (c.draws - c.options.from + 1));
    EXPECT_EQ(result.wins, model(draws, c.options));
}

BacktestOptions options(BacktestMethod method, int from, std::vector<int> closed = {},
                        bool automatic = false, std::uint64_t seed = 1)
{
    // The defaults give no closed numbers, no automatic closing and seed 1.
    return {method, from, std::move(closed), automatic, seed};
}

INSTANTIATE_TEST_SUITE_P(
    Histories, BacktestAgainstModel,
    testing::Values(
        BacktestCase{"NarrowingFromTheSecondDraw", 160, 11, options(BacktestMethod::Narrowing, 2)},
        BacktestCase{"NarrowingFromLaterWithClosedNumbers", 220, 12,
                     options(BacktestMethod::Narrowing, 150, {1, 7, 13, 19, 25, 31, 37, 43})},
        BacktestCase{"NarrowingClosingAutomatically", 120, 13,
                     options(BacktestMethod::Narrowing, 2, {}, true)},
        BacktestCase{"WhimSeeded", 150, 14, options(BacktestMethod::Whim, 2, {2, 3}, false, 99)},
        BacktestCase{"WhimClosingAutomatically", 90, 15, options(BacktestMethod::Whim, 40, {}, true, 5)}),
    [](const testing::TestParamInfo<BacktestCase>& info) { return std::string(info.param.name); });

TEST(Backtest, SameSeedSameWinsAndTheFiguresAddUp)
{
    const auto draws = test::randomHistory(300, 21);
    const auto first = analysis::backtest(draws, options(BacktestMethod::Whim, 2, {}, false, 7));
    const auto again = analysis::backtest(draws, options(BacktestMethod::Whim, 2, {}, false, 7));
    // Two runs with the same seed and options must give identical wins.
    EXPECT_EQ(first.wins, again.wins);

    double expected = 0;
    for (const PrizeTier tier : analysis::winningTiers)
        expected += analysis::expectedWins(tier, first.tickets);
    // Summed over the winning tiers, expected wins equal tickets times the share of winning
    // tickets, 165,613 of 6,096,454.
    EXPECT_NEAR(expected, static_cast<double>(first.tickets) * 165'613.0 / 6'096'454.0, 1e-9);
}

// A step whose open numbers are too few for the method makes no rows: it buys no tickets and
// nothing of an earlier step is counted again.
TEST(Backtest, StepsWithTooFewOpenNumbersBuyNoTickets)
{
    const auto draws = test::randomHistory(60, 5);
    std::vector<int> closed;
    for (int k = 1; k <= 29; ++k)
        closed.push_back(k); // 14 open: too few for narrowing, enough for whim
    const auto narrowing = analysis::backtest(draws, options(BacktestMethod::Narrowing, 2, closed));
    EXPECT_EQ(narrowing.tickets, 0);
    EXPECT_EQ(narrowing.wins, (std::array<std::int64_t, 5>{}));
    EXPECT_EQ(analysis::backtest(draws, options(BacktestMethod::Whim, 2, closed)).tickets, 15 * 59);

    // Closed numbers plus the automatic choice leave too few at some steps and enough at others.
    const std::vector<int> some{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    std::int64_t expected = 0;
    history::DrawHistory past;
    // past grows by one draw per step, matching the model's cut history at step k, so
    // automaticChoice sees the same draws backtest does.
    for (int k = 2; k <= draws.drawCount(); ++k) {
        past.append(draws.draw(k - 1));
        std::set<int> shut(some.begin(), some.end());
        for (const int n : engine::automaticChoice(past))
            shut.insert(n);
        // A step counts 15 tickets when at least 15 numbers stay open, taken here as what
        // narrowing needs.
        expected += 43 - static_cast<int>(shut.size()) >= 15 ? 15 : 0;
    }
    // Both bounds make sure this history has steps of each kind, so the mix is really tested.
    ASSERT_GT(expected, 0);
    ASSERT_LT(expected, 15 * 59);
    const auto mixed =
        analysis::backtest(draws, options(BacktestMethod::Narrowing, 2, some, true));
    EXPECT_EQ(mixed.tickets, expected);
}

// Over the whole real history: some thousands of tickets win 5等 about as often as random ones.
TEST(Backtest, WholeShippedHistory)
{
    const auto load = history::loadHistory(BELMORA_SHIPPED_HISTORY);
    ASSERT_TRUE(load.hasValue());
    const auto result = analysis::backtest(load.value(), options(BacktestMethod::Narrowing, 2));
    // Fifteen tickets for each of 2136 steps from draw 2, so the shipped history holds 2137 draws.
    EXPECT_EQ(result.tickets, 15 * 2136);
    const double expectedFifth = analysis::expectedWins(PrizeTier::Fifth, result.tickets);
    // The fifth-tier count must fall within 30 per cent of what random tickets would be expected
    // to win.
    EXPECT_GT(static_cast<double>(result.winsOf(PrizeTier::Fifth)), expectedFifth * 0.7);
    EXPECT_LT(static_cast<double>(result.winsOf(PrizeTier::Fifth)), expectedFifth * 1.3);
}

} // namespace
