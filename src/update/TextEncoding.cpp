// Converting Shift_JIS differs between Windows (its code page 932) and POSIX systems (iconv of
// the C library); this is the one file that knows how.
#include "update/TextEncoding.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

#include <limits>

namespace belmora::update {
namespace {

// The three UTF-8 bytes of U+FEFF; decodeResultsText drops them before checking the rest of the
// text.
constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// The length of the sequence a lead byte starts; 0 for a byte that cannot lead one.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they can only start an overlong two-byte form, so isUtf8
    // needs no separate overlong test for length 2.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    // 0xF4 is the last lead whose values can stay at or under U+10FFFF; isUtf8 still checks the
    // decoded value, since F4 followed by 90 or more goes past it.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

bool isUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = sequenceLength(lead);
        // A lead that cannot start a sequence, or a sequence cut off by the end of the input,
        // fails the whole text.
        if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size())
            return false;
        // The mask keeps the payload bits of the lead: for length 3 it is 0x7F >> 3 = 0x0F, so
        // lead 0xE3 gives 3 before six bits from each continuation byte are shifted in.
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        // E0 80 80 decodes to 0, which is under 0x800, so it is rejected as overlong; likewise a
        // four-byte form under 0x10000.
        const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
        if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::optional<std::string> decodeResultsText(std::string_view bytes)
{
    if (bytes.starts_with(utf8ByteOrderMark)) {
        bytes.remove_prefix(utf8ByteOrderMark.size());
        // With a byte-order mark the rest must be UTF-8; there is no fallback to CP932 in this
        // case.
        return isUtf8(bytes) ? std::optional<std::string>(bytes) : std::nullopt;
    }
    if (isUtf8(bytes))
        return std::string(bytes);
    // Only bytes that fail as UTF-8 are tried as CP932, so plain ASCII never reaches the
    // converter.
    return utf8FromCp932(bytes);
}

#ifdef _WIN32

std::optional<std::string> utf8FromCp932(std::string_view bytes)
{
    // An empty input is answered here because a zero count from the size query below is taken as
    // failure.
    if (bytes.empty())
        return std::string();
    // The Windows calls take an int length, so longer input is refused rather than cut short.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    const int inLength = static_cast<int>(bytes.size());
    // The first call, with no buffer, only measures; MB_ERR_INVALID_CHARS makes bytes outside
    // CP932 fail the call instead of becoming replacement characters.
    const int wideLength =
        MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), inLength, nullptr, 0);
    if (wideLength <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), inLength, wide.data(), wideLength);
    // The same measure-then-convert pattern, this time from UTF-16 to UTF-8.
    const int outLength =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (outLength <= 0)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(outLength), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, text.data(), outLength, nullptr,
                        nullptr);
    return text;
}

#else

std::optional<std::string> utf8FromCp932(std::string_view bytes)
{
    const iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string text;
    // iconv's interface takes non-const input even though it does not write it.
    std::string input(bytes);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[4096];
    bool ok = true;
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        // iconv advances in and out and lowers both counts; E2BIG only means the 4096-byte buffer
        // filled, so the loop flushes it and converts the rest.
        const std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
        // Whatever was converted is kept before the error check, which decides only whether the
        // result is returned.
        text.append(buffer, static_cast<std::size_t>(out - buffer));
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ok = false; // an invalid or cut-off sequence
            break;
        }
    }
    // The converter is closed on both the success and failure paths before the result is decided.
    iconv_close(converter);
    if (!ok)
        return std::nullopt;
    return text;
}

#endif

} // namespace belmora::update
