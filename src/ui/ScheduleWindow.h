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
// data are current. Constructing it is its load: it renews the age of the data in the shared
// calendar, so every later reader sees it. It may stay hidden until it is opened with exec();
// the caller owns it and deletes it after closing.
class ScheduleWindow : public QDialog {
    Q_OBJECT

public:
    ScheduleWindow(app::AppState& state, const app::Clock& clock, QWidget* parent = nullptr);

    QCalendarWidget* MonthView1{};
    QLabel* Label1{};
    QLabel* Label2{};
    QPushButton* Command1{};

private:
    void buildControls();
    void load(app::AppState& state, const app::Clock& clock);
    void showNoDate(const app::Clock& clock);
};

} // namespace belmora::ui
