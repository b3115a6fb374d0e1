#pragma once

#include "common/Expected.h"
#include "common/FileError.h"

#include <chrono>
#include <filesystem>

namespace belmora::common {

// An advisory lock that processes agree on before they read, change and write a file: it is held
// on a lock file beside the file (its name followed by ".lock"), which is created when missing and
// left in place (removing it would let a later process lock a different file than a waiting one).
// The lock goes with this object, and with the process if it ends first: a lock file that stays
// behind never blocks.
class FileLock {
public:
    // Waits at most `wait` for another holder to let go (Busy after that). A lock file the user
    // may not open gives NoPermission; anything but a regular file in its place, SpecialFile or
    // IsFolder. A link at the lock file's name is not followed.
    static Expected<FileLock, FileError> lockBeside(const std::filesystem::path& file,
                                                    std::chrono::milliseconds wait);

    // The lock file that guards file.
    static std::filesystem::path lockFileFor(const std::filesystem::path& file);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
#ifdef _WIN32
    using Handle = void*; // a HANDLE
    static constexpr Handle noHandle = nullptr;
#else
    using Handle = int; // a file descriptor
    static constexpr Handle noHandle = -1;
#endif
    explicit FileLock(Handle handle) : handle_(handle) {}
    void release() noexcept;

    Handle handle_;
#ifdef _WIN32
    bool held_ = true; // whether the byte is locked, not only the file open
#endif
};

} // namespace belmora::common
