/*
 * Polls the injected clock. `meanwhile` runs after the start time is taken, so its work counts
 * toward the two seconds.
 */
#include "app/Clock.h"

namespace belmora::app {

void holdSplash(Clock& clock, const std::function<void()>& meanwhile)
{
    using namespace std::chrono;
    constexpr auto hold = seconds{2};
    constexpr auto step = milliseconds{10};
    const auto start = clock.monotonicNow();
    if (meanwhile)
        meanwhile();
    for (auto elapsed = clock.monotonicNow() - start; elapsed <= hold;
         elapsed = clock.monotonicNow() - start) {
        const auto remaining = hold - elapsed;
        // Sleeps the whole remainder while it exceeds 10 ms, else 10 ms, so an elapsed reading of
        // exactly two seconds still sleeps once more.
        clock.sleepFor(remaining > step ? duration_cast<nanoseconds>(remaining) : nanoseconds{step});
    }
}

} // namespace belmora::app
