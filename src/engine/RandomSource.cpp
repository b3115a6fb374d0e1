#include "engine/RandomSource.h"

#include "history/DrawRecord.h"

#include <bit>

namespace belmora::engine {
namespace {

constexpr std::uint64_t goldenGamma = 0x9E3779B97F4A7C15ULL;

// The splitmix64 finaliser: a bijection of 64-bit values that spreads every input bit.
std::uint64_t mix(std::uint64_t z) noexcept
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A uniform value in [0, 1) from the next state: the top 53 bits give every double of the form
// m / 2^53, so the value stays below 1.
double nextValue(std::uint64_t& state) noexcept
{
    state += goldenGamma;
    return static_cast<double>(mix(state) >> 11) * 0x1.0p-53;
}

} // namespace

ClockSeededRandom::ClockSeededRandom(std::function<double()> secondsSinceMidnight)
    : secondsSinceMidnight_(std::move(secondsSinceMidnight)), state_(goldenGamma)
{}

void ClockSeededRandom::reseed()
{
    // The clock is folded into the running state rather than replacing it, so a clock that has
    // not moved since the last reseed still leads to new values.
    const auto clockBits = std::bit_cast<std::uint64_t>(secondsSinceMidnight_());
    state_ = mix(state_ ^ mix(clockBits + goldenGamma));
}

double ClockSeededRandom::next()
{
    return nextValue(state_);
}

SeededRandom::SeededRandom(std::uint64_t seed) : state_(mix(seed + goldenGamma)) {}

void SeededRandom::reseed()
{
    state_ = mix(state_ ^ goldenGamma);
}

double SeededRandom::next()
{
    return nextValue(state_);
}

int numberFromValue(double r) noexcept
{
    // Compared with each bound k / 43.0 as the bound is computed: ceil(r * 43) rounds differently
    // at some bounds (7/43 * 43 is above 7 in double).
    for (int k = history::lowestNumber; k < history::highestNumber; ++k) {
        if (r <= static_cast<double>(k) / 43.0)
            return k;
    }
    return history::highestNumber;
}

} // namespace belmora::engine
