/*
 * Tests readRegularFile, which returns a file's whole contents as a string, or an error with a
 * kind and the path as given, refusing anything larger than the limit passed in. A table of cases
 * builds each path in a fresh TempDir. It covers sizes at and just over the limit, missing paths
 * and folders. On POSIX it adds links, a fifo, a link to /dev/zero and a socket. On POSIX each
 * case is first read in a forked child under a ten-second limit, so a read that would block fails
 * instead of hanging. It is then read again in the test process for readable assertions. Separate
 * tests cover files that report size zero and a file the user may not read.
 */
#include "common/RegularFile.h"

#include "SystemFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <functional>
#include <string>
#include <vector>

using namespace belmora::common;
using belmora::test::TempDir;
namespace fs = std::filesystem;

namespace {

// 64 KiB; the cases use exactly this size and one byte more.
constexpr std::size_t limit = 64 * 1024;

struct ReadCase {
    const char* name;
    // Creates the file or other object inside the given folder and returns the path to read.
    std::function<fs::path(const TempDir& dir)> make;
    std::optional<std::size_t> size; // of what is read, or none when refused
    // Looked at only when size is empty.
    FileErrorKind refusal{};
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadRegularFile : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadRegularFile, ReadsOrRefusesAtOnce)
{
    const ReadCase& c = GetParam();
    TempDir dir;
    const fs::path path = c.make(dir);
#ifndef _WIN32 // the time limit runs the read in a forked child
    // Run apart, so that a read that would wait for ever fails the test instead of holding it.
    const bool ended = belmora::test::endsInChild(
        [&] {
            const auto read = readRegularFile(path, limit);
            // A case passes when the read succeeds with the expected size, or, for a refusal,
            // fails with the expected kind and names the path as given, which for the link cases
            // is the link, not its target.
            const bool asExpected =
                c.size ? read && read->size() == *c.size
                       : !read && read.error().kind == c.refusal && read.error().path == path;
            if (!asExpected)
                ::_exit(1);
        },
        std::chrono::seconds(10));
    ASSERT_TRUE(ended) << "not as expected, or still waiting after 10 s";
#endif
    // Repeated in the test process so that a failure shows which part differs; on POSIX this runs
    // only after the child has shown that the read returns.
    const auto read = readRegularFile(path, limit);
    if (c.size) {
        // On failure the error kind is printed as an integer.
        ASSERT_TRUE(read) << static_cast<int>(read.error().kind);
        EXPECT_EQ(read->size(), *c.size);
    } else {
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().kind, c.refusal);
        EXPECT_EQ(read.error().path, path);
    }
}

// Writes size bytes of 'x' to a file named "file", the name the link case points at.
fs::path sized(const TempDir& dir, std::size_t size)
{
    return dir.write("file", std::string(size, 'x'));
}

std::vector<ReadCase> readCases()
{
    // The limit is inclusive: 65536 bytes are read, while 65537 are refused as TooLarge.
    std::vector<ReadCase> cases{
        ReadCase{"Empty", [](const TempDir& dir) { return sized(dir, 0); }, 0},
        ReadCase{"UpToTheLimit", [](const TempDir& dir) { return sized(dir, limit); }, limit},
        ReadCase{"OneByteOverTheLimit", [](const TempDir& dir) { return sized(dir, limit + 1); },
                 std::nullopt, FileErrorKind::TooLarge},
        ReadCase{"Missing", [](const TempDir& dir) { return dir.path() / "none"; }, std::nullopt,
                 FileErrorKind::NotFound},
        ReadCase{"Folder",
                 [](const TempDir& dir) {
                     fs::create_directory(dir.path() / "folder");
                     return dir.path() / "folder";
                 },
                 std::nullopt, FileErrorKind::IsFolder}};
#ifndef _WIN32 // FIFOs are POSIX files; links need a privilege on Windows
    cases.insert(cases.end(), {ReadCase{"LinkToAFile",
                                        [](const TempDir& dir) {
                                            sized(dir, 10);
                                            // The relative target "file" resolves inside the same
                                            // folder.
                                            fs::create_symlink("file", dir.path() / "link");
                                            return dir.path() / "link";
                                        },
                                        10},
                               ReadCase{"FifoWithoutWriter",
                                        [](const TempDir& dir) {
                                            // A fifo with no writer, where an open for reading
                                            // would wait.
                                            belmora::test::makeFifo(dir.path() / "fifo");
                                            return dir.path() / "fifo";
                                        },
                                        std::nullopt, FileErrorKind::SpecialFile},
                               ReadCase{"LinkToDevZero",
                                        [](const TempDir& dir) {
                                            // A read of /dev/zero never reaches an end, so it has
                                            // to be refused before any reading.
                                            fs::create_symlink("/dev/zero", dir.path() / "zero");
                                            return dir.path() / "zero";
                                        },
                                        std::nullopt, FileErrorKind::SpecialFile},
                               ReadCase{"Socket",
                                        [](const TempDir& dir) {
                                            belmora::test::makeSocket(dir.path() / "socket");
                                            return dir.path() / "socket";
                                        },
                                        std::nullopt, FileErrorKind::SpecialFile}});
#endif
    return cases;
}

// ValuesIn calls readCases once at registration, after the platform cases have been added.
INSTANTIATE_TEST_SUITE_P(Files, ReadRegularFile, testing::ValuesIn(readCases()),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

#ifdef __linux__
// The system's own files tell no size: they are read to their end, within the limit.
TEST(ReadRegularFile, FileWithoutAToldSizeIsReadToItsEndWithinTheLimit)
{
    const fs::path status = "/proc/self/status";
    // Files under /proc report size 0 even though they have content, so a read that trusted the
    // told size would return nothing.
    ASSERT_EQ(fs::file_size(status), 0U);
    const auto whole = readRegularFile(status, limit);
    ASSERT_TRUE(whole) << whole.error().code.message();
    EXPECT_TRUE(whole->starts_with("Name:")) << *whole;
    EXPECT_NE(whole->find("\nPid:"), std::string::npos);
    EXPECT_GT(whole->size(), 100U);

    // With a 100-byte limit, the same file (over 100 bytes, as checked above) is refused as
    // TooLarge rather than cut short.
    const auto cut = readRegularFile(status, 100);
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error().kind, FileErrorKind::TooLarge);
}
#endif

#ifndef _WIN32 // chmod and geteuid; Windows keeps access lists
TEST(ReadRegularFile, FileTheUserMayNotReadIsRefused)
{
    TempDir dir;
    // Mode 0200 leaves only write permission for the owner, so reading is denied.
    const fs::path file = sized(dir, 10);
    ::chmod(file.c_str(), 0200);
    const auto check = [&] {
        const auto read = readRegularFile(file, limit);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().kind, FileErrorKind::NoPermission);
    };
    // An ordinary user runs the check directly.
    if (!belmora::test::runningAsRoot()) {
        check();
        return;
    }
    // Root reads any file; the ordinary user may not read root's.
    belmora::test::runAs(belmora::test::ordinaryUser(), check);
}
#endif

} // namespace
