/*
 * Builds the fixed-size version dialog. The constructor sets the window flags, font and size,
 * creates the labels, the two-strip separator and the OK button, and calls load last because load
 * writes into the labels. Positions are given in twips through the twips helpers, and colours
 * through setForeground and setBackground. Each widget's object name matches its public member.
 */
#include "ui/AboutWindow.h"

#include "app/Version.h"
#include "member/MakerContact.h"
#include "ui/Look.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

QFont aboutFont(qreal points, bool bold, bool italic, bool underline)
{
    // The base is uiFont with the given size and weight; italic and underline are added on top.
    QFont font = uiFont(points, bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QFont& font, const QColor& colour)
{
    // The label is parented to the dialog, so Qt deletes it together with the dialog.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    setForeground(label, colour);
    return label;
}

QString noticeText()
{
    // supportAddress is converted with its explicit length because a string_view need not end in a
    // NUL. The long text depends on lblDisclaimer's word wrap to fit.
    const std::string_view address = member::supportAddress;
    return u"予想結果につきまして当方は一切責任を負いかねますので御了承下さい。\n"_s +
           u"ご不明な点等がありましたら下記のアドレスまでご連絡下さい。　"_s +
           QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())) +
           u"\n当ソフトアップデート及び過去分析データの最新版につきましては"
           u"ヘルプメニュー内のダウンロードを御利用下さい。"_s;
}

// The grey-and-white separator: two lines 15 twips apart, drawn as filled strips.
struct LinePlace {
    int left;
    int top;
    int right;
    // left, top and right use the same units as the twips positions elsewhere. widthPixels is the
    // strip's height, already in pixels, so it is used unconverted.
    int widthPixels;
    QColor colour;
};
// A white strip two pixels high at top 2460 and a grey strip one pixel high at 2445.
const std::array<LinePlace, 2> linePlaces{{
    {105, 2460, 5654, 2, QColor(0xFF, 0xFF, 0xFF)},
    {90, 2445, 5654, 1, QColor(0x80, 0x80, 0x80)},
}};

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmAbout"_s);
    applyWindowLook(this);
    setFont(uiFont(9.75));
    // A fixed size keeps the absolute label positions valid, since the user cannot resize the
    // dialog.
    setFixedSize(twipsSize(5730, 4635));
    buildLabels();
    buildSeparator();
    buildButton();
    load();
}

void AboutWindow::buildLabels()
{
    picIcon = new QLabel(this);
    picIcon->setObjectName(u"picIcon"_s);
    picIcon->setGeometry(twipsRect(240, 240, 540, 540));
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setPixmap(applicationIcon().pixmap(32, 32));

    lblTitle = makeLabel(this, u"lblTitle"_s, aboutFont(9.75, false, false, true),
                         QColor(0x00, 0xFF, 0x00));
    lblTitle->setGeometry(twipsRect(1080, 240, 3885, 480));
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblVersion = makeLabel(this, u"lblVersion"_s, aboutFont(9.75, false, false, true),
                           QColor(0xFF, 0xFF, 0xFF));
    lblVersion->setGeometry(twipsRect(1050, 780, 3885, 225));

    lblDescription = makeLabel(this, u"lblDescription"_s, aboutFont(12, true, false, false),
                               QColor(0xFF, 0x00, 0xFF));
    lblDescription->setGeometry(twipsRect(1050, 1125, 4365, 810));
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setWordWrap(true);

    Label1 =
        makeLabel(this, u"Label1"_s, aboutFont(8.25, false, true, true), QColor(0xFF, 0xFF, 0xFF));
    Label1->setText(u"Produced by Orvanel"_s);
    Label1->setAlignment(Qt::AlignCenter);
    // Only the position is set; adjustSize then sizes the label to its text.
    Label1->move(twipsPoint(3540, 2160));
    Label1->adjustSize();

    lblDisclaimer = makeLabel(this, u"lblDisclaimer"_s, aboutFont(9.75, true, false, false),
                              QColor(0x00, 0xC0, 0xC0));
    lblDisclaimer->setGeometry(twipsRect(255, 2640, 5190, 1425));
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDisclaimer->setWordWrap(true);
}

void AboutWindow::buildSeparator()
{
    // Line1 and linePlaces both hold two items, so the index is valid in both.
    for (std::size_t index = 0; index < Line1.size(); ++index) {
        const LinePlace& place = linePlaces[index];
        auto* line = new QFrame(this);
        line->setObjectName(u"Line1_%1"_s.arg(index));
        // The width is the difference of the two converted edges, so it matches where each edge
        // lands.
        line->setGeometry(px(place.left), px(place.top), px(place.right) - px(place.left),
                          place.widthPixels);
        setBackground(line, place.colour);
        Line1[index] = line;
    }
}

void AboutWindow::buildButton()
{
    cmdOK = new QPushButton(u"OK"_s, this);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdOK->setFont(uiFont(9));
    cmdOK->setGeometry(twipsRect(2280, 4200, 1140, 345));
    cmdOK->setDefault(true);
    // OK is also the cancel button: Esc closes the dialog the same way (QDialog's reject).
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutWindow::load()
{
    setWindowTitle(applicationTitle() + u"のﾊﾞｰｼﾞｮﾝ情報"_s);
    lblVersion->setText(QString::fromStdString(app::versionText()));
    lblTitle->setText(applicationTitle());
    lblDescription->setText(u"ロト６　出目分析系大予想ソフトです。"_s);
    lblDisclaimer->setText(noticeText());
}

} // namespace belmora::ui
