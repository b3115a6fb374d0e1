#pragma once

#include <QColor>
#include <QWidget>

namespace belmora::ui {

// A horizontal rule drawn across its own width: the lines that separate parts of a window.
class Rule final : public QWidget {
    Q_OBJECT
public:
    enum class Style { Solid, Dotted };

    Rule(Style style, int lineWidth, const QColor& colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
    int lineWidth_;
    QColor colour_;
};

} // namespace belmora::ui
