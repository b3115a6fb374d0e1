/*
 * Runs app::runPrediction on a state loaded from the sample history. The view stub records
 * captions, messages and result calls and closes numbers 1 to 16, and the random source is
 * deterministic. Narrowing is checked to read its counting window and flags from the state and
 * write rows back into it. Whim is checked to fill forty rows only with open numbers.
 */
#include "app/Prediction.h"

#include "app/StartUp.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace belmora;
using namespace std::chrono;

namespace {

class BoxesView final : public engine::PredictionView {
public:
    void setFrameCaption(const std::string& caption) override { lastCaption = caption; }
    void setMessage(const std::string& text) override { message = text; }
    void setProgress(int) override {}
    // Every box above 16 reads as checked, so 27 of the 43 numbers stay open; the flag and row
    // checks below depend on this split.
    bool isBoxChecked(int number) const override { return number > 16; } // 1 to 16 closed
    void showResults() override { ++resultsShown; }

    std::string lastCaption;
    std::string message;
    int resultsShown = 0;
};

class FixedRandom final : public engine::RandomSource {
public:
    void reseed() override {}
    // Steps by 0.037 and wraps to zero once it reaches 0.99, so every run sees the same sequence
    // without needing a seed.
    double next() override { return (value_ = value_ >= 0.99 ? 0.0 : value_ + 0.037); }

private:
    double value_ = 0.0;
};

bool rowHolds(const engine::ResultRow& row, int k)
{
    return std::find(row.begin(), row.end(), k) != row.end();
}

class Prediction : public testing::Test {
protected:
    // Today is passed in fixed, so the next-draw line of the message stays the same from run to
    // run.
    Prediction() { app::loadState(state, BELMORA_SAMPLE_HISTORY, 2006y / 7 / 27); }

    app::AppState state;
    BoxesView view;
    FixedRandom random;
};

TEST_F(Prediction, NarrowingReadsTheStateAndLeavesFlagsAndRowsInIt)
{
    state.mode = engine::PredictionMode::Narrowing;
    app::runPrediction(state, view, random);

    EXPECT_EQ(view.message, "第 301回　大予想分！\r\n＜次回　2006/07/27（木）分＞");
    EXPECT_EQ(view.lastCaption, "Good Luck!!!");
    EXPECT_EQ(view.resultsShown, 1);
    EXPECT_EQ(state.numberFlags.openCount(), 27);
    EXPECT_FALSE(state.numberFlags.isSet(16));
    // Draw 300 is 4 7 29 33 36 39: 4 and 7 are closed, so 29, 33, 36, then 17 are anchors.
    EXPECT_TRUE(rowHolds(state.results.row(1), 29));
    EXPECT_TRUE(rowHolds(state.results.row(3), 36));
    EXPECT_TRUE(rowHolds(state.results.row(4), 17));
    // Row 16 lies past the rows narrowing writes and keeps its default value.
    EXPECT_EQ(state.results.row(16), engine::ResultRow{});
}

TEST_F(Prediction, CountingWindowComesFromTheState)
{
    state.mode = engine::PredictionMode::Narrowing;
    app::runPrediction(state, view, random);
    const engine::ResultRow latestOnly = state.results.row(1);

    // Draw 299 adds 2 4 5 17 35 to the counts; of the open numbers 17 now leads, 29 follows.
    state.frequencyWindowStart = 299;
    // The rows of the first run are still in the state, so a changed row 1 shows this run took the
    // new window start.
    app::runPrediction(state, view, random);
    EXPECT_NE(state.results.row(1), latestOnly);
    EXPECT_TRUE(rowHolds(state.results.row(1), 17));
    EXPECT_TRUE(rowHolds(state.results.row(2), 29));
    EXPECT_TRUE(rowHolds(state.results.row(4), 35));
}

TEST_F(Prediction, WhimWritesFortyRowsOfOpenNumbers)
{
    // No mode is set, so this takes the state's default mode, whose first message line is the whim
    // text checked next.
    app::runPrediction(state, view, random);
    EXPECT_EQ(view.message.substr(0, view.message.find("\r\n")), "気まぐれな大予想結果です。");
    for (int m = 1; m <= 40; ++m)
        for (const int k : state.results.row(m))
            EXPECT_GT(k, 16) << "row " << m;
}

} // namespace
