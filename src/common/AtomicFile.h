#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace belmora::common {

enum class AtomicWriteStage {
    WriteTemporary, // creating, writing or flushing the temporary file
    Replace,        // renaming the temporary file over the target
};

struct AtomicWriteError {
    AtomicWriteStage stage{};
    std::error_code code;
};

// The temporary file beside the target that a replacement is written to first: the target's
// name followed by ".tmp".
std::filesystem::path temporaryPathFor(const std::filesystem::path& target);

// Replaces the file's contents with the given bytes so that the file holds either the old or the
// new contents, whatever happens: the bytes go to the temporary file in the same folder, are
// flushed to disk, and the temporary file is then renamed over the target. A new file is readable
// and writable by its owner only; an existing file keeps its permissions. On failure the target
// is untouched and the temporary file is removed.
std::optional<AtomicWriteError> replaceFileAtomically(const std::filesystem::path& target,
                                                      std::string_view bytes);

} // namespace belmora::common
