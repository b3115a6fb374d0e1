#pragma once

#include "app/Clock.h"
#include "app/FilePlaces.h"

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>

namespace belmora::cli {

struct CliEnvironment {
    app::FilePlaces places;       // where the history and the settings file are by default
    app::Clock* clock = nullptr;  // today's date, and the seed of the whim method
};

// Runs belmora-cli with its arguments (without the program name). Returns the exit status:
// 0 success, 1 no usable history or a file not read or written, 2 wrong arguments.
int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const CliEnvironment& environment);

} // namespace belmora::cli
