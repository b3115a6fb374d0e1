/*
 * Gathers the companion's commands into one list, group by group. The order of the calls is the
 * order the commands are added: history commands first, path commands last.
 */
#include "cli/AnalysisCommands.h"
#include "cli/CliCommand.h"
#include "cli/EngineCommands.h"
#include "cli/HistoryCommands.h"
#include "cli/UpdateCommands.h"
#include "cli/PathCommands.h"

namespace belmora::cli {

std::vector<std::unique_ptr<CliCommand>> makeCommands()
{
    std::vector<std::unique_ptr<CliCommand>> commands;
    addHistoryCommands(commands);
    addEngineCommands(commands);
    addAnalysisCommands(commands);
    addUpdateCommands(commands);
    addPathCommands(commands);
    return commands;
}

} // namespace belmora::cli
