/*
 * Tests replaceFileAtomically, which writes new contents to a path and returns an empty result on
 * success, or otherwise an error carrying a kind, the path at fault and a system code. The common
 * tests check three things: the old contents are wholly replaced, missing files are created, and
 * the folder holds no leftover entry afterwards. On POSIX systems further tests pin down several
 * rules. They cover the mode bits under a fixed umask, how symbolic and hard links are treated,
 * and refusal of special files. They also cover ownership kept across a root save and which path
 * is named when permission or writing fails. Several tests need root and either skip or switch
 * users through test helpers.
 */
#include "common/AtomicFile.h"

#include "SystemFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <set>
#include <string>

using namespace belmora::common;
using belmora::test::readBytes;
using belmora::test::TempDir;
namespace fs = std::filesystem;

namespace {

TEST(AtomicFile, ReplacesTheContentsWhollyAndLeavesNothingBeside)
{
    TempDir dir;
    const fs::path file = dir.write("settings.ini", "a much longer old content\r\n");
    ASSERT_FALSE(replaceFileAtomically(file, "new\r\n", FilePermissions::OwnerOnly));
    EXPECT_EQ(readBytes(file), "new\r\n");
    // entriesOf lists every name in the folder, so a temporary file left beside the target would
    // make the set larger.
    EXPECT_EQ(belmora::test::entriesOf(dir.path()), std::set<std::string>{"settings.ini"});
}

TEST(AtomicFile, CreatesAndReplacesAFileInAJapaneseFolder)
{
    TempDir dir;
    const fs::path folder = dir.makeJapaneseFolder();
    const fs::path file = folder / u8"設定.ini";
    ASSERT_FALSE(replaceFileAtomically(file, "first\r\n", FilePermissions::OwnerOnly));
    EXPECT_EQ(readBytes(file), "first\r\n");
    // The second save uses LikeTheOldFile so that replacing an existing file under a non-ASCII
    // name is covered too; the expected set converts the same u8 literal with utf8 because
    // entriesOf yields std::string names.
    ASSERT_FALSE(replaceFileAtomically(file, "second\r\n", FilePermissions::LikeTheOldFile));
    EXPECT_EQ(readBytes(file), "second\r\n");
    EXPECT_EQ(belmora::test::entriesOf(folder),
              std::set<std::string>{belmora::test::utf8(u8"設定.ini")});
}

TEST(AtomicFile, CreatesAMissingFile)
{
    TempDir dir;
    const fs::path file = dir.path() / "history.ovd";
    // LikeTheOldFile with no old file still creates the file.
    ASSERT_FALSE(replaceFileAtomically(file, "1,2\r\n", FilePermissions::LikeTheOldFile));
    EXPECT_EQ(readBytes(file), "1,2\r\n");
}

TEST(AtomicFile, FolderInTheWayIsRefusedByName)
{
    TempDir dir;
    const fs::path target = dir.path() / "settings.ini";
    fs::create_directory(target);
    // A file inside the folder shows the folder is left untouched, not removed and recreated.
    dir.write("settings.ini/keep", "kept");
    const auto error = replaceFileAtomically(target, "new", FilePermissions::OwnerOnly);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileErrorKind::IsFolder);
    EXPECT_EQ(error->path, target);
    EXPECT_EQ(readBytes(target / "keep"), "kept");
    EXPECT_EQ(belmora::test::entriesOf(dir.path()), std::set<std::string>{"settings.ini"});
}

TEST(AtomicFile, MissingFolderIsNamed)
{
    TempDir dir;
    const auto error =
        replaceFileAtomically(dir.path() / "gone" / "a.ini", "x", FilePermissions::OwnerOnly);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileErrorKind::NotFound);
    // The first missing component is named, not the file that was asked for.
    EXPECT_EQ(error->path, dir.path() / "gone");
}

#ifndef _WIN32 // mode bits and the umask; Windows keeps access lists

// One row of the mode table: the mode to give an old file before the save (if any), the caller's
// choice, and the mode expected afterwards.
struct PermissionCase {
    const char* name;
    std::optional<unsigned> oldMode; // none: no old file
    FilePermissions permissions;
    unsigned expected; // with the umask at 022
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const PermissionCase& c, std::ostream* os)
{
    *os << c.name;
}

class Permissions : public testing::TestWithParam<PermissionCase> {};

TEST_P(Permissions, FollowTheCallersChoice)
{
    const PermissionCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir.path() / "file";
    if (c.oldMode) {
        dir.write("file", "old");
        ::chmod(file.c_str(), *c.oldMode);
    }
    // The umask is fixed at 022 only around the call and restored right after, so the expected
    // modes do not depend on the runner's umask; e.g. a new file's 0644 equals 0666 masked by 022.
    const mode_t oldMask = ::umask(022);
    const auto error = replaceFileAtomically(file, "new", c.permissions);
    ::umask(oldMask);
    ASSERT_FALSE(error) << error->code.message();
    EXPECT_EQ(belmora::test::modeOf(file), c.expected);
    EXPECT_EQ(readBytes(file), "new");
}

// OwnerOnly ends at 0600 in every row, whatever the old mode; LikeTheOldFile keeps an old file's
// bits and, with no old file, gives the umask's result.
INSTANTIATE_TEST_SUITE_P(
    Cases, Permissions,
    testing::Values(
        PermissionCase{"NewSecret", std::nullopt, FilePermissions::OwnerOnly, 0600},
        PermissionCase{"SecretReadableByAllIsTightened", 0644, FilePermissions::OwnerOnly, 0600},
        PermissionCase{"SecretOpenToAllIsTightened", 0666, FilePermissions::OwnerOnly, 0600},
        PermissionCase{"NewFileTakesTheUmask", std::nullopt, FilePermissions::LikeTheOldFile, 0644},
        PermissionCase{"OldFileKeepsItsBits", 0640, FilePermissions::LikeTheOldFile, 0640},
        PermissionCase{"OldOwnerOnlyFileStaysSo", 0600, FilePermissions::LikeTheOldFile, 0600}),
    [](const testing::TestParamInfo<PermissionCase>& info) {
        return std::string(info.param.name);
    });

TEST(AtomicFile, HardLinkedFileIsReplacedNotWrittenThrough)
{
    TempDir dir;
    const fs::path other = dir.write("other.txt", "someone else's text");
    const fs::path file = dir.path() / "settings.ini";
    // The hard link shares one inode with other.txt, so writing in place would change both names.
    fs::create_hard_link(other, file);
    ASSERT_FALSE(replaceFileAtomically(file, "new", FilePermissions::OwnerOnly));
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_EQ(readBytes(other), "someone else's text");
    // The other name keeps 0644, showing that OwnerOnly's 0600 went only to the new file.
    EXPECT_EQ(belmora::test::modeOf(other), 0644u);
}

TEST(AtomicFile, LinkIsKeptAndItsTargetReplacedInItsOwnFolder)
{
    TempDir dir;
    fs::create_directory(dir.path() / "real");
    const fs::path target = dir.write("real/settings.ini", "old");
    fs::create_directory(dir.path() / "program");
    const fs::path link = dir.path() / "program" / "settings.ini";
    // The relative link target is resolved from the link's own folder, program/.
    fs::create_symlink("../real/settings.ini", link);

    ASSERT_FALSE(replaceFileAtomically(link, "new", FilePermissions::OwnerOnly));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "../real/settings.ini");
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(belmora::test::modeOf(target), 0600u);
    // Neither folder may hold a temporary file, and the link in program/ must still be the only
    // entry there.
    EXPECT_EQ(belmora::test::entriesOf(dir.path() / "real"), std::set<std::string>{"settings.ini"});
    EXPECT_EQ(belmora::test::entriesOf(dir.path() / "program"),
              std::set<std::string>{"settings.ini"});
}

TEST(AtomicFile, LinkToNothingYetCreatesItsTarget)
{
    TempDir dir;
    const fs::path link = dir.path() / "settings.ini";
    // An absolute link to a file that does not exist yet.
    fs::create_symlink(dir.path() / "elsewhere.ini", link);
    ASSERT_FALSE(replaceFileAtomically(link, "new", FilePermissions::OwnerOnly));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(dir.path() / "elsewhere.ini"), "new");
}

TEST(AtomicFile, LoopOfLinksIsRefusedAndLeftAsItWas)
{
    TempDir dir;
    const fs::path a = dir.path() / "a.ini";
    const fs::path b = dir.path() / "b.ini";
    // Each link points at the other, so resolving either never ends.
    fs::create_symlink(b, a);
    fs::create_symlink(a, b);
    const auto error = replaceFileAtomically(a, "new", FilePermissions::OwnerOnly);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileErrorKind::IoError);
    // The loop surfaces as an IoError carrying the portable code for ELOOP, not as a kind of its
    // own.
    EXPECT_EQ(error->code, std::make_error_code(std::errc::too_many_symbolic_link_levels));
    EXPECT_TRUE(fs::is_symlink(a));
    EXPECT_TRUE(fs::is_symlink(b));
    EXPECT_EQ(belmora::test::entriesOf(dir.path()), (std::set<std::string>{"a.ini", "b.ini"}));
}

#ifndef _WIN32 // owners are POSIX users here
TEST(AtomicFile, AdministratorsSaveKeepsTheOwnersFile)
{
    if (!belmora::test::runningAsRoot())
        GTEST_SKIP() << "only root can save a file that belongs to another user";
    TempDir dir;
    const fs::path file = dir.write("settings.ini", "old");
    const auto owner = belmora::test::ordinaryUser();
    // Only root may chown; the old file is handed to an ordinary user before root saves it.
    ASSERT_EQ(::chown(file.c_str(), owner.uid, owner.gid), 0);
    ASSERT_FALSE(replaceFileAtomically(file, "new", FilePermissions::OwnerOnly));
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, owner.uid);
    EXPECT_EQ(status.st_gid, owner.gid);
    // Only permission bits are compared; the file type bits are masked off.
    EXPECT_EQ(status.st_mode & 07777, 0600U);
    EXPECT_EQ(readBytes(file), "new");
}
#endif

TEST(AtomicFile, LinkOfAnotherUserIsNotFollowed)
{
    if (!belmora::test::runningAsRoot())
        GTEST_SKIP() << "only root can make a link that belongs to another user";
    TempDir dir;
    const fs::path mine = dir.write("mine.txt", "my own file");
    const fs::path link = dir.path() / "settings.ini";
    fs::create_symlink(mine, link);
    const auto nobody = belmora::test::ordinaryUser();
    // lchown changes the owner of the link itself, not of the file it points to.
    ASSERT_EQ(::lchown(link.c_str(), nobody.uid, nobody.gid), 0);

    const auto error = replaceFileAtomically(link, "new", FilePermissions::OwnerOnly);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileErrorKind::LinkNotOwned);
    EXPECT_EQ(error->path, link);
    EXPECT_EQ(readBytes(mine), "my own file");
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST(AtomicFile, SpecialFilesAreRefusedWithoutBeingOpened)
{
    TempDir dir;
    const fs::path fifo = dir.path() / "fifo";
    belmora::test::makeFifo(fifo);
    const fs::path zero = dir.path() / "zero";
    // Reading /dev/zero never reaches an end, so only a refusal before reading lets the child
    // finish in time.
    fs::create_symlink("/dev/zero", zero);
    // Each target runs in its own child under a ten-second limit, so a blocking open on the fifo
    // or an endless read cannot stall the test process.
    for (const fs::path& target : {fifo, zero}) {
        const bool ended = belmora::test::endsInChild(
            [&] {
                const auto error = replaceFileAtomically(target, "x", FilePermissions::OwnerOnly);
                // Exit status 1 tells the parent that the result was not a SpecialFile refusal.
                if (!error || error->kind != FileErrorKind::SpecialFile)
                    ::_exit(1);
            },
            std::chrono::seconds(10));
        ASSERT_TRUE(ended) << target << " was not refused as a special file";
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(belmora::test::entriesOf(dir.path()), (std::set<std::string>{"fifo", "zero"}));
}

TEST(AtomicFile, FileTheUserMayNotWriteIsNotReplacedThroughTheFolder)
{
    TempDir dir;
    // The file gets mode 0444, so nobody has write permission on it, while the folder stays
    // writable and a rename over the file would succeed; the error must still name the file.
    const fs::path file = dir.write("settings.ini", "read-only");
    ::chmod(file.c_str(), 0444);
    belmora::test::runAsOwnerOf(dir.path(), [&] { // root may write any file and any folder
        const auto error = replaceFileAtomically(file, "new", FilePermissions::OwnerOnly);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, FileErrorKind::NoPermission);
        EXPECT_EQ(error->path, file);
    });
    EXPECT_EQ(readBytes(file), "read-only");
    EXPECT_EQ(belmora::test::modeOf(file), 0444u);
}

TEST(AtomicFile, FolderTheUserMayNotWriteIsNamed)
{
    TempDir dir;
    const fs::path file = dir.write("settings.ini", "old");
    ::chmod(file.c_str(), 0644);
    belmora::test::runAsOwnerOf(dir.path(), [&] { // root may write any file and any folder
        // The folder is made read-only within the owner's context and set back to 0755 before the
        // assertions, because an ASSERT returns from the lambda at once.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
        const auto error = replaceFileAtomically(file, "new", FilePermissions::OwnerOnly);
        ::chmod(dir.path().c_str(), 0755);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, FileErrorKind::FolderNotWritable);
        // Here the folder is named, not the file.
        EXPECT_EQ(error->path, dir.path());
    });
    EXPECT_EQ(readBytes(file), "old");
}

TEST(AtomicFile, FailedWriteLeavesTheFileAndNoTemporaryFile)
{
    TempDir dir;
    const fs::path file = dir.write("settings.ini", "old");
    // A file size limit makes writing fail for any user, root included.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // 1024 bytes allowed against 4096 to write, so the write fails partway through.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the handler are put back right after the call and before any assertion, so a
    // failure does not leave them in place for later tests.
    const auto error =
        replaceFileAtomically(file, std::string(4096, 'x'), FilePermissions::OwnerOnly);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileErrorKind::IoError);
    // file_too_large is the portable name for EFBIG.
    EXPECT_EQ(error->code, std::errc::file_too_large);
    EXPECT_EQ(readBytes(file), "old");
    // The partly written temporary file must be gone.
    EXPECT_EQ(belmora::test::entriesOf(dir.path()), std::set<std::string>{"settings.ini"});
}

#endif

} // namespace
