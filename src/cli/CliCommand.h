#pragma once

#include "app/AppState.h"
#include "app/Clock.h"
#include "cli/Output.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace belmora::cli {

inline constexpr int exitOk = 0;
inline constexpr int exitNoHistory = 1; // history missing or unusable, data not found, not written
inline constexpr int exitUsage = 2;

// What a command works with once the arguments are parsed.
class CliSession {
public:
    CliSession(std::ostream& out, std::ostream& err, app::Clock& clock,
               std::filesystem::path historyFile, std::chrono::year_month_day today,
               OutputFormat format)
        : out(out), err(err), clock(clock), format(format), historyFile_(std::move(historyFile)),
          today_(today)
    {
    }

    std::ostream& out;
    std::ostream& err;
    app::Clock& clock;
    const OutputFormat format;

    // The history file as the user gave it (or the one the program reads).
    const std::filesystem::path& historyFile() const { return historyFile_; }
    std::chrono::year_month_day today() const { return today_; }

    // The state as start-up leaves it, the history loaded once on first use.
    const app::AppState& state();
    app::AppState& mutableState();

    // The state when the history is usable; otherwise says why on err and returns nullptr.
    app::AppState* usableState();

    // Says what went wrong on err, after the program's name; returns the status.
    int fail(int status, const std::string& message);

private:
    std::filesystem::path historyFile_;
    std::chrono::year_month_day today_;
    std::unique_ptr<app::AppState> state_;
};

// One command of the companion: a name, its options, and its work.
class CliCommand {
public:
    virtual ~CliCommand() = default;
    virtual const char* name() const = 0;
    virtual const char* description() const = 0;
    virtual void addOptions(CLI::App&) {}
    // Checks that CLI11 cannot express; a text for the user when the arguments are wrong.
    virtual std::string validate() const { return {}; }
    virtual int run(CliSession& session) = 0;
};

// Every command of the companion; a new command is one more entry here.
std::vector<std::unique_ptr<CliCommand>> makeCommands();

// The Japanese message for a history that cannot be used, naming the file by its path.
std::string historyProblem(history::HistoryError error, const std::filesystem::path& file);

} // namespace belmora::cli
