#pragma once
// Drawing helpers the report's pages share.
#include <QString>
#include <cmath>
#include "money.h"
#include "printsurface.h"

namespace act169 {

inline const QString kAmountPattern = QStringLiteral("$###,###,###,##0.00");

// An amount as the report prints it: "-$1,234.50" when negative.
QString amountText(Money value);

// A whole twip, halves to even.
inline double wholeTwips(double v) { return std::nearbyint(v); }

// Writes `text` so that it ends at `right`, staying on the line.
void writeRightAligned(PrintSurface &s, const QString &text, double right);
// The same, ending the line.
void writeLineRightAligned(PrintSurface &s, const QString &text, double right);
// Writes `text` centred in the span from `left`, `width` wide (whole-twip width).
void writeCentred(PrintSurface &s, const QString &text, double left, double width, bool endLine);

// A rectangle filled white, then its outline: it wipes the rules inside it.
void whiteBand(PrintSurface &s, double x1, double y1, double x2, double y2);

} // namespace act169
