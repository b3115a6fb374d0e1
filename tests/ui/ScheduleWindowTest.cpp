/*
 * Checks ScheduleWindow, which on loading renews the shared AppState calendar's age and staleness
 * from a FakeClock, writes the status into Label2 and selects the last draw's date in MonthView1.
 * A helper builds a state with two draw records whose calendar is derived on a chosen day; each
 * test then sets the clock's day, builds the window over state and clock, and compares the labels,
 * the calendar widget and the calendar fields left in the state. Further tests cover history with
 * no usable date, building the window before loading it, showing values from the load rather than
 * from later clock changes, the calendar heading, keyboard closing, and closing with the close
 * box.
 */
#include "ui/ScheduleWindow.h"
#include "app/AppState.h"
#include "history/DrawCalendar.h"
#include "history/DrawHistory.h"
#include "ui/Look.h"

#include "FakeClock.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono;
using belmora::app::AppState;
using belmora::history::DrawRecord;
using belmora::test::FakeClock;
using belmora::ui::ScheduleWindow;

namespace {

// Label2's text when the data is current.
const QString currentText = u"過去分析用データは最新版です。"_s;
// Label2's text when the data is stale or unusable.
const QString staleText = u"過去分析用データを最新版のものに更新して下さい。"_s;

// A state whose latest draw was held on 20 July 2006 (Heisei 18), its calendar derived on
// `derivedOn`.
AppState stateWithLastDraw(const std::string& dateCode = "180720",
                           year_month_day derivedOn = year{2006} / July / 20)
{
    // Two records, the later one appended last so it is the latest draw; the calendar is derived
    // over them on derivedOn.
    AppState state;
    DrawRecord earlier;
    earlier.dateCode = "180713";
    DrawRecord latest;
    latest.dateCode = dateCode;
    state.history.append(earlier);
    state.history.append(latest);
    state.historyFilePresent = true;
    state.calendar = belmora::history::deriveCalendar(state.history, derivedOn);
    return state;
}

} // namespace

class ScheduleWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { belmora::ui::registerFontSubstitutions(); }

    // The age is the draw date minus today, so it is negative once the draw lies in the past: 27
    // July is -7 and still current, 28 July is -8 and stale, and a clock set back to 1 July gives
    // +19 and counts as current.
    void ageDecidesTheStatusText_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("ageDays");
        QTest::addColumn<bool>("stale");
        QTest::addRow("day of the draw") << QDate(2006, 7, 20) << 0 << false;
        QTest::addRow("7 days old is current") << QDate(2006, 7, 27) << -7 << false;
        QTest::addRow("8 days old is stale") << QDate(2006, 7, 28) << -8 << true;
        QTest::addRow("clock set back is current") << QDate(2006, 7, 1) << 19 << false;
    }
    void ageDecidesTheStatusText()
    {
        QFETCH(QDate, today);
        QFETCH(int, ageDays);
        QFETCH(bool, stale);
        AppState state = stateWithLastDraw();
        // The QDate is turned into the year_month_day the FakeClock takes.
        FakeClock clock(year{today.year()} / today.month() / today.day());

        // Building the window with a state and clock loads it at once.
        ScheduleWindow schedule(state, clock);

        QCOMPARE(schedule.Label2->text(), stale ? staleText : currentText);
        QCOMPARE(state.calendar.ageDays, ageDays);
        QCOMPARE(state.calendar.isStale, stale);
        // The last draw's day is selected and its month is the one shown.
        QCOMPARE(schedule.MonthView1->selectedDate(), QDate(2006, 7, 20));
        QCOMPARE(schedule.MonthView1->yearShown(), 2006);
        QCOMPARE(schedule.MonthView1->monthShown(), 7);
    }

    void windowShowsItsControls()
    {
        AppState state = stateWithLastDraw();
        FakeClock clock;
        ScheduleWindow schedule(state, clock);
        QCOMPARE(schedule.objectName(), u"Form2"_s);
        QCOMPARE(schedule.windowTitle(), u"スケジュール"_s);
        QCOMPARE(schedule.Label1->text(),
                 u"※グレー印で示しています日付はその日付までの過去データです。"_s);
        QCOMPARE(schedule.Label1->palette().color(QPalette::WindowText), QColor(0xFF, 0x80, 0x00));
        QCOMPARE(schedule.Label2->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(schedule.Label2->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(schedule.Command1->text(), u"OK"_s);
        // The note calls the marking of the selected day grey.
        const QColor mark = schedule.MonthView1->palette().color(QPalette::Highlight);
        // The selection colour has no saturation, so it is grey, and differs from the base so the
        // marked day still stands out.
        QCOMPARE(mark.saturation(), 0);
        QVERIFY(mark != schedule.MonthView1->palette().color(QPalette::Base));
        QCOMPARE(schedule.minimumSize(), schedule.maximumSize());
    }

    void loadingRenewsTheSharedCalendar()
    {
        // Derived on 21 July the data is current; the clock then reads 10 August, 21 days after
        // the draw.
        AppState state = stateWithLastDraw("180720", year{2006} / July / 21);
        QVERIFY(!state.calendar.isStale);
        const auto nextDraw = state.calendar.nextDrawDate;
        FakeClock clock(year{2006} / August / 10);

        ScheduleWindow schedule(state, clock);

        QVERIFY(state.calendar.isStale);
        QCOMPARE(state.calendar.ageDays, -21);
        QVERIFY(state.calendar.lastDrawDate == year_month_day{year{2006} / July / 20});
        // Loading recomputes the age and staleness but keeps the next draw date as derived.
        QVERIFY(state.calendar.nextDrawDate == nextDraw); // only the age is renewed
        QCOMPARE(schedule.Label2->text(), staleText);
    }

    void unusableHistoryShowsTheCurrentMonthWithNothingSelected_data()
    {
        QTest::addColumn<std::string>("lastDateCode");
        QTest::addColumn<bool>("empty");
        // An empty history has no latest record at all; 181340 is a date code that names no date.
        QTest::addRow("no draws") << std::string() << true;
        QTest::addRow("last date not a date") << std::string("181340") << false;
    }
    void unusableHistoryShowsTheCurrentMonthWithNothingSelected()
    {
        QFETCH(std::string, lastDateCode);
        QFETCH(bool, empty);
        AppState state = empty ? AppState{} : stateWithLastDraw(lastDateCode);
        FakeClock clock(year{2011} / March / 15);

        ScheduleWindow schedule(state, clock);

        // With no usable date the calendar opens on the clock's month, March 2011.
        QCOMPARE(schedule.MonthView1->yearShown(), 2011);
        QCOMPARE(schedule.MonthView1->monthShown(), 3);
        QCOMPARE(schedule.MonthView1->selectionMode(), QCalendarWidget::NoSelection);
        const QPalette look = schedule.MonthView1->palette();
        // The highlight matches the base colour, so no day looks selected.
        QCOMPARE(look.color(QPalette::Highlight), look.color(QPalette::Base)); // no day marked
        QCOMPARE(schedule.Label2->text(), staleText);
        QVERIFY(!state.calendar.lastDrawDate);
        QVERIFY(state.calendar.isStale);
    }

    void pickingAnotherDayChangesNothingElse()
    {
        AppState state = stateWithLastDraw();
        FakeClock clock(year{2006} / July / 25);
        ScheduleWindow schedule(state, clock);
        schedule.show();
        const auto calendar = state.calendar;
        auto* days = schedule.MonthView1->findChild<QTableView*>();
        QVERIFY(days);

        // Moves the calendar's selection one day on, to 21 July.
        QTest::keyClick(days, Qt::Key_Right);

        QCOMPARE(schedule.MonthView1->selectedDate(), QDate(2006, 7, 21)); // the pick took place
        // Picking another day leaves the shared calendar and the status text untouched.
        QVERIFY(state.calendar == calendar);
        QCOMPARE(schedule.Label2->text(), currentText);
        QVERIFY(schedule.isVisible());
    }

    void keptHiddenAfterLoadingThenShownAsLoaded()
    {
        AppState state = stateWithLastDraw();
        FakeClock clock(year{2006} / July / 27);
        ScheduleWindow schedule(state, clock);
        // Pending events run, yet the window stays hidden until exec() shows it.
        QCoreApplication::processEvents();
        QVERIFY(!schedule.isVisible());

        // 1 September would make the data stale; the window still shows current because it shows
        // what the load found on 27 July and does not reload.
        clock.setToday(year{2006} / September / 1); // the first opening shows the load's values
        QString shownText;
        bool shownVisible = false;
        QTimer::singleShot(0, &schedule, [&] {
            auto* modal = qobject_cast<ScheduleWindow*>(QApplication::activeModalWidget());
            QVERIFY(modal);
            shownVisible = modal->isVisible();
            shownText = modal->Label2->text();
            // OK accepts the dialog.
            QTest::mouseClick(modal->Command1, Qt::LeftButton);
        });
        // Ends a window that did not close, so a fault fails the comparison instead of hanging the
        // run.
        QTimer::singleShot(5000, &schedule, [&schedule] { schedule.done(-1); });

        QCOMPARE(schedule.exec(), int(QDialog::Accepted));
        QVERIFY(shownVisible);
        QCOMPARE(shownText, currentText);
        QVERIFY(!state.calendar.isStale);
        QVERIFY(!schedule.isVisible());
    }

    void builtFirstAndLoadedLater()
    {
        AppState state = stateWithLastDraw("180720", year{2006} / July / 20);
        FakeClock clock(year{2006} / August / 10);
        // A window built without state or clock shows nothing of the data until load() is called.
        ScheduleWindow schedule;
        QVERIFY(schedule.Label2->text().isEmpty()); // nothing of the data before the load
        QVERIFY(!state.calendar.isStale);

        // Loading later renews the calendar exactly as the loading constructor does.
        schedule.load(state, clock);

        QVERIFY(state.calendar.isStale);
        QCOMPARE(schedule.Label2->text(), staleText);
        QCOMPARE(schedule.MonthView1->selectedDate(), QDate(2006, 7, 20));
    }

    // The heading reads year then month, as Japanese calendars do, on every page.
    void headingReadsYearThenMonth()
    {
        // December, so moving a month forward crosses into the next year.
        AppState state = stateWithLastDraw("181228"); // 28 December 2006
        FakeClock clock(year{2006} / December / 28);
        ScheduleWindow schedule(state, clock);
        schedule.show();
        auto* year = schedule.MonthView1->findChild<QToolButton*>(u"qt_calendar_yearbutton"_s);
        auto* month = schedule.MonthView1->findChild<QToolButton*>(u"qt_calendar_monthbutton"_s);
        QVERIFY(year && month);
        // Reads the two heading buttons in screen order; the space in the other branch keeps a
        // month-first heading from ever matching.
        const auto heading = [&] {
            return year->x() < month->x() ? year->text() + month->text()
                                          : month->text() + u' ' + year->text();
        };
        QTRY_COMPARE(heading(), u"2006年12月"_s);
        schedule.MonthView1->showNextMonth();
        QTRY_COMPARE(heading(), u"2007年1月"_s);
        // From January 2007 one year back is January 2006.
        schedule.MonthView1->showPreviousYear();
        QTRY_COMPARE(heading(), u"2006年1月"_s);
        // The year button ends before the month button begins, so the two do not overlap.
        QVERIFY(year->x() + year->width() <= month->x());
    }

    // Enter presses OK while the calendar's days have the focus; Esc closes as the close box.
    void keysCloseTheWindowFromTheCalendar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::addRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::addRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void keysCloseTheWindowFromTheCalendar()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        AppState state = stateWithLastDraw();
        FakeClock clock(year{2006} / July / 25);
        ScheduleWindow schedule(state, clock);
        QWidget* focused = nullptr;
        QTimer::singleShot(0, &schedule, [&] {
            auto* days = schedule.MonthView1->findChild<QTableView*>();
            // The window must be active for the key to reach the calendar's day table.
            schedule.activateWindow();
            (void)QTest::qWaitForWindowActive(&schedule);
            days->setFocus();
            // Recorded to prove the key went to the day table rather than to the OK button.
            focused = QApplication::focusWidget();
            QTest::keyClick(days, Qt::Key(key));
        });
        QTimer::singleShot(5000, &schedule, [&schedule] { schedule.done(-1); });
        QCOMPARE(schedule.exec(), result);
        QCOMPARE(focused, schedule.MonthView1->findChild<QTableView*>());
        // Neither key changed the selected day.
        QCOMPARE(schedule.MonthView1->selectedDate(), QDate(2006, 7, 20));
    }

    // A digit typed into the calendar used to open Qt's date editor, which leaked when OK
    // discarded the window within its 1.5 seconds (the sanitizer build reports the leak at exit).
    // The calendar takes no typed dates: the digit changes nothing and OK closes cleanly.
    void typedDigitThenOkLeavesNothingBehind()
    {
        AppState state = stateWithLastDraw();
        FakeClock clock(year{2006} / July / 25);
        // Created on the heap so it can be deleted right after OK, as the comment on the delete
        // says.
        auto* schedule = new ScheduleWindow(state, clock);
        QTimer::singleShot(0, schedule, [schedule] {
            auto* days = schedule->MonthView1->findChild<QTableView*>();
            days->setFocus();
            QTest::keyClicks(days, u"1"_s);
            QTest::mouseClick(schedule->Command1, Qt::LeftButton);
        });
        QTimer::singleShot(5000, schedule, [schedule] { schedule->done(-1); });
        QCOMPARE(schedule->exec(), int(QDialog::Accepted));
        QCOMPARE(schedule->MonthView1->selectedDate(), QDate(2006, 7, 20));
        QVERIFY(!schedule->MonthView1->isDateEditEnabled());
        delete schedule; // as the main window does after OK
        // Gives events pending after the delete a chance to run before the test ends.
        QTest::qWait(50);
    }

    void closeBoxClosesIt()
    {
        AppState state = stateWithLastDraw();
        FakeClock clock;
        ScheduleWindow schedule(state, clock);
        // Closing the modal window as the close box does must reject it.
        QTimer::singleShot(0, &schedule, [] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            modal->close();
        });
        QTimer::singleShot(5000, &schedule, [&schedule] { schedule.done(-1); });
        QCOMPARE(schedule.exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(ScheduleWindowTest)
#include "ScheduleWindowTest.moc"
