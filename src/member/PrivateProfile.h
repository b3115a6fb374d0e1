#pragma once

#include "common/FileError.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace belmora::member {

// Private-profile (INI) text read and written as the platform's profile routines do. Text is
// UTF-8; a UTF-8 byte-order mark at the start is skipped and kept.
//
// Reading: section and key names match without regard to ASCII case, with blanks around them
// ignored; only the first matching section is searched and its first matching key wins; the
// value is what follows the first "=", without blanks around it, and loses one pair of matching
// double or single quotes that enclose it; lines starting with ";" are comments. A missing file,
// section or key, or a key line without "=", reads as empty. A value stops at a NUL and is cut
// to its first maxProfileValueBytes bytes, never inside a UTF-8 character.
inline constexpr std::size_t maxProfileValueBytes = 1023;

struct ProfileEntry {
    std::string_view key;
    std::string_view value;
};

// A settings file larger than this is no settings file of ours and is not read.
inline constexpr std::size_t maxProfileFileBytes = 1024 * 1024;
// How long a save waits for another process that is saving the same file.
inline constexpr std::chrono::milliseconds profileLockWait{5000};

enum class ProfileErrorKind {
    InvalidValue, // a value holds a CR, an LF or a NUL, which would write further lines
    CannotRead,   // the file exists but cannot be read, so its other lines cannot be kept
    CannotWrite,  // the file cannot be locked or replaced
};

struct ProfileError {
    ProfileErrorKind kind{};
    std::string key;        // the key whose value is invalid (InvalidValue only)
    common::FileError file; // which file failed and why (CannotRead, CannotWrite)
};

// The value of key in section of the profile text.
std::string profileValue(std::string_view text, std::string_view section, std::string_view key);

// The profile text with key set to value in section: an existing key's line is replaced in its
// place, a missing key goes after the last entry of the section, and a missing section at the
// end. Every other byte stays as it was; added lines end in CR LF. A value that would not read
// back unchanged (blanks at its ends, or enclosed in matching quotes) is written in double
// quotes. The value must hold no CR, LF or NUL.
std::string withProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

// The text of the file; empty when there is none or it cannot be read: a folder, pipe, socket
// or device in its place, more than maxProfileFileBytes, or an error of the system.
std::string readProfileText(const std::filesystem::path& file);

// Sets the keys in order in one safe replacement of the file (see common::replaceFileAtomically),
// which leaves it readable and writable by its owner only, while holding the lock beside it from
// reading to replacing, so that saves of other processes are neither mixed in nor lost. Nothing
// is written when a value is invalid or the file cannot be read; on failure the file is as it
// was.
std::optional<ProfileError> writeProfileStrings(const std::filesystem::path& file,
                                                std::string_view section,
                                                std::span<const ProfileEntry> entries);

} // namespace belmora::member
