/*
 * Checks the engine commands through the CLI: predict with the narrowing and whim methods,
 * partners, auto, and the usage errors of predict. A prediction prints some fixed lead text, a
 * "---" line and 15 rows of six numbers. The helpers here split that output into lines and each
 * row into integers, so tests can check the shape of each row and the rule it must keep. Fixtures
 * are either the sample history or small files under the engine test-data folder. The whim tests
 * set the fake clock's time of day, because whim's rows follow that value.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace belmora;
using namespace std::chrono;
using belmora::test::linesOf;
using belmora::test::testData;

namespace {

// Reads whitespace-separated integers and stops at the first token that is not one, so "---" gives
// an empty vector and "3 7 19" gives {3, 7, 19}.
std::vector<int> numbersOf(const std::string& line)
{
    std::istringstream in(line);
    std::vector<int> numbers;
    for (int k = 0; in >> k;)
        numbers.push_back(k);
    return numbers;
}

// The two-line warning that predict prints ahead of its results when the history is behind today.
const std::string staleLines =
    "過去分析用データを最新版のものに更新して下さい。\n大予想結果に影響する場合があります。\n";
// The fixed three-line lead that whim prints before its rows.
const std::string whimLines =
    "気まぐれな大予想結果です。\nあくまで気まぐれです！\n運を天に任せましょうネ？？？\n";

class EngineCommands : public test::CliRunner {
protected:
    static std::string fixture(const char* name)
    {
        // The test files for these commands live under engine/ in the test data.
        return testData(std::string("engine/") + name).string();
    }
};

TEST_F(EngineCommands, NarrowingOnTheSampleWarnsAndAnchorsOnTheLatestDraw)
{
    // There is no --today, so today is the fake clock's 2026-12-13 and the 2006 sample is stale.
    // The warning therefore goes first on standard output, and standard error stays empty.
    const auto result = run({"--history", BELMORA_SAMPLE_HISTORY, "predict", "narrowing"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ASSERT_EQ(result.out.substr(0, staleLines.size()), staleLines);

    const auto lines = linesOf(result.out.substr(staleLines.size()));
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "---");
    // Draw 300 is 4 7 29 33 36 39: its first five, then the lowest other numbers.
    const int anchors[] = {4, 7, 29, 33, 36, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12};
    for (std::size_t m = 1; m <= 15; ++m) {
        const auto row = numbersOf(lines[m]);
        ASSERT_EQ(row.size(), 6u) << lines[m];
        EXPECT_TRUE(std::is_sorted(row.begin(), row.end())) << lines[m];
        EXPECT_EQ(std::set<int>(row.begin(), row.end()).size(), 6u) << lines[m];
        // Each row must be sorted, hold six distinct numbers, and contain its own anchor exactly
        // once.
        EXPECT_EQ(std::count(row.begin(), row.end(), anchors[m - 1]), 1) << lines[m];
    }
}

TEST_F(EngineCommands, NarrowingOnCurrentDataPrintsTheWholeResultsText)
{
    // One draw 3 11 19 27 35 40, bonus 7, on 2006-07-20, with 11 closed.
    const auto result = run({"--history", fixture("anchor-example.ovd"), "--today", "2006-07-27",
                             "predict", "narrowing", "--closed", "11"});
    // With --today one week after the only draw, the data is current, so there is no warning, only
    // the heading, the next date and a greeting before the rows. Closing 11 removes it from the
    // anchors, so the rows are anchored on 3, 19, 27 and 35, then on the lowest open numbers: 1,
    // 2, 4 to 10, 12 and 13. The four draw numbers share the same partners and so give the same
    // row.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "第 2回　大予想分！\n"
                          "＜次回　2006/07/27（木）分＞\n"
                          "Good Luck！！！\n"
                          "---\n"
                          "3 7 19 27 35 40\n" // anchor 3 with its partners but 11
                          "3 7 19 27 35 40\n"
                          "3 7 19 27 35 40\n"
                          "3 7 19 27 35 40\n"
                          "1 2 3 19 27 35\n" // 1 was never drawn: completed from the anchors
                          "1 2 3 19 27 35\n"
                          "1 3 4 19 27 35\n"
                          "1 3 5 19 27 35\n"
                          "1 3 6 19 27 35\n"
                          "3 7 19 27 35 40\n" // the bonus number has partners too
                          "1 3 8 19 27 35\n"
                          "1 3 9 19 27 35\n"
                          "1 3 10 19 27 35\n"
                          "1 3 12 19 27 35\n"
                          "1 3 13 19 27 35\n");
}

TEST_F(EngineCommands, WhimUsesOnlyOpenNumbersAndNeedsNoHistory)
{
    const std::set<int> closed{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 43};
    // A fractional time of day, set before the run. WhimRowsFollowTheClock shows that the rows
    // change with this value.
    clock.setSecondsSinceMidnight(45296.5);
    const auto result =
        run({"predict", "whim", "--closed", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,43"});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(result.out.substr(0, whimLines.size()), whimLines);

    const auto lines = linesOf(result.out.substr(whimLines.size()));
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "---");
    // With 1 to 15 and 43 closed, every number in every row must lie between 16 and 42.
    for (std::size_t m = 1; m <= 15; ++m) {
        const auto row = numbersOf(lines[m]);
        ASSERT_EQ(row.size(), 6u) << lines[m];
        EXPECT_EQ(std::set<int>(row.begin(), row.end()).size(), 6u) << lines[m];
        EXPECT_TRUE(std::is_sorted(row.begin(), row.end())) << lines[m];
        for (const int k : row)
            EXPECT_TRUE(k >= 16 && k <= 42) << lines[m];
    }
}

TEST_F(EngineCommands, WhimRowsFollowTheClock)
{
    clock.setSecondsSinceMidnight(100.25);
    const auto first = run({"predict", "whim"});
    const auto again = run({"predict", "whim"});
    clock.setSecondsSinceMidnight(100.5);
    const auto later = run({"predict", "whim"});
    ASSERT_EQ(first.status, 0) << first.err;
    // The same clock value gives the same rows, and a quarter second later gives different rows,
    // so fractions of a second count.
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, later.out);
}

// One rejected predict call: a readable case name, the arguments after "predict", and text the
// error message must contain.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* rule; // part of the message that names the broken rule
};

// gtest calls PrintTo to show a parameter, so a failure names the case instead of dumping its
// fields.
void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.name;
}

class PredictUsage : public EngineCommands, public testing::WithParamInterface<UsageCase> {};

TEST_P(PredictUsage, ExitsWithTwoAndNamesTheRule)
{
    // The sample history is always given, so status 2 can only come from the predict arguments.
    std::vector<std::string> args{"--history", BELMORA_SAMPLE_HISTORY, "predict"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto result = run(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().rule), std::string::npos) << result.err;
}

// The cases cover the 16-number limit, a repeat, values out of range, non-numbers including an
// empty item between commas, a negative value, and an unknown or missing method. The final lambda
// turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PredictUsage,
    testing::Values(
        UsageCase{"SeventeenClosed",
                  {"whim", "--closed", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"},
                  "at most 16 numbers can be closed"},
        UsageCase{"Repeat", {"narrowing", "--closed", "5,12,5"}, "5 is listed more than once"},
        UsageCase{
            "AboveRange", {"whim", "--closed", "1,44"}, "\"44\" is not a number from 1 to 43"},
        UsageCase{"Zero", {"whim", "--closed", "0"}, "\"0\" is not a number from 1 to 43"},
        UsageCase{"NotANumber", {"whim", "--closed", "7,x"}, "\"x\" is not a number from 1 to 43"},
        UsageCase{"EmptyItem", {"whim", "--closed", "7,,8"}, "\"\" is not a number from 1 to 43"},
        UsageCase{"Negative", {"whim", "--closed", "-3"}, "--closed"},
        UsageCase{"UnknownMethod", {"guess"}, "method"}, UsageCase{"NoMethod", {}, "method"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sixteen, the largest count allowed, is accepted, and so is a space after a comma.
TEST_F(EngineCommands, SixteenClosedWithSpacesIsAccepted)
{
    const auto result =
        run({"predict", "whim", "--closed", "43, 42,41,40,39,38,37,36,35,34,33,32,31,30,29,28"});
    EXPECT_EQ(result.status, 0) << result.err;
}

TEST_F(EngineCommands, CommandsThatReadTheHistoryNeedAUsableOne)
{
    // The program folder holds no history. whim is left out because it needs none.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"predict", "narrowing"}, {"partners"}, {"auto"}}) {
        const auto result = run(args);
        EXPECT_EQ(result.status, 1) << testing::PrintToString(args);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "belmora-cli: 履歴ファイル " +
                                  (programDir.path() / "OVL6DB.OVD").string() + " が見つかりません。\n");
    }
}

TEST_F(EngineCommands, PartnersListsEveryNumberByRank)
{
    const auto result = run({"--history", fixture("anchor-example.ovd"), "partners"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = linesOf(result.out);
    // There is one line per number from 1 to 43, so line k-1 is number k. The fixture's single
    // draw is 3 11 19 27 35 40 with bonus 7, so each of those numbers lists the other six, and a
    // number that was never drawn lists nothing.
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[0], "1:");
    EXPECT_EQ(lines[2], "3: 7 11 19 27 35 40");
    EXPECT_EQ(lines[6], "7: 3 11 19 27 35 40");
    EXPECT_EQ(lines[39], "40: 3 7 11 19 27 35");
    EXPECT_EQ(lines[42], "43:");
}

// One history file and the exact text that auto must print for it.
struct AutoCase {
    const char* name;
    std::string history;
    const char* out;
};

void PrintTo(const AutoCase& c, std::ostream* os)
{
    *os << c.name;
}

class AutoCommand : public EngineCommands, public testing::WithParamInterface<AutoCase> {};

TEST_P(AutoCommand, PrintsTheClosedNumbersAscendingOnOneLine)
{
    const auto result = run({"--history", GetParam().history, "auto"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().out);
}

// For the sample, the output is the union of the three sets named below in ascending order, with
// 4, 29 and 35 printed once. In TwoDraws, 44 and 0 do not appear. A history with nothing in range
// gives a bare newline.
INSTANTIATE_TEST_SUITE_P(
    Histories, AutoCommand,
    testing::Values(
        // Draws 298 to 300: 12 25 29 31 35, 2 4 5 17 35, 4 7 29 33 36.
        AutoCase{"Sample", BELMORA_SAMPLE_HISTORY, "2 4 5 7 12 17 25 29 31 33 35 36\n"},
        // Two draws, the first holding 44 and 0.
        AutoCase{"TwoDraws", testData("engine/auto-short-history.ovd").string(),
                 "1 5 7 12 20 21 30\n"},
        AutoCase{"NothingInRange", testData("engine/auto-nothing-to-close.ovd").string(), "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
