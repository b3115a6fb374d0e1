#pragma once

#include "engine/CooccurrenceTable.h"

#include <array>
#include <cstdint>

namespace belmora::engine {

// P(r, n): the partners of number n by rank r (1 to 43): every k with 1 <= C(k, n) <= the listed
// limit, the highest count first and the lower number first among equal counts; 0 after the last
// partner.
class PartnerTable {
public:
    // The listed limit is max(300, N): every count that well-formed draws can give. Only a
    // malformed history (a number repeated within a draw) can exceed it.
    static constexpr int leastListedLimit = 300;
    static int listedLimit(int drawCount) noexcept;

    void rankPartners(const CooccurrenceTable& cooccurrence);

    // P(r, n); 0 for a rank past the last partner or any index outside 1..43.
    std::int16_t partner(int r, int n) const noexcept;

    // How many partners n has.
    int partnerCount(int n) const noexcept;

private:
    static constexpr std::size_t size = history::highestNumber + 1;
    std::array<std::array<std::int16_t, size>, size> ranks_{}; // [n][r]
};

} // namespace belmora::engine
