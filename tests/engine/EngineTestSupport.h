#pragma once

#include "engine/NumberFlags.h"
#include "engine/PredictionRun.h"
#include "engine/RandomSource.h"
#include "engine/ResultTable.h"
#include "history/DrawHistory.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace belmora::test {

// A draw as the file stores it: six main values and the bonus already negated.
inline history::DrawRecord draw(std::array<std::int16_t, 6> main, std::int16_t storedBonus,
                                const char* dateCode = "180720")
{
    return history::DrawRecord{0, dateCode, main, storedBonus};
}

inline history::DrawHistory historyOf(std::initializer_list<history::DrawRecord> draws)
{
    history::DrawHistory history;
    for (const auto& record : draws)
        history.append(record);
    return history;
}

inline engine::NumberFlags flagsClosing(const std::vector<int>& closed)
{
    engine::NumberFlags flags;
    for (const int k : closed)
        flags.set(k, false);
    return flags;
}

// Closes the numbers 1 to count.
inline engine::NumberFlags flagsClosingFirst(int count)
{
    engine::NumberFlags flags;
    for (int k = 1; k <= count; ++k)
        flags.set(k, false);
    return flags;
}

// Row m in ascending order, as the results window shows it.
inline std::vector<int> ascending(const engine::ResultTable& results, int m)
{
    const auto& row = results.row(m);
    return {row.rbegin(), row.rend()};
}

// Values given out in order, over and over; counts the calls so tests see every draw reseeded.
// Throws after a million draws, so a generator that would never finish fails the test instead.
class ScriptedRandom final : public engine::RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
    void reseed() override { ++reseeds; }
    double next() override
    {
        if (++draws > 1'000'000)
            throw std::runtime_error("endless drawing");
        return values_[static_cast<std::size_t>(draws - 1) % values_.size()];
    }

    int reseeds = 0;
    int draws = 0;

private:
    std::vector<double> values_;
};

// The value that the mapping turns into number k.
inline double valueFor(int k)
{
    return static_cast<double>(k) / 43.0;
}

// The window side of a run: boxes as given, everything the run shows recorded in order.
class RecordingView final : public engine::PredictionView {
public:
    explicit RecordingView(engine::NumberFlags boxes = {}) : boxes(boxes) {}

    void setFrameCaption(const std::string& caption) override
    {
        captions.push_back(caption);
        events.push_back("caption:" + caption);
    }
    void setMessage(const std::string& text) override
    {
        message = text;
        events.push_back("message");
    }
    void setProgress(int value) override
    {
        if (events.empty() || events.back() != "progress")
            events.push_back("progress");
        progress.push_back(value);
    }
    bool isBoxChecked(int number) const override
    {
        if (events.empty() || events.back() != "boxes")
            events.push_back("boxes");
        ++boxReads;
        return boxes.isSet(number);
    }
    void showResults() override
    {
        ++resultsShown;
        events.push_back("results");
    }

    engine::NumberFlags boxes;
    std::vector<std::string> captions;
    std::string message;
    std::vector<int> progress;
    mutable std::vector<std::string> events; // consecutive progress values or box reads as one
    mutable int boxReads = 0;
    int resultsShown = 0;
};

} // namespace belmora::test
