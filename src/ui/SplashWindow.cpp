#include "ui/SplashWindow.h"

#include "app/Clock.h"
#include "app/Version.h"
#include "ui/Look.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

const QColor darkGreen(0x00, 0x40, 0x00);
const QColor red(0xFF, 0x00, 0x00);
const QColor white(0xFF, 0xFF, 0xFF);

// Keeps an auto-sized text inside the frame: nothing of the version may be cut off.
constexpr int frameInnerRight = 6975;

QFont splashFont(qreal points, bool bold, bool italic, bool underline)
{
    QFont font = uiFont(points, bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    setBackground(label, windowGreen());
    return label;
}

} // namespace

SplashWindow::SplashWindow(app::Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), clock_(clock)
{
    setObjectName(u"frmSplash"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    // No title bar and no task bar entry show a window icon, so none is handed to the desktop.
    setBackground(this, windowGreen());
    setWindowTitle(QString());
    setFixedSize(twipsSize(7380, 4245));
    // The window itself takes the focus, so every key reaches it before any control.
    setFocusPolicy(Qt::StrongFocus);
    buildFrame();
    buildLabels();
    load();
    centreOnScreen();
}

void SplashWindow::buildFrame()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setGeometry(twipsRect(100, 30, 7080, 4050));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    setBackground(Frame1, darkGreen);
    Frame1->installEventFilter(this);

    imgLogo = new QLabel(Frame1);
    imgLogo->setObjectName(u"imgLogo"_s);
    imgLogo->setGeometry(twipsRect(240, 1395, 1575, 1665));
    imgLogo->setScaledContents(true);
    // Drawn rather than decoded: no image file is read before the splash is on the screen.
    imgLogo->setPixmap(drawIconImage(imgLogo->size(), devicePixelRatio()));
}

void SplashWindow::buildLabels()
{
    lblCompanyProduct =
        makeLabel(Frame1, u"lblCompanyProduct"_s, splashFont(18, true, true, false));
    lblCompanyProduct->setText(u"Orvanel　予想解析ソフト第2弾！"_s);
    setForeground(lblCompanyProduct, red);
    lblCompanyProduct->move(twipsPoint(360, 705));
    lblCompanyProduct->adjustSize();

    lblProductName = makeLabel(Frame1, u"lblProductName"_s, splashFont(15.75, true, false, false));
    setForeground(lblProductName, white);
    lblProductName->move(twipsPoint(1920, 1560));

    lblVersion = makeLabel(Frame1, u"lblVersion"_s, splashFont(12, true, false, false));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion->move(twipsPoint(5970, 2700));

    const QFont smallPrint = splashFont(9, true, true, true);
    lblCopyright = makeLabel(Frame1, u"lblCopyright"_s, smallPrint);
    lblCopyright->setText(u"Copyright (C) Orvanel"_s);
    lblCopyright->setGeometry(twipsRect(4320, 3060, 2655, 255));

    lblCompany = makeLabel(Frame1, u"lblCompany"_s, smallPrint);
    lblCompany->setText(u"Produced by Orvanel"_s);
    lblCompany->setGeometry(twipsRect(4320, 3315, 2655, 255));
}

void SplashWindow::load()
{
    lblVersion->setText(QString::fromStdString(app::versionText()));
    lblVersion->adjustSize();
    lblVersion->move(std::min(lblVersion->x(), px(frameInnerRight) - lblVersion->width()),
                     lblVersion->y());

    lblProductName->setText(applicationTitle());
    lblProductName->adjustSize();
}

void SplashWindow::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    // Whichever way it is closed, the splash stays up for its full time.
    app::holdSplash(clock_, std::exchange(workDuringHold_, {}));
    event->accept();
}

void SplashWindow::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    close();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Frame1 && event->type() == QEvent::MouseButtonPress)
        return true; // the click is Frame1's; it closes on the release
    if (watched == Frame1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            Frame1->rect().contains(mouse->position().toPoint())) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace belmora::ui
