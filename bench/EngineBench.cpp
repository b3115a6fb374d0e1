/*
 * Times the engine's main stages with Google Benchmark: parsing a history from bytes already in
 * memory, building the co-occurrence and partner tables, a prediction run in two modes, and a
 * backtest over the shipped history in two methods. bytesOf and historyOf read and parse files
 * outside the timed loops and throw when a file is unreadable or does not load, so a benchmark
 * stops at setup instead of timing an empty history. Sample prepares the history, calendar and
 * partner table that every prediction run shares, and SilentView answers the engine's window calls
 * without doing any work.
 */
#include "analysis/Backtest.h"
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

// The 300-draw sample of 2000 to 2006 and the whole real history that ships with the program.
constexpr const char* sample = BELMORA_SAMPLE_HISTORY;
constexpr const char* shipped = BELMORA_SHIPPED_HISTORY;

std::string bytesOf(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string(path) + " cannot be read");
    std::ostringstream all;
    // Copies the whole file into the string through its stream buffer in one step.
    all << in.rdbuf();
    return all.str();
}

history::DrawHistory historyOf(const char* path)
{
    std::istringstream in(bytesOf(path));
    auto load = history::readHistory(in, "OVL6DB.OVD");
    if (!load)
        throw std::runtime_error(std::string(path) + " does not load");
    return std::move(load).value();
}

// The window side of a run, doing nothing, so only the engine is timed.
class SilentView final : public engine::PredictionView {
public:
    explicit SilentView(int closedCount) : closedCount_(closedCount) {}
    void setFrameCaption(const std::string&) override {}
    void setMessage(const std::string&) override {}
    // DoNotOptimize keeps each progress value, so the compiler cannot drop the work that computes
    // it.
    void setProgress(int value) override { benchmark::DoNotOptimize(value); }
    // Numbers above closedCount_ read as checked; with SilentView(16), numbers 1 to 16 read as
    // unchecked.
    bool isBoxChecked(int number) const override { return number > closedCount_; }
    void showResults() override {}

private:
    int closedCount_;
};

struct Sample {
    history::DrawHistory history = historyOf(sample);
    // Members are initialised in declaration order, so history must stay declared above calendar,
    // which reads it.
    history::DrawCalendar calendar =
        history::deriveCalendar(history, std::chrono::year{2006} / 7 / 27);
    engine::PartnerTable partners;

    Sample()
    {
        // The co-occurrence table is needed only to rank partners, so it stays local to the
        // constructor; Sample keeps only the ranked result.
        engine::CooccurrenceTable cooccurrence;
        cooccurrence.build(history);
        partners.rankPartners(cooccurrence);
    }
};

void loadFromMemory(benchmark::State& state, const char* path)
{
    const std::string bytes = bytesOf(path);
    for (auto _ : state) {
        // A fresh stream each iteration, because the previous one has been read to its end.
        std::istringstream in(bytes);
        auto load = history::readHistory(in, "OVL6DB.OVD");
        benchmark::DoNotOptimize(load);
    }
}
BENCHMARK_CAPTURE(loadFromMemory, sample300, sample);
BENCHMARK_CAPTURE(loadFromMemory, shipped2137, shipped);

void buildPairTables(benchmark::State& state, const char* path)
{
    const auto history = historyOf(path);
    // Both tables are built from scratch inside the loop, so construction and ranking are both
    // timed.
    for (auto _ : state) {
        engine::CooccurrenceTable cooccurrence;
        cooccurrence.build(history);
        engine::PartnerTable partners;
        partners.rankPartners(cooccurrence);
        benchmark::DoNotOptimize(partners);
    }
}
BENCHMARK_CAPTURE(buildPairTables, sample300, sample);
BENCHMARK_CAPTURE(buildPairTables, shipped2137, shipped);

void predictionRun(benchmark::State& state, engine::PredictionMode mode)
{
    // Built once before the loop, so the history load and table building stay out of the timing.
    const Sample sample;
    const engine::PredictionInputs inputs{mode, sample.history, sample.calendar, sample.partners,
                                          sample.history.drawCount()};
    SilentView view(16); // 27 open numbers, the fewest the panel allows
    double clock = 45000.0;
    // Each call adds 1e-6 to clock and returns it (45000.000001, then 45000.000002, and so on), so
    // seeds differ on every call yet repeat identically from run to run.
    engine::ClockSeededRandom random([&clock] { return clock += 1e-6; });
    engine::NumberFlags flags;
    // flags and results are reused across iterations, so each runPrediction call works on what the
    // previous call left in them.
    engine::ResultTable results;
    for (auto _ : state) {
        engine::runPrediction(inputs, flags, results, view, random);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK_CAPTURE(predictionRun, narrowing, engine::PredictionMode::Narrowing);
BENCHMARK_CAPTURE(predictionRun, whim27Open, engine::PredictionMode::Whim);

// The look back over the whole real history: 2,136 steps of 15 rows, the pair table growing by
// one draw a step.
void backtestShipped(benchmark::State& state, analysis::BacktestMethod method)
{
    const auto history = historyOf(shipped);
    analysis::BacktestOptions options;
    options.method = method;
    for (auto _ : state) {
        auto result = analysis::backtest(history, options);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel("2136 draws");
}
// Reported in milliseconds, the unit these long runs are read in.
BENCHMARK_CAPTURE(backtestShipped, narrowing, analysis::BacktestMethod::Narrowing)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(backtestShipped, whim, analysis::BacktestMethod::Whim)
    ->Unit(benchmark::kMillisecond);

} // namespace
