#include "cli/CliCommand.h"
#include "cli/EngineCommands.h"
#include "cli/HistoryCommands.h"
#include "cli/PathCommands.h"

namespace belmora::cli {

std::vector<std::unique_ptr<CliCommand>> makeCommands()
{
    std::vector<std::unique_ptr<CliCommand>> commands;
    addHistoryCommands(commands);
    addEngineCommands(commands);
    addPathCommands(commands);
    return commands;
}

} // namespace belmora::cli
