#include "app/HistoryMessages.h"
#include "history/HistoryReader.h"

#include "SystemFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <streambuf>

using namespace belmora;
using history::HistoryError;
using history::HistoryErrorKind;
namespace fs = std::filesystem;

namespace {

const std::string fileName = "OVL6DB.OVD";
const std::string drawLine = "1,\"121005\",2,8,10,13,27,30,-39\r\n";
const std::string secondDrawLine = "2,\"121012\",1,9,16,20,21,43,-5\r\n";
const std::string nul(1, '\0');
constexpr std::size_t megabyte = 1024 * 1024;

// Writes head, then piece until the file holds at least size bytes, then tail, a block at a time,
// so that no test holds a whole large file in memory.
fs::path writeRepeated(const fs::path& folder, const std::string& head, const std::string& piece,
                       std::size_t size, const std::string& tail = {})
{
    const fs::path file = folder / fileName;
    std::ofstream out(file, std::ios::binary);
    out << head;
    std::string block;
    while (block.size() < 64 * 1024)
        block += piece;
    std::size_t written = head.size();
    for (; written + block.size() <= size; written += block.size())
        out << block;
    for (; written < size; written += piece.size())
        out << piece;
    out << tail;
    return file;
}

fs::path write(const fs::path& folder, const std::string& bytes)
{
    const fs::path file = folder / fileName;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

fs::path fiftyMegabytesOfDraws(const fs::path& folder)
{
    return writeRepeated(folder, {}, drawLine, 50 * megabyte);
}

std::string utf16LittleEndian(const std::string& ascii)
{
    std::string text = "\xFF\xFE";
    for (const char c : ascii)
        text += std::string{c, '\0'};
    return text;
}

// A Shift_JIS date code: 平成表 (the second byte of 表 is 0x5C, a backslash in ASCII).
const std::string shiftJisCode = "\x95\xBD\x90\xAC\x95\x5C";

struct HostileCase {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;
    int draws; // loaded, or -1 when reading fails
    std::optional<HistoryError> error; // the reading error, or why the loaded history is unusable
    const char* message;               // what the user reads; "" when the history is usable
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

HistoryError at(HistoryErrorKind kind, int line)
{
    return {kind, line, fileName};
}

class HostileHistory : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileHistory, LoadsOrSaysWhatIsWrong)
{
    const HostileCase& c = GetParam();
    test::TempDir dir;
    const auto load = history::loadHistory(c.make(dir.path()));
    std::optional<HistoryError> error;
    if (load.hasValue()) {
        EXPECT_EQ(load->drawCount(), c.draws);
        error = history::checkUsable(load.value(), fileName);
    } else {
        EXPECT_EQ(c.draws, -1) << "failed to load: " << app::historyErrorMessage(load.error());
        error = load.error();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(error ? app::historyErrorMessage(*error) : "", c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileHistory,
    testing::Values(
        HostileCase{"FiftyMegabytesOfValidDraws", fiftyMegabytesOfDraws, -1,
                    at(HistoryErrorKind::FileTooLarge, 0),
                    "履歴ファイル OVL6DB.OVD が大きすぎます（4 MiB まで）。正しい履歴ファイルに置き換えて下さい。"},
        HostileCase{"OneByteOverFourMegabytes",
                    [](const fs::path& folder) {
                        return writeRepeated(folder, {}, " ", history::maxHistoryFileBytes + 1);
                    },
                    -1, at(HistoryErrorKind::FileTooLarge, 0),
                    "履歴ファイル OVL6DB.OVD が大きすぎます（4 MiB まで）。正しい履歴ファイルに置き換えて下さい。"},
        HostileCase{"ThreeHundredDrawsAndBlanksUpToFourMegabytes",
                    [](const fs::path& folder) {
                        std::string draws;
                        for (int i = 0; i < 300; ++i)
                            draws += drawLine;
                        return writeRepeated(folder, draws, " ", history::maxHistoryFileBytes - 2,
                                             "\r\n");
                    },
                    300, std::nullopt, ""},
        HostileCase{"LineOfMegabytesOfDigits",
                    [](const fs::path& folder) {
                        return writeRepeated(folder, "1,\"121005\",", "1234567890", 3 * megabyte);
                    },
                    -1, at(HistoryErrorKind::FieldTooLong, 1),
                    "履歴ファイル OVL6DB.OVD の 1 行目が読めません（長すぎる項目があります）。"},
        HostileCase{"LineOfMegabytesInOneQuotedField",
                    [](const fs::path& folder) {
                        return writeRepeated(folder, drawLine + "2,\"", "x", 3 * megabyte,
                                             "\",1,9,16,20,21,43,-5\r\n");
                    },
                    -1, at(HistoryErrorKind::FieldTooLong, 2),
                    "履歴ファイル OVL6DB.OVD の 2 行目が読めません（長すぎる項目があります）。"},
        HostileCase{"LineOfMegabytesOfDraws",
                    [](const fs::path& folder) {
                        return writeRepeated(folder, {}, "1,\"121005\",2,8,10,13,27,30,-39,",
                                             3 * megabyte);
                    },
                    -1, at(HistoryErrorKind::TooManyDraws, 1),
                    "履歴ファイル OVL6DB.OVD の 1 行目が読めません（抽選データが9999回分を超えています）。"},
        HostileCase{"LineOfMegabytesOfBlanksAfterAField",
                    [](const fs::path& folder) {
                        return writeRepeated(folder, "1", " \t", 3 * megabyte,
                                             ",\"121005\",2,8,10,13,27,30,-39\r\n");
                    },
                    1, std::nullopt, ""},
        HostileCase{"NulBytesInANumber",
                    [](const fs::path& folder) {
                        return write(folder, drawLine + "2,\"121012\",1,9," + nul + nul + ",20,21,43,-5\r\n");
                    },
                    -1, at(HistoryErrorKind::NotANumber, 2),
                    "履歴ファイル OVL6DB.OVD の 2 行目が読めません（数字でない項目があります）。"},
        HostileCase{"NulBytesPaddingTheEnd",
                    [](const fs::path& folder) {
                        return writeRepeated(folder, drawLine + secondDrawLine, nul, 4096);
                    },
                    -1, at(HistoryErrorKind::FieldTooLong, 3),
                    "履歴ファイル OVL6DB.OVD の 3 行目が読めません（長すぎる項目があります）。"},
        HostileCase{"NulByteInTheLastDateCode",
                    [](const fs::path& folder) {
                        return write(folder, drawLine + "2,\"121" + nul + "12\",1,9,16,20,21,43,-5\r\n");
                    },
                    2, at(HistoryErrorKind::BadLastDate, 0),
                    "履歴ファイル OVL6DB.OVD の最新の抽選データの日付が正しくありません。"},
        HostileCase{"Utf8ByteOrderMarkIgnored",
                    [](const fs::path& folder) {
                        return write(folder, "\xEF\xBB\xBF" + drawLine + secondDrawLine);
                    },
                    2, std::nullopt, ""},
        HostileCase{"Utf8ByteOrderMarkAlone",
                    [](const fs::path& folder) { return write(folder, "\xEF\xBB\xBF"); }, 0,
                    at(HistoryErrorKind::NoDraws, 0),
                    "履歴ファイル OVL6DB.OVD に抽選データがありません。"},
        HostileCase{"Utf16LittleEndian",
                    [](const fs::path& folder) {
                        return write(folder, utf16LittleEndian(drawLine + secondDrawLine));
                    },
                    -1, at(HistoryErrorKind::Utf16Text, 1),
                    "履歴ファイル OVL6DB.OVD の 1 行目が読めません（UTF-16 の文字コードには対応していません）。"},
        HostileCase{"Utf16BigEndian",
                    [](const fs::path& folder) {
                        return write(folder, "\xFE\xFF" + nul + "1" + nul + "," + drawLine);
                    },
                    -1, at(HistoryErrorKind::Utf16Text, 1),
                    "履歴ファイル OVL6DB.OVD の 1 行目が読めません（UTF-16 の文字コードには対応していません）。"},
        HostileCase{"ShiftJisDateCodeInTheLastDraw",
                    [](const fs::path& folder) {
                        return write(folder, drawLine + "2,\"" + shiftJisCode + "\",1,9,16,20,21,43,-5\r\n");
                    },
                    2, at(HistoryErrorKind::BadLastDate, 0),
                    "履歴ファイル OVL6DB.OVD の最新の抽選データの日付が正しくありません。"},
        HostileCase{"ShiftJisDateCodeBeforeTheLastDraw",
                    [](const fs::path& folder) {
                        return write(folder, "1,\"" + shiftJisCode + "\",2,8,10,13,27,30,-39\r\n" +
                                                 secondDrawLine);
                    },
                    2, std::nullopt, ""},
        HostileCase{"ShiftJisDigitsInAQuotedNumber",
                    [](const fs::path& folder) {
                        // "１２" in full-width Shift_JIS digits.
                        return write(folder, "1,\"121005\",\"\x82\x50\x82\x51\",8,10,13,27,30,-39\r\n");
                    },
                    -1, at(HistoryErrorKind::NotANumber, 1),
                    "履歴ファイル OVL6DB.OVD の 1 行目が読めません（数字でない項目があります）。"},
        HostileCase{"HistoryPathIsAFolder",
                    [](const fs::path& folder) {
                        fs::create_directory(folder / fileName);
                        return folder / fileName;
                    },
                    -1, at(HistoryErrorKind::CannotOpen, 0), "履歴ファイル OVL6DB.OVD を開けません。"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// Counts the bytes it hands on from the stream below it, fetched a block at a time.
class CountingBuffer : public std::streambuf {
public:
    static constexpr std::size_t blockSize = 4096;

    explicit CountingBuffer(std::streambuf& source) : source_(source) {}
    std::size_t bytesRead() const { return bytesRead_; }

protected:
    int_type underflow() override
    {
        const auto got = source_.sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
        if (got <= 0)
            return traits_type::eof();
        bytesRead_ += static_cast<std::size_t>(got);
        setg(block_.data(), block_.data(), block_.data() + got);
        return traits_type::to_int_type(block_[0]);
    }

private:
    std::streambuf& source_;
    std::array<char, blockSize> block_{};
    std::size_t bytesRead_ = 0;
};

#ifndef _WIN32 // FIFOs, sockets and device links are POSIX files
struct SpecialCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

void PrintTo(const SpecialCase& c, std::ostream* os)
{
    *os << c.name;
}

class SpecialHistoryFile : public testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialHistoryFile, IsRefusedAtOnceAsAFileThatCannotBeOpened)
{
    test::TempDir dir;
    const fs::path file = dir.path() / fileName;
    GetParam().make(file);
    // Apart first, so that a reading that waits for a writer fails the test instead of holding it.
    const bool ended = test::endsInChild([&] { (void)history::loadHistory(file); },
                                         std::chrono::seconds(10));
    ASSERT_TRUE(ended) << "still reading after 10 s";
    const auto load = history::loadHistory(file);
    ASSERT_FALSE(load.hasValue());
    EXPECT_EQ(load.error(), at(HistoryErrorKind::CannotOpen, 0));
    EXPECT_EQ(app::historyErrorMessage(load.error()), "履歴ファイル OVL6DB.OVD を開けません。");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialHistoryFile,
    testing::Values(SpecialCase{"Fifo", [](const fs::path& file) { test::makeFifo(file); }},
                    SpecialCase{"LinkToDevZero",
                                [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
                    SpecialCase{"Socket", [](const fs::path& file) { test::makeSocket(file); }}),
    [](const testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });
#endif

TEST(HostileHistory, ReadingStopsAfterTheDrawBeyondTheCapacity)
{
    test::TempDir dir;
    const fs::path file = fiftyMegabytesOfDraws(dir.path());
    std::ifstream in(file, std::ios::binary);
    CountingBuffer counting(*in.rdbuf());
    std::istream stream(&counting);

    const auto load = history::readHistory(stream, fileName);

    ASSERT_FALSE(load.hasValue());
    EXPECT_EQ(load.error(), at(HistoryErrorKind::TooManyDraws, 10000));
    // Up to the end of draw 10,000, and no more than the block that holds it.
    EXPECT_GE(counting.bytesRead(), 10000 * drawLine.size());
    EXPECT_LE(counting.bytesRead(), 10000 * drawLine.size() + CountingBuffer::blockSize);
    EXPECT_GE(fs::file_size(file), 50 * megabyte);
}

TEST(HostileHistory, ShiftJisDateCodeIsStoredAsRead)
{
    std::istringstream in(drawLine + "2,\"" + shiftJisCode + "\",1,9,16,20,21,43,-5\r\n");
    const auto load = history::readHistory(in, fileName);
    ASSERT_TRUE(load.hasValue());
    EXPECT_EQ(load->draw(2).dateCode, shiftJisCode);
    EXPECT_EQ(load->draw(2).main[5], 43);
}

} // namespace
