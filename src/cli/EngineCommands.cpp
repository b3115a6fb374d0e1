#include "cli/EngineCommands.h"

#include "app/Prediction.h"
#include "engine/AutomaticChoice.h"
#include "engine/RandomSource.h"

#include <algorithm>
#include <string_view>

namespace belmora::cli {
namespace {

constexpr int mostClosed = 16;

// The run's window side as text: the boxes are the open numbers, everything shown is dropped.
class TextView final : public engine::PredictionView {
public:
    explicit TextView(const engine::NumberFlags& open) : open_(open) {}
    void setFrameCaption(const std::string&) override {}
    void setMessage(const std::string&) override {}
    void setProgress(int) override {}
    bool isBoxChecked(int number) const override { return open_.isSet(number); }
    void showResults() override {}

private:
    engine::NumberFlags open_;
};

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A number from 1 to 43 written in decimal digits, or 0.
int lotteryNumber(std::string_view text)
{
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int value = std::stoi(std::string(text));
    return value >= history::lowestNumber && value <= history::highestNumber ? value : 0;
}

struct ClosedList {
    std::vector<int> numbers;
    std::string problem; // for the user, when a rule is broken
};

// A comma-separated list of closed numbers; an empty text closes none.
ClosedList parseClosedList(const std::string& list)
{
    ClosedList parsed;
    if (trimmed(list).empty())
        return parsed;
    auto& closed = parsed.numbers;
    std::string_view rest = list;
    for (;;) {
        const auto comma = rest.find(',');
        const std::string_view item = trimmed(rest.substr(0, comma));
        const int k = lotteryNumber(item);
        if (k == 0) {
            parsed.problem = "--closed: \"" + std::string(item) + "\" is not a number from 1 to 43";
            return parsed;
        }
        if (std::find(closed.begin(), closed.end(), k) != closed.end()) {
            parsed.problem = "--closed: " + std::to_string(k) + " is listed more than once";
            return parsed;
        }
        closed.push_back(k);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (static_cast<int>(closed.size()) > mostClosed)
        parsed.problem = "--closed: at most 16 numbers can be closed (27 stay open), " +
                         std::to_string(closed.size()) + " given";
    return parsed;
}

void printLines(std::ostream& out, std::string_view text)
{
    for (;;) {
        const auto end = text.find("\r\n");
        out << text.substr(0, end) << '\n';
        if (end == std::string_view::npos)
            return;
        text.remove_prefix(end + 2);
    }
}

void printRows(std::ostream& out, const engine::ResultTable& results, int rows)
{
    for (int m = 1; m <= rows; ++m) {
        const auto& row = results.row(m);
        for (auto k = row.rbegin(); k != row.rend(); ++k)
            out << (k == row.rbegin() ? "" : " ") << *k;
        out << '\n';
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
        for (int n = history::lowestNumber; n <= history::highestNumber; ++n) {
            session.out << n << ':';
            for (int r = 1; state->partners.partner(r, n) != 0; ++r)
                session.out << ' ' << state->partners.partner(r, n);
            session.out << '\n';
        }
        return exitOk;
    }
};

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
    }
    std::string validate() const override { return parseClosedList(closedList_).problem; }
    int run(CliSession& session) override;

private:
    std::string method_;
    std::string closedList_;
};

int PredictCommand::run(CliSession& session)
{
    const bool whim = method_ == "whim";
    app::AppState* state = whim ? &session.mutableState() : session.usableState();
    if (state == nullptr)
        return exitNoHistory;
    state->mode = whim ? engine::PredictionMode::Whim : engine::PredictionMode::Narrowing;

    engine::NumberFlags open;
    for (const int k : parseClosedList(closedList_).numbers)
        open.set(k, false);
    TextView view(open);
    engine::ClockSeededRandom random(
        [&clock = session.clock] { return clock.secondsSinceMidnight(); });
    app::runPrediction(*state, view, random);

    printLines(session.out,
               engine::resultsMessage(state->mode, state->history.drawCount(), state->calendar));
    session.out << "---\n";
    printRows(session.out, state->results, engine::narrowingRows);
    return exitOk;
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
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        for (std::size_t i = 0; i < numbers.size(); ++i)
            session.out << (i == 0 ? "" : " ") << numbers[i];
        session.out << '\n';
        return exitOk;
    }
};

} // namespace

void addEngineCommands(std::vector<std::unique_ptr<CliCommand>>& commands)
{
    commands.push_back(std::make_unique<PartnersCommand>());
    commands.push_back(std::make_unique<PredictCommand>());
    commands.push_back(std::make_unique<AutoCommand>());
}

} // namespace belmora::cli
