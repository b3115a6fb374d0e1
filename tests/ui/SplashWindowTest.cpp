/*
 * Checks the splash window built on a fake clock: the texts, fonts, colours and logo of its
 * labels, its fixed, frameless and centred geometry, and how it closes. Closing is driven through
 * closeSplash by the program, a mouse click or a key, and the fake clock's recorded sleep shows
 * that the window holds once for just over two seconds. WatchedClock wraps FakeClock with a hook
 * that runs before each sleep, so a test can look at the window while it holds. Windows that must
 * close are made on the heap and watched with QPointer, because closing deletes them; the others
 * stay on the stack with deletion on close turned off.
 */
#include "ui/SplashWindow.h"
#include "app/Version.h"
#include "ui/Look.h"
#include "ui/Twips.h"

#include "FakeClock.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using belmora::test::FakeClock;
using belmora::ui::SplashWindow;

namespace {

// A fake clock that also reports each sleep, so a test can look at the screen during the hold.
class WatchedClock final : public belmora::app::Clock {
public:
    std::chrono::year_month_day today() const override { return inner.today(); }
    double secondsSinceMidnight() const override { return inner.secondsSinceMidnight(); }
    std::chrono::steady_clock::time_point monotonicNow() const override
    {
        return inner.monotonicNow();
    }
    // The hook runs before the inner clock records the sleep, so it sees the window as it is at
    // the start of each sleep.
    void sleepFor(std::chrono::nanoseconds duration) override
    {
        if (onSleep)
            onSleep();
        inner.sleepFor(duration);
    }

    // Keeps the dates, times and slept time; the overrides above only forward to it.
    FakeClock inner;
    // Left empty, sleeps are forwarded with no extra call.
    std::function<void()> onSleep;
};

// Built from the same version constants the program is built with, so the expectation follows the
// build instead of a written number; the three numbers fill %1, %2 and %3 in order.
QString expectedVersionText()
{
    return u"ﾊﾞｰｼﾞｮﾝ %1.%2.%3"_s.arg(belmora::app::versionMajor)
        .arg(belmora::app::versionMinor)
        .arg(belmora::app::versionRevision);
}

// One value per route that can close the splash, used as a test data column.
enum class CloseBy { Program, ClickOnFrame, ClickOnLabelInFrame, Key };

void closeSplash(SplashWindow* splash, CloseBy way)
{
    switch (way) {
    case CloseBy::Program: splash->close(); break;
    case CloseBy::ClickOnFrame:
        // A click with no position lands at the widget's centre; 5,5 in the frame's own
        // coordinates puts it just inside the frame's top-left corner instead.
        QTest::mouseClick(splash->Frame1, Qt::LeftButton, {}, {5, 5});
        break;
    case CloseBy::ClickOnLabelInFrame:
        // No position is given, so the click lands at the centre of a label inside the frame,
        // showing that clicks on the frame's content close it too.
        QTest::mouseClick(splash->lblProductName, Qt::LeftButton);
        break;
    case CloseBy::Key: QTest::keyClick(splash, Qt::Key_Space); break;
    }
}

} // namespace

// Registers the enum with Qt's meta-type system, which QTest::addColumn<CloseBy> and QFETCH need
// to store it in the data table.
Q_DECLARE_METATYPE(CloseBy)

class SplashWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test function, so every window below is built with the
    // substitutions already registered.
    void initTestCase() { belmora::ui::registerFontSubstitutions(); }

    void labelsShowNameVersionAndMaker_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addRow("maker and product")
            << u"lblCompanyProduct"_s << u"Orvanel　予想解析ソフト第2弾！"_s;
        QTest::addRow("application title") << u"lblProductName"_s << u"ベルモラ"_s;
        QTest::addRow("version from the build") << u"lblVersion"_s << expectedVersionText();
        QTest::addRow("copyright") << u"lblCopyright"_s << u"Copyright (C) Orvanel"_s;
        QTest::addRow("maker") << u"lblCompany"_s << u"Produced by Orvanel"_s;
    }
    void labelsShowNameVersionAndMaker()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        FakeClock clock;
        SplashWindow splash(clock);
        // Closing deletes the window (the close tests below see their QPointer turn null), and a
        // stack object must not be deleted that way.
        splash.setAttribute(Qt::WA_DeleteOnClose, false);
        // Looked up by object name; a renamed label makes QVERIFY fail instead of the next line
        // using a null pointer.
        const auto* shown = splash.findChild<QLabel*>(label);
        QVERIFY(shown);
        QCOMPARE(shown->text(), text);
    }

    void labelsSizedToTheirTextStayInsideTheFrame_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addRow("maker and product") << u"lblCompanyProduct"_s;
        QTest::addRow("application title") << u"lblProductName"_s;
        QTest::addRow("version") << u"lblVersion"_s;
    }
    void labelsSizedToTheirTextStayInsideTheFrame()
    {
        QFETCH(QString, label);
        FakeClock clock;
        SplashWindow splash(clock);
        splash.setAttribute(Qt::WA_DeleteOnClose, false);
        const auto* shown = splash.findChild<QLabel*>(label);
        QVERIFY(shown);
        // A label narrower than its size hint would cut its text short.
        QVERIFY(shown->width() >= shown->sizeHint().width());
        // A label's geometry is in its parent's coordinates and the frame's rect starts at 0,0, so
        // the two compare directly for a label inside Frame1; the message gives the label's
        // position and size to show how far it sticks out.
        QVERIFY2(splash.Frame1->rect().contains(shown->geometry()),
                 qPrintable(u"%1 at %2,%3 size %4x%5"_s.arg(label)
                                .arg(shown->x())
                                .arg(shown->y())
                                .arg(shown->width())
                                .arg(shown->height())));
    }

    void looksOfTheLabels()
    {
        FakeClock clock;
        SplashWindow splash(clock);
        splash.setAttribute(Qt::WA_DeleteOnClose, false);
        const QFont product = splash.lblCompanyProduct->font();
        QCOMPARE(product.pointSizeF(), 18.0);
        QVERIFY(product.bold() && product.italic());
        QCOMPARE(splash.lblCompanyProduct->palette().color(QPalette::WindowText),
                 QColor(0xFF, 0x00, 0x00));
        QCOMPARE(splash.lblProductName->font().pointSizeF(), 15.75);
        QCOMPARE(splash.lblProductName->palette().color(QPalette::WindowText), QColor(Qt::white));
        // Only the right-alignment bit is tested, so any vertical alignment may be combined with
        // it.
        QVERIFY(splash.lblVersion->alignment() & Qt::AlignRight);
        for (const QLabel* smallPrint : {splash.lblCopyright, splash.lblCompany}) {
            QCOMPARE(smallPrint->font().pointSizeF(), 9.0);
            QVERIFY(smallPrint->font().italic() && smallPrint->font().underline());
        }
        // The logo must have loaded a picture, and scaled contents stretch it to the label's size.
        QVERIFY(!splash.imgLogo->pixmap().isNull());
        QVERIFY(splash.imgLogo->hasScaledContents());
    }

    void windowHasNoTitleBarAndSitsInTheMiddleOfTheScreen()
    {
        FakeClock clock;
        SplashWindow splash(clock);
        splash.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(splash.objectName(), u"frmSplash"_s);
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(splash.windowTitle().isEmpty());
        QCOMPARE(splash.size(), belmora::ui::twipsSize(7380, 4245));
        // Equal minimum and maximum sizes keep the window at one size.
        QCOMPARE(splash.minimumSize(), splash.maximumSize());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // One pixel of slack allows for rounding when the spare space is odd: 101 spare pixels
        // split as 50 and 51, moving the centre by half a pixel.
        QVERIFY(qAbs(splash.geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(splash.geometry().center().y() - screen.center().y()) <= 1);
        QCOMPARE(splash.palette().color(QPalette::Window), belmora::ui::windowGreen());
    }

    void everyWayOfClosingHoldsJustOverTwoSeconds_data()
    {
        QTest::addColumn<CloseBy>("way");
        QTest::addRow("start-up closes it") << CloseBy::Program;
        QTest::addRow("click on the frame") << CloseBy::ClickOnFrame;
        QTest::addRow("click on a label in the frame") << CloseBy::ClickOnLabelInFrame;
        QTest::addRow("key press") << CloseBy::Key;
    }
    void everyWayOfClosingHoldsJustOverTwoSeconds()
    {
        QFETCH(CloseBy, way);
        FakeClock clock;
        // Made on the heap and watched through QPointer, which turns null once the window deletes
        // itself on closing.
        QPointer<SplashWindow> splash = new SplashWindow(clock);
        splash->show();
        // Painting right away, then finding nothing slept, shows that neither showing nor painting
        // holds; the hold must start only on closing.
        splash->repaint();
        QCOMPARE(clock.slept(), 0ns);

        closeSplash(splash, way);

        QVERIFY(clock.slept() > 2s);
        QVERIFY(clock.slept() <= 2s + 20ms); // held once, not once per close event
        QTRY_VERIFY(splash.isNull());        // discarded on closing
    }

    void windowStaysOnScreenForTheWholeHold()
    {
        WatchedClock clock;
        QPointer<SplashWindow> splash = new SplashWindow(clock);
        // Counts only the sleeps during which the window is still shown; the check on splash also
        // covers a sleep after the window is gone.
        int sleepsWhileVisible = 0;
        int sleeps = 0;
        clock.onSleep = [&] {
            ++sleeps;
            if (splash && splash->isVisible())
                ++sleepsWhileVisible;
        };
        splash->show();
        splash->repaint();
        // Closing starts the hold, and the hook counts each sleep of it.
        splash->close();

        QVERIFY(sleeps > 0);
        // Equal counts mean the window was never hidden during the hold, and sleeps > 0 makes sure
        // the hold ran through this clock at all.
        QCOMPARE(sleepsWhileVisible, sleeps);
        QTRY_VERIFY(splash.isNull());
    }
};

QTEST_MAIN(SplashWindowTest)
#include "SplashWindowTest.moc"
