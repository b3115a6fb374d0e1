#pragma once

#include "analysis/Prize.h"
#include "history/DrawHistory.h"

#include <array>
#include <cstdint>
#include <vector>

namespace belmora::analysis {

enum class BacktestMethod { Narrowing, Whim };

struct BacktestOptions {
    BacktestMethod method = BacktestMethod::Narrowing;
    int from = 2;                   // the first draw checked; at least 2
    std::vector<int> closed;        // numbers closed at every step
    bool closeAutomatically = false; // close what おまかせ設定 would have closed at each step
    std::uint64_t seed = 1;         // the whim method's source
};

struct BacktestResult {
    int from = 0;
    int to = 0;
    std::int64_t tickets = 0;
    std::array<std::int64_t, 5> wins{}; // tickets that won 1等 to 5等

    std::int64_t winsOf(PrizeTier tier) const
    {
        return tier == PrizeTier::None ? 0 : wins[static_cast<std::size_t>(tier) - 1];
    }
};

// For every draw k from options.from to N: the method's rows as the program would have made them
// with the history of draws 1 to k - 1 (pair tables of those draws, the latest of them as the
// counting window, the numbers closed as asked), and the 15 rows the results window shows checked
// against draw k. The pair table grows by one draw a step.
// Requires 2 <= options.from <= N.
BacktestResult backtest(const history::DrawHistory& history, const BacktestOptions& options);

} // namespace belmora::analysis
