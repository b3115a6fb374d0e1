/*
 * Fills the pair-count table either from a whole history, one pass per anchor position, or one
 * draw at a time. Both routes go through countDraw, which adds one for each other position of the
 * draw that holds a nonzero number.
 */
#include "engine/CooccurrenceTable.h"

namespace belmora::engine {

using history::bonusPosition;
using history::mainPositions;

void CooccurrenceTable::countPairs(const history::DrawHistory& history, int a)
{
    // An anchor position outside 1..7 leaves both the counts and drawsCounted_ unchanged.
    if (a < 1 || a > bonusPosition)
        return;
    const int drawCount = history.drawCount();
    for (int i = 1; i <= drawCount; ++i)
        countDraw(history.draw(i), a);
    // Assigned rather than added, so after build's seven passes drawsCounted_ is N, not seven
    // times N.
    drawsCounted_ = drawCount;
}

void CooccurrenceTable::build(const history::DrawHistory& history)
{
    for (int a = 1; a <= bonusPosition; ++a)
        countPairs(history, a);
}

void CooccurrenceTable::addDraw(const history::DrawRecord& draw)
{
    for (int a = 1; a <= bonusPosition; ++a)
        countDraw(draw, a);
    ++drawsCounted_;
}

void CooccurrenceTable::countDraw(const history::DrawRecord& draw, int a)
{
    const int v = draw.numberAt(a);
    // A zero anchor adds nothing and a zero partner is skipped below, so empty positions never
    // count.
    if (v == 0)
        return;
    for (int b = 1; b <= bonusPosition; ++b) {
        // The bonus anchor pairs with the six main positions only.
        if (b == a || (a == bonusPosition && b > mainPositions))
            continue;
        const int k = draw.numberAt(b);
        if (k != 0)
            ++counts_[static_cast<std::size_t>(v)][static_cast<std::size_t>(k)];
    }
}

CooccurrenceTable::Count CooccurrenceTable::count(int k, int v) const noexcept
{
    if (k < 1 || k > history::highestNumber || v < 1 || v > history::highestNumber)
        return 0;
    // Stored as [v][k], so the anchor selects the row.
    return counts_[static_cast<std::size_t>(v)][static_cast<std::size_t>(k)];
}

} // namespace belmora::engine
