/*
 * Builds the maker's web addresses from the scheme, makerHost and a path. The logged-in
 * download-corner address puts the percent-encoded member ID and password in front of the host.
 */
#include "member/WebLinks.h"

#include "member/MakerContact.h"

namespace belmora::member {
namespace {

constexpr std::string_view scheme = "http://";
constexpr std::string_view downloadCornerPath = "/dlcn/orv-dlcn.shtml";

std::string pageAddress(std::string_view path)
{
    return std::string(scheme).append(makerHost).append(path);
}

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

std::string homePageAddress()
{
    return pageAddress("/index.htm");
}

std::string signUpPageAddress()
{
    return pageAddress("/orv-member.htm");
}

std::string downloadCornerAddress()
{
    return pageAddress(downloadCornerPath);
}

// Each byte is handled on its own: "a b@c" becomes "a%20b%40c", and byte 0xE3 becomes "%E3" (high
// nibble E, low nibble 3). Three bytes per input byte is the worst case the reserve covers.
std::string encodeUserInformation(std::string_view text)
{
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += hexDigits[c >> 4];
            encoded += hexDigits[c & 0x0F];
        }
    }
    return encoded;
}

std::string loggedInDownloadCornerAddress(const MemberCredentials& credentials)
{
    return std::string(scheme)
        .append(encodeUserInformation(credentials.memberId))
        .append(":")
        .append(encodeUserInformation(credentials.password))
        .append("@")
        .append(makerHost)
        .append(downloadCornerPath);
}

std::string downloadCornerAddressFor(const MemberCredentials& credentials)
{
    // A member ID with an empty password opens the plain corner as well, never an address with an
    // empty user-information part.
    if (credentials.memberId.empty() || credentials.password.empty())
        return downloadCornerAddress();
    return loggedInDownloadCornerAddress(credentials);
}

} // namespace belmora::member
