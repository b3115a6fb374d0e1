/*
 * Holds an integer kept between a minimum and a maximum, stepped by two auto-repeating arrow
 * buttons. Every change, whether from an arrow, setValue or a narrowed range, goes through
 * setValue, which clamps the value and emits valueChanged only on a real change.
 */
#include "ui/UpDown.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {

UpDown::UpDown(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The back arrow is added first, so it sits on the left.
    layout->addWidget(makeArrow(Qt::LeftArrow, u"backArrow"_s, -1));
    layout->addWidget(makeArrow(Qt::RightArrow, u"forwardArrow"_s, 1));
}

QToolButton* UpDown::makeArrow(Qt::ArrowType arrow, const QString& name, int step)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true); // holding an arrow keeps stepping, as spin controls do
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(button, &QToolButton::clicked, this, [this, step] { stepBy(step); });
    return button;
}

void UpDown::stepBy(int steps)
{
    // Clamped before adding, so that stepping at a limit cannot overflow.
    const long long target = static_cast<long long>(value_) + steps;
    setValue(static_cast<int>(std::clamp<long long>(target, minimum_, maximum_)));
}

void UpDown::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    // Re-clamps the current value: a range of 5..8 pulls a value of 2 up to 5 and emits
    // valueChanged(5).
    setValue(value_);
}

void UpDown::setValue(int value)
{
    const int clamped = std::clamp(value, minimum_, maximum_);
    if (clamped == value_)
        return;
    value_ = clamped;
    emit valueChanged(value_);
}

} // namespace belmora::ui
