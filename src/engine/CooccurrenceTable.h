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
    // One counting pass for anchor position a (1 to 6 main, 7 bonus) over all draws.
    // Start-up runs it for a = 1, 2, ..., 7; the order does not change the result.
    void countPairs(const history::DrawHistory& history, int a);

    // All seven passes.
    void build(const history::DrawHistory& history);

    // C(k, v) for k, v from 1 to 43; 0 for anything else.
    std::int16_t count(int k, int v) const noexcept;

private:
    static constexpr std::size_t size = history::highestNumber + 1;
    std::array<std::array<std::int16_t, size>, size> counts_{}; // [v][k]
};

} // namespace belmora::engine
