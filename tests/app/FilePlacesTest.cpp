/*
 * Tests app::locateFiles, which decides which history and settings files to read, which user
 * folders exist and where an import writes. It works from where the program lies (ProgramLayout),
 * an environment and the platform's rules. ArrangedTree builds a throwaway tree with a program
 * folder, an installed data folder and a home, plus a fake environment whose HOME points into it.
 * The table-driven cases place histories and a settings file in chosen spots and state the
 * expected choice. Other tests cover user folders under Freedesktop and Windows rules, a missing
 * home, duplicate search folders, portablePlaces and programLayout.
 */
#include "app/FilePlaces.h"
#include "app/InstallLayout.h"
#include "member/MemberCredentials.h"

#include "FakePlaceEnvironment.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace belmora;
namespace fs = std::filesystem;

namespace {

// Where a file lies in the arranged tree.
enum class At { Program, UserData, Installed, UserConfig, Nowhere };

// A program in <root>/opt/bin with the installation's data in <root>/opt/share/belmora and the
// user's home in <root>/home.
class ArrangedTree {
public:
    // Only the program and installed data folders are made; nothing under home exists until a test
    // puts a file there. The program folder counts as writable only when a test adds it to
    // environment.writable.
    ArrangedTree()
    {
        fs::create_directories(program());
        fs::create_directories(installedData());
        environment.variables["HOME"] = home().string();
    }

    fs::path program() const { return root.path() / "opt" / "bin"; }
    fs::path installedData() const { return root.path() / "opt" / "share" / "belmora"; }
    fs::path home() const { return root.path() / "home"; }
    fs::path userData() const { return home() / ".local" / "share" / "belmora"; }
    fs::path userConfig() const { return home() / ".config" / "belmora"; }

    fs::path history(At at) const
    {
        switch (at) {
        case At::Program: return program() / app::historyFileName;
        case At::UserData: return userData() / app::historyFileName;
        case At::Installed: return installedData() / app::historyFileName;
        // UserConfig and Nowhere have no history place and give an empty path.
        default: return {};
        }
    }
    fs::path settings(At at) const
    {
        // Any place but Program means the user's config folder.
        return (at == At::Program ? program() : userConfig()) / member::settingsFileName;
    }

    static void put(const fs::path& file)
    {
        fs::create_directories(file.parent_path());
        // One history row with a CRLF ending is enough for the file to exist; settings files are
        // given the same text.
        std::ofstream(file) << "1,\"121005\",2,8,10,13,27,30,-39\r\n";
    }

    app::ProgramLayout layout(bool installed) const
    {
        // The single installed data folder and the installed flag come straight from the
        // arguments.
        return app::ProgramLayout{program(), {installedData()}, installed};
    }

    test::TempDir root;
    test::FakePlaceEnvironment environment;
};

// First the arrangement, then the expected results: the history file read, whether it exists, the
// settings file and the write target.
struct LayoutCase {
    const char* name;
    bool writable;  // the program folder may be written
    bool installed; // the program folder belongs to an installed tree
    std::vector<At> histories;
    bool settingsBesideProgram;
    // expected
    At history;
    bool found;
    At settings;
    At write;
};

class FilePlacesLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(FilePlacesLayoutTest, HistorySettingsAndWhereImportWrites)
{
    const LayoutCase& c = GetParam();
    ArrangedTree tree;
    if (c.writable)
        tree.environment.writable.push_back(tree.program());
    for (At at : c.histories)
        ArrangedTree::put(tree.history(at));
    if (c.settingsBesideProgram)
        ArrangedTree::put(tree.settings(At::Program));

    // Read together, the cases give the rules. A portable copy reads its own history, else the
    // user's, else the shipped one, and keeps settings beside itself. It writes beside itself when
    // it has its own history or none exists; otherwise it writes to user data. Any other copy
    // reads the user's history, then its own, then the shipped one, and always writes to user
    // data. Its settings stay beside the program only when a file is already there.
    const app::FilePlaces places =
        app::locateFiles(tree.layout(c.installed), tree.environment, app::PlaceRules::Freedesktop);

    // A copy is portable only when its folder is writable and not part of an installed tree;
    // InstalledTreeWritableByRoot shows writable alone is not enough.
    EXPECT_EQ(places.portable, c.writable && !c.installed);
    EXPECT_EQ(places.historyFile, tree.history(c.history));
    EXPECT_EQ(places.historyFound, c.found);
    EXPECT_EQ(places.settingsFile, tree.settings(c.settings));
    // The settings file is found only when it was put beside the program and that is the place
    // chosen.
    EXPECT_EQ(places.settingsFound, c.settingsBesideProgram && c.settings == At::Program);
    EXPECT_EQ(app::historyWriteTarget(places), tree.history(c.write));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FilePlacesLayoutTest,
    testing::Values(
        LayoutCase{"PortableCopy", true, false, {At::Program}, true,
                   At::Program, true, At::Program, At::Program},
        LayoutCase{"PortableCopyBeforeAnyFile", true, false, {}, false,
                   At::Program, false, At::Program, At::Program},
        LayoutCase{"PortableCopyKeepsToItsOwnHistory", true, false,
                   {At::Program, At::UserData, At::Installed}, false,
                   At::Program, true, At::Program, At::Program},
        LayoutCase{"PortableCopyWithoutHistoryReadsTheUsers", true, false,
                   {At::UserData, At::Installed}, false,
                   At::UserData, true, At::Program, At::UserData},
        LayoutCase{"PortableCopyWithoutHistoryReadsTheShippedOne", true, false, {At::Installed},
                   false, At::Installed, true, At::Program, At::UserData},
        LayoutCase{"ReadOnlyFolderReadsTheShippedHistory", false, false, {At::Installed}, false,
                   At::Installed, true, At::UserConfig, At::UserData},
        LayoutCase{"ReadOnlyFolderPrefersTheUsersHistory", false, false,
                   {At::UserData, At::Installed}, false,
                   At::UserData, true, At::UserConfig, At::UserData},
        // What belmora-cli writes to the user's folder must be read next time.
        LayoutCase{"ReadOnlyFolderOwnHistoryYieldsToTheUsers", false, false,
                   {At::Program, At::UserData}, false,
                   At::UserData, true, At::UserConfig, At::UserData},
        LayoutCase{"ReadOnlyFolderOwnHistory", false, false, {At::Program, At::Installed}, false,
                   At::Program, true, At::UserConfig, At::UserData},
        LayoutCase{"ReadOnlyFolderKeepsItsSettingsFile", false, false, {At::Installed}, true,
                   At::Installed, true, At::Program, At::UserData},
        LayoutCase{"ReadOnlyFolderNoHistoryAnywhere", false, false, {}, false,
                   At::UserData, false, At::UserConfig, At::UserData},
        // Run by root, an installed program's folder is writable; it is still not the user's.
        LayoutCase{"InstalledTreeWritableByRoot", true, true, {At::Installed}, false,
                   At::Installed, true, At::UserConfig, At::UserData}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });
// clang-format on

struct FolderCase {
    const char* name;
    app::PlaceRules rules;
    std::map<std::string, std::string> variables; // "ROOT" stands for the test's folder
    const char* systemHome;                       // under ROOT, or nullptr
    const char* systemAppData;                    // under ROOT, or nullptr
    const char* data;                             // expected, under ROOT, or nullptr
    const char* config;                           // expected, under ROOT, or nullptr
};

class UserFoldersTest : public testing::TestWithParam<FolderCase> {};

TEST_P(UserFoldersTest, FollowTheSystemsConventions)
{
    const FolderCase& c = GetParam();
    test::TempDir root;
    // nullptr means no folder is expected; other paths are normalised so they compare with
    // normal's output.
    auto underRoot = [&root](const char* relative) -> std::optional<fs::path> {
        if (relative == nullptr)
            return std::nullopt;
        return (root.path() / relative).lexically_normal();
    };
    test::FakePlaceEnvironment environment;
    for (const auto& [name, value] : c.variables) {
        // rfind from position 0 is a prefix test. Values starting ROOT/ are moved into the
        // temporary folder, while others stay as written, which is how RelativeXdgIsIgnored gets
        // relative values.
        const bool rooted = value.rfind("ROOT/", 0) == 0;
        environment.variables[name] = rooted ? (root.path() / value.substr(5)).string() : value;
    }
    environment.systemHome = underRoot(c.systemHome);
    environment.systemAppData = underRoot(c.systemAppData);

    // Under Freedesktop an absolute XDG variable wins, a relative or empty one is ignored, and
    // HOME comes before the system's record. Without any home there is no data folder, though
    // XDG_CONFIG_HOME alone still gives config. Under Windows APPDATA wins, then the known folder;
    // HOME and XDG are not consulted, and without either there are no folders.
    const app::FilePlaces places =
        app::locateFiles(app::ProgramLayout{root.path() / "bin", {}, false}, environment, c.rules);

    // Normalising both sides lets paths built with dot parts or extra separators compare equal.
    auto normal = [](const std::optional<fs::path>& path) -> std::optional<fs::path> {
        return path ? std::optional(path->lexically_normal()) : std::nullopt;
    };
    EXPECT_EQ(normal(places.userDataFolder), underRoot(c.data));
    EXPECT_EQ(normal(places.userConfigFolder), underRoot(c.config));
}

using app::PlaceRules;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, UserFoldersTest,
    testing::Values(
        FolderCase{"XdgUnsetUsesHome", PlaceRules::Freedesktop, {{"HOME", "ROOT/home"}}, nullptr,
                   nullptr, "home/.local/share/belmora", "home/.config/belmora"},
        FolderCase{"XdgSetWins", PlaceRules::Freedesktop,
                   {{"HOME", "ROOT/home"}, {"XDG_DATA_HOME", "ROOT/data"},
                    {"XDG_CONFIG_HOME", "ROOT/config"}},
                   nullptr, nullptr, "data/belmora", "config/belmora"},
        FolderCase{"RelativeXdgIsIgnored", PlaceRules::Freedesktop,
                   {{"HOME", "ROOT/home"}, {"XDG_DATA_HOME", "data"},
                    {"XDG_CONFIG_HOME", "./config"}},
                   nullptr, nullptr, "home/.local/share/belmora", "home/.config/belmora"},
        FolderCase{"EmptyXdgIsIgnored", PlaceRules::Freedesktop,
                   {{"HOME", "ROOT/home"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}},
                   nullptr, nullptr, "home/.local/share/belmora", "home/.config/belmora"},
        FolderCase{"HomeUnsetUsesTheSystemsRecord", PlaceRules::Freedesktop, {}, "passwd-home",
                   nullptr, "passwd-home/.local/share/belmora", "passwd-home/.config/belmora"},
        FolderCase{"XdgWithoutHome", PlaceRules::Freedesktop, {{"XDG_CONFIG_HOME", "ROOT/config"}},
                   nullptr, nullptr, nullptr, "config/belmora"},
        FolderCase{"NoHomeAtAll", PlaceRules::Freedesktop, {}, nullptr, nullptr, nullptr, nullptr},
        FolderCase{"WindowsAppData", PlaceRules::Windows,
                   {{"APPDATA", "ROOT/Roaming"}, {"HOME", "ROOT/home"},
                    {"XDG_DATA_HOME", "ROOT/data"}},
                   "home", "Known", "Roaming/belmora", "Roaming/belmora"},
        FolderCase{"WindowsKnownFolderWhenAppDataUnset", PlaceRules::Windows,
                   {{"HOME", "ROOT/home"}}, "home", "Known", "Known/belmora", "Known/belmora"},
        FolderCase{"WindowsWithoutAppData", PlaceRules::Windows, {{"HOME", "ROOT/home"}}, "home",
                   nullptr, nullptr, nullptr}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(FilePlacesTest, WithoutAnyHomeAReadOnlyProgramKeepsToItsFolderAndCannotImport)
{
    ArrangedTree tree;
    // Clearing the variables removes HOME, and no system home is set, so there is neither user
    // data nor user config folder.
    tree.environment.variables.clear();
    ArrangedTree::put(tree.history(At::Installed));

    const auto places =
        app::locateFiles(tree.layout(false), tree.environment, app::PlaceRules::Freedesktop);

    EXPECT_FALSE(places.userDataFolder.has_value());
    // The search then holds just the program folder and the installed data folder, in that order.
    EXPECT_EQ(places.historySearch,
              (std::vector{tree.history(At::Program), tree.history(At::Installed)}));
    EXPECT_EQ(places.historyFile, tree.history(At::Installed));
    EXPECT_EQ(places.settingsFile, tree.settings(At::Program));
    // With no user data folder and a read-only program folder, an import has nowhere to write.
    EXPECT_EQ(app::historyWriteTarget(places), std::nullopt);
}

TEST(FilePlacesTest, SearchOrderNamesEachFolderOnce)
{
    // Installed under ~/.local: the installation's data folder is the user's data folder.
    ArrangedTree tree;
    // The first data folder reduces to the user's data folder once the .. is resolved.
    const app::ProgramLayout layout{
        tree.program(),
        {tree.home() / ".local" / "bin" / ".." / "share" / "belmora", tree.installedData()},
        true};

    const auto places = app::locateFiles(layout, tree.environment, app::PlaceRules::Freedesktop);

    // User data comes first and appears once though it is also an installed data folder; the
    // program folder and the other installed folder follow.
    EXPECT_EQ(places.historySearch,
              (std::vector{tree.history(At::UserData), tree.history(At::Program),
                           tree.history(At::Installed)}));
    EXPECT_FALSE(places.historyFound);
}

TEST(FilePlacesTest, PortablePlacesKeepEverythingInTheFolder)
{
    test::TempDir folder;
    // With nothing in the folder, the history and settings paths still point into it and an import
    // writes there.
    const auto empty = app::portablePlaces(folder.path());
    EXPECT_TRUE(empty.portable);
    EXPECT_EQ(empty.historySearch, std::vector{folder.path() / app::historyFileName});
    EXPECT_FALSE(empty.historyFound);
    EXPECT_EQ(empty.settingsFile, folder.path() / member::settingsFileName);
    EXPECT_EQ(app::historyWriteTarget(empty), folder.path() / app::historyFileName);

    // Empty files count as found, so existence, not content, decides historyFound and
    // settingsFound.
    folder.write(app::historyFileName, "");
    folder.write(std::string(member::settingsFileName), "");
    const auto filled = app::portablePlaces(folder.path());
    EXPECT_TRUE(filled.historyFound);
    EXPECT_TRUE(filled.settingsFound);
}

TEST(FilePlacesTest, ProgramLayoutKnowsAnInstalledTreeByItsDataFolder)
{
    test::TempDir root;
    const fs::path bin = root.path() / "bin";
    fs::create_directories(bin);
    // The data folder that installedDataRelativeToBin places beside bin.
    const fs::path besideBin = (bin / app::installedDataRelativeToBin).lexically_normal();

    // The layout lists the folder beside bin first and installedDataFolder last, and is not
    // installed while the folder beside bin does not exist.
    const auto loose = app::programLayout(bin);
    EXPECT_FALSE(loose.installed);
    ASSERT_FALSE(loose.installedDataFolders.empty());
    EXPECT_EQ(loose.installedDataFolders.front(), besideBin);
    EXPECT_EQ(loose.installedDataFolders.back(),
              fs::path(app::installedDataFolder).lexically_normal());

    fs::create_directories(besideBin);
    // Creating that folder alone makes the same bin count as an installed tree.
    EXPECT_TRUE(app::programLayout(bin).installed);
}

} // namespace
