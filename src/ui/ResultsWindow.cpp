/*
 * Builds the results dialog: a message label, five caption-and-six-cell rows, ruled lines, paging
 * controls and a close button, all placed in twips on a fixed-size client widget below the
 * window's own menu bar. The constructor builds every control before showPage(1) fills them,
 * because showPage and showCombination write into the caption and cell arrays. The spin control
 * and the arrow-key shortcuts both lead to showPage, which turns a page and a screen row into a
 * combination number and reads that row from the state's results. Printing goes through the print
 * service, and a failed print offers a PDF file instead.
 */
#include "ui/ResultsWindow.h"

#include "app/AppState.h"
#include "engine/PredictionRun.h"
#include "ui/Look.h"
#include "ui/MessageService.h"
#include "ui/Rule.h"
#include "ui/Twips.h"
#include "ui/UpDown.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

// Places in twips, below the menu bar.
constexpr int clientWidth = 5040;
constexpr int clientHeight = 5400;
constexpr int marginLeft = 120;
constexpr int innerWidth = 4800;
// Each row lies rowPitch (600) below the last, 1260 up to 3660; the captions, cells and rules are
// all placed from these tops.
constexpr std::array<int, ResultsWindow::screenRows> rowTops{1260, 1860, 2460, 3060, 3660};
constexpr int rowPitch = 600;
constexpr int cellSize = 480;
constexpr int firstCellLeft = 1740;
constexpr int cellPitch = 540;
constexpr int captionWidth = 1500;

// One entry per screen row, indexed by screen row minus one: the object name its caption label
// gets and the colour its text is drawn in.
struct RowCaption {
    const char16_t* name;
    QRgb colour; // belongs to the screen row, whatever combination it shows
};
constexpr std::array<RowCaption, ResultsWindow::screenRows> rowCaptionTable{{
    {u"Label15", 0xFFFFFF},
    {u"Label7", 0x00FFFF},
    {u"Label8", 0xFF00FF},
    {u"Label9", 0xFF0000},
    {u"Label10", 0x8080FF},
}};

const QColor white(0xFF, 0xFF, 0xFF);

// Called on every page change by showPage as well as at creation, so screenRow must be 1 to 5, the
// range the table is indexed by.
void styleRowCaption(QLabel* caption, int screenRow)
{
    QFont font = uiFont(9.75, true);
    font.setItalic(true);
    font.setUnderline(true);
    caption->setFont(font);
    setForeground(caption, QColor(rowCaptionTable[static_cast<std::size_t>(screenRow - 1)].colour));
}

// For example, combination 7 gives the caption with the wide space before 7, and 12 gives it with
// an ordinary space before 12.
QString rowCaptionText(int combination)
{
    // An ideographic space keeps one-digit captions as wide as two-digit ones.
    return (combination < 10 ? u"予想出目　%1"_s : u"予想出目 %1"_s).arg(combination);
}

} // namespace

ResultsWindow::ResultsWindow(const app::AppState& state, PrintService& printer,
                             MessageService& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state), printer_(printer), messages_(messages), client_(new QWidget(this))
{
    setObjectName(u"Form5"_s);
    setWindowTitle(u"大予想結果発表！！！"_s);
    applyWindowLook(this);
    client_->setObjectName(u"ClientArea"_s);
    client_->setFixedSize(twipsSize(clientWidth, clientHeight));
    // The menu comes first because buildMenu also creates the layout that holds client_ under the
    // bar.
    buildMenu();
    buildMessage();
    buildRows();
    buildRules();
    buildPaging();
    buildBottom();
    // Must follow buildPaging: each shortcut connects to UpDown1 and calls stepBy on it.
    buildPagingKeys();
    // Fills the first page once every caption, cell and paging label it writes exists.
    showPage(1);
}

void ResultsWindow::buildMenu()
{
    auto* bar = new QMenuBar(this);
    bar->setNativeMenuBar(false); // the entry belongs to this window, not to a global menu
    useDesktopMenuColours(bar);
    kprn = bar->addAction(u"印刷"_s);
    kprn->setObjectName(u"kprn"_s);
    connect(kprn, &QAction::triggered, this, &ResultsWindow::printResults);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(client_);
    // The dialog takes the layout's size, the fixed client size plus the bar's height.
    layout->setSizeConstraint(QLayout::SetFixedSize); // the frame cannot be resized
}

void ResultsWindow::buildMessage()
{
    Label11 = new QLabel(client_);
    Label11->setObjectName(u"Label11"_s);
    Label11->setGeometry(twipsRect(marginLeft, 120, innerWidth, 900));
    Label11->setFont(uiFont(9, true));
    Label11->setTextFormat(Qt::PlainText);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label11->setMargin(2);
    setSingleBorder(Label11);
    useSystemWindowColours(Label11);
    // Set once; the message does not change with the page shown.
    Label11->setText(
        fromCore(engine::resultsMessage(state_.mode, state_.history.drawCount(), state_.calendar)));
}

void ResultsWindow::buildRows()
{
    Label15 = makeRowCaption(1);
    Label7 = makeRowCaption(2);
    Label8 = makeRowCaption(3);
    Label9 = makeRowCaption(4);
    Label10 = makeRowCaption(5);
    // Maps column index to the member array; each cell goes into element row - 1 of its column's
    // array, which showCombination later reads back through columns().
    std::array<ControlArray*, cellColumns> arrays{&Label1, &Label2, &Label3,
                                                  &Label4, &Label5, &Label6};
    for (int column = 1; column <= cellColumns; ++column) {
        for (int row = 1; row <= screenRows; ++row)
            (*arrays[static_cast<std::size_t>(column - 1)])[static_cast<std::size_t>(row - 1)] =
                makeCell(column, row);
    }
}

QLabel* ResultsWindow::makeRowCaption(int screenRow)
{
    const RowCaption& place = rowCaptionTable[static_cast<std::size_t>(screenRow - 1)];
    auto* caption = new QLabel(client_);
    caption->setObjectName(QString::fromUtf16(place.name));
    caption->setGeometry(twipsRect(marginLeft, rowTops[static_cast<std::size_t>(screenRow - 1)],
                                   captionWidth, cellSize));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setTextFormat(Qt::PlainText);
    styleRowCaption(caption, screenRow);
    return caption;
}

QLabel* ResultsWindow::makeCell(int column, int screenRow)
{
    auto* cell = new QLabel(client_);
    cell->setObjectName(u"Label%1_%2"_s.arg(column).arg(screenRow));
    // For example, column 3 starts at 1740 + 2 × 540 = 2820 twips; cells are 480 wide, so 60 twips
    // separate neighbours.
    cell->setGeometry(twipsRect(firstCellLeft + (column - 1) * cellPitch,
                                rowTops[static_cast<std::size_t>(screenRow - 1)], cellSize,
                                cellSize));
    cell->setAlignment(Qt::AlignCenter);
    cell->setTextFormat(Qt::PlainText);
    cell->setFont(uiFont(11.25, true));
    setSingleBorder(cell);
    useButtonFaceColours(cell);
    return cell;
}

void ResultsWindow::buildRules()
{
    // Position and width are converted from twips with px, but lineWidth is used as pixels, so the
    // rules stay 1 or 2 pixels thick at any scale.
    const auto addRule = [this](int top, Rule::Style style, int lineWidth, const QString& name) {
        auto* rule = new Rule(style, lineWidth, Qt::black, client_);
        rule->setObjectName(name);
        rule->setGeometry(px(marginLeft), px(top), px(innerWidth), lineWidth);
    };
    // The top rule sits 90 twips above the first row, at 1170.
    addRule(rowTops.front() - 90, Rule::Style::Solid, 2, u"RuleTop"_s);
    for (int row = 1; row < screenRows; ++row) {
        // For example, between rows 1 and 2 this is 1260 + (600 + 480) / 2 = 1800, midway between
        // the bottom of row 1's cells at 1740 and the top of row 2 at 1860.
        const int between = rowTops[static_cast<std::size_t>(row - 1)] + (rowPitch + cellSize) / 2;
        addRule(between, Rule::Style::Dotted, 1, u"RuleDotted%1"_s.arg(row));
    }
    // The bottom rule lies 60 twips under the last row's cells: 3660 + 480 + 60 = 4200.
    addRule(rowTops.back() + cellSize + 60, Rule::Style::Solid, 2, u"RuleBottom"_s);
}

QLabel* ResultsWindow::makePagingLabel(const QString& name, const QString& text,
                                       Qt::Alignment alignment)
{
    auto* label = new QLabel(text, client_);
    label->setObjectName(name);
    label->setFont(uiFont(9, true));
    label->setAlignment(alignment | Qt::AlignVCenter);
    setForeground(label, white);
    // showPage disables the previous and next labels at the first and last pages; this greys them.
    greyWhenDisabled(label);
    return label;
}

void ResultsWindow::buildPaging()
{
    Label12 = makePagingLabel(u"Label12"_s, u"前ページ"_s, Qt::AlignRight);
    Label12->setGeometry(twipsRect(720, 4380, 1380, 330));
    UpDown1 = new UpDown(client_);
    UpDown1->setObjectName(u"UpDown1"_s);
    UpDown1->setGeometry(twipsRect(2220, 4365, 600, 360));
    UpDown1->setRange(1, pageCount);
    UpDown1->setValue(1);
    // Each change of the spin value redraws the page; showPage ignores values outside 1 to
    // pageCount.
    connect(UpDown1, &UpDown::valueChanged, this, &ResultsWindow::showPage);
    Label13 = makePagingLabel(u"Label13"_s, u"次ページ"_s, Qt::AlignLeft);
    Label13->setGeometry(twipsRect(2940, 4380, 1380, 330));
}

void ResultsWindow::buildBottom()
{
    Command1 = new QPushButton(u"閉じる"_s, client_);
    Command1->setObjectName(u"Command1"_s);
    Command1->setFont(uiFont(9.75));
    Command1->setGeometry(twipsRect((clientWidth - 1200) / 2, 4860, 1200, 420));
    // Closing only rejects the dialog; nothing is saved or changed.
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    // Starts empty; showPage writes the page position, such as 1/3.
    Label14 = makePagingLabel(u"Label14"_s, QString(), Qt::AlignRight);
    Label14->setGeometry(twipsRect(3960, 4920, 960, 300));
}

// Left and right (and Page Up and Page Down) step the pages as the spin control's arrows do,
// whichever control has the focus, as a focused Windows spin control does.
void ResultsWindow::buildPagingKeys()
{
    const auto addKey = [this](QKeyCombination key, int step) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // Holding a key keeps stepping the pages.
        shortcut->setAutoRepeat(true);
        connect(shortcut, &QShortcut::activated, UpDown1, [this, step] { UpDown1->stepBy(step); });
    };
    addKey(Qt::Key_Left, -1);
    addKey(Qt::Key_PageUp, -1);
    addKey(Qt::Key_Right, 1);
    addKey(Qt::Key_PageDown, 1);
}

std::array<QLabel*, ResultsWindow::screenRows> ResultsWindow::rowCaptions() const
{
    // The order must match rowCaptionTable and the screen rows 1 to 5 that buildRows gave them.
    return {Label15, Label7, Label8, Label9, Label10};
}

std::array<const ResultsWindow::ControlArray*, ResultsWindow::cellColumns>
ResultsWindow::columns() const
{
    return {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
}

void ResultsWindow::showPage(int value)
{
    if (value < 1 || value > pageCount)
        return;
    const auto captions = rowCaptions();
    for (int row = 1; row <= screenRows; ++row) {
        // For example, page 2, row 3 shows combination 5 × 1 + 3 = 8; page 3 shows 11 to 15.
        const int combination = screenRows * (value - 1) + row;
        QLabel* caption = captions[static_cast<std::size_t>(row - 1)];
        caption->setText(rowCaptionText(combination));
        // The style is applied again on each page, with the colour still chosen by screen row.
        styleRowCaption(caption, row);
        showCombination(row, combination);
    }
    Label14->setText(u"%1/%2"_s.arg(value).arg(pageCount));
    // Page 1 disables the previous label and page 3 the next one.
    Label12->setEnabled(value > 1);
    Label13->setEnabled(value < pageCount);
}

void ResultsWindow::showCombination(int screenRow, int combination)
{
    // The table keeps each row largest first; the screen reads it smallest first.
    const engine::ResultRow& numbers = state_.results.row(combination);
    const auto cells = columns();
    for (std::size_t column = 0; column < cells.size(); ++column) {
        QLabel* cell = (*cells[column])[static_cast<std::size_t>(screenRow - 1)];
        // With a six-number row stored largest first, column 0 reads the last element, the
        // smallest, and column 5 reads the first.
        cell->setText(QString::number(numbers[numbers.size() - 1 - column]));
    }
}

void ResultsWindow::printResults()
{
    // Answering no ends here without touching the printer.
    if (!messages_.askYesNo(this, u"大予想結果を印刷しますか？"_s, u"印刷確認"_s,
                            MessageIcon::None))
        return;
    // The window's contents as shown, without its menu strip.
    const PrintOutcome outcome = printer_.printPage(*client_);
    // Both a missing printer and a failed print lead to the PDF offer, with a reason chosen by the
    // outcome.
    if (outcome != PrintOutcome::Printed)
        offerPdf(outcome);
}

void ResultsWindow::offerPdf(PrintOutcome outcome)
{
    const QString reason = outcome == PrintOutcome::NoPrinter
                               ? u"通常使うプリンターが設定されていないため、印刷できません。"_s
                               : u"印刷できませんでした。"_s;
    if (!messages_.askYesNo(this, reason + u"\n代わりに PDF ファイルとして保存しますか？"_s,
                            applicationTitle(), MessageIcon::Warning))
        return;
    const QString path = printer_.choosePdfPath(this);
    // An empty path means the dialog was cancelled, and nothing more is shown.
    if (path.isEmpty())
        return;
    // The PDF is drawn from the same client widget as the print; success ends quietly.
    if (printer_.savePageAsPdf(*client_, path))
        return;
    const QString failure = u"PDF ファイル「%1」を保存できませんでした。\n"
                            u"保存先と空き容量を確かめて、もう一度お試し下さい。"_s;
    // The path is shown with the platform's separators so the user can find the place.
    messages_.showMessage(this, failure.arg(QDir::toNativeSeparators(path)), applicationTitle(),
                          MessageIcon::Critical);
}

} // namespace belmora::ui
