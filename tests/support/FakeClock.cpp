#include "FakeClock.h"

#include <algorithm>

namespace belmora::test {

std::chrono::steady_clock::time_point FakeClock::monotonicNow() const
{
    ++readings_;
    if (!script_.empty()) {
        const auto reading = script_.front();
        script_.erase(script_.begin());
        return std::chrono::steady_clock::time_point{} + reading;
    }
    return std::chrono::steady_clock::time_point{} + slept_;
}

void FakeClock::sleepFor(std::chrono::nanoseconds duration)
{
    ++sleepCalls_;
    if (onSleep)
        onSleep();
    slept_ += std::max(duration, std::chrono::nanoseconds{0});
}

void FakeClock::scriptMonotonic(std::vector<std::chrono::nanoseconds> readings)
{
    script_ = std::move(readings);
}

} // namespace belmora::test
