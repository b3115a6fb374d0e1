#pragma once

#include "history/DrawHistory.h"

#include <array>
#include <cstdint>

namespace belmora::engine {

// C(k, v): over draws 1 to N, the number of ordered pairs of two different positions of one draw,
// the first holding anchor v and the second holding partner k (bonus included). For well-formed
// draws that is the number of draws in which both were drawn.
class CooccurrenceTable {
public:
    // A count never overflows: a malformed draw adds at most 42 to one count (a number in all
    // seven positions), and 42 times the capacity of a history fits easily.
    using Count = std::int32_t;

    // One counting pass for anchor position a (1 to 6 main, 7 bonus) over all draws.
    // Start-up runs it for a = 1, 2, ..., 7; the order does not change the result.
    void countPairs(const history::DrawHistory& history, int a);

    // All seven passes.
    void build(const history::DrawHistory& history);

    // The seven passes for one further draw: building draw by draw gives the same table as
    // building from all of them at once.
    void addDraw(const history::DrawRecord& draw);

    // C(k, v) for k, v from 1 to 43; 0 for anything else.
    Count count(int k, int v) const noexcept;

    // How many draws the table counts (N of the last pass, plus the draws added since).
    int drawsCounted() const noexcept { return drawsCounted_; }

private:
    void countDraw(const history::DrawRecord& draw, int a);

    static constexpr std::size_t size = history::highestNumber + 1;
    std::array<std::array<Count, size>, size> counts_{}; // [v][k]
    int drawsCounted_ = 0;
};

static_assert(42LL * history::DrawHistory::capacity <= INT32_MAX);

} // namespace belmora::engine
