/*
 * Exercises the real process environment and file system behind the place lookup: reading
 * variables, judging whether a folder can be written, and creating missing folders.
 * createOwnerOnlyFolders returns false on success and true on failure, so EXPECT_FALSE marks a
 * success here. The Japanese-path test hands a created folder to locateFiles and expects a
 * writable program folder holding the history to serve both files portably.
 */
#include "app/FilePlaces.h"
#include "app/PlaceEnvironment.h"
#include "member/MemberCredentials.h"

#include "TempDir.h"
#ifndef _WIN32
#include "SystemFiles.h"
#endif

#include <gtest/gtest.h>

#include <fstream>

using namespace belmora;
namespace fs = std::filesystem;

namespace {

TEST(SystemPlaceEnvironmentTest, ReadsTheProcessEnvironment)
{
    const app::SystemPlaceEnvironment system;
    const auto path = system.variable("PATH");
    ASSERT_TRUE(path.has_value());
    EXPECT_FALSE(path->empty());
    // An unset variable yields nullopt rather than an empty string.
    EXPECT_EQ(system.variable("BELMORA_TEST_SURELY_UNSET_VARIABLE"), std::nullopt);
}

TEST(SystemPlaceEnvironmentTest, WritableOnlyForAnExistingFolderThatAllowsIt)
{
    const app::SystemPlaceEnvironment system;
    test::TempDir dir;
    EXPECT_TRUE(system.canWriteIn(dir.path()));
    EXPECT_FALSE(system.canWriteIn(dir.path() / "missing"));
    // dir.write returns the path of the file it wrote, so this asks about a regular file, which
    // never counts as a writable folder.
    EXPECT_FALSE(system.canWriteIn(dir.write("file", "x")));

#ifdef _WIN32
    GTEST_SKIP() << "the right to write in a folder is its access list on Windows, which the "
                    "standard library cannot set (the read-only attribute does not stop new files)";
#else
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    // Leaves the owner only read and enter rights on the folder, with no write right for anyone.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // Root may write any folder; its owner may not write this one.
    test::runAsOwnerOf(dir.path(), [&] { EXPECT_FALSE(system.canWriteIn(locked)); });
#endif
}

TEST(SystemPlaceEnvironmentTest, CreatesMissingFoldersForTheOwnerOnly)
{
    test::TempDir dir;
    const fs::path existing = dir.path() / "existing";
    fs::create_directory(existing);
    fs::permissions(existing, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    const fs::path target = existing / "config" / "belmora";

    // Two levels are missing here, so one call must create the intermediate folder as well as the
    // target.
    EXPECT_FALSE(app::createOwnerOnlyFolders(target));
    ASSERT_TRUE(fs::is_directory(target));
    EXPECT_FALSE(app::createOwnerOnlyFolders(target)) << "an existing folder is success";

    // Permission bits are checked only under the Freedesktop rules; elsewhere the test stops at
    // the folder existing.
    if (app::nativePlaceRules == app::PlaceRules::Freedesktop) {
        // The intermediate folder, not just the last one, is created owner-only.
        EXPECT_EQ(fs::status(existing / "config").permissions(), fs::perms::owner_all);
        EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_all);
        EXPECT_EQ(fs::status(existing).permissions() & fs::perms::others_read,
                  fs::perms::others_read)
            << "a folder that was there keeps its permissions";
    }
}

TEST(SystemPlaceEnvironmentTest, JapaneseProgramFolderIsCreatedWritableAndHoldsBothFiles)
{
    const app::SystemPlaceEnvironment system;
    test::TempDir dir;
    const fs::path folder = dir.path() / test::japaneseFolderName / u8"ベルモラ";
    EXPECT_FALSE(app::createOwnerOnlyFolders(folder));
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(system.canWriteIn(folder));

    // Copying the history in is what lets locateFiles report it as found in the program folder.
    fs::copy_file(BELMORA_SAMPLE_HISTORY, folder / app::historyFileName);
    const app::FilePlaces places = app::locateFiles(app::programLayout(folder), system);
    EXPECT_TRUE(places.portable);
    EXPECT_TRUE(places.historyFound);
    EXPECT_EQ(places.historyFile, folder / app::historyFileName);
    EXPECT_EQ(places.settingsFile, folder / member::settingsFileName);
}

TEST(SystemPlaceEnvironmentTest, FileInTheWayIsAnError)
{
    test::TempDir dir;
    const fs::path file = dir.write("config", "not a folder");
    // A regular file where a folder is needed is an error both as a parent of the target and as
    // the target itself.
    EXPECT_TRUE(app::createOwnerOnlyFolders(file / "belmora"));
    EXPECT_TRUE(app::createOwnerOnlyFolders(file));
}

} // namespace
