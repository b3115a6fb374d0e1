#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace belmora::ui {

// Places of controls are given in twips; 15 twips make one pixel at 96 dpi, and Qt scales the
// pixels for high-dpi screens.
inline constexpr int twipsPerPixel = 15;

constexpr int px(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

inline QPoint twipsPoint(int left, int top)
{
    return {px(left), px(top)};
}

inline QSize twipsSize(int width, int height)
{
    return {px(width), px(height)};
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsPoint(left, top), twipsSize(width, height)};
}

} // namespace belmora::ui
