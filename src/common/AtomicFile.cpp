// Creating a file exclusively, flushing it to disk, renaming it over another and file
// permissions differ between Windows and POSIX systems; this is the one file of the core that
// knows how to replace a file.
#include "common/AtomicFile.h"

#include "common/FileFailure.h"

#include "common/Expected.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace belmora::common {
namespace {

using detail::errnoCode;
using detail::errorCode;
using detail::failure;
using detail::folderOf;

namespace fs = std::filesystem;

// More links in a row than this is a loop (as the system itself counts).
constexpr int maxLinksFollowed = 40;
// Unique names make a clash all but impossible; the limit only ends a folder gone mad.
constexpr int maxNameAttempts = 100;

// "<name>.<12 random hex digits>.tmp" beside the file.
fs::path temporaryNameFor(const fs::path& target)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::random_device entropy;
    const std::uint64_t bits = (std::uint64_t{entropy()} << 32) ^ entropy();
    std::string suffix = ".";
    for (int i = 0; i < 12; ++i)
        suffix += hexDigits[(bits >> (4 * i)) & 0xF];
    fs::path temporary = target;
    temporary += suffix + ".tmp";
    return temporary;
}

#ifdef _WIN32

// Where the link at path leads, or nullopt when path is no link (or nothing at all).
Expected<std::optional<fs::path>, FileError> linkTarget(const fs::path& path)
{
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (ec && status.type() != fs::file_type::not_found)
        return failure(FileErrorKind::IoError, path, ec);
    if (status.type() != fs::file_type::symlink)
        return std::optional<fs::path>();
    const fs::path text = fs::read_symlink(path, ec);
    if (ec)
        return failure(FileErrorKind::IoError, path, ec);
    return std::optional<fs::path>(text.is_absolute() ? text : path.parent_path() / text);
}

struct Existing {
    bool exists = false;
    DWORD attributes = 0;
};

Expected<Existing, FileError> inspect(const fs::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return Existing{};
        if (error == ERROR_PATH_NOT_FOUND)
            return failure(FileErrorKind::NotFound, folderOf(path), errorCode(error));
        return failure(FileErrorKind::IoError, path, errorCode(error));
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return failure(FileErrorKind::IsFolder, path);
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return failure(FileErrorKind::SpecialFile, path);
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return failure(FileErrorKind::NoPermission, path, errorCode(ERROR_ACCESS_DENIED));
    return Existing{true, attributes};
}

// A security descriptor whose only entry gives the current user full access, inherited from
// nowhere: the Windows form of a file readable and writable by its owner only.
class OwnerOnlySecurity {
public:
    OwnerOnlySecurity()
    {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return;
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::string buffer(size, '\0');
        LPWSTR sid = nullptr;
        if (size != 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
            ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
            const std::wstring sddl = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
            ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                 &descriptor_, nullptr);
            LocalFree(sid);
        }
        CloseHandle(token);
    }
    ~OwnerOnlySecurity()
    {
        if (descriptor_ != nullptr)
            LocalFree(descriptor_);
    }
    OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
    OwnerOnlySecurity& operator=(const OwnerOnlySecurity&) = delete;

    SECURITY_ATTRIBUTES* attributes()
    {
        if (descriptor_ == nullptr)
            return nullptr;
        attributes_.nLength = sizeof(attributes_);
        attributes_.lpSecurityDescriptor = descriptor_;
        attributes_.bInheritHandle = FALSE;
        return &attributes_;
    }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

FileErrorKind creationFailureKind(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED: return FileErrorKind::FolderNotWritable;
    case ERROR_PATH_NOT_FOUND: return FileErrorKind::NotFound;
    default: return FileErrorKind::IoError;
    }
}

std::optional<FileError> writeAndFlush(HANDLE file, const fs::path& path, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return FileError{FileErrorKind::IoError, path, errorCode(GetLastError())};
        if (written == 0)
            return FileError{FileErrorKind::IoError, path,
                             std::make_error_code(std::errc::io_error)};
        bytes.remove_prefix(written);
    }
    if (!FlushFileBuffers(file))
        return FileError{FileErrorKind::IoError, path, errorCode(GetLastError())};
    return std::nullopt;
}

std::optional<FileError> replaceResolved(const fs::path& target, std::string_view bytes,
                                         FilePermissions permissions)
{
    const auto existing = inspect(target);
    if (!existing)
        return existing.error();
    // Made only for a secret: it asks the system for the user's identity.
    std::optional<OwnerOnlySecurity> ownerOnly;
    SECURITY_ATTRIBUTES* security = nullptr;
    if (permissions == FilePermissions::OwnerOnly) {
        security = ownerOnly.emplace().attributes();
        if (security == nullptr)
            return FileError{FileErrorKind::IoError, target, errorCode(GetLastError())};
    }
    // The old file's hidden, system and archive marks go over to the new one.
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (permissions == FilePermissions::LikeTheOldFile && existing->exists) {
        const DWORD kept =
            existing->attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (kept != 0)
            attributes = kept;
    }

    const fs::path folder = folderOf(target);
    fs::path temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = temporaryNameFor(target);
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, security, CREATE_NEW, attributes,
                           nullptr);
        if (file != INVALID_HANDLE_VALUE)
            break;
        const DWORD error = GetLastError();
        if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) ||
            attempt + 1 == maxNameAttempts)
            return FileError{creationFailureKind(error), folder, errorCode(error)};
    }
    auto fault = writeAndFlush(file, temporary, bytes);
    if (!CloseHandle(file) && !fault)
        fault = FileError{FileErrorKind::IoError, temporary, errorCode(GetLastError())};
    if (!fault && !MoveFileExW(temporary.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        const bool denied = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
        fault = FileError{denied ? FileErrorKind::NoPermission : FileErrorKind::IoError, target,
                          errorCode(error)};
    }
    if (fault)
        DeleteFileW(temporary.c_str());
    return fault;
}

#else

FileErrorKind kindOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return FileErrorKind::NotFound;
    case EACCES:
    case EPERM: return FileErrorKind::NoPermission;
    case EISDIR: return FileErrorKind::IsFolder;
    default: return FileErrorKind::IoError;
    }
}

// Creating or renaming a file is refused by the folder's permissions.
FileErrorKind folderKindOf(int error)
{
    const FileErrorKind kind = kindOf(error);
    return kind == FileErrorKind::NoPermission ? FileErrorKind::FolderNotWritable : kind;
}

// Where the link at path leads, or nullopt when path is no link (or nothing at all). Only links
// of the user or of the system's administrator are followed: another user who can write the
// folder must not aim a save at one of the user's own files.
Expected<std::optional<fs::path>, FileError> linkTarget(const fs::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        const int error = errno;
        if (error == ENOENT)
            return std::optional<fs::path>();
        return failure(kindOf(error), error == ENOTDIR ? folderOf(path) : path, errnoCode(error));
    }
    if (!S_ISLNK(status.st_mode))
        return std::optional<fs::path>();
    if (status.st_uid != ::geteuid() && status.st_uid != 0)
        return failure(FileErrorKind::LinkNotOwned, path);
    std::error_code ec;
    const fs::path text = fs::read_symlink(path, ec);
    if (ec)
        return failure(FileErrorKind::IoError, path, ec);
    return std::optional<fs::path>(text.is_absolute() ? text : path.parent_path() / text);
}

struct Existing {
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

Expected<Existing, FileError> inspect(const fs::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return Existing{};
        const int error = errno;
        return failure(kindOf(error), error == ENOTDIR ? folderOf(path) : path, errnoCode(error));
    }
    if (S_ISDIR(status.st_mode))
        return failure(FileErrorKind::IsFolder, path);
    if (!S_ISREG(status.st_mode))
        return failure(FileErrorKind::SpecialFile, path);
    // Renaming over a file needs only the folder's permission; a file the user may not write
    // must not be replaced behind their back all the same.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        const int error = errno;
        const bool denied = error == EACCES || error == EPERM;
        return failure(denied ? FileErrorKind::NoPermission : FileErrorKind::IoError, path,
                       errnoCode(error));
    }
    return Existing{true, status.st_mode & 0777, status.st_uid, status.st_gid};
}

std::optional<FileError> writeAll(int fd, const fs::path& path, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return FileError{FileErrorKind::IoError, path, errnoCode(errno)};
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// Gives the new file the permissions asked for and, where the system allows it (to the
// administrator), the old file's owner, so that a save by the administrator does not lock the
// owner out.
std::optional<FileError> setPermissions(int fd, const fs::path& path, const Existing& existing,
                                        FilePermissions permissions)
{
    if (existing.exists && (existing.owner != ::geteuid() || existing.group != ::getegid())) {
        if (::fchown(fd, existing.owner, existing.group) != 0) {
            // Only the group may be ours to give; without it the file simply stays the user's.
            [[maybe_unused]] const int ignored =
                ::fchown(fd, static_cast<uid_t>(-1), existing.group);
        }
    }
    mode_t mode = S_IRUSR | S_IWUSR;
    if (permissions == FilePermissions::LikeTheOldFile) {
        if (!existing.exists)
            return std::nullopt; // created as 0644 less the umask
        mode = existing.mode;
    }
    if (::fchmod(fd, mode) != 0)
        return FileError{FileErrorKind::IoError, path, errnoCode(errno)};
    return std::nullopt;
}

// Makes the rename itself durable; the new contents are in place even if this fails.
void flushFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::optional<FileError> replaceResolved(const fs::path& target, std::string_view bytes,
                                         FilePermissions permissions)
{
    const auto existing = inspect(target);
    if (!existing)
        return existing.error();
    const bool ownerOnlyAtFirst = permissions == FilePermissions::OwnerOnly || existing->exists;
    const mode_t creationMode = ownerOnlyAtFirst ? S_IRUSR | S_IWUSR : 0644;

    const fs::path folder = folderOf(target);
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = temporaryNameFor(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    creationMode);
        if (fd >= 0)
            break;
        const int error = errno;
        if ((error != EEXIST && error != EINTR) || attempt + 1 == maxNameAttempts)
            return FileError{folderKindOf(error), folder, errnoCode(error)};
    }
    auto fault = writeAll(fd, temporary, bytes);
    if (!fault)
        fault = setPermissions(fd, temporary, existing.value(), permissions);
    if (!fault && ::fsync(fd) != 0)
        fault = FileError{FileErrorKind::IoError, temporary, errnoCode(errno)};
    if (::close(fd) != 0 && !fault)
        fault = FileError{FileErrorKind::IoError, temporary, errnoCode(errno)};
    if (!fault && ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        fault = FileError{folderKindOf(error), error == EISDIR ? target : folder, errnoCode(error)};
    }
    if (fault) {
        ::unlink(temporary.c_str());
        return fault;
    }
    flushFolder(folder);
    return std::nullopt;
}

#endif

// The file that a save at target really replaces: target itself, or where its links lead.
Expected<fs::path, FileError> resolveLinks(const fs::path& target)
{
    fs::path path = target;
    for (int followed = 0; followed <= maxLinksFollowed; ++followed) {
        const auto next = linkTarget(path);
        if (!next)
            return unexpected(next.error());
        if (!next.value())
            return path;
        path = *next.value();
    }
    return failure(FileErrorKind::IoError, target,
                   std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

} // namespace

std::optional<FileError> replaceFileAtomically(const fs::path& target, std::string_view bytes,
                                               FilePermissions permissions)
{
    const auto resolved = resolveLinks(target);
    if (!resolved)
        return resolved.error();
    return replaceResolved(resolved.value(), bytes, permissions);
}

} // namespace belmora::common
