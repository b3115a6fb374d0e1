/*
 * Runs belmora-cli in-process through CliRunner's run, which returns the exit status and both
 * output streams, and checks the top-level behaviour: the summary and draws commands, where the
 * history is found, where options may go, how --today is parsed, the version and help text, and
 * exit statuses 0, 1 and 2. A test that needs a history either passes --history or copies the
 * sample into the temporary program folder. Without --today, today comes from the fixture's fake
 * clock, which is set to 2026-12-13.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace belmora;
using namespace std::chrono;

namespace {

class CliTest : public test::CliRunner {
protected:
    // Copies the sample to OVL6DB.OVD in the program folder, the name the default lookup uses, as
    // the missing-file message below shows.
    void placeSample() { programDir.write("OVL6DB.OVD", test::readBytes(BELMORA_SAMPLE_HISTORY)); }
};

TEST_F(CliTest, SummaryOfTheSample)
{
    const auto result = run({"--history", BELMORA_SAMPLE_HISTORY, "--today", "2006-07-27", "summary"});
    EXPECT_EQ(result.status, 0) << result.err;
    // age is the last draw's date minus today in days: 2006-07-20 minus 2006-07-27 gives -7, and a
    // history one week old is not stale. next is written with slashes, unlike last.
    EXPECT_EQ(result.out, "draws: 300\nlast: 2006-07-20\nnext: 2006/07/27\nage: -7\nstale: no\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(CliTest, HistoryBesideTheProgramAndTodayFromTheClockByDefault)
{
    placeSample();
    const auto result = run({"summary"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Today falls back to the fake clock's 2026-12-13. From 2006-07-20 that is 7305 days to
    // 2026-07-20 plus 146 more, so age is -7451 and the history is stale.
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

TEST_F(CliTest, MissingOrUnusableHistoryExitsWithOneAndNamesThePath)
{
    // With nothing placed, the default file in the program folder is missing: status 1, empty
    // standard output, and the full path in the message.
    auto result = run({"summary"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "belmora-cli: 履歴ファイル " + (programDir.path() / "OVL6DB.OVD").string() +
                              " が見つかりません。\n");

    const std::string given = test::testData("history/not-a-number.ovd").string();
    result = run({"--history", given, "draws"});
    EXPECT_EQ(result.status, 1);
    // A file that exists but cannot be parsed also exits with 1, and the message names both the
    // given path and the failing line.
    EXPECT_EQ(result.err, "belmora-cli: 履歴ファイル " + given +
                              " の 3 行目が読めません（数字でない項目があります）。\n");
}

TEST_F(CliTest, OptionsMayStandBeforeOrAfterTheCommand)
{
    const std::string history = BELMORA_SAMPLE_HISTORY;
    const auto before = run({"--history", history, "--today", "2006-07-27", "summary"});
    const auto after = run({"summary", "--history", history, "--today", "2006-07-27"});
    const auto mixed = run({"--today", "2006-07-27", "predict", "narrowing", "--history", history,
                            "--closed", "1,2"});
    ASSERT_EQ(before.status, 0) << before.err;
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, before.out);
    EXPECT_EQ(mixed.status, 0) << mixed.err;
    // predict also accepts options on either side of its method. Its first line names draw 301,
    // one past the sample's last draw.
    EXPECT_TRUE(mixed.out.starts_with("第 301回　大予想分！\n")) << mixed.out;
}

TEST_F(CliTest, TodayTakesExactlyYearMonthDay)
{
    placeSample();
    for (const char* today : {"2006-7-27", "06-07-27", "2006/07/27", "2006-07-27x", " 2006-07-27",
                              "2006-02-30", "20060727", "2006-007-27"}) {
        const auto result = run({"--today", today, "summary"});
        EXPECT_EQ(result.status, 2) << today;
        EXPECT_TRUE(result.err.starts_with("belmora-cli: --today: not a date of the form YYYY-MM-DD"))
            << result.err;
    }
    // A real leap day is accepted, so 2006-02-30 above fails as a calendar date and not only
    // because of its shape.
    EXPECT_EQ(run({"--today", "2024-02-29", "summary"}).status, 0);
}

TEST_F(CliTest, VersionAndExitStatusesInTheHelp)
{
    const auto version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "belmora-cli 1.1.2\n");

    const auto help = run({"--help"});
    EXPECT_NE(help.out.find("Exit status:\n  0  success\n  1  "), std::string::npos) << help.out;
    EXPECT_TRUE(help.out.ends_with("2  wrong arguments\n")) << help.out;
    const auto commandHelp = run({"check", "--help"});
    EXPECT_EQ(commandHelp.status, 0);
    EXPECT_NE(commandHelp.out.find("--all"), std::string::npos) << commandHelp.out;
    EXPECT_NE(commandHelp.out.find("2  wrong arguments"), std::string::npos) << commandHelp.out;
}

TEST_F(CliTest, UnexpectedArgumentsAreNamedInTheOrderTyped)
{
    placeSample();
    // Three stray words are reported together, in the order typed, with the plural wording. A
    // single unknown option below gets the singular wording.
    auto result = run({"summary", "first", "second", "third"});
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.starts_with(
        "belmora-cli: The following arguments were not expected: first second third\n"))
        << result.err;
    result = run({"summary", "--bogus"});
    EXPECT_TRUE(result.err.starts_with("belmora-cli: The following argument was not expected: --bogus\n"))
        << result.err;
}

TEST_F(CliTest, WrongArgumentsExitWithTwoAndUsage)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"nonsense"}, {"summary", "extra"}, {"--today", "2006-13-01", "summary"},
          {"--today", "20060720", "summary"}, {"--history"}, {"--bogus", "summary"}}) {
        // The sample is placed for every case, so status 2 can only come from the arguments and
        // never from a missing history.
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
    // Asking for help is not an error: the status is 0 and standard error stays empty.
    EXPECT_EQ(result.err, "");
}

} // namespace
