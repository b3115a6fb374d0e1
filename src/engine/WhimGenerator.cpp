/*
 * Fills rows 1 to 40 with six random open numbers each. Every attempt reseeds and then draws, and
 * closed numbers and repeats within the row are rejected until one fits.
 */
#include "engine/WhimGenerator.h"

#include <algorithm>

namespace belmora::engine {

bool WhimGenerator::fillRows(const NumberFlags& numberFlags, ResultTable& results)
{
    // Checked first because drawOpenNumber loops until it succeeds; with fewer than six open
    // numbers the sixth position could never be filled.
    if (numberFlags.openCount() < minimumOpen)
        return false;
    for (int m = 1; m <= rowsWritten; ++m) {
        ResultRow row{};
        for (int p = 0; p < static_cast<int>(row.size()); ++p)
            row[static_cast<std::size_t>(p)] =
                static_cast<std::int16_t>(drawOpenNumber(numberFlags, row, p));
        results.storeRow(m, row);
    }
    return true;
}

// Draws until the number is open and not among the first `filled` positions of the row.
int WhimGenerator::drawOpenNumber(const NumberFlags& numberFlags, const ResultRow& row, int filled)
{
    const auto chosen = row.begin();
    for (;;) {
        random_.reseed();
        const int k = numberFromValue(random_.next());
        // Only positions 0 to filled-1 are compared, since the rest of the row is still zero.
        if (numberFlags.isSet(k) && std::find(chosen, chosen + filled, k) == chosen + filled)
            return k;
    }
}

} // namespace belmora::engine
