/*
 * Builds the fixed-size warning dialog in one pass: a bordered, word-wrapped red-on-white label
 * and a default OK button that accepts the dialog. Only the calendar's stale flag is read, and
 * only during construction.
 */
#include "ui/WarningWindow.h"

#include "history/DrawCalendar.h"
#include "ui/Look.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {

WarningWindow::WarningWindow(const history::DrawCalendar& calendar, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      Label1(new QLabel(this)), Command1(new QPushButton(u"OK"_s, this))
{
    setObjectName(u"Form3"_s);
    setWindowTitle(u"警告！！！"_s);
    applyWindowLook(this);
    setFixedSize(twipsSize(5040, 1860));

    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(twipsRect(240, 240, 4560, 735));
    Label1->setFont(uiFont(9, true));
    setBackground(Label1, QColor(0xFF, 0xFF, 0xFF));
    setForeground(Label1, QColor(0xFF, 0x00, 0x00));
    setSingleBorder(Label1);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setWordWrap(true);
    // The text is set only for stale data; otherwise the label stays empty and the window shows
    // just the border and OK.
    if (calendar.isStale)
        Label1->setText(u"過去分析用データを最新版のものに更新して下さい。\n"
                        u"大予想結果に影響する場合があります。"_s);

    Command1->setObjectName(u"Command1"_s);
    Command1->setGeometry(twipsRect(1920, 1200, 1200, 375));
    // Default, so Enter closes the dialog as accepted.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace belmora::ui
