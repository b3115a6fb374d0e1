/*
 * Checks ResultsWindow, which pages fifteen stored combinations five at a time over three pages
 * with its UpDown control, shows a mode- and calendar-dependent message, and prints its client
 * area through a print service. Each test builds a Fixture: an AppState shaped as a finished run
 * leaves it, recording print and message services, and the window built over all three. Tests
 * drive the UpDown, its arrows, keys, the print action and the close controls, then read labels
 * back by object name. The recording services script the print flow: answers to questions, the
 * print outcome, the chosen PDF path and whether saving succeeds. Two tests use the real
 * DesktopPrintService instead, to write a PDF and to open its file dialog.
 */
#include "RecordingMessageService.h"
#include "RecordingPrintService.h"
#include "TempDir.h"

#include "app/AppState.h"
#include "ui/Look.h"
#include "ui/PrintService.h"
#include "ui/ResultsWindow.h"
#include "ui/UpDown.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <chrono>
#include <filesystem>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using belmora::engine::PredictionMode;
using belmora::test::RecordingMessageService;
using belmora::test::RecordingPrintService;
using belmora::ui::PrintOutcome;
using belmora::ui::ResultsWindow;
using belmora::ui::UpDown;

namespace {

// Count of empty history records the fixture appends; the fresh narrowing message expects draw
// number 301, one past this count.
constexpr int narrowingDraws = 300;

// Combination k holds k, k+5, k+11, k+17, k+22 and k+28; the run hands them over unordered.
belmora::engine::ResultRow combination(int k)
{
    // Each number is cast to std::int16_t as it enters the brace-initialised row.
    const auto n = [k](int offset) { return static_cast<std::int16_t>(k + offset); };
    // Stored out of order so the tests prove the window sorts each row; for k = 3 the stored row
    // is 20 3 31 8 25 14 and the screen must read 3 8 14 20 25 31.
    return {n(17), n(0), n(28), n(5), n(22), n(11)};
}

// Expected cell texts of combination k in column order; k = 2 gives 2, 7, 13, 19, 24, 30.
QStringList ascendingCells(int k)
{
    QStringList cells;
    for (const int offset : {0, 5, 11, 17, 22, 28})
        cells << QString::number(k + offset);
    return cells;
}

// Caption label of each screen row, top row first; verifyPage and the colour test index it with
// the row number minus one.
const QStringList captionNames{u"Label15"_s, u"Label7"_s, u"Label8"_s, u"Label9"_s, u"Label10"_s};

// One results window over a state built as a run leaves it.
struct Fixture {
    belmora::app::AppState state;
    RecordingPrintService printer;
    RecordingMessageService messages;
    // Built from state, printer and messages and declared after them, so it is destroyed before
    // any of them.
    std::unique_ptr<ResultsWindow> window;

    // The defaults give a fresh whim run on a shown window; the Escape and closing tests pass show
    // = false so that exec() is what shows it.
    explicit Fixture(PredictionMode mode = PredictionMode::Whim, bool stale = false,
                     bool show = true)
    {
        state.mode = mode;
        // Only the number of records matters here; their contents stay empty.
        for (int i = 0; i < narrowingDraws; ++i)
            state.history.append({});
        // A fresh calendar gets a last and next draw date and an age of -3 days; a stale one
        // leaves the dates unset and only sets isStale.
        if (!stale) {
            using namespace std::chrono;
            state.calendar.lastDrawDate = 2025y / January / 9;
            state.calendar.nextDrawDate = 2025y / January / 16;
            state.calendar.ageDays = -3;
        }
        state.calendar.isStale = stale;
        // Rows 1 to 15 fill exactly three pages of five, so the indicator reads n/3.
        for (int k = 1; k <= 15; ++k)
            state.results.storeRow(k, combination(k));
        // Rows an earlier whim run left behind must never show.
        for (int k = 16; k <= 40; ++k)
            state.results.storeRow(k, {38, 39, 40, 41, 42, 43});
        // The window is built only after every row and the calendar are in place.
        window = std::make_unique<ResultsWindow>(state, printer, messages);
        if (show)
            window->show();
    }

    template <typename T> T* find(const QString& name) const
    {
        // qFatal stops the whole run when a child is missing, so a renamed widget fails at once
        // instead of dereferencing null later.
        T* child = window->findChild<T*>(name);
        if (!child)
            qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return child;
    }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    UpDown* upDown() const { return find<UpDown>(u"UpDown1"_s); }
    // Label14 holds the page indicator, written as page/total such as 2/3.
    QString pageIndicator() const { return label(u"Label14"_s)->text(); }
    // Label11 holds the message that depends on the mode and calendar.
    QString message() const { return label(u"Label11"_s)->text(); }

    // Triggering the kprn action takes the same path as choosing print from the menu.
    void printFromMenu() const { find<QAction>(u"kprn"_s)->trigger(); }
};

// For each of the five rows compares the caption and the six cells, named Label<column>_<row>; row
// 2, column 3 is Label3_2 and must hold the third smallest number of that row's combination.
void verifyPage(const Fixture& f, const QStringList& captions, const QList<int>& combinations)
{
    for (int row = 1; row <= 5; ++row) {
        QCOMPARE(f.label(captionNames[row - 1])->text(), captions[row - 1]);
        const QStringList expected = ascendingCells(combinations[row - 1]);
        for (int column = 1; column <= 6; ++column)
            QCOMPARE(f.label(u"Label%1_%2"_s.arg(column).arg(row))->text(), expected[column - 1]);
    }
}

// Single-digit captions put a full-width space before the digit, while two-digit captions such as
// 予想出目 10 use an ordinary space.
const QStringList pageOneCaptions{u"予想出目　1"_s, u"予想出目　2"_s, u"予想出目　3"_s,
                                  u"予想出目　4"_s, u"予想出目　5"_s};

} // namespace

class ResultsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Registered once, before any Fixture builds a window.
    void initTestCase() { belmora::ui::registerFontSubstitutions(); }

    // On page one only the forward label is enabled, since there is no earlier page.
    void opensOnPageOne()
    {
        const Fixture f;
        QCOMPARE(f.window->objectName(), u"Form5"_s);
        QCOMPARE(f.window->windowTitle(), u"大予想結果発表！！！"_s);
        QCOMPARE(f.upDown()->value(), 1);
        QCOMPARE(f.pageIndicator(), u"1/3"_s);
        QVERIFY(!f.label(u"Label12"_s)->isEnabled());
        QVERIFY(f.label(u"Label13"_s)->isEnabled());
        verifyPage(f, pageOneCaptions, {1, 2, 3, 4, 5});
    }

    void windowIsFixedWithOneMenuEntry()
    {
        const Fixture f;
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
        const Qt::WindowFlags flags = f.window->windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(f.find<QAction>(u"kprn"_s)->text(), u"印刷"_s);
        const auto* bar = f.window->findChild<QMenuBar*>();
        // The menu bar keeps the application's colours rather than the window's own.
        QCOMPARE(bar->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
        QCOMPARE(bar->palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::WindowText));
        QCOMPARE(f.find<QPushButton>(u"Command1"_s)->text(), u"閉じる"_s);
        QCOMPARE(f.label(u"Label12"_s)->text(), u"前ページ"_s);
        QCOMPARE(f.label(u"Label13"_s)->text(), u"次ページ"_s);
    }

    void greyedLabelsLookGrey()
    {
        const Fixture f;
        const QLabel* back = f.label(u"Label12"_s);
        const QLabel* forward = f.label(u"Label13"_s);
        // Forward is enabled on page one and back is not, so the active white text and the
        // disabled colour can be read from the two labels.
        const QColor disabledText = back->palette().color(QPalette::Disabled, QPalette::WindowText);
        QCOMPARE(forward->palette().color(QPalette::Active, QPalette::WindowText),
                 QColor(Qt::white));
        QVERIFY2(disabledText != QColor(Qt::white), qPrintable(disabledText.name()));
    }

    void captionsKeepTheColourOfTheirScreenRow()
    {
        const Fixture f;
        const QList<QColor> colours{QColor(0xFFFFFF), QColor(0x00FFFF), QColor(0xFF00FF),
                                    QColor(0xFF0000), QColor(0x8080FF)};
        // Pages 2, 3 and then 1, so the colours are checked after the captions have been rewritten
        // and after returning to the start.
        for (const int page : {2, 3, 1}) {
            f.upDown()->setValue(page);
            for (int row = 0; row < 5; ++row) {
                const QLabel* caption = f.label(captionNames[row]);
                QCOMPARE(caption->palette().color(QPalette::WindowText), colours[row]);
                QVERIFY(caption->font().bold() && caption->font().italic() &&
                        caption->font().underline());
            }
        }
    }

    // The whim message is the same with fresh or stale data; in narrowing mode a fresh calendar
    // names draw 301 and the fixture's next draw date 2025/01/16, and a stale one asks for the
    // data to be updated instead.
    void message_data()
    {
        QTest::addColumn<PredictionMode>("mode");
        QTest::addColumn<bool>("stale");
        QTest::addColumn<QString>("expected");
        const QString whim =
            u"気まぐれな大予想結果です。\nあくまで気まぐれです！\n運を天に任せましょうネ？？？"_s;
        QTest::addRow("whim") << PredictionMode::Whim << false << whim;
        QTest::addRow("whim on stale data") << PredictionMode::Whim << true << whim;
        QTest::addRow("narrowing, fresh")
            << PredictionMode::Narrowing << false
            << u"第 301回　大予想分！\n＜次回　2025/01/16（木）分＞\nGood Luck！！！"_s;
        QTest::addRow("narrowing, stale")
            << PredictionMode::Narrowing << true
            << u"過去分析用データを最新版のものに更新して下さい。\n大予想結果に影響する場合があります。"_s;
    }
    void message()
    {
        QFETCH(PredictionMode, mode);
        QFETCH(bool, stale);
        QFETCH(QString, expected);
        const Fixture f(mode, stale);
        QCOMPARE(f.message(), expected);
        // Paging rewrites the rows but must leave the message as it was.
        for (const int page : {2, 3, 1}) {
            f.upDown()->setValue(page);
            QCOMPARE(f.message(), expected);
        }
    }

    void pages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("combinations");
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<bool>("backEnabled");
        QTest::addColumn<bool>("forwardEnabled");
        // Each row names the target page, its captions, the combination shown on each screen row,
        // the indicator and which paging labels are enabled.
        QTest::addRow("page 2") << 2
                                << QStringList{u"予想出目　6"_s, u"予想出目　7"_s, u"予想出目　8"_s,
                                               u"予想出目　9"_s, u"予想出目 10"_s}
                                << QList<int>{6, 7, 8, 9, 10} << u"2/3"_s << true << true;
        QTest::addRow("page 3") << 3
                                << QStringList{u"予想出目 11"_s, u"予想出目 12"_s, u"予想出目 13"_s,
                                               u"予想出目 14"_s, u"予想出目 15"_s}
                                << QList<int>{11, 12, 13, 14, 15} << u"3/3"_s << true << false;
        QTest::addRow("back to page 1")
            << 1 << pageOneCaptions << QList<int>{1, 2, 3, 4, 5} << u"1/3"_s << false << true;
    }
    void pages()
    {
        QFETCH(int, page);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, combinations);
        QFETCH(QString, indicator);
        QFETCH(bool, backEnabled);
        QFETCH(bool, forwardEnabled);
        const Fixture f;
        f.upDown()->setValue(3); // from the last page, so every row is rewritten
        f.upDown()->setValue(page);
        verifyPage(f, captions, combinations);
        QCOMPARE(f.pageIndicator(), indicator);
        QCOMPARE(f.label(u"Label12"_s)->isEnabled(), backEnabled);
        QCOMPARE(f.label(u"Label13"_s)->isEnabled(), forwardEnabled);
    }

    // Clicks past either end are ignored, so the third forward click stays on 3/3 and the third
    // back click on 1/3.
    void arrowsStepThroughThePages()
    {
        const Fixture f;
        auto* back = f.upDown()->findChild<QToolButton*>(u"backArrow"_s);
        auto* forward = f.upDown()->findChild<QToolButton*>(u"forwardArrow"_s);
        QVERIFY(back && forward);
        QVERIFY(back->x() < forward->x());
        const QList<std::pair<QToolButton*, QString>> steps{
            {forward, u"2/3"_s}, {forward, u"3/3"_s}, {forward, u"3/3"_s},
            {back, u"2/3"_s},    {back, u"1/3"_s},    {back, u"1/3"_s}};
        for (const auto& [arrow, indicator] : steps) {
            QTest::mouseClick(arrow, Qt::LeftButton);
            QCOMPARE(f.pageIndicator(), indicator);
        }
        // After the round trip the captions are back to those of page one.
        QCOMPARE(f.label(captionNames[0])->text(), u"予想出目　1"_s);
    }

    // Whichever control has the focus, the arrow and page keys step like the spin arrows.
    void keysPageLikeTheSpinArrows_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addRow("閉じる focused") << u"Command1"_s;
        QTest::addRow("spin arrow focused") << u"forwardArrow"_s;
    }
    void keysPageLikeTheSpinArrows()
    {
        QFETCH(QString, focused);
        const Fixture f;
        // The window must be active for key clicks to reach the focused widget.
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QWidget* target = f.find<QWidget>(focused);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        const QList<std::pair<Qt::Key, QString>> steps{
            {Qt::Key_Right, u"2/3"_s},    {Qt::Key_Right, u"3/3"_s},
            {Qt::Key_Right, u"3/3"_s},    {Qt::Key_Left, u"2/3"_s},
            {Qt::Key_Left, u"1/3"_s},     {Qt::Key_Left, u"1/3"_s},
            {Qt::Key_PageDown, u"2/3"_s}, {Qt::Key_PageDown, u"3/3"_s},
            {Qt::Key_PageDown, u"3/3"_s}, {Qt::Key_PageUp, u"2/3"_s},
            {Qt::Key_PageUp, u"1/3"_s},   {Qt::Key_PageUp, u"1/3"_s}};
        for (const auto& [key, indicator] : steps) {
            // Each key goes to whatever widget holds the focus at that moment, so the test fails
            // if paging moves the focus.
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(f.pageIndicator(), indicator);
        }
        QCOMPARE(f.label(captionNames[0])->text(), u"予想出目　1"_s);
        QCOMPARE(QApplication::focusWidget(), target); // paging moves no focus
        QVERIFY(f.window->isVisible());
    }

    void escapeClosesTheWindow()
    {
        // Not shown by the fixture; exec() shows it modally.
        Fixture f(PredictionMode::Whim, false, false);
        ResultsWindow* window = f.window.get();
        // Fires only once exec() runs its event loop, so Escape reaches the open modal window and
        // must reject it.
        QTimer::singleShot(0, window, [window] { QTest::keyClick(window, Qt::Key_Escape); });
        // Ends a window that did not close, so a fault fails the comparison with 99 instead of
        // hanging the run.
        QTimer::singleShot(5s, window, [window] { window->done(99); });
        QCOMPARE(window->exec(), int(QDialog::Rejected));
    }

    void valuesOutsideThePagesChangeNothing()
    {
        const Fixture f;
        f.upDown()->setValue(2);
        // Widening the range to 0..4 lets the UpDown hold values the window has no page for.
        f.upDown()->setRange(0, 4);
        for (const int value : {4, 0}) {
            // Both 4 and 0 are accepted by the control, but the window keeps showing page 2:
            // indicator 2/3, bottom caption 10 and first cell 6.
            f.upDown()->setValue(value);
            QCOMPARE(f.upDown()->value(), value);
            QCOMPARE(f.pageIndicator(), u"2/3"_s);
            QCOMPARE(f.label(captionNames[4])->text(), u"予想出目 10"_s);
            QCOMPARE(f.label(u"Label1_1"_s)->text(), u"6"_s);
        }
    }

    void textsFitTheirControls()
    {
        // Both narrowing fixtures, because the fresh and stale messages differ in text and line
        // count.
        const Fixture stale(PredictionMode::Narrowing, true);
        const Fixture fresh(PredictionMode::Narrowing, false);
        for (const Fixture* f : {&stale, &fresh}) {
            f->upDown()->setValue(3); // the widest captions and numbers
            for (QLabel* label : f->window->findChildren<QLabel*>()) {
                const QFontMetrics metrics(label->font());
                // Each line is measured on its own against the width available inside the label's
                // margins.
                for (const QString& line : label->text().split(u'\n')) {
                    QVERIFY2(metrics.horizontalAdvance(line) <= label->contentsRect().width(),
                             qPrintable(label->objectName() + u": "_s + line));
                }
                // A label needs lineSpacing times its line count in height; a three-line message
                // needs three line spacings.
                const int lines = int(label->text().count(u'\n')) + 1;
                QVERIFY2(metrics.lineSpacing() * lines <= label->contentsRect().height(),
                         qPrintable(label->objectName()));
            }
        }
    }

    void upDownKeepsItsValueInsideItsLimits()
    {
        // A bare UpDown, checked on its own without any window.
        UpDown upDown;
        QSignalSpy changes(&upDown, &UpDown::valueChanged);
        upDown.setRange(1, 3);
        QCOMPARE(upDown.value(), 1);
        upDown.setValue(3);
        // 7 lies outside 1..3 and leaves the value at 3; the following setValue(3) is no change,
        // so neither emits.
        upDown.setValue(7);
        upDown.setValue(3);
        QCOMPARE(upDown.value(), 3);
        QCOMPARE(changes.size(), 2); // 1 on the range, then 3; the others changed nothing
        QCOMPARE(changes.last().constFirst().toInt(), 3);
        // With reversed bounds the control reports 5 as its maximum and pulls its value to 5.
        upDown.setRange(5, 2);
        QCOMPARE(upDown.maximum(), 5);
        QCOMPARE(upDown.value(), 5);
    }

    void printAnsweredNoPrintsNothing()
    {
        Fixture f;
        // Answering no to the one question must stop before any print job or path request.
        f.messages.answer = false;
        f.printFromMenu();
        QCOMPARE(f.messages.shown.size(), 1);
        const auto& question = f.messages.shown.constFirst();
        QVERIFY(question.question);
        QCOMPARE(question.text, u"大予想結果を印刷しますか？"_s);
        QCOMPARE(question.title, u"印刷確認"_s);
        QCOMPARE(question.icon, belmora::ui::MessageIcon::None);
        QVERIFY(f.printer.printJobs.isEmpty());
        QCOMPARE(f.printer.pathRequests, 0);
        QVERIFY(f.window->isVisible());
    }

    void printAnsweredYesPrintsThePageOnScreenWithoutTheMenu()
    {
        Fixture f;
        auto* page = f.find<QWidget>(u"ClientArea"_s);
        // Page one is grabbed first so the printed image can be shown to be of page 2, the page on
        // screen.
        const QImage pageOne = page->grab().toImage();
        f.upDown()->setValue(2);
        f.printFromMenu();
        QCOMPARE(f.printer.printJobs.size(), 1);
        const QImage printed = f.printer.printJobs.constFirst();
        // The print job is the client area as it looks now, not the whole window.
        QCOMPARE(printed, page->grab().toImage());
        QVERIFY(printed != pageOne);
        QVERIFY(page->findChild<QLabel*>(u"Label11"_s) != nullptr); // the message is printed
        // The client area runs to the window's bottom and starts below y = 0, where the menu strip
        // sits.
        QCOMPARE(page->y() + page->height(), f.window->height());   // the menu strip is not
        QVERIFY(page->y() > 0);
        // Only the print question is shown when printing succeeds; no PDF offer follows.
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.printer.pathRequests, 0);
        QCOMPARE(f.pageIndicator(), u"2/3"_s);
    }

    void failedPrintOffersPdf_data()
    {
        // Each outcome is paired with a phrase the offer text must contain.
        QTest::addColumn<PrintOutcome>("outcome");
        QTest::addColumn<QString>("reason");
        QTest::addRow("no default printer") << PrintOutcome::NoPrinter << u"プリンター"_s;
        QTest::addRow("printing failed") << PrintOutcome::Failed << u"印刷できませんでした"_s;
    }
    void failedPrintOffersPdf()
    {
        QFETCH(PrintOutcome, outcome);
        QFETCH(QString, reason);
        Fixture f;
        f.printer.printOutcome = outcome;
        f.printer.chosenPath = u"/somewhere/大予想結果.pdf"_s;
        f.printFromMenu();
        // The first message is the print question and the second the PDF offer.
        QCOMPARE(f.messages.shown.size(), 2);
        const auto& offer = f.messages.shown.at(1);
        QVERIFY(offer.question);
        QVERIFY2(offer.text.contains(reason) && offer.text.contains(u"PDF"_s),
                 qPrintable(offer.text));
        QCOMPARE(offer.title, u"ベルモラ"_s);
        QCOMPARE(f.printer.pathRequests, 1);
        QCOMPARE(f.printer.saved.size(), 1);
        QCOMPARE(f.printer.saved.constFirst().path, f.printer.chosenPath);
        // The PDF holds the same image that went to the failed print job, saved at the path the
        // service chose.
        QCOMPARE(f.printer.saved.constFirst().image, f.printer.printJobs.constFirst());
    }

    void pdfOfferDeclinedOrCancelledSavesNothing_data()
    {
        QTest::addColumn<bool>("acceptOffer");
        QTest::addColumn<QString>("chosenPath");
        QTest::addColumn<int>("pathRequests");
        QTest::addRow("offer declined") << false << u"/somewhere/a.pdf"_s << 0;
        QTest::addRow("file dialog cancelled") << true << QString() << 1;
    }
    void pdfOfferDeclinedOrCancelledSavesNothing()
    {
        QFETCH(bool, acceptOffer);
        QFETCH(QString, chosenPath);
        QFETCH(int, pathRequests);
        Fixture f;
        f.printer.printOutcome = PrintOutcome::NoPrinter;
        f.printer.chosenPath = chosenPath;
        // Yes to printing, then the given answer to the PDF offer.
        f.messages.onShow = [&f, acceptOffer](const RecordingMessageService::Shown&) {
            f.messages.answer = f.messages.shown.size() == 1 || acceptOffer;
        };
        // Declining the offer requests no path; accepting it and then getting an empty path from
        // the file dialog requests one path; neither saves anything.
        f.printFromMenu();
        QCOMPARE(f.messages.shown.size(), 2);
        QCOMPARE(f.printer.pathRequests, pathRequests);
        QVERIFY(f.printer.saved.isEmpty());
    }

    void failedSaveIsReported()
    {
        Fixture f;
        f.printer.printOutcome = PrintOutcome::Failed;
        f.printer.chosenPath = u"/read-only/大予想結果.pdf"_s;
        // The save is attempted once and fails, which must produce a third message.
        f.printer.saveSucceeds = false;
        f.printFromMenu();
        QCOMPARE(f.printer.saved.size(), 1);
        QCOMPARE(f.messages.shown.size(), 3);
        // The report is not a question, and it names the reason and the file.
        const auto& report = f.messages.shown.at(2);
        QVERIFY(!report.question);
        QCOMPARE(report.title, u"ベルモラ"_s);
        QVERIFY2(report.text.contains(u"保存できませんでした"_s) &&
                     report.text.contains(u"大予想結果.pdf"_s),
                 qPrintable(report.text));
    }

    // The PDF holds the client area (without the menu strip) as one image fine enough for print:
    // its pixels over the paper's whole width give at least 300 dpi, however it is placed.
    void desktopServiceWritesTheClientAreaAsASharpPdf()
    {
        // A temporary folder holds the written PDF.
        const belmora::test::TempDir folder;
        const Fixture f;
        auto* page = f.find<QWidget>(u"ClientArea"_s);
        belmora::ui::DesktopPrintService service;
        const QString path = QString::fromStdString((folder.path() / "結果.pdf").string());
        QVERIFY(service.savePageAsPdf(*page, path));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray pdf = written.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));

        // MediaBox gives the paper in points; dividing its width by 72 gives inches, so a
        // 595-point-wide page is about 8.27 inches and needs at least 2481 image pixels across for
        // 300 dpi.
        const QRegularExpression mediaBox(u"/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)\\s*\\]"_s);
        const QRegularExpressionMatch paper = mediaBox.match(QString::fromLatin1(pdf));
        QVERIFY(paper.hasMatch());
        const double paperInches = paper.captured(1).toDouble() / 72.0;
        const QRegularExpression image(u"/Subtype /Image\\s*/Width (\\d+)\\s*/Height (\\d+)"_s);
        auto images = image.globalMatch(QString::fromLatin1(pdf));
        QVERIFY(images.hasNext());
        const QRegularExpressionMatch only = images.next();
        // The page must be written as exactly one image.
        QVERIFY(!images.hasNext());
        const int width = only.captured(1).toInt();
        const int height = only.captured(2).toInt();
        const double dpi = width / paperInches;
        qInfo("PDF image %d x %d pixels: at least %.0f dpi on paper %.2f inches wide", width,
              height, dpi, paperInches);
        QVERIFY2(dpi >= 300, qPrintable(QString::number(dpi)));
        // The image keeps the client area's width-to-height ratio to within 0.01.
        QVERIFY(qAbs(double(width) / height - double(page->width()) / page->height()) < 0.01);
        QVERIFY(page->height() < f.window->height()); // the menu strip is outside the page

        // A path inside a folder that does not exist cannot be opened for writing.
        const QString unwritable =
            QString::fromStdString((folder.path() / "missing" / "結果.pdf").string());
        // The painter's warning is expected, so it is not reported as a failure.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY(!service.savePageAsPdf(*page, unwritable));
    }

    // Qt's own file dialog lists types and dates in Japanese, whatever the system's locale.
    void pdfFileDialogListsTypesAndDatesInJapanese()
    {
        const belmora::test::TempDir folder;
        // One file and one folder, so the dialog's list has exactly two rows to read.
        folder.write("前回.pdf", "%PDF-1.4\n");
        std::filesystem::create_directory(folder.path() / "保存先");
        // The default locale is saved here and restored once the dialog has closed.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        QStringList types;
        QStringList dates;
        QString dateShown;
        // Fires inside the modal dialog that choosePdfPath opens; it points the dialog at the
        // folder, waits for both rows, and reads the type column (2) and the date column (3).
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setDirectory(QString::fromStdString(folder.path().string()));
            auto* view = dialog->findChild<QTreeView*>();
            QVERIFY(view);
            QAbstractItemModel* list = view->model();
            const QModelIndex root = view->rootIndex();
            QTRY_COMPARE(list->rowCount(root), 2);
            for (int row = 0; row < 2; ++row) {
                types << list->index(row, 2, root).data().toString();
                dates << list->index(row, 3, root).data().toString();
            }
            // The file's modified time written in the Japanese short format must match one of the
            // listed dates.
            dateShown = QLocale().toString(
                QFileInfo(QString::fromStdString((folder.path() / "前回.pdf").string()))
                    .lastModified(),
                QLocale::ShortFormat);
            // Rejecting the dialog makes choosePdfPath return an empty path.
            dialog->reject();
        });
        // A guard of this test only: a free timer would still fire in a later test's window.
        QTimer guard;
        guard.setSingleShot(true);
        // Closes whatever modal window is still open after 5 seconds, so a dialog that was never
        // answered cannot hang the run.
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* open = QApplication::activeModalWidget())
                open->close();
        });
        guard.start(5s);
        belmora::ui::DesktopPrintService service;
        QCOMPARE(service.choosePdfPath(nullptr), QString());
        QLocale::setDefault(previous);
        QCOMPARE(types.size(), 2);
        QVERIFY(dates.contains(dateShown));
        // The type texts must not be the English defaults for files or folders.
        for (const QString& type : types)
            QVERIFY2(!type.contains(u"File"_s) && !type.contains(u"Folder"_s), qPrintable(type));
    }

    void closing_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::addRow("閉じる") << true;
        QTest::addRow("close box") << false;
    }
    void closing()
    {
        QFETCH(bool, byButton);
        // Not shown by the fixture; exec() shows it modally.
        Fixture f(PredictionMode::Whim, false, false);
        ResultsWindow* window = f.window.get();
        bool answered = false;
        QTimer::singleShot(0, window, [&] {
            // While exec() runs, the results window itself must be the active modal widget.
            answered = QApplication::activeModalWidget() == window;
            if (byButton)
                QTest::mouseClick(f.find<QPushButton>(u"Command1"_s), Qt::LeftButton);
            else
                window->close();
        });
        // Ends a window that did not close, so a fault fails the test instead of hanging it.
        QTimer::singleShot(5s, window, [window] { window->done(99); });
        // Both the close button and the close box must reject the dialog and hide it.
        QCOMPARE(window->exec(), int(QDialog::Rejected));
        QVERIFY(answered);
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(ResultsWindowTest)
#include "ResultsWindowTest.moc"
