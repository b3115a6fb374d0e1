#include "cli/CliCommand.h"
#include "cli/EngineCommands.h"
#include "cli/HistoryCommands.h"

namespace belmora::cli {

std::vector<std::unique_ptr<CliCommand>> makeCommands()
{
    std::vector<std::unique_ptr<CliCommand>> commands;
    addHistoryCommands(commands);
    addEngineCommands(commands);
    return commands;
}

} // namespace belmora::cli
