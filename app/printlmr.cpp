/*
 * Writes a three-part heading line and a horizontal rule, with x measured from the left of the
 * printable area, so 0 is the left margin and printableWidth is the right one.
 */
#include "printlmr.h"

#include <cmath>
#include "printsurface.h"

namespace {
double middleSize(double size) { return size == 0 ? 14 : size; }

void writeMiddle(PrintSurface &s, const QString &middle, double size, double presentSize)
{
    s.setFontSize(middleSize(size));
    s.setBold(true);
    // Centred on the printable width: with a width of 11520 and a text 2000 wide, x is 5760 - 1000
    // = 4760.
    s.setCurrentX(s.printableWidth() / 2 - s.textWidth(middle) / 2);
    // writeLine ends the line before the size is restored, so the line advance uses the middle
    // font's height.
    s.writeLine(middle);
    s.setFontSize(presentSize);
    s.setBold(false);
}

void writeOuter(PrintSurface &s, const QString &left, const QString &right)
{
    s.setCurrentX(0);
    s.write(left);
    s.setCurrentX(s.printableWidth() - s.textWidth(right));
    s.write(right);
}
} // namespace

void PrintLeftMiddleRight(PrintSurface &s, const QString &left, const QString &middle, const QString &right,
                          double size)
{
    const double present = s.font().size;
    writeOuter(s, left.trimmed(), right.trimmed()); // both stay on the line: same y
    writeMiddle(s, middle.trimmed(), size, present);
}

void PrintLeftMiddleRightAligned(PrintSurface &s, const QString &left, const QString &middle,
                                 const QString &right, double size)
{
    const double present = s.font().size;
    const double h0 = s.textHeight(QStringLiteral("H"));
    s.setFontSize(middleSize(size));
    const double h1 = s.textHeight(QStringLiteral("H"));
    s.setFontSize(present);
    const double y0 = s.currentY();
    // Raising the outer texts by the height difference lines them up with the taller middle text:
    // with heights 240 and 336 they go 96 up, and abs keeps the shift upward even when the middle
    // font is smaller.
    s.setCurrentY(y0 - std::abs(h1 - h0));
    writeOuter(s, left.trimmed(), right.trimmed());
    s.setCurrentY(y0);
    writeMiddle(s, middle.trimmed(), size, present);
}

void PrintRuleLine(PrintSurface &s)
{
    s.endLine();
    const double y1 = std::nearbyint(s.currentY()); // halves to the even neighbour
    s.setDrawWidth(5);
    s.line(0, y1, s.printableWidth(), y1, 0);
    s.endLine();
}
