#pragma once
// The balance summary report's page as text lines, and the report drawn on a
// surface: one routine for every tax, on the printer and on the preview.
#include <QDate>
#include <QStringList>
#include "summary_figures.h"

class PrintSurface;

namespace summary {

// The 49 lines of one page (an empty text is an empty line): the heading with
// the page's label and number, then the figures.
QStringList pageLines(const PageFigures &figures, const Labels &labels, const QString &label, int pageNo,
                      const QDate &today);

// Draws every page of the report, each after the first on a new page.
// Returns the number of pages drawn.
int drawSummaryReport(PrintSurface &surface, const SummaryData &data, const QDate &today);

} // namespace summary
