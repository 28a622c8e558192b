/*
 * Draws page 2 of the monthly report and, when the remittance list is too long for page 2, an
 * addendum that carries the list over as many pages as it needs. Every helper reads and moves the
 * surface's current y, so they must run in the order drawPage2 and drawAddendum call them: the
 * frame is drawn first, then bands, rows and rules are laid from the top down. Page2Style supplies
 * band heights, line width and the opening size for the printer or the preview. On the printer
 * each part starts at y 0 and ends with a new page; in the preview each part starts where the
 * previous one left y.
 */
#include "act169_page2.h"

#include "act169_draw.h"
#include "format.h"

namespace act169 {

namespace {

// Left and right edges of the frame; every full-width band and rule runs between them.
constexpr double kLeft = 420;
constexpr double kRight = 14500;
// Columns of the remittance table, for centring.
constexpr double kColLeft[4] = {420, 3625, 7250, 10875};
// The first column is narrower because it starts at kLeft: 420 + 3205 = 3625, the next column's
// left.
constexpr double kColWidth[4] = {3205, 3625, 3625, 3625};
// Fixed frame bottom on the printer; the preview frame instead ends kPreviewFrameHeight below its
// own top.
constexpr double kPage2Bottom = 8293;
constexpr double kPreviewFrameHeight = 8065;
// Room kept at the foot of a page for the addendum's total row.
constexpr double kFootRoom = 1200;

// Moves the current y by `by`; negative values step back up so that something can be drawn over a
// spot already passed.
void down(PrintSurface &s, double by) { s.setCurrentY(s.currentY() + by); }

// Draws a horizontal rule at the current y from the frame's left edge to x2 without moving y, so
// callers pair it with down().
void rule(PrintSurface &s, double x2)
{
    const double y = s.currentY();
    s.line(kLeft, y, x2, y);
}

// Writes two blank lines above the frame, at 6 points and then at secondSize; their heights decide
// how far down the frame's top falls.
void opening(PrintSurface &s, double secondSize)
{
    s.setCurrentX(500);
    s.setFontName(QStringLiteral("ARIAL"));
    s.setFontSize(6);
    s.endLine();
    s.setFontSize(secondSize);
    s.endLine();
}

// Paints a 750-high band across the frame from `top` and writes the title 225 into it. It leaves y
// at the band's foot and sets the font back to 10 points for the lines below.
void titleBand(PrintSurface &s, double top, const QString &title)
{
    s.setFontSize(14);
    s.setCurrentY(top);
    whiteBand(s, kLeft, top, kRight, top + 750);
    s.setCurrentY(top + 225);
    s.setCurrentX(550);
    s.writeLine(title);
    s.setCurrentY(top + 750);
    s.setFontSize(10);
}

// Writes the line number at x 550 and its label at 950; endLine says whether the label closes the
// line or more text follows on it.
void numberAndLabel(PrintSurface &s, const QString &number, const QString &label, bool endLine)
{
    s.setCurrentX(550);
    s.write(number);
    s.setCurrentX(950);
    if (endLine) s.writeLine(label);
    else s.write(label);
}

// A white band from the current y, `height` high and `right` wide, with the
// line's number and label `offset` below its top.
void bandWithLabel(PrintSurface &s, double right, double height, double offset, const QString &number,
                   const QString &label, bool endLine)
{
    // The band's top is rounded with wholeTwips, and the label's offset is measured from that
    // rounded top.
    const double y0 = wholeTwips(s.currentY());
    whiteBand(s, kLeft, y0, right, y0 + height);
    s.setCurrentY(y0 + offset);
    numberAndLabel(s, number, label, endLine);
}

void line14Band(PrintSurface &s, const Page2Style &st)
{
    bandWithLabel(s, kRight, st.narrowBand, 100, QStringLiteral("14."),
                  QStringLiteral("Amount Remitted During the Month (*)"), true);
    down(s, 100);
    rule(s, kRight);
}

// Writes the four headings centred in their columns; only the fourth ends the line, so all four
// share one baseline. A rule follows 100 below, then 25 of space before the first row.
void columnHeadings(PrintSurface &s)
{
    const char *heads[4] = {"Date", "Transaction #", "Amount", "TOTAL ALL TAXES"};
    for (int c = 0; c < 4; ++c) writeCentred(s, QLatin1String(heads[c]), kColLeft[c], kColWidth[c], c == 3);
    down(s, 100);
    rule(s, kRight);
    down(s, 25);
}

// Draws space, a rule and space between rows; the rule stops at 10875, so column 4 gets no row
// rules.
void rowRule(PrintSurface &s)
{
    down(s, 25);
    rule(s, 10875);
    down(s, 25);
}

// Writes the date and transaction centred without ending the line, then the amount right-aligned
// 250 inside column 3's right edge, which ends the line.
void row(PrintSurface &s, const RemittanceRow &r)
{
    writeCentred(s, r.date, kColLeft[0], kColWidth[0], false);
    writeCentred(s, r.transaction, kColLeft[1], kColWidth[1], false);
    writeLineRightAligned(s, amountText(r.amount), 10875 - 250);
    rowRule(s);
}

// The white band covers only columns 1 and 2; "Total" is right-aligned in column 3 and the amount
// in column 4, both 250 in from their columns' right edges.
void totalRow(PrintSurface &s, Money total, const Page2Style &st)
{
    const double y0 = wholeTwips(s.currentY());
    whiteBand(s, kLeft, y0, 7250, y0 + st.narrowBand);
    s.setCurrentY(y0 + 100);
    writeRightAligned(s, QStringLiteral("Total"), 10875 - 250);
    writeLineRightAligned(s, amountText(total), kRight - 250);
    down(s, 100);
    rule(s, kRight);
}

// The table always takes eight row slots: rows are printed only when the whole list fits, and
// blank rows pad the rest. Example: three rows printed leave r = 1..5 blank; a list that does not
// fit prints none and leaves all eight blank.
void remittanceTable(PrintSurface &s, Body body, const RemittanceList &list)
{
    const bool fits = fitsOnPage2(list);
    int printed = 0;
    if (fits)
        for (const RemittanceRow &r : remittanceRows(list)) {
            row(s, r);
            ++printed;
        }
    // The school's page sends the reader to the addendum in column 4.
    const bool note = !fits && body == Body::School;
    // In that case, blank slots 3 to 5 carry these three lines in column 4.
    const char *notes[3] = {"SEE ATTACHED ADDENDUM", "FOR", "ITEMIZED DISTRIBUTIONS"};
    for (int r = 1; r <= 8 - printed; ++r) {
        if (note && r >= 3 && r <= 5) writeCentred(s, QLatin1String(notes[r - 3]), kColLeft[3], kColWidth[3], true);
        else s.endLine();
        rowRule(s);
    }
    // Steps back onto the last row rule, so this full-width rule redraws it across column 4 as the
    // table's foot.
    down(s, -25);
    rule(s, kRight);
}

void lines15To17(PrintSurface &s, Money total, const Page2Style &st)
{
    const double y0 = wholeTwips(s.currentY());
    whiteBand(s, kLeft, y0, 10875, y0 + st.line15Band);
    s.setCurrentY(y0 + 100);
    writeCentred(s, QStringLiteral("Transaction #"), kColLeft[2], kColWidth[2], true);
    down(s, -100);
    numberAndLabel(s, QStringLiteral("15."),
                   QStringLiteral("Amount Paid with this Report Applicable to this Reporting Month"), true);
    down(s, -100);
    writeCentred(s, QStringLiteral("_______________"), kColLeft[2], kColWidth[2], true);
    down(s, 100);
    rule(s, kRight);

    bandWithLabel(s, 10875, st.line16Band, 250, QStringLiteral("16."), QStringLiteral("Total Remitted This Month"),
                  false);
    writeLineRightAligned(s, amountText(total), kRight - 250);
    down(s, 250);
    rule(s, kRight);

    bandWithLabel(s, 10875, st.narrowBand, 100, QStringLiteral("17."),
                  QStringLiteral("List Other Credit Adjustments (*)"), true);
    down(s, 100);
    rule(s, 10875);
    down(s, 100);
    const char *heads[3] = {"Parcel #", "Name", "Amount"};
    for (int c = 0; c < 3; ++c) writeCentred(s, QLatin1String(heads[c]), kColLeft[c], kColWidth[c], c == 2);
    down(s, 100);
    rule(s, 10875);
    // Leaves four blank rows for credit adjustments, then a Total with only a dollar sign to fill
    // in.
    for (int r = 0; r < 4; ++r) {
        s.endLine();
        rowRule(s);
    }
    writeRightAligned(s, QStringLiteral("Total"), 7250 - 250);
    s.setCurrentX(7500);
    s.writeLine(QStringLiteral("$"));
    down(s, 25);
    rule(s, 10875);
}

void line18AndSignatures(PrintSurface &s)
{
    s.endLine();
    down(s, 100);
    s.setCurrentX(500);
    s.write(QStringLiteral("18."));
    s.setCurrentX(900);
    s.writeLine(QStringLiteral("Interest Earnings (If Applicable)          $ __________________"));
    s.endLine();

    const double b = s.currentY();
    s.fillBox(kLeft, b, 7250, b + 2500, bgr(0, 255, 255));
    s.box(kLeft, b, 7250, b + 2500);
    s.setCurrentY(b + 100);
    s.setUnderline(true);
    writeCentred(s, QStringLiteral("TAXING DISTRICT USE (OPTIONAL)"), kLeft, 6830, true);
    s.setUnderline(false);
    const char *captions[4] = {"Carryover from Previous Month", "Amount Collected This Month",
                               "Less Amount Paid This Month", "Ending Balance"};
    for (const char *c : captions) {
        s.endLine();
        s.setCurrentX(475);
        s.write(QLatin1String(c));
        s.setCurrentX(4250);
        s.writeLine(QStringLiteral("$ __________________"));
    }

    // Going back to the box's top lays the right half beside the box rather than below it.
    s.setCurrentY(b);
    s.line(7550, b, 14200, b);
    s.setCurrentY(b + 100);
    writeCentred(s, QStringLiteral("Tax Collector"), 7250 + 150, 3625, false);
    writeCentred(s, QStringLiteral("Date"), 10875 + 150, 3625, true);
    s.endLine();
    s.setCurrentX(7800);
    s.writeLine(QStringLiteral("I verify this is a complete and accurate reporting of the balance"));
    s.setCurrentX(7800);
    s.writeLine(QStringLiteral("collectable, taxes collected and remitted for the month."));
    s.endLine();
    s.endLine();
    s.setCurrentX(7550);
    s.writeLine(QStringLiteral("Received by (taxing district): ____________________________________"));
    s.endLine();
    s.setCurrentX(7550);
    s.writeLine(QStringLiteral("Title: _________________________________  Date: ________________"));
    s.endLine();
    writeCentred(s, QStringLiteral("I acknowledge the receipt of this report."), 7250, 7250, true);
}

// The addendum's frame around one page's part of the table.
void addendumFrame(PrintSurface &s, double top, double firstRuleBottom, double bottom, int lineWidth)
{
    s.setDrawWidth(lineWidth);
    s.box(kLeft, top, kRight, bottom);
    // The first column's divider stops at firstRuleBottom, so on the last page it ends above the
    // total row, whose band spans columns 1 and 2. The other dividers run to the bottom.
    s.line(3635, top, 3635, firstRuleBottom);
    s.line(7250, top, 7250, bottom);
    s.line(10875, top, 10875, bottom);
}

} // namespace

// Builds up to two rows per entry: one for a non-zero amount and one for a non-zero void amount;
// an entry with both zero gives none. The number is padded to two digits: disbNum 7 gives "RE -
// 07", while 123 stays "123".
std::vector<RemittanceRow> remittanceRows(const RemittanceList &list)
{
    std::vector<RemittanceRow> rows;
    for (const Remittance &e : list.entries) {
        const QString date = toScreenDate(e.disbDate);
        const QString number = QStringLiteral("%1").arg(e.disbNum, 2, 10, QLatin1Char('0'));
        if (e.amount != Money()) rows.push_back({date, QStringLiteral("RE - ") + number, e.amount});
        if (e.voidAmount != Money()) rows.push_back({date, QStringLiteral("RE VOID - ") + number, e.voidAmount});
    }
    return rows;
}

void drawPage2(PrintSurface &s, Body body, const RemittanceList &list, Money total, const Page2Style &st)
{
    // The printer page starts at the top; the preview continues below whatever was drawn before
    // it.
    if (!st.preview) s.setCurrentY(0);
    opening(s, st.openingSecondSize);
    const double top = wholeTwips(s.currentY());
    // The printer frame ends at a fixed y whatever its top; the preview frame keeps a fixed height
    // below its top.
    const double bottom = st.preview ? top + kPreviewFrameHeight : kPage2Bottom;
    s.setDrawWidth(st.lineWidth);
    s.box(kLeft, top, kRight, bottom);
    // The frame and column dividers come before any band, so the bands drawn later lie over them.
    for (double x : {3635.0, 7250.0, 10875.0}) s.line(x, top, x, bottom);

    titleBand(s, top, QStringLiteral("C. Payment of Taxes"));
    line14Band(s, st);
    down(s, 100);
    columnHeadings(s);
    remittanceTable(s, body, list);
    totalRow(s, total, st);
    lines15To17(s, total, st);
    line18AndSignatures(s);
    // Only the printer breaks the page; in the preview, the addendum continues below on the same
    // surface.
    if (!st.preview) s.newPage();
}

void drawAddendum(PrintSurface &s, const RemittanceList &list, Money total, const Page2Style &st)
{
    // Nothing is drawn when page 2 already lists the rows; this is the same test remittanceTable
    // uses.
    if (fitsOnPage2(list)) return;
    // Rows stop at this y, which leaves kFootRoom for the closing rule and the total row.
    const double limit = s.printableHeight() - kFootRoom;
    if (!st.preview) s.setCurrentY(0);
    // The preview follows page 2 on the same page when the heading fits there.
    if (st.preview && s.currentY() + 3000 > limit) s.newPage();
    opening(s, 14);
    const double top = wholeTwips(s.currentY());
    titleBand(s, top, QStringLiteral("C. Payment of Taxes (ADDENDUM)"));
    line14Band(s, st);
    down(s, 100);
    // One step back up lands on the line-14 rule, so the frame's top is that rule.
    double boxTop = wholeTwips(s.currentY() - 100);
    columnHeadings(s);
    for (const RemittanceRow &r : remittanceRows(list)) {
        // A row needs its text height plus the 50 of rowRule's two spaces. When that would pass
        // the limit, the current page's frame is closed before the row is drawn.
        if (s.currentY() + s.textHeight() + 50 > limit) {
            // The rest of the list goes on the next page under its own headings.
            down(s, -25);
            rule(s, kRight);
            const double bottom = wholeTwips(s.currentY());
            // On any page but the last, the first-column divider runs all the way to the bottom.
            addendumFrame(s, boxTop, bottom, bottom, st.lineWidth);
            s.newPage();
            opening(s, 14);
            s.setFontSize(10);
            // On each continuation page the frame starts right after the opening lines, with no
            // title band.
            boxTop = wholeTwips(s.currentY());
            rule(s, kRight);
            down(s, 100);
            columnHeadings(s);
        }
        row(s, r);
    }
    down(s, -25);
    rule(s, kRight);
    // Top of the total row; the first-column divider stops here.
    const double totalTop = wholeTwips(s.currentY());
    totalRow(s, total, st);
    addendumFrame(s, boxTop, totalTop, wholeTwips(s.currentY()), st.lineWidth);
    if (!st.preview) s.newPage();
}

} // namespace act169
