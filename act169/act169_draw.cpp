/*
 * Text placement helpers shared by the report pages: amounts with the minus sign moved in front of
 * the dollar sign, text ended at a right edge or centred in a span, and a white box that blanks
 * whatever lies under it before drawing its outline.
 */
#include "act169_draw.h"

#include "format.h"

namespace act169 {

QString amountText(Money value)
{
    const QString text = formatNumber(value, kAmountPattern);
    // The pattern puts the sign after the dollar sign; the report wants it first.
    if (text.startsWith(QLatin1String("$-"))) return QStringLiteral("-$") + text.mid(2);
    return text;
}

void writeRightAligned(PrintSurface &s, const QString &text, double right)
{
    s.setCurrentX(wholeTwips(right - s.textWidth(text)));
    s.write(text);
}

void writeLineRightAligned(PrintSurface &s, const QString &text, double right)
{
    s.setCurrentX(wholeTwips(right - s.textWidth(text)));
    s.writeLine(text);
}

void writeCentred(PrintSurface &s, const QString &text, double left, double width, bool endLine)
{
    // Only the width is rounded, so the start may fall on a half twip: a 1001-twip text in a
    // 2000-twip span starts at left + 499.5.
    s.setCurrentX(left + (width - wholeTwips(s.textWidth(text))) / 2);
    if (endLine) s.writeLine(text);
    else s.write(text);
}

void whiteBand(PrintSurface &s, double x1, double y1, double x2, double y2)
{
    s.fillBox(x1, y1, x2, y2, bgr(255, 255, 255));
    s.box(x1, y1, x2, y2);
}

} // namespace act169
