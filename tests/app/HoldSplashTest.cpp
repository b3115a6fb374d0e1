#include "app/Clock.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

TEST(HoldSplash, LastsJustOverTwoSecondsWithoutBusyWaiting)
{
    belmora::test::FakeClock clock;
    belmora::app::holdSplash(clock);
    EXPECT_GT(clock.slept(), seconds{2});
    EXPECT_LE(clock.slept(), seconds{2} + milliseconds{20});
    EXPECT_LE(clock.sleepCalls(), 3); // sleeps for the rest of the hold, not in a spin
}

TEST(HoldSplash, AReadingOfExactlyTwoSecondsKeepsItWaiting)
{
    belmora::test::FakeClock clock;
    clock.scriptMonotonic({nanoseconds{0}, seconds{1}, seconds{2}, seconds{2}, seconds{2} + nanoseconds{1}});
    belmora::app::holdSplash(clock);
    EXPECT_EQ(clock.monotonicReadings(), 5);
}

} // namespace
