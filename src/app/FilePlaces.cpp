/*
 * Decides where the history and settings files are read and written, from a program layout and an
 * injected environment. The helpers resolve the user's data and config base folders under
 * freedesktop or Windows rules, accepting only absolute values. locateFiles builds an ordered list
 * of history candidates without duplicates, takes the first existing file, then picks the settings
 * file. historyWriteTarget works from the FilePlaces that locateFiles returns. portablePlaces runs
 * locateFiles with an environment that offers nothing but the given folder.
 */
#include "app/FilePlaces.h"

#include "app/InstallLayout.h"
#include "member/MemberCredentials.h"

#include <algorithm>

namespace belmora::app {
namespace {

namespace fs = std::filesystem;

// A relative value is not a place: the freedesktop rules say to ignore it, and it would
// depend on the current folder.
std::optional<fs::path> absoluteVariable(const PlaceEnvironment& environment, std::string_view name)
{
    auto value = environment.variable(name);
    if (value && value->is_absolute())
        return value;
    return std::nullopt;
}

// HOME comes first, then the system's record; either must be absolute.
std::optional<fs::path> homeFolder(const PlaceEnvironment& environment)
{
    if (auto home = absoluteVariable(environment, "HOME"))
        return home;
    auto recorded = environment.homeFolder();
    if (recorded && recorded->is_absolute())
        return recorded;
    return std::nullopt;
}

// The base folder of the user's data or configuration under the given rules.
std::optional<fs::path> userBaseFolder(const PlaceEnvironment& environment, PlaceRules rules,
                                       std::string_view xdgVariable, const fs::path& underHome)
{
    // Under Windows rules both bases come from APPDATA or the roaming folder; xdgVariable and
    // underHome are not used.
    if (rules == PlaceRules::Windows) {
        if (auto appData = absoluteVariable(environment, "APPDATA"))
            return appData;
        auto recorded = environment.roamingAppDataFolder();
        if (recorded && recorded->is_absolute())
            return recorded;
        return std::nullopt;
    }
    // With XDG_DATA_HOME unset and HOME=/home/u, the data base is /home/u/.local/share.
    if (auto base = absoluteVariable(environment, xdgVariable))
        return base;
    if (auto home = homeFolder(environment))
        return *home / underHome;
    return std::nullopt;
}

bool isFile(const fs::path& path)
{
    std::error_code ec;
    // The error_code overload turns a missing or unreadable path into false instead of throwing.
    return fs::is_regular_file(path, ec);
}

void addUnique(std::vector<fs::path>& paths, const fs::path& path)
{
    // Normalising before comparing lets a portable program folder be added a second time and
    // skipped, so it stays first in the search.
    const fs::path normal = path.lexically_normal();
    if (std::find(paths.begin(), paths.end(), normal) == paths.end())
        paths.push_back(normal);
}

bool sameFolder(const fs::path& a, const fs::path& b)
{
    return a.lexically_normal() == b.lexically_normal();
}

} // namespace

ProgramLayout programLayout(const fs::path& programFolder)
{
    ProgramLayout layout;
    layout.programFolder = programFolder;
    const fs::path besideBin = (programFolder / installedDataRelativeToBin).lexically_normal();
    layout.installedDataFolders.push_back(besideBin);
    // The configured prefix is added only when it differs from the folder beside bin.
    if (const fs::path configured = fs::path(installedDataFolder).lexically_normal();
        configured != besideBin)
        layout.installedDataFolders.push_back(configured);
    std::error_code ec;
    // Installed depends only on whether the folder beside bin exists.
    layout.installed = fs::is_directory(besideBin, ec);
    return layout;
}

FilePlaces locateFiles(const ProgramLayout& layout, const PlaceEnvironment& environment,
                       PlaceRules rules)
{
    FilePlaces places;
    places.programFolder = layout.programFolder;
    // Portable needs both: not installed, and writable.
    places.portable = !layout.installed && environment.canWriteIn(layout.programFolder);
    if (auto base =
            userBaseFolder(environment, rules, "XDG_DATA_HOME", fs::path(".local") / "share"))
        places.userDataFolder = *base / userFolderName;
    if (auto base = userBaseFolder(environment, rules, "XDG_CONFIG_HOME", ".config"))
        places.userConfigFolder = *base / userFolderName;

    // A portable copy keeps to its own history; otherwise a copy the user has put in their data
    // folder (the one belmora-cli writes) comes before anything the program was shipped with.
    if (places.portable)
        addUnique(places.historySearch, layout.programFolder / historyFileName);
    if (places.userDataFolder)
        addUnique(places.historySearch, *places.userDataFolder / historyFileName);
    // This entry is always added, so historySearch is never empty and front() below is valid.
    addUnique(places.historySearch, layout.programFolder / historyFileName);
    for (const fs::path& folder : layout.installedDataFolders)
        addUnique(places.historySearch, folder / historyFileName);

    const auto found =
        std::find_if(places.historySearch.begin(), places.historySearch.end(), isFile);
    places.historyFound = found != places.historySearch.end();
    // When nothing exists, the first candidate is used: the program folder when portable, else the
    // user's data folder if known.
    places.historyFile = places.historyFound ? *found : places.historySearch.front();

    const fs::path besideProgram = layout.programFolder / member::settingsFileName;
    // The settings file stays beside the program when one is already there, when portable, or when
    // there is no config folder.
    if (isFile(besideProgram) || places.portable || !places.userConfigFolder)
        places.settingsFile = besideProgram;
    else
        places.settingsFile = *places.userConfigFolder / member::settingsFileName;
    places.settingsFound = isFile(places.settingsFile);
    return places;
}

FilePlaces portablePlaces(const fs::path& folder)
{
    // Everything writable, no variables and no home: only the folder itself remains.
    class FolderOnly final : public PlaceEnvironment {
    public:
        std::optional<fs::path> variable(std::string_view) const override { return std::nullopt; }
        std::optional<fs::path> homeFolder() const override { return std::nullopt; }
        std::optional<fs::path> roamingAppDataFolder() const override { return std::nullopt; }
        bool canWriteIn(const fs::path&) const override { return true; }
    };
    // FolderOnly yields no variables and no home under either rule set, so the layout is portable,
    // the search is the folder alone, and the settings sit beside it.
    return locateFiles(ProgramLayout{folder, {}, false}, FolderOnly{});
}

std::optional<fs::path> historyWriteTarget(const FilePlaces& places)
{
    const fs::path readFolder = places.historyFile.parent_path();
    // A portable copy reading from its own folder writes back in place.
    if (places.portable && sameFolder(readFolder, places.programFolder))
        return places.historyFile;
    // Otherwise the user's data folder is the target, even when the history was read from an
    // installed folder.
    if (places.userDataFolder)
        return *places.userDataFolder / historyFileName;
    return std::nullopt;
}

} // namespace belmora::app
