#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace belmora::history {
class DrawHistory;
}

namespace belmora::ui {

// The draw checker "Form4": pick a draw by number or by date and show its numbers.
// The caller owns it (open it with exec() and delete it afterwards); it only reads the history.
class DrawCheckerWindow : public QDialog {
    Q_OBJECT

public:
    explicit DrawCheckerWindow(const history::DrawHistory& history, QWidget* parent = nullptr);

    QLabel* Label17{};
    QComboBox* Combo1{};
    QLabel* Label8{};
    QComboBox* Combo2{};
    QLabel* Label14{};
    QLabel* Label13{};
    QLabel* Label12{};
    QLabel* Label11{};
    QLabel* Label10{};
    QLabel* Label9{};
    QLabel* Label16{};
    QLabel* Label1{};
    QLabel* Label2{};
    QLabel* Label3{};
    QLabel* Label4{};
    QLabel* Label5{};
    QLabel* Label6{};
    QLabel* Label7{};
    QPushButton* Command1{};
    QPushButton* Command2{};

private:
    void buildLists();
    void buildHeadings();
    void buildCells();
    void buildRules();
    void buildButtons();
    void fillLists();
    void selectEntry(QComboBox* list, int index);
    void pick(QComboBox* picked, int index);
    void check();

    std::array<QLabel*, 6> mainCells() const;

    const history::DrawHistory& history_;
    int selected_ = 0; // the selected draw s, from 1; 0 when the history holds no draw
};

} // namespace belmora::ui
