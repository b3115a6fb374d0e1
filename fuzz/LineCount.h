#pragma once

#include <string_view>

namespace belmora::fuzz {

// Lines as the readers count them: CR LF, LF and a lone CR each end one.
inline int linesIn(std::string_view bytes)
{
    int lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

} // namespace belmora::fuzz
