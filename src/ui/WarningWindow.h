#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace belmora::history {
struct DrawCalendar;
}

namespace belmora::ui {

// Form3: tells that the history data are stale when the narrowing method is chosen.
class WarningWindow final : public QDialog {
    Q_OBJECT
public:
    explicit WarningWindow(const history::DrawCalendar& calendar, QWidget* parent = nullptr);

private:
    QLabel* Label1;
    QPushButton* Command1;
};

} // namespace belmora::ui
