#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace belmora::app {

// What the choice of the program's file places asks of the system, passed in so tests decide
// the variables, the home folder and which folders may be written.
class PlaceEnvironment {
public:
    virtual ~PlaceEnvironment() = default;

    // An environment variable's value as a path; nothing when it is unset or empty.
    virtual std::optional<std::filesystem::path> variable(std::string_view name) const = 0;

    // The user's home folder as the system records it (used when HOME is unset).
    virtual std::optional<std::filesystem::path> homeFolder() const = 0;

    // The user's roaming application data folder as the system records it (Windows only; used
    // when APPDATA is unset).
    virtual std::optional<std::filesystem::path> roamingAppDataFolder() const = 0;

    // Whether new files can be made in the folder; false when it does not exist.
    virtual bool canWriteIn(const std::filesystem::path& folder) const = 0;
};

// The running system: the process environment, the password database or the shell's known
// folders, and the file system's permissions.
class SystemPlaceEnvironment final : public PlaceEnvironment {
public:
    std::optional<std::filesystem::path> variable(std::string_view name) const override;
    std::optional<std::filesystem::path> homeFolder() const override;
    std::optional<std::filesystem::path> roamingAppDataFolder() const override;
    bool canWriteIn(const std::filesystem::path& folder) const override;
};

// Creates the folder and any missing folders above it, each readable by its owner only (the
// user's folders may hold the member's password). Folders that exist keep their permissions.
// Returns the first error; success when the folder already exists.
std::error_code createOwnerOnlyFolders(const std::filesystem::path& folder);

} // namespace belmora::app
