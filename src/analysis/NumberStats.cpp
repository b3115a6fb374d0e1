/*
 * Counts how often each number 1 to 43 came out as a main number and as the bonus within a window
 * of the latest draws, and when it last came out at all. One pass walks every draw, but the window
 * only gates the counts; lastDraw is updated for every draw, so drawsSince reflects the whole
 * history. The list is then reordered by a stable sort, so ties stay in number order.
 */
#include "analysis/NumberStats.h"

#include <algorithm>

namespace belmora::analysis {

std::vector<NumberStat> numberStats(const history::DrawHistory& history, int lastDraws,
                                    StatsOrder order)
{
    const int n = history.drawCount();
    // With n = 100 and lastDraws = 10, first is 91 and draws 91 to 100 are counted; 0 or anything
    // from 100 up counts from draw 1.
    const int first = lastDraws <= 0 || lastDraws >= n ? 1 : n - lastDraws + 1;
    // Index k - 1 holds number k.
    std::vector<NumberStat> stats(history::highestNumber);
    for (int k = history::lowestNumber; k <= history::highestNumber; ++k)
        stats[static_cast<std::size_t>(k - 1)].number = k;
    const auto statOf = [&](int k) -> NumberStat& { return stats[static_cast<std::size_t>(k - 1)]; };

    for (int i = 1; i <= n; ++i) {
        const auto& draw = history.draw(i);
        // Positions run through bonusPosition, the last one being the bonus.
        for (int p = 1; p <= history::bonusPosition; ++p) {
            const int k = draw.numberAt(p);
            // A value of 0 is an empty position and counts for nothing.
            if (k == 0)
                continue;
            NumberStat& stat = statOf(k);
            // Draws are visited in ascending order, so the last write is the latest draw.
            stat.lastDraw = i;
            if (i >= first)
                ++(p == history::bonusPosition ? stat.bonusCount : stat.mainCount);
        }
    }
    for (auto& stat : stats)
        stat.drawsSince = n - stat.lastDraw;

    // Number order needs no sort: the list was built in that order.
    if (order == StatsOrder::Count)
        std::stable_sort(stats.begin(), stats.end(),
                         [](const auto& a, const auto& b) { return a.mainCount > b.mainCount; });
    else if (order == StatsOrder::Gap)
        std::stable_sort(stats.begin(), stats.end(),
                         [](const auto& a, const auto& b) { return a.drawsSince > b.drawsSince; });
    return stats;
}

} // namespace belmora::analysis
