#pragma once

#include "cli/CliCommand.h"

namespace belmora::cli {

// paths
void addPathCommands(std::vector<std::unique_ptr<CliCommand>>& commands);

} // namespace belmora::cli
