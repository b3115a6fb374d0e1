#pragma once

#include "cli/CliCommand.h"

namespace belmora::cli {

// summary, draws
void addHistoryCommands(std::vector<std::unique_ptr<CliCommand>>& commands);

} // namespace belmora::cli
