#include "member/WebLinks.h"
#include "member/MakerContact.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace belmora::member;

namespace {

TEST(WebLinks, PagesOnTheMakersHost)
{
    EXPECT_EQ(homePageAddress(), "http://www.orvanel.example/index.htm");
    EXPECT_EQ(signUpPageAddress(), "http://www.orvanel.example/orv-member.htm");
    EXPECT_EQ(downloadCornerAddress(), "http://www.orvanel.example/dlcn/orv-dlcn.shtml");
}

struct AddressCase {
    const char* name;
    MemberCredentials credentials;
    std::string expected;
};

void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.name;
}

class DownloadCorner : public testing::TestWithParam<AddressCase> {};

// The host as a browser finds it: the authority ends at the first "/", "?" or "#", and the
// user information before its last "@" is no part of the host.
std::string hostOf(const std::string& address)
{
    const std::string rest = address.substr(address.find("://") + 3);
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    return authority.substr(authority.rfind('@') + 1);
}

TEST_P(DownloadCorner, AddressForTheStoredCredentials)
{
    const std::string address = downloadCornerAddressFor(GetParam().credentials);
    EXPECT_EQ(address, GetParam().expected);
    EXPECT_EQ(hostOf(address), makerHost);
    EXPECT_TRUE(address.ends_with("/dlcn/orv-dlcn.shtml"));
}

constexpr const char* plain = "http://www.orvanel.example/dlcn/orv-dlcn.shtml";

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadCorner,
    testing::Values(
        AddressCase{"BothStored",
                    {"1234", "pass"},
                    "http://1234:pass@www.orvanel.example/dlcn/orv-dlcn.shtml"},
        AddressCase{"OnlyMemberId", {"1234", ""}, plain},
        AddressCase{"OnlyPassword", {"", "pass"}, plain},
        AddressCase{"NothingStored", {"", ""}, plain},
        AddressCase{"UnreservedSignsKept",
                    {"a-b.c_d~e", "AZaz09"},
                    "http://a-b.c_d~e:AZaz09@www.orvanel.example/dlcn/orv-dlcn.shtml"},
        AddressCase{"ColonAtSlashPercentEncoded",
                    {"id:1", "p@s/s%w"},
                    "http://id%3A1:p%40s%2Fs%25w@www.orvanel.example/dlcn/orv-dlcn.shtml"},
        AddressCase{"PasswordNamingAnotherHost",
                    {"1234", "x@evil.example/"},
                    "http://1234:x%40evil.example%2F@www.orvanel.example/dlcn/orv-dlcn.shtml"},
        AddressCase{"QueryFragmentAndBlanksEncoded",
                    {"a b", "?#+&="},
                    "http://a%20b:%3F%23%2B%26%3D@www.orvanel.example/dlcn/orv-dlcn.shtml"},
        AddressCase{"NonAsciiAsUtf8Bytes",
                    {"山田", "ﾊﾟｽ"},
                    "http://%E5%B1%B1%E7%94%B0:%EF%BE%8A%EF%BE%9F%EF%BD%BD"
                    "@www.orvanel.example/dlcn/orv-dlcn.shtml"}),
    [](const testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

TEST(WebLinks, EveryByteOutsideTheUnreservedSetIsEncoded)
{
    for (int c = 0; c < 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        const bool unreserved = std::isalnum(c) != 0 && c < 128;
        const bool sign = c == '-' || c == '.' || c == '_' || c == '~';
        const std::string encoded = encodeUserInformation(one);
        if (unreserved || sign) {
            EXPECT_EQ(encoded, one) << c;
        } else {
            ASSERT_EQ(encoded.size(), 3u) << c;
            EXPECT_EQ(encoded[0], '%') << c;
            EXPECT_EQ(std::stoi(encoded.substr(1), nullptr, 16), c) << encoded;
            EXPECT_EQ(encoded.substr(1).find_first_of("abcdef"), std::string::npos) << encoded;
        }
    }
}

} // namespace
