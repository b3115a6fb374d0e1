#pragma once

#include <filesystem>
#include <string>

namespace belmora::common {

// A path as UTF-8 text for messages: the same on every system, Japanese folder names included
// (a path's own narrow string is in the Windows code page there).
inline std::string pathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace belmora::common
