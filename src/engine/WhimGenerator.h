#pragma once

#include "engine/NumberFlags.h"
#include "engine/RandomSource.h"
#include "engine/ResultTable.h"

namespace belmora::engine {

// Random rows of six different open numbers, each draw preceded by a reseed from the clock.
class WhimGenerator {
public:
    static constexpr int rowsWritten = 40;
    // A row needs six different open numbers; with fewer the draws would never end.
    static constexpr int minimumOpen = 6;

    explicit WhimGenerator(RandomSource& random) : random_(random) {}

    // Writes rows 1 to 40 and leaves rows 41 to 43 alone. With fewer than six open numbers it
    // writes nothing and returns false.
    bool fillRows(const NumberFlags& numberFlags, ResultTable& results);

private:
    int drawOpenNumber(const NumberFlags& numberFlags, const ResultRow& row, int filled);

    RandomSource& random_;
};

} // namespace belmora::engine
