/*
 * Provides the engine-backed commands: partners, predict and auto. partners lists each number's
 * co-drawn partners. predict runs a prediction through a text-only view. auto shows the numbers
 * the automatic choice closes. Each command takes its state from the session and builds a plain
 * record of its result. It then hands the record to a render overload, which writes it as text,
 * CSV or JSON according to the session's format. predict drives app::runPrediction with a view
 * whose boxes follow --closed, and with a random source seeded by --seed or by the clock.
 */
#include "cli/EngineCommands.h"

#include "cli/Arguments.h"

#include "app/Prediction.h"
#include "engine/AutomaticChoice.h"
#include "engine/RandomSource.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace belmora::cli {
namespace {

// The run's window side as text: the boxes are the open numbers, everything shown is dropped.
class TextView final : public engine::PredictionView {
public:
    // Keeps its own NumberFlags copied from the argument. The engine asks isBoxChecked per number,
    // so a number cleared in the flags reads as an unchecked box.
    explicit TextView(const engine::NumberFlags& open) : open_(open) {}
    // Captions, messages, progress and the results call are all dropped; the command reads the
    // results and the message from the state afterwards.
    void setFrameCaption(const std::string&) override {}
    void setMessage(const std::string&) override {}
    void setProgress(int) override {}
    bool isBoxChecked(int number) const override { return open_.isSet(number); }
    void showResults() override {}

private:
    engine::NumberFlags open_;
};

using nlohmann::ordered_json;

// Splits only on CRLF. Text without CRLF comes back as one line, and a trailing CRLF yields an
// empty last line. For example, "a\r\nb" gives {"a", "b"}.
std::vector<std::string> messageLines(std::string_view text)
{
    std::vector<std::string> lines;
    for (;;) {
        const auto end = text.find("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        // end + 2 steps past the two-byte separator before the next search.
        text.remove_prefix(end + 2);
    }
}

struct Partner {
    int number = 0;
    int count = 0; // draws drawn together with it
};

struct PartnerList {
    int number = 0;
    std::vector<Partner> partners; // by rank
};

// Text writes one line per number, "n: p1 p2 …". CSV writes one row per partner with its 1-based
// rank and count. JSON nests the partners under each number.
void render(CliSession& session, const std::vector<PartnerList>& lists)
{
    switch (session.format) {
    case OutputFormat::Text:
        for (const auto& list : lists) {
            session.out << list.number << ':';
            for (const auto& partner : list.partners)
                session.out << ' ' << partner.number;
            session.out << '\n';
        }
        return;
    case OutputFormat::Csv:
        writeCsvRow(session.out, {"number", "rank", "partner", "count"});
        for (const auto& list : lists)
            for (std::size_t r = 0; r < list.partners.size(); ++r)
                writeCsvRow(session.out, {std::to_string(list.number), std::to_string(r + 1),
                                          std::to_string(list.partners[r].number),
                                          std::to_string(list.partners[r].count)});
        return;
    case OutputFormat::Json: {
        ordered_json all = ordered_json::array();
        for (const auto& list : lists) {
            ordered_json partners = ordered_json::array();
            for (const auto& partner : list.partners)
                partners.push_back({{"partner", partner.number}, {"count", partner.count}});
            all.push_back({{"number", list.number}, {"partners", partners}});
        }
        writeJson(session.out, all);
        return;
    }
    }
}

class PartnersCommand final : public CliCommand {
public:
    const char* name() const override { return "partners"; }
    const char* description() const override
    {
        return "43 lines: each number and its partners, most often drawn together first";
    }
    int run(CliSession& session) override
    {
        const app::AppState* state = session.usableState();
        if (state == nullptr)
            return exitNoHistory;
        std::vector<PartnerList> lists;
        // Every number from lowestNumber to highestNumber gets a list, even one with no partners.
        for (int n = history::lowestNumber; n <= history::highestNumber; ++n) {
            PartnerList list{n, {}};
            // partner(r, n) gives the r-th partner of n, and 0 ends the list. The count is how
            // often k and n were drawn together.
            for (int r = 1; state->partners.partner(r, n) != 0; ++r) {
                const int k = state->partners.partner(r, n);
                list.partners.push_back({k, state->cooccurrence.count(k, n)});
            }
            lists.push_back(std::move(list));
        }
        render(session, lists);
        return exitOk;
    }
};

struct Prediction {
    std::string method;
    std::vector<std::string> message; // the results window's message, line by line
    std::vector<std::vector<int>> rows; // rows 1 to 15, ascending
};

void render(CliSession& session, const Prediction& p)
{
    switch (session.format) {
    case OutputFormat::Text:
        for (const auto& line : p.message)
            session.out << line << '\n';
        session.out << "---\n";
        for (const auto& row : p.rows)
            session.out << spaced(row) << '\n';
        return;
    case OutputFormat::Csv:
        writeCsvRow(session.out, {"row", "n1", "n2", "n3", "n4", "n5", "n6"});
        for (std::size_t m = 0; m < p.rows.size(); ++m) {
            std::vector<std::string> fields{std::to_string(m + 1)};
            for (const int k : p.rows[m])
                fields.push_back(std::to_string(k));
            writeCsvRow(session.out, fields);
        }
        return;
    case OutputFormat::Json:
        writeJson(session.out,
                  ordered_json{{"method", p.method}, {"message", p.message}, {"rows", p.rows}});
        return;
    }
}

class PredictCommand final : public CliCommand {
public:
    const char* name() const override { return "predict"; }
    const char* description() const override
    {
        return "the results window's message, ---, then rows 1 to 15 in ascending order";
    }
    void addOptions(CLI::App& app) override
    {
        app.add_option("method", method_, "whim or narrowing")
            ->required()
            ->check(CLI::IsMember({"whim", "narrowing"}));
        app.add_option("--closed", closedList_, "closed numbers, comma-separated (at most 16)");
        app.add_option("--seed", seed_, "whim: the same rows for the same seed (default: the clock)");
    }
    std::string validate() const override { return parseClosedList(closedList_).problem; }
    int run(CliSession& session) override;

private:
    std::string method_;
    std::string closedList_;
    std::optional<std::uint64_t> seed_;
};

int PredictCommand::run(CliSession& session)
{
    const bool whim = method_ == "whim";
    // Whim takes the state as loaded, without asking whether the history is usable. Narrowing goes
    // through usableState, which reports the problem on err and gives nullptr.
    app::AppState* state = whim ? &session.mutableState() : session.usableState();
    if (state == nullptr)
        return exitNoHistory;
    state->mode = whim ? engine::PredictionMode::Whim : engine::PredictionMode::Narrowing;

    engine::NumberFlags open;
    // Each number listed in --closed is cleared in the flags the view reports. validate has
    // already rejected a bad list, so the problem text is not looked at here.
    for (const int k : parseClosedList(closedList_).numbers)
        open.set(k, false);
    TextView view(open);
    std::unique_ptr<engine::RandomSource> random;
    // A given --seed makes whim repeat its rows. Otherwise the seed comes from the clock's seconds
    // since midnight, read through a lambda that holds the session's clock.
    if (seed_)
        random = std::make_unique<engine::SeededRandom>(*seed_);
    else
        random = std::make_unique<engine::ClockSeededRandom>(
            [&clock = session.clock] { return clock.secondsSinceMidnight(); });
    app::runPrediction(*state, view, *random);

    // The message is rebuilt from the mode, the draw count and the calendar, then split into lines
    // for output.
    Prediction prediction{method_,
                          messageLines(engine::resultsMessage(
                              state->mode, state->history.drawCount(), state->calendar)),
                          {}};
    // Rows 1 to narrowingRows are read from the results that runPrediction has just filled.
    for (int m = 1; m <= engine::narrowingRows; ++m) {
        const auto& row = state->results.row(m);
        // Each row is copied back to front, and that reversed order is the order printed.
        prediction.rows.emplace_back(row.rbegin(), row.rend());
    }
    render(session, prediction);
    return exitOk;
}

// Text puts the closed numbers on one line. CSV writes a "closed" header and then one number per
// row.
void render(CliSession& session, const std::vector<int>& closed)
{
    switch (session.format) {
    case OutputFormat::Text:
        session.out << spaced(closed) << '\n';
        return;
    case OutputFormat::Csv:
        writeCsvRow(session.out, {"closed"});
        for (const int k : closed)
            writeCsvRow(session.out, {std::to_string(k)});
        return;
    case OutputFormat::Json:
        writeJson(session.out, ordered_json{{"closed", closed}});
        return;
    }
}

class AutoCommand final : public CliCommand {
public:
    const char* name() const override { return "auto"; }
    const char* description() const override
    {
        return "the numbers that おまかせ設定 closes, ascending, on one line";
    }
    int run(CliSession& session) override
    {
        const app::AppState* state = session.usableState();
        if (state == nullptr)
            return exitNoHistory;
        auto numbers = engine::automaticChoice(state->history);
        // Sorting and then unique drop repeated numbers, so each closed number is shown once, in
        // ascending order.
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        render(session, numbers);
        return exitOk;
    }
};

} // namespace

// The order of these calls is the order in which the three commands are registered.
void addEngineCommands(std::vector<std::unique_ptr<CliCommand>>& commands)
{
    commands.push_back(std::make_unique<PartnersCommand>());
    commands.push_back(std::make_unique<PredictCommand>());
    commands.push_back(std::make_unique<AutoCommand>());
}

} // namespace belmora::cli
