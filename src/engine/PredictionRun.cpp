/*
 * Runs one prediction against the PredictionView: it sets the captions and message, takes the
 * flags from the boxes, runs the mode's generator and the progress sweep, then shows the results
 * window. The whim route sweeps progress before reading the boxes and drawing. The narrowing route
 * reads the boxes, ranks numbers, sweeps, and then fills rows. Messages are built from fixed texts
 * joined by CR LF, and the results message reuses runMessage.
 */
#include "engine/PredictionRun.h"

#include "engine/NarrowingGenerator.h"
#include "engine/WhimGenerator.h"

namespace belmora::engine {
namespace {

constexpr const char* lineBreak = "\r\n";

// The generators' row counts must equal the row constants the rest of the run uses.
static_assert(WhimGenerator::rowsWritten == whimRows);
static_assert(NarrowingGenerator::rowsWritten == narrowingRows);

std::string whimMessage()
{
    return std::string("気まぐれな大予想結果です。") + lineBreak + "あくまで気まぐれです！" +
           lineBreak + "運を天に任せましょうネ？？？";
}

std::string staleMessage()
{
    return std::string("過去分析用データを最新版のものに更新して下さい。") + lineBreak +
           "大予想結果に影響する場合があります。";
}

std::string nextDrawMessage(int drawCount, const history::DrawCalendar& calendar)
{
    // With 100 draws counted, the message names draw 101.
    return "第 " + std::to_string(drawCount + 1) + "回　大予想分！" + lineBreak + "＜次回　" +
           history::nextDrawText(calendar) + history::weekdayMark(calendar.nextDrawDate) + "分＞";
}

void runNarrowing(const PredictionInputs& inputs, NumberFlags& numberFlags, ResultTable& results,
                  PredictionView& view)
{
    takeNumberFlags(numberFlags, view);
    NarrowingGenerator generator;
    generator.rankNumbers(inputs.history, inputs.frequencyWindowStart);
    sweepProgress(view);
    // The return value is not used: with fewer than 15 open numbers no row is written, and the
    // table keeps rows from an earlier run.
    generator.fillRows(numberFlags, inputs.partners, results);
}

} // namespace

void runPrediction(const PredictionInputs& inputs, NumberFlags& numberFlags, ResultTable& results,
                   PredictionView& view, RandomSource& random)
{
    view.setFrameCaption("");
    view.setFrameCaption(analysingCaption);
    view.setMessage(runMessage(inputs.mode, inputs.history.drawCount(), inputs.calendar));
    if (inputs.mode == PredictionMode::Whim) {
        sweepProgress(view);
        takeNumberFlags(numberFlags, view);
        // A generator is built for each run around the caller's random source; its false result,
        // for fewer than six open numbers, is likewise not used.
        WhimGenerator(random).fillRows(numberFlags, results);
    } else {
        runNarrowing(inputs, numberFlags, results, view);
    }
    view.setFrameCaption(goodLuckCaption);
    view.showResults();
}

void takeNumberFlags(NumberFlags& numberFlags, const PredictionView& view)
{
    for (int k = history::lowestNumber; k <= history::highestNumber; ++k)
        numberFlags.set(k, view.isBoxChecked(k));
}

void sweepProgress(PredictionView& view)
{
    for (int value = 1; value <= progressMaximum; ++value)
        view.setProgress(value);
}

std::string runMessage(PredictionMode mode, int drawCount, const history::DrawCalendar& calendar)
{
    if (mode == PredictionMode::Whim)
        return whimMessage();
    // A stale calendar replaces the next-draw text with the request to update the data.
    return calendar.isStale ? staleMessage() : nextDrawMessage(drawCount, calendar);
}

std::string resultsMessage(PredictionMode mode, int drawCount,
                           const history::DrawCalendar& calendar)
{
    std::string message = runMessage(mode, drawCount, calendar);
    // The extra line is added only for a narrowing run on current data; a whim run or stale data
    // gives exactly runMessage.
    if (mode == PredictionMode::Narrowing && !calendar.isStale)
        message += std::string(lineBreak) + "Good Luck！！！";
    return message;
}

} // namespace belmora::engine
