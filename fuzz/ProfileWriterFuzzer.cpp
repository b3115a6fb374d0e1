// Any existing settings text plus any member ID and password: after setting IDNM and PSWD in
// USER, every other line of the text is unchanged and both values read back (cut to 1023 bytes
// when longer), or a value holding a line break or a NUL is refused and nothing is written.
// Now and then the same goes through the file, as the logon window saves it.
#include "member/MemberCredentials.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace belmora::member;
namespace fs = std::filesystem;

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "profile writer: %s\n", what);
        std::abort();
    }
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

struct Line {
    std::string_view content;
    std::string_view ending;
};

std::vector<Line> linesOf(std::string_view text)
{
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        std::size_t endingLength = 0;
        if (end < text.size())
            endingLength = text.substr(end, 2) == "\r\n" ? 2 : 1;
        lines.push_back({text.substr(0, end), text.substr(end, endingLength)});
        text.remove_prefix(end + endingLength);
    }
    return lines;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view trimmedRight(std::string_view s)
{
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    return trimmedRight(s);
}

bool sameName(std::string_view a, std::string_view b)
{
    a = trimmed(a);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The key an entry line names: the text before its "=", or the whole line without one.
std::string_view nameOf(std::string_view content)
{
    return content.substr(0, content.find('='));
}

bool namesKey(std::string_view content)
{
    return sameName(nameOf(content), memberIdKey) || sameName(nameOf(content), passwordKey);
}

enum class Added { Nothing, MemberId, Password, Section };

// What a line the writer may have added or changed holds: one of the two keys with a value, or
// the section's header.
Added addedLine(const Line& line)
{
    if (line.content == "[" + std::string(credentialsSection) + "]")
        return Added::Section;
    if (line.content.find('=') == std::string_view::npos)
        return Added::Nothing;
    if (sameName(nameOf(line.content), memberIdKey))
        return Added::MemberId;
    if (sameName(nameOf(line.content), passwordKey))
        return Added::Password;
    return Added::Nothing;
}

// Walks the old and the new lines side by side: the new text is the old one with each key's
// line changed in place or added once, the section's header added at most once, and a line end
// given to a last line that had none.
void requireOtherLinesKept(std::string_view before, std::string_view after)
{
    if (before.starts_with(byteOrderMark)) {
        require(after.starts_with(byteOrderMark), "the byte-order mark lost");
        before.remove_prefix(byteOrderMark.size());
        after.remove_prefix(byteOrderMark.size());
    }
    const auto old = linesOf(before);
    const auto now = linesOf(after);
    std::size_t i = 0;
    std::size_t j = 0;
    int changes[4] = {};
    while (i < old.size() || j < now.size()) {
        require(j < now.size(), "lines of the old text lost at its end");
        const bool lastOld = i + 1 == old.size();
        if (i < old.size() && old[i].content == now[j].content &&
            (old[i].ending == now[j].ending || (lastOld && old[i].ending.empty()))) {
            ++i;
            ++j;
            continue;
        }
        const Added added = addedLine(now[j]);
        require(added != Added::Nothing, "a line changed that is neither key nor section");
        require(++changes[static_cast<int>(added)] == 1, "a key or the section written twice");
        if (i < old.size() && added != Added::Section && namesKey(old[i].content) &&
            sameName(nameOf(old[i].content), trimmed(nameOf(now[j].content)))) {
            const auto equals = old[i].content.find('=');
            const std::string prefix =
                equals == std::string_view::npos
                    ? std::string(trimmedRight(old[i].content)) + "="
                    : std::string(old[i].content.substr(0, equals + 1));
            require(now[j].content.starts_with(prefix), "a key's line changed before its value");
            ++i;
        }
        ++j;
    }
}

// What reading back must give: the value, or its start cut to at most 1023 bytes.
void requireReadBack(std::string_view read, std::string_view value, const char* what)
{
    if (value.size() <= maxProfileValueBytes) {
        require(read == value, what);
        return;
    }
    require(read.size() + 3 >= maxProfileValueBytes && read.size() <= maxProfileValueBytes &&
                value.starts_with(read),
            what);
}

bool mustBeRefused(std::string_view value)
{
    return value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

class ProgramFolder {
public:
    ProgramFolder()
    {
        std::random_device entropy;
        static std::atomic<unsigned> serial{0};
        do {
            path_ = fs::temp_directory_path() /
                    ("belmora-fuzz-profile-" + std::to_string(entropy()) + "-" +
                     std::to_string(serial++));
        } while (!fs::create_directory(path_));
    }
    ~ProgramFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path settingsFile() const { return path_ / settingsFileName; }
    // Whether the folder holds only the settings file and the lock file beside it.
    bool holdsNothingElse() const
    {
        for (const auto& entry : fs::directory_iterator(path_)) {
            const std::string name = entry.path().filename().string();
            if (name != settingsFileName && name != std::string(settingsFileName) + ".lock")
                return false;
        }
        return true;
    }

private:
    fs::path path_;
};

std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void saveThroughTheFile(const std::string& text, const std::string& memberId,
                        const std::string& password, const std::optional<std::string>& expected)
{
    static ProgramFolder folder;
    // A settings file larger than this is refused whole; it is tested elsewhere.
    if (text.size() > maxProfileFileBytes)
        return;
    const fs::path file = folder.settingsFile();
    std::error_code ec;
    fs::remove(file, ec);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const auto error = saveMemberCredentials(file, memberId, password);
    if (!expected) {
        require(error && error->kind == ProfileErrorKind::InvalidValue,
                "a value with a line break or a NUL saved");
        require(bytesOf(file) == text, "a refused save changed the file");
        return;
    }
    require(!error, "a valid save failed");
    require(bytesOf(file) == *expected, "the file differs from the text set in memory");
    require(folder.holdsNothingElse(), "a temporary file left behind");
    const auto loaded = loadMemberCredentials(file);
    requireReadBack(loaded.memberId, memberId, "the member ID read from the file");
    requireReadBack(loaded.password, password, "the password read from the file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool throughTheFile = input.ConsumeIntegralInRange<int>(0, 63) == 0;
    const std::string memberId = input.ConsumeRandomLengthString(1100);
    const std::string password = input.ConsumeRandomLengthString(1100);
    const std::string text = input.ConsumeRemainingBytesAsString();

    std::optional<std::string> expected;
    if (!mustBeRefused(memberId) && !mustBeRefused(password)) {
        const std::string withId = withProfileValue(text, credentialsSection, memberIdKey, memberId);
        expected = withProfileValue(withId, credentialsSection, passwordKey, password);
        requireOtherLinesKept(text, *expected);
        requireReadBack(profileValue(*expected, credentialsSection, memberIdKey), memberId,
                        "the member ID read back");
        requireReadBack(profileValue(*expected, credentialsSection, passwordKey), password,
                        "the password read back");
    } else {
        const auto error = saveMemberCredentials(fs::path("no-such-folder") / settingsFileName,
                                                 memberId, password);
        require(error && error->kind == ProfileErrorKind::InvalidValue &&
                    error->key == (mustBeRefused(memberId) ? memberIdKey : passwordKey),
                "a value with a line break or a NUL not refused");
    }
    if (throughTheFile)
        saveThroughTheFile(text, memberId, password, expected);
    return 0;
}
