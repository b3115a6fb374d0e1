#pragma once

#include "member/MemberCredentials.h"

#include <string>
#include <string_view>

namespace belmora::member {

// The maker's pages, all on makerHost over http.
std::string homePageAddress();
std::string signUpPageAddress();
std::string downloadCornerAddress();

// RFC 3986 percent-encoding of a user-information part: every byte of the UTF-8 text except
// letters, digits and "-._~" becomes %XX (upper-case hex), so no ":", "@", "/" or "%" in it can
// change the host or the path.
std::string encodeUserInformation(std::string_view text);

// The download corner logged in: "http://", the encoded member ID, ":", the encoded password,
// "@", the host and the corner's path.
std::string loggedInDownloadCornerAddress(const MemberCredentials& credentials);

// The address the download-corner entry opens: logged in when both the member ID and the
// password are stored, the plain corner otherwise.
std::string downloadCornerAddressFor(const MemberCredentials& credentials);

} // namespace belmora::member
