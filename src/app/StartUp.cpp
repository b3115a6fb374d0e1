/*
 * Runs the start-up steps that need no window. startUp only supplies the located history file and
 * today's date to loadState. loadState clears the history and error before loading, so a reload
 * never keeps stale data. It then derives the calendar, counting window and pair tables from
 * whatever history was kept, possibly none.
 */
#include "app/StartUp.h"

namespace belmora::app {

void startUp(AppState& state, const FilePlaces& places, const Clock& clock,
             StartUpObserver* observer)
{
    loadState(state, places.historyFile, clock.today(), observer);
}

void loadState(AppState& state, const std::filesystem::path& path, std::chrono::year_month_day today,
               StartUpObserver* observer)
{
    std::error_code ec;
    // Presence is tested apart from loading, so a file that exists but fails still counts as
    // present; narrowingAvailable also requires a non-empty history.
    state.historyFilePresent = std::filesystem::exists(path, ec);

    state.history = {};
    state.loadError.reset();
    auto load = history::loadHistory(path);
    if (!load) {
        // A missing file leaves no error to show; the history simply stays empty.
        if (load.error().kind != history::HistoryErrorKind::FileNotFound)
            state.loadError = load.error();
    } else if (auto problem = history::checkUsable(load.value(), path.filename().string())) {
        state.loadError = problem;
    } else {
        state.history = std::move(load).value();
    }

    state.calendar = history::deriveCalendar(state.history, today);
    // The observer runs after the calendar is derived and before the pair tables are rebuilt.
    if (observer != nullptr)
        observer->calendarDerived(state);

    state.frequencyWindowStart = state.history.drawCount();
    // The table is reset before build so the counts come from this history alone.
    state.cooccurrence = {};
    state.cooccurrence.build(state.history);
    state.partners.rankPartners(state.cooccurrence);
}

} // namespace belmora::app
