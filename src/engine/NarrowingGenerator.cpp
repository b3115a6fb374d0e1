#include "engine/NarrowingGenerator.h"

#include <algorithm>
#include <array>

namespace belmora::engine {

using history::highestNumber;
using history::lowestNumber;

void NarrowingGenerator::rankNumbers(const history::DrawHistory& history, int frequencyWindowStart)
{
    std::array<int, highestNumber + 1> counts{};
    for (int i = std::max(frequencyWindowStart, 1); i <= history.drawCount(); ++i) {
        const auto& draw = history.draw(i);
        for (int a = 1; a <= countedPositions; ++a) {
            if (const int k = draw.numberAt(a); k != 0)
                ++counts[static_cast<std::size_t>(k)];
        }
    }
    ranked_.clear();
    for (int k = lowestNumber; k <= highestNumber; ++k)
        ranked_.push_back(k);
    std::stable_sort(ranked_.begin(), ranked_.end(), [&](int left, int right) {
        return counts[static_cast<std::size_t>(left)] > counts[static_cast<std::size_t>(right)];
    });
}

bool NarrowingGenerator::fillRows(const NumberFlags& numberFlags, const PartnerTable& partners,
                                  ResultTable& results)
{
    anchors_.clear();
    std::copy_if(ranked_.begin(), ranked_.end(), std::back_inserter(anchors_),
                 [&](int k) { return numberFlags.isSet(k); });
    if (static_cast<int>(anchors_.size()) < minimumOpen)
        return false;
    for (int m = 1; m <= rowsWritten; ++m)
        results.storeRow(
            m, buildRow(anchors_[static_cast<std::size_t>(m - 1)], numberFlags, partners));
    return true;
}

ResultRow NarrowingGenerator::buildRow(int anchor, const NumberFlags& numberFlags,
                                       const PartnerTable& partners) const
{
    ResultRow row{};
    std::size_t filled = 0;
    const auto take = [&](int k) {
        // A repeated number in a draw can make a number its own partner: skip it like a closed one.
        if (filled < row.size() && numberFlags.isSet(k) &&
            std::find(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(filled), k) ==
                row.begin() + static_cast<std::ptrdiff_t>(filled))
            row[filled++] = static_cast<std::int16_t>(k);
    };
    take(anchor);
    // The rank pointer only moves forward, so no partner is looked at twice within a row.
    for (int r = 1; r <= highestNumber && filled < row.size(); ++r) {
        const int partner = partners.partner(r, anchor);
        if (partner == 0)
            break;
        take(partner);
    }
    // A short history can leave an anchor with too few open partners.
    for (auto k = anchors_.begin(); k != anchors_.end() && filled < row.size(); ++k)
        take(*k);
    return row;
}

} // namespace belmora::engine
