#pragma once

#include "common/FileError.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace belmora::common {

enum class FilePermissions {
    // Readable and writable by its owner only, however open the old file was: it holds a secret.
    OwnerOnly,
    // The old file's permission bits; a new file gets those of any new file (0644 less the umask).
    LikeTheOldFile,
};

// Replaces the file's contents with the given bytes so that the file holds either the old or the
// new contents, whatever happens and whoever else writes at the same time: the bytes go to a new
// temporary file of a unique name, created exclusively in the same folder, are flushed to disk,
// and the temporary file is then renamed over the target. Nothing but that temporary file is ever
// opened for writing, so a file planted under some name is never written through.
//
// A symbolic link at the target is kept and the file it leads to is replaced, in that file's own
// folder; a link made by another user is not followed (LinkNotOwned). A folder or special file in
// the way (IsFolder, SpecialFile) or an existing file that the user may not write (NoPermission,
// path = the file) is refused; a folder where no file may be created gives FolderNotWritable with
// the folder. On failure the target is untouched and the temporary file is removed.
std::optional<FileError> replaceFileAtomically(const std::filesystem::path& target,
                                               std::string_view bytes, FilePermissions permissions);

} // namespace belmora::common
