/*
 * Keeps one flag per number from 1 to 43, all open at construction, with index 0 always 0. Reads
 * and writes outside 1..43 are ignored, so isSet is false there.
 */
#pragma once

#include "history/DrawRecord.h"

#include <array>
#include <cstdint>

namespace belmora::engine {

// The open numbers of a run: flag k (1 to 43) is 1 when box k is checked, 0 otherwise.
class NumberFlags {
public:
    // fill(1) also sets index 0, so it is reset to 0: every object then agrees there, and the
    // defaulted equality depends only on numbers 1 to 43.
    NumberFlags() { flags_.fill(1); flags_[0] = 0; }

    bool isSet(int number) const noexcept { return inRange(number) && flags_[index(number)] != 0; }
    void set(int number, bool open) noexcept
    {
        if (inRange(number))
            flags_[index(number)] = open ? 1 : 0;
    }
    int openCount() const noexcept
    {
        int count = 0;
        for (int k = history::lowestNumber; k <= history::highestNumber; ++k)
            count += isSet(k) ? 1 : 0;
        return count;
    }

    bool operator==(const NumberFlags&) const = default;

private:
    static bool inRange(int number) noexcept
    {
        return number >= history::lowestNumber && number <= history::highestNumber;
    }
    static std::size_t index(int number) noexcept { return static_cast<std::size_t>(number); }

    std::array<std::int16_t, history::highestNumber + 1> flags_{};
};

} // namespace belmora::engine
