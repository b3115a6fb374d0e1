#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

#include <string>

class QFrame;
class QWidget;

namespace belmora::ui {

// The application title: every message box without a title of its own shows it.
QString applicationTitle();

// The program's icon, shared by all of its windows.
QIcon applicationIcon();

// #008000, the background of every window.
inline QColor windowGreen()
{
    return QColor(0x00, 0x80, 0x00);
}

// "ＭＳ Ｐゴシック" at the given point size; main() maps the face to a Japanese gothic present.
QFont uiFont(qreal points, bool bold = false);

// Lets "ＭＳ Ｐゴシック" resolve to a Japanese proportional gothic that is installed.
void registerFontSubstitutions();

// Green background and the program's icon for a top-level window.
void applyWindowLook(QWidget* window);

void setBackground(QWidget* widget, const QColor& colour);
void setForeground(QWidget* widget, const QColor& colour);

// The desktop's window background and text colours, as for a message area.
void useSystemWindowColours(QWidget* widget);

// The desktop's button face and button text colours, as for a number cell.
void useButtonFaceColours(QWidget* widget);

// A one-pixel plain border, the "single border" of labels.
void setSingleBorder(QFrame* frame);

// A core text (UTF-8, lines joined by CR LF) as Qt shows it (lines joined by LF).
QString fromCore(const std::string& text);

} // namespace belmora::ui
