/*
 * Drives the main window through a harness that builds it over a temporary program folder with a
 * fake clock, controlled message boxes and a recorded browser and mail, then checks start-up,
 * menus, the number boxes, runs in both prediction modes, focus order, closing and colours. Each
 * test makes its own Harness. The Harness constructor records what is on screen while the splash
 * holds, through the clock's sleep hook and the services' preparation hook, and clears the sleep
 * hook once the window exists. ModalWatcher handlers close or answer each modal window as it
 * opens, so a click that opens one returns.
 */
#include "app/AppState.h"
#include "engine/AutomaticChoice.h"
#include "history/HistoryReader.h"
#include "ui/Look.h"
#include "ui/MainWindow.h"
#include "ui/NumberPanel.h"
#include "ui/Services.h"

#include "Contrast.h"
#include "FakeDesktop.h"
#include "ModalWatcher.h"
#include "SystemFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace belmora;
using namespace std::chrono;

namespace {

// Which history file the harness puts in the program folder; Missing writes none and Fifo makes a
// named pipe in its place.
enum class HistoryFile { Sample, Shipped, Missing, Unusable, Fifo };

// A main window over a temporary program folder, with a clock, random values and message boxes
// that the test controls.
struct Harness : test::FakeDesktop<> {
    // Defaults to the sample history and a day on which the sample counts as current, as the
    // start-up tests expect.
    explicit Harness(HistoryFile file = HistoryFile::Sample, year_month_day today = 2006y / 7 / 27)
        : FakeDesktop(today)
    {
        if (file == HistoryFile::Sample)
            dir.write("OVL6DB.OVD", test::readBytes(BELMORA_SAMPLE_HISTORY));
        else if (file == HistoryFile::Shipped)
            dir.write("OVL6DB.OVD", test::readBytes(BELMORA_SHIPPED_HISTORY));
        else if (file == HistoryFile::Unusable)
            dir.write("OVL6DB.OVD", test::readBytes(test::testData("history/not-a-number.ovd")));
        else if (file == HistoryFile::Fifo)
            test::makeFifo(dir.path() / "OVL6DB.OVD"); // nobody ever writes to it
        // Nine hours, five minutes and 30.25 seconds past midnight, which the status bar shows as
        // 9:05.
        clock.setSecondsSinceMidnight(9 * 3600 + 5 * 60 + 30.25);
        // Runs on each sleep of the fake clock while the window is built, that is during the
        // splash hold: it counts the steps and notes the most draws loaded, whether the splash is
        // up, and how far the schedule window and start button are built.
        clock.onSleep = [this] {
            ++holdSteps;
            drawsDuringHold = std::max<int>(drawsDuringHold, state.history.drawCount());
            splashDuringHold = splashShown();
            recordScheduleWindowDuringHold();
        };
        // Counts the preparation calls and notes whether the splash was up when it ran.
        services.prepareDuringHold = [this] {
            ++preparations;
            preparedWithSplashShown = splashShown();
            // Before the windows' widgets, so that they take the language it installs.
            preparedBeforeTheWidgets = true;
            // Any widget named Command1 that already exists means the preparation came after some
            // widgets; &= keeps the flag false once it is false.
            for (QWidget* w : QApplication::allWidgets())
                preparedBeforeTheWidgets &= w->objectName() != u"Command1"_s;
        };
        // Both hooks capture this and are set before the window is made, because its construction
        // runs them.
        window = std::make_unique<ui::MainWindow>(state, services);
        // Cleared so that later sleeps of the clock, during the tests, do not change what was
        // recorded at start-up.
        clock.onSleep = nullptr;
    }

    template <class T>
    T* find(const QString& name) const
    {
        // A missing child is reported by a warning and returned as null, so its name shows in the
        // log before the failing check.
        T* child = window->findChild<T*>(name);
        if (child == nullptr)
            qWarning("no child %s", qPrintable(name));
        return child;
    }
    // Box numbers run from 1 to 43 and name their widgets Check1_1 to Check1_43.
    QCheckBox* box(int number) const { return find<QCheckBox>(u"Check1_%1"_s.arg(number)); }
    QString message() const { return find<QLabel>(u"Label11"_s)->text(); }

    // Presses the start button and closes the results window as soon as it opens.
    bool runAndCloseResults()
    {
        // The watcher is set before the click because the results window is modal and the click
        // returns only after it closes; seen reports whether it opened at all.
        test::ModalWatcher results(u"Form5"_s, test::closeWindow);
        find<QPushButton>(u"Command1"_s)->click();
        return results.seen();
    }

    static bool splashShown()
    {
        // Only visible top-level windows count, so a splash that was made and then hidden counts
        // as not shown.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmSplash"_s && w->isVisible())
                return true;
        return false;
    }

    // The main window is still being made while the splash holds, so its children are found
    // among all widgets.
    void recordScheduleWindowDuringHold()
    {
        // scheduleLoadedDuringHold is set from the status label's text only when that label
        // exists, so it stays false while the label is missing or empty.
        for (QWidget* w : QApplication::allWidgets()) {
            if (w->objectName() == u"Form2"_s) {
                scheduleBuiltDuringHold = true;
                if (auto* status = w->findChild<QLabel*>(u"Label2"_s))
                    scheduleLoadedDuringHold = !status->text().isEmpty();
            }
            startButtonBuiltDuringHold |= w->objectName() == u"Command1"_s;
        }
    }

    // Filled during construction by the hooks above and read by the start-up tests.
    int holdSteps = 0;
    int drawsDuringHold = 0;
    bool splashDuringHold = false;
    bool scheduleBuiltDuringHold = false;
    bool scheduleLoadedDuringHold = false;
    bool startButtonBuiltDuringHold = false;
    int preparations = 0;
    bool preparedWithSplashShown = false;
    bool preparedBeforeTheWidgets = false;
    // Declared before window, so the state is built before the window that is given it and
    // destroyed after it.
    app::AppState state;
    std::unique_ptr<ui::MainWindow> window;
};

std::set<int> closedNumbers(const Harness& h)
{
    // A box left unchecked is a closed number; all 43 boxes are read.
    std::set<int> closed;
    for (int number = 1; number <= 43; ++number)
        if (!h.box(number)->isChecked())
            closed.insert(number);
    return closed;
}

// For rows 1 to rows of the results, each number must belong to a checked box and each row must
// fall strictly from left to right; a failed QVERIFY2 returns from this helper only, with the
// failure still recorded.
void checkRowsHoldOpenNumbers(const Harness& h, int rows)
{
    for (int m = 1; m <= rows; ++m) {
        const auto& row = h.state.results.row(m);
        for (std::size_t p = 0; p < row.size(); ++p) {
            QVERIFY2(h.box(row[p])->isChecked(), qPrintable(u"row %1 holds closed %2"_s.arg(m).arg(row[p])));
            if (p > 0)
                QVERIFY2(row[p - 1] > row[p], qPrintable(u"row %1 not descending"_s.arg(m)));
        }
    }
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::registerFontSubstitutions(); }

    void startsWithWhimAllBoxesCheckedAndTheSampleLoaded()
    {
        // The sample history loads with its 300 draws, so narrowing is enabled; the progress bar
        // starts empty and ends at 7230.
        Harness h;
        QCOMPARE(h.window->objectName(), u"Form1"_s);
        QCOMPARE(h.window->windowTitle(), u"ベルモラ"_s);
        QVERIFY(h.find<QRadioButton>(u"Option4"_s)->isChecked());
        QVERIFY(h.find<QRadioButton>(u"Option6"_s)->isEnabled());
        QCOMPARE(h.state.mode, engine::PredictionMode::Whim);
        for (int number = 1; number <= 43; ++number) {
            QVERIFY(h.box(number)->isChecked());
            QVERIFY(h.box(number)->isEnabled());
            QCOMPARE(h.box(number)->text(), QString::number(number));
        }
        QCOMPARE(h.find<QGroupBox>(u"Frame1"_s)->title(), u"解析中！！！"_s);
        QCOMPARE(h.find<QProgressBar>(u"ProgressBar1"_s)->value(), 0);
        QCOMPARE(h.find<QProgressBar>(u"ProgressBar1"_s)->maximum(), 7230);
        QCOMPARE(h.message(), QString());
        QCOMPARE(h.state.history.drawCount(), 300);
        QCOMPARE(h.state.frequencyWindowStart, 300);
        QVERIFY(h.find<QPushButton>(u"Command2"_s)->isEnabled());
        QVERIFY(h.find<QPushButton>(u"Command4"_s)->isEnabled());
    }

    void startUpHoldsTheSplashThenLoadsTheScheduleWindowHidden()
    {
        Harness h;
        // The splash is on screen while it holds, before the history is read.
        QVERIFY(h.holdSteps > 0);
        QVERIFY(h.splashDuringHold);
        QCOMPARE(h.drawsDuringHold, 0);
        QCOMPARE(h.state.history.drawCount(), 300);
        // The clock is fake, so the hold is measured as the total it was asked to sleep, between
        // two and three seconds.
        QVERIFY(h.clock.slept() > std::chrono::seconds{2}); // the splash hold, on the fake clock
        QVERIFY(h.clock.slept() < std::chrono::seconds{3});
        // What needs no history is built meanwhile; the schedule window loads after the hold.
        QVERIFY(h.startButtonBuiltDuringHold);
        QVERIFY(h.scheduleBuiltDuringHold);
        // The program's own preparation (the translation) too, once, before the widgets.
        QCOMPARE(h.preparations, 1);
        QVERIFY(h.preparedWithSplashShown);
        QVERIFY(h.preparedBeforeTheWidgets);
        // The schedule window exists during the hold, but its status text is still empty then and
        // is filled afterwards.
        QVERIFY(!h.scheduleLoadedDuringHold);
        auto* schedule = h.window->findChild<QDialog*>(u"Form2"_s);
        QVERIFY(schedule != nullptr);
        QCOMPARE(schedule->findChild<QLabel*>(u"Label2"_s)->text(),
                 u"過去分析用データは最新版です。"_s);
        // The schedule window stays hidden at start-up and stays hidden when the main window is
        // shown.
        QVERIFY(!schedule->isVisible());
        h.window->show();
        QVERIFY(!schedule->isVisible());
        QVERIFY(h.window->findChild<QWidget*>(u"frmSplash"_s) == nullptr ||
                !h.window->findChild<QWidget*>(u"frmSplash"_s)->isVisible());
    }

    void firstScheduleOpeningShowsTheStartUpWindowLaterOnesLoadAnew()
    {
        Harness h; // fresh data at start-up
        // Moves the day forward after start-up, so only a schedule window that loads anew sees the
        // data as stale.
        h.clock.setToday(2006y / 8 / 10);
        auto scheduleText = [&] {
            QString text;
            // Reads the status text, then presses OK, which closes the window.
            test::ModalWatcher form2(u"Form2"_s, [&](QWidget* w) {
                text = w->findChild<QLabel*>(u"Label2"_s)->text();
                w->findChild<QPushButton*>(u"Command1"_s)->click();
            });
            h.find<QAction>(u"SCJ"_s)->trigger();
            return form2.seen() ? text : u"(not opened)"_s;
        };
        QCOMPARE(scheduleText(), u"過去分析用データは最新版です。"_s);
        QVERIFY(!h.state.calendar.isStale);
        // After OK the start-up schedule window is gone, so the next opening builds a new one for
        // the new day.
        QVERIFY(h.window->findChild<QDialog*>(u"Form2"_s) == nullptr); // discarded by OK

        QCOMPARE(scheduleText(), u"過去分析用データを最新版のものに更新して下さい。"_s);
        QVERIFY(h.state.calendar.isStale);
        // With the data now stale, choosing narrowing opens the warning window.
        test::ModalWatcher warning(u"Form3"_s, test::closeWindow);
        h.find<QRadioButton>(u"Option6"_s)->click();
        QVERIFY(warning.seen());
    }

    void menuEntriesOpenTheirWindowsModally_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::addRow("draw checker") << u"CHK"_s << u"Form4"_s;
        QTest::addRow("schedule") << u"SCJ"_s << u"Form2"_s;
        QTest::addRow("version") << u"VER"_s << u"frmAbout"_s;
    }
    void menuEntriesOpenTheirWindowsModally()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        Harness h;
        h.window->show();
        bool modal = false;
        test::ModalWatcher watcher(window, [&](QWidget* w) {
            // Either the window's own modality or its being the application's active modal widget
            // counts as modal.
            modal = w->isModal() || QApplication::activeModalWidget() == w;
            test::closeWindow(w);
        });
        h.find<QAction>(entry)->trigger();
        QVERIFY(watcher.seen());
        QVERIFY(modal);
    }

    void narrowingOptionFollowsTheHistory_data()
    {
        // The file is passed as an int and cast back, so the enum needs no registering as a test
        // data type.
        QTest::addColumn<int>("file");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("messages");
        QTest::addColumn<QString>("text");
        QTest::addRow("sample") << int(HistoryFile::Sample) << true << 0 << QString();
        QTest::addRow("missing") << int(HistoryFile::Missing) << false << 0 << QString();
        QTest::addRow("unusable")
            << int(HistoryFile::Unusable) << false << 1
            << u"履歴ファイル OVL6DB.OVD の 3 行目が読めません（数字でない項目があります）。"_s;
        // A pipe that nobody writes to does not hold the start: the window appears, whim only.
        QTest::addRow("fifo") << int(HistoryFile::Fifo) << false << 1
                              << u"履歴ファイル OVL6DB.OVD を開けません。"_s;
    }
    void narrowingOptionFollowsTheHistory()
    {
        QFETCH(int, file);
        QFETCH(bool, enabled);
        QFETCH(int, messages);
        QFETCH(QString, text);
        Harness h(static_cast<HistoryFile>(file));
        QCOMPARE(h.find<QRadioButton>(u"Option6"_s)->isEnabled(), enabled);
        // Problems with reading the history are held back until the window is shown.
        QVERIFY(h.messages.shown.isEmpty()); // nothing before the window appears
        h.window->show();
        // QTRY_COMPARE waits for the message to arrive through the event loop; the short wait and
        // the second check then show it is not shown again.
        QTRY_COMPARE(h.messages.shown.size(), messages);
        QTest::qWait(20);
        QCOMPARE(h.messages.shown.size(), messages); // once only
        if (messages > 0) {
            QCOMPARE(h.messages.shown[0].text, text);
            QCOMPARE(h.messages.shown[0].title, u"ベルモラ"_s);
        }
    }

    void closeThroughTheFrameIsRefused()
    {
        Harness h;
        h.window->show();
        // close returns false when the close event is refused, and no message box comes with the
        // refusal.
        QVERIFY(!h.window->close());
        QVERIFY(h.window->isVisible());
        QVERIFY(h.messages.shown.isEmpty());
    }

    void endEntryEndsTheEventLoopAtOnce()
    {
        Harness h;
        h.window->show();
        auto* end = h.find<QAction>(u"FIN"_s);
        QCOMPARE(end->text(), u"終了"_s);
        QCOMPARE(end->shortcut(), QKeySequence(u"Ctrl+E"_s));
        // The end action is queued to fire once exec below is running; exec returning 0 shows that
        // the action ends the loop.
        QTimer::singleShot(0, end, &QAction::trigger);
        // A guard of this test only: a free timer would still fire in a later test's window.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        // After five seconds the guard ends the loop with 99, so a window that never quits fails
        // the comparison instead of hanging.
        guard.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(h.messages.shown.isEmpty());
    }

    void menuEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addRow("CHK") << u"CHK"_s << u"抽選番号チェッカー"_s << u"Ctrl+H"_s;
        QTest::addRow("SCJ") << u"SCJ"_s << u"スケジュール"_s << u"Ctrl+S"_s;
        QTest::addRow("FIN") << u"FIN"_s << u"終了"_s << u"Ctrl+E"_s;
        // An empty shortcut string gives an empty key sequence, so these entries must have no
        // shortcut.
        QTest::addRow("dlcnlg") << u"dlcnlg"_s << u"ダウロードコーナー会員の方へ"_s << QString();
        QTest::addRow("update") << u"update"_s << u"最新バージョン・分析データアップデート"_s << QString();
        QTest::addRow("dlkaiin") << u"dlkaiin"_s << u"ダウンロード会員登録"_s << QString();
        QTest::addRow("orvhome") << u"orvhome"_s << u"Orvanelホームページへ"_s << QString();
        QTest::addRow("mailinquiry") << u"mailinquiry"_s << u"御問合せ"_s << QString();
        QTest::addRow("VER") << u"VER"_s << u"バージョン情報"_s << u"Ctrl+J"_s;
    }
    void menuEntries()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        Harness h;
        auto* action = h.find<QAction>(name);
        QVERIFY(action != nullptr);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    }

    void helpEntriesReachTheBrowserTheMailAndTheLogonWindow()
    {
        Harness h;
        // The three entries are triggered in this order, and the recorded browser must have opened
        // one address for each, in the same order.
        h.find<QAction>(u"orvhome"_s)->trigger();
        h.find<QAction>(u"dlkaiin"_s)->trigger();
        h.find<QAction>(u"update"_s)->trigger();
        QCOMPARE(h.browser.opened,
                 QStringList({u"http://www.orvanel.example/index.htm"_s,
                              u"http://www.orvanel.example/orv-member.htm"_s,
                              u"http://www.orvanel.example/dlcn/orv-dlcn.shtml"_s}));

        // The inquiry entry fills the recorded mail with its recipient and subject and shows no
        // message box.
        h.find<QAction>(u"mailinquiry"_s)->trigger();
        QCOMPARE(h.mail.recipient, u"support@orvanel.example"_s);
        QCOMPARE(h.mail.subject, u"御問合せ"_s);
        QVERIFY(h.messages.shown.isEmpty());

        h.window->show();
        test::ModalWatcher logon(u"frmLogin"_s, test::closeWindow);
        // The log-on entry opens the frmLogin window instead of the browser.
        h.find<QAction>(u"dlcnlg"_s)->trigger();
        QVERIFY(logon.seen());
    }

    void statusBarShowsOrvanelDateAndTime()
    {
        Harness h;
        QCOMPARE(h.find<QLabel>(u"Panel1"_s)->text(), u"Orvanel"_s);
        QCOMPARE(h.find<QLabel>(u"Panel2"_s)->text(), u"2006/07/27"_s);
        // The fake clock's 9:05:30.25 shows as the hour without a leading zero, then the minutes.
        QCOMPARE(h.find<QLabel>(u"Panel3"_s)->text(), u"9:05"_s);
        // Moving both the clock and the day, then waiting up to ten seconds, lets the window's own
        // refresh pick them up; the date is read once the time has changed.
        h.clock.setSecondsSinceMidnight(23 * 3600 + 59 * 60 + 59.9);
        h.clock.setToday(2006y / 7 / 28);
        QTRY_COMPARE_WITH_TIMEOUT(h.find<QLabel>(u"Panel3"_s)->text(), u"23:59"_s, 10000);
        QCOMPARE(h.find<QLabel>(u"Panel2"_s)->text(), u"2006/07/28"_s);
    }

    void seventeenthClosedBoxIsRefused()
    {
        Harness h;
        // setChecked closes 16 numbers, the most allowed, without any warning.
        for (int number = 1; number <= 16; ++number)
            h.box(number)->setChecked(false);
        QVERIFY(h.messages.shown.isEmpty());
        // A real click on a seventeenth box warns once, as a plain message and not a question, and
        // leaves the box checked.
        QTest::mouseClick(h.box(30), Qt::LeftButton);
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].text, u"最大値を超えています！"_s);
        QCOMPARE(h.messages.shown[0].title, u"ベルモラ"_s);
        QVERIFY(!h.messages.shown[0].question);
        QVERIFY(h.box(30)->isChecked());
        QCOMPARE(h.window->numberPanel().closedCount(), 16);

        // Reopening box 1 lowers the count to 15, so closing box 30 is allowed and brings the
        // count back to 16.
        h.box(1)->setChecked(true); // checking never warns
        h.box(30)->setChecked(false);
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.window->numberPanel().closedCount(), 16);
    }

    void theBoxIsCheckedAgainOnlyAfterTheMessageIsClosed()
    {
        Harness h;
        for (int number = 1; number <= 16; ++number)
            h.box(number)->setChecked(false);
        bool checkedWhileShown = true;
        // The hook runs while the message is shown and records whether box 40 was already checked
        // again at that moment.
        h.messages.onShow = [&](const auto&) { checkedWhileShown = h.box(40)->isChecked(); };
        h.box(40)->setChecked(false);
        QVERIFY(!checkedWhileShown);
        QVERIFY(h.box(40)->isChecked());
    }

    void selectAllWithSixteenClosedWarnsNothing()
    {
        Harness h;
        // Boxes 20 to 35 make 16 closed numbers, the most allowed; select-all opens every one
        // without a message.
        for (int number = 20; number < 36; ++number)
            h.box(number)->setChecked(false);
        h.find<QPushButton>(u"Command2"_s)->click();
        QVERIFY(closedNumbers(h).empty());
        QVERIFY(h.messages.shown.isEmpty());
    }

    void automaticChoiceClosesTheLatestThreeDrawsFirstFiveNumbers()
    {
        Harness h;
        // Closes 28 to 43 first, so the check below shows that the automatic choice replaces
        // earlier closures.
        for (int number = 28; number <= 43; ++number)
            h.box(number)->setChecked(false);
        h.find<QPushButton>(u"Command4"_s)->click();
        std::set<int> expected;
        // Draws 298 to 300 are the last three of the sample's 300; numbers repeated among them
        // count once in the set.
        for (int i = 298; i <= 300; ++i)
            for (int p = 0; p < 5; ++p)
                expected.insert(h.state.history.draw(i).main[static_cast<std::size_t>(p)]);
        QCOMPARE(closedNumbers(h), expected);
        QVERIFY(h.messages.shown.isEmpty());
    }

    void whimRunEndsInTheResultsWindowWithTheWhimMessage()
    {
        Harness h;
        // Closes 1 to 16, so the whim rows may only hold 17 to 43.
        for (int number = 1; number <= 16; ++number)
            h.box(number)->setChecked(false);
        QVERIFY(h.runAndCloseResults());
        // The whim message has three lines, and the progress bar ends at its maximum of 7230.
        QCOMPARE(h.message(), u"気まぐれな大予想結果です。\nあくまで気まぐれです！\n運を天に任せましょうネ？？？"_s);
        QCOMPARE(h.find<QGroupBox>(u"Frame1"_s)->title(), u"Good Luck!!!"_s);
        QCOMPARE(h.find<QProgressBar>(u"ProgressBar1"_s)->value(), 7230);
        // A whim run fills 40 rows.
        checkRowsHoldOpenNumbers(h, 40);
    }

    void enterStartsAWhimRunRightAfterStart()
    {
        Harness h;
        test::ModalWatcher results(u"Form5"_s, test::closeWindow);
        // Return alone starts the run, because the start button holds the focus from start-up.
        QTest::keyClick(h.window.get(), Qt::Key_Return);
        QVERIFY(results.seen());
        QCOMPARE(h.find<QGroupBox>(u"Frame1"_s)->title(), u"Good Luck!!!"_s);
        QVERIFY(h.message().startsWith(u"気まぐれ"_s));
    }

    void narrowingOnCurrentDataOpensNoWarningAndNamesTheNextDraw()
    {
        Harness h;
        h.find<QRadioButton>(u"Option6"_s)->click();
        QVERIFY(h.find<QRadioButton>(u"Option6"_s)->isChecked());
        QCOMPARE(h.state.mode, engine::PredictionMode::Narrowing);
        QVERIFY(h.runAndCloseResults());
        // Draw 301 follows the sample's last draw 300; narrowing fills 15 rows.
        QCOMPARE(h.message(), u"第 301回　大予想分！\n＜次回　2006/07/27（木）分＞"_s);
        checkRowsHoldOpenNumbers(h, 15);
        // The anchors are the first five main numbers of draw 300, ascending, then 1, 2, 3, ...
        QCOMPARE(h.state.results.row(1)[5], 4);
    }

    void narrowingOnTheShippedHistoryNamesTheComingDraw()
    {
        // The shipped history has 2137 draws, so the message names draw 2138, two days after the
        // given day.
        Harness h(HistoryFile::Shipped, 2026y / 9 / 15);
        QCOMPARE(h.state.history.drawCount(), 2137);
        QCOMPARE(h.state.frequencyWindowStart, 2137);
        h.find<QRadioButton>(u"Option6"_s)->click();
        QVERIFY(h.runAndCloseResults());
        QCOMPARE(h.message(), u"第 2138回　大予想分！\n＜次回　2026/09/17（木）分＞"_s);
        checkRowsHoldOpenNumbers(h, 15);
        // Draw 2137 is 4 8 10 25 28 33: its first five numbers anchor rows 1 to 5.
        const int anchors[] = {4, 8, 10, 25, 28};
        for (int m = 1; m <= 5; ++m) {
            const auto& row = h.state.results.row(m);
            // Each anchor need only appear somewhere in its row, as the rows are sorted in
            // descending order.
            QVERIFY(std::find(row.begin(), row.end(), anchors[m - 1]) != row.end());
        }
    }

    void narrowingOnStaleDataWarnsAndStaysSelected()
    {
        // A day after the day on which the sample is current, so its data counts as stale.
        Harness h(HistoryFile::Sample, 2006y / 7 / 28);
        QString warning;
        {
            test::ModalWatcher form3(u"Form3"_s, [&](QWidget* w) {
                QCOMPARE(w->windowTitle(), u"警告！！！"_s);
                warning = w->findChild<QLabel*>(u"Label1"_s)->text();
                // Pressing OK in the warning keeps narrowing selected.
                w->findChild<QPushButton*>(u"Command1"_s)->click();
            });
            h.find<QRadioButton>(u"Option6"_s)->click();
            QVERIFY(form3.seen());
        }
        QCOMPARE(warning, u"過去分析用データを最新版のものに更新して下さい。\n大予想結果に影響する場合があります。"_s);
        QVERIFY(h.find<QRadioButton>(u"Option6"_s)->isChecked());
        QVERIFY(h.runAndCloseResults());
        // The run's message repeats the stale warning instead of naming the next draw.
        QCOMPARE(h.message(), warning);
        QCOMPARE(h.state.mode, engine::PredictionMode::Narrowing);
    }

    // Tab visits 大予想開始！！！, the option group (at its selected option, as a Windows group
    // of option buttons is one tab stop), boxes 1 to 43, すべて選択 and おまかせ設定.
    void tabOrderRunsFromTheStartButtonThroughTheBoxes_data()
    {
        // The selected option is the group's one tab stop, so either choice is visited second.
        QTest::addColumn<QString>("selected");
        QTest::addRow("気まぐれモード selected") << u"Option4"_s;
        QTest::addRow("データ絞込モード selected") << u"Option6"_s;
    }
    void tabOrderRunsFromTheStartButtonThroughTheBoxes()
    {
        QFETCH(QString, selected);
        Harness h;
        h.find<QRadioButton>(selected)->click();
        h.window->show();
        h.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        // Focus arrives through events once the window is active, so it is set and then waited
        // for.
        h.find<QWidget>(u"Command1"_s)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), h.find<QWidget>(u"Command1"_s));
        QStringList expected{u"Command1"_s, selected};
        for (int number = 1; number <= 43; ++number)
            expected << u"Check1_%1"_s.arg(number);
        // After おまかせ設定, Tab wraps back to the start button; Backtab from there returns to
        // Command4.
        expected << u"Command2"_s << u"Command4"_s << u"Command1"_s;
        QStringList visited{QApplication::focusWidget()->objectName()};
        // One Tab for each expected name after the first, noting the focused widget's name after
        // each press.
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"Command4"_s);
        QVERIFY(h.messages.shown.isEmpty());
    }

    // Within the option group the arrow keys move to the other option and select it.
    void arrowKeysMoveBetweenTheOptions()
    {
        Harness h;
        h.window->show();
        h.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        auto* whim = h.find<QRadioButton>(u"Option4"_s);
        auto* narrowing = h.find<QRadioButton>(u"Option6"_s);
        whim->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), whim);
        // Down moves the focus to narrowing and selects it, which sets the state's mode; Up does
        // the reverse.
        QTest::keyClick(whim, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), narrowing);
        QVERIFY(narrowing->isChecked());
        QCOMPARE(h.state.mode, engine::PredictionMode::Narrowing);
        QTest::keyClick(narrowing, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), whim);
        QVERIFY(whim->isChecked());
        QCOMPARE(h.state.mode, engine::PredictionMode::Whim);
    }

    void startsWithTheFocusOnTheStartButton()
    {
        Harness h;
        h.window->show();
        h.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        // The focus is waited for and not read at once, since it comes after the window is
        // activated.
        QTRY_COMPARE(QApplication::focusWidget(), h.find<QWidget>(u"Command1"_s));
    }

    void automaticChoiceWithoutHistorySaysWhyAndKeepsTheBoxes_data()
    {
        QTest::addColumn<int>("file");
        QTest::addRow("missing") << int(HistoryFile::Missing);
        QTest::addRow("unusable") << int(HistoryFile::Unusable);
    }
    void automaticChoiceWithoutHistorySaysWhyAndKeepsTheBoxes()
    {
        QFETCH(int, file);
        Harness h(static_cast<HistoryFile>(file));
        // Clears the unusable file's start-up message, so only the automatic choice's message is
        // counted.
        h.messages.shown.clear(); // the unusable file's own message comes once shown
        for (const int number : {3, 17, 40})
            h.box(number)->setChecked(false);
        h.find<QPushButton>(u"Command4"_s)->click();
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].text,
                 u"過去の抽選データがないため、おまかせ設定はできません。"_s);
        QCOMPARE(h.messages.shown[0].title, u"ベルモラ"_s);
        QVERIFY(!h.messages.shown[0].question);
        // The three closed numbers are as they were: without history the automatic choice changes
        // nothing.
        QCOMPARE(closedNumbers(h), (std::set<int>{3, 17, 40}));
    }

    // Logging off or shutting down closes the window; the frame's close box still does not.
    void closeIsAcceptedOnlyOnceTheSessionEnds()
    {
        Harness h;
        h.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        QVERIFY(!h.window->close());
        QVERIFY(h.window->isVisible());
        // After sessionIsEnding the same close is accepted and hides the window.
        h.window->sessionIsEnding();
        QVERIFY(h.window->close());
        QVERIFY(!h.window->isVisible());
        QVERIFY(h.messages.shown.isEmpty());
    }

    // The tick is drawn in the desktop's text colour, the caption in the box's own colour: a
    // checked box must stand out from an unchecked one by at least 4.5:1 where the tick is.
    void ticksStandOutFromTheirBoxes()
    {
        Harness h;
        h.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        QCheckBox* box = h.box(12);
        const QImage checked = box->grab().toImage();
        box->setChecked(false);
        const QImage unchecked = box->grab().toImage();
        QStyleOptionButton option;
        option.initFrom(box);
        // The indicator rectangle is in widget coordinates while the grabs are in device pixels,
        // so its edges are scaled by the grab's pixel ratio.
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QVERIFY(!indicator.isEmpty());
        // Starts at 1.0, the ratio of two equal colours, and keeps the highest ratio between the
        // two grabs at any pixel of the indicator.
        double best = 1.0;
        const qreal ratio = checked.devicePixelRatio();
        for (int y = int(indicator.top() * ratio); y < int((indicator.bottom() + 1) * ratio); ++y)
            for (int x = int(indicator.left() * ratio); x < int((indicator.right() + 1) * ratio);
                 ++x)
                best = std::max(best, test::contrastRatio(checked.pixelColor(x, y),
                                                          unchecked.pixelColor(x, y)));
        qInfo("tick contrast %.2f:1", best);
        QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
        // The caption colour is the box's own and is separate from the tick's desktop text colour.
        QCOMPARE(box->palette().color(QPalette::WindowText), QColor(0x80, 0xFF, 0xFF));
    }

    void menuBarAndDisabledOptionLookAsOnTheDesktop()
    {
        // Without history the narrowing option is disabled, which the checks below need.
        Harness h(HistoryFile::Missing);
        const QPalette desktop = QApplication::palette();
        // The menu bar takes the application palette's window and text colours.
        const QPalette bar = h.window->menuBar()->palette();
        QCOMPARE(bar.color(QPalette::Window), desktop.color(QPalette::Window));
        QCOMPARE(bar.color(QPalette::WindowText), desktop.color(QPalette::WindowText));
        auto* narrowing = h.find<QRadioButton>(u"Option6"_s);
        QVERIFY(!narrowing->isEnabled());
        // The disabled caption is mid grey and the active one red.
        QCOMPARE(narrowing->palette().color(QPalette::Disabled, QPalette::WindowText),
                 QColor(0x80, 0x80, 0x80));
        QCOMPARE(narrowing->palette().color(QPalette::Active, QPalette::WindowText),
                 QColor(0xFF, 0x00, 0x00));
        // On screen: no pixel of the greyed caption is the enabled caption's red.
        const QImage shown = narrowing->grab().toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QVERIFY(shown.pixelColor(x, y) != QColor(0xFF, 0x00, 0x00));
    }

    void whimNeverOpensAWindow()
    {
        Harness h(HistoryFile::Sample, 2006y / 8 / 28);
        // Narrowing would warn on this stale data; choosing whim must open no warning window, and
        // the 250 ms wait gives any window time to open.
        test::ModalWatcher any(u"Form3"_s, test::closeWindow, 200);
        h.find<QRadioButton>(u"Option4"_s)->click();
        QTest::qWait(250);
        QVERIFY(!any.seen());
    }

    void narrowingAfterWhimKeepsTheWhimRowsBeyondFifteen()
    {
        Harness h;
        QVERIFY(h.runAndCloseResults());
        // Indexed by row number 1 to 40, so element 0 stays unused.
        std::array<engine::ResultRow, 41> whim{};
        for (int m = 1; m <= 40; ++m)
            whim[static_cast<std::size_t>(m)] = h.state.results.row(m);
        h.find<QRadioButton>(u"Option6"_s)->click();
        QVERIFY(h.runAndCloseResults());
        // Narrowing replaces only rows 1 to 15, so rows 16 to 40 must still equal the whim run's.
        for (int m = 16; m <= 40; ++m)
            QCOMPARE(h.state.results.row(m), whim[static_cast<std::size_t>(m)]);
        // The progress bar and the frame title end as they do after a whim run.
        QCOMPARE(h.find<QProgressBar>(u"ProgressBar1"_s)->value(), 7230);
        QCOMPARE(h.find<QGroupBox>(u"Frame1"_s)->title(), u"Good Luck!!!"_s);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
