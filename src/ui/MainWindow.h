#pragma once

#include "app/StartUp.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace belmora::ui {

class HelpActions;
class NumberPanel;
class ScheduleWindow;
struct Services;

// Form1, the one window that stays open: method choice, start button with progress, message
// area, number panel, status bar and menus. Creating it runs the start-up sequence.
class MainWindow final : public QMainWindow, private app::StartUpObserver {
    Q_OBJECT
public:
    MainWindow(app::AppState& state, Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    NumberPanel& numberPanel() const { return *panel_; }

    // The desktop session is ending (log-off, shutdown): close requests are accepted from now on.
    void sessionIsEnding();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class RunView;

    void buildWindow();
    void chainTabOrder();
    void buildMethodAndProgress(QWidget* area);
    void buildMessageArea(QWidget* area);
    void buildMenus();
    void buildStatusBar();
    void runStartUp();
    void calendarDerived(app::AppState& state) override;
    void chooseNarrowing();
    void startRun();
    void showResults();
    void openDrawChecker();
    void openSchedule();
    void openAbout();
    void endProgram();
    void updateClockPanels();
    void reportLoadError();

    app::AppState& state_;
    Services& services_;
    NumberPanel* panel_ = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option6 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label11 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* datePanel_ = nullptr;
    QLabel* timePanel_ = nullptr;
    QTimer clockTimer_;
    std::unique_ptr<HelpActions> help_;
    QPointer<ScheduleWindow> schedule_; // loaded hidden at start-up until first shown
    bool sessionEnding_ = false;
    bool shownOnce_ = false;
};

} // namespace belmora::ui
