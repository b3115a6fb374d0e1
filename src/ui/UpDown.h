#pragma once

#include <QWidget>

class QToolButton;

namespace belmora::ui {

// A horizontal spin control: two arrow buttons side by side, the left one steps the value back
// and the right one forward, never beyond the limits. Qt offers no such control.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    int value() const noexcept { return value_; }
    int minimum() const noexcept { return minimum_; }
    int maximum() const noexcept { return maximum_; }

    // A maximum below the minimum is taken as the minimum; the value is kept inside the limits.
    void setRange(int minimum, int maximum);

    // Clamped to the limits; valueChanged only when the value really changes.
    void setValue(int value);

    // What the arrows do: one step back (negative) or forward, never beyond the limits.
    void stepBy(int steps);

signals:
    void valueChanged(int value);

private:
    QToolButton* makeArrow(Qt::ArrowType arrow, const QString& name, int step);

    int minimum_ = 0;
    int maximum_ = 10;
    int value_ = 0;
};

} // namespace belmora::ui
