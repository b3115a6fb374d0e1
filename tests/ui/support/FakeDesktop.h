#pragma once

#include "app/FilePlaces.h"
#include "ui/Services.h"

#include "FakeClock.h"
#include "RecordingBrowserService.h"
#include "RecordingMailSession.h"
#include "RecordingMessageService.h"
#include "RecordingPrintService.h"
#include "SteppingRandom.h"
#include "TempDir.h"

#include <chrono>
#include <utility>

namespace belmora::test {

// A program folder of its own and every service a window asks of the desktop, answered and
// recorded by the test; window tests derive their harnesses from it. Random gives the random
// values (stepping through the slots, or seeded for the random run).
template <class Random = SteppingRandom> struct FakeDesktop {
    FakeDesktop() = default;
    template <class... RandomArguments>
    explicit FakeDesktop(std::chrono::year_month_day today, RandomArguments&&... arguments)
        : clock(today), random(std::forward<RandomArguments>(arguments)...)
    {}
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    TempDir dir;
    FakeClock clock;
    Random random;
    RecordingMessageService messages;
    RecordingPrintService printer;
    RecordingBrowserService browser;
    RecordingMailSession mail;
    ui::Services services{
        clock, random, messages, printer, browser, mail, app::portablePlaces(dir.path())};
};

} // namespace belmora::test
