/*
 * Checks the paths command, which reports the program folder, whether the setup is portable, the
 * user folders, the history search order, the history in effect, where writes go, and the settings
 * file. InstalledPathsTest builds an installed tree inside the temporary folder and overrides
 * places(), so locateFiles works out the places from that tree and from a HOME that points at an
 * empty home. PathsTest keeps the portable default. Every expected path is turned into text the
 * same way the output is compared.
 */
#include "CliRunner.h"
#include "FakePlaceEnvironment.h"

#include "member/MemberCredentials.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace belmora;
namespace fs = std::filesystem;

namespace {

// Returns the path's UTF-8 form as plain bytes in a std::string, so expected text matches the
// CLI's UTF-8 output on any system.
std::string text(const fs::path& path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// Joins the lines with a '\n' after each one, the last included, as the command prints them.
std::string lines(std::initializer_list<std::string> each)
{
    std::string joined;
    for (const auto& line : each)
        joined += line + '\n';
    return joined;
}

// An installed program: <root>/usr/bin, its read-only folder, the shipped history in
// <root>/usr/share/belmora, and a home with nothing in it yet.
class InstalledPathsTest : public test::CliRunner {
protected:
    // Sets up the tree before each test: bin and the shipped folder exist, the sample is shipped
    // under the history file name, and HOME names a home folder that is never created here.
    InstalledPathsTest()
    {
        fs::create_directories(bin());
        fs::create_directories(shipped());
        fs::copy_file(BELMORA_SAMPLE_HISTORY, shipped() / app::historyFileName);
        environment.variables["HOME"] = text(home());
    }

    app::FilePlaces places() const override
    {
        // bin is the program folder and the shipped folder is the only extra data folder. Under
        // the Freedesktop rules the user folders follow HOME, as the expected output shows.
        return app::locateFiles(app::ProgramLayout{bin(), {shipped()}, true}, environment,
                                app::PlaceRules::Freedesktop);
    }

    fs::path bin() const { return programDir.path() / "usr" / "bin"; }
    fs::path shipped() const { return programDir.path() / "usr" / "share" / "belmora"; }
    fs::path home() const { return programDir.path() / "home"; }

    test::FakePlaceEnvironment environment;
};

TEST_F(InstalledPathsTest, ListsThePlacesAndWhatWasFound)
{
    const fs::path data = home() / ".local" / "share" / "belmora";
    const fs::path config = home() / ".config" / "belmora";
    // The search goes through the user data folder, then the program folder, then the shipped
    // folder. Only the shipped copy exists, so it is the one read, while writes would go to the
    // user data folder. No settings file exists yet.
    const auto result = run({"paths"});
    EXPECT_EQ(result.status, 0) << result.err;
    // clang-format off
    EXPECT_EQ(result.out, lines({"program-folder: " + text(bin()),
                                 "portable: no",
                                 "user-data-folder: " + text(data),
                                 "user-config-folder: " + text(config),
                                 "history-search: " + text(data / "OVL6DB.OVD"),
                                 "history-search: " + text(bin() / "OVL6DB.OVD"),
                                 "history-search: " + text(shipped() / "OVL6DB.OVD"),
                                 "history: " + text(shipped() / "OVL6DB.OVD"),
                                 "history-found: yes",
                                 "history-write: " + text(data / "OVL6DB.OVD"),
                                 "settings: " + text(config / "orvroto6.ini"),
                                 "settings-found: no"}));
    // clang-format on
    EXPECT_EQ(result.err, "");
}

TEST_F(InstalledPathsTest, OtherCommandsReadTheHistoryThatPathsNames)
{
    // The shipped history (the sample, whatever its length).
    auto result = run({"--today", "2006-07-27", "summary"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The output starts with "draws: " but not with "draws: 1\n", which shows the many-draw
    // shipped history was read.
    EXPECT_EQ(result.out.rfind("draws: ", 0), 0u) << result.out;
    EXPECT_NE(result.out.substr(0, 9), "draws: 1\n");

    // A copy in the user's data folder comes first from then on.
    const fs::path data = home() / ".local" / "share" / "belmora";
    // Writes a one-line history in the user data folder, which comes first in the search. Binary
    // mode keeps the CRLF line end as written.
    fs::create_directories(data);
    std::ofstream(data / app::historyFileName, std::ios::binary)
        << "1,\"121005\",2,8,10,13,27,30,-39\r\n";
    result = run({"--today", "2006-07-27", "summary"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, 9), "draws: 1\n");
    // paths now names the user copy as the history in effect, found.
    EXPECT_NE(run({"paths"}).out.find("\nhistory: " + text(data / "OVL6DB.OVD") +
                                      "\nhistory-found: yes\n"),
              std::string::npos);
}

TEST_F(InstalledPathsTest, SettingsFileBesideTheProgramIsKeptAndFound)
{
    // A settings file beside the program is chosen over the per-user config path and reported as
    // found.
    std::ofstream(bin() / member::settingsFileName) << "[USER]\r\n";
    const auto out = run({"paths"}).out;
    EXPECT_NE(out.find("\nsettings: " + text(bin() / "orvroto6.ini") + "\nsettings-found: yes\n"),
              std::string::npos)
        << out;
}

class PathsTest : public test::CliRunner {};

TEST_F(PathsTest, HistoryOptionReplacesTheHistoryInEffect)
{
    const fs::path missing = programDir.path() / "elsewhere" / "old.ovd";
    // --history bypasses the search: the named file is the history in effect even though it is
    // missing, and found says no.
    auto out = run({"--history", text(missing), "paths"}).out;
    EXPECT_NE(out.find("\nhistory: " + text(missing) + "\nhistory-found: no\n"), std::string::npos)
        << out;
    // Not in a folder the program owns: an import would go to the user's data folder, and a
    // portable test folder has none.
    EXPECT_NE(out.find("\nhistory-write: (none)\n"), std::string::npos) << out;

    // The same option pointing at an existing file reports found.
    out = run({"--history", BELMORA_SAMPLE_HISTORY, "paths"}).out;
    EXPECT_NE(out.find("\nhistory-found: yes\n"), std::string::npos) << out;
}

TEST_F(PathsTest, PortableFolderHoldsBothFiles)
{
    const fs::path folder = programDir.path();
    // In the portable setup there are no user folders, so the program folder is the only place
    // searched, read and written, and it also holds the settings file.
    const auto result = run({"paths"});
    EXPECT_EQ(result.status, 0);
    // clang-format off
    EXPECT_EQ(result.out, lines({"program-folder: " + text(folder),
                                 "portable: yes",
                                 "user-data-folder: (none)",
                                 "user-config-folder: (none)",
                                 "history-search: " + text(folder / "OVL6DB.OVD"),
                                 "history: " + text(folder / "OVL6DB.OVD"),
                                 "history-found: no",
                                 "history-write: " + text(folder / "OVL6DB.OVD"),
                                 "settings: " + text(folder / "orvroto6.ini"),
                                 "settings-found: no"}));
    // clang-format on
}

} // namespace
