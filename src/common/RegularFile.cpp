// Opening without blocking and telling a regular file from a pipe or a device differ between
// Windows and POSIX systems; this is the one file of the core that knows how to read one.
#include "common/RegularFile.h"

#include "common/FileFailure.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstddef>
#include <optional>

namespace belmora::common {
namespace {

using detail::errnoCode;
using detail::errorCode;
using detail::failure;

// Reads until the end, expecting about expectedSize bytes; readSome gives the count read (0 at
// the end) or nullopt on an error, which lastError then describes. One byte more than allowed is
// asked for, so a file that grew while it was read is refused too.
template <class ReadSome, class LastError>
Expected<std::string, FileError> readAll(const std::filesystem::path& path,
                                         unsigned long long expectedSize, std::size_t maxBytes,
                                         ReadSome readSome, LastError lastError)
{
    if (expectedSize > maxBytes)
        return failure(FileErrorKind::TooLarge, path);
    std::string bytes(static_cast<std::size_t>(expectedSize) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes)
                return failure(FileErrorKind::TooLarge, path);
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const auto read = readSome(bytes.data() + got, bytes.size() - got);
        if (!read)
            return failure(FileErrorKind::IoError, path, lastError());
        if (*read == 0)
            break;
        got += static_cast<std::size_t>(*read);
    }
    bytes.resize(got);
    return bytes;
}

#ifdef _WIN32

std::error_code lastError()
{
    return errorCode(GetLastError());
}

FileErrorKind openFailureKind(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return FileErrorKind::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileErrorKind::NoPermission;
    case ERROR_PIPE_BUSY: return FileErrorKind::SpecialFile;
    default: return FileErrorKind::IoError;
    }
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

Expected<std::string, FileError> readFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return failure(openFailureKind(GetLastError()), path, lastError());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return failure(FileErrorKind::IsFolder, path);
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return failure(openFailureKind(GetLastError()), path, lastError());
    // Pipes, consoles and devices such as NUL are not files on a disk.
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return failure(FileErrorKind::SpecialFile, path);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size))
        return failure(FileErrorKind::IoError, path, lastError());
    return readAll(
        path, static_cast<unsigned long long>(size.QuadPart), maxBytes,
        [&](char* buffer, std::size_t wanted) -> std::optional<std::ptrdiff_t> {
            DWORD read = 0;
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wanted, 1u << 20));
            if (!ReadFile(file.get(), buffer, chunk, &read, nullptr))
                return std::nullopt;
            return static_cast<std::ptrdiff_t>(read);
        },
        lastError);
}

#else

FileErrorKind openFailureKind(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return FileErrorKind::NotFound;
    case EACCES:
    case EPERM: return FileErrorKind::NoPermission;
    case ENXIO: // a socket, or a device without its driver
    case ENODEV:
    case EWOULDBLOCK: // a device that would make the opening wait
        return FileErrorKind::SpecialFile;
    default: return FileErrorKind::IoError;
    }
}

std::optional<FileErrorKind> refusedType(mode_t mode)
{
    if (S_ISDIR(mode))
        return FileErrorKind::IsFolder;
    if (!S_ISREG(mode))
        return FileErrorKind::SpecialFile;
    return std::nullopt;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

Expected<std::string, FileError> readFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    // Looked at before opening, since opening some devices already does something.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return failure(openFailureKind(errno), path, errnoCode(errno));
    if (const auto refused = refusedType(before.st_mode))
        return failure(*refused, path);

    // Without O_NONBLOCK a pipe put there in the meantime would hold the opening until a writer
    // comes; the type is checked again on what was actually opened.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return failure(openFailureKind(errno), path, errnoCode(errno));
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        return failure(FileErrorKind::IoError, path, errnoCode(errno));
    if (const auto refused = refusedType(opened.st_mode))
        return failure(*refused, path);
    return readAll(
        path, static_cast<unsigned long long>(opened.st_size), maxBytes,
        [&](char* buffer, std::size_t wanted) -> std::optional<std::ptrdiff_t> {
            for (;;) {
                const ssize_t read = ::read(file.get(), buffer, wanted);
                if (read >= 0)
                    return read;
                if (errno != EINTR)
                    return std::nullopt;
            }
        },
        [] { return errnoCode(errno); });
}

#endif

} // namespace

Expected<std::string, FileError> readRegularFile(const std::filesystem::path& path,
                                                 std::size_t maxBytes)
{
    return readFile(path, maxBytes);
}

} // namespace belmora::common
