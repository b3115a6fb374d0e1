#pragma once

#include "member/PrivateProfile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace belmora::member {

// The settings file beside the program, and where the credentials stand in it.
inline constexpr std::string_view settingsFileName = "orvroto6.ini";
inline constexpr std::string_view credentialsSection = "USER";
inline constexpr std::string_view memberIdKey = "IDNM";
inline constexpr std::string_view passwordKey = "PSWD";

// The download corner's member ID and password (UTF-8). An empty member ID means the person
// is not a member.
struct MemberCredentials {
    std::string memberId;
    std::string password;

    bool operator==(const MemberCredentials&) const = default;
};

// Read anew on every call; a missing or unreadable file, section or key reads as empty.
MemberCredentials loadMemberCredentials(const std::filesystem::path& settingsFile);

// Writes IDNM, then PSWD (an empty password as an empty value), keeping everything else in the
// file. Refuses a value holding a line break or a NUL (InvalidValue, with its key); on any
// failure the file is as it was.
std::optional<ProfileError> saveMemberCredentials(const std::filesystem::path& settingsFile,
                                                  std::string_view memberId,
                                                  std::string_view password);

} // namespace belmora::member
