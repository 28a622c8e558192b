#pragma once
// What the column reports share: the collector's heading data, the
// fixed-width fields of their lines, the page test before a block and the
// drawing of ready lines.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <initializer_list>
#include <utility>
#include "printsurface.h"
#include "reportoutput.h"

namespace reportfields {

// The collector's district row, Millfile tax year, municipality and its
// special taxes (TaxKey order), read once per run.
struct Collector {
    QString district, ward, taxYear;
    QString municipality, btFlag;
    QStringList specialTaxes; // Desc1 of up to three Spectax rows
    bool is350() const { return district + ward == QLatin1String("350"); }
};
Collector loadCollector();

QString blanks(int n);
// A line of `width` blanks with each text placed from its column (1-based).
QString placed(int width, std::initializer_list<std::pair<int, QString>> texts);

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

// Writes each line at the surface's left edge, one under the other.
void drawLines(PrintSurface &s, const QStringList &lines);
// Writes a line of a column report from the current position and ends it:
// a line that would run past the drawing area (figures near a billion widen
// their fields) is set smaller, down to 7 points, then cut; the others as
// they are.
void writeWithinPage(PrintSurface &s, const QString &line);
void writeWithinPage(PrintSurface &s, const QStringList &lines);

} // namespace reportfields
