/*
 * Checks the path from a results file to the history bytes on disk. readResults and orderResults
 * turn a CSV into ordered draws, and historyText and historyLine turn those draws into history
 * lines. withDrawAppended adds one checked draw to existing bytes, and writeHistoryFile replaces
 * the file while keeping a single backup. The helpers ordered and parsed report a failed read
 * through a gtest expectation and then return an empty value, so the comparison that follows fails
 * instead of crashing.
 */
#include "update/HistoryUpdate.h"

#include "history/HistoryReader.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

#ifndef _WIN32
#include "SystemFiles.h"
#endif

using namespace belmora;
using namespace belmora::update;
using namespace std::chrono;
using belmora::test::readBytes;
using belmora::test::TempDir;
using belmora::test::testData;
namespace fs = std::filesystem;

namespace {

std::vector<DrawResult> ordered(const fs::path& source)
{
    auto results = readResults(readBytes(source));
    // Ordering runs only after a clean read, so the first error found is the one kept and
    // reported.
    if (results)
        results = orderResults(std::move(results).value());
    EXPECT_TRUE(results.hasValue()) << updateErrorMessage(results.error());
    return results.hasValue() ? results.value() : std::vector<DrawResult>{};
}

history::DrawHistory parsed(const std::string& bytes)
{
    std::istringstream in(bytes);
    auto load = history::readHistory(in, "OVL6DB.OVD");
    EXPECT_TRUE(load.hasValue());
    return load.hasValue() ? std::move(load).value() : history::DrawHistory{};
}

// The shipped history is what the results of every draw give, in either layout people have.
TEST(HistoryUpdate, BothLayoutsOfTheResultsGiveTheShippedHistoryByteForByte)
{
    const std::string shipped = readBytes(BELMORA_SHIPPED_HISTORY);
    // Both sources go through the same read and order steps, so any difference in headings,
    // encoding or row order must be gone before historyText writes the bytes.
    EXPECT_EQ(historyText(ordered(testData("loto6_draws.csv"))), shipped);
    EXPECT_EQ(historyText(ordered(testData("import/loto6-japanese-newest-first.sjis.csv"))), shipped);
}

TEST(HistoryUpdate, TheSampleIsTheFirstThreeHundredLinesOfTheShippedHistory)
{
    auto draws = ordered(testData("loto6_draws.csv"));
    // The sample is checked as a prefix: the first 300 ordered draws must write out to exactly its
    // bytes.
    draws.resize(300);
    EXPECT_EQ(historyText(draws), readBytes(BELMORA_SAMPLE_HISTORY));
}

TEST(HistoryUpdate, HistoryLineLayout)
{
    // The first field is the first argument. The date becomes the quoted six-digit field. The
    // mains keep the given order rather than being sorted, the bonus is written negated (5 becomes
    // -5), and the line ends with CR LF.
    EXPECT_EQ(historyLine(2138, {0, 2138, 2026y / 9 / 17, {43, 1, 20, 7, 8, 9}, 5}),
              "2138,\"380917\",43,1,20,7,8,9,-5\r\n");
}

struct AppendCase {
    const char* name;
    std::string old;
    std::string expected;
};

TEST(HistoryUpdate, AppendingKeepsTheOldBytesAndEndsTheLastLine)
{
    const std::string line1 = "1,\"121005\",2,8,10,13,27,30,-39";
    const std::string added = "2,\"121012\",1,9,16,20,21,43,-5\r\n";
    // The old text is kept as it is, except that an unended last line gets CR LF and a trailing
    // end-of-file byte is dropped; LF-only endings, a line-end comma and blank lines all stay.
    const AppendCase cases[] = {
        {"CrLf", line1 + "\r\n", line1 + "\r\n" + added},
        {"NoFinalLineEnd", line1, line1 + "\r\n" + added},
        {"LfOnly", line1 + "\n", line1 + "\n" + added},
        {"EndOfFileByte", line1 + "\r\n\x1A", line1 + "\r\n" + added},
        {"EndOfFileByteRightAfterTheDraw", line1 + "\x1A", line1 + "\r\n" + added},
        {"LineEndComma", line1 + ",", line1 + ",\r\n" + added},
        {"BlankLinesAfter", line1 + "\r\n\r\n", line1 + "\r\n\r\n" + added},
    };
    const DrawResult next{0, 2, 2000y / 10 / 12, {1, 9, 16, 20, 21, 43}, 5};
    for (const auto& c : cases) {
        const auto history = parsed(c.old);
        const auto bytes = withDrawAppended(c.old, history, next);
        ASSERT_TRUE(bytes.hasValue()) << c.name;
        EXPECT_EQ(bytes.value(), c.expected) << c.name;
        // Reparsing the result shows that the appended line reads back as a second draw.
        EXPECT_EQ(parsed(bytes.value()).drawCount(), 2) << c.name;
    }
    // The leading field follows the history's count, not the draw's number: from an empty history
    // it is 1, even though next has draw number 2.
    const auto fromEmpty = withDrawAppended("", history::DrawHistory{}, next);
    ASSERT_TRUE(fromEmpty.hasValue());
    EXPECT_EQ(fromEmpty.value(), "1,\"121012\",1,9,16,20,21,43,-5\r\n");
}

TEST(HistoryUpdate, AppendedDrawMustBeValidAndLaterThanTheLastDraw)
{
    const std::string old = "1,\"121012\",2,8,10,13,27,30,-39\r\n";
    const auto history = parsed(old);
    // The old line's date field is the one a 2000-10-12 draw writes, as the append test shows, so
    // both the same day and the day before are refused. A date in 2088 lies outside the accepted
    // range.
    const std::pair<DrawResult, UpdateErrorKind> cases[] = {
        {{0, 2, 2000y / 10 / 12, {1, 9, 16, 20, 21, 43}, 5}, UpdateErrorKind::DateNotAfterPrevious},
        {{0, 2, 2000y / 10 / 11, {1, 9, 16, 20, 21, 43}, 5}, UpdateErrorKind::DateNotAfterPrevious},
        {{0, 2, 2000y / 10 / 19, {1, 9, 16, 9, 21, 43}, 5}, UpdateErrorKind::RepeatedNumber},
        {{0, 2, 2000y / 10 / 19, {1, 9, 16, 20, 21, 43}, 43}, UpdateErrorKind::BonusAmongMains},
        {{0, 2, 2088y / 1 / 6, {1, 9, 16, 20, 21, 43}, 5}, UpdateErrorKind::DateOutOfRange},
    };
    for (const auto& [draw, kind] : cases) {
        const auto bytes = withDrawAppended(old, history, draw);
        // If the error is unexpectedly absent, the message for the expected kind is printed.
        ASSERT_FALSE(bytes.hasValue()) << updateErrorMessage({kind});
        EXPECT_EQ(bytes.error().kind, kind) << updateErrorMessage(bytes.error());
    }
}

// Draws 1 to count, a day apart from 2000-01-01, each on the line of its number.
std::vector<DrawResult> dailyDraws(int count)
{
    std::vector<DrawResult> draws;
    // k % 37 runs from 0 to 36, so the mains run from 1..6 up to 37..42. They are always distinct
    // and never include 43, which keeps bonus 43 valid for every draw, and one day per draw keeps
    // the dates rising.
    for (int k = 1; k <= count; ++k)
        draws.push_back({k, k, year_month_day{sys_days{2000y / 1 / 1} + days{k - 1}},
                         {1 + k % 37, 2 + k % 37, 3 + k % 37, 4 + k % 37, 5 + k % 37, 6 + k % 37},
                         43});
    return draws;
}

TEST(HistoryUpdate, NeitherImportNorAppendGoesBeyondWhatAHistoryHolds)
{
    const int capacity = history::DrawHistory::capacity;
    const auto full = dailyDraws(capacity);
    ASSERT_TRUE(orderResults(full).hasValue());
    const auto tooMany = orderResults(dailyDraws(capacity + 1));
    ASSERT_FALSE(tooMany.hasValue());
    EXPECT_EQ(tooMany.error().kind, UpdateErrorKind::TooManyDraws);
    // The error names the first line past the capacity, capacity + 1, because dailyDraws puts draw
    // k on line k.
    EXPECT_EQ(tooMany.error().line, capacity + 1);

    const DrawResult next{0, 0, 2030y / 1 / 1, {1, 2, 3, 4, 5, 6}, 7};
    const std::vector<DrawResult> allButOne(full.begin(), full.end() - 1);
    const std::string nearlyFull = historyText(allButOne);
    // One free slot is enough for an append, while a full history refuses it with the same error
    // kind that the import gives.
    EXPECT_TRUE(withDrawAppended(nearlyFull, parsed(nearlyFull), next).hasValue());
    const std::string fullText = historyText(full);
    const auto appended = withDrawAppended(fullText, parsed(fullText), next);
    ASSERT_FALSE(appended.hasValue());
    EXPECT_EQ(appended.error().kind, UpdateErrorKind::TooManyDraws);
}

TEST(HistoryUpdate, WritingKeepsThePreviousFileOnceAsBackup)
{
    TempDir dir;
    const fs::path file = dir.path() / "OVL6DB.OVD";
    ASSERT_FALSE(writeHistoryFile(file, "first"));
    EXPECT_EQ(readBytes(file), "first");
    // The first write has no earlier file, so no backup is made.
    EXPECT_FALSE(fs::exists(backupPathFor(file)));

    ASSERT_FALSE(writeHistoryFile(file, "second"));
    EXPECT_EQ(readBytes(file), "second");
    // The backup path is the file's name with .bak added.
    EXPECT_EQ(readBytes(dir.path() / "OVL6DB.OVD.bak"), "first");

    ASSERT_FALSE(writeHistoryFile(file, "third"));
    EXPECT_EQ(readBytes(file), "third");
    EXPECT_EQ(readBytes(backupPathFor(file)), "second");
    // Only the file and its backup remain, so each write replaces the single backup and leaves no
    // other file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(HistoryUpdate, WritesAndBacksUpInAJapaneseFolder)
{
    TempDir dir;
    const fs::path file = dir.makeJapaneseFolder() / "OVL6DB.OVD";
    ASSERT_FALSE(writeHistoryFile(file, "first"));
    ASSERT_FALSE(writeHistoryFile(file, "second"));
    EXPECT_EQ(readBytes(file), "second");
    EXPECT_EQ(readBytes(backupPathFor(file)), "first");
}

TEST(HistoryUpdate, FailedWriteLeavesTheHistoryAsItWas)
{
    TempDir dir;
    const fs::path file = dir.path() / "OVL6DB.OVD";
    dir.write("OVL6DB.OVD", "old");
    // A folder where the backup would go: the backup fails, so nothing is replaced.
    fs::create_directory(backupPathFor(file));
    const auto fault = writeHistoryFile(file, "new");
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, UpdateErrorKind::CannotBackUp);
    EXPECT_EQ(readBytes(file), "old");
    // The message must carry this fixed sentence, not just the error kind.
    EXPECT_TRUE(updateErrorMessage(*fault).find("履歴ファイルは変更していません") != std::string::npos);
}

#ifndef _WIN32 // a read-only folder by mode bits; Windows keeps access lists
TEST(HistoryUpdate, ReadOnlyFolderIsReportedAndNothingChanges)
{
    TempDir dir;
    const fs::path file = dir.write("OVL6DB.OVD", "old");
    std::optional<UpdateError> fault;
    test::runAsOwnerOf(dir.path(), [&] { // root may write a read-only folder
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        fault = writeHistoryFile(file, "new");
        // Write permission is given back inside the same call, before the checks, so the folder is
        // writable again afterwards.
        fs::permissions(dir.path(), fs::perms::owner_all);
    });
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(readBytes(file), "old");
    // The refusal comes before any backup is made, so neither the file nor a .bak changes.
    EXPECT_FALSE(fs::exists(backupPathFor(file)));
}
#endif

} // namespace
