#pragma once
// Window sizes are given in twips: 15 twips to the pixel at 96 dpi.
#include <QPoint>
#include <QSize>
#include <cmath>

namespace Twips {
constexpr int perPixel = 15;

inline int toPixels(double twips) { return static_cast<int>(std::lround(twips / perPixel)); }
inline int fromPixels(int pixels) { return pixels * perPixel; }
inline QSize toPixels(double widthTwips, double heightTwips)
{
    return QSize(toPixels(widthTwips), toPixels(heightTwips));
}
inline QPoint pointToPixels(double xTwips, double yTwips)
{
    return QPoint(toPixels(xTwips), toPixels(yTwips));
}
}
