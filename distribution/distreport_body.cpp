/*
 * Builds the school and county body sections of the distribution report. SchoolTotals and
 * CountyTotals add each detail row to section and grand column sums, and to face, discount and
 * penalty buckets chosen by the row's pay flag. The school side also totals installment payments.
 * BodyReport prints the headings and detail and totals lines in five amount columns for either
 * body. SchoolReport and CountyReport render their totals into the grand-totals page.
 * clearGrandTotals keeps the section sums and resets everything else.
 */
#include "distreport_body.h"

#include "appstate.h"
#include "format.h"

namespace distreport {

namespace {
// Index of the body's first column in row.funds. Its face, discount and penalty follow, and the
// special tax starts 3 further on.
constexpr int kFirstCounty = 0; // County ... PC1Face
constexpr int kFirstSchool = 21; // School ... PSch1Face

bool isSchool(QChar body) { return body == QLatin1Char('S'); }

// The special amount defaults to zero for callers that have none.
void addToBucket(PeriodBucket &b, Money first, Money second, Money special = Money())
{
    ++b.count;
    b.first += first;
    b.second += second;
    b.special += special;
}

// The bucket a pay flag selects, exactly "F", "D" or "P".
PeriodBucket *bucketFor(const QString &flag, PeriodBucket &f, PeriodBucket &d, PeriodBucket &p)
{
    // The flag is compared untrimmed, so " F" or "I" selects no bucket.
    if (flag == QLatin1String("F")) return &f;
    if (flag == QLatin1String("D")) return &d;
    if (flag == QLatin1String("P")) return &p;
    return nullptr;
}
} // namespace

void SchoolTotals::add(const DetailRow &row)
{
    section.add(row, kFirstSchool);
    grand.add(row, kFirstSchool);
    const Money school = row.funds[kFirstSchool];
    // A face, discount or penalty school row adds its school and special columns to that one
    // bucket.
    if (PeriodBucket *b = bucketFor(row.sPayFlag, faceOnly, discountOnly, penaltyOnly))
        addToBucket(*b, school, row.funds[kFirstSchool + 3]);
    // The distribution copies a receipt's installment columns onto every
    // body's row; they are the school's money only when its part is 'I'.
    if (row.sPayFlag.trimmed() != QLatin1String("I")) return;
    // Counts the row once per kind. Flags F, P, F add 1 to faceOnly.count and 1 to
    // penaltyOnly.count, but 2 to instFaceCount and 1 to instPenCount.
    bool anyOnTime = false, anyLate = false;
    for (int n = 0; n < 3; ++n) {
        const QString flag = row.payFlag[n].trimmed();
        anyOnTime = anyOnTime || flag == QLatin1String("F");
        anyLate = anyLate || flag == QLatin1String("P");
    }
    if (anyOnTime) ++faceOnly.count;
    if (anyLate) ++penaltyOnly.count;
    for (int n = 0; n < 3; ++n) {
        if (row.payFlag[n].trimmed() == QLatin1String("F")) {
            ++instFaceCount;
            instFace += row.payment[n];
            installmentFace[n] += row.payment[n];
            // On-time installment money also counts as face in the Face Only block.
            faceOnly.first += row.payment[n];
        } else if (row.payFlag[n].trimmed() == QLatin1String("P")) {
            ++instPenCount;
            instPenFace += row.payment[n];
            installmentFace[n] += row.payment[n];
            instPenPenalty += row.penPayment[n];
            installmentPenalty[n] += row.penPayment[n];
            // The installment's own face, once: the row's whole school face
            // would count a row with two late installments twice.
            penaltyOnly.first += row.payment[n];
        }
    }
}

void CountyTotals::add(const DetailRow &row)
{
    section.add(row, kFirstCounty);
    grand.add(row, kFirstCounty);
    // County buckets take county face, library and county special, at columns 0, 3 and 6.
    if (PeriodBucket *b = bucketFor(row.cPayFlag, faceOnly, discountOnly, penaltyOnly))
        addToBucket(*b, row.funds[kFirstCounty], row.funds[kFirstCounty + 3], row.funds[kFirstCounty + 6]);
}

// ---- headings and lines ----

QStringList BodyReport::heading(Section section, int page, const QDate &today) const
{
    const bool school = isSchool(body_);
    const QString word = school ? QStringLiteral("School") : QStringLiteral("County");
    QString words;
    int before = 0;
    switch (section) {
    case Section::Receipts:
        words = QStringLiteral("Tax Collector Real Estate Distribution Report - ");
        // `before` is the run of leading blanks that places each title on the line.
        before = 31;
        break;
    case Section::Voided:
        words = QStringLiteral("Tax Collector Real Estate Voided Distribution Report - ");
        before = school ? 27 : 28;
        break;
    case Section::GrandTotals:
        words = QStringLiteral("Tax Collector Real Estate Distribution Report Grand Totals - ");
        before = 25;
        break;
    }
    // The title is 129 characters and ends in "Page: ".
    const QString title = (blanks(before) + words + word).leftJustified(123) + QStringLiteral("Page: ");
    const Collector &c = h_.collector;
    QStringList lines;
    lines << QStringLiteral("Date: ") + formatDate(today, QStringLiteral("mm/dd/yyyy")) + title + pageField(page);
    // Second line: district, ward and municipality padded to fixed widths, then the distribution
    // number and its period.
    lines << fixedText(c.district, 2) + QLatin1Char('-') + fixedText(c.ward, 1) + QLatin1Char(' ')
                 + fixedText(c.municipality, 30) + blanks(school ? 16 : 17) + QStringLiteral("Distribution #")
                 + h_.disbNumber + QStringLiteral(" from ") + fixedText(h_.period.from, 10) + QStringLiteral(" To ")
                 + fixedText(h_.period.to, 10);
    lines << rule();
    if (school) {
        // The school headings show School Face and Debt where the county headings show County Face
        // and Library Face.
        lines << placed(149, {{1, "Bill"}, {14, "Control"}, {26, "Map"}, {40, "Receipt"}, {92, "School"},
                              {106, "Disc/"}, {118, "School"}, {132, "Disc/"}, {145, "Total"}});
        lines << placed(148, {{1, "Number"}, {14, "Number"}, {25, "Number"}, {41, "Number"}, {65, "Name"},
                              {93, "Face"}, {107, "Pen"}, {119, "Debt"}, {133, "Pen"}, {146, "Due"}});
    } else {
        lines << placed(149, {{1, "Bill"}, {14, "Control"}, {27, "Map"}, {40, "Receipt"}, {92, "County"},
                              {106, "Disc/"}, {117, "Library"}, {132, "Disc/"}, {145, "Total"}});
        lines << placed(148, {{1, "Number"}, {14, "Number"}, {26, "Number"}, {41, "Number"}, {66, "Name"},
                              {93, "Face"}, {107, "Pen"}, {119, "Face"}, {133, "Pen"}, {146, "Due"}});
    }
    lines << rule() << QString();
    return lines;
}

QString BodyReport::detailLine(const DetailRow &row) const
{
    // School: School and its special tax. County: County and Library, with
    // the county special tax in the total only.
    const int first = isSchool(body_) ? kFirstSchool : kFirstCounty;
    // The county sums 9 columns, so its special tax reaches only the total. County 100, penalty
    // 10, library 20, library penalty 2 and special 5 print as 100, 10, 20, 2 and 137.
    const int columns = isSchool(body_) ? 6 : 9;
    Money total;
    for (int k = 0; k < columns; ++k) total += row.funds[first + k];
    const Money *v = &row.funds.values[static_cast<size_t>(first)];
    // Discount and penalty share one column: v[1] + v[2] and v[4] + v[5].
    return detailKeys(row) + fiveAmounts(v[0], v[1] + v[2], v[3], v[4] + v[5], total);
}

QString BodyReport::totalsLine(const QString &label64, int count, const Money *v, Money total) const
{
    // Uses the same five-column layout as a detail line, for section and grand totals.
    return totalsLead(label64, count) + fiveAmounts(v[0], v[1] + v[2], v[3], v[4] + v[5], total);
}

// ---- school totals ----

void SchoolReport::clearGrandTotals()
{
    // Section sums survive the reset; every grand and bucket total starts again from zero.
    const ColumnSums<6> keep = totals_.section;
    totals_ = SchoolTotals{};
    totals_.section = keep;
}

QString SchoolReport::sectionTotalsLine() const
{
    const ColumnSums<6> &s = totals_.section;
    return totalsLine(kSectionTotalsLabel, s.count, s.v.data(), s.total());
}

TotalsPage SchoolReport::grandTotals() const
{
    using namespace summary;
    const SchoolTotals &t = totals_;
    const auto &g = t.grand.v; // School, DSchool, PSchool, Sch1Face, DSch1Face, PSch1Face
    const QString school = QStringLiteral("          School: ");
    TotalsPage page;
    page.top = totalsBlock(totalsLine(kGrandTotalsLabel, t.grand.count, g.data(), t.grand.total()));

    QStringList &l = page.left;
    // Summary amounts are printed in the order discount, face, penalty, then their sum.
    l << emptyLines(3) << countLine(QStringLiteral("  Summary Totals:      "), t.grand.count) << QString()
      << kDiscFacePenTotal << kDiscFacePenTotalRule << school + amounts({g[1], g[0], g[2], g[0] + g[1] + g[2]})
      << kFourDashes
      << QStringLiteral("    Total School: ") + amounts({g[1] + g[4], g[0] + g[3], g[2] + g[5], t.grand.total()});
    l << emptyLines(5) << countLine(QStringLiteral("       Face Only:      "), t.faceOnly.count) << QString() << kFace
      << kFaceRule << school + amountField(t.faceOnly.first) << kOneDash
      << QStringLiteral("      Total Face: ") + amountField(t.faceOnly.first + t.faceOnly.second);
    l << periodBlock(5, QStringLiteral("   Discount Only:      "), t.discountOnly.count, kFaceDiscTotal,
                     kFaceDiscTotalRule, {{school, t.discountOnly.first, g[1]}}, QStringLiteral("  Total Discount: "),
                     t.discountOnly.first + t.discountOnly.second, g[1] + g[4]);
    l << periodBlock(5, QStringLiteral("    Penalty Only:      "), t.penaltyOnly.count, kFacePenTotal,
                     kFacePenTotalRule, {{school, t.penaltyOnly.first, g[2]}}, QStringLiteral("   Total Penalty: "),
                     t.penaltyOnly.first + t.penaltyOnly.second, g[2] + g[5]);

    QStringList &r = page.right;
    r << emptyLines(5);
    // One line per installment with its face plus penalty, with a blank line between them.
    for (int n = 0; n < 3; ++n) {
        if (n > 0) r << QString();
        r << QStringLiteral("Payment #%1 Distributed ").arg(n + 1)
                 + amountField(t.installmentFace[n] + t.installmentPenalty[n]);
    }
    r << emptyLines(5) << countLine(QStringLiteral(" Inst. Face Only:      "), t.instFaceCount) << QString() << kFace
      << kFaceRule << school + amountField(t.instFace) << kOneDash
      << QStringLiteral("Inst. Total Face: ") + amountField(t.instFace);
    // The late-installment face, penalty and sum print identically on the school line and the
    // total line.
    const QString late = amounts({t.instPenFace, t.instPenPenalty, t.instPenFace + t.instPenPenalty});
    r << emptyLines(17) << countLine(QStringLiteral(" Inst. Pen. Only:      "), t.instPenCount) << QString()
      << kFacePenTotal << kFacePenTotalRule << school + late << kThreeDashes << QStringLiteral("   Total Penalty: ") + late;
    return page;
}

// ---- county totals ----

void CountyReport::clearGrandTotals()
{
    const ColumnSums<9> keep = totals_.section;
    totals_ = CountyTotals{};
    totals_.section = keep;
}

QString CountyReport::sectionTotalsLine() const
{
    const ColumnSums<9> &s = totals_.section;
    return totalsLine(kSectionTotalsLabel, s.count, s.v.data(), s.total());
}

TotalsPage CountyReport::grandTotals() const
{
    using namespace summary;
    const CountyTotals &t = totals_;
    const auto &g = t.grand.v; // County, DCounty, PCounty, Library, DLibrary, PLibrary, C1Face ...
    const QString county = QStringLiteral("          County: ");
    const QString library = QStringLiteral("         Library: ");
    TotalsPage page;
    page.top = totalsBlock(totalsLine(kGrandTotalsLabel, t.grand.count, g.data(), t.grand.total()));

    QStringList &l = page.left;
    // Every county tax, the county special included, as in the Grand Totals line.
    const Money d = g[1] + g[4] + g[7], f = g[0] + g[3] + g[6], p = g[2] + g[5] + g[8];
    l << emptyLines(3) << countLine(QStringLiteral("  Summary Totals:      "), t.grand.count) << QString()
      << kDiscFacePenTotal << kDiscFacePenTotalRule << county + amounts({g[1], g[0], g[2], g[0] + g[1] + g[2]})
      << library + amounts({g[4], g[3], g[5], g[3] + g[4] + g[5]}) << kFourDashes
      << QStringLiteral("    Total County: ") + amounts({d, f, p, d + f + p});
    l << emptyLines(5) << countLine(QStringLiteral("       Face Only:      "), t.faceOnly.count) << QString() << kFace
      << kFaceRule << county + amountField(t.faceOnly.first) << library + amountField(t.faceOnly.second) << kOneDash
      << QStringLiteral("      Total Face: ") + amountField(t.faceOnly.first + t.faceOnly.second + t.faceOnly.special);
    // The block totals carry the county special tax, as the grand total does,
    // so the blocks add up to it; it has no line of its own.
    const auto block = [&](const QString &title, const PeriodBucket &b, const QString &caps, const QString &capsRule,
                           Money countyOther, Money libraryOther, Money specialOther, const QString &totalLabel) {
        // Each block lists county and library and totals them with the special, on both the period
        // side and the grand side.
        l << periodBlock(5, title, b.count, caps, capsRule, {{county, b.first, countyOther}, {library, b.second, libraryOther}},
                         totalLabel, b.first + b.second + b.special, countyOther + libraryOther + specialOther);
    };
    block(QStringLiteral("   Discount Only:      "), t.discountOnly, kFaceDiscTotal, kFaceDiscTotalRule, g[1], g[4], g[7],
          QStringLiteral("  Total Discount: "));
    block(QStringLiteral("    Penalty Only:      "), t.penaltyOnly, kFacePenTotal, kFacePenTotalRule, g[2], g[5], g[8],
          QStringLiteral("   Total Penalty: "));
    return page;
}

} // namespace distreport
