/*
 * Tests analysis::checkTicket, which compares a ticket with a drawn record. It gives the tier, the
 * matched main numbers in ascending order and whether the bonus was hit. The tests also cover tier
 * names, winning-ticket counts and odds, and ticketProblem's messages for malformed tickets. One
 * test checks every six-number ticket against a single draw and compares each tier's count with
 * winningTickets.
 */
#include "analysis/Prize.h"

#include <gtest/gtest.h>

#include <array>

using namespace belmora;
using analysis::PrizeTier;

namespace {

// Draw 1 to 6 with bonus 7, stored as the file stores it.
const history::DrawRecord drawn{1, "121005", {4, 1, 6, 2, 5, 3}, -7};

struct TierCase {
    const char* name;
    analysis::Ticket ticket;
    PrizeTier tier;
    std::vector<int> matched;
    bool bonusMatched;
};

class Tiers : public testing::TestWithParam<TierCase> {};

TEST_P(Tiers, FollowTheLoto6Rules)
{
    const auto& c = GetParam();
    const auto result = analysis::checkTicket(c.ticket, drawn);
    EXPECT_EQ(result.tier, c.tier);
    EXPECT_EQ(result.matched, c.matched);
    EXPECT_EQ(result.bonusMatched, c.bonusMatched);
}

// Each case gives a ticket and the tier, matched mains and bonus flag it must get against drawn,
// whose mains are stored out of order.
INSTANTIATE_TEST_SUITE_P(
    Tickets, Tiers,
    testing::Values(
        TierCase{"TicketEqualToTheDrawIsFirst", {6, 5, 4, 3, 2, 1}, PrizeTier::First, {1, 2, 3, 4, 5, 6}, false},
        TierCase{"FiveAndTheBonusIsSecondNotThird", {1, 2, 3, 4, 5, 7}, PrizeTier::Second, {1, 2, 3, 4, 5}, true},
        TierCase{"FiveWithoutTheBonusIsThird", {1, 2, 3, 4, 5, 43}, PrizeTier::Third, {1, 2, 3, 4, 5}, false},
        TierCase{"FourAndTheBonusIsFourth", {1, 2, 3, 4, 7, 43}, PrizeTier::Fourth, {1, 2, 3, 4}, true},
        TierCase{"FourIsFourth", {43, 42, 1, 2, 3, 4}, PrizeTier::Fourth, {1, 2, 3, 4}, false},
        TierCase{"ThreeIsFifth", {3, 2, 1, 41, 42, 43}, PrizeTier::Fifth, {1, 2, 3}, false},
        TierCase{"TheBonusAloneWithTwoIsNothing", {1, 2, 7, 41, 42, 43}, PrizeTier::None, {1, 2}, true},
        TierCase{"NothingMatched", {38, 39, 40, 41, 42, 43}, PrizeTier::None, {}, false}),
    [](const testing::TestParamInfo<TierCase>& info) { return std::string(info.param.name); });

TEST(Prize, ValuesThatAreNoLotteryNumberMatchNothing)
{
    // 0 and 44 in the main positions, and a bonus stored positive: only 1, 2, 3 are drawn.
    const history::DrawRecord odd{1, "121005", {1, 2, 3, 0, 44, -5}, 7};
    // Ticket 5 misses the stored -5, and ticket 7 misses the positive 7, so only 1, 2 and 3 count.
    const auto result = analysis::checkTicket({1, 2, 3, 5, 7, 43}, odd);
    EXPECT_EQ(result.matched, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(result.bonusMatched);
    EXPECT_EQ(result.tier, PrizeTier::Fifth);
}

TEST(Prize, TierNamesAndOdds)
{
    EXPECT_EQ(analysis::tierName(PrizeTier::First), "1等");
    EXPECT_EQ(analysis::tierName(PrizeTier::Fifth), "5等");
    EXPECT_EQ(analysis::tierName(PrizeTier::None), "はずれ");
    std::int64_t winning = 0;
    for (const PrizeTier tier : analysis::winningTiers)
        winning += analysis::winningTickets(tier);
    // Winning tickets over the five tiers add up to 165,613, and with the losing ones to
    // allTickets.
    EXPECT_EQ(winning, 165'613);
    EXPECT_EQ(winning + analysis::winningTickets(PrizeTier::None), analysis::allTickets);
    // expectedWins scales a tier's share of all tickets by the tickets bought, so over all tickets
    // it is the tier's own count. For third that is 6 × 36 = 216: five of the six mains and one of
    // the 36 numbers that are neither main nor bonus.
    EXPECT_DOUBLE_EQ(analysis::expectedWins(PrizeTier::Third, 6'096'454), 216.0);
}

// Every one of the 6,096,454 tickets against one draw: each tier is won exactly as often as the
// odds that the look back compares with say.
TEST(Prize, CountsOfEachTierOverAllTicketsMatchTheOdds)
{
    std::array<std::int64_t, 6> counts{};
    analysis::Ticket t{};
    // Each t[i] starts above the one before and stops where enough larger numbers remain, so every
    // ascending six-number ticket appears exactly once.
    for (t[0] = 1; t[0] <= 38; ++t[0])
        for (t[1] = t[0] + 1; t[1] <= 39; ++t[1])
            for (t[2] = t[1] + 1; t[2] <= 40; ++t[2])
                for (t[3] = t[2] + 1; t[3] <= 41; ++t[3])
                    for (t[4] = t[3] + 1; t[4] <= 42; ++t[4])
                        for (t[5] = t[4] + 1; t[5] <= 43; ++t[5])
                            ++counts[static_cast<std::size_t>(analysis::checkTicket(t, drawn).tier) - 1];
    for (const PrizeTier tier : analysis::winningTiers)
        EXPECT_EQ(counts[static_cast<std::size_t>(tier) - 1], analysis::winningTickets(tier))
            << analysis::tierName(tier);
}

TEST(Prize, TicketRules)
{
    EXPECT_FALSE(analysis::ticketProblem({1, 2, 3, 4, 5, 43}).has_value());
    // Problems come back as text naming the offending value or count; a valid ticket gives
    // nullopt.
    EXPECT_EQ(analysis::ticketProblem({1, 2, 3, 4, 5}), "a ticket is six numbers, 5 given");
    EXPECT_EQ(analysis::ticketProblem({1, 2, 3, 4, 5, 44}), "44 is not a number from 1 to 43");
    EXPECT_EQ(analysis::ticketProblem({0, 2, 3, 4, 5, 6}), "0 is not a number from 1 to 43");
    EXPECT_EQ(analysis::ticketProblem({1, 2, 3, 4, 5, 2}),
              "2 is given more than once (six different numbers)");
}

} // namespace
