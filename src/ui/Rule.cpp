/*
 * Draws a solid or dotted horizontal line of the given colour, lineWidth pixels thick, across the
 * widget's whole width.
 */
#include "ui/Rule.h"

#include <QPainter>

namespace belmora::ui {

Rule::Rule(Style style, int lineWidth, const QColor& colour, QWidget* parent)
    : QWidget(parent), style_(style), lineWidth_(lineWidth), colour_(colour)
{
    // Clicks pass through to the controls beneath the line.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(lineWidth);
}

void Rule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(colour_, lineWidth_, style_ == Style::Dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // Centring the pen at half its width makes the stroke fill the fixed height exactly, and flat
    // caps keep it within the width.
    const qreal y = lineWidth_ / 2.0;
    painter.drawLine(QPointF(0, y), QPointF(width(), y));
}

} // namespace belmora::ui
