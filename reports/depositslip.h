#pragma once
// The deposit slip: the checks of the receipts for deposit, one line per run
// of consecutive receipts with one check text, cash summed apart, voided
// receipts left out. The grouping is worked out apart from the drawing.
#include <QList>
#include <QString>
#include "money.h"

class PrintSurface;

namespace depositslip {

struct Receipt {
    QString checkNum; // as stored
    QString payor;
    Money amount;     // the 27 fund columns, overage and refund
    bool voided = false;
};

struct Line {
    QString checkNum, payor; // of the run's last receipt
    Money amount;
};

// What the slip prints, in order: before each receipt a test of the page's
// foot, and the line of a run once the next run has begun (or at the end).
struct Step {
    enum class Kind { PageCheck, Line } kind = Kind::PageCheck;
    int line = -1; // index into lines
};

struct Slip {
    bool anyReceipt = false; // without one, nothing at all is printed
    QList<Line> lines;
    QList<Step> steps;
    int items = 0;
    Money checkTotal, cashTotal;
    Money depositTotal() const { return checkTotal + cashTotal; }
};

// Groups the receipts in their order. Check texts are compared without their
// outer blanks, letter case counting; a run whose text is "CASH" is cash.
Slip group(const QList<Receipt> &receipts);

struct Heading {
    QString title;        // the payments listed: "Taxpayer Receipts" and the like
    QString municipality; // Twpboro
    QString depositDate;  // mm/dd/yyyy
};

// Draws the slip, portrait letter in Arial, from its first heading to its
// totals; the caller ends the page and the document. Nothing when the slip
// has no receipt.
void draw(PrintSurface &s, const Slip &slip, const Heading &h);

} // namespace depositslip
