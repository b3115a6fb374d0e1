#pragma once

#include "common/Expected.h"
#include "common/FileError.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace belmora::common {

// The whole content of a regular file (or of the regular file a link leads to), read at once
// and never waiting: a pipe, socket, device or folder is refused without being read
// (SpecialFile, IsFolder), a file of more than maxBytes is refused (TooLarge), and an error of
// the system while reading becomes IoError. Nothing is thrown.
Expected<std::string, FileError> readRegularFile(const std::filesystem::path& path,
                                                 std::size_t maxBytes);

} // namespace belmora::common
