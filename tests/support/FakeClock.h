#pragma once

#include "app/Clock.h"

#include <chrono>
#include <functional>
#include <vector>

namespace belmora::test {

// A clock the test sets. Sleeping advances the monotonic time by exactly the time asked for.
class FakeClock final : public app::Clock {
public:
    explicit FakeClock(std::chrono::year_month_day today = std::chrono::year{2006} /
                                                           std::chrono::July / 27)
        : today_(today)
    {
    }

    std::chrono::year_month_day today() const override { return today_; }
    double secondsSinceMidnight() const override { return seconds_; }
    std::chrono::steady_clock::time_point monotonicNow() const override;
    void sleepFor(std::chrono::nanoseconds duration) override;

    void setToday(std::chrono::year_month_day today) { today_ = today; }
    void setSecondsSinceMidnight(double seconds) { seconds_ = seconds; }

    // Readings of the monotonic clock, as offsets from its start, given out one per call
    // before it falls back to the time that sleeping has reached.
    void scriptMonotonic(std::vector<std::chrono::nanoseconds> readings);

    // Runs at every sleep, so a test can look at what the sleeper has done so far.
    std::function<void()> onSleep;

    std::chrono::nanoseconds slept() const { return slept_; }
    int sleepCalls() const { return sleepCalls_; }
    int monotonicReadings() const { return readings_; }

private:
    std::chrono::year_month_day today_;
    double seconds_ = 0.0;
    std::chrono::nanoseconds slept_{0};
    int sleepCalls_ = 0;
    mutable int readings_ = 0;
    mutable std::vector<std::chrono::nanoseconds> script_;
};

} // namespace belmora::test
