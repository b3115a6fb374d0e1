/*
 * Tests FileLock, which guards a file through a separate lock file beside it, named by lockFileFor
 * as the file name with ".lock" added. lockBeside waits up to the given time and returns either a
 * lock object or an error with a kind and path. The lock is held as long as that object lives, or
 * the object it was moved into. After release the lock file stays on disk, and the guarded file
 * itself is never created. The POSIX-only tests check three rules. A lock left by an ended process
 * does not block. Links, fifos and folders in the lock file's place are refused. Ownership and
 * folder permissions are handled as expected.
 */
#include "common/FileLock.h"

#include "SystemFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace belmora::common;
using belmora::test::TempDir;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

TEST(FileLock, SecondHolderWaitsAndIsToldBusy)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    auto first = FileLock::lockBeside(file, milliseconds(0));
    ASSERT_TRUE(first);
    // The second caller waits its 50 ms, then reports Busy and names the lock file, not the
    // guarded file.
    const auto second = FileLock::lockBeside(file, milliseconds(50));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().kind, FileErrorKind::Busy);
    EXPECT_EQ(second.error().path, FileLock::lockFileFor(file));
}

TEST(FileLock, GoesWithTheObjectAndLeavesTheLockFile)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    {
        const auto lock = FileLock::lockBeside(file, milliseconds(0));
        ASSERT_TRUE(lock);
    }
    // This succeeds only because the block above ended and its lock was released.
    EXPECT_TRUE(FileLock::lockBeside(file, milliseconds(0)));
    EXPECT_EQ(FileLock::lockFileFor(file), dir.path() / "settings.ini.lock");
    EXPECT_TRUE(fs::is_regular_file(FileLock::lockFileFor(file)));
    // Locking never creates settings.ini itself.
    EXPECT_FALSE(fs::exists(file));
}

TEST(FileLock, MovedLockIsHeldOnce)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    auto lock = FileLock::lockBeside(file, milliseconds(0));
    ASSERT_TRUE(lock);
    {
        // The moved-from object in lock still exists after this block, so the success below shows
        // the release came from destroying moved alone.
        FileLock moved = std::move(lock).value();
        EXPECT_FALSE(FileLock::lockBeside(file, milliseconds(0)));
    }
    EXPECT_TRUE(FileLock::lockBeside(file, milliseconds(0)));
}

TEST(FileLock, FolderInThePlaceOfTheLockFileIsNamed)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    fs::create_directory(FileLock::lockFileFor(file));
    const auto lock = FileLock::lockBeside(file, milliseconds(0));
    ASSERT_FALSE(lock);
    EXPECT_EQ(lock.error().kind, FileErrorKind::IsFolder);
    EXPECT_EQ(lock.error().path, FileLock::lockFileFor(file));
}

#ifndef _WIN32 // the process that ends holding the lock is made with fork
TEST(FileLock, LockOfAProcessThatEndedNeverBlocks)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    // The child takes the lock and leaves through _exit, which skips destructors, so only the
    // system's cleanup of the ended process can free the lock.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto lock = FileLock::lockBeside(file, milliseconds(0));
        // Ends without letting go, as a program that crashes in the middle of a save.
        ::_exit(lock ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit status 0 proves the child really held the lock.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(FileLock::lockBeside(file, milliseconds(0)));
}

TEST(FileLock, LinkInThePlaceOfTheLockFileIsNotFollowed)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    // A dangling link in the lock file's place; following it would create "elsewhere".
    fs::create_symlink(dir.path() / "elsewhere", FileLock::lockFileFor(file));
    const auto lock = FileLock::lockBeside(file, milliseconds(0));
    ASSERT_FALSE(lock);
    EXPECT_EQ(lock.error().kind, FileErrorKind::SpecialFile);
    EXPECT_FALSE(fs::exists(dir.path() / "elsewhere"));
}

TEST(FileLock, FifoInThePlaceOfTheLockFileIsRefusedAtOnce)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    belmora::test::makeFifo(FileLock::lockFileFor(file));
    // Opening a fifo can block, so the check runs in a child under a ten-second limit.
    const bool ended = belmora::test::endsInChild(
        [&] {
            const auto lock = FileLock::lockBeside(file, milliseconds(0));
            if (lock || lock.error().kind != FileErrorKind::SpecialFile)
                ::_exit(1);
        },
        std::chrono::seconds(10));
    ASSERT_TRUE(ended);
}

TEST(FileLock, LockFileMadeByAnAdministratorsSaveStillLocksForTheOwner)
{
    if (!belmora::test::runningAsRoot())
        GTEST_SKIP() << "only root can make a lock file that belongs to another user";
    TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    // The folder is handed to an ordinary user. Root then locks once; the lock, being a temporary,
    // is released at once and leaves behind a lock file that root created.
    const auto owner = belmora::test::giveToOrdinaryUser(dir.path());
    ASSERT_TRUE(FileLock::lockBeside(file, milliseconds(0)));
    belmora::test::runAs(owner, [&] {
        const auto lock = FileLock::lockBeside(file, milliseconds(0));
        // The owner must still be able to open and lock that root-made file.
        EXPECT_TRUE(lock) << (lock ? "" : lock.error().code.message());
    });
}

TEST(FileLock, FolderTheUserMayNotWriteIsNamed)
{
    TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    const auto check = [&] {
        // The folder is set back to 0755 before the assertions, because an ASSERT returns from the
        // lambda early.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
        const auto lock = FileLock::lockBeside(file, milliseconds(0));
        ::chmod(dir.path().c_str(), 0755);
        ASSERT_FALSE(lock);
        EXPECT_EQ(lock.error().kind, FileErrorKind::FolderNotWritable);
        EXPECT_EQ(lock.error().path, dir.path());
    };
    belmora::test::runAsOwnerOf(dir.path(), check); // root may write any folder
}
#endif

} // namespace
