/*
 * Gives the windows their shared look: the application title and icon, the UI font, background and
 * text colours set through palettes, a single-line border overlay, and text fitting for labels.
 * registerFontSubstitutions resolves the font face once into a stored family that uiFont then
 * uses, so it should run before windows build their fonts. The icon is either drawn from vector
 * shapes or loaded once from resources into a cache owned by the application object. textRect
 * repeats QLabel's own text placement, so textFitsLabel and lineStarts measure the area the label
 * really uses.
 */
#include "ui/Look.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QTextLayout>
#include <QWidget>
#include <qdrawutil.h>

#include <climits>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {

namespace {

// The face every window asks for; it may not be installed.
const QString faceName = u"ＭＳ Ｐゴシック"_s;

// The installed family that stands for the face; naming it directly spares the font matcher
// an alias search for every font of every window.
QString& installedFace()
{
    // Starts as the face itself and is changed only by registerFontSubstitutions. Fonts made
    // before that keep the first value.
    static QString family = faceName;
    return family;
}

// Keeps the decoded icon for as long as the application object lives, so no window decodes
// the images again and none outlives the application.
class IconCache final : public QObject {
public:
    // Parented to the application, so the cache is deleted with it. The three sizes from resources
    // go into one icon, which picks among them.
    explicit IconCache(QObject* application) : QObject(application)
    {
        for (const int size : {32, 64, 256}) {
            const QString file = u":/icons/belmora-%1.png"_s.arg(size);
            icon.addPixmap(QPixmap(file));
        }
    }
    QIcon icon;
};

// Draws the single border over the label's own frame, which Qt draws in the text colour.
class SingleBorder final : public QWidget {
public:
    // Covers the whole frame as a child. Mouse events pass through and it paints no background, so
    // only its line shows over the label.
    explicit SingleBorder(QFrame* frame) : QWidget(frame)
    {
        setObjectName(u"SingleBorder"_s);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(frame->rect());
        frame->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Follows the frame's resizes, and returns false so that the frame still handles the event
        // itself.
        if (event->type() == QEvent::Resize && watched == parent())
            setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Exactly where the frame drew its own line, at any scale.
        const auto* frame = static_cast<const QFrame*>(parentWidget());
        qDrawPlainRect(&painter, frame->frameRect(), desktopFrameColour(), frame->lineWidth());
    }
};

// The rectangle in which a label lays out its text, as QLabel itself works it out.
QRect textRect(const QLabel* label)
{
    // The contents rect less the label's margin on all four sides.
    QRect rect = label->contentsRect();
    const int margin = label->margin();
    rect.adjust(margin, margin, -margin, -margin);
    int indent = label->indent();
    // A negative indent on a framed label means half the width of "x" less the margin; for
    // example, an x 8 pixels wide with margin 0 gives 4.
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(u'x') / 2 - margin;
    // The indent applies only on the sides the alignment names, so centred text keeps the full
    // rectangle.
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft)
            rect.setLeft(rect.left() + indent);
        if (align & Qt::AlignRight)
            rect.setRight(rect.right() - indent);
        if (align & Qt::AlignTop)
            rect.setTop(rect.top() + indent);
        if (align & Qt::AlignBottom)
            rect.setBottom(rect.bottom() - indent);
    }
    return rect;
}

} // namespace

QString applicationTitle()
{
    return u"ベルモラ"_s;
}

QIcon applicationIcon()
{
    // A guarded pointer that turns null when the application deletes the cache, so a later call
    // under a new application builds a new cache.
    static QPointer<IconCache> cache;
    if (cache.isNull()) {
        // Without an application object there is nothing to own the cache, so a null icon is
        // returned.
        if (QCoreApplication::instance() == nullptr)
            return {};
        cache = new IconCache(QCoreApplication::instance());
    }
    return cache->icon;
}

namespace {

// The outline of the icon's "6" (DejaVu Sans Bold, 132 units, in place on the 256-unit square),
// so that drawing the logo loads no font: M moves, L draws a line, C starts a cubic curve whose
// two further points are D.
enum Step { M, L, C, D };
struct OutlinePoint {
    Step step;
    qreal x;
    qreal y;
};
constexpr OutlinePoint sixOutline[] = {
    {M, 129.84, 128.50}, {C, 125.50, 128.50}, {D, 122.24, 129.91}, {D, 120.07, 132.72},
    {C, 117.90, 135.53}, {D, 116.81, 139.76}, {D, 116.81, 145.39}, {C, 116.81, 151.02},
    {D, 117.90, 155.23}, {D, 120.07, 158.05}, {C, 122.24, 160.86}, {D, 125.50, 162.27},
    {D, 129.84, 162.27}, {C, 134.22, 162.27}, {D, 137.49, 160.86}, {D, 139.66, 158.05},
    {C, 141.84, 155.23}, {D, 142.92, 151.02}, {D, 142.92, 145.39}, {C, 142.92, 139.76},
    {D, 141.84, 135.53}, {D, 139.66, 132.72}, {C, 137.49, 129.91}, {D, 134.22, 128.50},
    {D, 129.84, 128.50}, {M, 160.52, 82.28},  {L, 160.52, 100.08}, {C, 156.43, 98.14},
    {D, 152.59, 96.71},  {D, 148.98, 95.79},  {C, 145.37, 94.87},  {D, 141.84, 94.41},
    {D, 138.41, 94.41},  {C, 131.02, 94.41},  {D, 125.27, 96.46},  {D, 121.14, 100.56},
    {C, 117.02, 104.67}, {D, 114.61, 110.76}, {D, 113.92, 118.83}, {C, 116.76, 116.72},
    {D, 119.83, 115.15}, {D, 123.13, 114.09}, {C, 126.44, 113.04}, {D, 130.05, 112.52},
    {D, 133.97, 112.52}, {C, 143.80, 112.52}, {D, 151.74, 115.39}, {D, 157.77, 121.15},
    {C, 163.81, 126.90}, {D, 166.83, 134.44}, {D, 166.83, 143.77}, {C, 166.83, 154.08},
    {D, 163.46, 162.34}, {D, 156.71, 168.55}, {C, 149.97, 174.77}, {D, 140.92, 177.88},
    {D, 129.58, 177.88}, {C, 117.08, 177.88}, {D, 107.40, 173.65}, {D, 100.55, 165.20},
    {C, 93.69, 156.76},  {D, 90.27, 144.78},  {D, 90.27, 129.27},  {C, 90.27, 113.37},
    {D, 94.27, 100.88},  {D, 102.29, 91.79},  {C, 110.30, 82.70},  {D, 121.29, 78.16},
    {D, 135.25, 78.16},  {C, 139.68, 78.16},  {D, 143.97, 78.50},  {D, 148.14, 79.19},
    {C, 152.31, 79.88},  {D, 156.43, 80.91},  {D, 160.52, 82.28}};

// Replays the outline. M starts a subpath and L draws a line. C reads the next two points as
// second control point and end, and i += 2 skips them, so D entries are read only through C.
QPainterPath sixPath()
{
    QPainterPath path;
    for (std::size_t i = 0; i < std::size(sixOutline); ++i) {
        const OutlinePoint& point = sixOutline[i];
        if (point.step == M) {
            path.moveTo(point.x, point.y);
        } else if (point.step == L) {
            path.lineTo(point.x, point.y);
        } else if (point.step == C) {
            const OutlinePoint& second = sixOutline[i + 1];
            const OutlinePoint& end = sixOutline[i + 2];
            path.cubicTo(point.x, point.y, second.x, second.y, end.x, end.y);
            i += 2;
        }
    }
    return path;
}

} // namespace

QPixmap drawIconImage(QSize size, qreal pixelRatio)
{
    // The icon's drawing, on a square of 256 units.
    constexpr qreal side = 256;
    // The pixmap holds size × ratio device pixels, and the set ratio lets the painter work in
    // logical units; for example, 32 by 32 at ratio 2 makes 64 by 64 pixels.
    QPixmap image(size * pixelRatio);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 256-unit drawing onto the size. At 32 the scale is 0.125, so the plate from 8 to
    // 248 lands on 1 to 31.
    painter.scale(size.width() / side, size.height() / side);
    const QRectF plate(8, 8, 240, 240);
    // Layers in order, each drawn over the last: the green plate, its yellow edge, the white disk
    // with its dark edge, a translucent highlight, two small dots, and finally the red six.
    painter.setPen(Qt::NoPen);
    painter.setBrush(windowGreen());
    painter.drawRoundedRect(plate, 40, 40);
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0x00), 8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(plate, 40, 40);
    painter.setPen(QPen(QColor(0x00, 0x40, 0x00), 6));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(128, 132), 88, 88);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xB3));
    painter.drawEllipse(QPointF(100, 100), 22, 22);
    painter.setBrush(QColor(0xFF, 0xFF, 0x00));
    painter.drawEllipse(QPointF(206, 52), 10, 10);
    painter.setBrush(QColor(0xFF, 0x00, 0xFF));
    painter.drawEllipse(QPointF(50, 206), 10, 10);
    painter.setBrush(QColor(0xFF, 0x00, 0x00));
    painter.drawPath(sixPath());
    return image;
}

QFont uiFont(qreal points, bool bold)
{
    // Uses the family resolved at call time, so a font made before registerFontSubstitutions asks
    // for the face itself.
    QFont font(installedFace());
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
    // The face itself is installed, so nothing needs substituting.
    if (installed.contains(faceName)) {
        installedFace() = faceName;
        return;
    }
    // Keeps the installed candidates in the listed order, so the first one present becomes the
    // family used.
    candidates.removeIf([&](const QString& family) { return !installed.contains(family); });
    // None of the listed faces is installed, so the first family the font database lists for
    // Japanese writing is used, if there is one.
    if (candidates.isEmpty()) {
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        if (!japanese.isEmpty())
            candidates << japanese.first();
    }
    if (!candidates.isEmpty()) {
        // Later requests for the face resolve to the candidates. With no candidate at all, the
        // stored family stays the face name.
        QFont::insertSubstitutions(faceName, candidates);
        installedFace() = candidates.first();
    }
}

void applyWindowLook(QWidget* window)
{
    setBackground(window, windowGreen());
    // Every window gets the green background and the shared icon.
    window->setWindowIcon(applicationIcon());
}

void setBackground(QWidget* widget, const QColor& colour)
{
    // Buttons (check boxes, options) fill with the Button role, other widgets with Window.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    // The widget's own background role is set too, which for buttons is Button; auto-fill makes
    // the widget paint it.
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setForeground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // All three text roles are set, so labels, buttons and edit boxes each take the colour.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void setCaptionColour(QWidget* widget, const QColor& colour)
{
    // The caption is drawn in WindowText; ticks and dots in Text, which stays the desktop's.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
    // The colour above was set for every group, so the disabled caption is turned back to grey.
    greyWhenDisabled(widget);
}

void greyWhenDisabled(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, greyedText());
    widget->setPalette(palette);
}

void useSystemWindowColours(QWidget* widget)
{
    // Taken from the application palette rather than the widget's, so a parent's green does not
    // carry over.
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

void useDesktopMenuColours(QMenuBar* bar)
{
    // Every colour set explicitly, so that none is inherited from the window's green.
    const QPalette desktop = QApplication::palette(bar);
    QPalette palette = bar->palette();
    // Copies every colour role in all three groups from the application palette for menu bars.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            if (colourRole != QPalette::NoRole)
                palette.setColor(group, colourRole, desktop.color(group, colourRole));
        }
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);
}

void setSingleBorder(QFrame* frame)
{
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    // Keeps at most one overlay per frame: a repeat call finds the existing direct child by its
    // object name.
    if (frame->findChild<QWidget*>(u"SingleBorder"_s, Qt::FindDirectChildrenOnly) == nullptr)
        new SingleBorder(frame);
}

QColor desktopFrameColour()
{
    // The application palette's text colour, not the label's, so a coloured label still gets a
    // border in the desktop colour.
    return QApplication::palette().color(QPalette::WindowText);
}

bool textFitsLabel(const QLabel* label, int spare)
{
    // spare is taken off both top and bottom; for example, 2 on an area 20 pixels high leaves 16.
    const QRect available = textRect(label).adjusted(0, spare, 0, -spare);
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    // Measured in a very tall box at the available width, so wrapped text is never cut off and its
    // full height is compared.
    const QRect needed = label->fontMetrics().boundingRect(
        QRect(0, 0, available.width(), INT_MAX / 2), flags, label->text());
    return needed.width() <= available.width() && needed.height() <= available.height();
}

namespace {

// Where the label breaks its text into lines, at its current font.
QList<int> lineStarts(const QLabel* label)
{
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const int width = textRect(label).width();
    QList<int> starts;
    layout.beginLayout();
    // Each line gets the label's text width, and the recorded start offsets show where the lines
    // break.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.append(line.textStart());
    }
    layout.endLayout();
    return starts;
}

} // namespace

void fitTextTopAligned(QLabel* label)
{
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(0);
    label->setIndent(0);
    // The text's spacing decides its lines at the given size; a smaller size keeps those lines.
    const QList<int> lines = lineStarts(label);
    QFont font = label->font();
    // Steps down by 0.25 points while the size is above 7. From 9, the last size checked is 7.25;
    // if that fails too, the label is left at 7.0 without a check. A starting size at or below 7
    // is left alone.
    for (qreal points = font.pointSizeF(); points > 7.0;) {
        // A size is accepted only if the text fits and breaks at the same places as at the start.
        if (textFitsLabel(label) && lineStarts(label) == lines)
            return;
        points -= 0.25;
        font.setPointSizeF(points);
        label->setFont(font);
    }
}

QString fromCore(const std::string& text)
{
    QString result = QString::fromStdString(text);
    // CRLF pairs become LF, the only line break Qt labels honour; a lone CR is left as it is.
    result.replace(u"\r\n"_s, u"\n"_s);
    return result;
}

} // namespace belmora::ui
