#pragma once

#include "engine/RandomSource.h"

namespace belmora::test {

// Values that walk through the middles of the 43 slots, 1 to 43 and round again: every number
// comes up within 43 draws, and runs are repeatable.
class SteppingRandom final : public engine::RandomSource {
public:
    void reseed() override { ++reseeds; }
    double next() override
    {
        const double value = (step_ % 43 + 0.5) / 43.0;
        step_ += stride;
        return value;
    }

    int stride = 7; // coprime with 43, so rows differ
    int reseeds = 0;

private:
    int step_ = 0;
};

} // namespace belmora::test
