// Advisory locks differ between Windows (LockFileEx) and POSIX systems (flock); this is the one
// file of the core that knows how to take one.
#include "common/FileLock.h"

#include "common/FileFailure.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

namespace belmora::common {
namespace {

using detail::errnoCode;
using detail::errorCode;
using detail::failure;
using detail::folderOf;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Tries to take the lock until the deadline, a short nap between tries; tryLock says whether it
// got it, or gives the error that is not worth waiting out.
template <class TryLock>
std::optional<FileError> takeBefore(Clock::time_point deadline, const fs::path& lockFile,
                                    TryLock tryLock)
{
    auto nap = std::chrono::milliseconds(1);
    for (;;) {
        const auto got = tryLock();
        if (!got)
            return got.error();
        if (got.value())
            return std::nullopt;
        if (Clock::now() >= deadline)
            return FileError{FileErrorKind::Busy, lockFile, {}};
        std::this_thread::sleep_for(nap);
        // Short naps, or a holder that locks again at once would keep a waiter out for good.
        nap = std::min(nap * 2, std::chrono::milliseconds(4));
    }
}

#ifdef _WIN32

HANDLE openLockFile(const fs::path& lockFile, DWORD access)
{
    return CreateFileW(lockFile.c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

#else

FileErrorKind openFailureKind(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return FileErrorKind::NoPermission;
    case EISDIR: return FileErrorKind::IsFolder;
    case ELOOP: // a link in its place, not followed
    case ENXIO: return FileErrorKind::SpecialFile;
    case ENOENT:
    case ENOTDIR: return FileErrorKind::NotFound;
    default: return FileErrorKind::IoError;
    }
}

#endif

} // namespace

fs::path FileLock::lockFileFor(const fs::path& file)
{
    fs::path lockFile = file;
    lockFile += ".lock";
    return lockFile;
}

#ifdef _WIN32

Expected<FileLock, FileError> FileLock::lockBeside(const fs::path& file,
                                                   std::chrono::milliseconds wait)
{
    const auto deadline = Clock::now() + wait;
    const fs::path lockFile = lockFileFor(file);
    const DWORD attributes = GetFileAttributesW(lockFile.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return failure(FileErrorKind::IsFolder, lockFile);
    HANDLE handle = openLockFile(lockFile, GENERIC_READ | GENERIC_WRITE);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        handle = openLockFile(lockFile, GENERIC_READ); // enough to lock a file of another user
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool denied = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
        if (denied && attributes == INVALID_FILE_ATTRIBUTES)
            return failure(FileErrorKind::FolderNotWritable, folderOf(lockFile), errorCode(error));
        if (error == ERROR_PATH_NOT_FOUND)
            return failure(FileErrorKind::NotFound, folderOf(lockFile), errorCode(error));
        return failure(denied ? FileErrorKind::NoPermission : FileErrorKind::IoError, lockFile,
                       errorCode(error));
    }
    FileLock lock(handle);
    lock.held_ = false;
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return failure(FileErrorKind::SpecialFile, lockFile);
    const auto fault = takeBefore(deadline, lockFile, [&]() -> Expected<bool, FileError> {
        OVERLAPPED whole{};
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &whole))
            return true;
        const DWORD error = GetLastError();
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
            return false;
        return failure(FileErrorKind::IoError, lockFile, errorCode(error));
    });
    if (fault)
        return unexpected(*fault);
    lock.held_ = true;
    return lock;
}

void FileLock::release() noexcept
{
    if (handle_ == nullptr)
        return;
    if (held_) {
        OVERLAPPED whole{};
        UnlockFileEx(handle_, 0, 1, 0, &whole);
    }
    CloseHandle(handle_);
    handle_ = nullptr;
}

#else

Expected<FileLock, FileError> FileLock::lockBeside(const fs::path& file,
                                                   std::chrono::milliseconds wait)
{
    const auto deadline = Clock::now() + wait;
    const fs::path lockFile = lockFileFor(file);
    // Never waits in the opening, whatever stands there; a lock file of another user that may
    // not be written can still be locked through reading.
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Readable by all: it holds nothing, and its owner must still be able to lock one that an
    // administrator's save created.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | flags,
                    S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    int error = errno;
    if (fd < 0 && (error == EACCES || error == EPERM || error == EROFS)) {
        fd = ::open(lockFile.c_str(), O_RDONLY | flags);
        // No lock file to read either: why it could not be made is the reason to tell.
        if (fd < 0 && errno != ENOENT)
            error = errno;
    }
    if (fd < 0) {
        struct stat existing {};
        if ((error == EACCES || error == EPERM) && ::lstat(lockFile.c_str(), &existing) != 0)
            return failure(FileErrorKind::FolderNotWritable, folderOf(lockFile), errnoCode(error));
        const FileErrorKind kind = openFailureKind(error);
        return failure(kind, kind == FileErrorKind::NotFound ? folderOf(lockFile) : lockFile,
                       errnoCode(error));
    }
    FileLock lock(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failure(FileErrorKind::IoError, lockFile, errnoCode(errno));
    if (!S_ISREG(status.st_mode))
        return failure(S_ISDIR(status.st_mode) ? FileErrorKind::IsFolder
                                               : FileErrorKind::SpecialFile,
                       lockFile);
    const auto fault = takeBefore(deadline, lockFile, [&]() -> Expected<bool, FileError> {
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno == EWOULDBLOCK)
                return false;
            if (errno != EINTR)
                return failure(FileErrorKind::IoError, lockFile, errnoCode(errno));
        }
    });
    if (fault)
        return unexpected(*fault);
    return lock;
}

void FileLock::release() noexcept
{
    // Closing the only descriptor lets go of the lock.
    if (handle_ >= 0)
        ::close(handle_);
    handle_ = -1;
}

#endif

FileLock::FileLock(FileLock&& other) noexcept
    : handle_(std::exchange(other.handle_, noHandle))
#ifdef _WIN32
      ,
      held_(std::exchange(other.held_, false))
#endif
{}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        release();
        handle_ = std::exchange(other.handle_, noHandle);
#ifdef _WIN32
        held_ = std::exchange(other.held_, false);
#endif
    }
    return *this;
}

FileLock::~FileLock()
{
    release();
}

} // namespace belmora::common
