/*
 * Turns co-occurrence counts into a ranked partner list for each number. rankPartners must run
 * after the CooccurrenceTable is filled, and partner and partnerCount only read the ranks it last
 * wrote.
 */
#include "engine/PartnerTable.h"

#include <algorithm>
#include <vector>

namespace belmora::engine {

using history::highestNumber;
using history::lowestNumber;

int PartnerTable::listedLimit(int drawCount) noexcept
{
    // With N = 120 draws the limit is 300; with N = 450 it is 450.
    return std::max(leastListedLimit, drawCount);
}

void PartnerTable::rankPartners(const CooccurrenceTable& cooccurrence)
{
    const auto limit = listedLimit(cooccurrence.drawsCounted());
    for (int n = lowestNumber; n <= highestNumber; ++n) {
        std::vector<int> listed;
        for (int k = lowestNumber; k <= highestNumber; ++k) {
            const auto c = cooccurrence.count(k, n);
            // A count of 0 means the two were never drawn together, so k is not listed; counts
            // above the limit are dropped as well.
            if (c >= 1 && c <= limit)
                listed.push_back(k);
        }
        // Ascending numbers already; a stable sort keeps them so among equal counts.
        std::stable_sort(listed.begin(), listed.end(), [&](int left, int right) {
            return cooccurrence.count(left, n) > cooccurrence.count(right, n);
        });
        auto& ranks = ranks_[static_cast<std::size_t>(n)];
        // Clearing first removes partners from an earlier ranking and leaves 0 after the last
        // listed partner as the end marker; rank 0 is never written.
        ranks.fill(0);
        for (std::size_t r = 0; r < listed.size(); ++r)
            ranks[r + 1] = static_cast<std::int16_t>(listed[r]);
    }
}

std::int16_t PartnerTable::partner(int r, int n) const noexcept
{
    if (r < 1 || r > highestNumber || n < 1 || n > highestNumber)
        return 0;
    return ranks_[static_cast<std::size_t>(n)][static_cast<std::size_t>(r)];
}

int PartnerTable::partnerCount(int n) const noexcept
{
    int count = 0;
    // Stops at the first 0, and partner returns 0 past rank 43, so the loop ends within 43 steps.
    while (partner(count + 1, n) != 0)
        ++count;
    return count;
}

} // namespace belmora::engine
