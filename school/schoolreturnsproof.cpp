/*
 * Gives the returns proof engine the school edition's rules, bundled by rules(): which bills the
 * walk picks up, which are returned, how each adds to the totals, its printed line, the heading
 * and totals overlays and the summary page. A bill's school part owes the full payment when the
 * school pay flag is blank and the school face is positive. Otherwise it falls in the installment
 * group when the bill pays by installments. The line and the totals add open installments by the
 * same pay-flag test, so the School column sums to its total.
 */
#include "schoolreturnsproof.h"

#include "printsurface.h"

namespace schoolproof {

using returnsproof::Block;
using returnsproof::lineAmount;
using returnsproof::summaryAmount;
using returnsproof::totalAmount;

namespace {
bool municipalOwed(const ReturnBill &b) { return b.tPayFlag.isEmpty() && b.amounts->municipalFace() > Money(); }

// The first installment paid late falls due with the second.
Money installmentPenalty(const returns::BillAmounts &a, int i)
{
    // When the first installment has no penalty of its own but a nonzero payment, the second
    // installment's penalty is used. Every other case keeps the installment's own penalty.
    if (i == 0 && a.penPayment[0].isZero() && !a.payment[0].isZero()) return a.penPayment[1];
    return a.penPayment[i];
}
} // namespace

// Installments are found under either flag.
bool walkSelects(const ReturnBill &b)
{
    // A bill is walked when the school pay flag is blank, or when it pays by installments with one
    // open, whatever that flag holds.
    return b.sPayFlag.isEmpty() || (b.paysByInstallments() && b.anyInstallmentOpen());
}

bool schoolFullOwed(const ReturnBill &b) { return b.sPayFlag.isEmpty() && b.amounts->schoolFace() > Money(); }
// A bill owing the full school payment never counts in the installment group, so no bill adds to
// both.
bool inInstallmentGroup(const ReturnBill &b) { return b.paysByInstallments() && !schoolFullOwed(b); }

bool isReturned(const ReturnBill &b)
{
    // Returned when county, municipal or full school tax is owed, or when an installment bill has
    // an open installment and a positive installment face.
    return returnsproof::countyOwed(b) || municipalOwed(b) || schoolFullOwed(b)
           || (inInstallmentGroup(b) && b.anyInstallmentOpen() && b.amounts->installmentFace() > Money());
}

void addToTotals(Totals &t, const ReturnBill &b)
{
    const returns::BillAmounts &a = *b.amounts;
    ++t.returns;
    if (returnsproof::countyOwed(b)) {
        ++t.county;
        t.countyFace += a.county, t.countyPenalty += a.pCounty;
        t.libraryFace += a.library, t.libraryPenalty += a.pLibrary;
        t.countySpecialFace += a.c1Face, t.countySpecialPenalty += a.pC1Face;
    }
    if (municipalOwed(b)) {
        ++t.municipal;
        t.municipalFace += a.twp, t.municipalPenalty += a.pTwp;
        t.special1Face += a.s1Face, t.special1Penalty += a.pS1Face;
        t.special2Face += a.s2Face, t.special2Penalty += a.pS2Face;
        t.special3Face += a.s3Face, t.special3Penalty += a.pS3Face;
    }
    if (schoolFullOwed(b)) {
        ++t.school, ++t.fullPayment;
        t.schoolFace += a.school, t.fullPaymentFace += a.school;
        t.schoolPenalty += a.pSchool, t.fullPaymentPenalty += a.pSchool;
        t.schoolSpecialFace += a.sch1Face, t.schoolSpecialPenalty += a.pSch1Face;
        // The full payment excludes the installment group, so the bill stops here.
        return;
    }
    if (!inInstallmentGroup(b)) return;
    ++t.school, ++t.installment;
    for (int i = 0; i < 3; ++i) {
        // Only installments with a blank pay flag add their amount and penalty; flags blank, set,
        // blank add installments 0 and 2.
        if (!b.payFlag[i].isEmpty()) continue;
        const Money late = installmentPenalty(a, i);
        ++t.installmentCount[i];
        t.schoolFace += a.payment[i], t.installmentFace[i] += a.payment[i];
        t.schoolPenalty += late, t.installmentPenalty[i] += late;
    }
}

QString returnLine(const ReturnBill &b)
{
    const returns::BillAmounts &a = *b.amounts;
    Money county, library, countySpecial, municipal, s1, s2, s3, school, schoolSpecial;
    if (b.cPayFlag.isEmpty()) county = a.county, library = a.library, countySpecial = a.c1Face;
    if (b.tPayFlag.isEmpty()) municipal = a.twp, s1 = a.s1Face, s2 = a.s2Face, s3 = a.s3Face;
    if (b.sPayFlag.isEmpty()) school = a.school, schoolSpecial = a.sch1Face;
    // The open installments by the totals' own rule, so the School column adds up to its total.
    if (inInstallmentGroup(b))
        for (int i = 0; i < 3; ++i)
            if (b.payFlag[i].isEmpty()) school += a.payment[i];
    // Twelve spaces leave one column empty; the total adds every unpaid part, including library,
    // specials 2 and 3 and the school special, which get no column.
    return returnsproof::lineStart(b) + lineAmount(county) + QString(12, QLatin1Char(' ')) + lineAmount(municipal)
           + lineAmount(s1) + lineAmount(school)
           + lineAmount(county + library + countySpecial + municipal + s1 + s2 + s3 + school + schoolSpecial);
}

QStringList headingLines(const returnsproof::Captions &c, int page, const QDate &today)
{
    QStringList lines = returnsproof::headingLines(c, page, today);
    lines[2].replace(110, 12, QStringLiteral("      School"));
    lines[3].replace(110, 12, QStringLiteral("        Face"));
    return lines;
}

QStringList totalsLines(const Totals &t)
{
    QStringList lines = returnsproof::totalsLines(t);
    lines[1] += QString(10, QLatin1Char(' ')) + totalAmount(t.schoolFace);
    return lines;
}

void drawSummaryPage(PrintSurface &s, const Totals &t, const returnsproof::Captions &c)
{
    const QString special = c.schoolSpecialName.trimmed();
    const bool hasSpecial = !special.isEmpty();
    const Block full{QStringLiteral("School - Full Payments"), t.fullPayment, QStringLiteral("School"),
                     hasSpecial ? special : QString(), QStringLiteral("Total"), true,
                     summaryAmount(t.fullPaymentFace), hasSpecial ? summaryAmount(t.schoolSpecialFace) : QString(),
                     summaryAmount(t.fullPaymentFace + t.schoolSpecialFace), summaryAmount(t.fullPaymentPenalty),
                     hasSpecial ? summaryAmount(t.schoolSpecialPenalty) : QString(),
                     summaryAmount(t.fullPaymentPenalty + t.schoolSpecialPenalty)};
    // The installment block sums the three installments' faces and penalties and has no special
    // column.
    const Money face = t.installmentFace[0] + t.installmentFace[1] + t.installmentFace[2];
    const Money penalty = t.installmentPenalty[0] + t.installmentPenalty[1] + t.installmentPenalty[2];
    const Block installments{QStringLiteral("School - Installments"), t.installment, QStringLiteral("School"), {},
                             QStringLiteral("Total"), false, summaryAmount(face), {}, summaryAmount(face),
                             summaryAmount(penalty), {}, summaryAmount(penalty)};
    returnsproof::drawBlocks(s, returnsproof::countyBlock(t), returnsproof::municipalBlock(t, c), full, installments);
}

const returnsproof::Rules &rules()
{
    // The preview draws every page and the totals, as the print does.
    static const returnsproof::Rules r{walkSelects, isReturned, addToTotals, returnLine,
                                       headingLines, totalsLines, drawSummaryPage, false};
    return r;
}

} // namespace schoolproof
