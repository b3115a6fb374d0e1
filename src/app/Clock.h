#pragma once

#include <chrono>
#include <functional>

namespace belmora::app {

// Every reading of time goes through here, so tests decide "today" and no test waits.
class Clock {
public:
    virtual ~Clock() = default;

    // Today's local date.
    virtual std::chrono::year_month_day today() const = 0;

    // Local time of day in seconds since midnight, with its fraction (seeds the whim generator).
    virtual double secondsSinceMidnight() const = 0;

    // A clock that never goes back, not even at midnight or when the date is set.
    virtual std::chrono::steady_clock::time_point monotonicNow() const = 0;

    // Blocks the calling thread for about this long without using the processor.
    virtual void sleepFor(std::chrono::nanoseconds duration) = 0;
};

// The computer's clock.
class SystemClock final : public Clock {
public:
    std::chrono::year_month_day today() const override;
    double secondsSinceMidnight() const override;
    std::chrono::steady_clock::time_point monotonicNow() const override;
    void sleepFor(std::chrono::nanoseconds duration) override;
};

// Holds the calling thread until more than two seconds have passed on the monotonic clock
// (a reading of exactly two seconds keeps it waiting). Processes no events meanwhile. `meanwhile`,
// when given, runs once the hold has begun, inside its two seconds.
void holdSplash(Clock& clock, const std::function<void()>& meanwhile = {});

} // namespace belmora::app
