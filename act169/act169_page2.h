#pragma once
// Page 2 of the monthly report ("C. Payment of Taxes": the month's
// remittances, lines 14 to 18, the taxing district's box and the signatures)
// and the remittance addendum, on the printer and on the preview.
#include <QString>
#include <vector>
#include "act169_figures.h"

class PrintSurface;

namespace act169 {

// One row of the remittance table.
struct RemittanceRow {
    QString date;        // mm/dd/yyyy
    QString transaction; // "RE - 07", "RE VOID - 07"
    Money amount;
};

// The rows a list shows: each entry with an amount, and for the school each
// non-zero void part right after its entry.
std::vector<RemittanceRow> remittanceRows(const RemittanceList &list);
// Whether the list is shown on page 2 rather than on the addendum.
inline bool fitsOnPage2(const RemittanceList &list) { return list.rowsNeeded() <= 8; }

// Where the preview differs from the printer: band heights, the frame's
// bottom, the line width, and the page 2 opening.
struct Page2Style {
    bool preview = false;
    double narrowBand = 428;   // line 14 heading, totals, line 17
    double line15Band = 678;
    double line16Band = 727;
    // The printer's second opening line is a small one: at 14 points the page
    // ran below the drawing area and the frame's fixed bottom struck the
    // line-17 total; a page this high ends its table above that bottom.
    double openingSecondSize = 1;
    int lineWidth = 10;
    static Page2Style printer() { return {}; }
    static Page2Style previewFor(Body body)
    {
        return {true, 445, 705, 735, body == Body::Municipal ? 1.0 : 14.0, 1};
    }
};

// Page 2 of a body; `total` is page 1's line 13. The printer page ends with
// a new page; the preview's next page follows below it.
void drawPage2(PrintSurface &s, Body body, const RemittanceList &list, Money total, const Page2Style &style);
// The addendum when the list does not fit on page 2; it goes on over further
// pages until every row is listed.
void drawAddendum(PrintSurface &s, const RemittanceList &list, Money total, const Page2Style &style);

} // namespace act169
