#include "cli/CliCommand.h"
#include "cli/HistoryCommands.h"

namespace belmora::cli {

std::vector<std::unique_ptr<CliCommand>> makeCommands()
{
    std::vector<std::unique_ptr<CliCommand>> commands;
    addHistoryCommands(commands);
    return commands;
}

} // namespace belmora::cli
