#include "cli/Cli.h"

#include "app/HistoryMessages.h"
#include "app/StartUp.h"
#include "cli/CliCommand.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>

namespace belmora::cli {
namespace {

std::optional<std::chrono::year_month_day> parseIsoDate(const std::string& text)
{
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char tail = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m},
                                           std::chrono::day{d}};
    if (!date.ok())
        return std::nullopt;
    return date;
}

int usageError(CLI::App& app, const std::string& message, std::ostream& err)
{
    err << "belmora-cli: " << message << "\n\n" << app.help();
    return exitUsage;
}

} // namespace

const app::AppState& CliSession::state()
{
    return mutableState();
}

app::AppState& CliSession::mutableState()
{
    if (!state_) {
        state_ = std::make_unique<app::AppState>();
        app::loadState(*state_, historyFile_, today_);
    }
    return *state_;
}

app::AppState* CliSession::usableState()
{
    app::AppState& loaded = mutableState();
    if (!loaded.historyFilePresent) {
        err << app::historyErrorMessage({history::HistoryErrorKind::FileNotFound, 0,
                                         historyFile_.filename().string()})
            << '\n';
        return nullptr;
    }
    if (loaded.loadError) {
        err << app::historyErrorMessage(*loaded.loadError) << '\n';
        return nullptr;
    }
    return &loaded;
}

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const CliEnvironment& environment)
{
    CLI::App app{"ベルモラ: Loto 6 の履歴ファイルを読み、予想を出す補助コマンド", "belmora-cli"};
    app.require_subcommand(1);

    std::string historyOption;
    std::string todayText;
    CLI::Option* historyGiven = app.add_option(
        "--history", historyOption, "history file (default: the first found, see `paths`)");
    app.add_option("--today", todayText, "today's date as YYYY-MM-DD (default: the clock)");

    auto commands = makeCommands();
    std::vector<std::pair<CLI::App*, CliCommand*>> parsers;
    for (auto& command : commands) {
        CLI::App* sub = app.add_subcommand(command->name(), command->description());
        command->addOptions(*sub);
        parsers.emplace_back(sub, command.get());
    }

    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
    try {
        app.parse(std::move(reversed));
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return exitOk;
    } catch (const CLI::ParseError& error) {
        return usageError(app, error.what(), err);
    }

    std::optional<std::chrono::year_month_day> today = environment.clock->today();
    if (!todayText.empty() && !(today = parseIsoDate(todayText)))
        return usageError(app, "--today: not a date of the form YYYY-MM-DD: " + todayText, err);

    const auto chosen = std::find_if(parsers.begin(), parsers.end(),
                                     [](const auto& entry) { return entry.first->parsed(); });
    CliCommand& command = *chosen->second;
    if (const std::string problem = command.validate(); !problem.empty())
        return usageError(*chosen->first, problem, err);

    app::FilePlaces places = environment.places;
    if (historyGiven->count() > 0) {
        std::error_code ec;
        places.historyFile = historyOption;
        places.historyFound = std::filesystem::is_regular_file(places.historyFile, ec);
    }
    CliSession session(out, err, *environment.clock, places.historyFile, *today, places);
    return command.run(session);
}

} // namespace belmora::cli
