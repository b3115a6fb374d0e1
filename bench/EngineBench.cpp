#include "engine/CooccurrenceTable.h"
#include "engine/PartnerTable.h"
#include "engine/PredictionRun.h"
#include "engine/RandomSource.h"
#include "history/DrawCalendar.h"
#include "history/HistoryReader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace belmora;

namespace {

const std::string& sampleBytes()
{
    static const std::string bytes = [] {
        std::ifstream in(BELMORA_SAMPLE_HISTORY, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }();
    return bytes;
}

history::DrawHistory sampleHistory()
{
    std::istringstream in(sampleBytes());
    auto load = history::readHistory(in, "OVL6DB.OVD");
    if (!load)
        throw std::runtime_error("the sample history does not load");
    return std::move(load).value();
}

// The window side of a run, doing nothing, so only the engine is timed.
class SilentView final : public engine::PredictionView {
public:
    explicit SilentView(int closedCount) : closedCount_(closedCount) {}
    void setFrameCaption(const std::string&) override {}
    void setMessage(const std::string&) override {}
    void setProgress(int value) override { benchmark::DoNotOptimize(value); }
    bool isBoxChecked(int number) const override { return number > closedCount_; }
    void showResults() override {}

private:
    int closedCount_;
};

struct Sample {
    history::DrawHistory history = sampleHistory();
    history::DrawCalendar calendar =
        history::deriveCalendar(history, std::chrono::year{2006} / 7 / 27);
    engine::PartnerTable partners;

    Sample()
    {
        engine::CooccurrenceTable cooccurrence;
        cooccurrence.build(history);
        partners.rankPartners(cooccurrence);
    }
};

void loadSampleFromMemory(benchmark::State& state)
{
    for (auto _ : state) {
        std::istringstream in(sampleBytes());
        auto load = history::readHistory(in, "OVL6DB.OVD");
        benchmark::DoNotOptimize(load);
    }
}
BENCHMARK(loadSampleFromMemory);

void buildPairTables(benchmark::State& state)
{
    const auto history = sampleHistory();
    for (auto _ : state) {
        engine::CooccurrenceTable cooccurrence;
        cooccurrence.build(history);
        engine::PartnerTable partners;
        partners.rankPartners(cooccurrence);
        benchmark::DoNotOptimize(partners);
    }
}
BENCHMARK(buildPairTables);

void predictionRun(benchmark::State& state, engine::PredictionMode mode)
{
    const Sample sample;
    const engine::PredictionInputs inputs{mode, sample.history, sample.calendar, sample.partners,
                                          sample.history.drawCount()};
    SilentView view(16); // 27 open numbers, the fewest the panel allows
    double clock = 45000.0;
    engine::ClockSeededRandom random([&clock] { return clock += 1e-6; });
    engine::NumberFlags flags;
    engine::ResultTable results;
    for (auto _ : state) {
        engine::runPrediction(inputs, flags, results, view, random);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK_CAPTURE(predictionRun, narrowing, engine::PredictionMode::Narrowing);
BENCHMARK_CAPTURE(predictionRun, whim27Open, engine::PredictionMode::Whim);

} // namespace
