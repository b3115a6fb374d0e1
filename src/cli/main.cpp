#include "app/Clock.h"
#include "app/FilePlaces.h"
#include "app/ProgramDirectory.h"
#include "cli/Cli.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h> // after windows.h, which it needs
#endif

#include <iostream>
#include <string>
#include <vector>

namespace {

#ifdef _WIN32

std::string utf8FromWide(const wchar_t* wide)
{
    const int length = static_cast<int>(wcslen(wide));
    if (length == 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide, length, text.data(), size, nullptr, nullptr);
    return text;
}

// argv holds the arguments in the ANSI code page, which loses every character outside it (a
// Japanese folder on most Windows systems); the wide command line keeps them all, and the
// companion takes its arguments as UTF-8.
std::vector<std::string> commandLineArguments(int, char**)
{
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return args;
    for (int i = 1; i < count; ++i)
        args.push_back(utf8FromWide(wide[i]));
    LocalFree(wide);
    return args;
}

// The companion writes UTF-8; the console shows it as such while the program runs and gets its
// own code page back afterwards, since the console outlives the program.
class Utf8Console {
public:
    Utf8Console() : previous_(GetConsoleOutputCP())
    {
        if (previous_ != 0)
            SetConsoleOutputCP(CP_UTF8);
    }
    ~Utf8Console()
    {
        std::cout.flush();
        std::cerr.flush();
        if (previous_ != 0)
            SetConsoleOutputCP(previous_);
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    UINT previous_;
};

#else

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// POSIX terminals take the bytes as the locale says; nothing to switch.
struct Utf8Console {};

#endif

} // namespace

int main(int argc, char** argv)
{
    [[maybe_unused]] const Utf8Console console;
    const std::vector<std::string> args = commandLineArguments(argc, argv);
    belmora::app::SystemClock clock;
    const auto places =
        belmora::app::locateFiles(belmora::app::programLayout(belmora::app::programDirectory()),
                                  belmora::app::SystemPlaceEnvironment{});
    return belmora::cli::runCli(args, std::cout, std::cerr, {places, &clock});
}
