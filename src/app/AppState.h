#pragma once

#include "engine/CooccurrenceTable.h"
#include "engine/NumberFlags.h"
#include "engine/PartnerTable.h"
#include "engine/PredictionMode.h"
#include "engine/ResultTable.h"
#include "history/DrawCalendar.h"
#include "history/DrawHistory.h"
#include "history/HistoryReader.h"

#include <cstdint>
#include <optional>

namespace belmora::app {

// The one record of state that more than one window or operation shares; the application owns
// exactly one, from start-up to the end.
struct AppState {
    history::DrawHistory history;     // empty when the file was missing or not usable
    history::DrawCalendar calendar;
    engine::CooccurrenceTable cooccurrence;
    engine::PartnerTable partners;
    engine::NumberFlags numberFlags;
    engine::ResultTable results;
    engine::PredictionMode mode = engine::PredictionMode::Whim;
    bool historyFilePresent = false;
    std::int16_t frequencyWindowStart = 0;

    // Why an existing history file could not be used; the main window shows it once.
    std::optional<history::HistoryError> loadError;

    // The data-narrowing method needs a usable history.
    bool narrowingAvailable() const noexcept { return historyFilePresent && !history.empty(); }
};

} // namespace belmora::app
