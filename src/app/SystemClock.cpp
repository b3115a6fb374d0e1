// Local time needs localtime_r or localtime_s; this is the one file that knows which.
#include "app/Clock.h"

#include <ctime>
#include <thread>

namespace belmora::app {
namespace {

// Broken-down local time plus the remainder of the current second that to_time_t leaves out, so
// one clock reading gives both.
struct LocalNow {
    std::tm fields{};
    double fraction = 0.0;
};

LocalNow localNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    LocalNow result;
#ifdef _WIN32
    localtime_s(&result.fields, &seconds);
#else
    localtime_r(&seconds, &result.fields);
#endif
    // The fraction is the reading minus the whole-second time_t taken from it, so a reading a
    // quarter second past that second yields 0.25.
    const auto sinceWholeSecond = now - std::chrono::system_clock::from_time_t(seconds);
    result.fraction = std::chrono::duration<double>(sinceWholeSecond).count();
    return result;
}

} // namespace

std::chrono::year_month_day SystemClock::today() const
{
    const std::tm fields = localNow().fields;
    // tm_year counts years after 1900 and tm_mon counts months from 0, so both are shifted to the
    // calendar values that year_month_day expects.
    return std::chrono::year_month_day{std::chrono::year{fields.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(fields.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(fields.tm_mday)}};
}

double SystemClock::secondsSinceMidnight() const
{
    const LocalNow now = localNow();
    // A single localNow call keeps hours, minutes, seconds and fraction from the same instant;
    // 01:02:03 with fraction 0.5 gives 3723.5.
    return now.fields.tm_hour * 3600.0 + now.fields.tm_min * 60.0 + now.fields.tm_sec +
           now.fraction;
}

std::chrono::steady_clock::time_point SystemClock::monotonicNow() const
{
    return std::chrono::steady_clock::now();
}

void SystemClock::sleepFor(std::chrono::nanoseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace belmora::app
