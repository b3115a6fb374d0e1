/*
 * Replays the history one draw at a time. For each checked draw k, it rebuilds what a prediction
 * method would have seen from draws 1 to k - 1, then scores the resulting rows against draw k. The
 * running history and the pair table grow by one draw per step rather than being rebuilt. The
 * seeded random source is created once, so each whim run depends on every run before it. Wins are
 * tallied per tier, and every checked row counts as a ticket.
 */
#include "analysis/Backtest.h"

#include "engine/AutomaticChoice.h"
#include "engine/CooccurrenceTable.h"
#include "engine/NarrowingGenerator.h"
#include "engine/NumberFlags.h"
#include "engine/PartnerTable.h"
#include "engine/PredictionRun.h"
#include "engine/RandomSource.h"
#include "engine/ResultTable.h"
#include "engine/WhimGenerator.h"

namespace belmora::analysis {
namespace {

// Starts from a default NumberFlags, clears each number in options.closed, then, when asked, each
// number automaticChoice picks from the past draws; a number named by both is just cleared twice.
engine::NumberFlags flagsAt(const history::DrawHistory& past, const BacktestOptions& options)
{
    engine::NumberFlags flags;
    for (const int k : options.closed)
        flags.set(k, false);
    if (options.closeAutomatically)
        for (const int k : engine::automaticChoice(past))
            flags.set(k, false);
    return flags;
}

// Copies the row's values in order into a zero-initialised Ticket.
Ticket ticketOf(const engine::ResultRow& row)
{
    Ticket ticket{};
    std::copy(row.begin(), row.end(), ticket.begin());
    return ticket;
}

} // namespace

BacktestResult backtest(const history::DrawHistory& history, const BacktestOptions& options)
{
    BacktestResult result;
    result.from = options.from;
    result.to = history.drawCount();

    history::DrawHistory past; // draws 1 to k - 1
    engine::CooccurrenceTable cooccurrence;
    engine::PartnerTable partners;
    engine::ResultTable rows;
    engine::SeededRandom random(options.seed);
    // k starts at 2 because draw 1 has no earlier draws to predict from; draws before options.from
    // are still appended, so the tables at the first checked step hold every earlier draw.
    for (int k = 2; k <= result.to; ++k) {
        past.append(history.draw(k - 1));
        cooccurrence.addDraw(history.draw(k - 1));
        if (k < options.from)
            continue;
        // Flags are recomputed per step, so automatic closing follows the history as it stood
        // before draw k.
        const engine::NumberFlags flags = flagsAt(past, options);
        bool filled = false;
        if (options.method == BacktestMethod::Narrowing) {
            // Partners are re-ranked from the grown pair table, and a fresh generator counts with
            // past.drawCount() as the window start, as start-up does with frequencyWindowStart.
            partners.rankPartners(cooccurrence);
            engine::NarrowingGenerator generator;
            generator.rankNumbers(past, past.drawCount());
            filled = generator.fillRows(flags, partners, rows);
        } else {
            // A new generator each step, but over the one shared random source.
            filled = engine::WhimGenerator(random).fillRows(flags, rows);
        }
        // Too few open numbers for the method: the run makes no rows, and no tickets are bought.
        if (!filled)
            continue;
        // The results window shows the first 15 rows of a run.
        for (int m = 1; m <= engine::narrowingRows; ++m) {
            const PrizeTier tier = checkTicket(ticketOf(rows.row(m)), history.draw(k)).tier;
            // Tier values 1 to 5 map to indices 0 to 4; None is never counted.
            if (tier != PrizeTier::None)
                ++result.wins[static_cast<std::size_t>(tier) - 1];
        }
        // Each filled step adds 15 tickets; with from = 2 and N = 100, at most 99 × 15 = 1,485.
        result.tickets += engine::narrowingRows;
    }
    return result;
}

} // namespace belmora::analysis
