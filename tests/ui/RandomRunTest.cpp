// Drives the main window through thousands of seeded random steps and checks after every step
// what the user must always see. A failure names the seed and the step so the run can be replayed:
//   BELMORA_RANDOM_RUN_SEED=<seed> BELMORA_RANDOM_RUN_STEPS=<step> ./random_run_tests
#include "app/AppState.h"
#include "ui/Look.h"
#include "ui/MainWindow.h"
#include "ui/Services.h"

#include "FakeDesktop.h"
#include "ModalAnswerer.h"
#include "SeededRandom.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include <bitset>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <type_traits>

using namespace Qt::Literals::StringLiterals;
using namespace belmora;
using namespace std::chrono;

namespace {

constexpr std::uint64_t defaultSeed = 20060720;
constexpr int defaultSteps = 20000;
constexpr int maxClosed = 16;
constexpr auto sampleLastDraw = 2006y / 7 / 20;

// The texts the windows must show, exactly as given.
const QString applicationTitle = u"ベルモラ"_s;
const QString limitMessage = u"最大値を超えています！"_s;
const QString noHistoryMessage = u"過去の抽選データがないため、おまかせ設定はできません。"_s;
const QString loadErrorMessage =
    u"履歴ファイル OVL6DB.OVD の 3 行目が読めません（数字でない項目があります）。"_s;
const QString whimMessage =
    u"気まぐれな大予想結果です。\nあくまで気まぐれです！\n運を天に任せましょうネ？？？"_s;
const QString staleMessage =
    u"過去分析用データを最新版のものに更新して下さい。\n大予想結果に影響する場合があります。"_s;
const QString nextDrawMessage = u"第 301回　大予想分！\n＜次回　2006/07/27（木）分＞"_s;
const QString goodLuckLine = u"\nGood Luck！！！"_s;
const QString analysingCaption = u"解析中！！！"_s;
const QString goodLuckCaption = u"Good Luck!!!"_s;
const QString currentStatus = u"過去分析用データは最新版です。"_s;
const QString staleStatus = u"過去分析用データを最新版のものに更新して下さい。"_s;

enum class HistoryKind { Sample, Missing, Unusable };

QString kindName(HistoryKind kind)
{
    switch (kind) {
    case HistoryKind::Sample: return u"sample history"_s;
    case HistoryKind::Missing: return u"no history file"_s;
    case HistoryKind::Unusable: return u"unusable history file"_s;
    }
    return {};
}

QString dateText(year_month_day date)
{
    return u"%1/%2/%3"_s.arg(static_cast<int>(date.year()))
        .arg(static_cast<unsigned>(date.month()))
        .arg(static_cast<unsigned>(date.day()));
}

// Without a usable history there is no date, and the data count as stale.
bool staleOn(HistoryKind kind, year_month_day today)
{
    return kind != HistoryKind::Sample || (sys_days(today) - sys_days(sampleLastDraw)).count() > 7;
}

// Choices from a 64-bit engine with no standard distribution, so a seed replays alike everywhere.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    bool percent(int p) { return below(100) < p; }
    std::uint64_t raw() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

// One start of the program: a main window over its own program folder, clock and random values.
struct Session : test::FakeDesktop<test::SeededRandom> {
    Session(HistoryKind kind, year_month_day today, std::uint64_t randomSeed)
        : FakeDesktop(today, randomSeed)
    {
        if (kind == HistoryKind::Sample)
            dir.write("OVL6DB.OVD", test::readBytes(BELMORA_SAMPLE_HISTORY));
        else if (kind == HistoryKind::Unusable)
            dir.write("OVL6DB.OVD", test::readBytes(test::testData("history/not-a-number.ovd")));
        clock.setSecondsSinceMidnight(21 * 3600 + 30.5);
        window = std::make_unique<ui::MainWindow>(state, services);
    }

    template <class T> T* find(const QString& name) const
    {
        T* child = window->findChild<T*>(name);
        if (child == nullptr)
            qFatal("the main window has no %s", qPrintable(name));
        return child;
    }
    QCheckBox* box(int number) const { return find<QCheckBox>(u"Check1_%1"_s.arg(number)); }

    app::AppState state;
    std::unique_ptr<ui::MainWindow> window;
};

// What the windows must show, worked out from the steps alone.
struct Model {
    HistoryKind history = HistoryKind::Sample;
    year_month_day today{};
    bool stale = true;           // as last derived: at start-up or by a schedule window's load
    bool scheduleOpened = false; // the first opening shows the window loaded at start-up
    std::bitset<44> closed;      // index = number
    bool narrowing = false;
    std::optional<bool> lastRunMode; // narrowing?, once a run has been made
    bool lastRunStale = false;
    QStringList messages;            // every message box, in order
    QStringList windows;             // the modal windows of the current step, in order
    std::bitset<44> automaticChoice; // what おまかせ設定 closes in this history
};

QPoint indicatorCentre(QAbstractButton* button, QStyle::SubElement indicator)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(indicator, &option, button).center();
}

class RandomRun {
public:
    explicit RandomRun(std::uint64_t seed) : dice_(seed)
    {
        answerer_.answer = [this](QWidget* window) { answer(window); };
    }

    // One random step and the check of every invariant after it; returns what the step did.
    QString step(bool newSession)
    {
        answerer_.opened.clear();
        model_.windows.clear();
        const QString what =
            newSession || !session_ || dice_.percent(1) ? startSession() : action();
        checkInvariants(what);
        trail_.push_back(what);
        if (trail_.size() > 12)
            trail_.pop_front();
        return what;
    }

    // Every window the program opened must be gone with its main window; a leaked one would
    // stay reachable through Qt's list of windows, where the leak checker cannot see it.
    void endSession()
    {
        if (!session_)
            return;
        session_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList left;
        for (const QWidget* window : QApplication::topLevelWidgets())
            left.append(window->objectName());
        expect(left.isEmpty(),
               u"windows left after the program ended: %1"_s.arg(left.join(u", "_s)));
    }

    const QStringList& problems() const { return problems_; }
    QStringList trail() const { return {trail_.begin(), trail_.end()}; }
    int sessions() const { return sessions_; }
    int runs() const { return runs_; }
    int limitMessages() const { return limitMessages_; }
    int warnings() const { return warnings_; }
    int whimRuns() const { return whimRuns_; }
    const QSet<QString>& whimFirstRows() const { return whimFirstRows_; }

private:
    void expect(bool ok, const QString& problem)
    {
        if (!ok)
            problems_.append(problem);
    }

    year_month_day randomDate()
    {
        // About half the dates leave the sample current, the edges of the week included.
        return sys_days(2006y / 7 / 14) + days{dice_.below(26)};
    }

    int randomNumber(bool closed)
    {
        for (;;) {
            const int number = 1 + dice_.below(43);
            if (model_.closed[static_cast<std::size_t>(number)] == closed)
                return number;
        }
    }

    QString action()
    {
        const int roll = dice_.below(100);
        if (roll < 46)
            return toggleBox();
        if (roll < 50)
            return press(u"Command2"_s, [this] { model_.closed.reset(); });
        if (roll < 55)
            return press(u"Command4"_s, [this] {
                // Without a usable history it says why and leaves the boxes as they are.
                if (model_.history == HistoryKind::Sample)
                    model_.closed = model_.automaticChoice;
                else
                    model_.messages.append(noHistoryMessage);
            });
        if (roll < 63)
            return chooseWhim();
        if (roll < 72)
            return chooseNarrowing();
        if (roll < 84)
            return run();
        if (roll < 92)
            return moveClock();
        return openSchedule();
    }

    QString startSession()
    {
        const int roll = dice_.below(10);
        const HistoryKind kind = roll < 8   ? HistoryKind::Sample
                                 : roll < 9 ? HistoryKind::Missing
                                            : HistoryKind::Unusable;
        const year_month_day today = randomDate();
        endSession(); // the previous start of the program ends first
        session_ = std::make_unique<Session>(kind, today, dice_.raw());
        ++sessions_;

        model_ = Model{};
        model_.history = kind;
        model_.today = today;
        model_.stale = staleOn(kind, today);
        const auto& history = session_->state.history;
        for (int i = history.drawCount() - 2; i <= history.drawCount(); ++i)
            for (std::size_t p = 0; i >= 1 && p < 5; ++p)
                model_.automaticChoice.set(static_cast<std::size_t>(history.draw(i).main[p]));

        session_->window->show();
        if (kind == HistoryKind::Unusable) {
            model_.messages.append(loadErrorMessage);
            // Shown once the window has appeared; the check below tells if it never came.
            (void)QTest::qWaitFor([this] { return !session_->messages.shown.isEmpty(); }, 2000);
        }
        QCoreApplication::processEvents();
        return u"start the program on %1 with %2"_s.arg(dateText(today), kindName(kind));
    }

    QString toggleBox()
    {
        const int closedCount = static_cast<int>(model_.closed.count());
        // Mostly closing, so the limit is reached and pressed against often.
        const bool closing = closedCount == 0 || dice_.percent(70);
        const int number = randomNumber(!closing);
        if (closing && closedCount == maxClosed) {
            model_.messages.append(limitMessage);
            ++limitMessages_;
        } else {
            model_.closed.flip(static_cast<std::size_t>(number));
        }
        QCheckBox* box = session_->box(number);
        QString way;
        switch (dice_.below(3)) {
        case 0:
            QTest::mouseClick(box, Qt::LeftButton, {},
                              indicatorCentre(box, QStyle::SE_CheckBoxIndicator));
            way = u"a click"_s;
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Space);
            way = u"the space bar"_s;
            break;
        default:
            box->setChecked(!box->isChecked());
            way = u"the program"_s;
            break;
        }
        return u"%1 box %2 by %3 (%4 closed before)"_s.arg(closing ? u"uncheck"_s : u"check"_s)
            .arg(number)
            .arg(way)
            .arg(closedCount);
    }

    QString press(const QString& name, const std::function<void()>& expected)
    {
        expected();
        auto* button = session_->find<QPushButton>(name);
        if (dice_.percent(50))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            button->click();
        return u"press %1 %2"_s.arg(name, button->text());
    }

    void clickOption(QRadioButton* option)
    {
        if (dice_.percent(50))
            QTest::mouseClick(option, Qt::LeftButton, {},
                              indicatorCentre(option, QStyle::SE_RadioButtonIndicator));
        else
            option->click();
    }

    QString chooseWhim()
    {
        model_.narrowing = false;
        clickOption(session_->find<QRadioButton>(u"Option4"_s));
        return u"choose 気まぐれモード"_s;
    }

    QString chooseNarrowing()
    {
        // Disabled without a usable history: the click changes nothing.
        if (model_.history == HistoryKind::Sample) {
            if (!model_.narrowing && model_.stale) {
                model_.windows.append(u"Form3"_s);
                ++warnings_;
            }
            model_.narrowing = true;
        }
        clickOption(session_->find<QRadioButton>(u"Option6"_s));
        return u"choose データ絞込モード (%1)"_s.arg(model_.stale ? u"stale"_s : u"current"_s);
    }

    QString run()
    {
        model_.windows.append(u"Form5"_s);
        model_.lastRunMode = model_.narrowing;
        model_.lastRunStale = model_.stale;
        ++runs_;
        auto* start = session_->find<QPushButton>(u"Command1"_s);
        if (dice_.percent(50))
            QTest::mouseClick(start, Qt::LeftButton);
        else
            start->click();
        return u"run %1 on %2 data"_s.arg(model_.narrowing ? u"データ絞込モード"_s
                                                           : u"気まぐれモード"_s,
                                          model_.stale ? u"stale"_s : u"current"_s);
    }

    QString moveClock()
    {
        model_.today = randomDate();
        session_->clock.setToday(model_.today);
        return u"move the clock to %1"_s.arg(dateText(model_.today));
    }

    QString openSchedule()
    {
        model_.windows.append(u"Form2"_s);
        if (model_.scheduleOpened)
            model_.stale = staleOn(model_.history, model_.today);
        model_.scheduleOpened = true;
        session_->find<QAction>(u"SCJ"_s)->trigger();
        return u"open the schedule on %1"_s.arg(dateText(model_.today));
    }

    // ---- the modal windows, answered while they are open

    void answer(QWidget* window)
    {
        const QString name = window->objectName();
        if (name == u"Form5")
            answerResults(window);
        else if (name == u"Form3")
            answerWithOk(window, u"Label1"_s, staleMessage);
        else if (name == u"Form2")
            answerWithOk(window, u"Label2"_s, model_.stale ? staleStatus : currentStatus);
        // An unexpected window is closed here too; the check of the step reports it.
        if (window->isVisible()) {
            const bool known = name == u"Form5" || name == u"Form3" || name == u"Form2";
            expect(!known, u"%1 stayed open after its button was pressed"_s.arg(name));
            window->close();
        }
    }

    void answerWithOk(QWidget* window, const QString& labelName, const QString& expected)
    {
        auto* label = window->findChild<QLabel*>(labelName);
        expect(label != nullptr && label->text() == expected,
               u"%1 shows \"%2\", expected \"%3\""_s.arg(
                   window->objectName(), label ? label->text() : u"(no label)"_s, expected));
        if (auto* ok = window->findChild<QPushButton*>(u"Command1"_s))
            ok->click();
    }

    void answerResults(QWidget* window)
    {
        const bool narrowing = model_.narrowing;
        const QString expected = !narrowing     ? whimMessage
                                 : model_.stale ? staleMessage
                                                : nextDrawMessage + goodLuckLine;
        auto* message = window->findChild<QLabel*>(u"Label11"_s);
        expect(message != nullptr && message->text() == expected,
               u"the results window says \"%1\", expected \"%2\""_s.arg(
                   message ? message->text() : u"(no message)"_s, expected));

        int page = 1;
        checkPage(window, page);
        if (!narrowing) {
            ++whimRuns_;
            whimFirstRows_.insert(shownRow(window, 1).join(u' '));
        }
        for (int moves = dice_.below(7); moves > 0; --moves) {
            const bool forward = dice_.percent(50);
            auto* arrow =
                window->findChild<QToolButton*>(forward ? u"forwardArrow"_s : u"backArrow"_s);
            if (arrow == nullptr) {
                expect(false, u"the results window has no arrow buttons"_s);
                break;
            }
            if (dice_.percent(50))
                QTest::mouseClick(arrow, Qt::LeftButton);
            else
                arrow->click();
            page = std::clamp(page + (forward ? 1 : -1), 1, 3);
            checkPage(window, page);
        }
        if (auto* close = window->findChild<QPushButton*>(u"Command1"_s);
            close != nullptr && close->text() == u"閉じる")
            close->click();
        else
            expect(false, u"the results window has no 閉じる button"_s);
    }

    QStringList shownRow(QWidget* window, int screenRow) const
    {
        QStringList cells;
        for (int column = 1; column <= 6; ++column) {
            auto* cell = window->findChild<QLabel*>(u"Label%1_%2"_s.arg(column).arg(screenRow));
            cells.append(cell ? cell->text() : u"(none)"_s);
        }
        return cells;
    }

    void checkPage(QWidget* window, int page)
    {
        auto* indicator = window->findChild<QLabel*>(u"Label14"_s);
        const QString expectedIndicator = u"%1/3"_s.arg(page);
        expect(indicator != nullptr && indicator->text() == expectedIndicator,
               u"the page reads \"%1\", expected \"%2\""_s.arg(
                   indicator ? indicator->text() : u"(none)"_s, expectedIndicator));
        for (int screenRow = 1; screenRow <= 5; ++screenRow) {
            const int combination = 5 * (page - 1) + screenRow;
            const QStringList cells = shownRow(window, screenRow);
            const auto& stored = session_->state.results.row(combination);
            bool ok = true;
            int previous = 0;
            for (int column = 0; column < 6; ++column) {
                bool isNumber = false;
                const int number = cells[column].toInt(&isNumber);
                ok = ok && isNumber && number > previous && number <= 43 &&
                     !model_.closed[static_cast<std::size_t>(number)] &&
                     number == stored[static_cast<std::size_t>(5 - column)];
                previous = number;
            }
            expect(ok, u"page %1, row %2 (combination %3) shows [%4]: not six different open "
                       u"numbers in ascending order from the run"_s.arg(page)
                           .arg(screenRow)
                           .arg(combination)
                           .arg(cells.join(u' ')));
        }
    }

    // ---- after every step

    void checkInvariants(const QString& what)
    {
        const Session& s = *session_;
        int unchecked = 0;
        QStringList wrong;
        for (int number = 1; number <= 43; ++number) {
            const bool checked = s.box(number)->isChecked();
            unchecked += checked ? 0 : 1;
            if (checked == model_.closed[static_cast<std::size_t>(number)])
                wrong.append(u"%1 %2"_s.arg(number).arg(checked ? u"checked"_s : u"unchecked"_s));
        }
        expect(unchecked <= maxClosed,
               u"%1 boxes are unchecked; at most 16 may be"_s.arg(unchecked));
        expect(wrong.isEmpty(), u"boxes not as expected: "_s + wrong.join(u", "_s));

        QStringList shown;
        for (const auto& box : s.messages.shown) {
            shown.append(box.text);
            expect(box.title == applicationTitle && !box.question,
                   u"message box \"%1\" titled \"%2\"%3"_s.arg(
                       box.text, box.title, box.question ? u" asks a question"_s : QString()));
        }
        expect(shown.count(limitMessage) == model_.messages.count(limitMessage),
               u"\"最大値を超えています！\" shown %1 times, expected %2"_s
                   .arg(shown.count(limitMessage))
                   .arg(model_.messages.count(limitMessage)));
        expect(shown == model_.messages, u"message boxes [%1], expected [%2]"_s.arg(
                                             shown.join(u" | "_s), model_.messages.join(u" | "_s)));
        expect(answerer_.opened == model_.windows,
               u"windows opened [%1], expected [%2]"_s.arg(answerer_.opened.join(u", "_s),
                                                           model_.windows.join(u", "_s)));

        checkMethod();
        checkRunTexts();
        if (!problems_.isEmpty())
            problems_.prepend(u"after \"%1\":"_s.arg(what));
    }

    void checkMethod()
    {
        const Session& s = *session_;
        auto* whim = s.find<QRadioButton>(u"Option4"_s);
        auto* narrowing = s.find<QRadioButton>(u"Option6"_s);
        expect(whim->isChecked() == !model_.narrowing && narrowing->isChecked() == model_.narrowing,
               u"気まぐれモード %1, データ絞込モード %2 selected; expected %3"_s.arg(
                   whim->isChecked() ? u"is"_s : u"is not"_s,
                   narrowing->isChecked() ? u"is"_s : u"is not"_s,
                   model_.narrowing ? u"データ絞込モード"_s : u"気まぐれモード"_s));
        expect(narrowing->isEnabled() == (model_.history == HistoryKind::Sample),
               u"データ絞込モード enabled: %1"_s.arg(narrowing->isEnabled()));
        expect((s.state.mode == engine::PredictionMode::Narrowing) == model_.narrowing,
               u"the method held for the run differs from the selected option"_s);
        expect(s.state.calendar.isStale == model_.stale,
               u"the data count as %1, expected %2"_s.arg(
                   s.state.calendar.isStale ? u"stale"_s : u"current"_s,
                   model_.stale ? u"stale"_s : u"current"_s));
    }

    void checkRunTexts()
    {
        const Session& s = *session_;
        const QString caption = s.find<QGroupBox>(u"Frame1"_s)->title();
        const QString message = s.find<QLabel>(u"Label11"_s)->text();
        const int progress = s.find<QProgressBar>(u"ProgressBar1"_s)->value();
        QString expectedMessage;
        if (model_.lastRunMode)
            expectedMessage = !*model_.lastRunMode  ? whimMessage
                              : model_.lastRunStale ? staleMessage
                                                    : nextDrawMessage;
        const QString expectedCaption = model_.lastRunMode ? goodLuckCaption : analysingCaption;
        expect(caption == expectedCaption,
               u"the frame reads \"%1\", expected \"%2\""_s.arg(caption, expectedCaption));
        expect(message == expectedMessage,
               u"the message reads \"%1\", expected \"%2\""_s.arg(message, expectedMessage));
        expect(progress == (model_.lastRunMode ? 7230 : 0),
               u"the bar stands at %1"_s.arg(progress));
    }

    Dice dice_;
    test::ModalAnswerer answerer_;
    std::unique_ptr<Session> session_;
    Model model_;
    QStringList problems_;
    std::deque<QString> trail_;
    int sessions_ = 0;
    int runs_ = 0;
    int limitMessages_ = 0;
    int warnings_ = 0;
    int whimRuns_ = 0;
    QSet<QString> whimFirstRows_;
};

// The offscreen platform says this for every fixed-size window; thousands of lines hide the rest.
QtMessageHandler platformMessages = nullptr;
void dropSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text != u"This plugin does not support propagateSizeHints()")
        platformMessages(type, context, text);
}

template <class T> std::optional<T> fromEnvironment(const char* name, T fallback)
{
    const QByteArray text = qgetenv(name);
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || (std::is_same_v<T, int> && (value == 0 || value > 100'000'000)))
        return std::nullopt;
    return static_cast<T>(value);
}

} // namespace

class RandomRunTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::registerFontSubstitutions();
        platformMessages = qInstallMessageHandler(dropSizeHintNotes);
    }
    void cleanupTestCase() { qInstallMessageHandler(platformMessages); }

    void randomStepsKeepTheInvariants()
    {
        const auto seed = fromEnvironment<std::uint64_t>("BELMORA_RANDOM_RUN_SEED", defaultSeed);
        const auto steps = fromEnvironment<int>("BELMORA_RANDOM_RUN_STEPS", defaultSteps);
        QVERIFY2(seed && steps, "BELMORA_RANDOM_RUN_SEED and BELMORA_RANDOM_RUN_STEPS take "
                                "positive whole numbers");
        qInfo("random run: seed %llu, %d steps", static_cast<unsigned long long>(*seed), *steps);

        RandomRun run(*seed);
        for (int step = 1; step <= *steps; ++step) {
            // At least two starts of the program in every run.
            run.step(step == 1 || (step == *steps / 2 + 1 && run.sessions() < 2));
            if (!run.problems().isEmpty()) {
                const QString report =
                    u"seed %1, step %2 of %3\n  %4\nlast steps:\n  %5\nreplay with "
                    u"BELMORA_RANDOM_RUN_SEED=%1 BELMORA_RANDOM_RUN_STEPS=%2"_s.arg(*seed)
                        .arg(step)
                        .arg(*steps)
                        .arg(run.problems().join(u"\n  "_s), run.trail().join(u"\n  "_s));
                QFAIL(qPrintable(report));
            }
        }
        run.endSession();
        QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems().join(u'\n')));
        qInfo("%d starts, %d runs, %d limit messages, %d stale-data warnings", run.sessions(),
              run.runs(), run.limitMessages(), run.warnings());
        // A whim run that ignored the random values would repeat its rows.
        if (run.whimRuns() >= 3)
            QVERIFY2(
                run.whimFirstRows().size() > 1,
                qPrintable(u"seed %1: %2 whim runs all showed the same first row"_s.arg(*seed).arg(
                    run.whimRuns())));
    }
};

QTEST_MAIN(RandomRunTest)
#include "RandomRunTest.moc"
