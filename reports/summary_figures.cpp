/*
 * Folds the balance summary's grouped money rows and its bill versions into figures per body and
 * per fund, then works out every figure of one page. bodyFigures and installmentFigures each read
 * the money tables for one body. addAdjustedBill is called once per adjusted bill and accumulates
 * into one AdjustmentFigures. pagesOf decides which taxes get a page. pageFigures then combines
 * everything held in SummaryData, so all of those results must be in place before it is called.
 */
#include "summary_figures.h"

namespace summary {

namespace {

// Only the three single-period flags map to a period. 'I', a blank and any other flag give -1.
int periodOf(const QString &flag)
{
    if (flag == QLatin1String("F")) return AtFace;
    if (flag == QLatin1String("D")) return AtDiscount;
    if (flag == QLatin1String("P")) return AtPenalty;
    return -1;
}

void addSums(FundMoney &into, const FundMoney &from)
{
    for (int f = 0; f < kFunds; ++f) into[f] += from[f];
}

// Cuts to `width` before padding, so the result is always exactly `width` characters. For example,
// "TOWNSHIP" at width 10 gains two trailing blanks.
QString fixedWidth(const QString &text, int width) { return text.left(width).leftJustified(width, QLatin1Char(' ')); }

} // namespace

BodyFigures bodyFigures(const MoneyTables &tables, Body body)
{
    BodyFigures out;
    for (int t = 0; t < kTables; ++t) {
        // All three sums of a group go into the tally, whatever its period. moneyBlock later reads
        // the discount only from the discount tally and the penalty only from the penalty tally.
        for (const FlagGroup &g : tables[t]) {
            const QString &flag = g.payFlag[body];
            const int period = periodOf(flag);
            if (period >= 0) {
                Tally &tally = out.tally[t][period];
                tally.bills += g.rows;
                addSums(tally.face, g.face);
                addSums(tally.discount, g.discount);
                addSums(tally.penalty, g.penalty);
            }
            // A blank, empty or null flag: the row paid nothing of the body.
            if (flag.isEmpty()) continue;
            // Zero-value rows are counted for any non-empty flag, including 'I' and unknown flags,
            // and only in the two receipt tables; the distribution tables add nothing here.
            if (t == Receipts) out.zeroValueReceipts += g.zeroValueRows[body];
            if (t == VoidReceipts) out.zeroValueVoids += g.zeroValueRows[body];
        }
    }
    return out;
}

InstallmentFigures installmentFigures(const MoneyTables &tables, Body body)
{
    InstallmentFigures out{};
    for (int t = 0; t < kTables; ++t) {
        for (const FlagGroup &g : tables[t]) {
            // A group counts once per installment paid, not once per bill. A group of 4 rows with
            // installments 1 and 2 flagged 'F' adds 8 to the face count and both payments to its
            // face.
            if (g.payFlag[body] != QLatin1String("I")) continue;
            for (int n = 0; n < 3; ++n) {
                const QString &flag = g.installmentFlag[n];
                if (flag != QLatin1String("F") && flag != QLatin1String("P")) continue;
                // Index 0 takes installments paid at face and index 1 those paid with penalty.
                // Only the penalty ones add their penalty payment.
                InstallmentTally &it = out[t][flag == QLatin1String("F") ? 0 : 1];
                it.count += g.rows;
                it.face += g.payment[n];
                if (flag == QLatin1String("P")) it.penalty += g.penPayment[n];
            }
        }
    }
    return out;
}

void addAdjustedBill(AdjustmentFigures &figures, const AdjustedBill &bill)
{
    // A bill with no versions changes nothing, not even the version count.
    if (bill.versions.empty()) return;
    const BillVersion *lastAdjustment = nullptr;
    // Exoneration ('X') versions are skipped. lastAdjustment therefore ends as the latest non-'X'
    // version, and stays null when every version is an exoneration.
    for (const BillVersion &v : bill.versions) {
        if (v.exoneration) continue;
        ++figures.versionCount;
        lastAdjustment = &v;
    }
    // The current face comes from the last version of any kind, so a trailing exoneration decides
    // whether the bill counts as exonerated.
    const BillVersion &current = bill.versions.back();
    for (int f = 0; f < kFunds; ++f) {
        const Money billed = bill.billed[f];
        // A worked case: billed 100, adjusted to 80, then an 'X' version at 0. `adjusted` gets
        // -20, the bill is exonerated for 100, and addBack gets 20. The page then shows -20 + 20 =
        // 0 on the adjustments line and -100 on the exonerated line, so the bill is taken off
        // once.
        const Money adjustedTo = lastAdjustment ? lastAdjustment->face[f] : billed;
        figures.adjusted[f] += adjustedTo - billed;
        if (!billed.isZero() && current.face[f].isZero()) {
            ++figures.exoneratedCount[f];
            figures.exoneratedAmount[f] += billed;
            // The exonerated line takes the whole billed amount off; the
            // adjustments line gives back only what the adjustments took.
            figures.addBack[f] += billed - adjustedTo;
        }
    }
}

std::vector<SummaryPage> pagesOf(const Labels &labels)
{
    std::vector<SummaryPage> pages;
    const auto add = [&](Fund fund, Body body, const QString &name, bool always, bool installments = false) {
        // A page with `always` set is kept even when its name is blank, while a special tax whose
        // name is only blanks gets no page. Each label is cut or padded to exactly 10 characters.
        if (always || !name.trimmed().isEmpty()) pages.push_back({fund, body, fixedWidth(name, 10), installments});
    };
    add(County, CountyBody, QStringLiteral("COUNTY"), true);
    add(C1Face, CountyBody, labels.countySpecialName, false);
    // Only the municipal and school pages take installments. Library never gets a page of its own.
    add(Twp, MunicipalBody, labels.municipalityKind, true, true);
    add(S1Face, MunicipalBody, labels.municipalSpecialNames[0], false);
    add(S2Face, MunicipalBody, labels.municipalSpecialNames[1], false);
    add(S3Face, MunicipalBody, labels.municipalSpecialNames[2], false);
    add(School, SchoolBody, QStringLiteral("SCHOOL"), true, true);
    add(Sch1Face, SchoolBody, labels.schoolSpecialName, false);
    return pages;
}

namespace {

// The six lines of a receipts or distribution block and their net line. On
// the page of an installment body's first part the face and penalty lines
// take in its installments.
void moneyBlock(const BodyFigures &body, const InstallmentFigures *installments, Table taken, Table voided,
                Fund fund, std::array<MoneyLine, 6> &lines, MoneyLine &net)
{
    // The net is reset on every call and marked as having bills, whatever the six lines hold.
    net = MoneyLine{};
    net.hasBills = true;
    for (int i = 0; i < 6; ++i) {
        const Table table = i < 3 ? taken : voided;
        const int period = i % 3;
        const Tally &t = body.tally[table][period];
        int count = t.bills;
        Money face = t.face[fund];
        Money discount = period == AtDiscount ? t.discount[fund] : Money();
        Money penalty = period == AtPenalty ? t.penalty[fund] : Money();
        // Installments have no discount period, so they join only the face and penalty lines,
        // taken from index 0 and index 1 of the installment tally.
        if (installments && period != AtDiscount) {
            const InstallmentTally &it = (*installments)[table][period == AtFace ? 0 : 1];
            count += it.count;
            face += it.face;
            penalty += it.penalty;
        }
        MoneyLine &line = lines[static_cast<size_t>(i)];
        line = MoneyLine{};
        // A line with no count stays blank (hasBills false) and adds nothing to the net.
        if (count <= 0) continue;
        const bool isVoid = table == voided;
        // On a voided line only the count is negated; the sums enter the line and the net exactly
        // as the table holds them.
        line = MoneyLine{true, isVoid ? -count : count, face, discount, penalty};
        net.count += line.count;
        net.face += face;
        net.discount += discount;
        net.penalty += penalty;
    }
}

} // namespace

PageFigures pageFigures(const SummaryData &data, const SummaryPage &page)
{
    PageFigures p;
    const Fund f = page.fund;
    const DuplicateFigures &dup = data.duplicate;
    const AdjustmentFigures &adj = data.adjustments;

    // The taxable and added figures are filled only when their tally has bills. The non-taxable
    // count is floored at zero and carries no amount.
    if (dup.taxable.bills > 0) {
        p.taxableCount = dup.taxable.bills;
        p.taxableFace = dup.taxable.face[f];
    }
    p.nonTaxableCount = dup.nonTaxable.bills > 0 ? dup.nonTaxable.bills : 0;
    if (dup.added.bills > 0) {
        p.addedCount = dup.added.bills;
        p.addedFace = dup.added.face[f];
    }
    // This figure is set only when some non-'X' version was counted. It joins adjusted and addBack
    // as addAdjustedBill split them.
    if (adj.versionCount != 0) p.adjustments = adj.adjusted[f] + adj.addBack[f];
    if (adj.exoneratedCount[f] > 0) {
        p.exoneratedCount = -adj.exoneratedCount[f];
        p.exoneratedFace = -adj.exoneratedAmount[f];
    }
    // Non-taxable bills stay out of the net duplicate, and the exonerated figures are already
    // negative, so they subtract. For example, 500 taxable + 3 added - 2 exonerated gives 501.
    p.netDuplicateCount = p.taxableCount + p.addedCount + p.exoneratedCount;
    p.netDuplicateFace = p.taxableFace + p.addedFace + p.adjustments + p.exoneratedFace;

    const BodyFigures &body = data.bodies[page.body];
    const InstallmentFigures *installments = page.installmentPage ? &data.installments[page.body] : nullptr;
    moneyBlock(body, installments, Receipts, VoidReceipts, f, p.receipts, p.netReceipts);
    p.zeroValueCount = body.zeroValueReceipts - body.zeroValueVoids;
    // Installments count payments, not bills: their page counts the bills
    // paid in full instead.
    p.balanceCount = p.netDuplicateCount - (page.installmentPage ? dup.paidBills[page.body] : p.netReceipts.count);
    p.balanceFace = p.netDuplicateFace - p.netReceipts.face;

    moneyBlock(body, installments, Distributed, VoidDistributed, f, p.distributed, p.netDisbursed);
    // The undisbursed figures are what was received but not yet distributed, as the difference of
    // the two nets' counts and faces.
    p.undisbursedCount = p.netReceipts.count - p.netDisbursed.count;
    p.undisbursedFace = p.netReceipts.face - p.netDisbursed.face;
    return p;
}

} // namespace summary
