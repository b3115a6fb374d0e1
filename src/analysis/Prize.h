#pragma once

#include "history/DrawRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace belmora::analysis {

// Loto 6 prize tiers: 1等 six main numbers; 2等 five and the bonus; 3等 five; 4等 four; 5等 three.
enum class PrizeTier { First = 1, Second, Third, Fourth, Fifth, None };

inline constexpr std::array<PrizeTier, 5> winningTiers{
    PrizeTier::First, PrizeTier::Second, PrizeTier::Third, PrizeTier::Fourth, PrizeTier::Fifth};

// Six numbers a player marks.
using Ticket = std::array<int, 6>;

// A rule the numbers break, for the user; nullopt for six different numbers from 1 to 43.
std::optional<std::string> ticketProblem(const std::vector<int>& numbers);

struct TicketResult {
    PrizeTier tier = PrizeTier::None;
    std::vector<int> matched;  // the ticket's numbers that are main numbers of the draw, ascending
    bool bonusMatched = false; // the ticket holds the draw's bonus number

    bool operator==(const TicketResult&) const = default;
};

// How the ticket fares against the draw. Values of the draw that are no lottery number (outside
// 1..43, a bonus not stored negated) match nothing.
TicketResult checkTicket(const Ticket& ticket, const history::DrawRecord& draw);

// "1等" to "5等", or "はずれ".
std::string tierName(PrizeTier tier);

// Of all 6,096,454 tickets (43 choose 6), how many win the tier against any one draw.
inline constexpr std::int64_t allTickets = 6'096'454;
std::int64_t winningTickets(PrizeTier tier);

// How many of that many random tickets are expected to win the tier.
double expectedWins(PrizeTier tier, std::int64_t tickets);

} // namespace belmora::analysis
