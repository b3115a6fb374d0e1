#pragma once

#include <QList>
#include <QObject>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace belmora::history {
class DrawHistory;
}

namespace belmora::ui {

class MessageService;

// The lower half of the main window: 43 number boxes (checked = open), the instruction label,
// "すべて選択" and "おまかせ設定". Keeps at least 27 numbers open.
class NumberPanel final : public QObject {
    Q_OBJECT
public:
    static constexpr int maxClosed = 16;

    // Builds the controls on `area` (the main window's client area) at their places.
    NumberPanel(QWidget* area, const history::DrawHistory& history, MessageService& messages);

    bool isOpen(int number) const;
    int closedCount() const;
    QCheckBox* box(int number) const;

    // The panel's controls in the order Tab visits them: boxes 1 to 43, then the two buttons.
    QList<QWidget*> tabChain() const;

private:
    void buildBoxes(QWidget* area);
    void buildButtonsAndLines(QWidget* area);
    void limitRule(int index);
    void selectAll();
    void automaticChoice();

    const history::DrawHistory& history_;
    MessageService& messages_;
    QLabel* Label1;
    std::array<QCheckBox*, 44> Check1{}; // index = number; slot 0 unused
    QPushButton* Command2;
    QPushButton* Command4;
};

} // namespace belmora::ui
