/*
 * Checks loading and saving of member credentials in the settings file. Covered are the exact CRLF
 * bytes written, owner-only permissions, and byte-for-byte keeping of other content in stored
 * fixtures. Also covered are refusal of values that would break the line format, and failures that
 * leave the old file and folder as they were. settingsIn and copyFixture place the file inside a
 * fresh TempDir, so each test works in its own folder.
 */
#include "member/MemberCredentials.h"

#include "SystemFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

#include <filesystem>
#include <set>
#include <string>

using namespace belmora::member;
using belmora::common::FileErrorKind;
using belmora::test::readBytes;
using belmora::test::TempDir;
using belmora::test::testData;
namespace fs = std::filesystem;

namespace {

fs::path settingsIn(const TempDir& dir)
{
    return dir.path() / settingsFileName;
}

// Copies the named fixture from the test data's member folder; copy_file fails when the target
// exists, so it is called on a fresh TempDir.
fs::path copyFixture(const TempDir& dir, const std::string& fixture)
{
    const fs::path file = settingsIn(dir);
    fs::copy_file(testData("member/" + fixture), file);
    return file;
}

TEST(MemberCredentials, MissingFileReadsEmpty)
{
    TempDir dir;
    EXPECT_EQ(loadMemberCredentials(settingsIn(dir)), MemberCredentials{});
}

TEST(MemberCredentials, FolderInPlaceOfTheFileReadsEmpty)
{
    TempDir dir;
    // Loading treats a folder like a missing file and returns empty credentials, while saving over
    // it is refused, as FolderInPlaceOfTheFileCannotBeRead shows.
    fs::create_directory(settingsIn(dir));
    EXPECT_EQ(loadMemberCredentials(settingsIn(dir)), MemberCredentials{});
}

TEST(MemberCredentials, FirstSaveCreatesTheFileForItsOwnerOnly)
{
    TempDir dir;
    ASSERT_FALSE(saveMemberCredentials(settingsIn(dir), "1234", "pass word"));
    // The first save writes one USER section, IDNM before PSWD, each line ending in CRLF.
    EXPECT_EQ(readBytes(settingsIn(dir)), "[USER]\r\nIDNM=1234\r\nPSWD=pass word\r\n");
    EXPECT_EQ(loadMemberCredentials(settingsIn(dir)), (MemberCredentials{"1234", "pass word"}));
    // Beside the file only the lock file that guards it stays.
    EXPECT_EQ(belmora::test::entriesOf(dir.path()),
              (std::set<std::string>{"orvroto6.ini", "orvroto6.ini.lock"}));
#ifndef _WIN32 // mode bits; Windows keeps access lists
    EXPECT_EQ(fs::status(settingsIn(dir)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
#endif
}

TEST(MemberCredentials, SavesAndLoadsInAJapaneseFolder)
{
    TempDir dir;
    const fs::path file = dir.makeJapaneseFolder() / settingsFileName;
    ASSERT_FALSE(saveMemberCredentials(file, "1234", "pw"));
    // The second save must find and replace the existing file even in a non-ASCII folder path.
    ASSERT_FALSE(saveMemberCredentials(file, "5678", "pw2"));
    EXPECT_EQ(readBytes(file), "[USER]\r\nIDNM=5678\r\nPSWD=pw2\r\n");
    EXPECT_EQ(loadMemberCredentials(file), (MemberCredentials{"5678", "pw2"}));
}

#ifndef _WIN32 // mode bits; Windows keeps access lists
TEST(MemberCredentials, EverySaveLeavesTheFileOwnerOnly)
{
    TempDir dir;
    const fs::path file =
        dir.write(std::string(settingsFileName), "[USER]\r\nIDNM=2\r\nPSWD=pw\r\n");
    // The file starts readable by group and others, so the save below must narrow it to owner read
    // and write.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    // The same values as stored: the file is written all the same, to tighten it.
    ASSERT_FALSE(saveMemberCredentials(file, "2", "pw"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readBytes(file), "[USER]\r\nIDNM=2\r\nPSWD=pw\r\n");
}
#endif

TEST(MemberCredentials, EmptyPasswordIsAKeyWithAnEmptyValue)
{
    TempDir dir;
    ASSERT_FALSE(saveMemberCredentials(settingsIn(dir), "1234", ""));
    // An empty password still writes the PSWD key, with nothing after the equals sign.
    EXPECT_EQ(readBytes(settingsIn(dir)), "[USER]\r\nIDNM=1234\r\nPSWD=\r\n");
    EXPECT_EQ(loadMemberCredentials(settingsIn(dir)), (MemberCredentials{"1234", ""}));
}

TEST(MemberCredentials, SavingTwiceReplacesBothValuesAndNothingElse)
{
    TempDir dir;
    const fs::path file = dir.write(std::string(settingsFileName),
                                    "[Window]\r\nLeft=1\r\n[USER]\r\nIDNM=1\r\nPSWD=a\r\n");
    // The Window section before USER must survive both saves byte for byte.
    ASSERT_FALSE(saveMemberCredentials(file, "2", "b"));
    ASSERT_FALSE(saveMemberCredentials(file, "3", "c"));
    EXPECT_EQ(readBytes(file), "[Window]\r\nLeft=1\r\n[USER]\r\nIDNM=3\r\nPSWD=c\r\n");
}

TEST(MemberCredentials, ValuesWithBlanksAndQuotesComeBackUnchanged)
{
    TempDir dir;
    // Leading and trailing blanks and double quotes must come back as stored, with no trimming or
    // unquoting.
    const MemberCredentials stored{" 12 ", "\"pw\""};
    ASSERT_FALSE(saveMemberCredentials(settingsIn(dir), stored.memberId, stored.password));
    EXPECT_EQ(loadMemberCredentials(settingsIn(dir)), stored);
}

// before is what loading the copied fixture must give; saved is what is then saved and must load
// back.
struct FixtureCase {
    const char* fixture; // and the expected result in "<name>.saved.ini"
    MemberCredentials before;
    MemberCredentials saved;
};

void PrintTo(const FixtureCase& c, std::ostream* os)
{
    *os << c.fixture;
}

class SettingsFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(SettingsFixture, ReadsAndSavesKeepingEveryOtherByte)
{
    TempDir dir;
    const std::string name = GetParam().fixture;
    const fs::path file = copyFixture(dir, name + ".ini");
    EXPECT_EQ(loadMemberCredentials(file), GetParam().before);
    const MemberCredentials& saved = GetParam().saved;
    ASSERT_FALSE(saveMemberCredentials(file, saved.memberId, saved.password));
    // The whole file must equal the stored expected file, so any change outside the two values
    // fails.
    EXPECT_EQ(readBytes(file), readBytes(testData("member/" + name + ".saved.ini")));
    EXPECT_EQ(loadMemberCredentials(file), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SettingsFixture,
    testing::Values(FixtureCase{"other-sections", {"1234", ""}, {"5678", "secret"}},
                    FixtureCase{"duplicate-sections", {"first", ""}, {"9", "pw"}},
                    FixtureCase{"bom-no-final-line-end", {"山田", "  spaced  "}, {"佐藤", ""}}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
        std::string name = info.param.fixture;
        // Drops hyphens because instance names allow only letters, digits and underscores, e.g.
        // bom-no-final-line-end becomes bomnofinallineend.
        std::erase(name, '-');
        return name;
    });

struct InvalidCase {
    const char* name;
    std::string memberId;
    std::string password;
    // The key the refusal must name: IDNM for the member ID, PSWD for the password.
    std::string key;
};

void PrintTo(const InvalidCase& c, std::ostream* os)
{
    *os << c.name;
}

class InvalidValue : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidValue, IsRefusedAndNothingIsWritten)
{
    TempDir dir;
    const std::string before = "[USER]\r\nIDNM=1\r\nPSWD=a\r\n";
    const fs::path file = dir.write(std::string(settingsFileName), before);
    // A value holding CR, LF or NUL must be refused as InvalidValue while the existing file keeps
    // every byte.
    const auto error = saveMemberCredentials(file, GetParam().memberId, GetParam().password);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, ProfileErrorKind::InvalidValue);
    EXPECT_EQ(error->key, GetParam().key);
    EXPECT_EQ(readBytes(file), before);

    // With no file present, the refused save must not create one either.
    TempDir empty;
    EXPECT_TRUE(saveMemberCredentials(settingsIn(empty), GetParam().memberId, GetParam().password));
    EXPECT_FALSE(fs::exists(settingsIn(empty)));
}

// In MemberIdCheckedFirst both values are invalid, and the member ID is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidValue,
    testing::Values(InvalidCase{"LfInMemberId", "12\n[OTHER]", "pw", "IDNM"},
                    InvalidCase{"CrLfInMemberId", "12\r\nPSWD=x", "pw", "IDNM"},
                    InvalidCase{"CrInPassword", "12", "pw\rIDNM=x", "PSWD"},
                    InvalidCase{"NulInPassword", "12", std::string("pw\0x", 4), "PSWD"},
                    InvalidCase{"MemberIdCheckedFirst", "\n", "\n", "IDNM"}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

#ifndef _WIN32 // the file size limit (setrlimit) is POSIX only
TEST(MemberCredentials, FailedWriteLeavesTheOldFileIntactAndNothingBeside)
{
    TempDir dir;
    const std::string before = "[USER]\r\nIDNM=1\r\nPSWD=a\r\n";
    const fs::path file = dir.write(std::string(settingsFileName), before);
    // A file size limit makes writing fail for any user, root included.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // The limit equals the old file's size, so the new text with its 100-byte password cannot be
    // written in full.
    small.rlim_cur = before.size();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto error = saveMemberCredentials(file, "2", std::string(100, 'b'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, ProfileErrorKind::CannotWrite);
    // The failure must carry a system error code, and the old bytes and folder entries must stay
    // as they were.
    EXPECT_EQ(error->file.kind, FileErrorKind::IoError);
    EXPECT_TRUE(error->file.code);
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(belmora::test::entriesOf(dir.path()),
              (std::set<std::string>{"orvroto6.ini", "orvroto6.ini.lock"}));
}
#endif

TEST(MemberCredentials, LeftOversOfEarlierSavesNeverBlock)
{
    TempDir dir;
    const fs::path file = settingsIn(dir);
    // What the fixed temporary name of earlier versions could leave: a half-written file (it
    // stays untouched: it was not created by this save) and a folder of that name.
    dir.write("orvroto6.ini.tmp", "half a file");
    fs::create_directory(dir.path() / "orvroto6.ini.1234abcd5678.tmp");
    // A lock file that already exists and holds leftover text must not stop the save.
    dir.write("orvroto6.ini.lock", "a lock file of a program that ended");
    ASSERT_FALSE(saveMemberCredentials(file, "2", "b"));
    EXPECT_EQ(readBytes(file), "[USER]\r\nIDNM=2\r\nPSWD=b\r\n");
    EXPECT_EQ(readBytes(dir.path() / "orvroto6.ini.tmp"), "half a file");
#ifndef _WIN32 // mode bits; Windows keeps access lists
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif
}

TEST(MemberCredentials, FolderWhoseParentIsAFileCannotBeWritten)
{
    TempDir dir;
    const fs::path notAFolder = dir.write("program", "a plain file");
    // The parent path is a plain file, so the save fails as CannotWrite with NotFound and that
    // file keeps its bytes.
    const auto error = saveMemberCredentials(notAFolder / settingsFileName, "2", "b");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, ProfileErrorKind::CannotWrite);
    EXPECT_EQ(error->file.kind, FileErrorKind::NotFound);
    EXPECT_EQ(readBytes(notAFolder), "a plain file");
}

TEST(MemberCredentials, FolderInPlaceOfTheFileCannotBeRead)
{
    TempDir dir;
    fs::create_directory(settingsIn(dir));
    // Saving over a folder fails at the reading step as CannotRead with IsFolder, names the
    // settings path, and leaves the folder in place.
    const auto error = saveMemberCredentials(settingsIn(dir), "2", "b");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, ProfileErrorKind::CannotRead);
    EXPECT_EQ(error->file.kind, FileErrorKind::IsFolder);
    EXPECT_EQ(error->file.path, settingsIn(dir));
    EXPECT_TRUE(fs::is_directory(settingsIn(dir)));
}

} // namespace
