/*
 * Reads a downloaded results CSV into DrawResult values and puts them in draw order. readResults
 * decodes the bytes, splits them with csvRecords, finds the nine needed columns in the first
 * record, then turns each later record into a result with resultOf, which parses the draw number,
 * the date and seven numbers and ends with checkResult. orderResults demands draws 1, 2, 3 and so
 * on without gaps or repeats, with rising dates and within the history's capacity. Each failure is
 * an UpdateError carrying the line of the record at fault.
 */
#include "update/ResultsFile.h"

#include "history/DrawCalendar.h"
#include "history/DrawHistory.h"
#include "update/TextEncoding.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace belmora::update {
namespace {

using namespace std::chrono;

struct Record {
    // One-based line on which the record begins; a quoted field may carry the record over several
    // lines.
    int line = 0;
    std::vector<std::string> fields;
};

std::string_view trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// CSV records (RFC 4180: quoted fields with doubled quotes, line ends CR LF, LF or CR) with the
// line each begins on; records that are empty or hold only blanks are left out.
std::vector<Record> csvRecords(std::string_view text)
{
    std::vector<Record> records;
    Record record{1, {}};
    std::string field;
    bool quoted = false;
    int line = 1;
    const auto endField = [&] {
        record.fields.emplace_back(trimmed(field));
        field.clear();
    };
    const auto endRecord = [&] {
        endField();
        // A line with only blanks yields one empty field and is dropped; a line of bare commas has
        // several fields and is kept.
        const bool blank = record.fields.size() == 1 && record.fields.front().empty();
        if (!blank)
            records.push_back(std::move(record));
        record = Record{line, {}};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool lineEnd = c == '\n' || c == '\r';
        // CR LF counts as one line end: the LF is skipped here, before either branch looks at it.
        if (lineEnd && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (quoted) {
            // A doubled quote is a literal quote; a single one closes the quoting, and any text
            // after it still joins the same field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // A line end inside quotes becomes a plain LF in the field and still counts as a
                // line, so later records keep their true line numbers.
                field += lineEnd ? '\n' : c;
                line += lineEnd ? 1 : 0;
            }
        } else if (c == '"' && trimmed(field).empty()) {
            // A quote opens quoting only when nothing but blanks precedes it in the field;
            // elsewhere it is an ordinary character. endField trims the quoted content too.
            quoted = true;
            field.clear();
        } else if (c == ',') {
            endField();
        } else if (lineEnd) {
            ++line;
            endRecord();
        } else {
            field.push_back(c);
        }
    }
    // The last record needs no line end; an empty text gives one blank record, which is dropped,
    // so the result is empty.
    endRecord();
    return records;
}

// Headings compared without regard to case, with full-width digits and letters (as some copies
// write them) read as ASCII.
std::string foldedHeading(std::string_view text)
{
    std::string folded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // U+FF10..19, U+FF21..3A and U+FF41..5A: EF BC 90..99, EF BC A1..BA and EF BD 81..9A.
        if (text.substr(i, 1) == "\xEF" && i + 2 < text.size()) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            const auto c = static_cast<unsigned char>(text[i + 2]);
            char ascii = 0;
            if (second == 0xBC && c >= 0x90 && c <= 0x99)
                ascii = static_cast<char>('0' + (c - 0x90));
            else if (second == 0xBC && c >= 0xA1 && c <= 0xBA)
                ascii = static_cast<char>('a' + (c - 0xA1));
            else if (second == 0xBD && c >= 0x81 && c <= 0x9A)
                ascii = static_cast<char>('a' + (c - 0x81));
            if (ascii != 0) {
                folded.push_back(ascii);
                i += 2;
                continue;
            }
        }
        const char c = text[i];
        // Only ASCII capitals are lowered; every other byte, including the rest of a multibyte
        // character, is copied as is.
        folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return folded;
}

// Where the nine needed columns stand: draw, date, six main numbers, bonus.
using Columns = std::array<std::size_t, 9>;

std::optional<Columns> headerColumns(const std::vector<std::string>& fields)
{
    // Each column matches an English or a Japanese heading after folding; the bonus column also
    // accepts a third spelling.
    static const std::array<std::array<const char*, 2>, 9> names{{
        {"draw", "開催回"},
        {"date", "日付"},
        {"n1", "第1数字"},
        {"n2", "第2数字"},
        {"n3", "第3数字"},
        {"n4", "第4数字"},
        {"n5", "第5数字"},
        {"n6", "第6数字"},
        {"bonus", "bonus数字"},
    }};
    Columns columns{};
    for (std::size_t c = 0; c < names.size(); ++c) {
        // The first field with a matching heading wins; columns may stand in any order and among
        // other columns.
        const auto found = std::find_if(fields.begin(), fields.end(), [&](const std::string& f) {
            const std::string name = foldedHeading(f);
            return name == names[c][0] || name == names[c][1] ||
                   (c == 8 && name == "ボーナス数字");
        });
        if (found == fields.end())
            return std::nullopt;
        columns[c] = static_cast<std::size_t>(found - fields.begin());
    }
    return columns;
}

std::optional<int> digits(std::string_view text, std::size_t least, std::size_t most)
{
    // Only ASCII digits, with no sign or blanks, and a length within least..most; callers ask for
    // at most five digits, so from_chars cannot overflow an int.
    if (text.size() < least || text.size() > most ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<int> drawNumberOf(std::string_view text)
{
    // The markers are removed only when both surround the number; either one alone makes the
    // digits check fail.
    if (text.starts_with("第") && text.ends_with("回")) {
        text.remove_prefix(std::string_view("第").size());
        text.remove_suffix(std::string_view("回").size());
    }
    const auto number = digits(text, 1, 5);
    // Zero is refused, so draw numbers run 1..99999.
    if (!number || *number < 1)
        return std::nullopt;
    return number;
}

std::optional<int> lotteryNumberOf(std::string_view text)
{
    const auto number = digits(text, 1, 2);
    if (!number || *number < history::lowestNumber || *number > history::highestNumber)
        return std::nullopt;
    return number;
}

// Takes digits up to a separator; false when the separator does not follow.
bool takePart(std::string_view& text, std::size_t least, std::size_t most,
              std::string_view separator, int& value)
{
    // An empty separator takes the whole rest, which is how the day part is read.
    const auto end = separator.empty() ? text.size() : text.find(separator);
    if (end == std::string_view::npos)
        return false;
    const auto number = digits(text.substr(0, end), least, most);
    if (!number)
        return false;
    value = *number;
    text.remove_prefix(end + separator.size());
    return true;
}

Expected<DrawResult, UpdateError> resultOf(const Record& record, const Columns& columns)
{
    const auto error = [&](UpdateErrorKind kind, std::string subject = {}) {
        return unexpected(UpdateError{kind, record.line, std::move(subject)});
    };
    // Example: columns found at 0..8 need nine fields, so a record with eight fails as
    // MissingField before any field is read.
    const std::size_t needed = *std::max_element(columns.begin(), columns.end()) + 1;
    if (record.fields.size() < needed)
        return error(UpdateErrorKind::MissingField);
    const auto field = [&](std::size_t c) -> const std::string& {
        return record.fields[columns[c]];
    };
    DrawResult result;
    result.line = record.line;
    const auto drawNumber = drawNumberOf(field(0));
    if (!drawNumber)
        return error(UpdateErrorKind::BadDrawNumber, field(0));
    result.drawNumber = *drawNumber;
    const auto date = parseResultDate(field(1));
    if (!date)
        return error(UpdateErrorKind::BadDate, field(1));
    result.date = *date;
    // Columns 2..7 fill main[0..5] and column 8 the bonus; the range is checked here, duplicates
    // in checkResult.
    for (std::size_t p = 0; p < 7; ++p) {
        const auto number = lotteryNumberOf(field(2 + p));
        if (!number)
            return error(UpdateErrorKind::BadNumber, field(2 + p));
        (p < 6 ? result.main[p] : result.bonus) = *number;
    }
    if (auto fault = checkResult(result))
        return unexpected(*fault);
    return result;
}

} // namespace

std::optional<year_month_day> parseResultDate(std::string_view text)
{
    // Three forms: year, month and day joined by hyphens, by slashes, or by the Japanese year and
    // month markers with a day marker at the end.
    static const std::array<std::array<std::string_view, 3>, 3> forms{{
        {"-", "-", ""}, {"/", "/", ""}, {"年", "月", "日"}}};
    for (const auto& form : forms) {
        std::string_view rest = text;
        int y = 0;
        int m = 0;
        int d = 0;
        // The year must have exactly four digits, the month one or two.
        if (!takePart(rest, 4, 4, form[0], y) || !takePart(rest, 1, 2, form[1], m))
            continue;
        if (!form[2].empty()) {
            if (!rest.ends_with(form[2]))
                continue;
            rest.remove_suffix(form[2].size());
        }
        if (!takePart(rest, 1, 2, {}, d))
            continue;
        const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                                  day{static_cast<unsigned>(d)}};
        // A form that parses but names no real day, such as 2023-02-30, is rejected; the other
        // forms then fail too, so the result is empty.
        if (date.ok())
            return date;
    }
    return std::nullopt;
}

std::optional<UpdateError> checkResult(const DrawResult& result)
{
    const auto error = [&](UpdateErrorKind kind, std::string subject) {
        return UpdateError{kind, result.line, std::move(subject)};
    };
    if (!history::codeFromDate(result.date))
        return error(UpdateErrorKind::DateOutOfRange, history::isoDate(result.date));
    for (std::size_t p = 0; p < result.main.size(); ++p) {
        // Each main number is looked for only among those before it, so the second of a pair is
        // the one reported.
        if (std::find(result.main.begin(), result.main.begin() + static_cast<std::ptrdiff_t>(p),
                      result.main[p]) != result.main.begin() + static_cast<std::ptrdiff_t>(p))
            return error(UpdateErrorKind::RepeatedNumber, std::to_string(result.main[p]));
    }
    if (std::find(result.main.begin(), result.main.end(), result.bonus) != result.main.end())
        return error(UpdateErrorKind::BonusAmongMains, std::to_string(result.bonus));
    return std::nullopt;
}

Expected<std::vector<DrawResult>, UpdateError> readResults(std::string_view bytes)
{
    const auto text = decodeResultsText(bytes);
    if (!text)
        return unexpected(UpdateError{UpdateErrorKind::UnknownEncoding});
    const auto records = csvRecords(*text);
    if (records.empty())
        return unexpected(UpdateError{UpdateErrorKind::NoHeader, 1});
    const auto columns = headerColumns(records.front().fields);
    if (!columns)
        return unexpected(UpdateError{UpdateErrorKind::NoHeader, records.front().line});
    std::vector<DrawResult> results;
    // The first record is the header and is skipped; the first bad record stops the whole read.
    for (auto record = records.begin() + 1; record != records.end(); ++record) {
        auto result = resultOf(*record, *columns);
        if (!result)
            return unexpected(result.error());
        results.push_back(std::move(result).value());
    }
    return results;
}

Expected<std::vector<DrawResult>, UpdateError> orderResults(std::vector<DrawResult> results)
{
    if (results.empty())
        return unexpected(UpdateError{UpdateErrorKind::NoResults});
    // Stable, so of two records with the same draw number the earlier line stays first.
    std::stable_sort(results.begin(), results.end(), [](const auto& a, const auto& b) {
        return a.drawNumber < b.drawNumber;
    });
    for (std::size_t i = 0; i < results.size(); ++i) {
        const DrawResult& r = results[i];
        const int expected = static_cast<int>(i) + 1;
        // Example: draws 1, 2, 2, 3 fail at the second 2, where 3 was expected, and the error
        // names both lines.
        if (r.drawNumber < expected) // sorted, so this is the draw before it again
            return unexpected(UpdateError{UpdateErrorKind::RepeatedDraw, r.line, {}, r.drawNumber,
                                          results[i - 1].line});
        // Example: draws 1, 2, 4 fail at 4, reported with the missing number 3.
        if (r.drawNumber > expected)
            return unexpected(UpdateError{UpdateErrorKind::MissingDraw, r.line,
                                          std::to_string(r.drawNumber), expected});
        if (i > 0 && sys_days{r.date} <= sys_days{results[i - 1].date})
            return unexpected(UpdateError{UpdateErrorKind::DateNotAfterPrevious, r.line,
                                          history::isoDate(r.date), r.drawNumber});
        // Checked per position, so the error names the first draw beyond the capacity.
        if (expected > history::DrawHistory::capacity)
            return unexpected(UpdateError{UpdateErrorKind::TooManyDraws, r.line});
    }
    return results;
}

} // namespace belmora::update
