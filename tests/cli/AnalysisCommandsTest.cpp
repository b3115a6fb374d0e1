/*
 * Runs the command-line tool through test::CliRunner against a program folder holding the shipped
 * history, and compares command output in text, CSV and JSON. runJson puts the format option first
 * and parses stdout, so output that is not JSON fails the test at the parse. Most tests
 * cross-check that the JSON figures agree with the text lines. Argument tests expect status 2 with
 * nothing on stdout. Expected values follow from the shipped history's contents and would change
 * with that file.
 */
#include "CliRunner.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace belmora;
using belmora::test::linesOf;
using belmora::test::readBytes;
using nlohmann::json;

namespace {

class AnalysisCommands : public test::CliRunner {
protected:
    AnalysisCommands() { programDir.write("OVL6DB.OVD", readBytes(BELMORA_SHIPPED_HISTORY)); }

    json runJson(std::vector<std::string> args)
    {
        // The format pair goes in front of the command word, where the other global options such
        // as --today are also given.
        args.insert(args.begin(), {"--format", "json"});
        const auto result = run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        return json::parse(result.out); // throws, failing the test, when it is no JSON
    }
};

// Draw 2137 (Monday 14 September 2026): 4 8 10 25 28 33, bonus 9.
TEST_F(AnalysisCommands, CheckAgainstTheLatestDraw)
{
    // The ticket is given out of order; the text repeats it as given on the ticket line and lists
    // the matches sorted.
    const auto result = run({"check", "33", "4", "8", "10", "25", "9"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "draw: 第2137回 令和8年9月14日\n"
                          "numbers: 4 8 10 25 28 33 bonus 9\n"
                          "ticket: 33 4 8 10 25 9\n"
                          "matched: 4 8 10 25 33\n"
                          "bonus matched: yes\n"
                          "tier: 2等\n");
    const json value = runJson({"check", "33", "4", "8", "10", "25", "9"});
    EXPECT_EQ(value["draws"][0]["tier"], "2等");
    EXPECT_EQ(value["draws"][0]["date"], "2026-09-14");
    EXPECT_EQ(value["draws"][0]["dateLabel"], "令和8年9月14日");
    EXPECT_EQ(value["draws"][0]["matched"], json({4, 8, 10, 25, 33}));
    EXPECT_EQ(value["draws"][0]["bonusMatched"], true);
}

TEST_F(AnalysisCommands, CheckAgainstOneDrawOrAll)
{
    // Draw 1: 2 8 10 13 27 30, bonus 39.
    auto result = run({"check", "2", "8", "10", "13", "27", "30", "--draw", "1"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(linesOf(result.out).back(), "tier: 1等");

    // --all checks the ticket against every draw, listing each draw it won a tier in, then one
    // total line per tier.
    result = run({"check", "2", "8", "10", "13", "27", "30", "--all"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = linesOf(result.out);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines.front(), "第1回\t平成12年10月5日\t2 8 10 13 27 30\t39\t1等\t2 8 10 13 27 30");
    // The last five lines are the tier totals, the first of them for the top tier.
    EXPECT_EQ(lines[lines.size() - 5], "1等: 1");
    const json all = runJson({"check", "2", "8", "10", "13", "27", "30", "--all"});
    ASSERT_EQ(all["draws"].size(), lines.size() - 5);
    int total = 0;
    for (const auto& t : all["totals"]) {
        const std::string tier = t["tier"];
        EXPECT_NE(std::find(lines.begin(), lines.end(), tier + ": " + std::to_string(int(t["won"]))),
                  lines.end())
            << tier;
        total += int(t["won"]);
    }
    // The totals add up to the number of listed draws, so each listed draw counts in exactly one
    // tier.
    EXPECT_EQ(total, static_cast<int>(all["draws"].size()));
}

TEST_F(AnalysisCommands, CheckArgumentRules)
{
    // An empty rule is found in any error text, so the five-number case checks only the status and
    // the empty stdout.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"check", "1", "2", "3", "4", "5", "44"}, "\"44\" is not a number from 1 to 43"},
        {{"check", "1", "2", "3", "4", "5", "5"}, "5 is given more than once"},
        {{"check", "1", "2", "3", "4", "5", "6", "--draw", "0"}, "--draw: draw 0 is not in the history (1 to 2137)"},
        {{"check", "1", "2", "3", "4", "5", "6", "--draw", "2138"}, "--draw: draw 2138 is not in"},
        {{"check", "1", "2", "3", "4", "5", "6", "--draw", "3", "--all"}, "excludes"},
        {{"check", "1", "2", "3", "4", "5"}, ""},
    };
    for (const auto& [args, rule] : cases) {
        const auto result = run(args);
        EXPECT_EQ(result.status, 2) << testing::PrintToString(args);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(rule), std::string::npos) << result.err;
    }
}

TEST_F(AnalysisCommands, StatsInTextCsvAndJsonCarryTheSameFigures)
{
    // --last 100 limits the counts to the latest hundred draws, and --sort gap orders numbers by
    // draws since last seen, largest first, as the loop below checks.
    const auto text = run({"stats", "--last", "100", "--sort", "gap"});
    ASSERT_EQ(text.status, 0) << text.err;
    const auto lines = linesOf(text.out);
    // One range line, one header line and a row for each of the 43 numbers.
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[0], "draws 2038 to 2137");
    EXPECT_EQ(lines[1], "number\tmain\tbonus\tlast\tsince");
    const json value = runJson({"stats", "--last", "100", "--sort", "gap"});
    ASSERT_EQ(value["numbers"].size(), 43u);
    int mains = 0;
    for (std::size_t i = 0; i < 43; ++i) {
        const auto& n = value["numbers"][i];
        EXPECT_EQ(lines[i + 2], std::to_string(int(n["number"])) + "\t" + std::to_string(int(n["main"])) +
                                    "\t" + std::to_string(int(n["bonus"])) + "\t" +
                                    std::to_string(int(n["last"])) + "\t" + std::to_string(int(n["since"])));
        if (i > 0) {
            EXPECT_GE(value["numbers"][i - 1]["since"], n["since"]);
        }
        mains += int(n["main"]);
    }
    EXPECT_EQ(mains, 600); // six main numbers in each of 100 draws
    const auto csv = linesOf(run({"--format", "csv", "stats"}).out);
    // The CSV has no range line: just the header and 43 rows.
    ASSERT_EQ(csv.size(), 44u);
    EXPECT_EQ(csv[0], "number,main,bonus,last,since");
}

TEST_F(AnalysisCommands, BacktestSaysHowTheMethodDidAndThatDrawsAreRandom)
{
    const auto result = run({"backtest", "--from", "2000"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = linesOf(result.out);
    // Method, closed, range, tickets, column header, five tier rows and the closing note make the
    // eleven lines.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "method: narrowing");
    EXPECT_EQ(lines[1], "closed: none");
    EXPECT_EQ(lines[2], "draws: 2000 to 2137 (138)");
    // 138 draws at 15 tickets each give 2070 tickets.
    EXPECT_EQ(lines[3], "tickets: 2070");
    EXPECT_EQ(lines[4], "tier\twon\texpected\tratio");
    EXPECT_TRUE(lines[5].starts_with("1等\t0\t0.000\t0.00")) << lines[5];
    EXPECT_TRUE(lines[10].starts_with("抽選は無作為です。どの方式でも当せん金の期待値は上がりません。"))
        << lines[10];

    const json value = runJson({"backtest", "--from", "2000"});
    EXPECT_EQ(value["tickets"], 2070);
    double expected = 0;
    for (std::size_t t = 0; t < 5; ++t) {
        const auto& tier = value["tiers"][t];
        const std::string fields = std::string(tier["tier"]) + "\t" + std::to_string(int(tier["won"])) + "\t";
        EXPECT_TRUE(lines[5 + t].starts_with(fields)) << lines[5 + t];
        expected += double(tier["expected"]);
    }
    // The expectations of the five tiers must add up to the ticket count times one fixed chance
    // per ticket, to within rounding.
    EXPECT_NEAR(expected, 2070 * 165613.0 / 6096454.0, 1e-9);
}

TEST_F(AnalysisCommands, BacktestArguments)
{
    // A start at draw 1 or past the last draw is refused, as are an unknown method and a closed
    // number given twice.
    EXPECT_EQ(run({"backtest", "--from", "1"}).status, 2);
    EXPECT_EQ(run({"backtest", "--from", "2138"}).status, 2);
    EXPECT_EQ(run({"backtest", "--method", "guess"}).status, 2);
    EXPECT_EQ(run({"backtest", "--closed", "1,1"}).status, 2);
    const auto whim = run({"backtest", "--from", "2100", "--method", "whim", "--seed", "3", "--closed", "auto"});
    ASSERT_EQ(whim.status, 0) << whim.err;
    EXPECT_EQ(linesOf(whim.out)[1], "seed: 3");
    EXPECT_EQ(linesOf(whim.out)[2], "closed: auto");
    // With a fixed seed the whim backtest prints the same output on every run.
    EXPECT_EQ(run({"backtest", "--from", "2100", "--method", "whim", "--seed", "3", "--closed", "auto"}).out,
              whim.out);
}

// Every command that prints data gives JSON a parser takes, with the figures of its text.
TEST_F(AnalysisCommands, EveryDataCommandGivesJson)
{
    // --today fixes the date behind the next-draw and staleness figures, so they do not depend on
    // the real clock.
    const json summary = runJson({"--today", "2026-09-15", "summary"});
    EXPECT_EQ(summary["draws"], 2137);
    EXPECT_EQ(summary["next"], "2026-09-17");
    EXPECT_EQ(summary["stale"], false);

    const json draws = runJson({"draws"});
    ASSERT_EQ(draws.size(), 2137u);
    EXPECT_EQ(draws[2136]["dateLabel"], "令和8年9月14日");
    EXPECT_EQ(draws[2136]["main"], json({4, 8, 10, 25, 28, 33}));
    EXPECT_EQ(draws[2136]["bonus"], 9);

    const json partners = runJson({"partners"});
    ASSERT_EQ(partners.size(), 43u);
    const auto partnerText = linesOf(run({"partners"}).out);
    for (std::size_t n = 0; n < 43; ++n) {
        std::string line = std::to_string(n + 1) + ":";
        // Starts above any count, so the first partner always passes the non-increasing check.
        int last = 1 << 30;
        for (const auto& p : partners[n]["partners"]) {
            line.append(" ").append(std::to_string(int(p["partner"])));
            EXPECT_LE(int(p["count"]), last);
            last = p["count"];
        }
        // The text line lists the partners in the JSON order, without their counts.
        EXPECT_EQ(partnerText[n], line);
    }

    const json predicted = runJson({"--today", "2026-09-15", "predict", "narrowing"});
    const auto predictText = linesOf(run({"--today", "2026-09-15", "predict", "narrowing"}).out);
    EXPECT_EQ(predicted["message"][0], predictText[0]);
    EXPECT_EQ(predicted["message"][1], "＜次回　2026/09/17（木）分＞");
    ASSERT_EQ(predicted["rows"].size(), 15u);
    // Each predicted row holds six numbers.
    EXPECT_EQ(predicted["rows"][14].size(), 6u);

    const json closed = runJson({"auto"});
    std::string autoLine;
    for (const auto& k : closed["closed"])
        autoLine.append(autoLine.empty() ? "" : " ").append(std::to_string(int(k)));
    // In text form, auto prints the closed numbers on one space-separated line.
    EXPECT_EQ(autoLine + "\n", run({"auto"}).out);
}

TEST_F(AnalysisCommands, PredictWhimWithASeedGivesTheSameRows)
{
    const auto first = run({"predict", "whim", "--seed", "2026"});
    // Moving the clock between two runs with the same seed shows that the seed, not the time of
    // day, decides the rows.
    clock.setSecondsSinceMidnight(12345.678);
    const auto again = run({"predict", "whim", "--seed", "2026"});
    const auto other = run({"predict", "whim", "--seed", "2027"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);
}

TEST_F(AnalysisCommands, CsvHasAHeaderRowAndQuotesWhereNeeded)
{
    const auto draws = linesOf(run({"--format", "csv", "draws"}).out);
    // A header row plus one row per draw.
    ASSERT_EQ(draws.size(), 2138u);
    EXPECT_EQ(draws[0], "draw,date,dateLabel,n1,n2,n3,n4,n5,n6,bonus");
    // Fields with no comma stand without quotes, the non-ASCII date label included.
    EXPECT_EQ(draws[2137], "2137,2026-09-14,令和8年9月14日,4,8,10,25,28,33,9");
    const auto partners = linesOf(run({"--format", "csv", "partners"}).out);
    EXPECT_EQ(partners[0], "number,rank,partner,count");
}

} // namespace
