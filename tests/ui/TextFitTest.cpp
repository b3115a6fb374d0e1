// Every text of every window fits its control by the font's metrics, at the text scale the test
// runs at (CTest runs it at 100 %, 150 % and 200 %: QT_FONT_DPI 96, 144 and 192). With
// BELMORA_SCREENSHOT_DIR set it also saves a picture of each window there
// (scripts/screenshots.sh does so under Xvfb).
#include "app/AppState.h"
#include "app/StartUp.h"
#include "engine/PredictionRun.h"
#include "history/DrawCalendar.h"
#include "history/HistoryReader.h"
#include "member/MemberCredentials.h"
#include "ui/AboutWindow.h"
#include "ui/DrawCheckerWindow.h"
#include "ui/LoginWindow.h"
#include "ui/Look.h"
#include "ui/MainWindow.h"
#include "ui/ResultsWindow.h"
#include "ui/ScheduleWindow.h"
#include "ui/Services.h"
#include "ui/SplashWindow.h"
#include "ui/UpDown.h"
#include "ui/WarningWindow.h"

#include "FakeDesktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace belmora;
using namespace std::chrono;

namespace {

// A three-line message, lines joined by newlines, set into Label11 for the Form1-whim row; the
// label must hold all three lines at each text scale.
const QString whimMessage =
    u"気まぐれな大予想結果です。\nあくまで気まぐれです！\n運を天に任せましょうネ？？？"_s;

// What a window needs around it: a program folder with the sample history, a clock and desktop
// services that the test answers.
struct Surroundings : test::FakeDesktop<> {
    // A fixed day, so dates on screen are known texts; statusBarPanelsHoldTheirTexts expects
    // 2006/07/27 from it.
    Surroundings() : FakeDesktop(2006y / 7 / 27)
    {
        // Puts the sample history into the temporary program folder, so scenes that call
        // app::startUp on that folder have draws to load.
        dir.write("OVL6DB.OVD", test::readBytes(BELMORA_SAMPLE_HISTORY));
        // 23:59 is 23 × 3600 + 59 × 60 = 86340 seconds after midnight.
        clock.setSecondsSinceMidnight(23 * 3600 + 59 * 60);
    }
    // A fresh state for each scene, which the scene fills before it builds its window.
    app::AppState state;
};

QString describe(const QWidget* widget, const QString& text)
{
    // Newlines become | so a clipped multi-line text stays on one line of the failure message:
    // Label11 holding "a\nb" is reported as Label11 "a|b".
    return u"%1 \"%2\""_s.arg(widget->objectName(), QString(text).replace(u'\n', u'|'));
}

// The rectangle a button's text is laid out in, as its style works it out.
QRect buttonTextRect(const QAbstractButton* button)
{
    // initFrom copies the button's rectangle, font, palette and state, and the text is added by
    // hand, so the style lays out the text as it would for painting.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // Check boxes and radio buttons put their text beside an indicator, so the style gives their
    // text room under a different sub-element.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (button->inherits("QCheckBox"))
        element = QStyle::SE_CheckBoxContents;
    else if (button->inherits("QRadioButton"))
        element = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

// Adds the button to clipped when its text is wider or taller than the room its style gives it.
void checkButton(const QAbstractButton* button, QStringList& clipped)
{
    if (button->text().isEmpty())
        return;
    // Tool buttons are judged only against their own size hint and return early, without a
    // sub-element rectangle.
    if (button->inherits("QToolButton")) {
        if (button->width() < button->sizeHint().width())
            clipped << describe(button, button->text());
        return;
    }
    const QRect room = buttonTextRect(button);
    const QFontMetrics metrics = button->fontMetrics();
    // A fit needs both the text's one-line advance within the width and one line's height within
    // the height.
    if (metrics.horizontalAdvance(button->text()) > room.width() ||
        metrics.height() > room.height())
        clipped << describe(button, button->text());
}

void checkGroupBox(const QGroupBox* group, QStringList& clipped)
{
    // The option is filled with both the label and the frame, so the style places the title where
    // it draws it with the frame.
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = group->alignment();
    const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    // Clipped when the title box leaves the group's own rectangle or the title is wider than its
    // box.
    if (!group->rect().contains(title) ||
        group->fontMetrics().horizontalAdvance(group->title()) > title.width())
        clipped << describe(group, group->title());
}

void checkComboBox(const QComboBox* list, QStringList& clipped)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    // Only the edit field counts, which leaves out the arrow part of the box.
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    // Every item is measured, not only the current one, because any of them can be chosen and
    // shown in the field.
    for (int i = 0; i < list->count(); ++i)
        if (list->fontMetrics().horizontalAdvance(list->itemText(i)) > field.width())
            clipped << describe(list, list->itemText(i));
}

// Every text of the window whose whole box is not inside its control.
QStringList clippedTexts(const QWidget* window)
{
    QStringList clipped;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // Hidden and empty labels show nothing in this state and are skipped; ui::textFitsLabel
        // decides the fit of the rest.
        if (label->isVisibleTo(window) && !label->text().isEmpty() && !ui::textFitsLabel(label))
            clipped << describe(label, label->text());
    }
    // Only buttons visible in the window are checked, while the group boxes, lists and calendars
    // below are checked whether shown or not.
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(window))
            checkButton(button, clipped);
    for (const QGroupBox* group : window->findChildren<QGroupBox*>())
        checkGroupBox(group, clipped);
    for (const QComboBox* list : window->findChildren<QComboBox*>())
        checkComboBox(list, clipped);
    // A calendar is clipped when either side is below its minimum size hint; only its name is
    // reported since it has no single text.
    for (const QCalendarWidget* calendar : window->findChildren<QCalendarWidget*>())
        if (calendar->width() < calendar->minimumSizeHint().width() ||
            calendar->height() < calendar->minimumSizeHint().height())
            clipped << calendar->objectName();
    return clipped;
}

// A picture of the window as the display shows it, for a person to look at.
void saveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("BELMORA_SCREENSHOT_DIR");
    // Without the variable no picture is saved and the test otherwise runs the same.
    if (folder.isEmpty())
        return;
    // mkpath also creates missing parent folders and succeeds if the folder already exists.
    QDir().mkpath(folder);
    QPixmap picture;
    // Under xcb the picture is taken from the screen, so it shows what the X server displays;
    // elsewhere grab() renders the widget into a pixmap itself.
    if (QGuiApplication::platformName() == u"xcb"_s) {
        QTest::qWait(100); // let the X server show what was painted
        picture = window->screen()->grabWindow(window->winId());
    } else {
        picture = window->grab();
    }
    // Each picture is named after the data tag, e.g. Form5-stale-page3.png, and a failed save
    // fails the test.
    QVERIFY(picture.save(QDir(folder).filePath(name + u".png"_s)));
}

using Scene = std::function<std::unique_ptr<QWidget>(Surroundings&)>;

std::unique_ptr<QWidget> mainWindow(Surroundings& s, const QString& message)
{
    auto window = std::make_unique<ui::MainWindow>(s.state, s.services);
    // Set after construction, so the fit is measured for the text the scene chooses.
    window->findChild<QLabel*>(u"Label11"_s)->setText(message);
    return window;
}

std::unique_ptr<QWidget> resultsWindow(Surroundings& s, engine::PredictionMode mode, bool stale,
                                       int page)
{
    // The state is started from the temporary folder first, then the mode, the stale flag and
    // results rows 1 to 15 are set over it, each row holding the two-digit numbers 43 down to 38.
    app::startUp(s.state, app::portablePlaces(s.dir.path()), s.clock);
    s.state.mode = mode;
    s.state.calendar.isStale = stale;
    for (int k = 1; k <= 15; ++k)
        s.state.results.storeRow(k, {43, 42, 41, 40, 39, 38});
    auto window = std::make_unique<ui::ResultsWindow>(s.state, s.printer, s.messages);
    // The page is chosen through the UpDown1 control, as a user would choose it.
    window->findChild<ui::UpDown*>(u"UpDown1"_s)->setValue(page);
    return window;
}

std::unique_ptr<QWidget> scheduleWindow(Surroundings& s, year_month_day today)
{
    app::startUp(s.state, app::portablePlaces(s.dir.path()), s.clock);
    // today changes only after startUp, which ran on the constructor's 2006/7/27; the window is
    // then built on the scene's day, and the 2006/12/31 row is the one tagged stale.
    s.clock.setToday(today);
    return std::make_unique<ui::ScheduleWindow>(s.state, s.clock);
}

std::unique_ptr<QWidget> drawChecker(Surroundings& s)
{
    app::startUp(s.state, app::portablePlaces(s.dir.path()), s.clock);
    auto window = std::make_unique<ui::DrawCheckerWindow>(s.state.history);
    window->findChild<QPushButton*>(u"Command1"_s)->click(); // the cells show a draw
    return window;
}

std::unique_ptr<QWidget> loginWindow(Surroundings& s, bool registered)
{
    // The settings path is built even for a new member, whose window then gets a path with no file
    // written to it.
    const auto settings = s.dir.path() / member::settingsFileName;
    // A registered member gets a settings file with a [USER] section holding an ID and a password,
    // written with CRLF line ends.
    if (registered)
        s.dir.write(std::string(member::settingsFileName),
                    "[USER]\r\nIDNM=12345\r\nPSWD=secret\r\n");
    return std::make_unique<ui::LoginWindow>(settings, s.messages);
}

} // namespace

// Lets the std::function be stored in a test data column and read back with QFETCH.
Q_DECLARE_METATYPE(Scene)

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::registerFontSubstitutions();
        // Made the default before any window is built, so every QLocale the windows create without
        // arguments is Japanese.
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        // The scale is logged as the device pixel ratio times 100, so a ratio of 1.5 prints "text
        // scale 150 %"; %% gives the literal percent sign.
        qInfo("text scale %.0f %%", QGuiApplication::primaryScreen()->devicePixelRatio() * 100);
    }

    void everyTextFitsItsControl_data()
    {
        using engine::PredictionMode;
        // Each row builds its window from the surroundings handed to it, and its tag also names
        // the screenshot; several rows of one window cover states whose texts differ.
        QTest::addColumn<Scene>("scene");
        QTest::addRow("Form1") << Scene([](Surroundings& s) { return mainWindow(s, QString()); });
        QTest::addRow("Form1-whim")
            << Scene([](Surroundings& s) { return mainWindow(s, whimMessage); });
        QTest::addRow("Form5-whim-page1") << Scene(
            [](Surroundings& s) { return resultsWindow(s, PredictionMode::Whim, false, 1); });
        QTest::addRow("Form5-narrowing-page2") << Scene(
            [](Surroundings& s) { return resultsWindow(s, PredictionMode::Narrowing, false, 2); });
        QTest::addRow("Form5-stale-page3") << Scene(
            [](Surroundings& s) { return resultsWindow(s, PredictionMode::Narrowing, true, 3); });
        QTest::addRow("Form2-current")
            << Scene([](Surroundings& s) { return scheduleWindow(s, 2006y / 7 / 27); });
        QTest::addRow("Form2-stale")
            << Scene([](Surroundings& s) { return scheduleWindow(s, 2006y / 12 / 31); });
        QTest::addRow("Form3") << Scene([](Surroundings& s) {
            // The calendar is marked stale before the warning window is built from it.
            s.state.calendar.isStale = true;
            return std::make_unique<ui::WarningWindow>(s.state.calendar);
        });
        QTest::addRow("Form4") << Scene(drawChecker);
        QTest::addRow("frmSplash")
            << Scene([](Surroundings& s) { return std::make_unique<ui::SplashWindow>(s.clock); });
        QTest::addRow("frmAbout") << Scene(
            [](Surroundings&) { return std::make_unique<ui::AboutWindow>(); });
        QTest::addRow("frmLogin-new")
            << Scene([](Surroundings& s) { return loginWindow(s, false); });
        QTest::addRow("frmLogin-registered")
            << Scene([](Surroundings& s) { return loginWindow(s, true); });
    }
    void everyTextFitsItsControl()
    {
        QFETCH(Scene, scene);
        // Each row gets fresh surroundings, so no scene sees files or state left by another.
        Surroundings surroundings;
        std::unique_ptr<QWidget> window = scene(surroundings);
        window->show();
        // Texts are measured only once the window is exposed on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList clipped = clippedTexts(window.get());
        // The picture is saved before the verdict, so a window with clipped texts is still
        // captured for a person to look at.
        saveScreenshot(window.get(), QString::fromUtf8(QTest::currentDataTag()));
        // All clipped texts are reported together, joined by semicolons.
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u"; "_s)));
    }

    // The status bar's text panel is the widest; the date and time panels hold their texts.
    void statusBarPanelsHoldTheirTexts()
    {
        Surroundings s;
        ui::MainWindow window(s.state, s.services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Panel1, Panel2 and Panel3 are looked up as the text, date and time panels.
        auto* text = window.findChild<QLabel*>(u"Panel1"_s);
        auto* date = window.findChild<QLabel*>(u"Panel2"_s);
        auto* time = window.findChild<QLabel*>(u"Panel3"_s);
        // The date comes from the fake clock's day, 2006/7/27, with month and day padded to two
        // digits.
        QCOMPARE(date->text(), u"2006/07/27"_s);
        QVERIFY(text->width() > date->width() && text->width() > time->width());
        // A real date and one of all eights are set in turn, and each must fit the date panel.
        for (const QString& widest : {u"2006/12/28"_s, u"8888/88/88"_s}) {
            date->setText(widest);
            QVERIFY2(ui::textFitsLabel(date), qPrintable(widest));
        }
        // The minute the clock in Surroundings is set to.
        time->setText(u"23:59"_s);
        QVERIFY(ui::textFitsLabel(time));
    }
};

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
