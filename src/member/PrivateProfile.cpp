/*
 * Reads and edits private-profile (INI) text without disturbing bytes it does not change.
 * splitLines cuts the text into lines, each keeping its own ending; parse classifies one line;
 * locate finds the section header, the section's last entry and the key's line. profileValue and
 * withProfileValue build on these three. writeProfileStrings checks every value first, then holds
 * the lock beside the file while it reads, applies each entry in turn through withProfileValue,
 * and replaces the file. readExisting turns a missing file into empty text, so a first save starts
 * from an empty profile.
 */
#include "member/PrivateProfile.h"

#include "common/AtomicFile.h"
#include "common/Expected.h"
#include "common/FileLock.h"
#include "common/RegularFile.h"

#include <algorithm>
#include <vector>

namespace belmora::member {
namespace {

// The UTF-8 byte-order mark is skipped before parsing, and withProfileValue copies it back in
// front of its result.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view newLine = "\r\n";

// CR and LF are not blanks here because splitLines has already taken them off each line.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view trimLeft(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view trim(std::string_view s)
{
    return trimRight(trimLeft(s));
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only ASCII letters fold, so bytes of multi-byte UTF-8 characters must match exactly; for example
// " user " matches "USER".
bool sameName(std::string_view a, std::string_view b)
{
    a = trim(a);
    b = trim(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

struct Line {
    std::string_view content; // without its line end
    std::string_view ending;  // "\r\n", "\n", "\r", or nothing on a last line without one
};

// A line ends at CR LF, a lone LF or a lone CR: "a\r\nb\rc" gives ("a","\r\n"), ("b","\r") and
// ("c",""). Empty text gives no lines, and the views point into text, which must outlive them.
std::vector<Line> splitLines(std::string_view text)
{
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        std::size_t endingLength = 0;
        if (end < text.size())
            endingLength = text.substr(end, 2) == newLine ? 2 : 1;
        lines.push_back({text.substr(0, end), text.substr(end, endingLength)});
        text.remove_prefix(end + endingLength);
    }
    return lines;
}

enum class LineKind { Blank, Comment, Section, Entry };

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    std::string_view name;             // the section's name or the entry's key
    std::optional<std::size_t> equals; // where the entry's "=" stands in the line
};

// A section header is tested before a comment. A "[" line with no later "]" falls through to the
// entry case, so "[" alone is an entry named "[". rfind takes the last "]", so "[a]b]" names
// section "a]b".
ParsedLine parse(std::string_view content)
{
    const std::string_view text = trim(content);
    if (text.empty())
        return {};
    if (text.front() == '[') {
        const std::size_t close = text.rfind(']');
        if (close != std::string_view::npos && close > 0)
            return {LineKind::Section, trim(text.substr(1, close - 1)), std::nullopt};
    }
    if (text.front() == ';')
        return {LineKind::Comment, {}, std::nullopt};
    // The "=" is searched in the untrimmed content, so its offset is valid for the stored line
    // that profileValue and replacedEntry index.
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return {LineKind::Entry, text, std::nullopt};
    return {LineKind::Entry, trim(content.substr(0, equals)), equals};
}

struct Location {
    std::optional<std::size_t> section; // the header of the first matching section
    std::size_t lastEntry = 0;          // its last entry, or the header when it has none
    std::optional<std::size_t> key;     // the first matching entry in it
};

// The search ends at the next section header, so a later section with the same name is ignored.
// Blank and comment lines do not move lastEntry, so a new key lands right after the last entry and
// before any trailing comments.
Location locate(const std::vector<Line>& lines, std::string_view section, std::string_view key)
{
    Location found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine line = parse(lines[i].content);
        if (!found.section) {
            if (line.kind == LineKind::Section && sameName(line.name, section)) {
                found.section = i;
                found.lastEntry = i;
            }
            continue;
        }
        if (line.kind == LineKind::Section)
            break;
        if (line.kind != LineKind::Entry)
            continue;
        found.lastEntry = i;
        // Only the first matching key is kept, but later duplicates still move lastEntry forward.
        if (!found.key && sameName(line.name, key))
            found.key = i;
    }
    return found;
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    return text.starts_with(byteOrderMark) ? text.substr(byteOrderMark.size()) : text;
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

bool enclosedInQuotes(std::string_view value)
{
    return value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
}

// The longest start of the value of at most maxProfileValueBytes bytes that does not end inside
// a UTF-8 character (a character is at most four bytes long).
std::string_view cutToLimit(std::string_view value)
{
    if (value.size() <= maxProfileValueBytes)
        return value;
    std::size_t length = maxProfileValueBytes;
    const auto isContinuation = [&](std::size_t i) {
        return (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80;
    };
    // Stepping back while the byte at the cut is a continuation byte moves the cut to just before
    // that character's lead byte. With a four-byte character at 1020 to 1023, the loop goes 1023,
    // 1022, 1021, 1020 and the result holds 1020 bytes.
    while (length > maxProfileValueBytes - 3 && isContinuation(length))
        --length;
    return value.substr(0, length);
}

// The steps run in this order: trim blanks, stop at a NUL, drop one pair of enclosing quotes, then
// cut. For example `  "a b "  ` reads back as `a b `.
std::string readBack(std::string_view stored)
{
    std::string_view value = trim(stored);
    value = value.substr(0, value.find('\0'));
    if (enclosedInQuotes(value))
        value = value.substr(1, value.size() - 2);
    return std::string(cutToLimit(value));
}

// This mirrors readBack. " x" is written as `" x"`, and `"q"` is written as `""q""`, which
// readBack turns back into `"q"`. An empty value is written as nothing.
std::string encodeValue(std::string_view value)
{
    const bool readsBackAsIs =
        value.empty() ||
        (!isBlank(value.front()) && !isBlank(value.back()) && !enclosedInQuotes(value));
    if (readsBackAsIs)
        return std::string(value);
    return '"' + std::string(value) + '"';
}

// The key, its spacing and the "=" stay as stored, and only the text after the blanks following
// "=" is replaced: "Key = old" becomes "Key = new". Without "=", trailing blanks go and "=" is
// added: "Key  " becomes "Key=new".
std::string replacedEntry(std::string_view content, const std::string& value)
{
    const ParsedLine line = parse(content);
    if (!line.equals) {
        const std::size_t nameEnd = trimRight(content).size();
        return std::string(content.substr(0, nameEnd)) + "=" + value;
    }
    std::size_t valueStart = *line.equals + 1;
    while (valueStart < content.size() && isBlank(content[valueStart]))
        ++valueStart;
    return std::string(content.substr(0, valueStart)) + value;
}

bool holdsLineBreakOrNul(std::string_view value)
{
    // The explicit length of 3 keeps the NUL in the set; the literal alone would give a view
    // ending before it.
    return value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The file's bytes; empty when there is no file (or no folder) of that name.
Expected<std::string, common::FileError> readExisting(const std::filesystem::path& file)
{
    // The size cap applies here, and any error other than NotFound is passed on to the caller.
    auto bytes = common::readRegularFile(file, maxProfileFileBytes);
    if (!bytes && bytes.error().kind == common::FileErrorKind::NotFound)
        return std::string();
    return bytes;
}

} // namespace

std::string profileValue(std::string_view text, std::string_view section, std::string_view key)
{
    const auto lines = splitLines(withoutByteOrderMark(text));
    const Location found = locate(lines, section, key);
    if (!found.key)
        return {};
    const std::string_view content = lines[*found.key].content;
    const ParsedLine line = parse(content);
    // A key line found without "=" reads as empty.
    if (!line.equals)
        return {};
    return readBack(content.substr(*line.equals + 1));
}

std::string withProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value)
{
    const std::string_view body = withoutByteOrderMark(text);
    const std::string encoded = encodeValue(value);
    const auto lines = splitLines(body);
    const Location found = locate(lines, section, key);

    // This copies the byte-order mark, if any: the three bytes it occupies, or none.
    std::string result(text.substr(0, text.size() - body.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (found.key == i) {
            result += replacedEntry(line.content, encoded);
            result += line.ending;
            continue;
        }
        result += line.content;
        // When the last entry's line has no ending, CR LF is added first so the new entry starts
        // its own line. For example "[USER]\nIDNM=1" with PSWD=x becomes
        // "[USER]\nIDNM=1\r\nPSWD=x\r\n".
        if (!found.key && found.section && found.lastEntry == i) {
            result += line.ending.empty() ? newLine : line.ending;
            result.append(key).append("=").append(encoded).append(newLine);
        } else {
            result += line.ending;
        }
    }
    // A missing section goes at the end, after a line break if the text does not already end in
    // one. Empty text becomes "[section]\r\nkey=value\r\n".
    if (!found.section) {
        if (!body.empty() && body.back() != '\n' && body.back() != '\r')
            result += newLine;
        result.append("[").append(section).append("]").append(newLine);
        result.append(key).append("=").append(encoded).append(newLine);
    }
    return result;
}

std::string readProfileText(const std::filesystem::path& file)
{
    auto bytes = readExisting(file);
    return bytes ? std::move(bytes).value() : std::string();
}

std::optional<ProfileError> writeProfileStrings(const std::filesystem::path& file,
                                                std::string_view section,
                                                std::span<const ProfileEntry> entries)
{
    // Every value is checked before the lock is taken, so an invalid entry leaves the file
    // untouched.
    for (const ProfileEntry& entry : entries) {
        if (holdsLineBreakOrNul(entry.value))
            return ProfileError{ProfileErrorKind::InvalidValue, std::string(entry.key), {}};
    }
    // The lock is held until `lock` is destroyed on return, which covers both the read and the
    // replacement.
    const auto lock = common::FileLock::lockBeside(file, profileLockWait);
    if (!lock)
        return ProfileError{ProfileErrorKind::CannotWrite, {}, lock.error()};
    // Any read failure other than a missing file stops the save, because writing would drop the
    // file's other lines.
    auto old = readExisting(file);
    if (!old)
        return ProfileError{ProfileErrorKind::CannotRead, {}, old.error()};
    std::string text = std::move(old).value();
    // Each entry sees the text left by the ones before it. If the section is missing, the first
    // entry creates it and the next one is added after that entry; a key given twice ends with its
    // last value.
    for (const ProfileEntry& entry : entries)
        text = withProfileValue(text, section, entry.key, entry.value);
    // Written even when nothing changed, so that the file ends up owner-only all the same.
    if (auto fault = common::replaceFileAtomically(file, text, common::FilePermissions::OwnerOnly))
        return ProfileError{ProfileErrorKind::CannotWrite, {}, *fault};
    return std::nullopt;
}

} // namespace belmora::member
