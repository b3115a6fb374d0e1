#pragma once

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/FilePlaces.h"
#include "cli/Output.h"
#include "common/PathText.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace belmora::cli {

inline constexpr int exitOk = 0;
inline constexpr int exitNoHistory = 1; // history missing or unusable, a file not read or written
inline constexpr int exitUsage = 2;

// What a command works with once the arguments are parsed.
class CliSession {
public:
    CliSession(std::ostream& out, std::ostream& err, app::Clock& clock,
               std::chrono::year_month_day today, OutputFormat format, app::FilePlaces places,
               bool historyGiven)
        : out(out), err(err), clock(clock), format(format), today_(today),
          places_(std::move(places)), historyGiven_(historyGiven)
    {
    }

    std::ostream& out;
    std::ostream& err;
    app::Clock& clock;
    const OutputFormat format;

    // The history file as the user gave it (or the one the program reads).
    const std::filesystem::path& historyFile() const { return places_.historyFile; }
    std::chrono::year_month_day today() const { return today_; }

    // The state as start-up leaves it, the history loaded once on first use.
    const app::AppState& state();
    app::AppState& mutableState();

    // The state when the history is usable; otherwise says why on err and returns nullptr.
    app::AppState* usableState();

    // Says what went wrong on err, after the program's name; returns the status.
    int fail(int status, const std::string& message);

    // The places in effect, the history given by --history included.
    const app::FilePlaces& places() const { return places_; }

    // Where import and add-draw write: the file --history names, else where the program will
    // read it next; nothing when there is no such place.
    std::optional<std::filesystem::path> historyWriteTarget() const;

private:
    std::chrono::year_month_day today_;
    std::unique_ptr<app::AppState> state_;
    app::FilePlaces places_;
    bool historyGiven_;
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
