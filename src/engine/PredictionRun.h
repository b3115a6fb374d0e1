#pragma once

#include "engine/NumberFlags.h"
#include "engine/PartnerTable.h"
#include "engine/PredictionMode.h"
#include "engine/RandomSource.h"
#include "engine/ResultTable.h"
#include "history/DrawCalendar.h"
#include "history/DrawHistory.h"

#include <string>

namespace belmora::engine {

inline constexpr int progressMaximum = 7230;
inline constexpr int whimRows = 40;
inline constexpr int narrowingRows = 15;

// Texts of the frame that holds the progress bar.
inline constexpr const char* analysingCaption = "解析中！！！";
inline constexpr const char* goodLuckCaption = "Good Luck!!!";

// What a run needs from the main window, and nothing more.
class PredictionView {
public:
    virtual ~PredictionView() = default;
    virtual void setFrameCaption(const std::string& caption) = 0;
    virtual void setMessage(const std::string& message) = 0; // lines joined by CR LF
    virtual void setProgress(int value) = 0;
    virtual bool isBoxChecked(int number) const = 0;          // box Check1(number), 1 to 43
    virtual void showResults() = 0;                            // the results window, modal
};

// What a run reads.
struct PredictionInputs {
    PredictionMode mode;
    const history::DrawHistory& history;
    const history::DrawCalendar& calendar;
    const PartnerTable& partners;
    int frequencyWindowStart;
};

// One prediction run: frame caption, message, flags from the boxes, the generator of the mode
// with the progress sweep, "Good Luck!!!", then the results window. Returns when that closes.
void runPrediction(const PredictionInputs& inputs, NumberFlags& numberFlags, ResultTable& results,
                   PredictionView& view, RandomSource& random);

// Flag k := box k checked, for k from 1 to 43.
void takeNumberFlags(NumberFlags& numberFlags, const PredictionView& view);

// Progress 1, 2, ..., 7230 in a row.
void sweepProgress(PredictionView& view);

// The message a run writes into the main window (lines joined by CR LF).
std::string runMessage(PredictionMode mode, int drawCount, const history::DrawCalendar& calendar);

// The message of the results window: the run's message, with the further line "Good Luck！！！"
// for a narrowing run on current data.
std::string resultsMessage(PredictionMode mode, int drawCount,
                           const history::DrawCalendar& calendar);

} // namespace belmora::engine
