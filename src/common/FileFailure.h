#pragma once

// Small pieces the file routines of this folder share; not part of the folder's interface.
#include "common/Expected.h"
#include "common/FileError.h"

#include <filesystem>
#include <system_error>

namespace belmora::common::detail {

inline Unexpected<FileError> failure(FileErrorKind kind, const std::filesystem::path& path,
                                     std::error_code code = {})
{
    return unexpected(FileError{kind, path, code});
}

// The folder a file name stands in; a bare name stands in the current folder.
inline std::filesystem::path folderOf(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

inline std::error_code errnoCode(int error)
{
    return {error, std::generic_category()};
}

// A Windows error number (a DWORD, which is an unsigned long).
inline std::error_code errorCode(unsigned long error)
{
    return {static_cast<int>(error), std::system_category()};
}

} // namespace belmora::common::detail
