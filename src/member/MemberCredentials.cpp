#include "member/MemberCredentials.h"

#include <array>

namespace belmora::member {

MemberCredentials loadMemberCredentials(const std::filesystem::path& settingsFile)
{
    // One reading for both, so that a save in between cannot pair an ID with another password.
    const std::string text = readProfileText(settingsFile);
    return MemberCredentials{profileValue(text, credentialsSection, memberIdKey),
                             profileValue(text, credentialsSection, passwordKey)};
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
