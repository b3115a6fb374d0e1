// The environment, the user's folders and the right to write differ between Windows and POSIX
// systems; this is the one file that knows how.
#include "app/PlaceEnvironment.h"

#ifdef _WIN32
#include <windows.h>

#include <shlobj.h> // after windows.h, which it needs
#else
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <string>
#include <vector>

namespace belmora::app {
namespace {

namespace fs = std::filesystem;

bool isFolder(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The folders to create, outermost first: the given one and every missing folder above it.
std::vector<fs::path> missingFolders(const fs::path& folder)
{
    std::vector<fs::path> missing;
    for (fs::path at = folder; !at.empty() && !isFolder(at); at = at.parent_path()) {
        missing.insert(missing.begin(), at);
        if (at == at.parent_path())
            break;
    }
    return missing;
}

#ifdef _WIN32

std::optional<fs::path> knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR raw = nullptr;
    std::optional<fs::path> folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &raw)) && raw != nullptr)
        folder = fs::path(raw);
    CoTaskMemFree(raw);
    return folder;
}

#endif

} // namespace

#ifdef _WIN32

std::optional<fs::path> SystemPlaceEnvironment::variable(std::string_view name) const
{
    // The wide call, so a user name outside the ANSI code page survives.
    const std::wstring wideName(name.begin(), name.end());
    const DWORD needed = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (needed <= 1)
        return std::nullopt;
    std::wstring value(needed, L'\0');
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), needed);
    if (length == 0 || length >= needed)
        return std::nullopt;
    value.resize(length);
    return fs::path(value);
}

std::optional<fs::path> SystemPlaceEnvironment::homeFolder() const
{
    return knownFolder(FOLDERID_Profile);
}

std::optional<fs::path> SystemPlaceEnvironment::roamingAppDataFolder() const
{
    return knownFolder(FOLDERID_RoamingAppData);
}

bool SystemPlaceEnvironment::canWriteIn(const fs::path& folder) const
{
    if (!isFolder(folder))
        return false;
    // Access lists, not the read-only attribute, decide on Windows: only trying tells. The probe
    // goes away when its handle closes.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const fs::path probe =
            folder / (L".belmora-write-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(attempt));
        const HANDLE handle = CreateFileW(
            probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

std::error_code createOwnerOnlyFolders(const fs::path& folder)
{
    // A folder made under the user's profile inherits its owner-only access list.
    for (const fs::path& at : missingFolders(folder)) {
        if (!CreateDirectoryW(at.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return {static_cast<int>(GetLastError()), std::system_category()};
    }
    return isFolder(folder) ? std::error_code{} : std::make_error_code(std::errc::not_a_directory);
}

#else

std::optional<fs::path> SystemPlaceEnvironment::variable(std::string_view name) const
{
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return fs::path(value);
}

std::optional<fs::path> SystemPlaceEnvironment::homeFolder() const
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0')
        return std::nullopt;
    return fs::path(found->pw_dir);
}

std::optional<fs::path> SystemPlaceEnvironment::roamingAppDataFolder() const
{
    return std::nullopt;
}

bool SystemPlaceEnvironment::canWriteIn(const fs::path& folder) const
{
    // Creating a file needs write and search permission on the folder; a read-only mount
    // answers EROFS. The files are created under the effective ids, so those are the ones asked.
    return isFolder(folder) && faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::error_code createOwnerOnlyFolders(const fs::path& folder)
{
    for (const fs::path& at : missingFolders(folder)) {
        if (mkdir(at.c_str(), S_IRWXU) != 0 && errno != EEXIST)
            return {errno, std::generic_category()};
    }
    return isFolder(folder) ? std::error_code{} : std::make_error_code(std::errc::not_a_directory);
}

#endif

} // namespace belmora::app
