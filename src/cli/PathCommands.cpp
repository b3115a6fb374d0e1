/*
 * Provides the paths command, which prints where the companion looks for the history and the
 * settings file, and what it found. It reads only the session's places, with --history already
 * applied, and never loads the history. It therefore also runs when the history is missing. Its
 * output is key: value text lines whatever the output format.
 */
#include "cli/PathCommands.h"

#include <filesystem>
#include <optional>
#include <string>

namespace belmora::cli {
namespace {

std::string shown(const std::filesystem::path& path)
{
    return common::pathText(path);
}

// A missing optional path prints as (none) rather than an empty value.
std::string shown(const std::optional<std::filesystem::path>& path)
{
    return path ? common::pathText(*path) : std::string("(none)");
}

const char* yesNo(bool value)
{
    return value ? "yes" : "no";
}

class PathsCommand final : public CliCommand {
public:
    const char* name() const override { return "paths"; }
    const char* description() const override
    {
        return "where the history and the settings file are looked for, and which were found";
    }
    int run(CliSession& session) override
    {
        const app::FilePlaces& places = session.places();
        std::ostream& out = session.out;
        out << "program-folder: " << shown(places.programFolder) << '\n'
            << "portable: " << yesNo(places.portable) << '\n'
            << "user-data-folder: " << shown(places.userDataFolder) << '\n'
            << "user-config-folder: " << shown(places.userConfigFolder) << '\n';
        // One history-search line per candidate, in the order the places list them.
        for (const auto& candidate : places.historySearch)
            out << "history-search: " << shown(candidate) << '\n';
        out << "history: " << shown(places.historyFile) << '\n'
            << "history-found: " << yesNo(places.historyFound) << '\n'
            << "history-write: " << shown(app::historyWriteTarget(places)) << '\n'
            << "settings: " << shown(places.settingsFile) << '\n'
            << "settings-found: " << yesNo(places.settingsFound) << '\n';
        return exitOk;
    }
};

} // namespace

void addPathCommands(std::vector<std::unique_ptr<CliCommand>>& commands)
{
    commands.push_back(std::make_unique<PathsCommand>());
}

} // namespace belmora::cli
