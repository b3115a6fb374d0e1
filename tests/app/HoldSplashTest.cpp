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

TEST(HoldSplash, WorkDoneMeanwhileRunsInsideTheTwoSeconds)
{
    belmora::test::FakeClock clock;
    int readingsBeforeWork = -1;
    belmora::app::holdSplash(clock, [&] {
        readingsBeforeWork = clock.monotonicReadings();
        clock.sleepFor(milliseconds{700}); // the work takes its time on the same clock
    });
    EXPECT_EQ(readingsBeforeWork, 1); // the hold had begun
    EXPECT_GT(clock.slept(), seconds{2});
    EXPECT_LE(clock.slept(), seconds{2} + milliseconds{20}); // not 2.7 s
}

TEST(HoldSplash, WorkLongerThanTheHoldEndsItAtOnce)
{
    belmora::test::FakeClock clock;
    belmora::app::holdSplash(clock, [&] { clock.sleepFor(seconds{3}); });
    EXPECT_EQ(clock.slept(), seconds{3});
    EXPECT_EQ(clock.sleepCalls(), 1);
}

} // namespace
