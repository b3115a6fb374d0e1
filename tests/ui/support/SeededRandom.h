#pragma once

#include "engine/RandomSource.h"

#include <cstdint>
#include <random>

namespace belmora::test {

// Uniform values from a seeded 64-bit engine: as varied as the program's own source, yet the same
// on every machine for the same seed (no standard distribution in between).
class SeededRandom final : public engine::RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}

    // The sequence goes on, as the contract asks when the clock has not moved.
    void reseed() override { ++reseeds; }
    double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

    int reseeds = 0;

private:
    std::mt19937_64 engine_;
};

} // namespace belmora::test
