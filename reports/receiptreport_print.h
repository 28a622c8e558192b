#pragma once
// The receipt report drawn on any surface: the printer, the preview picture
// or a recording. One routine per page element; the printed pages and the
// preview differ only where `Surface` says.
#include <QDateTime>
#include <functional>
#include "receiptreport_engine.h"

class PrintSurface;

namespace receiptreport {

struct DrawOptions {
    Surface surface = Surface::Printer;
    QDateTime now;
    // Called before each receipt and each void is handled (the window's progress boxes).
    std::function<void(const MoneyRow &row, bool isVoid)> progress;
};

// Draws the whole report from the first heading to the grand totals; the
// caller ends the page and the document.
void drawReport(PrintSurface &s, const Report &rep, const Captions &c, const DrawOptions &o);
// The same pages drawn while the receipts are read; a surface that aborts
// stops the reading.
void drawReport(PrintSurface &s, const ReportFeed &feed, const Captions &c, const DrawOptions &o);

} // namespace receiptreport
