#pragma once

#include <string_view>

namespace belmora::member {

// The maker's web host and support address (reserved example names: nothing real is reached).
inline constexpr std::string_view makerHost = "www.orvanel.example";
inline constexpr std::string_view supportAddress = "support@orvanel.example";

} // namespace belmora::member
