#include "ui/Look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QPalette>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {

namespace {
const QString faceName = u"ＭＳ Ｐゴシック"_s;
}

QString applicationTitle()
{
    return u"ベルモラ"_s;
}

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {32, 64, 256})
        icon.addFile(u":/icons/belmora-%1.png"_s.arg(size), QSize(size, size));
    return icon;
}

QFont uiFont(qreal points, bool bold)
{
    QFont font(faceName);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void registerFontSubstitutions()
{
    // Proportional gothics first, as the face asked for is a proportional one.
    QStringList candidates{u"IPAPGothic"_s, u"IPA Pゴシック"_s, u"Noto Sans CJK JP"_s,
                           u"VL PGothic"_s, u"IPAGothic"_s,     u"TakaoPGothic"_s};
    const QStringList installed = QFontDatabase::families();
    candidates.removeIf([&](const QString& family) { return !installed.contains(family); });
    if (candidates.isEmpty()) {
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        if (!japanese.isEmpty())
            candidates << japanese.first();
    }
    if (!candidates.isEmpty())
        QFont::insertSubstitutions(faceName, candidates);
}

void applyWindowLook(QWidget* window)
{
    setBackground(window, windowGreen());
    window->setWindowIcon(applicationIcon());
}

void setBackground(QWidget* widget, const QColor& colour)
{
    // Buttons (check boxes, options) fill with the Button role, other widgets with Window.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setForeground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void useSystemWindowColours(QWidget* widget)
{
    const QPalette system = QApplication::palette();
    setBackground(widget, system.color(QPalette::Base));
    setForeground(widget, system.color(QPalette::Text));
}

void useButtonFaceColours(QWidget* widget)
{
    const QPalette system = QApplication::palette();
    setBackground(widget, system.color(QPalette::Button));
    setForeground(widget, system.color(QPalette::ButtonText));
}

void setSingleBorder(QFrame* frame)
{
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
}

QString fromCore(const std::string& text)
{
    QString result = QString::fromStdString(text);
    result.replace(u"\r\n"_s, u"\n"_s);
    return result;
}

} // namespace belmora::ui
