/*
 * Builds the tax collector's returns proof: it picks unpaid bills, writes one line for each bill
 * that still owes county tax, municipal tax or an open installment, keeps running totals, then
 * draws a totals block and four boxed summary blocks. Each choice an edition makes travels in a
 * Rules table of function pointers, and drawReturnsProof calls only through it; mainRules fills
 * that table with the functions here. The bills arrive through a Walk, read either as the report
 * is drawn or from a vector gathered beforehand. Captions loaded from the district tables feed the
 * headings and block titles.
 */
#include "returnsproof_engine.h"

#include <QSqlQuery>
#include <cmath>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "millfile.h"
#include "printsurface.h"
#include "reportfields.h"
#include "reportoutput.h"

namespace returnsproof {

namespace {

// The line and total pictures' character counts also serve as the widths that apart() measures
// each figure against.
const QString kLineAmount = QStringLiteral("#,###,###.##");
const QString kTotal = QStringLiteral("###,###,###.##");
const QString kSummaryAmount = QStringLiteral("#,###,###.00");

using reportfields::blanks;
using reportfields::rightFixed;
using reportfields::writeWithinPage;

// A text of exactly `n` characters: cut, or filled with blanks on the right.
QString fixedLeft(const QString &t, int n) { return t.left(n).leftJustified(n, QLatin1Char(' ')); }
// The rule spans the 134 characters of a bill line: 62 for lineStart plus six 12-character amount
// or blank fields.
QString rule() { return QString(134, QLatin1Char('-')); }

// A control that reads as a non-negative whole number is zero-filled to six digits, so " 42 "
// gives "000042". Any other text is cut or filled as it stands, so "A12" gives "A12   ".
QString controlNumber(const QString &control)
{
    bool ok = false;
    const qint64 n = control.trimmed().toLongLong(&ok);
    if (!ok || n < 0) return fixedLeft(control, 6);
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

} // namespace

// The trimmed flag is compared exactly, so a lower-case "t", an empty flag or a missing
// municipality row all give "City".
QString municipalityWord(const QString &btFlag)
{
    const QString f = btFlag.trimmed();
    if (f == QLatin1String("T")) return QStringLiteral("Township");
    if (f == QLatin1String("B")) return QStringLiteral("Borough");
    return QStringLiteral("City");
}

// Each caption is padded or cut to its printed width so the heading columns keep their places.
// With no special tax, the name and its "Face" label become blanks of the same widths.
Captions captionsFor(const QString &district, const QString &ward, const QString &twpboro, const QString &btFlag,
                     const std::optional<QString> &specialTax)
{
    Captions c;
    c.district = district;
    c.ward = ward;
    c.municipalityName = fixedLeft(twpboro, 30);
    c.municipalityKind = rightFixed(municipalityWord(btFlag), 8);
    c.specialTaxName = specialTax ? rightFixed(*specialTax, 10) : blanks(10);
    c.specialFaceLabel = specialTax ? QStringLiteral("Face") : blanks(4);
    return c;
}

// Only the first row of tbl_District is read, and an empty table throws DbError before anything is
// drawn.
Captions loadCaptions()
{
    QSqlQuery d = runQuery(QStringLiteral("SELECT District, Ward FROM tbl_District"));
    if (!d.next()) throw DbError("tbl_District has no row");
    const QString district = d.value(0).toString(), ward = d.value(1).toString();
    QSqlQuery t = runQuery(QStringLiteral("SELECT Twpboro, BTFlag FROM tbl_Twpboro WHERE District=? AND Ward=?"),
                           {district, ward});
    // A district and ward with no tbl_Twpboro row still get captions: an empty name, and an empty
    // flag that reads as "City".
    const bool hasTwp = t.next();
    QSqlQuery sp = runQuery(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District=? AND Ward=? ORDER BY TaxKey"),
                            {district, ward});
    std::optional<QString> special;
    if (sp.next()) special = sp.value(0).toString();
    Captions c = captionsFor(district, ward, hasTwp ? t.value(0).toString() : QString(),
                             hasTwp ? t.value(1).toString() : QString(), special);
    if (const std::optional<MillfileRow> m = millfile::readYearRow(district, ward, std::nullopt))
        c.schoolSpecialName = m->s1TaxName;
    return c;
}

// A bill is read when either body's flag is blank, or when it pays by installments and one is
// still open. Whether anything is actually owed is left to isReturned.
bool walkSelects(const ReturnBill &b)
{
    return b.cPayFlag.isEmpty() || b.tPayFlag.isEmpty() || (b.paysByInstallments() && b.anyInstallmentOpen());
}

std::vector<ReturnBill> loadWalk(const Rules &rules)
{
    std::vector<ReturnBill> out;
    returns::forEachUnpaidBill(returns::WithAddress::No, [&](const ReturnBill &b) {
        if (rules.walkSelects(b)) out.push_back(b);
        return true;
    });
    return out;
}

// The returned walk holds `rules` by reference, so the Rules must outlive it, as mainRules' static
// table does. A bill the rules skip returns true so reading goes on; for a selected bill, visit's
// answer decides.
Walk streamWalk(const Rules &rules)
{
    return [&rules](const std::function<bool(const ReturnBill &)> &visit) {
        returns::forEachUnpaidBill(returns::WithAddress::No,
                                   [&](const ReturnBill &b) { return !rules.walkSelects(b) || visit(b); });
    };
}

// A blank flag is not enough: a bill whose county face is zero is left out of every county count
// and sum.
bool countyOwed(const ReturnBill &b) { return b.cPayFlag.isEmpty() && b.amounts->countyFace() > Money(); }

bool inFullPaymentGroup(const ReturnBill &b) { return b.tPayFlag.isEmpty() && b.amounts->municipalFace() > Money(); }
// Installments booked under either flag count, unless the municipal tax is
// owed in full on the same bill.
bool inInstallmentGroup(const ReturnBill &b) { return b.paysByInstallments() && !inFullPaymentGroup(b); }

// An installment bill is returned only while an installment is open and the installment face is
// above zero. For example, a bill with a blank municipal flag, a zero municipal face and all
// installments paid is returned only if the county is owed.
bool isReturned(const ReturnBill &b)
{
    return countyOwed(b) || inFullPaymentGroup(b)
           || (inInstallmentGroup(b) && b.anyInstallmentOpen() && b.amounts->installmentFace() > Money());
}

// Expects a bill that isReturned accepted, because returns is counted on every call. A
// full-payment bill leaves before the installment step, so no bill is counted in both municipal
// groups.
void Totals::add(const ReturnBill &b)
{
    const returns::BillAmounts &a = *b.amounts;
    ++returns;
    if (countyOwed(b)) {
        ++county;
        countyFace += a.county, countyPenalty += a.pCounty;
        libraryFace += a.library, libraryPenalty += a.pLibrary;
        countySpecialFace += a.c1Face, countySpecialPenalty += a.pC1Face;
    }
    if (inFullPaymentGroup(b)) {
        ++municipal, ++fullPayment;
        municipalFace += a.twp, fullPaymentFace += a.twp;
        municipalPenalty += a.pTwp, fullPaymentPenalty += a.pTwp;
        special1Face += a.s1Face, special1Penalty += a.pS1Face;
        special2Face += a.s2Face, special2Penalty += a.pS2Face;
        special3Face += a.s3Face, special3Penalty += a.pS3Face;
        return;
    }
    if (!inInstallmentGroup(b)) return;
    ++installment, ++municipal;
    for (int i = 0; i < 3; ++i) {
        // A paid installment adds nothing. With only the third installment open,
        // installmentCount[2] rises and municipalFace grows by payment[2] alone.
        if (!b.payFlag[i].isEmpty()) continue;
        ++installmentCount[i];
        // Example: payment[0] 100.00, penPayment[0] 0 and penPayment[1] 5.00 give the first
        // installment a late amount of 5.00. With payment[0] at zero, the late amount stays 0.
        Money late = a.penPayment[i];
        // The first installment paid late falls due with the second.
        if (i == 0 && late.isZero() && !a.payment[0].isZero()) late = a.penPayment[1];
        municipalFace += a.payment[i], installmentFace[i] += a.payment[i];
        municipalPenalty += late, installmentPenalty[i] += late;
    }
}

Money Totals::totalFace() const
{
    return countyFace + libraryFace + countySpecialFace + municipalFace + special1Face + special2Face + special3Face
           + schoolFace + schoolSpecialFace;
}

Money Totals::totalPenalty() const
{
    return countyPenalty + libraryPenalty + countySpecialPenalty + municipalPenalty + special1Penalty + special2Penalty
           + special3Penalty + schoolPenalty + schoolSpecialPenalty;
}

QStringList headingLines(const Captions &c, int page, const QDate &today)
{
    return {QStringLiteral("Date: ") + toScreenDate(today)
                + QStringLiteral("             Tax Collector Real Estate Returns Report for ") + c.district
                + QLatin1Char('-') + c.ward + QLatin1Char(' ') + c.municipalityName
                + QStringLiteral("               Page: ") + FormatRightJustified(page, QStringLiteral("###0")),
            rule(),
            QStringLiteral("Bill       Control       Map                                        County                ")
                + c.municipalityKind + QStringLiteral("  ") + c.specialTaxName
                + QStringLiteral("                   Total"),
            QStringLiteral("Number     Number       Number                 Name                   Face                "
                           "    Face        ")
                + c.specialFaceLabel + QStringLiteral("                    Face"),
            rule()};
}

namespace {
// A figure wider than its field keeps a blank before it, so it never runs
// into the figure on its left.
QString apart(const QString &field, qsizetype width)
{
    // Example: "#,###,###.##" has 12 characters, so a formatted figure of 13 characters becomes
    // 14, and the rest of the line shifts right.
    return field.size() > width ? QLatin1Char(' ') + field : field;
}
} // namespace

QString lineAmount(Money m) { return apart(FormatRightJustified(m, kLineAmount), kLineAmount.size()); }
QString totalAmount(Money m) { return apart(FormatRightJustified(m, kTotal), kTotal.size()); }

// An adjusted bill prints its version's bill number, a hyphen and a two-digit adjustment number.
// The parts add up to 8+1+1+1+6+3+15+1+25+1 = 62 characters.
QString lineStart(const ReturnBill &b)
{
    const QString billNumber = b.adjusted ? b.versionBillNo + QLatin1Char('-')
                                                + FormatRightJustified(b.adjNo, QStringLiteral("00"))
                                          : b.billNo;
    return fixedLeft(billNumber, 8) + QLatin1Char(' ')
           + (b.paysByInstallments() ? QStringLiteral("*") : QStringLiteral(" ")) + QLatin1Char(' ')
           + controlNumber(b.control) + blanks(3)
           + fixedLeft(b.map3 + QLatin1Char('-') + b.map4 + QLatin1Char('-') + b.map5, 15) + QLatin1Char(' ')
           + fixedLeft(b.name, 25) + QLatin1Char(' ');
}

// Columns follow the pay flags rather than the amounts, so a blank county flag prints the county
// face even when it is zero. The last column also adds library, county special and specials 2 and
// 3, which have no column of their own.
QString returnLine(const ReturnBill &b)
{
    const returns::BillAmounts &a = *b.amounts;
    Money county, library, countySpecial, municipal, s1, s2, s3;
    if (b.cPayFlag.isEmpty()) county = a.county, library = a.library, countySpecial = a.c1Face;
    if (b.tPayFlag.isEmpty()) municipal = a.twp, s1 = a.s1Face, s2 = a.s2Face, s3 = a.s3Face;
    // The line shows what the totals count, so the lines add up to them.
    if (inInstallmentGroup(b))
        for (int i = 0; i < 3; ++i)
            if (b.payFlag[i].isEmpty()) municipal += a.payment[i];
    const auto amt = lineAmount;
    return lineStart(b) + amt(county) + blanks(12) + amt(municipal) + amt(s1)
           + blanks(12) + amt(county + library + countySpecial + municipal + s1 + s2 + s3);
}

QStringList totalsLines(const Totals &t)
{
    const auto tot = totalAmount;
    const QString whole = QStringLiteral("###,###,###.00");
    return {QString(),
            QStringLiteral("                   Number Of Returns: ")
                + FormatRightJustified(t.returns, QStringLiteral("###,##0")) + blanks(15) + tot(t.countyFace)
                + blanks(10) + tot(t.municipalFace),
            blanks(96) + tot(t.special1Face) + blanks(10) + tot(t.totalFace()),
            QString(), QString(), QString(),
            QStringLiteral("              Total Face Amount: ") + FormatRightJustified(t.totalFace(), whole),
            QStringLiteral("           Total Penalty Amount: ") + FormatRightJustified(t.totalPenalty(), whole)};
}

QString summaryAmount(Money m) { return formatNumber(m, kSummaryAmount); }

namespace {

// kColumnGap is the space kept between a column's text and the stop on its left, in surface units.
// kSmallestPoints is the smallest size fitText may shrink a text to.
constexpr double kColumnGap = 150;
constexpr double kSmallestPoints = 7;

QString amountText(Money m) { return summaryAmount(m); }

void rightAt(PrintSurface &s, double stop, const QString &text, bool endLine)
{
    s.setCurrentX(stop - std::round(s.textWidth(text)));
    if (endLine) s.writeLine(text);
    else s.write(text);
}

// Column stops sit 1500 apart, starting past the widest label. For example, with that label 1800
// wide, labels end at x0+1900 and the columns at x0+3400, x0+4900 and x0+6400.
void drawBlock(PrintSurface &s, double x0, double y0, const Block &b)
{
    s.setDrawWidth(3);
    s.box(x0, y0, x0 + 7000, y0 + 2500);
    s.setFontSize(12);
    s.setBold(true);
    const double titleWidth = std::round(s.textWidth(b.title));
    s.box(x0, y0, x0 + titleWidth + 200, y0 + 350);
    s.setCurrentX(x0 + 100);
    s.setCurrentY(y0 + 50);
    s.writeLine(b.title);
    s.setFontSize(9);
    s.setBold(false);
    s.endLine();
    s.endLine();
    const double w = std::round(s.textWidth(QStringLiteral("Total Penalty Amount:")));
    const double label = x0 + w + 100, col1 = x0 + w + 1600, col2 = x0 + w + 3100, total = x0 + w + 4600;
    rightAt(s, label, QStringLiteral("Number Of Returns:"), false);
    rightAt(s, col1, formatNumber(b.count, QStringLiteral("###,##0")), true);
    s.endLine();
    s.endLine();
    // Each column's texts keep clear of the column before: a long special
    // tax name or a figure past a billion is set smaller, then cut.
    const double totalStart = b.hasColumn2 ? col2 : col1;
    const auto column = [&](double stop, double start, const QString &text, bool endLine) {
        const FittedText f = fitText(s, text, stop - start - kColumnGap, kSmallestPoints);
        const double normal = s.font().size;
        s.setFontSize(f.points);
        rightAt(s, stop, f.text, false);
        s.setFontSize(normal);
        if (endLine) s.endLine();
    };
    s.setBold(true);
    s.setUnderline(true);
    column(col1, label, b.head1, false);
    if (b.hasColumn2) column(col2, col1, b.head2, false);
    column(total, totalStart, b.headTotal, true);
    s.setBold(false);
    s.setUnderline(false);
    s.endLine();
    const auto amounts = [&](const QString &name, const QString &v1, const QString &v2, const QString &vt) {
        rightAt(s, label, name, false);
        column(col1, label, v1, false);
        if (b.hasColumn2) column(col2, col1, v2, false);
        column(total, totalStart, vt, true);
    };
    amounts(QStringLiteral("Total Face Amount:"), b.face1, b.face2, b.faceTotal);
    amounts(QStringLiteral("Total Penalty Amount:"), b.penalty1, b.penalty2, b.penaltyTotal);
}

} // namespace

// Each Total column carries every tax of its body, as the totals block does.
Block countyBlock(const Totals &t)
{
    // The second column exists but holds only blanks, so the Total column is fitted from the
    // second stop, as in the municipal block.
    return {QStringLiteral("County"), t.county, QStringLiteral("County"), blanks(7), QStringLiteral("Total"), true,
            amountText(t.countyFace), blanks(12),
            amountText(t.countyFace + t.libraryFace + t.countySpecialFace), amountText(t.countyPenalty),
            blanks(12), amountText(t.countyPenalty + t.libraryPenalty + t.countySpecialPenalty)};
}

// With no special tax named, the second column gets an empty caption and empty figures, but its
// Total still adds all three specials.
Block municipalBlock(const Totals &t, const Captions &c)
{
    const QString word = c.municipalityKind.trimmed();
    const QString special = c.specialTaxName.trimmed();
    const bool hasSpecial = !special.isEmpty();
    return {word, t.municipal, word, special, QStringLiteral("Total"), true,
            amountText(t.municipalFace), hasSpecial ? amountText(t.special1Face) : QString(),
            amountText(t.municipalFace + t.special1Face + t.special2Face + t.special3Face),
            amountText(t.municipalPenalty), hasSpecial ? amountText(t.special1Penalty) : QString(),
            amountText(t.municipalPenalty + t.special1Penalty + t.special2Penalty + t.special3Penalty)};
}

// The lower blocks have no second column, so their Total repeats the first column's figure. The
// installment block sums the three installments.
void drawSummaryPage(PrintSurface &s, const Totals &t, const Captions &c)
{
    const QString word = c.municipalityKind.trimmed();
    const Money instFace = t.installmentFace[0] + t.installmentFace[1] + t.installmentFace[2];
    const Money instPenalty = t.installmentPenalty[0] + t.installmentPenalty[1] + t.installmentPenalty[2];
    Block full{word + QStringLiteral(" - Full Payments"), t.fullPayment, word, {}, QStringLiteral("Total"), false,
               amountText(t.fullPaymentFace), {}, amountText(t.fullPaymentFace), amountText(t.fullPaymentPenalty), {},
               amountText(t.fullPaymentPenalty)};
    Block inst{word + QStringLiteral(" - Installments"), t.installment, word, {}, QStringLiteral("Total"), false,
               amountText(instFace), {}, amountText(instFace), amountText(instPenalty), {}, amountText(instPenalty)};
    drawBlocks(s, countyBlock(t), municipalBlock(t, c), full, inst);
}

// drawBlock moves the cursor down, so Y is set back to the row's top before the right-hand block,
// which starts at 7472, past the 7000-wide left box.
void drawBlocks(PrintSurface &s, const Block &upperLeft, const Block &upperRight, const Block &lowerLeft,
                const Block &lowerRight)
{
    FontSpec f = s.font();
    f.name = QStringLiteral("Arial");
    f.size = 9;
    f.bold = false;
    f.underline = false;
    s.setFont(f);
    s.setCurrentX(0);
    for (int i = 0; i < 4; ++i) s.endLine();
    double y0 = s.currentY();
    drawBlock(s, 0, y0, upperLeft);
    s.setCurrentY(y0);
    drawBlock(s, 7472, y0, upperRight);
    s.setCurrentX(0);
    for (int i = 0; i < 4; ++i) s.endLine();
    y0 = s.currentY();
    drawBlock(s, 0, y0, lowerLeft);
    s.setCurrentY(y0);
    drawBlock(s, 7472, y0, lowerRight);
}

const Rules &mainRules()
{
    // Built once on first use and then shared, so references that streamWalk and the default
    // arguments hold to it stay valid.
    static const Rules rules{walkSelects,
                             isReturned,
                             [](Totals &t, const ReturnBill &b) { t.add(b); },
                             returnLine,
                             headingLines,
                             totalsLines,
                             drawSummaryPage,
                             true};
    return rules;
}

// Progress sees every bill the walk hands over, before any check. A bill without amounts ends the
// run as IntegrityStop. A bill is totalled only after its line is written, so the totals match the
// lines drawn.
RunEnd drawReturnsProof(PrintSurface &s, const Captions &c, const Walk &walk, bool preview, Totals &totals,
                        const Progress &progress, const Rules &rules)
{
    setReportFont(s, QStringLiteral("Courier New"), 9, true);
    // A preview numbers its own pages from 1 in ReportPageNo, while a print heads each page with
    // the surface's page number.
    if (preview) appState().ReportPageNo = 1;
    totals = Totals{};
    ReportPages pages(s, 1000, [&] {
        for (const QString &l : rules.headingLines(c, preview ? appState().ReportPageNo : s.page(), Clock::today()))
            s.writeLine(l);
        if (preview) s.endLine();
    }, preview);
    pages.start();
    std::optional<RunEnd> stopped;
    walk([&](const ReturnBill &b) {
        if (progress) progress(b);
        if (!b.amounts) {
            stopped = RunEnd::IntegrityStop;
            return false;
        }
        if (!rules.isReturned(b)) return true;
        // The page break comes before the limit test, so in a preview the bill that would open
        // page nine is never drawn and the run ends with PageLimit.
        pages.breakIfFull();
        if (preview && rules.previewStopsAtPageNine && appState().ReportPageNo == 9) {
            stopped = RunEnd::PageLimit;
            return false;
        }
        writeWithinPage(s, rules.returnLine(b));
        rules.add(totals, b);
        return true;
    });
    // A stopped run draws neither the totals nor the summary blocks.
    if (stopped) return *stopped;
    pages.heading();
    for (const QString &l : rules.totalsLines(totals)) writeWithinPage(s, l);
    rules.summaryPage(s, totals, c);
    return RunEnd::Complete;
}

RunEnd drawReturnsProof(PrintSurface &s, const Captions &c, const std::vector<ReturnBill> &walk, bool preview,
                        Totals &totals, const Progress &progress, const Rules &rules)
{
    const Walk over = [&walk](const std::function<bool(const ReturnBill &)> &visit) {
        for (const ReturnBill &b : walk)
            if (!visit(b)) return;
    };
    return drawReturnsProof(s, c, over, preview, totals, progress, rules);
}

} // namespace returnsproof
