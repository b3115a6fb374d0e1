/*
 * Feeds loadMemberCredentials and saveMemberCredentials settings files that are oversized, special
 * or oddly shaped, one parameterized case each. Each SettingsCase builds its file and states what
 * loading must return. It then gives either the exact bytes that saving newCredentials must leave,
 * or the error kind and file fault that a refused save must report. On POSIX the test first runs a
 * load, and for refused cases a save, in a forked child under a time limit. It then checks the
 * load and the save, and for a refusal that the file's kind and bytes are unchanged.
 */
#include "member/MemberCredentials.h"

#include "SystemFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace belmora::member;
using belmora::common::FileErrorKind;
using belmora::test::readBytes;
using belmora::test::TempDir;
namespace fs = std::filesystem;

namespace {

// The size limit the cases probe: userSection plus this many bytes must be refused as too large,
// while files of about megabyte - 100 bytes must still load.
constexpr std::size_t megabyte = 1024 * 1024;
// The values every succeeding case saves; savedUserSection spells out the same two values, so both
// must change together.
const MemberCredentials newCredentials{"5678", "new pw"};

// Nearly a megabyte of other sections, each with a few keys: as much as a settings file may hold.
std::string otherSections()
{
    // Appends sections of about fifty bytes until the text reaches 1000 KiB, so the total stays
    // below a mebibyte even with a user section added.
    std::string text;
    for (int i = 0; text.size() < 1000 * 1024; ++i)
        text += "[Section" + std::to_string(i) + "]\r\nLeft=10\r\nName=山田　太郎\r\n\r\n";
    return text;
}

// One file shape: name labels the instance, make builds the file at the given path, and loaded is
// what loading must return before any save.
struct SettingsCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
    MemberCredentials loaded;
    // The file's bytes after saving newCredentials; unset when the save must fail.
    std::function<std::string()> saved;
    ProfileErrorKind failure{}; // when it fails
    FileErrorKind fault{};      // and why
};

// Lets googletest print a failing case by its name instead of dumping the bytes of the struct,
// which holds functions.
void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

// Binary mode keeps the CRLF line ends exactly as given on every platform.
void write(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Compares without printing megabytes when they differ.
testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    // Finds the first differing offset; when one string is a prefix of the other, at ends at the
    // shorter size and that side's excerpt is empty.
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
    // symlink_status does not follow links, so a link to /dev/zero counts as not regular and is
    // never read here.
    const bool regular = fs::is_regular_file(fs::symlink_status(file));
    const std::string before = regular ? readBytes(file) : std::string();

#ifndef _WIN32 // the time limit runs the work in a forked child
    // Apart first: reading or saving must neither wait for a writer nor read for ever.
    const bool ended = belmora::test::endsInChild(
        [&] {
            (void)loadMemberCredentials(file);
            // A case that must save is not saved in the child, because that would replace the file
            // before loading below is compared with loaded.
            if (!c.saved)
                (void)saveMemberCredentials(file, newCredentials.memberId, newCredentials.password);
        },
        std::chrono::seconds(10));
    // Stopping here on a timeout keeps a hanging read from reaching the unforked calls below.
    ASSERT_TRUE(ended) << "still reading or saving after 10 s";
#endif

    EXPECT_EQ(loadMemberCredentials(file), c.loaded);

    const auto error = saveMemberCredentials(file, newCredentials.memberId, newCredentials.password);
    if (c.saved) {
        // Shows the refusal kind and the system message, so an unexpected failure explains itself.
        ASSERT_FALSE(error) << "kind " << static_cast<int>(error->kind) << ": "
                            << error->file.code.message();
        // The expected bytes are built only when this case's function is called, so the large
        // texts exist only for the case that needs them.
        EXPECT_TRUE(sameBytes(readBytes(file), c.saved()));
        EXPECT_EQ(loadMemberCredentials(file), newCredentials);
    } else {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, c.failure);
        EXPECT_EQ(error->file.kind, c.fault);
        EXPECT_EQ(error->file.path, file);
        // A refused save must leave a folder, FIFO, socket or link in place rather than replacing
        // it with a regular file.
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(file)), regular);
        if (regular) {
            EXPECT_TRUE(sameBytes(readBytes(file), before));
        }
    }
    // Every case, refused or not, must leave exactly the settings file and its lock file, with no
    // temporary file beside them.
    EXPECT_EQ(belmora::test::entriesOf(dir.path()),
              (std::set<std::string>{"orvroto6.ini", "orvroto6.ini.lock"}));
}

const std::string userSection = "[USER]\r\nIDNM=1234\r\nPSWD=pw\r\n";
const std::string savedUserSection = "[USER]\r\nIDNM=5678\r\nPSWD=new pw\r\n";
// The second section is named in lower case; the expected results read IDNM only from the first
// section and leave the second one's keys unread and untouched.
const std::string twoUserSections =
    "[USER]\r\nIDNM=first\r\n[Other]\r\nx=1\r\n[user]\r\nIDNM=second\r\nPSWD=second\r\n";

std::vector<SettingsCase> settingsCases()
{
    // Cases whose saved is nullptr must be refused; their loaded is empty, so a file that cannot
    // be read loads as no credentials.
    std::vector<SettingsCase> cases{
        SettingsCase{"SettingsFileIsAFolder", [](const fs::path& file) { fs::create_directory(file); },
                     {}, nullptr, ProfileErrorKind::CannotRead, FileErrorKind::IsFolder},
        SettingsCase{"OverAMegabyte",
                     [](const fs::path& file) {
                         // A mebibyte of semicolons after a valid user section puts the file over
                         // the limit, so even that section is not read.
                         write(file, userSection + std::string(megabyte, ';'));
                     },
                     {}, nullptr, ProfileErrorKind::CannotRead, FileErrorKind::TooLarge}};
#ifndef _WIN32 // FIFOs, sockets and device links are POSIX files
    // Each refused at once: neither waiting for a writer nor reading for ever.
    cases.insert(cases.end(), {
        SettingsCase{"Fifo", [](const fs::path& file) { belmora::test::makeFifo(file); }, {},
                     nullptr, ProfileErrorKind::CannotRead, FileErrorKind::SpecialFile},
        SettingsCase{"LinkToDevZero",
                     [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, {},
                     nullptr, ProfileErrorKind::CannotRead, FileErrorKind::SpecialFile},
        SettingsCase{"Socket", [](const fs::path& file) { belmora::test::makeSocket(file); }, {},
                     nullptr, ProfileErrorKind::CannotRead, FileErrorKind::SpecialFile}});
#endif
    // Cases with a saved function must succeed with exactly those bytes; a last line without a
    // line end gets CRLF before the appended user section.
    cases.insert(cases.end(), {
        SettingsCase{"NearlyAMegabyteOfOtherSectionsBeforeUser",
                     [](const fs::path& file) { write(file, otherSections() + userSection); },
                     {"1234", "pw"}, [] { return otherSections() + savedUserSection; }},
        SettingsCase{"NearlyAMegabyteOfOtherSectionsAfterUser",
                     [](const fs::path& file) { write(file, userSection + otherSections()); },
                     {"1234", "pw"}, [] { return savedUserSection + otherSections(); }},
        SettingsCase{"NearlyAMegabyteInOneValue",
                     [](const fs::path& file) {
                         // A member ID of megabyte - 100 digits keeps the file under the limit;
                         // loading cuts it to maxProfileValueBytes and the save replaces it
                         // entirely.
                         write(file, "[USER]\r\nIDNM=" + std::string(megabyte - 100, '7') +
                                         "\r\nPSWD=pw\r\n");
                     },
                     {std::string(maxProfileValueBytes, '7'), "pw"},
                     [] { return savedUserSection; }},
        SettingsCase{"NearlyAMegabyteOnOneLineWithoutALineEnd",
                     [](const fs::path& file) { write(file, std::string(megabyte - 100, 'x')); }, {},
                     [] { return std::string(megabyte - 100, 'x') + "\r\n" + savedUserSection; }},
        SettingsCase{"UserSectionTwice",
                     [](const fs::path& file) { write(file, twoUserSections); },
                     {"first", ""},
                     [] {
                         // The first section gets the new IDNM and a PSWD line after it, while
                         // [Other] and the lower-case section keep their bytes.
                         return "[USER]\r\nIDNM=5678\r\nPSWD=new pw\r\n[Other]\r\nx=1\r\n[user]\r\n"
                                "IDNM=second\r\nPSWD=second\r\n";
                     }}});
    return cases;
}

// Names each instance after its case, so names must stay letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileSettings, testing::ValuesIn(settingsCases()),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

} // namespace
