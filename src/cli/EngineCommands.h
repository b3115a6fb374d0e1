#pragma once

#include "cli/CliCommand.h"

namespace belmora::cli {

// partners, predict, auto
void addEngineCommands(std::vector<std::unique_ptr<CliCommand>>& commands);

} // namespace belmora::cli
