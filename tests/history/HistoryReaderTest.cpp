#include "history/HistoryReader.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

using namespace belmora::history;
using belmora::test::testData;

namespace belmora::history {
void PrintTo(const HistoryError& error, std::ostream* os)
{
    *os << "kind " << static_cast<int>(error.kind) << " at line " << error.line << " of "
        << error.file;
}
} // namespace belmora::history

namespace {

HistoryLoad read(const std::string& text)
{
    std::istringstream in(text);
    return readHistory(in, "OVL6DB.OVD");
}

DrawRecord record(std::int16_t number, const char* code, std::array<std::int16_t, 6> main,
                  std::int16_t bonus)
{
    return DrawRecord{number, code, main, bonus};
}

const DrawRecord firstDraw = record(1, "121005", {2, 8, 10, 13, 27, 30}, -39);
const DrawRecord secondDraw = record(2, "121012", {1, 9, 16, 20, 21, 43}, -5);

struct SyntaxCase {
    const char* name;
    std::string text;
    std::vector<DrawRecord> expected;
};

void PrintTo(const SyntaxCase& c, std::ostream* os)
{
    *os << c.name;
}

class HistorySyntax : public testing::TestWithParam<SyntaxCase> {};

TEST_P(HistorySyntax, ReadsTheDrawsAsStored)
{
    const auto load = read(GetParam().text);
    ASSERT_TRUE(load.hasValue()) << "line " << load.error().line;
    const auto& history = load.value();
    ASSERT_EQ(history.drawCount(), static_cast<int>(GetParam().expected.size()));
    for (std::size_t i = 0; i < GetParam().expected.size(); ++i)
        EXPECT_EQ(history.draw(static_cast<int>(i) + 1), GetParam().expected[i]) << "draw " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistorySyntax,
    testing::Values(
        SyntaxCase{"QuotedDateCodes",
                   "1,\"121005\",2,8,10,13,27,30,-39\r\n2,\"121012\",1,9,16,20,21,43,-5\r\n",
                   {firstDraw, secondDraw}},
        SyntaxCase{"BareDateCodes", "1,121005,2,8,10,13,27,30,-39\r\n2,121012,1,9,16,20,21,43,-5\r\n",
                   {firstDraw, secondDraw}},
        SyntaxCase{"NineFieldsOverTwoLines",
                   "1,\"121005\",2,8,10\r\n13,27,30,-39\r\n2,\"121012\",1,9,16,20,21,43,-5\r\n",
                   {firstDraw, secondDraw}},
        SyntaxCase{"TwoDrawsOnOneLine",
                   "1,\"121005\",2,8,10,13,27,30,-39,2,\"121012\",1,9,16,20,21,43,-5\r\n",
                   {firstDraw, secondDraw}},
        SyntaxCase{"SpacesAndTabsAroundFields",
                   "  1 , \"121005\"\t,  2,8 ,10,\t13 ,27,30,  -39  \r\n", {firstDraw}},
        SyntaxCase{"DrawNumbersFrom101",
                   "101,\"121005\",2,8,10,13,27,30,-39\r\n102,\"121012\",1,9,16,20,21,43,-5\r\n",
                   {record(101, "121005", {2, 8, 10, 13, 27, 30}, -39),
                    record(102, "121012", {1, 9, 16, 20, 21, 43}, -5)}},
        SyntaxCase{"PositiveBonusStoredAsRead", "1,\"121005\",2,8,10,13,27,30,7\r\n",
                   {record(1, "121005", {2, 8, 10, 13, 27, 30}, 7)}},
        SyntaxCase{"ValuesNotChecked", "1,\"abc\",0,99,-3,99,32767,-32768,0\r\n",
                   {record(1, "abc", {0, 99, -3, 99, 32767, -32768}, 0)}},
        SyntaxCase{"QuotedFieldHoldsComma", "1,\"12,005\",2,8,10,13,27,30,-39\r\n",
                   {record(1, "12,005", {2, 8, 10, 13, 27, 30}, -39)}},
        SyntaxCase{"QuotedNumbers", "\"1\",\"121005\",\"2\",8,10,13,27,30,\"-39\"\r\n",
                   {firstDraw}},
        SyntaxCase{"MoreBlanksAfterAFieldThanAFieldMayHold",
                   std::string("1").append(300, ' ').append(",121005").append(300, '\t')
                       .append(",2,8,10,13,27,30,-39").append(300, ' ').append("\r\n"),
                   {firstDraw}},
        SyntaxCase{"PlusSignAndLeadingZeros", "+1,\"121005\",02,+8,010,13,27,30,-039\r\n",
                   {firstDraw}},
        SyntaxCase{"LfLineEnds", "1,\"121005\",2,8,10,13,27,30,-39\n2,\"121012\",1,9,16,20,21,43,-5\n",
                   {firstDraw, secondDraw}},
        SyntaxCase{"CrLineEnds", "1,\"121005\",2,8,10,13,27,30,-39\r2,\"121012\",1,9,16,20,21,43,-5\r",
                   {firstDraw, secondDraw}},
        SyntaxCase{"NoFinalLineEnd", "1,\"121005\",2,8,10,13,27,30,-39", {firstDraw}},
        SyntaxCase{"BlankLinesAfterTheLastDraw",
                   "1,\"121005\",2,8,10,13,27,30,-39\r\n\r\n  \t\r\n\n", {firstDraw}},
        SyntaxCase{"Utf8ByteOrderMarkSkipped", "\xEF\xBB\xBF" "1,\"121005\",2,8,10,13,27,30,-39\r\n",
                   {firstDraw}},
        SyntaxCase{"EmptyAndBlankLinesBetweenDraws",
                   "1,\"121005\",2,8,10,13,27,30,-39\r\n\r\n \t\r\n\n2,\"121012\",1,9,16,20,21,43,-5\r\n",
                   {firstDraw, secondDraw}},
        SyntaxCase{"CommaEndingEveryDrawLine",
                   "1,\"121005\",2,8,10,13,27,30,-39,\r\n2,\"121012\",1,9,16,20,21,43,-5, \r\n",
                   {firstDraw, secondDraw}},
        SyntaxCase{"EndOfFileByteAtTheVeryEnd",
                   "1,\"121005\",2,8,10,13,27,30,-39\r\n\x1A", {firstDraw}},
        SyntaxCase{"EndOfFileByteRightAfterTheLastField",
                   "1,\"121005\",2,8,10,13,27,30,-39\x1A", {firstDraw}},
        SyntaxCase{"EmptyFile", "", {}},
        SyntaxCase{"OnlyAnEndOfFileByte", "\x1A", {}},
        SyntaxCase{"OnlyLineEnds", "\r\n\r\n", {}}),
    [](const testing::TestParamInfo<SyntaxCase>& info) { return std::string(info.param.name); });

TEST(HistoryReader, EmptySlotZeroAndOutOfRangeDrawsReadAsEmpty)
{
    const auto load = read("1,\"121005\",2,8,10,13,27,30,-39\r\n");
    ASSERT_TRUE(load.hasValue());
    EXPECT_EQ(load->draw(0), DrawRecord{});
    EXPECT_EQ(load->draw(2), DrawRecord{});
    EXPECT_EQ(load->draw(-1), DrawRecord{});
    EXPECT_TRUE(load->draw(0).dateCode.empty());
}

TEST(HistoryReader, SampleHoldsThreeHundredDraws)
{
    const auto load = loadHistory(BELMORA_SAMPLE_HISTORY);
    ASSERT_TRUE(load.hasValue());
    EXPECT_EQ(load->drawCount(), 300);
    EXPECT_EQ(load->draw(1), firstDraw);
    EXPECT_EQ(load->draw(300).dateCode, "180720");
}

TEST(HistoryReader, LoadsFromAJapaneseFolder)
{
    belmora::test::TempDir dir;
    const auto file = dir.makeJapaneseFolder() / "OVL6DB.OVD";
    std::filesystem::copy_file(BELMORA_SAMPLE_HISTORY, file);
    const auto load = loadHistory(file);
    ASSERT_TRUE(load.hasValue()) << int(load.error().kind);
    EXPECT_EQ(load->drawCount(), 300);
    EXPECT_EQ(load->draw(300).dateCode, "180720");
}

TEST(HistoryReader, MissingFileIsFileNotFound)
{
    belmora::test::TempDir dir;
    const auto load = loadHistory(dir.path() / "OVL6DB.OVD");
    ASSERT_FALSE(load.hasValue());
    EXPECT_EQ(load.error(), (HistoryError{HistoryErrorKind::FileNotFound, 0, "OVL6DB.OVD"}));
}

TEST(HistoryReader, FolderInPlaceOfTheFileCannotBeOpened)
{
    belmora::test::TempDir dir;
    std::filesystem::create_directory(dir.path() / "OVL6DB.OVD");
    const auto load = loadHistory(dir.path() / "OVL6DB.OVD");
    ASSERT_FALSE(load.hasValue());
    EXPECT_EQ(load.error().kind, HistoryErrorKind::CannotOpen);
}

struct FaultCase {
    const char* file;
    HistoryErrorKind kind;
    int line;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.file;
}

class HistoryFault : public testing::TestWithParam<FaultCase> {};

TEST_P(HistoryFault, ReportsKindAndLine)
{
    const auto path = testData(std::string("history/") + GetParam().file);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const auto load = loadHistory(path);
    ASSERT_FALSE(load.hasValue()) << "loaded " << load->drawCount() << " draws";
    EXPECT_EQ(load.error().kind, GetParam().kind);
    EXPECT_EQ(load.error().line, GetParam().line);
    EXPECT_EQ(load.error().file, GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, HistoryFault,
    testing::Values(FaultCase{"truncated-draw.ovd", HistoryErrorKind::TruncatedDraw, 4},
                    FaultCase{"empty-field.ovd", HistoryErrorKind::EmptyField, 2},
                    FaultCase{"not-a-number.ovd", HistoryErrorKind::NotANumber, 3},
                    FaultCase{"text-after-quote.ovd", HistoryErrorKind::NotANumber, 1},
                    FaultCase{"out-of-range.ovd", HistoryErrorKind::OutOfRange, 2},
                    FaultCase{"unclosed-quote.ovd", HistoryErrorKind::UnclosedQuote, 2},
                    FaultCase{"field-too-long.ovd", HistoryErrorKind::FieldTooLong, 2},
                    FaultCase{"utf16-byte-order-mark.ovd", HistoryErrorKind::Utf16Text, 1}),
    [](const testing::TestParamInfo<FaultCase>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

struct RangeCase {
    const char* field;
    HistoryErrorKind kind;
};

TEST(HistoryReader, NumericRangeBounds)
{
    const RangeCase cases[] = {{"32767", HistoryErrorKind{}},
                               {"-32768", HistoryErrorKind{}},
                               {"32768", HistoryErrorKind::OutOfRange},
                               {"-32769", HistoryErrorKind::OutOfRange},
                               {"99999999999999999999999", HistoryErrorKind::OutOfRange},
                               {"-", HistoryErrorKind::NotANumber},
                               {"1 2", HistoryErrorKind::NotANumber},
                               {"1.5", HistoryErrorKind::NotANumber},
                               {"\"\"", HistoryErrorKind::EmptyField},
                               {"", HistoryErrorKind::EmptyField}};
    for (const auto& c : cases) {
        const auto load = read(std::string("1,\"121005\",2,8,10,13,27,") + c.field + ",-39\r\n");
        if (c.kind == HistoryErrorKind{}) {
            EXPECT_TRUE(load.hasValue()) << c.field;
        } else {
            ASSERT_FALSE(load.hasValue()) << c.field;
            EXPECT_EQ(load.error().kind, c.kind) << c.field;
            EXPECT_EQ(load.error().line, 1) << c.field;
        }
    }
}

// Empty lines and line-end commas are skipped between draws only: inside a draw they are empty
// fields, and an end-of-file byte anywhere but at the very end is no number.
TEST(HistoryReader, BoundaryLeniencyStopsInsideADraw)
{
    const std::pair<std::string, HistoryError> cases[] = {
        {"1,\"121005\",2,8,10\r\n\r\n13,27,30,-39\r\n", {HistoryErrorKind::EmptyField, 2, "OVL6DB.OVD"}},
        {"1,\"121005\",2,8,10,\r\n13,27,30,-39\r\n", {HistoryErrorKind::EmptyField, 1, "OVL6DB.OVD"}},
        {"1,\"121005\",2,8,10,13,27,30,-39,,\r\n", {HistoryErrorKind::EmptyField, 1, "OVL6DB.OVD"}},
        {"1,\"121005\",2,8,10,13,27,30,-39\r\n\x1A\r\n", {HistoryErrorKind::NotANumber, 2, "OVL6DB.OVD"}},
        {"1,\"121005\",2,8,10,13,27,30,-39\r\n\x1A\x1A", {HistoryErrorKind::NotANumber, 2, "OVL6DB.OVD"}},
        {"1,\"121005\",2,8,\x1A", {HistoryErrorKind::TruncatedDraw, 1, "OVL6DB.OVD"}},
        {"1,\"121005\",2,8\x1A,10,13,27,30,-39\r\n", {HistoryErrorKind::NotANumber, 1, "OVL6DB.OVD"}},
    };
    for (const auto& [text, error] : cases) {
        const auto load = read(text);
        ASSERT_FALSE(load.hasValue()) << text;
        EXPECT_EQ(load.error(), error) << text;
    }
}

std::string fullHistoryText()
{
    std::string text;
    for (int i = 1; i <= DrawHistory::capacity; ++i)
        text += std::to_string(i) + ",\"121005\",2,8,10,13,27,30,-39\r\n";
    return text;
}

TEST(HistoryReader, HoldsUpToNineThousandNineHundredAndNinetyNineDraws)
{
    const auto load = read(fullHistoryText());
    ASSERT_TRUE(load.hasValue());
    EXPECT_EQ(load->drawCount(), 9999);
    EXPECT_EQ(load->draw(9999).drawNumber, 9999);
}

// A whole draw after the last allowed one is too many; anything else there is what it is.
TEST(HistoryReader, TextAfterTheLastAllowedDrawIsReportedAsWhatItIs)
{
    const std::pair<std::string, HistoryError> cases[] = {
        {"10000,\"121005\",2,8,10,13,27,30,-39\r\ngarbage that is never read\"\r\n",
         {HistoryErrorKind::TooManyDraws, 10000, "OVL6DB.OVD"}},
        {"10000,\"121005\",2,8,\r\n", {HistoryErrorKind::EmptyField, 10000, "OVL6DB.OVD"}},
        {"10000,\"121005\",2,8", {HistoryErrorKind::TruncatedDraw, 10000, "OVL6DB.OVD"}},
        {"\r\n(the end)\r\n", {HistoryErrorKind::NotANumber, 10001, "OVL6DB.OVD"}},
    };
    const std::string full = fullHistoryText();
    for (const auto& [tail, error] : cases) {
        const auto load = read(full + tail);
        ASSERT_FALSE(load.hasValue()) << tail;
        EXPECT_EQ(load.error(), error) << tail;
    }
}

TEST(HistoryReader, ShippedHistoryHoldsEveryDrawTo14September2026)
{
    const auto load = loadHistory(BELMORA_SHIPPED_HISTORY);
    ASSERT_TRUE(load.hasValue());
    EXPECT_EQ(load->drawCount(), 2137);
    EXPECT_EQ(load->draw(1), firstDraw);
    EXPECT_EQ(load->draw(2137),
              (DrawRecord{2137, "380914", {4, 8, 10, 25, 28, 33}, -9}));
    EXPECT_FALSE(checkUsable(load.value(), "OVL6DB.OVD").has_value());
}

TEST(HistoryUsable, NeedsADrawAndARealLastDate)
{
    EXPECT_EQ(checkUsable(DrawHistory{}, "OVL6DB.OVD")->kind, HistoryErrorKind::NoDraws);

    const auto badLast = loadHistory(testData("history/bad-last-date.ovd"));
    ASSERT_TRUE(badLast.hasValue());
    EXPECT_EQ(checkUsable(badLast.value(), "x")->kind, HistoryErrorKind::BadLastDate);

    const auto sample = loadHistory(BELMORA_SAMPLE_HISTORY);
    EXPECT_FALSE(checkUsable(sample.value(), "OVL6DB.OVD").has_value());
}

} // namespace
