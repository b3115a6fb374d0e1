/*
 * Builds the CLI11 parser, runs the chosen subcommand, and implements the CliSession that the
 * command runs in. runCli registers the program options and one subcommand per command, then
 * parses the arguments. It turns help, version and parse errors into output and exit codes. Next
 * it resolves --today, validates the command, applies --history and --format, and calls run.
 * CliSession loads the application state only on first request, and usableState turns a missing or
 * unreadable history into a message and a null result.
 */
#include "cli/Cli.h"

#include "app/HistoryMessages.h"
#include "app/StartUp.h"
#include "app/Version.h"
#include "cli/Arguments.h"
#include "cli/CliCommand.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>

namespace belmora::cli {
namespace {

constexpr const char* programName = "belmora-cli";

constexpr const char* exitStatuses =
    "Exit status:\n"
    "  0  success\n"
    "  1  the history is missing or unusable, or a file could not be read or written\n"
    "  2  wrong arguments";

std::string versionLine()
{
    return std::string(programName) + " " + app::versionNumber();
}

int usageError(const CLI::App& app, const std::string& message, std::ostream& err)
{
    // The help printed is that of the app passed in, so a subcommand's error shows that
    // subcommand's usage.
    err << programName << ": " << message << "\n\n" << app.help();
    return exitUsage;
}

// CLI11 names unexpected arguments last first; the user typed them the other way round.
std::string extrasMessage(const CLI::App& app)
{
    const auto extras = app.remaining(true);
    std::string message = extras.size() == 1 ? "The following argument was not expected:"
                                             : "The following arguments were not expected:";
    for (const auto& extra : extras)
        message += " " + extra;
    return message;
}

// The subcommand the parse reached, for its own help and usage.
const CLI::App& chosenApp(const CLI::App& app)
{
    // Returns the first subcommand the parse selected, or the program itself when parsing stopped
    // before one.
    for (const CLI::App* sub : app.get_subcommands())
        return *sub;
    return app;
}

} // namespace

const app::AppState& CliSession::state()
{
    return mutableState();
}

app::AppState& CliSession::mutableState()
{
    // The state is loaded at most once per session and only when a command asks, so help and usage
    // errors never read the history.
    if (!state_) {
        state_ = std::make_unique<app::AppState>();
        app::loadState(*state_, historyFile(), today_);
    }
    return *state_;
}

app::AppState* CliSession::usableState()
{
    app::AppState& loaded = mutableState();
    // A missing file is reported through the same message builder as a load error, using a
    // FileNotFound error built here.
    if (!loaded.historyFilePresent) {
        fail(exitNoHistory,
             historyProblem({history::HistoryErrorKind::FileNotFound, 0, {}}, historyFile()));
        return nullptr;
    }
    if (loaded.loadError) {
        fail(exitNoHistory, historyProblem(*loaded.loadError, historyFile()));
        return nullptr;
    }
    return &loaded;
}

int CliSession::fail(int status, const std::string& message)
{
    err << programName << ": " << message << '\n';
    return status;
}

std::optional<std::filesystem::path> CliSession::historyWriteTarget() const
{
    // An explicit --history is the file written back to; otherwise the file places decide.
    if (historyGiven_)
        return historyFile();
    return app::historyWriteTarget(places_);
}

std::string historyProblem(history::HistoryError error, const std::filesystem::path& file)
{
    // error is taken by value, so the file text is filled in without touching the caller's copy.
    error.file = common::pathText(file);
    return app::historyErrorMessage(error);
}

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const CliEnvironment& environment)
{
    CLI::App app{"ベルモラ: Loto 6 の履歴ファイルを読み、予想・当せん確認・統計を出す補助コマンド",
                 programName};
    // CLI11 reads /name as an option on Windows; the same options everywhere, and a path that
    // starts with a slash stays a path.
    app.allow_windows_style_options(false);
    // Parsing fails unless exactly one subcommand is given.
    app.require_subcommand(1);
    app.set_version_flag("--version", versionLine());
    app.footer(exitStatuses);

    std::string historyOption;
    std::string todayText;
    CLI::Option* historyGiven = app.add_option(
        "--history", historyOption, "history file (default: the first found, see `paths`)");
    app.add_option("--today", todayText, "today's date as YYYY-MM-DD (default: the clock)");
    std::string formatText = "text";
    app.add_option("--format", formatText, "text (default), csv or json, for commands that print data")
        ->check(CLI::IsMember({"text", "csv", "json"}));

    auto commands = makeCommands();
    std::vector<std::pair<CLI::App*, CliCommand*>> parsers;
    for (auto& command : commands) {
        CLI::App* sub = app.add_subcommand(command->name(), command->description());
        // Options of the program may also follow the command.
        sub->fallthrough();
        command->addOptions(*sub);
        parsers.emplace_back(sub, command.get());
    }

    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
    try {
        app.parse(std::move(reversed));
    } catch (const CLI::CallForHelp&) {
        out << chosenApp(app).help();
        return exitOk;
    } catch (const CLI::CallForVersion&) {
        out << versionLine() << '\n';
        return exitOk;
    } catch (const CLI::ExtrasError&) {
        return usageError(chosenApp(app), extrasMessage(app), err);
    } catch (const CLI::ParseError& error) {
        return usageError(chosenApp(app), error.what(), err);
    }

    // The clock is read even when --today overrides it. A --today text that does not parse is a
    // usage error.
    std::optional<std::chrono::year_month_day> today = environment.clock->today();
    if (!todayText.empty() && !(today = parseIsoDate(todayText)))
        return usageError(app, "--today: not a date of the form YYYY-MM-DD: " + todayText, err);

    // require_subcommand(1) makes a successful parse reach exactly one subcommand, so one entry
    // here reports parsed.
    const auto chosen = std::find_if(parsers.begin(), parsers.end(),
                                     [](const auto& entry) { return entry.first->parsed(); });
    CliCommand& command = *chosen->second;
    // validate runs before the history is loaded, so argument mistakes are reported even without a
    // history file.
    if (const std::string problem = command.validate(); !problem.empty())
        return usageError(*chosen->first, problem, err);

    const OutputFormat format = formatText == "csv"    ? OutputFormat::Csv
                                : formatText == "json" ? OutputFormat::Json
                                                       : OutputFormat::Text;
    app::FilePlaces places = environment.places;
    // An explicit --history replaces the discovered file, and historyFound records whether it is a
    // regular file; an error from the check counts as not found.
    if (historyGiven->count() > 0) {
        std::error_code ec;
        places.historyFile = pathFromArgument(historyOption);
        places.historyFound = std::filesystem::is_regular_file(places.historyFile, ec);
    }
    // The last argument tells the session that --history was given, which decides where history is
    // written.
    CliSession session(out, err, *environment.clock, *today, format, places,
                       historyGiven->count() > 0);
    return command.run(session);
}

} // namespace belmora::cli
