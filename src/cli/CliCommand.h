#pragma once

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/FilePlaces.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace belmora::cli {

inline constexpr int exitOk = 0;
inline constexpr int exitNoHistory = 1;
inline constexpr int exitUsage = 2;

// What a command works with once the arguments are parsed.
class CliSession {
public:
    CliSession(std::ostream& out, std::ostream& err, app::Clock& clock,
               std::filesystem::path historyFile, std::chrono::year_month_day today,
               app::FilePlaces places = {})
        : out(out), err(err), clock(clock), historyFile_(std::move(historyFile)), today_(today),
          places_(std::move(places))
    {
    }

    std::ostream& out;
    std::ostream& err;
    app::Clock& clock;

    // The state as start-up leaves it, the history loaded once on first use.
    const app::AppState& state();
    app::AppState& mutableState();

    // The state when the history is usable; otherwise prints why on err and returns nullptr.
    app::AppState* usableState();

    // The places in effect, the history given by --history included.
    const app::FilePlaces& places() const { return places_; }

private:
    std::filesystem::path historyFile_;
    std::chrono::year_month_day today_;
    std::unique_ptr<app::AppState> state_;
    app::FilePlaces places_;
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

} // namespace belmora::cli
