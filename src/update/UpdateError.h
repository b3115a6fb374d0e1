#pragma once

#include <string>

namespace belmora::update {

enum class UpdateErrorKind {
    CannotReadSource,     // subject: the results file, which cannot be read
    UnknownEncoding,      // neither UTF-8 nor Shift_JIS
    NoHeader,             // no line names the columns a results file needs
    MissingField,         // a row has fewer fields than the header names
    BadDrawNumber,        // subject: the field
    BadDate,              // subject: the field
    DateOutOfRange,       // subject: the date; only 2000 to 2087 can be stored
    BadNumber,            // subject: the field
    RepeatedNumber,       // subject: the number
    BonusAmongMains,      // subject: the bonus
    NoResults,            // a header and no row
    MissingDraw,          // number: the draw that is missing; subject: the draw found instead
    RepeatedDraw,         // number: the draw given twice; otherLine: where it was first
    DateNotAfterPrevious, // number: the draw; subject: its date
    TooManyDraws,         // more than a history can hold
    CannotBackUp,         // subject: the backup file; detail: the system's reason
    CannotWrite,          // subject: the history file; detail: the system's reason
};

// What keeps results from being taken into the history, with the line of the source it is on
// (0 when it concerns the whole file).
struct UpdateError {
    UpdateErrorKind kind{};
    int line = 0;
    std::string subject{};
    int number = 0;
    int otherLine = 0;
    std::string detail{};

    bool operator==(const UpdateError&) const = default;
};

// The Japanese text for the user, with the line where there is one.
std::string updateErrorMessage(const UpdateError& error);

} // namespace belmora::update
