#include "common/AtomicFile.h"
#include "member/MemberCredentials.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

using namespace belmora::member;
using belmora::common::temporaryPathFor;
using belmora::test::readBytes;
using belmora::test::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t megabyte = 1024 * 1024;
const MemberCredentials newCredentials{"5678", "new pw"};

// Several megabytes of other sections, each with a few keys.
std::string otherSections()
{
    std::string text;
    for (int i = 0; text.size() < 4 * megabyte; ++i)
        text += "[Section" + std::to_string(i) + "]\r\nLeft=10\r\nName=山田　太郎\r\n\r\n";
    return text;
}

struct SettingsCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
    MemberCredentials loaded;
    // The file's bytes after saving newCredentials; unset when the save must fail.
    std::function<std::string()> saved;
    ProfileErrorKind failure{}; // when it fails
};

void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

void write(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Compares without printing megabytes when they differ.
testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at "
           << at << ": \"" << actual.substr(at, 40) << "\" instead of \"" << expected.substr(at, 40)
           << "\"";
}

class HostileSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(HostileSettings, LoadsAndSavesOrRefusesKeepingTheFile)
{
    const SettingsCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir.path() / settingsFileName;
    c.make(file);
    const bool regular = fs::is_regular_file(file);
    const std::string before = regular ? readBytes(file) : std::string();

    EXPECT_EQ(loadMemberCredentials(file), c.loaded);

    const auto error = saveMemberCredentials(file, newCredentials.memberId, newCredentials.password);
    if (c.saved) {
        ASSERT_FALSE(error) << "kind " << static_cast<int>(error->kind) << ": "
                            << error->code.message();
        EXPECT_TRUE(sameBytes(readBytes(file), c.saved()));
        EXPECT_EQ(loadMemberCredentials(file), newCredentials);
    } else {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, c.failure);
        EXPECT_TRUE(error->code) << "no reason given";
        EXPECT_EQ(fs::is_regular_file(file), regular);
        if (regular) {
            EXPECT_TRUE(sameBytes(readBytes(file), before));
        }
    }
    EXPECT_FALSE(fs::exists(temporaryPathFor(file)));
}

const std::string userSection = "[USER]\r\nIDNM=1234\r\nPSWD=pw\r\n";
const std::string savedUserSection = "[USER]\r\nIDNM=5678\r\nPSWD=new pw\r\n";
const std::string twoUserSections =
    "[USER]\r\nIDNM=first\r\n[Other]\r\nx=1\r\n[user]\r\nIDNM=second\r\nPSWD=second\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, HostileSettings,
    testing::Values(
        SettingsCase{"SettingsFileIsAFolder", [](const fs::path& file) { fs::create_directory(file); },
                     {}, nullptr, ProfileErrorKind::CannotRead},
        SettingsCase{"MegabytesOfOtherSectionsBeforeUser",
                     [](const fs::path& file) { write(file, otherSections() + userSection); },
                     {"1234", "pw"}, [] { return otherSections() + savedUserSection; }},
        SettingsCase{"MegabytesOfOtherSectionsAfterUser",
                     [](const fs::path& file) { write(file, userSection + otherSections()); },
                     {"1234", "pw"}, [] { return savedUserSection + otherSections(); }},
        SettingsCase{"MegabytesInOneValue",
                     [](const fs::path& file) {
                         write(file, "[USER]\r\nIDNM=" + std::string(4 * megabyte, '7') +
                                         "\r\nPSWD=pw\r\n");
                     },
                     {std::string(maxProfileValueBytes, '7'), "pw"},
                     [] { return savedUserSection; }},
        SettingsCase{"MegabytesOnOneLineWithoutALineEnd",
                     [](const fs::path& file) { write(file, std::string(4 * megabyte, 'x')); }, {},
                     [] { return std::string(4 * megabyte, 'x') + "\r\n" + savedUserSection; }},
        SettingsCase{"UserSectionTwice",
                     [](const fs::path& file) { write(file, twoUserSections); },
                     {"first", ""},
                     [] {
                         return "[USER]\r\nIDNM=5678\r\nPSWD=new pw\r\n[Other]\r\nx=1\r\n[user]\r\n"
                                "IDNM=second\r\nPSWD=second\r\n";
                     }}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

} // namespace
