/*
 * Grades Loto 6 tickets. ticketProblem vets a user's six numbers. checkTicket matches a ticket
 * against one draw's main numbers and bonus to choose a tier. winningTickets and expectedWins turn
 * a tier into odds for random tickets.
 */
#include "analysis/Prize.h"

#include <algorithm>

namespace belmora::analysis {

std::optional<std::string> ticketProblem(const std::vector<int>& numbers)
{
    // The size is checked first, so the loop below always sees six values.
    if (numbers.size() != 6)
        return "a ticket is six numbers, " + std::to_string(numbers.size()) + " given";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < history::lowestNumber || numbers[i] > history::highestNumber)
            return std::to_string(numbers[i]) + " is not a number from 1 to 43";
        // Only earlier entries are searched, so the second copy is the one reported: for {5, 9, 5,
        // ...} the message names 5 at the third value.
        if (std::find(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(i),
                      numbers[i]) != numbers.begin() + static_cast<std::ptrdiff_t>(i))
            return std::to_string(numbers[i]) + " is given more than once (six different numbers)";
    }
    return std::nullopt;
}

TicketResult checkTicket(const Ticket& ticket, const history::DrawRecord& draw)
{
    // Indexed by the number itself; slot 0 is unused.
    std::array<bool, history::highestNumber + 1> drawn{};
    for (int p = 1; p <= history::mainPositions; ++p)
        drawn[static_cast<std::size_t>(draw.numberAt(p))] = true;
    drawn[0] = false;
    const int bonus = draw.numberAt(history::bonusPosition);

    TicketResult result;
    for (const int k : ticket) {
        if (k < history::lowestNumber || k > history::highestNumber)
            continue;
        // A main match wins over the bonus, and the bonus only changes the tier when five match.
        if (drawn[static_cast<std::size_t>(k)])
            result.matched.push_back(k);
        else if (k == bonus)
            result.bonusMatched = true;
    }
    std::sort(result.matched.begin(), result.matched.end());
    switch (result.matched.size()) {
    case 6: result.tier = PrizeTier::First; break;
    // Five main matches plus the bonus give Second; five without it give Third.
    case 5: result.tier = result.bonusMatched ? PrizeTier::Second : PrizeTier::Third; break;
    case 4: result.tier = PrizeTier::Fourth; break;
    case 3: result.tier = PrizeTier::Fifth; break;
    default: result.tier = PrizeTier::None; break;
    }
    return result;
}

std::string tierName(PrizeTier tier)
{
    if (tier == PrizeTier::None)
        return "はずれ";
    // The tier's value 1 to 5 becomes "1等" to "5等".
    return std::to_string(static_cast<int>(tier)) + "等";
}

std::int64_t winningTickets(PrizeTier tier)
{
    // Six drawn, one bonus and 36 others: C(6,6); C(6,5) with the bonus; C(6,5) C(36,1);
    // C(6,4) C(37,2); C(6,3) C(37,3).
    switch (tier) {
    case PrizeTier::First: return 1;
    case PrizeTier::Second: return 6;
    case PrizeTier::Third: return 216;
    case PrizeTier::Fourth: return 9'990;
    case PrizeTier::Fifth: return 155'400;
    // 165,613 is 1 + 6 + 216 + 9,990 + 155,400, the winning tickets of all tiers, so None gets the
    // rest.
    case PrizeTier::None: return allTickets - 165'613;
    }
    return 0;
}

double expectedWins(PrizeTier tier, std::int64_t tickets)
{
    // For 1,000 tickets and Fifth: 1,000 × 155,400 / 6,096,454 ≈ 25.5.
    return static_cast<double>(tickets) * static_cast<double>(winningTickets(tier)) /
           static_cast<double>(allTickets);
}

} // namespace belmora::analysis
