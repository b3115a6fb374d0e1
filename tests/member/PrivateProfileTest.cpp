#include "member/PrivateProfile.h"

#include <gtest/gtest.h>

#include <string>

using namespace belmora::member;
using namespace std::string_literals;

namespace {

struct ReadCase {
    const char* name;
    std::string text;
    std::string expected; // the value of IDNM in section USER
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsTheValueAsThePlatformDoes)
{
    EXPECT_EQ(profileValue(GetParam().text, "USER", "IDNM"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(
        ReadCase{"Plain", "[USER]\r\nIDNM=1234\r\nPSWD=pw\r\n", "1234"},
        ReadCase{"NamesIgnoreCase", "[user]\r\nIdNm=1234\r\n", "1234"},
        ReadCase{"BlanksAroundKeyAndValueIgnored", "  [USER]  \r\n \t IDNM \t=  12 34 \t\r\n",
                 "12 34"},
        ReadCase{"DoubleQuotesRemoved", "[USER]\r\nIDNM=\" 12 \"\r\n", " 12 "},
        ReadCase{"SingleQuotesRemoved", "[USER]\r\nIDNM='12'\r\n", "12"},
        ReadCase{"EmptyQuotes", "[USER]\r\nIDNM=\"\"\r\n", ""},
        ReadCase{"MismatchedQuotesKept", "[USER]\r\nIDNM=\"12'\r\n", "\"12'"},
        ReadCase{"LoneQuoteKept", "[USER]\r\nIDNM=\"\r\n", "\""},
        ReadCase{"InnerQuotesKept", "[USER]\r\nIDNM=a\"b\"c\r\n", "a\"b\"c"},
        ReadCase{"OnlyOnePairOfQuotesRemoved", "[USER]\r\nIDNM=\"'12'\"\r\n", "'12'"},
        ReadCase{"EqualsSignInValue", "[USER]\r\nIDNM=a=b\r\n", "a=b"},
        ReadCase{"CommentLineSkipped", "[USER]\r\n;IDNM=commented\r\nIDNM=real\r\n", "real"},
        ReadCase{"CommentedSectionIsNoSection", ";[USER]\r\nIDNM=1\r\n", ""},
        ReadCase{"KeyBeforeAnySectionIgnored", "IDNM=1\r\n[USER]\r\nPSWD=2\r\n", ""},
        ReadCase{"KeyOfAnotherSectionIgnored", "[OTHER]\r\nIDNM=1\r\n[USER]\r\nPSWD=2\r\n", ""},
        ReadCase{"FirstKeyWins", "[USER]\r\nIDNM=first\r\nIDNM=second\r\n", "first"},
        ReadCase{"OnlyTheFirstSectionIsSearched",
                 "[USER]\r\nPSWD=1\r\n[OTHER]\r\n[USER]\r\nIDNM=second\r\n", ""},
        ReadCase{"KeyWithoutEqualsReadsEmpty", "[USER]\r\nIDNM\r\nIDNM=later\r\n", ""},
        ReadCase{"EmptyValue", "[USER]\r\nIDNM=\r\n", ""},
        ReadCase{"MissingKey", "[USER]\r\nPSWD=pw\r\n", ""},
        ReadCase{"MissingSection", "[OTHER]\r\nIDNM=1\r\n", ""},
        ReadCase{"EmptyText", "", ""}, // as a missing file reads
        ReadCase{"LfLineEnds", "[USER]\nIDNM=1234\nPSWD=pw\n", "1234"},
        ReadCase{"CrLineEnds", "[USER]\rIDNM=1234\rPSWD=pw\r", "1234"},
        ReadCase{"NoFinalLineEnd", "[USER]\r\nIDNM=1234", "1234"},
        ReadCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[USER]\r\nIDNM=1234\r\n", "1234"},
        ReadCase{"Utf8Text", "[USER]\r\nIDNM=山田　太郎\r\n", "山田　太郎"},
        ReadCase{"NulEndsTheValue", "[USER]\r\nIDNM=12"s + '\0' + "34\r\n", "12"},
        ReadCase{"TextAfterSectionHeader", "[USER] ; members\r\nIDNM=1234\r\n", "1234"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct LengthCase {
    const char* name;
    std::string value;
    std::size_t expectedBytes;
};

void PrintTo(const LengthCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProfileValueLength : public testing::TestWithParam<LengthCase> {};

TEST_P(ProfileValueLength, CutTo1023BytesAtACharacterBoundary)
{
    const std::string& value = GetParam().value;
    const std::string read = profileValue("[USER]\r\nIDNM=" + value + "\r\n", "USER", "IDNM");
    EXPECT_EQ(read.size(), GetParam().expectedBytes);
    EXPECT_EQ(read, value.substr(0, GetParam().expectedBytes));
}

const std::string hiragana = "あ"; // three bytes in UTF-8

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileValueLength,
    testing::Values(
        LengthCase{"Ascii1023Whole", std::string(1023, '7'), 1023},
        LengthCase{"Ascii1024Cut", std::string(1024, '7'), 1023},
        LengthCase{"Ascii5000Cut", std::string(5000, '7'), 1023},
        LengthCase{"CharacterEndingAt1023Whole", std::string(1020, '7') + hiragana, 1023},
        LengthCase{"CharacterAcross1023Dropped", std::string(1021, '7') + hiragana + "7", 1021},
        LengthCase{"CharacterStartingAt1023Dropped", std::string(1022, '7') + hiragana, 1022},
        LengthCase{"FourByteCharacterAcross1023Dropped", std::string(1020, '7') + "🎯", 1020},
        LengthCase{"AllJapanese",
                   [] {
                       std::string text;
                       for (int i = 0; i < 400; ++i)
                           text += hiragana;
                       return text;
                   }(),
                   1023 / 3 * 3}),
    [](const testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST(ProfileValueLength, QuotesDoNotCountTowardsTheLimit)
{
    const std::string value(1023, '7');
    EXPECT_EQ(profileValue("[USER]\r\nIDNM=\"" + value + "\"\r\n", "USER", "IDNM"), value);
}

struct WriteCase {
    const char* name;
    std::string before;
    std::string key;
    std::string value;
    std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyWhatItMust)
{
    const WriteCase& c = GetParam();
    const std::string after = withProfileValue(c.before, "USER", c.key, c.value);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(profileValue(after, "USER", c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    testing::Values(
        WriteCase{"NewText", "", "IDNM", "1234", "[USER]\r\nIDNM=1234\r\n"},
        WriteCase{"ReplacedInPlace",
                  "[A]\r\nx=1\r\n[USER]\r\nIDNM=old\r\nPSWD=pw\r\n[B]\r\ny=2\r\n", "IDNM", "new",
                  "[A]\r\nx=1\r\n[USER]\r\nIDNM=new\r\nPSWD=pw\r\n[B]\r\ny=2\r\n"},
        WriteCase{"ReplacedKeepsNameAndBlanksBeforeValue", "[USER]\r\n  idnm = old  \r\n", "IDNM",
                  "new", "[USER]\r\n  idnm = new\r\n"},
        WriteCase{"ReplacedKeepsLfEnding", "[USER]\nIDNM=old\nPSWD=pw\n", "IDNM", "new",
                  "[USER]\nIDNM=new\nPSWD=pw\n"},
        WriteCase{"ReplacedLastLineWithoutEnding", "[USER]\r\nIDNM=old", "IDNM", "new",
                  "[USER]\r\nIDNM=new"},
        WriteCase{"KeyWithoutEqualsGetsAValue", "[USER]\r\nIDNM\r\n", "IDNM", "new",
                  "[USER]\r\nIDNM=new\r\n"},
        WriteCase{"ReplacedWithEmptyValue", "[USER]\r\nPSWD=old\r\n", "PSWD", "",
                  "[USER]\r\nPSWD=\r\n"},
        WriteCase{"AddedAfterLastEntryOfItsSection",
                  "[USER]\r\nIDNM=1\r\n; note\r\n\r\n[B]\r\ny=2\r\n", "PSWD", "pw",
                  "[USER]\r\nIDNM=1\r\nPSWD=pw\r\n; note\r\n\r\n[B]\r\ny=2\r\n"},
        WriteCase{"AddedRightAfterHeaderOfEmptySection", "[USER]\r\n\r\n[B]\r\n", "IDNM", "1",
                  "[USER]\r\nIDNM=1\r\n\r\n[B]\r\n"},
        WriteCase{"AddedWithCrLfInLfFile", "[USER]\nIDNM=1\n", "PSWD", "pw",
                  "[USER]\nIDNM=1\nPSWD=pw\r\n"},
        WriteCase{"AddedAfterLastLineWithoutEnding", "[USER]\r\nIDNM=1", "PSWD", "pw",
                  "[USER]\r\nIDNM=1\r\nPSWD=pw\r\n"},
        WriteCase{"SectionAddedAtEnd", "[A]\r\nx=1\r\n", "IDNM", "1",
                  "[A]\r\nx=1\r\n[USER]\r\nIDNM=1\r\n"},
        WriteCase{"SectionAddedAfterLastLineWithoutEnding", "[A]\r\nx=1", "IDNM", "1",
                  "[A]\r\nx=1\r\n[USER]\r\nIDNM=1\r\n"},
        WriteCase{"OnlyFirstSectionChanged", "[USER]\r\nPSWD=a\r\n[USER]\r\nIDNM=b\r\n", "IDNM",
                  "1", "[USER]\r\nPSWD=a\r\nIDNM=1\r\n[USER]\r\nIDNM=b\r\n"},
        WriteCase{"ByteOrderMarkKept", "\xEF\xBB\xBF[USER]\r\nIDNM=old\r\n", "IDNM", "new",
                  "\xEF\xBB\xBF[USER]\r\nIDNM=new\r\n"},
        WriteCase{"ByteOrderMarkAloneKept", "\xEF\xBB\xBF", "IDNM", "1",
                  "\xEF\xBB\xBF[USER]\r\nIDNM=1\r\n"},
        WriteCase{"BlanksAtTheEndsQuoted", "", "PSWD", " pw ", "[USER]\r\nPSWD=\" pw \"\r\n"},
        WriteCase{"EnclosingQuotesQuoted", "", "PSWD", "'pw'", "[USER]\r\nPSWD=\"'pw'\"\r\n"},
        WriteCase{"QuotesInsideNotQuoted", "", "PSWD", "a\"b'", "[USER]\r\nPSWD=a\"b'\r\n"},
        WriteCase{"SignsWrittenAsTheyAre", "", "PSWD", "=;[x]@:/%",
                  "[USER]\r\nPSWD==;[x]@:/%\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(ProfileWrite, EveryValueWithoutLineBreakReadsBackUnchanged)
{
    const std::string values[] = {"",   " ",      "\t",    "\"",       "''",   "\"\"",
                                  " a", "a ",     "\"a\"", "'a'",      "\"a'", "a=b",
                                  ";a", "[USER]", "山田",  "　山田　", "%41",  "\"'a'\""};
    for (const std::string& value : values) {
        const std::string text = withProfileValue("[USER]\r\nPSWD=old\r\n", "USER", "PSWD", value);
        EXPECT_EQ(profileValue(text, "USER", "PSWD"), value) << text;
    }
}

} // namespace
