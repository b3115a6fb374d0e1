#pragma once

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;

namespace belmora::app {
class Clock;
}

namespace belmora::ui {

// The splash "frmSplash": name, version and maker while the program starts. Closing it, by any
// means, holds it on the screen for just over two seconds first; it deletes itself on closing.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplashWindow(app::Clock& clock, QWidget* parent = nullptr);

    // Work that runs inside the hold, once it has begun; the hold does not grow by its length
    // unless it takes more than the whole hold.
    void setWorkDuringHold(std::function<void()> work) { workDuringHold_ = std::move(work); }

    QFrame* Frame1{};
    QLabel* imgLogo{};
    QLabel* lblCompanyProduct{};
    QLabel* lblProductName{};
    QLabel* lblVersion{};
    QLabel* lblCopyright{};
    QLabel* lblCompany{};

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void buildLabels();
    void load();
    void centreOnScreen();

    app::Clock& clock_;
    std::function<void()> workDuringHold_;
};

} // namespace belmora::ui
