#include "ui/MainWindow.h"

#include "app/Prediction.h"
#include "app/HistoryMessages.h"
#include "engine/PredictionRun.h"
#include "history/DrawCalendar.h"
#include "member/MemberCredentials.h"
#include "ui/AboutWindow.h"
#include "ui/DrawCheckerWindow.h"
#include "ui/HelpActions.h"
#include "ui/Look.h"
#include "ui/MessageService.h"
#include "ui/NumberPanel.h"
#include "ui/ResultsWindow.h"
#include "ui/Rule.h"
#include "ui/ScheduleWindow.h"
#include "ui/Services.h"
#include "ui/SplashWindow.h"
#include "ui/Twips.h"
#include "ui/WarningWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSessionManager>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

constexpr int clientWidth = 5505;
constexpr int clientHeight = 6180;

QGroupBox* makeFrame(const QString& name, const QString& caption, const QColor& colour,
                     const QRect& place, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(place);
    frame->setFont(uiFont(9.75, true));
    setCaptionColour(frame, colour);
    return frame;
}

QRadioButton* makeOption(const QString& name, const QString& caption, const QString& tip,
                         const QRect& place, QWidget* parent)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setToolTip(tip);
    option->setGeometry(place);
    option->setFont(uiFont(9.75, true));
    setBackground(option, windowGreen());
    setCaptionColour(option, QColor(0xFF, 0x00, 0x00));
    return option;
}

} // namespace

// The run's window side: the frame caption, the message, the bar and the boxes of this window.
class MainWindow::RunView final : public engine::PredictionView {
public:
    explicit RunView(MainWindow& window) : window_(window) {}

    void setFrameCaption(const std::string& caption) override
    {
        window_.Frame1->setTitle(QString::fromStdString(caption));
        window_.Frame1->repaint();
    }
    void setMessage(const std::string& message) override
    {
        window_.Label11->setText(fromCore(message));
        window_.Label11->repaint();
    }
    void setProgress(int value) override { window_.ProgressBar1->setValue(value); }
    bool isBoxChecked(int number) const override { return window_.panel_->isOpen(number); }
    void showResults() override { window_.showResults(); }

private:
    MainWindow& window_;
};

MainWindow::MainWindow(app::AppState& state, Services& services, QWidget* parent)
    : QMainWindow(parent), state_(state), services_(services)
{
    setObjectName(u"Form1"_s);
    runStartUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow()
{
    help_ =
        std::make_unique<HelpActions>(services_.places.settingsFile, services_.messages,
                                      services_.browser, services_.mail, this);
    setWindowTitle(applicationTitle());
    applyWindowLook(this);
    setFont(uiFont(9.75));

    auto* area = new QWidget(this);
    area->setObjectName(u"ClientArea"_s);
    area->setFixedSize(twipsSize(clientWidth, clientHeight));
    setCentralWidget(area);
    auto* topRule = new Rule(Rule::Style::Solid, 1, QColor(0x80, 0x80, 0x80), area);
    topRule->setGeometry(0, 0, px(clientWidth), 1);

    buildMethodAndProgress(area);
    buildMessageArea(area);
    panel_ = new NumberPanel(area, state_.history, services_.messages);
    buildMenus();
    buildStatusBar();
    chainTabOrder();

    // Everything that showing would do first, so that showing after the load only maps it.
    ensurePolished();
    adjustSize();
    winId();
}

void MainWindow::chainTabOrder()
{
    // The option group is one tab stop, at its selected option, as in a Windows dialog.
    const auto tabStopAtSelection = [this] {
        for (QRadioButton* option : {Option4, Option6})
            option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    connect(Option4, &QRadioButton::toggled, this, tabStopAtSelection);
    tabStopAtSelection();

    QList<QWidget*> chain{Command1, Option4, Option6};
    chain += panel_->tabChain();
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::buildMethodAndProgress(QWidget* area)
{
    Frame2 = makeFrame(u"Frame2"_s, u"大予想方式"_s, QColor(0xFF, 0xFF, 0x00),
                       twipsRect(120, 120, 2535, 1095), area);
    Option4 = makeOption(u"Option4"_s, u"気まぐれモード"_s, u"ホントに気まぐれ大予想？？？"_s,
                         twipsRect(150, 330, 2250, 300), Frame2);
    Option6 = makeOption(u"Option6"_s, u"データ絞込モード"_s, u"ピンポイント大予想！！！"_s,
                         twipsRect(150, 690, 2250, 300), Frame2);
    Option4->setChecked(true);
    connect(Option4, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            state_.mode = engine::PredictionMode::Whim;
    });
    connect(Option6, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            chooseNarrowing();
    });

    Frame1 = makeFrame(u"Frame1"_s, QString::fromUtf8(engine::analysingCaption),
                       QColor(0xFF, 0x00, 0xFF), twipsRect(2775, 120, 2610, 615), area);
    ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setGeometry(twipsRect(120, 285, 2370, 225));
    ProgressBar1->setRange(0, engine::progressMaximum);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Command1 = new QPushButton(u"大予想開始！！！"_s, area);
    Command1->setObjectName(u"Command1"_s);
    Command1->setToolTip(u"大予想開始！！！"_s);
    Command1->setGeometry(twipsRect(2775, 780, 2610, 435));
    Command1->setFont(uiFont(9.75, true));
    connect(Command1, &QPushButton::clicked, this, &MainWindow::startRun);
}

void MainWindow::buildMessageArea(QWidget* area)
{
    Label11 = new QLabel(area);
    Label11->setObjectName(u"Label11"_s);
    Label11->setGeometry(twipsRect(120, 1320, 5265, 1095));
    Label11->setFont(uiFont(9.75, true));
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label11->setWordWrap(true);
    Label11->setMargin(2);
    setSingleBorder(Label11);
    useSystemWindowColours(Label11);
}

void MainWindow::buildMenus()
{
    auto addEntry = [this](QMenu* menu, const QString& name, const QString& caption,
                           const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    useDesktopMenuColours(menuBar());
    QMenu* menu = menuBar()->addMenu(u"メニュー"_s);
    menu->setObjectName(u"MNU"_s);
    connect(addEntry(menu, u"CHK"_s, u"抽選番号チェッカー"_s, QKeySequence(u"Ctrl+H"_s)),
            &QAction::triggered, this, &MainWindow::openDrawChecker);
    connect(addEntry(menu, u"SCJ"_s, u"スケジュール"_s, QKeySequence(u"Ctrl+S"_s)),
            &QAction::triggered, this, &MainWindow::openSchedule);
    menu->addSeparator()->setObjectName(u"line0"_s);
    connect(addEntry(menu, u"FIN"_s, u"終了"_s, QKeySequence(u"Ctrl+E"_s)), &QAction::triggered,
            this, &MainWindow::endProgram);

    QMenu* help = menuBar()->addMenu(u"ヘルプ"_s);
    help->setObjectName(u"hlp"_s);
    QMenu* download = help->addMenu(u"ダウンロード"_s);
    download->setObjectName(u"download"_s);
    HelpActions* actions = help_.get();
    connect(addEntry(download, u"dlcnlg"_s, u"ダウロードコーナー会員の方へ"_s), &QAction::triggered,
            this, [actions] { actions->showLogonWindow(); });
    connect(addEntry(download, u"update"_s, u"最新バージョン・分析データアップデート"_s),
            &QAction::triggered, this, [actions] { actions->openDownloadCorner(); });
    connect(addEntry(download, u"dlkaiin"_s, u"ダウンロード会員登録"_s), &QAction::triggered, this,
            [actions] { actions->openSignUpPage(); });
    connect(addEntry(help, u"orvhome"_s, u"Orvanelホームページへ"_s), &QAction::triggered, this,
            [actions] { actions->openHomePage(); });
    connect(addEntry(help, u"mailinquiry"_s, u"御問合せ"_s), &QAction::triggered, this,
            [actions] { actions->startInquiryMail(); });
    help->addSeparator()->setObjectName(u"line00"_s);
    connect(addEntry(help, u"VER"_s, u"バージョン情報"_s, QKeySequence(u"Ctrl+J"_s)),
            &QAction::triggered, this, &MainWindow::openAbout);
}

void MainWindow::buildStatusBar()
{
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    auto addPanel = [this](const QString& name, const QString& text, int stretch) {
        auto* panel = new QLabel(text, StatusBar1);
        panel->setObjectName(name);
        panel->setFont(uiFont(8.25, true));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar1->addPermanentWidget(panel, stretch);
        return panel;
    };
    addPanel(u"Panel1"_s, u"Orvanel"_s, 3);
    datePanel_ = addPanel(u"Panel2"_s, {}, 1);
    timePanel_ = addPanel(u"Panel3"_s, {}, 1);
    datePanel_->setAlignment(Qt::AlignCenter);
    timePanel_->setAlignment(Qt::AlignCenter);
    // The date and time panels are at least as wide as their widest text.
    const int padding =
        2 * datePanel_->frameWidth() + datePanel_->fontMetrics().horizontalAdvance(u'0');
    datePanel_->setMinimumWidth(datePanel_->fontMetrics().horizontalAdvance(u"8888/88/88"_s) +
                                padding);
    timePanel_->setMinimumWidth(timePanel_->fontMetrics().horizontalAdvance(u"88:88"_s) + padding);
    updateClockPanels();
    clockTimer_.setInterval(1000);
    connect(&clockTimer_, &QTimer::timeout, this, &MainWindow::updateClockPanels);
    clockTimer_.start();
}

void MainWindow::updateClockPanels()
{
    datePanel_->setText(QString::fromStdString(history::shortDate(services_.clock.today())));
    const int minutes = static_cast<int>(services_.clock.secondsSinceMidnight()) / 60;
    timePanel_->setText(u"%1:%2"_s.arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0')));
}

void MainWindow::runStartUp()
{
    // A close that comes from logging off or shutting down is not refused.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { sessionIsEnding(); });

    // No events are processed until the window is shown, so the splash is painted by hand.
    auto* splash = new SplashWindow(services_.clock);
    splash->show();
    splash->repaint();
    // Closing it holds for two seconds and discards it. What needs no history is built during
    // the hold: this window's controls and the schedule window, both hidden.
    splash->setWorkDuringHold([this] {
        if (services_.prepareDuringHold)
            services_.prepareDuringHold();
        buildWindow();
        schedule_ = new ScheduleWindow(this);
    });
    splash->close();

    app::startUp(state_, services_.places, services_.clock, this);
    Option6->setEnabled(state_.narrowingAvailable());
    Option4->setChecked(true);
    state_.mode = engine::PredictionMode::Whim;
    Command1->setFocus();
}

void MainWindow::calendarDerived(app::AppState& state)
{
    // Setting the schedule window's date loads it, hidden, and its load renews the age.
    if (schedule_.isNull())
        schedule_ = new ScheduleWindow(this);
    schedule_->load(state, services_.clock);
}

void MainWindow::sessionIsEnding()
{
    sessionEnding_ = true;
}

void MainWindow::chooseNarrowing()
{
    state_.mode = engine::PredictionMode::Narrowing;
    if (state_.calendar.isStale) {
        WarningWindow warning(state_.calendar, this);
        warning.exec();
    }
}

void MainWindow::startRun()
{
    RunView view(*this);
    app::runPrediction(state_, view, services_.random);
}

void MainWindow::showResults()
{
    ResultsWindow results(state_, services_.printer, services_.messages, this);
    results.exec();
}

void MainWindow::openDrawChecker()
{
    DrawCheckerWindow checker(state_.history, this);
    checker.exec();
}

void MainWindow::openSchedule()
{
    // The first opening shows the window loaded at start-up; later ones load it anew.
    if (schedule_.isNull())
        schedule_ = new ScheduleWindow(state_, services_.clock, this);
    schedule_->exec();
    delete schedule_.data();
}

void MainWindow::openAbout()
{
    AboutWindow about(this);
    about.exec();
}

void MainWindow::endProgram()
{
    // quit() would ask every window to close, and this window refuses; end the loop itself.
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (sessionEnding_)
        event->accept();
    else
        event->ignore();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    QTimer::singleShot(0, this, &MainWindow::reportLoadError);
}

void MainWindow::reportLoadError()
{
    if (!state_.loadError)
        return;
    services_.messages.showMessage(this, QString::fromStdString(app::historyErrorMessage(*state_.loadError)),
                                   applicationTitle(), MessageIcon::Warning);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button, or the start button when no other button has the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        (focused != nullptr && focused->window() == this ? focused : Command1)->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace belmora::ui
