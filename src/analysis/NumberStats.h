#pragma once

#include "history/DrawHistory.h"

#include <vector>

namespace belmora::analysis {

struct NumberStat {
    int number = 0;
    int mainCount = 0;  // times drawn as a main number in the counted draws
    int bonusCount = 0; // times drawn as the bonus in the counted draws
    int lastDraw = 0;   // the latest draw of the whole history that holds it, main or bonus; 0: never
    int drawsSince = 0; // N - lastDraw: 0 when the latest draw holds it

    bool operator==(const NumberStat&) const = default;
};

enum class StatsOrder {
    Number, // 1 to 43
    Count,  // main count, highest first, then by number
    Gap,    // draws since, longest first, then by number
};

// For each number 1 to 43, counted over the last `lastDraws` draws of the history (all of them
// when lastDraws is 0 or at least N), in the order asked for.
std::vector<NumberStat> numberStats(const history::DrawHistory& history, int lastDraws,
                                    StatsOrder order = StatsOrder::Number);

} // namespace belmora::analysis
