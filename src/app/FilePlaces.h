#pragma once

#include "app/PlaceEnvironment.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace belmora::app {

inline constexpr const char* historyFileName = "OVL6DB.OVD";
// The settings file's name is member::settingsFileName.
inline constexpr const char* userFolderName = "belmora";

// Which system's conventions give the user's folders.
enum class PlaceRules {
    Freedesktop, // $XDG_DATA_HOME and $XDG_CONFIG_HOME, else ~/.local/share and ~/.config
    Windows,     // %APPDATA% for both
};

#ifdef _WIN32
inline constexpr PlaceRules nativePlaceRules = PlaceRules::Windows;
#else
inline constexpr PlaceRules nativePlaceRules = PlaceRules::Freedesktop;
#endif

// Where the program file lies and where an installation keeps its shared data.
struct ProgramLayout {
    std::filesystem::path programFolder;
    // The installed data folders, most specific first: the one beside the program's bin folder
    // (a relocated or packaged installation), then the one of the configured prefix.
    std::vector<std::filesystem::path> installedDataFolders;
    // The program lies in an installed tree (its bin folder has the data folder beside it); its
    // folder then belongs to the installation, never to the user, even when it is writable.
    bool installed = false;
};

// The layout of the running program: the installed data folders as configured at build time,
// both relative to programFolder and absolute.
ProgramLayout programLayout(const std::filesystem::path& programFolder);

// Where the history and the settings file are read and written. Decided once at start; the
// windows and belmora-cli both take it from locateFiles.
struct FilePlaces {
    std::filesystem::path programFolder;
    // The program folder is the user's own place (a portable copy, a build folder, a program
    // unpacked into the home folder): writable and not part of an installation.
    bool portable = false;
    std::optional<std::filesystem::path> userDataFolder;   // nothing when no home is known
    std::optional<std::filesystem::path> userConfigFolder; // nothing when no home is known

    std::vector<std::filesystem::path> historySearch; // the history files looked for, in order
    std::filesystem::path historyFile; // the first of them that exists, else the first
    bool historyFound = false;

    std::filesystem::path settingsFile;
    bool settingsFound = false;
};

// Decides the places. The history is the first existing file of: the program folder (when it
// is portable), the user's data folder, the program folder (when it is not), the installed data
// folders. The settings file is the program folder's when it exists there or the folder is
// portable, else the one in the user's config folder (the program folder's when no home is
// known: a save there fails and says so).
FilePlaces locateFiles(const ProgramLayout& layout, const PlaceEnvironment& environment,
                       PlaceRules rules = nativePlaceRules);

// Both files in one writable folder and nowhere else, whatever the environment: for tests.
FilePlaces portablePlaces(const std::filesystem::path& folder);

// Where a new or updated history is written so that the program reads it next: the history
// read now when it lies in the portable program folder or the user's data folder, else the
// user's data folder (created owner-only by the writer, see createOwnerOnlyFolders). Nothing
// when there is no such place (an installed program and no home folder). The installed data
// folders are never written: they belong to the package.
std::optional<std::filesystem::path> historyWriteTarget(const FilePlaces& places);

} // namespace belmora::app
