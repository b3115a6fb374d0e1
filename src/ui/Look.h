#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

#include <string>

class QFrame;
class QLabel;
class QMenuBar;
class QWidget;

namespace belmora::ui {

// The application title: every message box without a title of its own shows it.
QString applicationTitle();

// The program's icon, shared by all of its windows; its images are decoded once per process.
QIcon applicationIcon();

// The icon's image drawn afresh, stretched to the given size at the given pixel ratio: sharp at
// any size, and no image file is read for it.
QPixmap drawIconImage(QSize size, qreal pixelRatio);

// #008000, the background of every window.
inline QColor windowGreen()
{
    return QColor(0x00, 0x80, 0x00);
}

// The grey of a caption whose control is disabled.
inline QColor greyedText()
{
    return QColor(0x80, 0x80, 0x80);
}

// "ＭＳ Ｐゴシック" at the given point size, or the installed gothic that stands for it.
QFont uiFont(qreal points, bool bold = false);

// Decides which installed Japanese proportional gothic stands for "ＭＳ Ｐゴシック" when the face
// itself is missing; main() calls it once, before any window.
void registerFontSubstitutions();

// Green background and the program's icon for a top-level window.
void applyWindowLook(QWidget* window);

void setBackground(QWidget* widget, const QColor& colour);
void setForeground(QWidget* widget, const QColor& colour);

// The caption of a check box, option button or frame in a colour of its own, grey while
// disabled; boxes, ticks and dots keep the desktop's colours, also in the frame's children.
void setCaptionColour(QWidget* widget, const QColor& colour);

// A label's text in a colour of its own that turns grey while the label is disabled.
void greyWhenDisabled(QWidget* widget);

// The desktop's window background and text colours, as for a message area.
void useSystemWindowColours(QWidget* widget);

// The desktop's button face and button text colours, as for a number cell.
void useButtonFaceColours(QWidget* widget);

// Menu bars keep the desktop's colours, not the window's green.
void useDesktopMenuColours(QMenuBar* bar);

// A one-pixel plain border, the "single border" of labels, in the desktop's frame colour
// whatever colour the text has.
void setSingleBorder(QFrame* frame);

// The colour of such a border: the desktop's text colour, in which plain frames are drawn.
QColor desktopFrameColour();

// Lays a label's text out from the top left with the font's metrics. When it does not fit, the
// font steps down by quarter points (not below 7 points) to the largest size at which it fits
// with the same line breaks as at its own size; the label's place never changes.
void fitTextTopAligned(QLabel* label);

// Whether a label's text, laid out as the label lays it out, fits inside its contents.
bool textFitsLabel(const QLabel* label, int spare = 0);

// A core text (UTF-8, lines joined by CR LF) as Qt shows it (lines joined by LF).
QString fromCore(const std::string& text);

} // namespace belmora::ui
