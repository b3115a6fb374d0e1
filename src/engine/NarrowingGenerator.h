#pragma once

#include "engine/NumberFlags.h"
#include "engine/PartnerTable.h"
#include "engine/ResultTable.h"
#include "history/DrawHistory.h"

#include <vector>

namespace belmora::engine {

// Anchors from the numbers of the counting window, each completed with its best open partners.
// rankNumbers() and then fillRows(), in that order; the ranked list is kept between them.
class NarrowingGenerator {
public:
    static constexpr int rowsWritten = 15;
    // Fifteen rows need fifteen different anchors.
    static constexpr int minimumOpen = 15;
    static constexpr int countedPositions = 5;

    // Counts main numbers 1 to 5 of draws frequencyWindowStart (at least 1) to N, values outside
    // 1..43 not counted, and ranks all 43 numbers by count, highest first, lower number first
    // among equal counts.
    void rankNumbers(const history::DrawHistory& history, int frequencyWindowStart);

    // Writes rows 1 to 15: anchor m is the m-th open number of the ranked list, completed with
    // its first open partners not yet in the row; an anchor short of partners is completed with
    // open numbers of the anchor list, first to last. Writes nothing and returns false when
    // fewer than 15 numbers are open or rankNumbers() has not run.
    bool fillRows(const NumberFlags& numberFlags, const PartnerTable& partners,
                  ResultTable& results);

    // All 43 numbers in ranked order; empty before rankNumbers().
    const std::vector<int>& rankedNumbers() const noexcept { return ranked_; }
    // The open numbers of the ranked list in ranked order, as the last fillRows() found them.
    const std::vector<int>& anchors() const noexcept { return anchors_; }

private:
    ResultRow buildRow(int anchor, const NumberFlags& numberFlags,
                       const PartnerTable& partners) const;

    std::vector<int> ranked_;
    std::vector<int> anchors_;
};

} // namespace belmora::engine
