#pragma once

#include "cli/CliCommand.h"

namespace belmora::cli {

// check, stats, backtest
void addAnalysisCommands(std::vector<std::unique_ptr<CliCommand>>& commands);

} // namespace belmora::cli
