#include "CliRunner.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace belmora;
using namespace std::chrono;

namespace {

class CliTest : public test::CliRunner {
protected:
    void placeSample() { programDir.write("OVL6DB.OVD", test::readBytes(BELMORA_SAMPLE_HISTORY)); }
};

TEST_F(CliTest, SummaryOfTheSample)
{
    const auto result = run({"--history", BELMORA_SAMPLE_HISTORY, "--today", "2006-07-27", "summary"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "draws: 300\nlast: 2006-07-20\nnext: 2006/07/27\nage: -7\nstale: no\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(CliTest, HistoryBesideTheProgramAndTodayFromTheClockByDefault)
{
    placeSample();
    const auto result = run({"summary"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("age: -7451\nstale: yes\n"), std::string::npos) << result.out;
}

TEST_F(CliTest, DrawsListsEveryDrawByPosition)
{
    placeSample();
    const auto result = run({"draws"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    ASSERT_EQ(all.size(), 300u);
    EXPECT_EQ(all.front(), "第1回\t平成12年10月5日\t2 8 10 13 27 30\t39");
    EXPECT_EQ(all.back(), "第300回\t平成18年7月20日\t4 7 29 33 36 39\t9");
}

TEST_F(CliTest, MissingOrUnusableHistoryExitsWithOneAndSaysWhy)
{
    auto result = run({"summary"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "履歴ファイル OVL6DB.OVD が見つかりません。\n");

    result = run({"--history", test::testData("history/not-a-number.ovd").string(), "draws"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "履歴ファイル not-a-number.ovd の 3 行目が読めません（数字でない項目があります）。\n");
}

TEST_F(CliTest, WrongArgumentsExitWithTwoAndUsage)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"nonsense"}, {"summary", "extra"}, {"--today", "2006-13-01", "summary"},
          {"--today", "20060720", "summary"}, {"--history"}, {"--bogus", "summary"}}) {
        placeSample();
        const auto result = run(args);
        EXPECT_EQ(result.status, 2) << testing::PrintToString(args);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("summary"), std::string::npos) << "usage lists the commands";
    }
}

TEST_F(CliTest, HelpGoesToStandardOutput)
{
    const auto result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("summary"), std::string::npos);
    EXPECT_NE(result.out.find("draws"), std::string::npos);
    EXPECT_EQ(result.err, "");
}

} // namespace
