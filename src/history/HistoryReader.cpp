#include "history/HistoryReader.h"

#include "common/RegularFile.h"
#include "history/DrawCalendar.h"

#include <charconv>
#include <fstream>
#include <istream>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

namespace belmora::history {
namespace {

constexpr std::size_t maxFieldLength = 256;
constexpr int endOfData = std::char_traits<char>::eof();
constexpr int lineEnd = '\n';
constexpr int endOfFileByte = 0x1A;

bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}

// Characters of the stream with every line end (CR LF, LF, lone CR) turned into one '\n',
// and the line number kept. A single end-of-file byte (Ctrl+Z, which old editors put at the very
// end) reads as the end of the data; anywhere else it is a character like any other. A few bytes
// can be pushed back (for the byte-order mark test).
class CharSource {
public:
    explicit CharSource(std::istream& in) : buf_(in.rdbuf()) {}

    int peek()
    {
        if (!pushedBack_.empty())
            return static_cast<unsigned char>(pushedBack_.back());
        if (buf_ == nullptr)
            return endOfData;
        const int c = buf_->sgetc();
        if (c == endOfFileByte) {
            buf_->sbumpc();
            if (buf_->sgetc() == endOfData) {
                buf_ = nullptr;
                return endOfData;
            }
            pushedBack_.push_back(static_cast<char>(c));
            return c;
        }
        return c == '\r' ? lineEnd : c;
    }

    int get()
    {
        if (!pushedBack_.empty()) {
            const int c = static_cast<unsigned char>(pushedBack_.back());
            pushedBack_.pop_back();
            return c;
        }
        if (buf_ == nullptr)
            return endOfData;
        int c = buf_->sbumpc();
        if (c == endOfFileByte && buf_->sgetc() == endOfData) {
            buf_ = nullptr;
            return endOfData;
        }
        if (c == '\r') {
            if (buf_->sgetc() == '\n')
                buf_->sbumpc();
            c = lineEnd;
        }
        // Saturates: a file of more than 2^31 line ends must not overflow the count.
        if (c == lineEnd && line_ < std::numeric_limits<int>::max())
            ++line_;
        return c;
    }

    void pushBack(std::string_view bytesInOrder)
    {
        pushedBack_.insert(pushedBack_.end(), bytesInOrder.rbegin(), bytesInOrder.rend());
    }

    int line() const noexcept { return line_; }

private:
    std::streambuf* buf_;
    std::string pushedBack_; // in reverse order
    int line_ = 1;
};

struct Field {
    std::string text;
    bool quoted = false;
    int line = 0;
};

enum class NumberFault { None, Empty, NotANumber, OutOfRange };

NumberFault parseInteger(std::string_view text, long long min, long long max, long long& value)
{
    if (text.empty())
        return NumberFault::Empty;
    std::string_view digits = text;
    if (digits.front() == '+' || digits.front() == '-')
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return NumberFault::NotANumber;
    if (text.front() == '+')
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range || value < min || value > max)
        return NumberFault::OutOfRange;
    return end == text.data() + text.size() ? NumberFault::None : NumberFault::NotANumber;
}

class Reader {
public:
    Reader(std::istream& in, const std::string& fileName) : source_(in), fileName_(fileName) {}

    HistoryLoad run()
    {
        if (const auto fault = skipByteOrderMark())
            return unexpected(*fault);
        DrawHistory history;
        while (true) {
            // Between draws, blanks and empty lines are no draw, wherever they stand; so a comma
            // that ends a draw's line (as some exports write) is accepted before a further draw
            // as at the end. Inside a draw an empty line or such a comma is an empty field.
            skipBlanksAndLineEnds();
            if (source_.peek() == endOfData)
                return history;
            drawLine_ = source_.line();
            DrawRecord record;
            if (const auto fault = readDraw(record))
                return unexpected(*fault);
            // Only a whole further draw is "too many": anything else after the last allowed
            // draw is reported as what it is.
            if (!history.append(std::move(record)))
                return fail(HistoryErrorKind::TooManyDraws, drawLine_);
        }
    }

private:
    std::optional<HistoryError> skipByteOrderMark()
    {
        std::string head;
        while (head.size() < 3 && source_.peek() != endOfData && source_.peek() != lineEnd)
            head.push_back(static_cast<char>(source_.get()));
        if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
            return HistoryError{HistoryErrorKind::Utf16Text, 1, fileName_};
        if (head != "\xEF\xBB\xBF")
            source_.pushBack(head);
        return std::nullopt;
    }

    // The end-of-file test before a draw: blanks and empty lines that end the file are no draw.
    void skipBlanksAndLineEnds()
    {
        while (isBlank(source_.peek()) || source_.peek() == lineEnd)
            source_.get();
    }

    std::optional<HistoryError> readDraw(DrawRecord& record)
    {
        long long value = 0;
        if (auto fault = readNumber(value))
            return fault;
        record.drawNumber = static_cast<std::int16_t>(value);
        if (auto fault = readDateCode(record.dateCode))
            return fault;
        for (auto& number : record.main) {
            if (auto fault = readNumber(value))
                return fault;
            number = static_cast<std::int16_t>(value);
        }
        if (auto fault = readNumber(value))
            return fault;
        record.bonus = static_cast<std::int16_t>(value);
        return std::nullopt;
    }

    std::optional<HistoryError> readNumber(long long& value)
    {
        Field field;
        if (auto fault = readField(field))
            return fault;
        return numberFault(parseInteger(field.text, std::numeric_limits<std::int16_t>::min(),
                                        std::numeric_limits<std::int16_t>::max(), value),
                           field.line);
    }

    std::optional<HistoryError> readDateCode(DateCode& code)
    {
        Field field;
        if (auto fault = readField(field))
            return fault;
        if (field.quoted) {
            code = std::move(field.text);
            return std::nullopt;
        }
        // A bare code reads as a number and is used through its decimal digits.
        long long value = 0;
        if (auto fault = numberFault(parseInteger(field.text, -999'999'999'999'999'999,
                                                  999'999'999'999'999'999, value),
                                     field.line))
            return fault;
        code = std::to_string(value);
        return std::nullopt;
    }

    std::optional<HistoryError> numberFault(NumberFault fault, int line) const
    {
        switch (fault) {
        case NumberFault::None: return std::nullopt;
        case NumberFault::Empty: return error(HistoryErrorKind::EmptyField, line);
        case NumberFault::NotANumber: return error(HistoryErrorKind::NotANumber, line);
        case NumberFault::OutOfRange: return error(HistoryErrorKind::OutOfRange, line);
        }
        return std::nullopt;
    }

    // One field and the delimiter after it (comma, line end, or the end of the data).
    std::optional<HistoryError> readField(Field& field)
    {
        while (isBlank(source_.peek()))
            source_.get();
        field.line = source_.line();
        if (source_.peek() == endOfData)
            return error(HistoryErrorKind::TruncatedDraw, drawLine_);
        auto fault = source_.peek() == '"' ? readQuoted(field) : readBare(field);
        if (fault)
            return fault;
        source_.get();
        return std::nullopt;
    }

    std::optional<HistoryError> readQuoted(Field& field)
    {
        field.quoted = true;
        source_.get();
        while (source_.peek() != '"') {
            if (source_.peek() == lineEnd || source_.peek() == endOfData)
                return error(HistoryErrorKind::UnclosedQuote, field.line);
            if (field.text.size() == maxFieldLength)
                return error(HistoryErrorKind::FieldTooLong, field.line);
            field.text.push_back(static_cast<char>(source_.get()));
        }
        source_.get();
        while (isBlank(source_.peek()))
            source_.get();
        if (!atDelimiter())
            return error(HistoryErrorKind::NotANumber, field.line);
        return std::nullopt;
    }

    std::optional<HistoryError> readBare(Field& field)
    {
        // Blanks after the field are no part of it, however many: they join it only when more
        // of the field follows them.
        std::string blanks;
        bool blanksOverflow = false;
        while (!atDelimiter()) {
            const int c = source_.get();
            if (isBlank(c)) {
                if (field.text.size() + blanks.size() < maxFieldLength)
                    blanks.push_back(static_cast<char>(c));
                else
                    blanksOverflow = true;
                continue;
            }
            if (blanksOverflow || field.text.size() + blanks.size() == maxFieldLength)
                return error(HistoryErrorKind::FieldTooLong, field.line);
            field.text += blanks;
            blanks.clear();
            field.text.push_back(static_cast<char>(c));
        }
        return std::nullopt;
    }

    bool atDelimiter()
    {
        const int c = source_.peek();
        return c == ',' || c == lineEnd || c == endOfData;
    }

    HistoryError error(HistoryErrorKind kind, int line) const { return {kind, line, fileName_}; }
    Unexpected<HistoryError> fail(HistoryErrorKind kind, int line) const
    {
        return unexpected(error(kind, line));
    }

    CharSource source_;
    const std::string& fileName_;
    int drawLine_ = 1; // where the draw being read began
};

} // namespace

HistoryLoad readHistory(std::istream& in, const std::string& fileName)
{
    return Reader(in, fileName).run();
}

Expected<std::string, HistoryError> readHistoryBytes(const std::filesystem::path& path)
{
    auto bytes = common::readRegularFile(path, maxHistoryFileBytes);
    if (bytes)
        return std::move(bytes).value();
    const auto kind = [&] {
        switch (bytes.error().kind) {
        case common::FileErrorKind::NotFound: return HistoryErrorKind::FileNotFound;
        case common::FileErrorKind::IoError: return HistoryErrorKind::ReadFailed;
        case common::FileErrorKind::TooLarge: return HistoryErrorKind::FileTooLarge;
        default: return HistoryErrorKind::CannotOpen;
        }
    }();
    return unexpected(HistoryError{kind, 0, path.filename().string()});
}

HistoryLoad loadHistory(const std::filesystem::path& path)
{
    auto bytes = readHistoryBytes(path);
    if (!bytes)
        return unexpected(bytes.error());
    std::istringstream in(std::move(bytes).value(), std::ios::binary);
    return readHistory(in, path.filename().string());
}

std::optional<HistoryError> checkUsable(const DrawHistory& history, const std::string& fileName)
{
    if (history.empty())
        return HistoryError{HistoryErrorKind::NoDraws, 0, fileName};
    if (!dateFromCode(history.draw(history.drawCount()).dateCode))
        return HistoryError{HistoryErrorKind::BadLastDate, 0, fileName};
    return std::nullopt;
}

} // namespace belmora::history
