#pragma once
// Fixed-width fields and page breaks of the column reports.
#include <QString>
#include <QtGlobal>
#include "printsurface.h"
#include "reportoutput.h"

// A right-aligned text of n characters: padded with blanks on the left; a
// longer value keeps its leftmost n characters.
inline QString rightFixed(const QString &value, int n)
{
    return value.size() >= n ? value.left(n) : QString(n - value.size(), QLatin1Char(' ')) + value;
}

// The page test before a block: past the page height less the margin, or a
// block taller than what is left of the drawing area, starts a new page, so
// no block runs off the foot of a sheet.
inline void breakBeforeBlock(ReportPages &pages, const PrintSurface &s, qsizetype lines, double margin)
{
    const double need = s.textHeight() * static_cast<double>(lines) + (s.pageHeight() - s.printableHeight());
    pages.breakIfFull(qMax(margin, need));
}
