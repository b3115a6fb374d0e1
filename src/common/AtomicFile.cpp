// Flushing to disk, renaming over an existing file and file permissions differ between Windows
// and POSIX systems; this is the one file of the core that knows how.
#include "common/AtomicFile.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>

namespace belmora::common {
namespace {

AtomicWriteError failure(AtomicWriteStage stage, std::error_code code)
{
    return AtomicWriteError{stage, code};
}

#ifdef _WIN32

std::error_code lastError()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

std::optional<std::error_code> writeAndFlush(const std::filesystem::path& file,
                                             std::string_view bytes)
{
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return lastError();
    std::optional<std::error_code> fault;
    while (!bytes.empty() && !fault) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr))
            fault = lastError();
        else if (written == 0)
            fault = std::make_error_code(std::errc::io_error);
        else
            bytes.remove_prefix(written);
    }
    if (!fault && !FlushFileBuffers(handle))
        fault = lastError();
    if (!CloseHandle(handle) && !fault)
        fault = lastError();
    if (fault)
        DeleteFileW(file.c_str());
    return fault;
}

std::optional<std::error_code> renameOver(const std::filesystem::path& from,
                                          const std::filesystem::path& to)
{
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return lastError();
    return std::nullopt;
}

void removeQuietly(const std::filesystem::path& file)
{
    DeleteFileW(file.c_str());
}

#else

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// Owner-only for a new file, since it may hold a password; otherwise the old file's mode and,
// where allowed, its owner, so that saving as another user does not lock the owner out.
struct Ownership {
    mode_t mode = S_IRUSR | S_IWUSR;
    std::optional<std::pair<uid_t, gid_t>> owner;
};

Ownership ownershipFor(const std::filesystem::path& target)
{
    Ownership result;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        result.mode = old.st_mode & 07777;
        result.owner = std::pair{old.st_uid, old.st_gid};
    }
    return result;
}

std::optional<std::error_code> writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

std::optional<std::error_code> writeAndFlush(const std::filesystem::path& file,
                                             std::string_view bytes, const Ownership& ownership)
{
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, ownership.mode);
    if (fd < 0)
        return lastError();
    std::optional<std::error_code> fault = writeAll(fd, bytes);
    if (ownership.owner && ::fchown(fd, ownership.owner->first, ownership.owner->second) != 0) {
        // Only allowed to a privileged user; an ordinary user's own file needs no change.
    }
    // The temporary file may be a left-over with other permissions; the umask must not apply.
    if (!fault && ::fchmod(fd, ownership.mode) != 0)
        fault = lastError();
    if (!fault && ::fsync(fd) != 0)
        fault = lastError();
    if (::close(fd) != 0 && !fault)
        fault = lastError();
    if (fault)
        ::unlink(file.c_str());
    return fault;
}

std::optional<std::error_code> renameOver(const std::filesystem::path& from,
                                          const std::filesystem::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return lastError();
    // Make the rename itself durable; the new contents are in place even if this fails.
    auto folder = to.parent_path();
    if (folder.empty())
        folder = ".";
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return std::nullopt;
}

void removeQuietly(const std::filesystem::path& file)
{
    ::unlink(file.c_str());
}

#endif

} // namespace

std::filesystem::path temporaryPathFor(const std::filesystem::path& target)
{
    auto temporary = target;
    temporary += ".tmp";
    return temporary;
}

std::optional<AtomicWriteError> replaceFileAtomically(const std::filesystem::path& target,
                                                      std::string_view bytes)
{
    const auto temporary = temporaryPathFor(target);
#ifdef _WIN32
    if (auto fault = writeAndFlush(temporary, bytes)) {
#else
    if (auto fault = writeAndFlush(temporary, bytes, ownershipFor(target))) {
#endif
        return failure(AtomicWriteStage::WriteTemporary, *fault);
    }
    if (auto fault = renameOver(temporary, target)) {
        removeQuietly(temporary);
        return failure(AtomicWriteStage::Replace, *fault);
    }
    return std::nullopt;
}

} // namespace belmora::common
