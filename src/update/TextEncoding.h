#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace belmora::update {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isUtf8(std::string_view bytes);

// The text of a results file as UTF-8, whichever of the two encodings people have it in: UTF-8,
// with or without a byte-order mark (which is dropped), or Shift_JIS as Windows writes it (CP932).
// nullopt when it is neither.
std::optional<std::string> decodeResultsText(std::string_view bytes);

// CP932 bytes as UTF-8 through the platform's converter; nullopt for bytes that are not CP932.
std::optional<std::string> utf8FromCp932(std::string_view bytes);

} // namespace belmora::update
