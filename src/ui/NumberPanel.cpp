#include "ui/NumberPanel.h"

#include "engine/AutomaticChoice.h"
#include "history/DrawHistory.h"
#include "ui/Look.h"
#include "ui/MessageService.h"
#include "ui/Rule.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

constexpr int columnLefts[] = {120, 795, 1455, 2130, 2790, 3465, 4125, 4800};
constexpr int rowTops[] = {3360, 3840, 4320, 4800, 5280, 5760};
constexpr int boxesPerRow = 8;
constexpr int clientWidth = 5505;

QRect boxPlace(int number)
{
    const int index = number - 1;
    const int width = number == 8 || number == 9 ? 495 : 615;
    return twipsRect(columnLefts[index % boxesPerRow], rowTops[index / boxesPerRow], width, 255);
}

QString instructionText()
{
    return u"◆チェックしてある数字が選択の対象となります。"_s + QString(8, QChar(0x3000)) +
           u"選択したくない場合はチェックを外して下さい！"_s + QString(10, QChar(0x3000)) +
           u"（選択可能数43～27個まで）"_s;
}

void addRule(QWidget* area, int top, Rule::Style style, int lineWidth, const QString& name)
{
    auto* rule = new Rule(style, lineWidth, Qt::black, area);
    rule->setObjectName(name);
    rule->setGeometry(0, px(top), px(clientWidth), lineWidth);
}

} // namespace

NumberPanel::NumberPanel(QWidget* area, const history::DrawHistory& history,
                         MessageService& messages)
    : QObject(area), history_(history), messages_(messages), Label1(new QLabel(area)),
      Command2(new QPushButton(u"すべて選択"_s, area)),
      Command4(new QPushButton(u"おまかせ設定"_s, area))
{
    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(twipsRect(120, 2595, 5175, 615));
    Label1->setText(instructionText());
    Label1->setWordWrap(true);
    setSingleBorder(Label1);
    useSystemWindowColours(Label1);
    fitTextTopAligned(Label1);
    buildBoxes(area);
    buildButtonsAndLines(area);
}

void NumberPanel::buildBoxes(QWidget* area)
{
    for (int number = 1; number <= 43; ++number) {
        auto* box = new QCheckBox(QString::number(number), area);
        box->setObjectName(u"Check1_%1"_s.arg(number));
        box->setGeometry(boxPlace(number));
        box->setFont(uiFont(9.75, true));
        setBackground(box, windowGreen());
        setCaptionColour(box, QColor(0x80, 0xFF, 0xFF));
        box->setChecked(true);
        // Runs after every change of the value, whether the user or the program made it.
        connect(box, &QCheckBox::toggled, this, [this, number] { limitRule(number); });
        Check1[static_cast<std::size_t>(number)] = box;
    }
}

void NumberPanel::buildButtonsAndLines(QWidget* area)
{
    Command2->setObjectName(u"Command2"_s);
    Command2->setGeometry(twipsRect(2640, 5700, 1215, 375));
    connect(Command2, &QPushButton::clicked, this, &NumberPanel::selectAll);
    Command4->setObjectName(u"Command4"_s);
    Command4->setGeometry(twipsRect(3960, 5700, 1335, 375));
    connect(Command4, &QPushButton::clicked, this, &NumberPanel::automaticChoice);

    addRule(area, 2520, Rule::Style::Solid, 2, u"PanelRuleTop"_s);
    int dotted = 0;
    for (const int top : {3240, 3720, 4200, 4680, 5160, 5640})
        addRule(area, top, Rule::Style::Dotted, 1, u"PanelRuleDotted%1"_s.arg(++dotted));
    addRule(area, 6120, Rule::Style::Solid, 2, u"PanelRuleBottom"_s);
}

bool NumberPanel::isOpen(int number) const
{
    return number >= 1 && number <= 43 && Check1[static_cast<std::size_t>(number)]->isChecked();
}

int NumberPanel::closedCount() const
{
    int closed = 0;
    for (int number = 1; number <= 43; ++number)
        closed += isOpen(number) ? 0 : 1;
    return closed;
}

QCheckBox* NumberPanel::box(int number) const
{
    return number >= 1 && number <= 43 ? Check1[static_cast<std::size_t>(number)] : nullptr;
}

void NumberPanel::limitRule(int index)
{
    if (closedCount() != maxClosed + 1)
        return;
    messages_.showMessage(Label1->window(), u"最大値を超えています！"_s, applicationTitle(),
                          MessageIcon::None);
    box(index)->setChecked(true);
}

void NumberPanel::selectAll()
{
    for (int number = 1; number <= 43; ++number)
        box(number)->setChecked(true);
}

QList<QWidget*> NumberPanel::tabChain() const
{
    QList<QWidget*> chain;
    for (int number = 1; number <= 43; ++number)
        chain.append(box(number));
    chain << Command2 << Command4;
    return chain;
}

void NumberPanel::automaticChoice()
{
    // Without draws there is nothing to choose from: say so and leave the boxes as they are.
    if (history_.empty()) {
        messages_.showMessage(Label1->window(),
                              u"過去の抽選データがないため、おまかせ設定はできません。"_s,
                              applicationTitle(), MessageIcon::Information);
        return;
    }
    selectAll();
    for (const int number : engine::automaticChoice(history_))
        box(number)->setChecked(false);
}

} // namespace belmora::ui
