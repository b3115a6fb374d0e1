/*
 * Tests readResults, orderResults, parseResultDate and the text decoding, on inline CSV text and
 * on fixture files. Layout cases hold raw bytes and the draws expected, and the comparison
 * includes each draw's recorded line number. Fault cases name a fixture together with the error
 * kind and line that reading and then ordering must report. The PrintTo overloads let gtest show a
 * case by its name and an UpdateError by its message.
 */
#include "update/ResultsFile.h"
#include "update/TextEncoding.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace belmora;
using namespace belmora::update;
using namespace std::chrono;
using belmora::test::readBytes;
using belmora::test::testData;

namespace belmora::update {
// It is defined in the error's own namespace so that gtest finds it through argument-dependent
// lookup.
void PrintTo(const UpdateError& e, std::ostream* os)
{
    *os << updateErrorMessage(e);
}
} // namespace belmora::update

namespace {

const DrawResult first{2, 1, 2000y / 10 / 5, {2, 8, 10, 13, 27, 30}, 39};
const DrawResult second{3, 2, 2000y / 10 / 12, {1, 9, 16, 20, 21, 43}, 5};

struct LayoutCase {
    const char* name;
    std::string bytes;
    std::vector<DrawResult> expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResultsLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ResultsLayout, ReadsTheRowsAsGiven)
{
    const auto results = readResults(GetParam().bytes);
    ASSERT_TRUE(results.hasValue()) << updateErrorMessage(results.error());
    EXPECT_EQ(results.value(), GetParam().expected);
}

const std::string english = "draw,date,n1,n2,n3,n4,n5,n6,bonus\r\n";
// 開催回,日付,第1数字,...,第6数字,BONUS数字 in Shift_JIS.
const std::string japaneseShiftJis =
    "\x8a\x4a\x8d\xc3\x89\xf1,\x93\xfa\x95\x74,\x91\xe6" "1\x90\x94\x8e\x9a,\x91\xe6" "2\x90\x94\x8e\x9a,"
    "\x91\xe6" "3\x90\x94\x8e\x9a,\x91\xe6" "4\x90\x94\x8e\x9a,\x91\xe6" "5\x90\x94\x8e\x9a,"
    "\x91\xe6" "6\x90\x94\x8e\x9a,BONUS\x90\x94\x8e\x9a\r\n";

INSTANTIATE_TEST_SUITE_P(
    Layouts, ResultsLayout,
    testing::Values(
        LayoutCase{"EnglishHeader",
                   english + "1,2000-10-05,2,8,10,13,27,30,39\r\n2,2000-10-12,1,9,16,20,21,43,5\r\n",
                   {first, second}},
        LayoutCase{"NewestFirstStaysAsGiven",
                   english + "2,2000-10-12,1,9,16,20,21,43,5\n1,2000-10-05,2,8,10,13,27,30,39\n",
                   {{2, 2, 2000y / 10 / 12, {1, 9, 16, 20, 21, 43}, 5},
                    {3, 1, 2000y / 10 / 5, {2, 8, 10, 13, 27, 30}, 39}}},
        LayoutCase{"ColumnsInAnotherOrderAndBlankLines",
                   "bonus,n6,n5,n4,n3,n2,n1,date,draw\r\n\r\n39,30,27,13,10,8,2,2000-10-05,1\r\n",
                   {{3, 1, 2000y / 10 / 5, {2, 8, 10, 13, 27, 30}, 39}}},
        LayoutCase{"JapaneseShiftJisWithDrawLabelsAndSlashDates",
                   japaneseShiftJis + "\x91\xe6" "1\x89\xf1,2000/10/5,2,8,10,13,27,30,39\r\n",
                   {first}},
        LayoutCase{"Utf8ByteOrderMarkAndKanjiDates",
                   "\xEF\xBB\xBF" "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,ボーナス数字\r\n"
                   "1,2000年10月5日,2,8,10,13,27,30,39\r\n",
                   {first}},
        LayoutCase{"FullWidthDigitsInTheHeadings",
                   "開催回,日付,第１数字,第２数字,第３数字,第４数字,第５数字,第６数字,ＢＯＮＵＳ数字\r\n"
                   "1,2000-10-05,2,8,10,13,27,30,39\r\n",
                   {first}},
        LayoutCase{"FurtherColumnsWithQuotedCommasAndLineBreaks",
                   "開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字,1等賞金,備考\r\n"
                   "1,2000-10-05,02, 8 ,\"10\",13,27,30,39,\"200,000,000\",\"two\r\nlines, \"\"quoted\"\"\"\r\n"
                   "2,2000-10-12,1,9,16,20,21,43,5,\"0\",\r\n",
                   {first, {4, 2, 2000y / 10 / 12, {1, 9, 16, 20, 21, 43}, 5}}},
        LayoutCase{"NoFinalLineEndAndCrLineEnds", english.substr(0, english.size() - 2) +
                                                      "\r1,2000-10-05,2,8,10,13,27,30,39",
                   {first}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* file;
    UpdateErrorKind kind;
    int line;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.file;
}

class ResultsFault : public testing::TestWithParam<FaultCase> {};

TEST_P(ResultsFault, NamesTheLineAndWhatIsWrong)
{
    const auto path = testData(std::string("import/faults/") + GetParam().file);
    // A missing fixture fails here rather than as a misleading read error.
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    auto results = readResults(readBytes(path));
    // Ordering runs only after a clean read, so faults found by either step are checked the same
    // way.
    if (results)
        results = orderResults(std::move(results).value());
    ASSERT_FALSE(results.hasValue()) << GetParam().file;
    EXPECT_EQ(results.error().kind, GetParam().kind) << updateErrorMessage(results.error());
    EXPECT_EQ(results.error().line, GetParam().line) << updateErrorMessage(results.error());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ResultsFault,
    testing::Values(FaultCase{"gap.csv", UpdateErrorKind::MissingDraw, 4},
                    FaultCase{"repeated-draw.csv", UpdateErrorKind::RepeatedDraw, 4},
                    FaultCase{"repeated-number.csv", UpdateErrorKind::RepeatedNumber, 3},
                    FaultCase{"bonus-among-mains.csv", UpdateErrorKind::BonusAmongMains, 3},
                    FaultCase{"dates-out-of-order.csv", UpdateErrorKind::DateNotAfterPrevious, 4},
                    FaultCase{"number-out-of-range.csv", UpdateErrorKind::BadNumber, 3},
                    FaultCase{"bad-date.csv", UpdateErrorKind::BadDate, 3},
                    FaultCase{"date-out-of-range.csv", UpdateErrorKind::DateOutOfRange, 2},
                    FaultCase{"missing-field.csv", UpdateErrorKind::MissingField, 3},
                    FaultCase{"no-header.csv", UpdateErrorKind::NoHeader, 1},
                    FaultCase{"header-only.csv", UpdateErrorKind::NoResults, 0},
                    FaultCase{"bad-draw-number.csv", UpdateErrorKind::BadDrawNumber, 2},
                    FaultCase{"neither-utf8-nor-shift-jis.csv", UpdateErrorKind::UnknownEncoding, 0}),
    [](const testing::TestParamInfo<FaultCase>& info) {
        // gtest names allow only letters, digits and underscores, so the extension is cut at the
        // first dot and hyphens are dropped: repeated-draw.csv becomes repeateddraw.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

TEST(ResultsFile, MessagesNameTheLineTheValueAndTheRule)
{
    // In the repeated-draw case the fourth field, 2, is the draw and the fifth, 3, is the earlier
    // line. Only the start of each message is compared.
    const std::pair<UpdateError, const char*> cases[] = {
        {{UpdateErrorKind::MissingDraw, 4, "4", 3}, "4 行目: 第3回がありません（この行は第4回です。"},
        {{UpdateErrorKind::RepeatedDraw, 4, {}, 2, 3}, "4 行目: 第2回が 3 行目と重複しています。"},
        {{UpdateErrorKind::BonusAmongMains, 3, "21"}, "3 行目: ボーナス数字 21 が本数字と重なっています。"},
        {{UpdateErrorKind::BadNumber, 3, "44"}, "3 行目: 数字「44」が 1〜43 の数ではありません。"},
        {{UpdateErrorKind::UnknownEncoding}, "文字コードが UTF-8 でも Shift_JIS でもありません。"},
    };
    for (const auto& [error, text] : cases)
        EXPECT_TRUE(updateErrorMessage(error).starts_with(text)) << updateErrorMessage(error);
}

TEST(ResultsFile, OrderingSortsByDrawNumber)
{
    const auto rows = readResults(english + "3,2000-10-19,1,5,15,31,36,38,13\r\n"
                                            "1,2000-10-05,2,8,10,13,27,30,39\r\n"
                                            "2,2000-10-12,1,9,16,20,21,43,5\r\n");
    ASSERT_TRUE(rows.hasValue());
    const auto ordered = orderResults(rows.value());
    ASSERT_TRUE(ordered.hasValue());
    ASSERT_EQ(ordered->size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*ordered)[static_cast<std::size_t>(i)].drawNumber, i + 1);
    EXPECT_EQ(ordered->front().line, 3);
}

TEST(ResultsFile, DateForms)
{
    EXPECT_EQ(parseResultDate("2026-09-14"), 2026y / 9 / 14);
    EXPECT_EQ(parseResultDate("2026/9/14"), 2026y / 9 / 14);
    EXPECT_EQ(parseResultDate("2026年9月14日"), 2026y / 9 / 14);
    EXPECT_EQ(parseResultDate("2026-9-4"), 2026y / 9 / 4);
    // The refused forms include a two-digit year, a trailing weekday, a day past the month's end,
    // a missing day mark, a three-digit month, mixed separators, full-width digits and a space
    // before a separator.
    for (const char* bad : {"", "26/9/14", "2026/9/14(月)", "2026-09-31", "2026年9月14", "2026/009/14",
                            "2026-09/14", "２０２６/9/14", "2026 /9/14"})
        EXPECT_FALSE(parseResultDate(bad).has_value()) << bad;
}

TEST(TextEncoding, Utf8IsTakenAsItIsAndShiftJisIsConverted)
{
    EXPECT_TRUE(isUtf8("ascii only"));
    EXPECT_TRUE(isUtf8("開催回 \xF0\x9F\x8E\xB2"));
    // Each bad sequence breaks UTF-8 in a different way; the first one is the opening bytes of
    // japaneseShiftJis.
    for (const char* bad : {"\x8a\x4a", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xE9\x96"})
        EXPECT_FALSE(isUtf8(bad)) << testing::PrintToString(std::string(bad));
    // A leading UTF-8 byte order mark is dropped from the returned text.
    EXPECT_EQ(decodeResultsText("\xEF\xBB\xBF" "draw"), "draw");
    EXPECT_EQ(decodeResultsText("\x8a\x4a\x8d\xc3\x89\xf1"), "開催回");
    // Half-width katakana and the yen-or-backslash byte as Windows reads them.
    EXPECT_EQ(utf8FromCp932("\xCE\xDE\xB0\xC5\xBD\x5C"), "ﾎﾞｰﾅｽ\\");
    // Bytes that read as neither UTF-8 nor Shift_JIS give no text at all.
    EXPECT_FALSE(decodeResultsText("\x82\xff").has_value());
}

} // namespace
