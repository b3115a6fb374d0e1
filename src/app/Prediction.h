#pragma once

#include "app/AppState.h"
#include "engine/PredictionRun.h"
#include "engine/RandomSource.h"

namespace belmora::app {

// The run behind "大予想開始！！！": reads the mode, history, calendar, partners and counting
// window from the state and leaves the flags and rows of the run in it.
void runPrediction(AppState& state, engine::PredictionView& view, engine::RandomSource& random);

} // namespace belmora::app
