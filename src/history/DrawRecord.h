#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace belmora::history {

// The draw date as six characters YYMMDD, YY the year of the Heisei era (2000 is 12).
// Kept exactly as the history file gives it; nothing checks its form on reading.
using DateCode = std::string;

// The seven positions of a draw: main numbers 1 to 6, then the bonus.
inline constexpr int mainPositions = 6;
inline constexpr int bonusPosition = 7;

// Lottery numbers run from 1 to 43.
inline constexpr int lowestNumber = 1;
inline constexpr int highestNumber = 43;

struct DrawRecord {
    std::int16_t drawNumber = 0; // as the file states it; draws are identified by position
    DateCode dateCode;
    std::array<std::int16_t, mainPositions> main{};
    std::int16_t bonus = 0; // stored negated: -1 to -43 for bonus numbers 1 to 43

    // The raw value at position 1 to 7 (7 is the bonus, still negated); 0 for any other position.
    std::int16_t valueAt(int position) const noexcept
    {
        if (position >= 1 && position <= mainPositions)
            return main[static_cast<std::size_t>(position - 1)];
        return position == bonusPosition ? bonus : std::int16_t{0};
    }

    // The lottery number that position 1 to 7 holds, or 0 when it holds none
    // (a main value outside 1..43, a bonus that is not -43..-1).
    int numberAt(int position) const noexcept
    {
        const int value = valueAt(position);
        const int number = position == bonusPosition ? -value : value;
        return number >= lowestNumber && number <= highestNumber ? number : 0;
    }

    bool operator==(const DrawRecord&) const = default;
};

} // namespace belmora::history
