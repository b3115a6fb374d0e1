#include "member/MemberCredentials.h"

#include <array>

namespace belmora::member {

MemberCredentials loadMemberCredentials(const std::filesystem::path& settingsFile)
{
    return MemberCredentials{readProfileString(settingsFile, credentialsSection, memberIdKey),
                             readProfileString(settingsFile, credentialsSection, passwordKey)};
}

std::optional<ProfileError> saveMemberCredentials(const std::filesystem::path& settingsFile,
                                                  std::string_view memberId,
                                                  std::string_view password)
{
    const std::array entries{ProfileEntry{memberIdKey, memberId},
                             ProfileEntry{passwordKey, password}};
    return writeProfileStrings(settingsFile, credentialsSection, entries);
}

} // namespace belmora::member
