/*
 * Defines the check, stats and backtest subcommands and registers them through
 * addAnalysisCommands. Each command declares its CLI11 options in addOptions and keeps their
 * values in its own members. It may reject arguments in validate before any history is read. In
 * run it asks the session for a usable loaded history, returning exitNoHistory when there is none.
 * run then gathers the results into a report struct and passes it to a render overload, which
 * writes text, CSV or JSON according to session.format.
 */
#include "cli/AnalysisCommands.h"

#include "analysis/Backtest.h"
#include "analysis/NumberStats.h"
#include "analysis/Prize.h"
#include "cli/Arguments.h"
#include "cli/DrawInfo.h"
#include "history/DrawCalendar.h"

#include <cstdio>

namespace belmora::cli {
namespace {

using analysis::PrizeTier;
using nlohmann::ordered_json;

// Formats with a precision chosen at run time through %.*f, so fixed(1.23456, 2) yields "1.23".
std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// ---- check

struct CheckedDraw {
    // The draw's labels and numbers as printed, paired with the ticket's outcome against that
    // draw.
    DrawInfo draw;
    analysis::TicketResult result;
};

// Everything render needs for one check run. The all flag tells render whether draws holds a
// single entry or only the winning draws.
struct CheckReport {
    std::vector<int> ticket;
    bool all = false;
    std::vector<CheckedDraw> draws; // the one draw, or every winning draw
    std::array<int, 5> totals{};    // with --all: wins of 1等 to 5等
};

void render(CliSession& session, const CheckReport& report)
{
    switch (session.format) {
    case OutputFormat::Text:
        // Without --all, run pushes the single checked draw whatever its tier, so draws has
        // exactly one entry for front() to read.
        if (!report.all) {
            const auto& [d, r] = report.draws.front();
            session.out << "draw: " << d.label << ' ' << d.dateLabel << '\n'
                        << "numbers: " << spaced(d.main) << " bonus " << d.bonus << '\n'
                        << "ticket: " << spaced(report.ticket) << '\n'
                        << "matched: " << spaced(r.matched) << '\n'
                        << "bonus matched: " << (r.bonusMatched ? "yes" : "no") << '\n'
                        << "tier: " << analysis::tierName(r.tier) << '\n';
            return;
        }
        // With --all, each winning draw goes on one tab-separated line, followed by one total line
        // per winning tier.
        for (const auto& [d, r] : report.draws)
            session.out << d.label << '\t' << d.dateLabel << '\t' << spaced(d.main) << '\t'
                        << d.bonus << '\t' << analysis::tierName(r.tier) << '\t'
                        << spaced(r.matched) << (r.bonusMatched ? " +bonus" : "") << '\n';
        for (const PrizeTier tier : analysis::winningTiers)
            session.out << analysis::tierName(tier) << ": "
                        << report.totals[static_cast<std::size_t>(tier) - 1] << '\n';
        return;
    case OutputFormat::Csv: {
        // CSV reuses the shared draw columns and appends three result columns; the ticket and the
        // totals are left out of the CSV.
        auto header = drawCsvHeader();
        header.insert(header.end(), {"tier", "matched", "bonusMatched"});
        writeCsvRow(session.out, header);
        for (const auto& [d, r] : report.draws) {
            auto row = drawCsvFields(d);
            row.insert(row.end(),
                       {analysis::tierName(r.tier), spaced(r.matched), r.bonusMatched ? "yes" : "no"});
            writeCsvRow(session.out, row);
        }
        return;
    }
    case OutputFormat::Json: {
        ordered_json draws = ordered_json::array();
        for (const auto& [d, r] : report.draws) {
            ordered_json entry = drawJson(d);
            entry["tier"] = analysis::tierName(r.tier);
            entry["matched"] = r.matched;
            entry["bonusMatched"] = r.bonusMatched;
            draws.push_back(std::move(entry));
        }
        // The JSON carries the ticket once at the top, and carries totals only when --all was
        // given.
        ordered_json value{{"ticket", report.ticket}, {"draws", draws}};
        if (report.all) {
            ordered_json totals = ordered_json::array();
            for (const PrizeTier tier : analysis::winningTiers)
                totals.push_back({{"tier", analysis::tierName(tier)},
                                  {"won", report.totals[static_cast<std::size_t>(tier) - 1]}});
            value["totals"] = totals;
        }
        writeJson(session.out, value);
        return;
    }
    }
}

// Checks one ticket of six numbers against the latest draw, the draw chosen by --draw, or every
// draw.
class CheckCommand final : public CliCommand {
public:
    const char* name() const override { return "check"; }
    const char* description() const override
    {
        return "does a ticket win? N1 ... N6 against the latest draw, --draw K, or --all draws";
    }
    void addOptions(CLI::App& app) override
    {
        app.add_option("numbers", numbers_, "the ticket's six numbers")->expected(6)->required();
        auto* draw = app.add_option("--draw", draw_, "check against draw K (1 to N)");
        // excludes makes CLI11 reject --all together with --draw, so run never sees both set.
        app.add_flag("--all", all_, "check against every draw; list the winning ones and totals")
            ->excludes(draw);
    }
    // Parses each number as run will. A text outside 1 to 43 is reported first; after that,
    // ticketProblem judges the six numbers together, and an empty result means no problem.
    std::string validate() const override
    {
        std::vector<int> ticket;
        for (const auto& text : numbers_) {
            const int k = lotteryNumber(text);
            if (k == 0)
                return "\"" + text + "\" is not a number from 1 to 43";
            ticket.push_back(k);
        }
        return analysis::ticketProblem(ticket).value_or("");
    }
    int run(CliSession& session) override
    {
        const app::AppState* state = session.usableState();
        if (state == nullptr)
            return exitNoHistory;
        const auto& draws = state->history;
        const int n = draws.drawCount();
        // The valid draw range is known only after the history is loaded, so it is checked here
        // and not in validate.
        if (draw_ && (*draw_ < 1 || *draw_ > n))
            return session.fail(exitUsage, "--draw: draw " + std::to_string(*draw_) +
                                               " is not in the history (1 to " +
                                               std::to_string(n) + ")");
        CheckReport report;
        analysis::Ticket ticket{};
        // Each number is stored both in the printed ticket and in the analysis Ticket. validate
        // has already rejected any text that lotteryNumber maps to 0.
        for (std::size_t p = 0; p < ticket.size(); ++p)
            report.ticket.push_back(ticket[p] = lotteryNumber(numbers_[p]));
        report.all = all_;
        // Without --all the range is a single draw: K from --draw, or else the latest. With 100
        // draws and no options, first and last are both 100.
        const int first = all_ ? 1 : draw_.value_or(n);
        const int last = all_ ? n : first;
        for (int i = first; i <= last; ++i) {
            const auto result = analysis::checkTicket(ticket, draws.draw(i));
            // With --all only winning draws are kept. A single checked draw is kept even when it
            // wins nothing, so the text output always has a draw to show.
            if (all_ && result.tier == PrizeTier::None)
                continue;
            if (result.tier != PrizeTier::None)
                ++report.totals[static_cast<std::size_t>(result.tier) - 1];
            report.draws.push_back({drawInfo(draws, i), result});
        }
        render(session, report);
        return exitOk;
    }

private:
    std::vector<std::string> numbers_;
    std::optional<int> draw_;
    bool all_ = false;
};

// ---- stats

struct StatsReport {
    // from and to are the first and last draws counted, 1-based and inclusive.
    int from = 0;
    int to = 0;
    std::vector<analysis::NumberStat> numbers;
};

void render(CliSession& session, const StatsReport& report)
{
    // lastDraw 0 means the number never appeared. Text prints -, CSV leaves the field empty, and
    // JSON writes null.
    const auto lastText = [](const analysis::NumberStat& s) {
        return s.lastDraw == 0 ? std::string("-") : std::to_string(s.lastDraw);
    };
    switch (session.format) {
    case OutputFormat::Text:
        session.out << "draws " << report.from << " to " << report.to << '\n'
                    << "number\tmain\tbonus\tlast\tsince\n";
        for (const auto& s : report.numbers)
            session.out << s.number << '\t' << s.mainCount << '\t' << s.bonusCount << '\t'
                        << lastText(s) << '\t' << s.drawsSince << '\n';
        return;
    case OutputFormat::Csv:
        writeCsvRow(session.out, {"number", "main", "bonus", "last", "since"});
        for (const auto& s : report.numbers)
            writeCsvRow(session.out, {std::to_string(s.number), std::to_string(s.mainCount),
                                      std::to_string(s.bonusCount),
                                      s.lastDraw == 0 ? "" : std::to_string(s.lastDraw),
                                      std::to_string(s.drawsSince)});
        return;
    case OutputFormat::Json: {
        ordered_json numbers = ordered_json::array();
        for (const auto& s : report.numbers)
            numbers.push_back(
                {{"number", s.number},
                 {"main", s.mainCount},
                 {"bonus", s.bonusCount},
                 {"last", s.lastDraw == 0 ? ordered_json(nullptr) : ordered_json(s.lastDraw)},
                 {"since", s.drawsSince}});
        writeJson(session.out,
                  ordered_json{{"from", report.from}, {"to", report.to}, {"numbers", numbers}});
        return;
    }
    }
}

class StatsCommand final : public CliCommand {
public:
    const char* name() const override { return "stats"; }
    const char* description() const override
    {
        return "each number's count as main number and bonus, the last draw holding it "
               "(main or bonus) and the draws since";
    }
    void addOptions(CLI::App& app) override
    {
        app.add_option("--last", last_, "count only the last K draws (the last draw is always "
                                         "looked for over the whole history)")
            ->check(CLI::PositiveNumber);
        app.add_option("--sort", order_, "number (default), count (most first) or gap (longest first)")
            ->check(CLI::IsMember({"number", "count", "gap"}));
    }
    int run(CliSession& session) override
    {
        const app::AppState* state = session.usableState();
        if (state == nullptr)
            return exitNoHistory;
        const int n = state->history.drawCount();
        // A value of 0 (no --last) or any K at least the history's size counts every draw. With n
        // = 100 and --last 10, counted is 10 and the report covers draws 91 to 100.
        const int counted = last_ == 0 || last_ >= n ? n : last_;
        // IsMember already limits --sort to three words, so anything that is neither count nor gap
        // is the default, number.
        const auto order = order_ == "count" ? analysis::StatsOrder::Count
                           : order_ == "gap" ? analysis::StatsOrder::Gap
                                             : analysis::StatsOrder::Number;
        render(session,
               StatsReport{n - counted + 1, n, analysis::numberStats(state->history, counted, order)});
        return exitOk;
    }

private:
    int last_ = 0;
    std::string order_ = "number";
};

// ---- backtest

constexpr const char* randomnessNote =
    "抽選は無作為です。どの方式でも当せん金の期待値は上がりません。この数字は方式が過去の抽選でどうだった"
    "かを示すだけで、これからどうなるかを示すものではありません。";

// The chosen inputs, echoed beside the result; seed is set only for the whim method.
struct BacktestReport {
    std::string method;
    std::vector<int> closed;
    bool closedAutomatically = false;
    std::optional<std::uint64_t> seed;
    analysis::BacktestResult result;
};

void render(CliSession& session, const BacktestReport& report)
{
    const auto& r = report.result;
    // from and to are inclusive, so draws 2 to 10 make 9 draws.
    const int draws = r.to - r.from + 1;
    struct Line {
        std::string tier;
        std::int64_t won;
        double expected;
        double ratio;
    };
    std::vector<Line> lines;
    // Each winning tier's wins are set against what r.tickets random tickets are expected to win.
    // ratio is won over expected, so 3 wins against 1.5 expected prints 2.00.
    for (const PrizeTier tier : analysis::winningTiers) {
        const double expected = analysis::expectedWins(tier, r.tickets);
        lines.push_back({analysis::tierName(tier), r.winsOf(tier), expected,
                         static_cast<double>(r.winsOf(tier)) / expected});
    }
    switch (session.format) {
    case OutputFormat::Text:
        session.out << "method: " << report.method << '\n';
        if (report.seed)
            session.out << "seed: " << *report.seed << '\n';
        // closed prints auto, none for an empty list, or the numbers separated by spaces.
        session.out << "closed: "
                    << (report.closedAutomatically ? std::string("auto")
                        : report.closed.empty()    ? std::string("none")
                                                   : spaced(report.closed))
                    << '\n'
                    << "draws: " << r.from << " to " << r.to << " (" << draws << ")\n"
                    << "tickets: " << r.tickets << '\n'
                    << "tier\twon\texpected\tratio\n";
        for (const auto& line : lines)
            session.out << line.tier << '\t' << line.won << '\t' << fixed(line.expected, 3) << '\t'
                        << fixed(line.ratio, 2) << '\n';
        // The text output always ends with the note on randomness; JSON carries the same note in
        // its note field.
        session.out << randomnessNote << '\n';
        return;
    case OutputFormat::Csv:
        writeCsvRow(session.out, {"tier", "won", "expected", "ratio"});
        for (const auto& line : lines)
            writeCsvRow(session.out, {line.tier, std::to_string(line.won),
                                      fixed(line.expected, 6), fixed(line.ratio, 6)});
        return;
    case OutputFormat::Json: {
        ordered_json tiers = ordered_json::array();
        for (const auto& line : lines)
            tiers.push_back({{"tier", line.tier},
                             {"won", line.won},
                             {"expected", line.expected},
                             {"ratio", line.ratio}});
        ordered_json value{{"method", report.method},
                           {"seed", report.seed ? ordered_json(*report.seed) : ordered_json(nullptr)},
                           {"closed", report.closedAutomatically ? ordered_json("auto")
                                                                 : ordered_json(report.closed)},
                           {"from", r.from},
                           {"to", r.to},
                           {"draws", draws},
                           {"tickets", r.tickets},
                           {"tiers", tiers},
                           {"note", randomnessNote}};
        writeJson(session.out, value);
        return;
    }
    }
}

// Scores a method's rows on past draws and compares the wins with what random tickets are expected
// to win.
class BacktestCommand final : public CliCommand {
public:
    const char* name() const override { return "backtest"; }
    const char* description() const override
    {
        return "what a method's 15 rows would have won on every past draw, beside what random "
               "tickets are expected to win";
    }
    void addOptions(CLI::App& app) override
    {
        // --from can only be checked against the history's size, so run checks it.
        app.add_option("--from", from_, "the first draw checked (default 2)");
        app.add_option("--method", method_, "narrowing (default) or whim")
            ->check(CLI::IsMember({"narrowing", "whim"}));
        app.add_option("--closed", closed_,
                       "numbers closed at every draw, comma-separated (at most 16), or auto: "
                       "what おまかせ設定 would have closed at the time");
        app.add_option("--seed", seed_, "whim: the random source's seed (default 1)");
    }
    std::string validate() const override
    {
        // auto is a keyword, not a list; any other text must parse as a closed list, and an empty
        // text closes none.
        return closed_ == "auto" ? std::string() : parseClosedList(closed_).problem;
    }
    int run(CliSession& session) override
    {
        const app::AppState* state = session.usableState();
        if (state == nullptr)
            return exitNoHistory;
        const int n = state->history.drawCount();
        // Draw 1 has nothing before it to look back on, so 2 is the lowest; the upper bound is the
        // number of draws.
        if (from_ < 2 || from_ > n)
            return session.fail(exitUsage, "--from: draw " + std::to_string(from_) +
                                               " cannot be looked back on (2 to " +
                                               std::to_string(n) + ")");
        analysis::BacktestOptions options;
        options.method = method_ == "whim" ? analysis::BacktestMethod::Whim
                                           : analysis::BacktestMethod::Narrowing;
        options.from = from_;
        options.closeAutomatically = closed_ == "auto";
        // With auto, options.closed stays empty and the report prints auto instead of a list.
        if (!options.closeAutomatically)
            options.closed = parseClosedList(closed_).numbers;
        const bool whim = options.method == analysis::BacktestMethod::Whim;
        // The seed matters only for whim; a run without --seed uses seed 1.
        if (whim)
            options.seed = seed_.value_or(1);
        // The seed reaches the report only for whim, so narrowing output shows no seed line and
        // JSON writes null.
        render(session, BacktestReport{method_, options.closed, options.closeAutomatically,
                                       whim ? std::optional(options.seed) : std::nullopt,
                                       analysis::backtest(state->history, options)});
        return exitOk;
    }

private:
    int from_ = 2;
    std::string method_ = "narrowing";
    std::string closed_;
    std::optional<std::uint64_t> seed_;
};

} // namespace

// Appends the three commands; the caller's vector owns them afterwards.
void addAnalysisCommands(std::vector<std::unique_ptr<CliCommand>>& commands)
{
    commands.push_back(std::make_unique<CheckCommand>());
    commands.push_back(std::make_unique<StatsCommand>());
    commands.push_back(std::make_unique<BacktestCommand>());
}

} // namespace belmora::cli
