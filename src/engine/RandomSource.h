#pragma once

#include <cstdint>
#include <functional>

namespace belmora::engine {

// Uniform values in [0, 1), reseeded from the clock before every draw of the whim method.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Reseeds from the clock. Must not restart the sequence when the clock has not moved.
    virtual void reseed() = 0;
    // The next value r, 0 <= r < 1.
    virtual double next() = 0;
};

// The program's source: a 64-bit generator whose state takes in the clock value (seconds since
// midnight with fraction) at each reseed, so draws within one clock tick still differ.
class ClockSeededRandom final : public RandomSource {
public:
    explicit ClockSeededRandom(std::function<double()> secondsSinceMidnight);
    void reseed() override;
    double next() override;

private:
    std::function<double()> secondsSinceMidnight_;
    std::uint64_t state_;
};

// A source for reproducible runs (belmora-cli's --seed, looks back over the history): the same seed
// gives the same values, and a reseed moves on as if the clock stood still.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    void reseed() override;
    double next() override;

private:
    std::uint64_t state_;
};

// The number of a value: the smallest k from 1 to 43 with r <= k / 43.0 (bounds in double).
// r = 0 and r = 1/43 give 1; the largest double below 1 gives 43.
int numberFromValue(double r) noexcept;

} // namespace belmora::engine
