/*
 * Drives app::startUp against a temporary program folder and a fake clock, then inspects the
 * AppState it fills. Cases are a good history, a missing file, and unusable files that keep their
 * error yet leave the state as if empty. It also checks that the calendar is derived before an
 * optional observer is called and the pair tables after it, and that a late last draw marks the
 * calendar stale.
 */
#include "app/StartUp.h"

#include "FakeClock.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace belmora;
using namespace std::chrono;
using belmora::test::readBytes;
using belmora::test::testData;

namespace {

class StartUpTest : public testing::Test {
protected:
    void placeHistory(const std::filesystem::path& source)
    {
        // Writes the bytes under the program's history file name, the place startUp looks in the
        // portable layout.
        dir.write(app::historyFileName, readBytes(source));
    }

    test::TempDir dir;
    test::FakeClock clock{2006y / 7 / 27};
    app::AppState state;
};

TEST_F(StartUpTest, SampleHistoryGivesAUsableState)
{
    placeHistory(BELMORA_SAMPLE_HISTORY);
    app::startUp(state, app::portablePlaces(dir.path()), clock);

    EXPECT_TRUE(state.historyFilePresent);
    EXPECT_FALSE(state.loadError.has_value());
    EXPECT_EQ(state.history.drawCount(), 300);
    EXPECT_EQ(state.frequencyWindowStart, 300);
    EXPECT_TRUE(state.narrowingAvailable());
    EXPECT_EQ(state.calendar.lastDrawDate, 2006y / 7 / 20);
    EXPECT_FALSE(state.calendar.isStale);
    // A fresh start picks whim mode even when narrowing is available.
    EXPECT_EQ(state.mode, engine::PredictionMode::Whim);
    // The pair tables are built: draw 300 holds 4, 7, 29, 33, 36, 39 and bonus 9.
    EXPECT_GT(state.cooccurrence.count(7, 4), 0);
    EXPECT_NE(state.partners.partner(1, 4), 0);
}

TEST_F(StartUpTest, MissingFileIsEmptyAndSilent)
{
    app::startUp(state, app::portablePlaces(dir.path()), clock);

    EXPECT_FALSE(state.historyFilePresent);
    // Absence is not an error: unlike the unusable cases below, loadError stays empty.
    EXPECT_FALSE(state.loadError.has_value());
    EXPECT_EQ(state.history.drawCount(), 0);
    EXPECT_EQ(state.frequencyWindowStart, 0);
    EXPECT_FALSE(state.narrowingAvailable());
    EXPECT_TRUE(state.calendar.isStale);
    EXPECT_EQ(state.partners.partner(1, 1), 0);
}

struct UnusableCase {
    const char* fixture; // empty: a folder stands in place of the file
    history::HistoryErrorKind kind;
    // Expected line of the fault; zero in the cases here whose fault is not tied to one line.
    int line;
};

class UnusableHistory : public StartUpTest, public testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableHistory, KeepsTheErrorAndRunsAsIfEmpty)
{
    const auto& c = GetParam();
    // A directory under the history name makes the file count as present but unopenable, which the
    // last case expects as CannotOpen.
    if (std::string(c.fixture).empty())
        std::filesystem::create_directory(dir.path() / app::historyFileName);
    else
        placeHistory(testData(std::string("history/") + c.fixture));

    app::startUp(state, app::portablePlaces(dir.path()), clock);

    EXPECT_TRUE(state.historyFilePresent);
    ASSERT_TRUE(state.loadError.has_value());
    EXPECT_EQ(state.loadError->kind, c.kind);
    EXPECT_EQ(state.loadError->line, c.line);
    EXPECT_EQ(state.loadError->file, app::historyFileName);
    EXPECT_EQ(state.history.drawCount(), 0);
    EXPECT_EQ(state.frequencyWindowStart, 0);
    EXPECT_FALSE(state.narrowingAvailable());
    EXPECT_TRUE(state.calendar.isStale);
    // The pair table stays empty as well, so a failed load leaves no counts from draws read before
    // the fault.
    EXPECT_EQ(state.cooccurrence.count(8, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableHistory,
    testing::Values(UnusableCase{"not-a-number.ovd", history::HistoryErrorKind::NotANumber, 3},
                    UnusableCase{"empty.ovd", history::HistoryErrorKind::NoDraws, 0},
                    UnusableCase{"bad-last-date.ovd", history::HistoryErrorKind::BadLastDate, 0},
                    UnusableCase{"", history::HistoryErrorKind::CannotOpen, 0}));

TEST_F(StartUpTest, CalendarIsDerivedBeforeTheObserverAndTablesAfterIt)
{
    placeHistory(BELMORA_SAMPLE_HISTORY);
    struct Recorder : app::StartUpObserver {
        void calendarDerived(app::AppState& seen) override
        {
            calls++;
            lastDate = seen.calendar.lastDrawDate;
            draws = seen.history.drawCount();
            tablesBuilt = seen.partners.partner(1, 4) != 0;
        }
        int calls = 0;
        std::optional<year_month_day> lastDate;
        int draws = 0;
        // Starts true so that the false check below passes only if the callback actually ran and
        // found the partner table empty.
        bool tablesBuilt = true;
    } recorder;

    app::startUp(state, app::portablePlaces(dir.path()), clock, &recorder);

    EXPECT_EQ(recorder.calls, 1);
    EXPECT_EQ(recorder.lastDate, 2006y / 7 / 20);
    EXPECT_EQ(recorder.draws, 300);
    // The observer saw the history and calendar already set but no partner table, so the tables
    // are built after the callback returns.
    EXPECT_FALSE(recorder.tablesBuilt);
}

TEST_F(StartUpTest, StaleWhenTodayIsEightDaysAfterTheLastDraw)
{
    placeHistory(BELMORA_SAMPLE_HISTORY);
    // One day later than the fixture's today, the last draw is eight days old; ageDays reports
    // this age as a negative count.
    clock.setToday(2006y / 7 / 28);
    app::startUp(state, app::portablePlaces(dir.path()), clock);
    EXPECT_TRUE(state.calendar.isStale);
    EXPECT_EQ(state.calendar.ageDays, -8);
    EXPECT_TRUE(state.narrowingAvailable()); // stale data only warn
}

} // namespace
