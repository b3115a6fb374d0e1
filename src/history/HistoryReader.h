#pragma once

#include "common/Expected.h"
#include "history/DrawHistory.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace belmora::history {

enum class HistoryErrorKind {
    FileNotFound,   // no file of that name
    CannotOpen,     // the name exists but cannot be read (a folder, a pipe or device, no permission)
    ReadFailed,     // the system failed while the file was read (an I/O error)
    FileTooLarge,   // more than maxHistoryFileBytes, far beyond what any history needs
    Utf16Text,      // the file starts with a UTF-16 byte-order mark
    TruncatedDraw,  // the file ends inside a draw
    EmptyField,     // a numeric field (or a bare date code) holds nothing, e.g. an empty line
    NotANumber,     // a numeric field that is not an optionally signed integer
    OutOfRange,     // a numeric field outside -32768..32767
    UnclosedQuote,  // a quoted field that does not close on its own line
    FieldTooLong,   // a field of more than 256 characters
    TooManyDraws,   // a whole draw beyond DrawHistory::capacity
    NoDraws,        // read without fault but holds no draw (not a reader error; see checkUsable)
    BadLastDate,    // draw N's date code is not a real date (not a reader error; see checkUsable)
};

struct HistoryError {
    HistoryErrorKind kind{};
    int line = 0;     // 1-based line where the fault lies; 0 when it concerns the whole file
    std::string file; // the file name as the user knows it

    bool operator==(const HistoryError&) const = default;
};

using HistoryLoad = Expected<DrawHistory, HistoryError>;

// Reads draws of nine fields (draw number, date code, six main numbers, negated bonus) until the
// end of the data. A field ends at a comma or a line end (CR LF, LF or CR); spaces and tabs
// around a field are ignored; a quoted field may hold commas. Values are stored as read.
// Blank lines between draws and after the last one are ignored, and so is a single end-of-file
// byte 0x1A at the very end; a UTF-8 byte-order mark at the start is skipped.
HistoryLoad readHistory(std::istream& in, const std::string& fileName);

// The largest history file read: 9,999 draws need some 400 KB, so this leaves ample room and still
// keeps a runaway file from filling the memory.
inline constexpr std::size_t maxHistoryFileBytes = 4 * 1024 * 1024;

// Reads the file at once, without ever waiting: FileNotFound when there is none; CannotOpen for a
// folder, pipe, socket or device in its place or a file that may not be read; ReadFailed when
// the system fails while reading; FileTooLarge beyond maxHistoryFileBytes. Throws nothing.
HistoryLoad loadHistory(const std::filesystem::path& path);

// The file's bytes as loadHistory reads them, with the same errors; for writers that keep them.
Expected<std::string, HistoryError> readHistoryBytes(const std::filesystem::path& path);

// Whether a loaded history can drive the calendar and the narrowing method: at least one draw,
// and the date code of draw N a real date of the years 2000 to 2087.
std::optional<HistoryError> checkUsable(const DrawHistory& history, const std::string& fileName);

} // namespace belmora::history
