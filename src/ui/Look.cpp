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

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {

namespace {

const QString faceName = u"ＭＳ Ｐゴシック"_s;

// Keeps the decoded icon for as long as the application object lives, so no window decodes
// the images again and none outlives the application.
class IconCache final : public QObject {
public:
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
    QRect rect = label->contentsRect();
    const int margin = label->margin();
    rect.adjust(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(u'x') / 2 - margin;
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
    static QPointer<IconCache> cache;
    if (cache.isNull()) {
        if (QCoreApplication::instance() == nullptr)
            return {};
        cache = new IconCache(QCoreApplication::instance());
    }
    return cache->icon;
}

QPixmap drawIconImage(QSize size, qreal pixelRatio)
{
    // The icon's drawing, on a square of 256 units.
    constexpr qreal side = 256;
    QPixmap image(size * pixelRatio);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / side, size.height() / side);
    const QRectF plate(8, 8, 240, 240);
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
    QFont digit(u"DejaVu Sans"_s);
    digit.setPixelSize(132);
    digit.setBold(true);
    QPainterPath six;
    six.addText(0, 0, digit, u"6"_s);
    const qreal advance = QFontMetricsF(digit).horizontalAdvance(u'6');
    painter.setBrush(QColor(0xFF, 0x00, 0x00));
    painter.drawPath(six.translated(128 - advance / 2, 176));
    return image;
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

void setCaptionColour(QWidget* widget, const QColor& colour)
{
    // The caption is drawn in WindowText; ticks and dots in Text, which stays the desktop's.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, greyedText());
    widget->setPalette(palette);
}

void greyWhenDisabled(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, greyedText());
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

void useDesktopMenuColours(QMenuBar* bar)
{
    // Every colour set explicitly, so that none is inherited from the window's green.
    const QPalette desktop = QApplication::palette(bar);
    QPalette palette = bar->palette();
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
    if (frame->findChild<QWidget*>(u"SingleBorder"_s, Qt::FindDirectChildrenOnly) == nullptr)
        new SingleBorder(frame);
}

QColor desktopFrameColour()
{
    return QApplication::palette().color(QPalette::WindowText);
}

bool textFitsLabel(const QLabel* label, int spare)
{
    const QRect available = textRect(label).adjusted(0, spare, 0, -spare);
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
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
    for (qreal points = font.pointSizeF(); points > 7.0;) {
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
    result.replace(u"\r\n"_s, u"\n"_s);
    return result;
}

} // namespace belmora::ui
