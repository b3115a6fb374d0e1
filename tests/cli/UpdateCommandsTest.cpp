/*
 * Covers the commands that change the history: import, which turns a draw-results file into the
 * history format, and add-draw, which appends one draw. Each success replaces the target file and
 * keeps its old bytes in a .bak file beside it. Each failure leaves the old file as it was and
 * writes no backup. Results are compared byte for byte with the shipped history, so sources in
 * other encodings or orders must still produce exactly that file. Separate fixtures cover an
 * installed layout, where writes go to a per-user copy instead of the package's file, and places
 * that cannot be written.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

using namespace belmora;
using belmora::test::linesOf;
using belmora::test::readBytes;
using belmora::test::testData;
namespace fs = std::filesystem;

namespace {

class UpdateCommands : public test::CliRunner {
protected:
    // The default history in the portable program folder and its backup, which is the same name
    // with .bak added.
    fs::path history() const { return programDir.path() / "OVL6DB.OVD"; }
    fs::path backup() const { return programDir.path() / "OVL6DB.OVD.bak"; }
};

TEST_F(UpdateCommands, ImportWritesTheHistoryTheProgramReadsAndKeepsTheOldOne)
{
    programDir.write("OVL6DB.OVD", readBytes(BELMORA_SAMPLE_HISTORY));
    const auto result = run({"import", testData("loto6_draws.csv").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    // The import writes to the file the program reads by default and reports the draw count and
    // the last draw's date.
    EXPECT_EQ(result.out,
              "2137 draws written to " + history().string() + " (last 2026-09-14)\n");
    // Importing the reference CSV reproduces the shipped history byte for byte, and the replaced
    // sample ends up in the .bak file.
    EXPECT_EQ(readBytes(history()), readBytes(BELMORA_SHIPPED_HISTORY));
    EXPECT_EQ(readBytes(backup()), readBytes(BELMORA_SAMPLE_HISTORY));
}

TEST_F(UpdateCommands, JapaneseShiftJisNewestFirstGivesTheSameBytes)
{
    // --output sends the result elsewhere, so the default history is never created.
    const fs::path output = programDir.path() / "elsewhere.ovd";
    const auto result = run({"import", testData("import/loto6-japanese-newest-first.sjis.csv").string(),
                             "--output", output.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readBytes(output), readBytes(BELMORA_SHIPPED_HISTORY));
    EXPECT_FALSE(fs::exists(history()));

    // A second import over an existing output file: the file then holds the first three draws, and
    // its previous content moves to output.bak.
    const auto small = run({"import", testData("import/three-draws-with-prizes.utf8bom.csv").string(),
                            "--output", output.string()});
    ASSERT_EQ(small.status, 0) << small.err;
    const std::string shipped = readBytes(BELMORA_SHIPPED_HISTORY);
    // Finds the end of the third CRLF-ended line. Each search starts where the last one ended, and
    // adding 2 steps past the CRLF itself.
    std::size_t thirdLineEnd = 0;
    for (int line = 0; line < 3; ++line)
        thirdLineEnd = shipped.find("\r\n", thirdLineEnd) + 2;
    EXPECT_EQ(readBytes(output), shipped.substr(0, thirdLineEnd));
    EXPECT_EQ(readBytes(fs::path(output.string() + ".bak")), readBytes(BELMORA_SHIPPED_HISTORY));
}

// Paths come in as UTF-8 arguments and are shown as UTF-8, whatever the system's code page.
TEST_F(UpdateCommands, ReadsWritesAndNamesFilesInAJapaneseFolder)
{
    using test::utf8;
    // The folder has a Japanese name. utf8 gives a path's UTF-8 text, which is passed as an
    // argument and expected back in the output.
    const fs::path folder = programDir.makeJapaneseFolder();
    const fs::path inFolder = folder / "OVL6DB.OVD";
    fs::copy_file(BELMORA_SAMPLE_HISTORY, inFolder);

    const auto summary = run({"--history", utf8(inFolder), "--today", "2006-07-27", "summary"});
    ASSERT_EQ(summary.status, 0) << summary.err;
    EXPECT_EQ(summary.out, "draws: 300\nlast: 2006-07-20\nnext: 2006/07/27\nage: -7\nstale: no\n");

    const fs::path output = folder / u8"新しい履歴.OVD";
    const auto imported =
        run({"import", testData("loto6_draws.csv").string(), "--output", utf8(output)});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "2137 draws written to " + utf8(output) + " (last 2026-09-14)\n");
    EXPECT_EQ(readBytes(output), readBytes(BELMORA_SHIPPED_HISTORY));

    const auto added = run(
        {"--history", utf8(inFolder), "add-draw", "2006-07-27", "1", "2", "3", "4", "5", "6", "7"});
    ASSERT_EQ(added.status, 0) << added.err;
    // The sample ends at draw 300, so the new draw is 301. The backup stays in the same Japanese
    // folder and holds the old sample.
    EXPECT_EQ(added.out, "draw 301 of 2006-07-27 added to " + utf8(inFolder) + "\n");
    EXPECT_EQ(readBytes(folder / "OVL6DB.OVD.bak"), readBytes(BELMORA_SAMPLE_HISTORY));

    const fs::path missing = folder / u8"無い.OVD";
    const auto failed = run({"--history", utf8(missing), "summary"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find(utf8(missing)), std::string::npos) << failed.err;
    // The failed read leaves nothing behind in the program's own folder.
    EXPECT_FALSE(fs::exists(history())) << "nothing written to the program's folder";
}

// One faulty source file and the message expected after its path.
struct FaultyImport {
    const char* file;
    const char* message; // after "belmora-cli: <path>: "
};

class FaultyImports : public UpdateCommands, public testing::WithParamInterface<FaultyImport> {};

TEST_P(FaultyImports, ExitWithOneNameTheLineAndLeaveTheOldFileUntouched)
{
    // The sample is placed at the default path, so each case can check that the file survives
    // untouched.
    programDir.write("OVL6DB.OVD", readBytes(BELMORA_SAMPLE_HISTORY));
    const std::string source = testData(std::string("import/faults/") + GetParam().file).string();
    const auto result = run({"import", source});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("belmora-cli: " + source + ": " + GetParam().message))
        << result.err;
    EXPECT_EQ(readBytes(history()), readBytes(BELMORA_SAMPLE_HISTORY));
    EXPECT_FALSE(fs::exists(backup()));
    // The history is the only entry left in the program folder: the failed import leaves no backup
    // and no other file.
    EXPECT_EQ(std::distance(fs::directory_iterator(programDir.path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, FaultyImports,
    testing::Values(FaultyImport{"gap.csv", "4 行目: 第3回がありません"},
                    FaultyImport{"repeated-number.csv", "3 行目: 本数字 9 が重複しています。"},
                    FaultyImport{"bonus-among-mains.csv", "3 行目: ボーナス数字 21 が本数字と重なっています。"},
                    FaultyImport{"dates-out-of-order.csv",
                                 "4 行目: 第3回の日付 2000-10-12 が前の回の日付より後ではありません。"},
                    FaultyImport{"repeated-draw.csv", "4 行目: 第2回が 3 行目と重複しています。"}),
    [](const auto& info) {
        // Builds the test name from the file name by cutting at the first dot and removing
        // hyphens, so "dates-out-of-order.csv" becomes "datesoutoforder".
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

TEST_F(UpdateCommands, ImportOfAFileThatCannotBeReadSaysSo)
{
    const std::string missing = (programDir.path() / "none.csv").string();
    const auto result = run({"import", missing});
    EXPECT_EQ(result.status, 1);
    // A missing source exits with 1 and names the file. Giving a folder as the source also exits
    // with 1.
    EXPECT_EQ(result.err, "belmora-cli: 抽選結果のファイル " + missing + " を読めません。\n");
    EXPECT_EQ(run({"import", programDir.path().string()}).status, 1);
}

TEST_F(UpdateCommands, AddDrawAppendsTheNextDrawAndKeepsTheOldFile)
{
    programDir.write("OVL6DB.OVD", readBytes(BELMORA_SHIPPED_HISTORY));
    // The main numbers are stored in the order given, not sorted, as the expected line shows.
    const auto result = run({"add-draw", "2026-09-17", "43", "1", "20", "7", "8", "9", "5"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "draw 2138 of 2026-09-17 added to " + history().string() + "\n");
    // Each line holds the draw number, a quoted six-digit date, the six mains, and the bonus with
    // a minus sign, ending in CRLF. In these tests 2026-09-17 becomes 380917 and 2006-07-27
    // becomes 180727: a two-digit year in which 2006 is 18, then month and day.
    EXPECT_EQ(readBytes(history()),
              readBytes(BELMORA_SHIPPED_HISTORY) + "2138,\"380917\",43,1,20,7,8,9,-5\r\n");
    EXPECT_EQ(readBytes(backup()), readBytes(BELMORA_SHIPPED_HISTORY));

    // The program sees it at once: the next draw is a Monday.
    const auto summary = run({"--today", "2026-09-18", "summary"});
    // age -1 is 09-17 minus 09-18. next is 2026/09/21, the Monday after the Thursday draw.
    EXPECT_EQ(summary.out, "draws: 2138\nlast: 2026-09-17\nnext: 2026/09/21\nage: -1\nstale: no\n");
}

// One rejected add-draw call: the arguments after the command, the expected status, and how the
// message after the prefix must start.
struct AddDrawCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message; // start of the error after "belmora-cli: "
};

class AddDrawRules : public UpdateCommands, public testing::WithParamInterface<AddDrawCase> {};

TEST_P(AddDrawRules, RefuseAndLeaveTheHistoryAlone)
{
    // With the sample as history, the new draw is 301 and must be dated after 2006-07-20.
    programDir.write("OVL6DB.OVD", readBytes(BELMORA_SAMPLE_HISTORY));
    std::vector<std::string> args{"add-draw"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto result = run(args);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_TRUE(result.err.starts_with(std::string("belmora-cli: ") + GetParam().message))
        << result.err;
    EXPECT_EQ(readBytes(history()), readBytes(BELMORA_SAMPLE_HISTORY));
    // Every rejected case leaves the file byte for byte as it was and writes no backup.
    EXPECT_FALSE(fs::exists(backup()));
}

// The cases are a date not after the last one, a repeated main, the bonus among the mains, a
// number out of range, slashes in the date, and six numbers instead of seven. The last case has an
// empty message, so only the prefix and status 2 are checked.
INSTANTIATE_TEST_SUITE_P(
    Arguments, AddDrawRules,
    testing::Values(
        AddDrawCase{"SameDateAsTheLastDraw", {"2006-07-20", "1", "2", "3", "4", "5", "6", "7"}, 2,
                    "第301回の日付 2006-07-20 が前の回の日付より後ではありません。"},
        AddDrawCase{"RepeatedNumber", {"2006-07-27", "1", "2", "3", "4", "5", "5", "7"}, 2,
                    "本数字 5 が重複しています。"},
        AddDrawCase{"BonusAmongTheMains", {"2006-07-27", "1", "2", "3", "4", "5", "6", "6"}, 2,
                    "ボーナス数字 6 が本数字と重なっています。"},
        AddDrawCase{"NumberOutOfRange", {"2006-07-27", "1", "2", "3", "4", "5", "44", "7"}, 2,
                    "\"44\" is not a number from 1 to 43"},
        AddDrawCase{"DateForm", {"2006/07/27", "1", "2", "3", "4", "5", "6", "7"}, 2,
                    "date: not a date of the form YYYY-MM-DD"},
        AddDrawCase{"TooFewNumbers", {"2006-07-27", "1", "2", "3", "4", "5", "6"}, 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An installed program: the history it reads belongs to the package, so what is added goes to
// the user's data folder, made owner-only, and the installed file stays as it was.
class InstalledUpdateCommands : public UpdateCommands {
protected:
    // Ships the sample under share/belmora with bin beside it. The home folders are not created,
    // so a write must create the user data folder itself.
    InstalledUpdateCommands()
    {
        fs::create_directories(programDir.path() / "bin");
        fs::create_directories(programDir.path() / "share" / "belmora");
        programDir.write("share/belmora/OVL6DB.OVD", readBytes(BELMORA_SAMPLE_HISTORY));
    }

    fs::path installed() const { return programDir.path() / "share/belmora/OVL6DB.OVD"; }
    fs::path userData() const { return programDir.path() / "home/.local/share/belmora"; }

    // The places are built by hand: the user copy comes first in the search, but the history in
    // effect is the installed file, marked as found.
    app::FilePlaces places() const override
    {
        app::FilePlaces places;
        places.programFolder = programDir.path() / "bin";
        places.userDataFolder = userData();
        places.userConfigFolder = programDir.path() / "home/.config/belmora";
        places.historySearch = {userData() / "OVL6DB.OVD", places.programFolder / "OVL6DB.OVD",
                                installed()};
        places.historyFile = installed();
        places.historyFound = true;
        places.settingsFile = *places.userConfigFolder / "orvroto6.ini";
        return places;
    }
};

TEST_F(InstalledUpdateCommands, AddDrawAndImportWriteTheUsersCopy)
{
    const auto added = run({"add-draw", "2006-07-27", "1", "2", "3", "4", "5", "6", "7"});
    ASSERT_EQ(added.status, 0) << added.err;
    const fs::path copy = userData() / "OVL6DB.OVD";
    EXPECT_EQ(added.out, "draw 301 of 2006-07-27 added to " + copy.string() + "\n");
    // The copy is the installed history plus the new line. The installed file is unchanged and has
    // no backup beside it, because it was never replaced.
    EXPECT_EQ(readBytes(copy), readBytes(BELMORA_SAMPLE_HISTORY) + "301,\"180727\",1,2,3,4,5,6,-7\r\n");
    EXPECT_EQ(readBytes(installed()), readBytes(BELMORA_SAMPLE_HISTORY));
    EXPECT_FALSE(fs::exists(installed().string() + ".bak"));
#ifndef _WIN32
    // The newly made user data folder gets owner-only permissions: everything for the owner and
    // nothing for group or others.
    EXPECT_EQ(fs::status(userData()).permissions() & fs::perms::all, fs::perms::owner_all);
#endif

    const auto imported = run({"import", testData("loto6_draws.csv").string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // import overwrites the user copy with the full reference history, and the installed file is
    // still untouched.
    EXPECT_EQ(readBytes(copy), readBytes(BELMORA_SHIPPED_HISTORY));
    EXPECT_EQ(readBytes(installed()), readBytes(BELMORA_SAMPLE_HISTORY));
}

TEST_F(UpdateCommands, AddDrawNeedsAUsableHistory)
{
    // With no history, add-draw exits with 1, names the default path, and does not create the
    // file.
    auto result = run({"add-draw", "2006-07-27", "1", "2", "3", "4", "5", "6", "7"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "belmora-cli: 履歴ファイル " + history().string() + " が見つかりません。\n");
    EXPECT_FALSE(fs::exists(history()));

    // A history whose third line fails to parse is refused with status 1, and the message names
    // that line.
    programDir.write("OVL6DB.OVD", readBytes(testData("history/not-a-number.ovd")));
    result = run({"add-draw", "2006-07-27", "1", "2", "3", "4", "5", "6", "7"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.starts_with("belmora-cli: 履歴ファイル " + history().string() + " の 3 行目"))
        << result.err;
}

TEST_F(UpdateCommands, AddDrawStartsAnEmptyHistoryAndRefusesOneWithoutADateToFollow)
{
    // An empty history file is accepted: add-draw writes draw 1 as a single line matching the
    // first line of the shipped history.
    programDir.write("OVL6DB.OVD", "");
    auto result = run({"add-draw", "2000-10-05", "2", "8", "10", "13", "27", "30", "39"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Written as the shipped history writes draw 1.
    EXPECT_EQ(linesOf(readBytes(history())),
              std::vector<std::string>{linesOf(readBytes(BELMORA_SHIPPED_HISTORY)).front()});

    // The last draw has no usable date to compare against, so the new draw is refused with status
    // 1 and the file is left as it was.
    const std::string lastWithoutDate = readBytes(testData("history/bad-last-date.ovd"));
    programDir.write("OVL6DB.OVD", lastWithoutDate);
    result = run({"add-draw", "2026-09-17", "1", "2", "3", "4", "5", "6", "7"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.starts_with("belmora-cli: ")) << result.err;
    EXPECT_EQ(readBytes(history()), lastWithoutDate);
}

TEST_F(UpdateCommands, PlacesThatCannotBeWrittenAreReportedNotCrashedOn)
{
    // A regular file stands where the output's parent folder should be, so the write fails. The
    // result is status 1 and a message naming the target path.
    const fs::path file = programDir.write("not-a-folder", "x");
    auto result = run({"import", testData("loto6_draws.csv").string(), "--output",
                       (file / "OVL6DB.OVD").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.starts_with("belmora-cli: 履歴ファイル " + (file / "OVL6DB.OVD").string()))
        << result.err;

    // A name the system will not even look up.
    const fs::path tooLong = programDir.path() / std::string(300, 'a') / "OVL6DB.OVD";
    // Only the status and the program's prefix are checked, not the rest of the message.
    result = run({"import", testData("loto6_draws.csv").string(), "--output", tooLong.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.starts_with("belmora-cli: ")) << result.err;
}

} // namespace
