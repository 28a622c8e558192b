#pragma once
// Placing texts on the twip-positioned column reports (left for collection,
// ineligible Act 1): right alignment, centring between the margins, the
// dashed rule and counts written as bare numbers.
#include <QString>
#include <cmath>
#include "printsurface.h"

namespace lfcplace {

inline constexpr double kLeft = 500;
inline constexpr double kRight = 11000;

// A text's width in whole twips, a half to the even neighbour.
inline double wholeWidth(const PrintSurface &s, const QString &text) { return std::nearbyint(s.textWidth(text)); }

// Writes `text` at x and stays on the line.
inline void writeAt(PrintSurface &s, double x, const QString &text)
{
    s.setCurrentX(x);
    s.write(text);
}
// Writes `text` so that it ends at x.
inline void writeRightAt(PrintSurface &s, double x, const QString &text) { writeAt(s, x - wholeWidth(s, text), text); }
// Writes `text` centred between 500 and 11000.
inline void writeCentred(PrintSurface &s, const QString &text)
{
    writeAt(s, kLeft + (kRight - kLeft - wholeWidth(s, text)) / 2, text);
}
// Dashes from 500 while the position is left of 11000, then the line ends.
// Drawn as one text: the last dash starts left of 11000.
inline void dashRule(PrintSurface &s)
{
    const double dash = s.textWidth(QStringLiteral("-"));
    int n = 0;
    for (double x = kLeft; x < kRight && dash > 0; x += dash) ++n;
    s.setCurrentX(kLeft);
    s.writeLine(QString(n, QLatin1Char('-')));
}
// A count written as a number: a blank where a minus sign would stand, its
// digits and a blank behind.
inline QString bareNumber(qint64 n) { return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + QStringLiteral(" "); }

} // namespace lfcplace
