#pragma once

#include <filesystem>
#include <system_error>

namespace belmora::common {

// Why a file could not be read, written or locked; the caller picks the words for the person.
enum class FileErrorKind {
    NotFound,          // nothing of that name; in writing, `path` is the folder that is missing
    IsFolder,          // a folder stands where the file should be
    SpecialFile,       // a pipe, socket or device stands there (or a link to one)
    NoPermission,      // the user may not read or write the file at `path`
    FolderNotWritable, // the user may not create or replace a file in the folder at `path`
    TooLarge,          // larger than the caller allows
    IoError,      // the system failed to read or write it (I/O error, disk full, read-only disk)
    LinkNotOwned, // a symbolic link that another user made; it is not followed
    Busy,         // another process kept the lock for longer than the caller waits
};

struct FileError {
    FileErrorKind kind{};
    std::filesystem::path path; // what the fault concerns: the file, its folder or the lock file
    std::error_code code;       // what the system reported, if anything
};

} // namespace belmora::common
