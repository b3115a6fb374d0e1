#pragma once

#include "cli/Cli.h"

#include "FakeClock.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace belmora::test {

// The lines of a command's output, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs belmora-cli in-process over a temporary program folder (no history there unless a test
// puts one) and a clock the test sets.
class CliRunner : public testing::Test {
protected:
    CliRun run(std::vector<std::string> args)
    {
        std::ostringstream out;
        std::ostringstream err;
        CliRun result;
        result.status = cli::runCli(args, out, err, {places(), &clock});
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    // The program folder alone, unless a test arranges other places.
    virtual app::FilePlaces places() const { return app::portablePlaces(programDir.path()); }

    TempDir programDir;
    FakeClock clock{std::chrono::year{2026} / 12 / 13};
};

} // namespace belmora::test
