#pragma once

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/FilePlaces.h"

#include <filesystem>

namespace belmora::app {

// Where the windows attach their own work to the start-up sequence.
class StartUpObserver {
public:
    virtual ~StartUpObserver() = default;
    // The calendar has just been derived; the schedule window loads here, hidden.
    virtual void calendarDerived(AppState&) {}
};

// The start-up steps that need no window, in order: presence test, history load (an unusable
// history is kept as empty, with its error unless the file is simply missing), calendar,
// frequencyWindowStart := N, pair table and partner ranking. The history is places.historyFile.
void startUp(AppState& state, const FilePlaces& places, const Clock& clock,
             StartUpObserver* observer = nullptr);

// The same steps for a history file of any name.
void loadState(AppState& state, const std::filesystem::path& historyFile,
               std::chrono::year_month_day today, StartUpObserver* observer = nullptr);

} // namespace belmora::app
