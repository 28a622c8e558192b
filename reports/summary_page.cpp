/*
 * Turns one page's figures into fixed-width text lines and draws every page of the balance summary
 * on a print surface. Lines are built by character counts: labels are padded to set widths, and
 * counts and amounts are right-justified with format masks and joined by runs of blanks. The
 * columns therefore line up only in the fixed-pitch face that drawSummaryReport sets. For each
 * page, pagesOf picks the page, pageFigures works out its figures, pageLines lays them out, and
 * the lines are then written one by one.
 */
#include "summary_page.h"

#include "format.h"
#include "printsurface.h"
#include "reportfields.h"
#include "reportoutput.h"

namespace summary {

namespace {

const QString kCount = QStringLiteral("###,##0");
const QString kAmount = QStringLiteral("$###,###,##0.00");

using reportfields::blanks;
// The third argument truncates, so the result is always exactly `width` characters and a longer
// label is cut.
QString padded(const QString &text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }
QString rule() { return QString(132, QLatin1Char('-')); }

QString faceLine(const QString &label, int count, Money face)
{
    // The label fills 65 characters, then comes the count field, 5 blanks and the face amount.
    // Every other figure line extends this one.
    return padded(label, 65) + FormatRightJustified(count, kCount) + blanks(5) + FormatRightJustified(face, kAmount);
}
QString discountLine(const QString &label, int count, Money face, Money discount)
{
    return faceLine(label, count, face) + blanks(5) + FormatRightJustified(discount, kAmount);
}
QString penaltyLine(const QString &label, int count, Money face, Money penalty)
{
    // The 25 blanks stand for the 5-blank gap, the 15-character discount mask and the next 5-blank
    // gap. The penalty therefore starts where netLine puts its penalty.
    return faceLine(label, count, face) + blanks(25) + FormatRightJustified(penalty, kAmount);
}
QString netLine(const QString &label, const MoneyLine &l)
{
    return discountLine(label, l.count, l.face, l.discount) + blanks(5) + FormatRightJustified(l.penalty, kAmount);
}

// The first word of a block line, the period at column 41.
QString blockLabel(const QString &first, const QString &period) { return padded(first, 40) + period; }

// A receipts or distribution block's six lines: a discount line without
// bills ends after its face; a penalty line always shows its penalty field.
void moneyLines(QStringList &out, const std::array<MoneyLine, 6> &lines, const QString &taken, const QString &voided)
{
    static const QString periods[3] = {QStringLiteral("Face"), QStringLiteral("Discount"), QStringLiteral("Penalty")};
    for (int i = 0; i < 6; ++i) {
        const MoneyLine &l = lines[static_cast<size_t>(i)];
        const QString label = blockLabel(i == 0 ? taken : i == 3 ? voided : QString(), periods[i % 3]);
        // Face and penalty lines are written even for an empty MoneyLine, as zeros. A discount
        // line without bills prints a zero count and zero face and leaves out the discount field.
        if (i % 3 == 0) out << faceLine(label, l.count, l.face);
        else if (i % 3 == 1) out << (l.hasBills ? discountLine(label, l.count, l.face, l.discount) : faceLine(label, 0, Money()));
        else out << penaltyLine(label, l.count, l.face, l.penalty);
    }
}

void emptyLines(QStringList &out, int n)
{
    for (int i = 0; i < n; ++i) out << QString();
}

} // namespace

QStringList pageLines(const PageFigures &p, const Labels &labels, const QString &label, int pageNo, const QDate &today)
{
    QStringList out;
    // The heading holds the district and ward, the municipality name fixed at 30 characters, the
    // title, the page label fixed at 10, and the page number.
    out << labels.district + QStringLiteral("-") + labels.ward + blanks(2) + padded(labels.municipalityName, 30)
               + QStringLiteral("   Tax Collector Real Estate Balance Summary Report For ") + padded(label, 10)
               + blanks(23) + QStringLiteral("Page: ") + QString::number(pageNo);
    out << rule();
    out << formatDate(today, QStringLiteral("mm/dd/yyyy")) + blanks(56) + QStringLiteral("Number") + blanks(15)
               + QStringLiteral("Taxes") + blanks(11) + QStringLiteral("Discounts") + blanks(11)
               + QStringLiteral("Penalties");
    out << blanks(64) + QStringLiteral("Of Bills") + blanks(13) + QStringLiteral("At Face") + blanks(13)
               + QStringLiteral("Allowed") + blanks(11) + QStringLiteral("Collected");
    out << rule() << QString();

    out << faceLine(QStringLiteral("Tax Duplicate As Originally Billed - Taxable"), p.taxableCount, p.taxableFace);
    // The parenthesized mask is two characters wider than kCount, so the label is padded to 63
    // instead of 65. That keeps 63 + 9 = 65 + 7, and the count ends in the same column as the
    // others.
    out << padded(QStringLiteral("Tax Duplicate As Originally Billed - Non Taxable"), 63)
               + FormatRightJustified(p.nonTaxableCount, QStringLiteral("(###,##0)"));
    out << faceLine(QStringLiteral("New Bills Added To Tax Duplicate"), p.addedCount, p.addedFace);
    // Padding to 77 (65, plus 7 for the count mask, plus 5 blanks) puts this amount under the face
    // column even though the line has no count.
    out << padded(QStringLiteral("Adjustments Made To Tax Duplicate"), 77) + FormatRightJustified(p.adjustments, kAmount);
    out << faceLine(QStringLiteral("Bills Exonerated From Tax Duplicate"), p.exoneratedCount, p.exoneratedFace);
    out << rule();
    out << faceLine(QStringLiteral("Current Net Duplicate Total To Be Collected"), p.netDuplicateCount,
                    p.netDuplicateFace);
    emptyLines(out, 5);

    moneyLines(out, p.receipts, QStringLiteral("Receipts Taken"), QStringLiteral("Voided Receipts"));
    out << rule() << netLine(QStringLiteral("Current Net Receipts Taken"), p.netReceipts);
    emptyLines(out, 2);
    out << padded(QStringLiteral("Exonerated Bills Marked As Paid (Zero Value)"), 65)
               + FormatRightJustified(p.zeroValueCount, kCount);
    emptyLines(out, 1);
    out << faceLine(QStringLiteral("Current Duplicate Balance Yet To Be Collected"), p.balanceCount, p.balanceFace);
    emptyLines(out, 5);

    moneyLines(out, p.distributed, QStringLiteral("Receipts Reported As Distributed"),
               QStringLiteral("Voided Receipts Reported As Distributed"));
    out << rule() << netLine(QStringLiteral("Current Net Receipts Disbursed"), p.netDisbursed);
    emptyLines(out, 4);
    out << faceLine(QStringLiteral("Receipts Yet To Be Disbursed"), p.undisbursedCount, p.undisbursedFace);
    return out;
}

int drawSummaryReport(PrintSurface &s, const SummaryData &data, const QDate &today)
{
    // Columns are counted in characters, so the report needs a fixed-pitch face; it is set once,
    // before any page is drawn.
    setReportFont(s, QStringLiteral("Courier New"), 9, true);
    int drawn = 0;
    for (const SummaryPage &page : pagesOf(data.labels)) {
        // Every page after the first starts a new sheet. The page number is read from the surface
        // after that break, so it follows the surface's own count.
        if (drawn++ > 0) s.newPage();
        for (const QString &line : pageLines(pageFigures(data, page), data.labels, page.label, s.page(), today)) {
            // An empty string only ends the line, which yields the blank lines added by emptyLines
            // and by the gap after the column headings.
            if (line.isEmpty()) s.endLine();
            else s.writeLine(line);
        }
    }
    // pagesOf always yields the county, municipal and school pages, so at least 3 pages are drawn.
    return drawn;
}

} // namespace summary
