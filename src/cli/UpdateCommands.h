#pragma once

#include "cli/CliCommand.h"

namespace belmora::cli {

// import, add-draw: the companion is what brings the history up to date; the windows never write it.
void addUpdateCommands(std::vector<std::unique_ptr<CliCommand>>& commands);

} // namespace belmora::cli
