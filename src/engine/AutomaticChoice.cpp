/*
 * Collects main numbers 1 to 5 of up to the three latest draws, oldest draw first, keeping repeats
 * and skipping positions that read 0.
 */
#include "engine/AutomaticChoice.h"

#include <algorithm>

namespace belmora::engine {

namespace {
constexpr int latestDraws = 3;
constexpr int usedPositions = 5;
} // namespace

std::vector<int> automaticChoice(const history::DrawHistory& history)
{
    std::vector<int> numbers;
    const int last = history.drawCount();
    // With N = 2 the start is max(0, 1) = 1, so only draws 1 and 2 are read, and N = 0 gives an
    // empty list.
    for (int i = std::max(last - latestDraws + 1, 1); i <= last; ++i) {
        for (int a = 1; a <= usedPositions; ++a) {
            if (const int k = history.draw(i).numberAt(a); k != 0)
                numbers.push_back(k);
        }
    }
    return numbers;
}

} // namespace belmora::engine
