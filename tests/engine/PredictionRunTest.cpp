/*
 * Tests how a prediction run talks to its view and fills the result table. runMessage and
 * resultsMessage choose a text from the mode and a DrawCalendar derived from the history and
 * today's date. Whim ignores the data's age, while narrowing names the next draw only when the
 * data are current. runPrediction sets captions, shows the message, sweeps progress and takes the
 * view's boxes, in an order that depends on the mode. It copies the boxes into flags and fills
 * rows 1 to 40 with random whim rows, or rows 1 to 15 by narrowing.
 */
#include "engine/PredictionRun.h"

#include "engine/CooccurrenceTable.h"
#include "history/HistoryReader.h"

#include "EngineTestSupport.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace belmora;
using namespace std::chrono;
using belmora::test::RecordingView;
using belmora::test::ScriptedRandom;

namespace {

const std::string whimText =
    "気まぐれな大予想結果です。\r\nあくまで気まぐれです！\r\n運を天に任せましょうネ？？？";
const std::string staleText =
    "過去分析用データを最新版のものに更新して下さい。\r\n大予想結果に影響する場合があります。";
// The narrowing text expected after the 150 loaded draws.
const std::string nextDrawText = "第 151回　大予想分！\r\n＜次回　2003/09/04（木）分＞";

history::DrawHistory firstHundredFifty()
{
    auto load = history::loadHistory(test::testData("history/draws-1-to-150.ovd"));
    // A failed load gives an empty history, so each test's draw-count check fails instead of
    // reading a missing value.
    return load.hasValue() ? std::move(load).value() : history::DrawHistory{};
}

struct MessageCase {
    const char* name;
    engine::PredictionMode mode;
    year_month_day today; // draw 150 was on 2003-08-28
    std::string runText;
    std::string resultsText;
};

void PrintTo(const MessageCase& c, std::ostream* os)
{
    *os << c.name;
}

class Messages : public testing::TestWithParam<MessageCase> {};

TEST_P(Messages, NameTheNextDrawOnlyForNarrowingOnCurrentData)
{
    const auto& c = GetParam();
    const auto history = firstHundredFifty();
    ASSERT_EQ(history.drawCount(), 150);
    const auto calendar = history::deriveCalendar(history, c.today);
    EXPECT_EQ(engine::runMessage(c.mode, 150, calendar), c.runText);
    EXPECT_EQ(engine::resultsMessage(c.mode, 150, calendar), c.resultsText);
}

constexpr auto whim = engine::PredictionMode::Whim;
constexpr auto narrowing = engine::PredictionMode::Narrowing;

// Narrowing data seven days old still count as current, and the results message adds a closing
// line to the run message. At eight days old both messages become the stale text, while whim gives
// one text at any age.
INSTANTIATE_TEST_SUITE_P(
    ModesAndAges, Messages,
    testing::Values(MessageCase{"WhimCurrent", whim, 2003y / 9 / 4, whimText, whimText},
                    MessageCase{"WhimStale", whim, 2004y / 1 / 1, whimText, whimText},
                    MessageCase{"NarrowingSevenDaysOld", narrowing, 2003y / 9 / 4, nextDrawText,
                                nextDrawText + "\r\nGood Luck！！！"},
                    MessageCase{"NarrowingEightDaysOld", narrowing, 2003y / 9 / 5, staleText,
                                staleText}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole real history: the coming draw's number and weekday follow the twice-weekly schedule.
TEST(Messages, NameTheComingMondayOrThursdayOfTheWholeHistory)
{
    const auto load = history::loadHistory(BELMORA_SHIPPED_HISTORY);
    ASSERT_TRUE(load.hasValue());
    ASSERT_EQ(load->drawCount(), 2137); // the last draw was on Monday 2026-09-14
    EXPECT_EQ(engine::resultsMessage(narrowing, 2137, history::deriveCalendar(load.value(), 2026y / 9 / 15)),
              "第 2138回　大予想分！\r\n＜次回　2026/09/17（木）分＞\r\nGood Luck！！！");

    // A copy, so the appended draw does not reach the loaded history.
    auto afterThursday = load.value();
    afterThursday.append(history::DrawRecord{2138, "380917", {1, 2, 3, 4, 5, 6}, -7});
    EXPECT_EQ(engine::runMessage(narrowing, 2138, history::deriveCalendar(afterThursday, 2026y / 9 / 18)),
              "第 2139回　大予想分！\r\n＜次回　2026/09/21（月）分＞");
}

TEST(Messages, NoHistoryCountsAsStale)
{
    // An empty history is judged stale even in narrowing mode.
    const auto calendar = history::deriveCalendar({}, 2003y / 9 / 4);
    EXPECT_EQ(engine::resultsMessage(narrowing, 0, calendar), staleText);
}

// A run over the first 150 draws, the fewest open numbers the panel allows.
class PredictionRun : public testing::Test {
protected:
    PredictionRun() : history(firstHundredFifty())
    {
        engine::CooccurrenceTable cooccurrence;
        cooccurrence.build(history);
        partners.rankPartners(cooccurrence);
    }

    void run(engine::PredictionMode mode, RecordingView& view)
    {
        const engine::PredictionInputs inputs{mode, history, calendar, partners,
                                              history.drawCount()};
        engine::runPrediction(inputs, flags, results, view, random);
    }

    history::DrawHistory history;
    // Declared after history, so its initialiser runs once the draws are loaded; placed above
    // history it would be derived from an empty one.
    history::DrawCalendar calendar = history::deriveCalendar(history, 2003y / 9 / 4);
    engine::PartnerTable partners;
    // Starts with every number closed, so the equality checks after a run show that the run
    // replaced it with the view's boxes.
    engine::NumberFlags flags = test::flagsClosingFirst(43); // a stale copy the run replaces
    engine::ResultTable results;
    // 1 and 13 are closed and 24 comes twice in the cycle, so some draws are rejected.
    ScriptedRandom random{{test::valueFor(1), test::valueFor(24), test::valueFor(39),
                           test::valueFor(13), test::valueFor(19), test::valueFor(6),
                           test::valueFor(10), test::valueFor(28), test::valueFor(41),
                           test::valueFor(24)}};
    // Sixteen closed numbers leave 27 open.
    RecordingView view{
        test::flagsClosing({1, 2, 3, 5, 8, 13, 17, 20, 21, 23, 29, 31, 34, 37, 40, 43})};
};

void expectFullSweep(const RecordingView& view)
{
    // The bar must step by one from 1, with no value skipped or repeated.
    ASSERT_EQ(view.progress.size(), 7230u);
    for (std::size_t i = 0; i < view.progress.size(); ++i)
        ASSERT_EQ(view.progress[i], static_cast<int>(i) + 1) << i;
}

TEST_F(PredictionRun, WhimSweepsThenTakesTheBoxesThenShowsTheResults)
{
    run(whim, view);

    EXPECT_EQ(view.events,
              (std::vector<std::string>{"caption:", "caption:解析中！！！", "message", "progress",
                                        "boxes", "caption:Good Luck!!!", "results"}));
    EXPECT_EQ(view.message, whimText);
    expectFullSweep(view);
    EXPECT_EQ(view.resultsShown, 1);
    // Whim reads the boxes after the sweep and uses them as the run's flags.
    EXPECT_EQ(flags, view.boxes);
    // As in the generator's own test, the source is reseeded once before every draw.
    EXPECT_EQ(random.reseeds, random.draws);
    for (int m = 1; m <= 40; ++m)
        for (const int k : results.row(m))
            EXPECT_TRUE(view.boxes.isSet(k)) << "row " << m << " holds " << k;
    // Whim writes rows 1 to 40 only.
    EXPECT_EQ(results.row(41), engine::ResultRow{});
}

TEST_F(PredictionRun, NarrowingTakesTheBoxesBeforeTheSweep)
{
    run(narrowing, view);

    EXPECT_EQ(view.events,
              (std::vector<std::string>{"caption:", "caption:解析中！！！", "message", "boxes",
                                        "progress", "caption:Good Luck!!!", "results"}));
    EXPECT_EQ(view.message, nextDrawText);
    expectFullSweep(view);
    EXPECT_EQ(view.resultsShown, 1);
    EXPECT_EQ(view.captions.back(), engine::goodLuckCaption);
    EXPECT_EQ(random.draws, 0) << "narrowing draws no random values";
    // Draw 150 is 10 11 18 20 31 43: with 20 and 31 closed the anchors start 10, 11, 18, then
    // the uncounted open numbers 4, 6, ...
    const std::pair<int, int> anchors[] = {{1, 10}, {2, 11}, {3, 18}, {4, 4}, {5, 6}};
    // Each listed row must hold its anchor exactly once.
    for (const auto& [m, anchor] : anchors) {
        const auto row = test::ascending(results, m);
        EXPECT_EQ(std::count(row.begin(), row.end(), anchor), 1) << "row " << m;
    }
    // Narrowing writes only rows 1 to 15.
    EXPECT_EQ(results.row(16), engine::ResultRow{});
}

TEST_F(PredictionRun, StaleDataChangeOnlyTheMessage)
{
    run(narrowing, view);
    const engine::ResultTable fresh = results;

    // A much later date makes the same draws stale.
    calendar = history::deriveCalendar(history, 2006y / 7 / 27);
    RecordingView staleView(view.boxes);
    // Cleared, so equality below shows that the stale run wrote the same rows again.
    results = {};
    run(narrowing, staleView);

    EXPECT_EQ(staleView.message, staleText);
    for (int m = 1; m <= 43; ++m)
        EXPECT_EQ(results.row(m), fresh.row(m)) << m;
}

TEST_F(PredictionRun, NarrowingAfterWhimRewritesRowsOneToFifteenOnly)
{
    run(whim, view);
    const engine::ResultTable afterWhim = results;
    RecordingView second(view.boxes);
    run(narrowing, second);

    // Each run starts the bar again and ends full, with the same closing caption.
    expectFullSweep(second);
    EXPECT_EQ(second.captions.front(), "");
    EXPECT_EQ(second.captions.back(), engine::goodLuckCaption);

    bool narrowingRowDiffers = false;
    for (int m = 1; m <= 15; ++m)
        narrowingRowDiffers = narrowingRowDiffers || results.row(m) != afterWhim.row(m);
    EXPECT_TRUE(narrowingRowDiffers);
    for (int m = 16; m <= 43; ++m)
        EXPECT_EQ(results.row(m), afterWhim.row(m)) << m;
    EXPECT_NE(results.row(40), engine::ResultRow{});
}

} // namespace
