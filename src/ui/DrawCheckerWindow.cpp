/*
 * Builds the draw checker dialog at fixed places in twips, fills two lists with one entry per draw
 * (one by number, one by date), and shows a draw's six main numbers and bonus when the check
 * button is pressed. Tables of member pointers let loops create the headings and cells and store
 * each widget in its public member. The two lists stay in step through pick, which records the
 * chosen draw in selected_ and moves the other list with its signals blocked. check reads only
 * selected_. All widgets are built before fillLists, because the handlers it connects use both
 * lists.
 */
#include "ui/DrawCheckerWindow.h"

#include "history/DrawCalendar.h"
#include "history/DrawHistory.h"
#include "ui/Look.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

using Member = QLabel* DrawCheckerWindow::*;

// Colours for the list headings, the number headings and the bonus digits, given as 8-bit red,
// green and blue.
const QColor headingCyan(0x00, 0xC0, 0xC0);
const QColor headingGrey(0xE0, 0xE0, 0xE0);
const QColor bonusBlue(0x00, 0x00, 0xFF);

// Places in twips: the six main cells step 615 apart from the left margin, the bonus cell set
// apart so that its wider heading clears the heading of the sixth cell.
constexpr int margin = 240;
constexpr int clientWidth = 5025;
constexpr int clientHeight = 2805;
constexpr int listWidth = 2175;
constexpr int cellSide = 495;
constexpr int cellStep = 615;
constexpr int bonusLeft = 4110;
constexpr int bonusHeadingWidth = 855;
constexpr int headingTop = 1140;
constexpr int cellTop = 1425;

// Maps a cell position to its left edge in twips. Position 1 gives 240, position 6 gives 240 + 5 ×
// 615 = 3315, and 7 or any higher position gives the bonus column at 4110.
constexpr int cellLeft(int position)
{
    return position < 7 ? margin + (position - 1) * cellStep : bonusLeft;
}

// One number heading: the member it fills, its object name, its text and the cell it is centred
// over.
struct Heading {
    Member member;
    const char16_t* name;
    const char16_t* text;
    int position; // the cell it heads, 1 to 7
};
// The member names run downward as the positions rise, so the position field, not the name,
// decides where each heading sits.
const std::array<Heading, 7> headings{{
    {&DrawCheckerWindow::Label14, u"Label14", u"<1>", 1},
    {&DrawCheckerWindow::Label13, u"Label13", u"<2>", 2},
    {&DrawCheckerWindow::Label12, u"Label12", u"<3>", 3},
    {&DrawCheckerWindow::Label11, u"Label11", u"<4>", 4},
    {&DrawCheckerWindow::Label10, u"Label10", u"<5>", 5},
    {&DrawCheckerWindow::Label9, u"Label9", u"<6>", 6},
    {&DrawCheckerWindow::Label16, u"Label16", u"ﾎﾞｰﾅｽNo.", 7},
}};

// One cell: the member it fills, its object name and its text alignment. Its position is its index
// plus one.
struct Cell {
    Member member;
    const char16_t* name;
    Qt::Alignment alignment;
};
const std::array<Cell, 7> cells{{
    {&DrawCheckerWindow::Label1, u"Label1", Qt::AlignCenter},
    {&DrawCheckerWindow::Label2, u"Label2", Qt::AlignCenter},
    {&DrawCheckerWindow::Label3, u"Label3", Qt::AlignCenter},
    {&DrawCheckerWindow::Label4, u"Label4", Qt::AlignLeft | Qt::AlignVCenter},
    {&DrawCheckerWindow::Label5, u"Label5", Qt::AlignLeft | Qt::AlignVCenter},
    {&DrawCheckerWindow::Label6, u"Label6", Qt::AlignLeft | Qt::AlignVCenter},
    {&DrawCheckerWindow::Label7, u"Label7", Qt::AlignLeft | Qt::AlignVCenter},
}};

// Creates a child label with the given object name and text colour; the caller places it.
QLabel* makeLabel(QWidget* parent, const char16_t* name, const QString& text, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf16(name));
    setForeground(label, colour);
    return label;
}

} // namespace

// CustomizeWindowHint leaves out every title-bar button not listed, so only the system menu and
// close box remain.
DrawCheckerWindow::DrawCheckerWindow(const history::DrawHistory& history, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      history_(history)
{
    setObjectName(u"Form4"_s);
    setWindowTitle(u"抽選番号チェッカー"_s);
    applyWindowLook(this);
    setFont(uiFont(9));
    // Fixed at 5025 by 2805 twips, the area that every place below is laid out in.
    setFixedSize(twipsSize(clientWidth, clientHeight));
    buildLists();
    buildHeadings();
    buildCells();
    buildRules();
    buildButtons();
    fillLists();
}

void DrawCheckerWindow::buildLists()
{
    Label17 = makeLabel(this, u"Label17", u"抽選回数"_s, headingCyan);
    Label17->setGeometry(twipsRect(margin, 240, listWidth, 255));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->setGeometry(twipsRect(margin, 510, listWidth, 360));

    // The right list ends one margin from the right edge: 5025 − 240 − 2175 = 2610.
    const int rightLeft = clientWidth - margin - listWidth;
    Label8 = makeLabel(this, u"Label8", u"抽選日時"_s, headingCyan);
    Label8->setGeometry(twipsRect(rightLeft, 240, listWidth, 255));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(u"Combo2"_s);
    Combo2->setGeometry(twipsRect(rightLeft, 510, listWidth, 360));
}

void DrawCheckerWindow::buildHeadings()
{
    for (const Heading& heading : headings) {
        QLabel* label =
            makeLabel(this, heading.name, QString::fromUtf16(heading.text), headingGrey);
        label->setAlignment(Qt::AlignCenter);
        // The bonus heading is wider than its cell and centred on it: 4110 + (495 − 855) / 2 =
        // 3930. It spans 3930 to 4785, one margin from the right edge, and stays clear of the
        // sixth heading, which ends at 3315 + 495 = 3810.
        const int width = heading.position < 7 ? cellSide : bonusHeadingWidth;
        const int left = cellLeft(heading.position) + (cellSide - width) / 2;
        label->setGeometry(twipsRect(left, headingTop, width, 255));
        // Stores the label, through the member pointer, in the public member named in the table.
        this->*heading.member = label;
    }
}

void DrawCheckerWindow::buildCells()
{
    // Cell k sits at position k + 1, so the seventh cell lands in the bonus column under the wide
    // heading.
    for (std::size_t k = 0; k < cells.size(); ++k) {
        auto* cell = new QLabel(this);
        cell->setObjectName(QString::fromUtf16(cells[k].name));
        cell->setAlignment(cells[k].alignment);
        cell->setFont(uiFont(14.25, true));
        useButtonFaceColours(cell);
        setSingleBorder(cell);
        cell->setGeometry(
            twipsRect(cellLeft(static_cast<int>(k) + 1), cellTop, cellSide, cellSide));
        this->*cells[k].member = cell;
    }
}

void DrawCheckerWindow::buildRules()
{
    // Both rules span the width between the margins, 5025 − 480 = 4545 twips. One lies above the
    // headings at 1140; the other lies below the cells, which end at 1425 + 495 = 1920.
    const int width = clientWidth - 2 * margin;
    for (const auto& [name, top] :
         {std::pair{u"lineAbove"_s, 1035}, std::pair{u"lineBelow"_s, 2040}}) {
        auto* rule = new QFrame(this);
        rule->setObjectName(name);
        rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        rule->setGeometry(twipsRect(margin, top, width, 30));
    }
}

void DrawCheckerWindow::buildButtons()
{
    constexpr int width = 1335;
    Command1 = new QPushButton(u"チェック"_s, this);
    Command1->setObjectName(u"Command1"_s);
    Command1->setFont(uiFont(9, true));
    Command1->setGeometry(twipsRect(margin, 2190, width, 375));
    // The check button fills the cells from selected_; the close button rejects the dialog.
    connect(Command1, &QPushButton::clicked, this, &DrawCheckerWindow::check);

    Command2 = new QPushButton(u"閉じる"_s, this);
    Command2->setObjectName(u"Command2"_s);
    Command2->setGeometry(twipsRect(clientWidth - margin - width, 2190, width, 375));
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void DrawCheckerWindow::fillLists()
{
    const int count = history_.drawCount();
    for (int i = 1; i <= count; ++i)
        Combo1->addItem(fromCore(history::drawNumberLabel(i)));
    for (int i = 1; i <= count; ++i)
        Combo2->addItem(fromCore(history::drawDateLabel(history_, i)));

    // Connected only now, so that filling the lists picks nothing.
    connect(Combo1, &QComboBox::currentIndexChanged, this,
            [this](int index) { pick(Combo1, index); });
    connect(Combo2, &QComboBox::currentIndexChanged, this,
            [this](int index) { pick(Combo2, index); });

    // Both lists start at the last draw. With no draws, count − 1 is −1, pick sets selected_ to 0,
    // and check then does nothing.
    selectEntry(Combo1, count - 1);
    selectEntry(Combo2, count - 1);
}

// A selection made by the window itself goes through the same handling as a pick by the user.
void DrawCheckerWindow::selectEntry(QComboBox* list, int index)
{
    {
        // Blocked so that pick runs exactly once. It is called below even when the index does not
        // change and no signal would come.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(index);
    }
    pick(list, index);
}

void DrawCheckerWindow::pick(QComboBox* picked, int index)
{
    // Entry i is draw i + 1 in both lists, since both were filled from draw 1 upward in the same
    // order.
    selected_ = index + 1;
    QComboBox* other = picked == Combo1 ? Combo2 : Combo1;
    // The lists are already in step, for example after the blocked move in selectEntry, so nothing
    // more needs moving.
    if (other->currentIndex() == index)
        return;
    // Moving the other list is not a pick of its own: no second pass of synchronisation.
    const QSignalBlocker quiet(other);
    other->setCurrentIndex(index);
}

void DrawCheckerWindow::check()
{
    // Turns away selected_ 0 and any number past the end of the history, so draw is only asked for
    // a draw that exists.
    if (selected_ < 1 || selected_ > history_.drawCount())
        return;
    const history::DrawRecord& draw = history_.draw(selected_);
    const std::array<QLabel*, 6> main = mainCells();
    // Main number k goes to the cell at position k + 1, in the order mainCells gives.
    for (std::size_t k = 0; k < main.size(); ++k)
        main[k]->setText(QString::number(draw.main[k]));
    // The bonus alone turns blue, and its number is shown as an absolute value.
    setForeground(Label7, bonusBlue);
    Label7->setText(QString::number(std::abs(static_cast<int>(draw.bonus))));
}

std::array<QLabel*, 6> DrawCheckerWindow::mainCells() const
{
    return {Label1, Label2, Label3, Label4, Label5, Label6};
}

} // namespace belmora::ui
