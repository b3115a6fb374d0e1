#include "app/Clock.h"
#include "app/FilePlaces.h"
#include "app/ProgramDirectory.h"
#include "cli/Cli.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    belmora::app::SystemClock clock;
    const auto places =
        belmora::app::locateFiles(belmora::app::programLayout(belmora::app::programDirectory()),
                                  belmora::app::SystemPlaceEnvironment{});
    return belmora::cli::runCli(args, std::cout, std::cerr, {places, &clock});
}
