/*
 * Produces the municipal columns of the distribution report. The engine calls heading for each
 * page, detailLine and addToTotals for each row, sectionTotalsLine when a section ends, and
 * grandTotals at the end. MunicipalTotals holds the running sums that all of these read:
 * twelve-amount arrays for the section and the whole run, face split by payment period, and
 * installment sums. Column placement differs between the "350" layout and the other one.
 */
#include "distreport_municipal.h"

#include "appstate.h"
#include "format.h"

namespace distreport {

namespace {
// Where the municipal columns begin among the 27 amounts: Twp, DTwp, PTwp, S1Face ...
constexpr int kFirstTwp = 9;
// Offsets within the twelve municipal amounts; a row's amount is funds[kFirstTwp + offset]. For
// example, S1 is 3, so it reads funds[12].
enum { Twp, DTwp, PTwp, S1, DS1, PS1, S2, DS2, PS2, S3, DS3, PS3 };

// Adds all twelve, face, discount and penalty alike, for the Total Due column.
Money sum(const MunicipalTotals::Twelve &v)
{
    Money t;
    for (Money m : v) t += m;
    return t;
}

struct Titles {
    QString title, pageLabel;
};

// The blanks pad each title so it sits centred in the fixed-width heading line. GrandTotals leaves
// the switch and takes the return after it.
Titles titlesFor(Section section, Surface surface)
{
    const QString words = QStringLiteral("Tax Collector Real Estate Distribution Report - ");
    switch (section) {
    case Section::Receipts:
        // The preview's receipts title stands one character further left.
        if (surface == Surface::Preview) return {blanks(32) + words, blanks(35) + QStringLiteral("Page: ")};
        return {blanks(33) + words, blanks(34) + QStringLiteral("Page: ")};
    case Section::Voided:
        return {blanks(29) + QStringLiteral("Tax Collector Real Estate Voided Distribution Report - "),
                blanks(31) + QStringLiteral("Page: ")};
    case Section::GrandTotals:
        break;
    }
    return {blanks(26) + QStringLiteral("Tax Collector Real Estate Distribution Report Grand Totals - "),
            blanks(28) + QStringLiteral("Page: ")};
}
} // namespace

void MunicipalTotals::clearSection()
{
    secCount = 0;
    sec = {};
}

// Resets every grand sum while keeping the section count and amounts, so a grand reset does not
// disturb a section still being totalled.
void MunicipalTotals::clearGrand()
{
    const int keepCount = secCount;
    const Twelve keep = sec;
    *this = MunicipalTotals{};
    secCount = keepCount;
    sec = keep;
}

// Each row adds its twelve amounts to both the section and the grand arrays. The F, D and P blocks
// compare one string, so a row enters at most one of them. Installment example: flag "I", payFlag
// {"F","P",""}, payment {100,100,0}, penPayment {0,10,0}. This gives instCountF 1, instF 100,
// sumTwpF +100, then instCountP 1, instP 100, instPen 10, inst[1] 100, instPenalty[1] 10, sumTwpP
// +100.
void MunicipalTotals::add(const DetailRow &row, bool installments)
{
    ++secCount;
    ++grandCount;
    for (int k = 0; k < 12; ++k) {
        sec[k] += row.funds[kFirstTwp + k];
        grand[k] += row.funds[kFirstTwp + k];
    }
    const Money twp = row.funds[kFirstTwp + Twp];
    const Money s1 = row.funds[kFirstTwp + S1];
    const Money s2 = row.funds[kFirstTwp + S2];
    const Money s3 = row.funds[kFirstTwp + S3];
    // Exact comparisons: "f" or a blank matches no period.
    if (row.tPayFlag == QLatin1String("F")) {
        ++sumCountF;
        sumTwpF += twp;
        sumS1F += s1;
        sumS2F += s2;
        sumS3F += s3;
    }
    if (row.tPayFlag == QLatin1String("D")) {
        ++sumCountD;
        sumTwpD += twp;
        sumS1D += s1;
        sumS2D += s2;
        sumS3D += s3;
    }
    if (row.tPayFlag == QLatin1String("P")) {
        ++sumCountP;
        sumTwpP += twp;
        sumS1P += s1;
        sumS2P += s2;
        sumS3P += s3;
    }
    // The distribution copies a receipt's installment columns onto every
    // body's row; they are this body's money only when its part is 'I'.
    if (!installments || row.tPayFlag.trimmed() != QLatin1String("I")) return;
    // Installment face adds only to sumTwpF, not to the special-tax face sums.
    for (int n = 0; n < 3; ++n) {
        if (row.payFlag[n] != QLatin1String("F")) continue;
        ++instCountF;
        instF += row.payment[n];
        inst[n] += row.payment[n];
        sumTwpF += row.payment[n];
    }
    for (int n = 0; n < 3; ++n) {
        if (row.payFlag[n] != QLatin1String("P")) continue;
        ++instCountP;
        instP += row.payment[n];
        instPen += row.penPayment[n];
        inst[n] += row.payment[n];
        instPenalty[n] += row.penPayment[n];
        // The installment's own face, once: the row's whole face would count
        // a row with two late installments twice.
        sumTwpP += row.payment[n];
    }
}

MunicipalReport::MunicipalReport(Surface surface, MunicipalHeading heading, MunicipalRules rules)
    : surface_(surface), h_(std::move(heading)), rules_(rules)
{
}

// Padded to 8 so the heading line keeps its width whatever the flag.
QString MunicipalReport::typeLeft() const
{
    const QString f = h_.collector.btFlag;
    if (f == QLatin1String("T")) return QStringLiteral("Township");
    if (f == QLatin1String("B")) return QStringLiteral("Borough ");
    if (f == QLatin1String("C")) return QStringLiteral("City    ");
    return blanks(8);
}

// Moves the padding to the left, for example "Borough " becomes " Borough", so the word lines up
// over a right-aligned amount column.
QString MunicipalReport::typeRight() const { return typeLeft().trimmed().rightJustified(8); }

// Numbers past the list give blanks. The true argument truncates longer names to 10 characters.
QString MunicipalReport::specName(int i) const
{
    const QStringList &names = h_.collector.specialTaxes;
    return i <= names.size() ? names[i - 1].rightJustified(10, QLatin1Char(' '), true) : blanks(10);
}

// Returns the date, title and page line; the district, ward and municipality line with the
// distribution number and period; a rule; two column-heading lines; a rule; and a blank line. The
// "350" layout heads both special taxes. The other layout heads the first special tax and its
// Disc/Pen column. The Face words appear only when a special tax of that number exists.
QStringList MunicipalReport::heading(Section section, int page, const QDate &today) const
{
    const Collector &c = h_.collector;
    const Titles t = titlesFor(section, surface_);
    const bool has1 = c.specialTaxes.size() >= 1;
    const bool has2 = c.specialTaxes.size() >= 2;
    const QString face1 = has1 ? QStringLiteral("Face") : QString();
    const QString face2 = has2 ? QStringLiteral("Face") : QString();
    QStringList lines;
    lines << QStringLiteral("Date: ") + formatDate(today, QStringLiteral("mm/dd/yyyy")) + t.title + typeLeft()
                 + t.pageLabel + pageField(page);
    lines << fixedText(c.district, 2) + QLatin1Char('-') + fixedText(c.ward, 1) + QLatin1Char(' ')
                 + fixedText(c.municipality, 30) + blanks(17) + QStringLiteral("Distribution #") + h_.disbNumber
                 + QStringLiteral(" from ") + fixedText(h_.period.from, 10) + QStringLiteral(" To ")
                 + fixedText(h_.period.to, 10);
    lines << rule();
    if (c.is350()) {
        lines << placed(149, {{1, "Bill"}, {14, "Control"}, {27, "Map"}, {40, "Receipt"}, {89, typeRight()},
                              {106, "Disc/"}, {115, specName(1)}, {129, specName(2)}, {145, "Total"}});
        lines << placed(149, {{1, "Number"}, {14, "Number"}, {26, "Number"}, {41, "Number"}, {66, "Name"}, {93, "Face"},
                              {107, "Pen"}, {119, face1}, {133, face2}, {147, "Due"}});
    } else {
        lines << placed(149, {{1, "Bill"}, {14, "Control"}, {27, "Map"}, {40, "Receipt"}, {89, typeRight()},
                              {106, "Disc/"}, {116, specName(1)}, {132, has1 ? QStringLiteral("Disc/") : QString()},
                              {145, "Total"}});
        lines << placed(148, {{1, "Number"}, {14, "Number"}, {26, "Number"}, {41, "Number"}, {66, "Name"}, {93, "Face"},
                              {107, "Pen"}, {119, face1}, {133, has1 ? QStringLiteral("Pen") : QString()},
                              {146, "Due"}});
    }
    lines << rule() << QString();
    return lines;
}

QString MunicipalReport::detailLine(const DetailRow &row) const
{
    MunicipalTotals::Twelve v;
    for (int k = 0; k < 12; ++k) v[k] = row.funds[kFirstTwp + k];
    // The line's second amount is the municipal discount and penalty only,
    // in both layouts.
    const Money fourth = h_.collector.is350() ? v[S2] : v[DS1] + v[PS1];
    // Returns the five amounts: municipal face, municipal discount plus penalty, first special
    // face, the fourth amount chosen above, and the total of all twelve.
    return detailKeys(row) + fiveAmounts(v[Twp], v[DTwp] + v[PTwp], v[S1], fourth, sum(v));
}

// The "350" layout has no special-tax discount column, so its second amount gathers the discount
// and penalty of the municipal tax and the first two special taxes. Example: DTwp -2, DS1 -1 gives
// -3 there; the other layout shows -2 second and -1 fourth. The third special tax shows only
// inside the total.
QString MunicipalReport::amountsLine(const QString &lead, const MunicipalTotals::Twelve &v) const
{
    if (h_.collector.is350())
        return lead + fiveAmounts(v[Twp], v[DTwp] + v[PTwp] + v[DS1] + v[PS1] + v[DS2] + v[PS2], v[S1], v[S2], sum(v));
    return lead + fiveAmounts(v[Twp], v[DTwp] + v[PTwp], v[S1], v[DS1] + v[PS1], sum(v));
}

QString MunicipalReport::sectionTotalsLine() const
{
    return amountsLine(totalsLead(kSectionTotalsLabel, totals_.secCount), totals_.sec);
}

// Builds the top Grand Totals line and a left column of four blocks: discount, face and penalty by
// tax; face only; discount only; penalty only. A right column of installment blocks is added only
// when installments are kept. Special-tax rows appear only for named special taxes.
TotalsPage MunicipalReport::grandTotals() const
{
    using namespace summary;
    const MunicipalTotals &t = totals_;
    const MunicipalTotals::Twelve &g = t.grand;
    const QString muni = blanks(8) + typeRight() + QStringLiteral(": ");
    const QString total = (QStringLiteral("Total ") + typeRight().trimmed() + QLatin1Char(':')).rightJustified(17)
                          + QLatin1Char(' ');
    // Index 0 is unused, so the indexes match specName's 1-based numbers.
    const bool hasSpecial[3] = {false, !specName(1).trimmed().isEmpty(), !specName(2).trimmed().isEmpty()};
    const auto specLabel = [&](int i) { return blanks(6) + specName(i) + QStringLiteral(": "); };

    TotalsPage page;
    page.top = totalsBlock(amountsLine(totalsLead(kGrandTotalsLabel, t.grandCount), g));

    QStringList &l = page.left;
    l << emptyLines(3) << countLine(QStringLiteral("  Summary Totals:      "), t.grandCount) << QString()
      << kDiscFacePenTotal << kDiscFacePenTotalRule;
    l << muni + amounts({g[DTwp], g[Twp], g[PTwp], g[DTwp] + g[Twp] + g[PTwp]});
    if (hasSpecial[1]) l << specLabel(1) + amounts({g[DS1], g[S1], g[PS1], g[DS1] + g[S1] + g[PS1]});
    if (hasSpecial[2]) l << specLabel(2) + amounts({g[DS2], g[S2], g[PS2], g[DS2] + g[S2] + g[PS2]});
    // The third special tax has no row of its own; it enters the total lines
    // as it enters the Grand Totals line.
    const Money d3 = g[DTwp] + g[DS1] + g[DS2] + g[DS3], f3 = g[Twp] + g[S1] + g[S2] + g[S3],
                p3 = g[PTwp] + g[PS1] + g[PS2] + g[PS3];
    l << kFourDashes << total + amounts({d3, f3, p3, d3 + f3 + p3});

    l << emptyLines(3) << countLine(QStringLiteral("       Face Only:      "), t.sumCountF) << QString() << kFace
      << kFaceRule << muni + amountField(t.sumTwpF);
    if (hasSpecial[1]) l << specLabel(1) + amountField(t.sumS1F);
    if (hasSpecial[2]) l << specLabel(2) + amountField(t.sumS2F);
    l << kOneDash << QStringLiteral("      Total Face: ") + amountField(t.sumTwpF + t.sumS1F + t.sumS2F + t.sumS3F);

    // The discount and penalty blocks set the whole report's discount or
    // penalty beside the face paid in that period.
    const auto periodLines = [&](const std::array<Money, 3> &face, const std::array<Money, 3> &other) {
        QList<PeriodLine> lines = {{muni, face[0], other[0]}};
        for (int i = 1; i <= 2; ++i)
            if (hasSpecial[i]) lines.append({specLabel(i), face[i], other[i]});
        return lines;
    };
    const auto total3 = [](const std::array<Money, 3> &v) { return v[0] + v[1] + v[2]; };
    const std::array<Money, 3> faceD = {t.sumTwpD, t.sumS1D, t.sumS2D}, disc = {g[DTwp], g[DS1], g[DS2]};
    const std::array<Money, 3> faceP = {t.sumTwpP, t.sumS1P, t.sumS2P}, pen = {g[PTwp], g[PS1], g[PS2]};
    l << periodBlock(3, QStringLiteral("   Discount Only:      "), t.sumCountD, kFaceDiscTotal, kFaceDiscTotalRule,
                     periodLines(faceD, disc), QStringLiteral("  Total Discount: "), total3(faceD) + t.sumS3D,
                     total3(disc) + g[DS3]);
    l << periodBlock(3, QStringLiteral("    Penalty Only:      "), t.sumCountP, kFacePenTotal, kFacePenTotalRule,
                     periodLines(faceP, pen), QStringLiteral("   Total Penalty: "), total3(faceP) + t.sumS3P,
                     total3(pen) + g[PS3]);
    if (!rules_.installments) return page; // the page ends with the Total Penalty line

    QStringList &r = page.right;
    r << emptyLines(5);
    for (int n = 0; n < 3; ++n) {
        if (n > 0) r << QString();
        // Each payment line is that installment's face plus its penalty.
        r << QStringLiteral("Payment #%1 Distributed ").arg(n + 1) + amountField(t.inst[n] + t.instPenalty[n]);
    }
    r << emptyLines(3) << countLine(QStringLiteral(" Inst. Face Only:      "), t.instCountF) << QString() << kFace
      << kFaceRule << muni + amountField(t.instF) << kOneDash << QStringLiteral("Inst. Total Face: ") + amountField(t.instF);
    // One set of amounts serves both the municipal row and the total row, since installments carry
    // only the municipal tax.
    const QString late = amounts({t.instP, t.instPen, t.instP + t.instPen});
    r << emptyLines(13) << countLine(QStringLiteral(" Inst. Pen. Only:      "), t.instCountP) << QString()
      << kFacePenTotal << kFacePenTotalRule << muni + late << kThreeDashes << QStringLiteral("   Total Penalty: ") + late;
    return page;
}

} // namespace distreport
