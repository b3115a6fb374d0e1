/*
 * Packs the state's mode, history, calendar, partners and counting window into PredictionInputs,
 * and hands the state's flags and result table to the engine to be written.
 */
#include "app/Prediction.h"

namespace belmora::app {

void runPrediction(AppState& state, engine::PredictionView& view, engine::RandomSource& random)
{
    const engine::PredictionInputs inputs{state.mode, state.history, state.calendar, state.partners,
                                          state.frequencyWindowStart};
    engine::runPrediction(inputs, state.numberFlags, state.results, view, random);
}

} // namespace belmora::app
