#pragma once

#include "ui/PrintService.h"

#include <QDialog>

#include <array>

class QAction;
class QLabel;
class QPushButton;

namespace belmora::app {
struct AppState;
}

namespace belmora::ui {

class MessageService;
class UpDown;

// Form5: the fifteen combinations of the last run, five per page on three pages, under the
// message of the method; it prints itself on request. Opened modally at the end of each run and
// discarded when closed: the caller owns it (on the stack) and lets it go after exec().
class ResultsWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int pageCount = 3;
    static constexpr int screenRows = 5;
    static constexpr int cellColumns = 6;

    // Reads the mode, the results, the draw count and the calendar; changes none of them.
    ResultsWindow(const app::AppState& state, PrintService& printer, MessageService& messages,
                  QWidget* parent = nullptr);

private:
    // A control array with the elements 1 to 5, one per screen row.
    using ControlArray = std::array<QLabel*, screenRows>;

    void buildMenu();
    void buildMessage();
    void buildRows();
    void buildRules();
    void buildPaging();
    void buildBottom();
    void buildPagingKeys();
    QLabel* makeRowCaption(int screenRow);
    QLabel* makeCell(int column, int screenRow);
    QLabel* makePagingLabel(const QString& name, const QString& text, Qt::Alignment alignment);

    std::array<QLabel*, screenRows> rowCaptions() const;
    std::array<const ControlArray*, cellColumns> columns() const;

    void showPage(int value);
    void showCombination(int screenRow, int combination);
    void printResults();
    void offerPdf(PrintOutcome outcome);

    const app::AppState& state_;
    PrintService& printer_;
    MessageService& messages_;
    QWidget* client_ = nullptr;

    QAction* kprn = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    ControlArray Label1{};
    ControlArray Label2{};
    ControlArray Label3{};
    ControlArray Label4{};
    ControlArray Label5{};
    ControlArray Label6{};
    QLabel* Label12 = nullptr;
    UpDown* UpDown1 = nullptr;
    QLabel* Label13 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label14 = nullptr;
};

} // namespace belmora::ui
