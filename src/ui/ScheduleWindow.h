#pragma once

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace belmora::app {
class Clock;
struct AppState;
} // namespace belmora::app

namespace belmora::ui {

// The schedule window "Form2": the date of the latest draw on a month calendar and whether the
// data are current. Its load renews the age of the data in the shared calendar, so every later
// reader sees it. It may stay hidden until it is opened with exec(); the caller owns it and
// deletes it after closing.
class ScheduleWindow : public QDialog {
    Q_OBJECT

public:
    // Builds the window and loads it.
    ScheduleWindow(app::AppState& state, const app::Clock& clock, QWidget* parent = nullptr);

    // Builds the window only; load() follows before it is shown.
    explicit ScheduleWindow(QWidget* parent = nullptr);

    // The window's load: the age and stale flag anew, the calendar's date and the status text.
    void load(app::AppState& state, const app::Clock& clock);

    QCalendarWidget* MonthView1{};
    QLabel* Label1{};
    QLabel* Label2{};
    QPushButton* Command1{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showNoDate(const app::Clock& clock);
};

} // namespace belmora::ui
