/*
 * Payment rules for one tax bill: which pay period applies, what is due per part and per
 * installment, which bodies a selection charges, how the receipt lines and the amount tendered are
 * judged, and the write that accepts a payment. A caller loads PaymentSettings, turns a BillRow
 * into a BillForPayment, and works out PayPeriods, AmountsDue and InstallmentsDue for the received
 * date. It adjusts a Selection with afterChange and withNextInstallment, then builds ReceiptLines
 * with receiptLinesFor. Those lines, together with the payor's details and the money tendered,
 * make up a PaymentRequest. acceptPayment checks the request and writes the bill flags, the
 * receipt counter and the receipt row in one transaction. Each of the parts belongs to a county,
 * municipal or school body and owns three slots in FundAmounts: face, discount and penalty.
 */
#include "payment_engine.h"

#include <algorithm>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include "billrow.h"
#include "db.h"
#include "format.h"
#include "millfile.h"

namespace payment {

// Parts 0 to 2 are county, 3 to 6 municipal, and every part from 7 upward is school; for example,
// part 5 gives Municipal.
Body bodyOfPart(int part)
{
    if (part < 3) return County;
    if (part < 7) return Municipal;
    return School;
}

// ---- Editions ------------------------------------------------------------

EditionRules editionRules(Edition edition)
{
    // The school edition pays installments on the school body; every other edition takes
    // EditionRules' defaults.
    if (edition == Edition::School) return {School, QStringLiteral("TBF")};
    return {};
}

// ---- Settings ------------------------------------------------------------

PaymentSettings loadPaymentSettings(Edition edition)
{
    PaymentSettings s;
    s.edition = edition;
    const millfile::Rows rows = millfile::readRows();
    // A missing district or collector row throws. A missing county row only leaves the county
    // mills and special name at their defaults.
    if (!rows.hasDistrict) throw DbError("tbl_District holds no district");
    s.district = rows.district;
    s.ward = rows.ward;
    if (rows.county) {
        s.countyMills = rows.county->smr;
        s.countySpecialMills = rows.county->s1mr;
        s.countySpecialName = rows.county->s1TaxName.trimmed();
    }
    if (!rows.collector)
        throw DbError(QStringLiteral("The Millfile row of district %1 ward %2 is missing").arg(s.district, s.ward)
                          .toStdString());
    const MillfileRow &r = *rows.collector;
    s.billingTimeFrame = {r.billCounty, r.billTwp, r.billSchool};
    s.discDate = r.early[BillingDate::Disc];
    s.penDate = r.early[BillingDate::Pen];
    s.lateDiscDate = r.late[BillingDate::Disc];
    s.latePenDate = r.late[BillingDate::Pen];
    // The school edition takes its installment due dates from the late payment dates.
    s.installmentDue = edition == Edition::School ? r.latePayment : r.payment;
    s.tolerance = r.tolerance;
    s.libraryMills = r.lmr;
    s.twpMills = r.tmr;
    s.schoolMills = r.smr;
    s.schoolSpecialName = r.s1TaxName.trimmed();
    {
        QSqlQuery q = runQuery(QStringLiteral("SELECT BTFlag FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                               {s.district, s.ward});
        // btFlag stays as default-constructed when the district and ward have no row.
        if (q.next()) s.btFlag = q.value(0).toString().trimmed();
    }
    {
        // Ordered by TaxKey, with only the first three names kept, so each name lands on a fixed
        // special-tax part.
        QSqlQuery q = runQuery(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                               {s.district, s.ward});
        while (q.next() && s.specialTaxNames.size() < 3) s.specialTaxNames << q.value(0).toString().trimmed();
    }
    {
        QSqlQuery q = runQuery(QStringLiteral("SELECT State FROM tbl_States"));
        while (q.next()) s.states << q.value(0).toString();
    }
    return s;
}

BodiesLevied bodiesLevied(const PaymentSettings &s)
{
    BodiesLevied b;
    b.library = s.libraryMills != 0;
    b.countySpecial = s.countySpecialMills != 0;
    // County counts as levied when any of its own, special or library mills is non-zero. For
    // example, library mills alone make the county levied.
    b.county = s.countyMills != 0 || b.countySpecial || b.library;
    b.municipal = s.twpMills != 0;
    // The school special tax counts as levied by its name, not by any mills.
    b.schoolSpecial = !s.schoolSpecialName.isEmpty();
    b.school = s.schoolMills != 0 || b.schoolSpecial;
    // Installments exist when the edition's installment body has non-zero mills of its own.
    b.installments = editionRules(s.edition).installmentBody == School ? s.schoolMills != 0 : s.twpMills != 0;
    return b;
}

// ---- Pay periods ---------------------------------------------------------

QChar payPeriodFor(const QDate &received, const std::optional<QDate> &discDate, const std::optional<QDate> &penDate)
{
    // The discount date is inclusive and so is the penalty date; a missing date skips its test. A
    // payment received on the discount date itself is D, one received on the penalty date is P,
    // and anything between is F.
    if (discDate && received <= *discDate) return 'D';
    if (penDate && received >= *penDate) return 'P';
    return 'F';
}

PayPeriods payPeriodsFor(const QDate &received, const PaymentSettings &s)
{
    PayPeriods p;
    for (int b = 0; b < kBodies; ++b) {
        // "E" picks the early discount and penalty dates; any other time-frame value picks the
        // late ones.
        const bool early = s.billingTimeFrame[b] == QLatin1String("E");
        p[b] = early ? payPeriodFor(received, s.discDate, s.penDate)
                     : payPeriodFor(received, s.lateDiscDate, s.latePenDate);
    }
    return p;
}

QString periodCaption(QChar period)
{
    if (period == 'D') return QStringLiteral("DISCOUNT");
    if (period == 'P') return QStringLiteral("PENALTY");
    if (period == 'F') return QStringLiteral("FACE");
    // Any other period character gets an empty caption.
    return {};
}

// ---- The bill ------------------------------------------------------------

BillForPayment billForPayment(const BillRow &row)
{
    BillForPayment b;
    // text reads the current row as stored, while flag reads the master row with its blanks
    // removed.
    const auto text = [&](const char *c) { return row.current.value(QString::fromLatin1(c)).toString(); };
    const auto flag = [&](const char *c) { return row.master.value(QString::fromLatin1(c)).toString().trimmed(); };
    b.billNo = row.master.value(QStringLiteral("BillNo")).toString();
    b.control = row.master.value(QStringLiteral("Control")).toString();
    b.adjNo = row.adjNo;
    b.name = text("Name").trimmed();
    // As stored, blanks within its width kept: the receipt search compares
    // map parts at their widths.
    const auto mapPart = [&](const char *c, int width) {
        QString t = text(c);
        while (t.size() > width && t.endsWith(QLatin1Char(' '))) t.chop(1);
        return t;
    };
    b.map3 = mapPart("Map3", 5);
    b.map4 = mapPart("Map4", 3);
    b.map5 = mapPart("Map5", 5);
    const QStringList &cols = Funds::columns();
    // Slots are filled in Funds::columns order; the same order is used for the receipt columns in
    // acceptPayment.
    for (int i = 0; i < cols.size(); ++i) b.amounts[i] = Money::fromDb(row.current.value(cols[i]));
    for (int n = 0; n < kInstallments; ++n) {
        b.installment[n] = Money::fromDb(row.current.value(QStringLiteral("Payment%1").arg(n + 1)));
        b.penInstallment[n] = Money::fromDb(row.current.value(QStringLiteral("PenPayment%1").arg(n + 1)));
        b.instFlag[n] = flag(QStringLiteral("Pay%1Flag").arg(n + 1).toLatin1().constData());
    }
    b.cPayFlag = flag("CPayFlag");
    b.tPayFlag = flag("TPayFlag");
    b.sPayFlag = flag("SPayFlag");
    const auto master = [&](const char *c) { return Money::fromDb(row.master.value(QString::fromLatin1(c))); };
    // These totals feed closedParts, which counts a body as closed only when its total is
    // positive.
    b.masterCountyTotal = master("County") + master("Library") + master("C1Face");
    b.masterTwpTotal = master("Twp") + master("S1Face") + master("S2Face") + master("S3Face");
    b.masterSchoolTotal = master("School") + master("Sch1Face");
    return b;
}

// ---- Amounts due ---------------------------------------------------------

AmountsDue amountsDue(const FundAmounts &bill, const PayPeriods &periods)
{
    AmountsDue d;
    for (int part = 0; part < kParts; ++part) {
        const Body body = bodyOfPart(part);
        const QChar period = periods[body];
        const Money face = bill[3 * part], disc = bill[3 * part + 1], pen = bill[3 * part + 2];
        // Each part shows its body's period amount. With face 100.00 and discount amount 98.00 in
        // period D, the part shows 98.00, its discount is -2.00 and its penalty 0.
        d.shown[part] = period == 'D' ? disc : period == 'P' ? pen : face;
        d.discount[part] = period == 'D' ? disc - face : Money();
        d.penalty[part] = period == 'P' ? pen - face : Money();
        d.bodyTotal[body] += d.shown[part];
    }
    d.total = d.bodyTotal[0] + d.bodyTotal[1] + d.bodyTotal[2];
    return d;
}

Money lateInstallment(const BillForPayment &bill, int n)
{
    // A late installment costs whichever is larger, its penalty amount or its face amount.
    return std::max(bill.penInstallment[n], bill.installment[n]);
}

InstallmentsDue installmentsDue(const QDate &received, const BillForPayment &bill, const PaymentSettings &s)
{
    InstallmentsDue d;
    d.body = editionRules(s.edition).installmentBody;
    // A bill whose first installment is not positive shows no installments, and d keeps its
    // starting values.
    if (bill.installment[0] <= Money()) return d;
    d.shown = true;
    for (int n = 0; n < kInstallments; ++n) {
        const QString &flag = bill.instFlag[n];
        d.paidFlag[n] = flag;
        d.paid[n] = !flag.isEmpty();
        bool late;
        // A flag already set to F or P fixes the period it was paid in. Any other flag, including
        // blank, is judged by the due date.
        if (flag == QLatin1String("F") || flag == QLatin1String("P")) {
            late = flag == QLatin1String("P");
        } else {
            // A missing due date matches no comparison: the installment is late.
            late = !(s.installmentDue[n] && received <= *s.installmentDue[n]);
        }
        d.amount[n] = late ? lateInstallment(bill, n) : bill.installment[n];
        d.period[n] = late ? 'P' : 'F';
    }
    // The first unpaid installment becomes the next one, even when a later installment is already
    // paid.
    for (int n = 0; n < kInstallments; ++n) {
        if (d.paid[n]) continue;
        d.next = n;
        d.nextLate = !(s.installmentDue[n] && received <= *s.installmentDue[n]);
        d.caption = d.nextLate ? QStringLiteral("PENALTY") : QStringLiteral("FACE");
        d.dueDate = s.installmentDue[n];
        break;
    }
    // When no installment is unpaid, d.next keeps its starting value and the caption reads PAID IN
    // FULL.
    if (d.next < 0) d.caption = QStringLiteral("PAID IN FULL");
    return d;
}

// ---- Part selection ------------------------------------------------------

Selection afterChange(Selection s, Box changed, const InstallmentsDue &inst)
{
    // Unticking the municipal box, when it carries the installments, drops every installment;
    // unticking the school box always does.
    if ((changed == Box::Twp && !s.body[Municipal] && inst.body == Municipal) ||
        (changed == Box::School && !s.body[School]))
        s.inst = {false, false, false};
    // Each installment in order: its body's part, a bill with installments,
    // not yet paid, and the one before chosen or paid.
    for (int n = 0; n < kInstallments; ++n) {
        if (!s.inst[n]) continue;
        const bool previousOk = n == 0 || s.inst[n - 1] || inst.paid[n - 1];
        if (!s.body[inst.body] || !inst.shown || inst.paid[n] || !previousOk) s.inst[n] = false;
    }
    // Unticking installment n drops the later unpaid ones with it.
    for (int n = 0; n + 1 < kInstallments; ++n) {
        if (s.inst[n] || inst.paid[n]) continue;
        // For example, with no installment paid and 1 and 2 ticked, unticking 1 also clears 2
        // here.
        for (int m = n + 1; m < kInstallments; ++m) s.inst[m] = false;
    }
    return s;
}

Selection withNextInstallment(Selection s, const InstallmentsDue &inst)
{
    // Changes nothing unless the installment body is ticked, no installment is chosen yet, the
    // bill has installments, and at least one installment is already paid.
    if (!s.body[inst.body] || s.anyInstallment() || !inst.shown) return s;
    if (!(inst.paid[0] || inst.paid[1] || inst.paid[2])) return s; // nothing paid yet: the whole part
    // The earliest unpaid one: after a void it can come before a paid one.
    static constexpr Box boxes[kInstallments] = {Box::Pay1, Box::Pay2, Box::Pay3};
    for (int n = 0; n < kInstallments; ++n) {
        if (inst.paid[n]) continue;
        Selection t = s;
        t.inst[n] = true;
        // Ticks the earliest unpaid installment and passes it through afterChange, as if its Pay
        // box had just been ticked.
        return afterChange(t, boxes[n], inst);
    }
    return s;
}

std::array<bool, kBodies> chargedBodies(const BillForPayment &bill, const InstallmentsDue &inst, const Selection &s)
{
    const bool anyPaid = inst.paid[0] || inst.paid[1] || inst.paid[2];
    const std::array<const QString *, kBodies> flags = {&bill.cPayFlag, &bill.tPayFlag, &bill.sPayFlag};
    std::array<bool, kBodies> charged{};
    for (int b = 0; b < kBodies; ++b) {
        // A ticked body is charged only while its pay flag is blank.
        charged[b] = s.body[b] && flags[b]->isEmpty();
        // The installment body is also charged when installments are chosen, or when no
        // installment has been paid yet. For example, with SPayFlag "I" and Pay1 paid, a ticked
        // school body is charged only when an installment is ticked.
        if (b == inst.body) charged[b] = s.body[b] && (s.anyInstallment() || flags[b]->isEmpty() || !anyPaid);
    }
    return charged;
}

namespace {
bool installmentSettled(const BillForPayment &bill, const QString &flag)
{
    const bool allPaid = !bill.instFlag[0].isEmpty() && !bill.instFlag[1].isEmpty() && !bill.instFlag[2].isEmpty();
    // A set flag other than "I" settles the body; "I" settles it only once all three installment
    // flags are set.
    return (!flag.isEmpty() && flag != QLatin1String("I")) || (flag == QLatin1String("I") && allPaid);
}
} // namespace

bool paidInFull(const BillForPayment &bill, const BodiesLevied &levied, Body installmentBody)
{
    // County needs just a set flag. School is always judged by installmentSettled, and municipal
    // is judged that way only when it carries the installments.
    const bool municipalPaid =
        installmentBody == Municipal ? installmentSettled(bill, bill.tPayFlag) : !bill.tPayFlag.isEmpty();
    return (!levied.county || !bill.cPayFlag.isEmpty()) && (!levied.municipal || municipalPaid) &&
           (!levied.school || installmentSettled(bill, bill.sPayFlag));
}

std::array<bool, kBodies> closedParts(const BillForPayment &bill, Body installmentBody)
{
    const auto byInstallments = [&](const QString &flag) {
        return installmentSettled(bill, flag) && (flag != QLatin1String("I") || bill.masterSchoolTotal > Money());
    };
    // Outside installments, the municipal body counts as closed only when its flag is set and its
    // master total is positive.
    const bool municipal = installmentBody == Municipal
                               ? byInstallments(bill.tPayFlag)
                               : !bill.tPayFlag.isEmpty() && bill.masterTwpTotal > Money();
    return {!bill.cPayFlag.isEmpty() && bill.masterCountyTotal > Money(), municipal, byInstallments(bill.sPayFlag)};
}

Money amountToPay(const BillForPayment &bill, const AmountsDue &due, const InstallmentsDue &inst, const Selection &s)
{
    const std::array<bool, kBodies> charged = chargedBodies(bill, inst, s);
    Money sum;
    for (int b = 0; b < kBodies; ++b) {
        if (!charged[b]) continue;
        // The installment body, with installments chosen, adds the chosen installment amounts;
        // every other charged body adds its whole period total.
        if (b == inst.body && s.anyInstallment()) {
            for (int n = 0; n < kInstallments; ++n)
                if (s.inst[n] && inst.shown) sum += inst.amount[n];
        } else {
            sum += due.bodyTotal[b];
        }
    }
    return sum;
}

// ---- The receipt ---------------------------------------------------------

Money ReceiptLines::cash() const
{
    Money sum;
    // The sum of every slot: face plus discount plus penalty for each part. Discounts are usually
    // negative, so a discounted part adds up to its discounted amount.
    for (const Money &m : amounts.values) sum += m;
    return sum;
}

ReceiptLines receiptLinesFor(const BillForPayment &bill, const AmountsDue &due, const InstallmentsDue &inst,
                             const PayPeriods &periods, const Selection &s, bool paidInFullRefund)
{
    ReceiptLines r;
    // Flags are set for every ticked body, even one that chargedBodies leaves uncharged.
    if (s.body[County]) r.cPayFlag = periods[County];
    if (s.body[Municipal]) r.tPayFlag = periods[Municipal];
    if (s.body[School]) r.sPayFlag = periods[School];
    const bool installments = s.body[inst.body] && s.anyInstallment() && inst.shown;
    if (installments) {
        (inst.body == School ? r.sPayFlag : r.tPayFlag) = 'I';
        for (int n = 0; n < kInstallments; ++n)
            if (s.inst[n]) r.payFlag[n] = inst.period[n];
    }
    // A refund on a bill paid in full books only flags; every amount stays zero, and no charged
    // bodies or looked-up flags are recorded.
    if (paidInFullRefund) return r;

    const std::array<bool, kBodies> charged = chargedBodies(bill, inst, s);
    r.charged = charged;
    // Kept so that paidSinceLookUp can tell whether a flag has changed since the bill was read.
    r.lookedUpFlags = {bill.cPayFlag, bill.tPayFlag, bill.sPayFlag, bill.instFlag[0], bill.instFlag[1], bill.instFlag[2]};
    const auto bookPart = [&](int part) {
        r.amounts[3 * part] = bill.amounts[3 * part];
        r.amounts[3 * part + 1] = due.discount[part];
        r.amounts[3 * part + 2] = due.penalty[part];
    };
    // Parts of each body: county 0-2, municipal 3-6, school 7-8.
    const int firstPart[kBodies + 1] = {0, 3, 7, kParts};
    for (int b = 0; b < kBodies; ++b) {
        if (!charged[b]) continue;
        if (b == inst.body && installments) {
            // Installments are booked on the body's first part (Twp or
            // School); its other parts stay zero.
            Money face, penalty;
            for (int n = 0; n < kInstallments; ++n) {
                if (!s.inst[n]) continue;
                r.payment[n] = bill.installment[n];
                // Only a late installment books a penalty, equal to its late amount minus its face
                // amount.
                r.penPayment[n] = inst.period[n] == 'P' ? lateInstallment(bill, n) - bill.installment[n] : Money();
                face += r.payment[n];
                penalty += r.penPayment[n];
            }
            // The installments' discount slot stays zero, so cash() gives each chosen
            // installment's amount.
            r.amounts[3 * firstPart[b]] = face;
            r.amounts[3 * firstPart[b] + 2] = penalty;
        } else {
            for (int part = firstPart[b]; part < firstPart[b + 1]; ++part) bookPart(part);
        }
    }
    return r;
}

Money totalDue(const BillForPayment &bill, const AmountsDue &due, const InstallmentsDue &inst,
               const PayPeriods &periods, const Selection &s)
{
    // Uses the same lines the receipt would book, so the total due always equals what
    // acceptPayment writes as cash.
    return receiptLinesFor(bill, due, inst, periods, s, false).cash();
}

// ---- The amount tendered -------------------------------------------------

TenderJudgement judgeTender(Money tendered, Money totalDue, Money tolerance, bool paidInFullRefund)
{
    // A negative tolerance is treated as zero.
    const Money t = tolerance < Money() ? Money() : tolerance;
    TenderJudgement j;
    // On a refund for a bill paid in full, the whole amount tendered is the difference.
    j.difference = paidInFullRefund ? tendered : tendered - totalDue;
    // With 100.00 due and a tolerance of 1.00: tendering 101.50 gives Refund, 100.50 Overage,
    // 100.00 Exact, 99.25 Underage and 98.00 OutsideTolerance.
    if (j.difference > t) j.kind = Tender::Refund;
    else if (j.difference > Money()) j.kind = Tender::Overage;
    else if (j.difference == Money()) j.kind = Tender::Exact;
    else if (j.difference >= -t) j.kind = Tender::Underage;
    else j.kind = Tender::OutsideTolerance;
    return j;
}

// ---- Small rules of the entry boxes -------------------------------------

QString checkShortcut(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("C")) return QStringLiteral("CASH");
    if (t == QLatin1String("CH")) return QStringLiteral("CHECK # ");
    if (t == QLatin1String("MO")) return QStringLiteral("MONEY ORDER ");
    // Shortcuts are matched after trimming and ignoring case, so "ch" gives "CHECK # ". Any other
    // text comes back exactly as typed.
    return text;
}

QString cashShortcut(const QString &text)
{
    return text.trimmed().toUpper() == QLatin1String("C") ? QStringLiteral("CASH") : text;
}

bool amountFitsBox(Money amount, int boxLength)
{
    // Measures the formatted text, including the dollar sign and thousands separators, not the
    // number of digits.
    return formatNumber(amount, QStringLiteral("$###,###,##0.00")).size() <= boxLength;
}

namespace {
QString tooLargeFor(const QString &box, Money largest)
{
    return QStringLiteral("The amount is too large for the %1 box. The largest amount it takes is %2.")
        .arg(box, formatNumber(largest, QStringLiteral("$###,###,##0.00")));
}
} // namespace

QString amountTooLargeText(int boxLength)
{
    // The largest amount whose text still fits: all nines to the box's width.
    Money largest = Money::fromCents(99);
    Money step = Money::fromDollars(1);
    // The candidate grows as 9.99, 99.99, 999.99 and so on, for at most fifteen digits, and stops
    // before the first one whose formatted text is longer than the box.
    for (int digits = 0; digits < 15 && amountFitsBox(largest + step * 9, boxLength); ++digits, step = step * 10)
        largest += step * 9;
    return tooLargeFor(QStringLiteral("Amount"), largest);
}

namespace {
constexpr int kAmountBoxLength = 20; // the payment window's Amount box
}

bool typedAmountFits(Money amount)
{
    // A negative amount is measured by its size, so a minus sign never makes it fail.
    return amountFitsBox(amount < Money() ? -amount : amount, kAmountBoxLength);
}

// One cent below a trillion dollars: 999,999,999,999.99.
Money largestTypedAmount() { return Money::fromDollars(1000000000000) - Money::fromCents(1); }

QString typedAmountTooLargeText(const QString &box) { return tooLargeFor(box, largestTypedAmount()); }

bool isOwnerShortcut(const QString &payor) { return payor.trimmed().toUpper() == QLatin1String("O"); }

CopiesReply readReceiptCopies(const QString &reply)
{
    CopiesReply r;
    const QString t = reply.trimmed();
    // Blank text returns the reply's default kind, which the caller can treat as no answer.
    if (t.isEmpty()) return r;
    const std::optional<double> n = parseTypedNumber(t);
    if (!n) {
        r.kind = CopiesReply::NotNumeric;
        return r;
    }
    const double rounded = std::nearbyint(*n); // the default rounding mode: half to even
    // A NaN fails both comparisons and counts as out of range. For example, 9.5 rounds to 10 (out
    // of range), 2.5 rounds to 2, and -0.4 rounds to zero and is accepted.
    if (!(rounded >= 0 && rounded <= 9)) {
        r.kind = CopiesReply::OutOfRange;
        return r;
    }
    r.kind = CopiesReply::Copies;
    r.copies = static_cast<int>(rounded);
    return r;
}

// ---- Accepting -----------------------------------------------------------

QString receiptNumber(const QDate &entered, qint64 running)
{
    // Keeps the counter's last four digits, wrapping negatives into 0 to 9999: 10042 gives 0042
    // and -1 gives 9999. With the eight date digits, the number is twelve characters long.
    const qint64 four = ((running % 10000) + 10000) % 10000;
    return entered.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(four, 4, 10, QLatin1Char('0'));
}

PaymentRequest requestForBill(const BillForPayment &bill)
{
    // Copies only the bill's identity; the caller fills in the selection, lines, payor and money.
    PaymentRequest r;
    r.billNo = bill.billNo;
    r.control = bill.control;
    r.adjNo = bill.adjNo;
    r.name = bill.name;
    r.map3 = bill.map3;
    r.map4 = bill.map4;
    r.map5 = bill.map5;
    return r;
}

namespace {
struct TextLimit {
    // Points into a PaymentRequest, so it is usable only while that request lives.
    const char *what;
    const QString *text;
    int width;
};

// Returns the message of the first rule that fails, in this order, or empty text when all of them
// pass.
QString checkRequest(const PaymentRequest &r)
{
    if (r.billNo.trimmed().isEmpty()) return QStringLiteral("No bill is shown.");
    if (!r.received.isValid()) return QStringLiteral("The date received is not a valid date.");
    if (!r.entered.isValid()) return QStringLiteral("The date of entry is not a valid date.");
    if (!r.selection.anyBody()) return QStringLiteral("No part of the bill is chosen for payment.");
    const EditionRules rules = editionRules(r.edition);
    if (r.selection.anyInstallment() && !r.selection.body[rules.installmentBody])
        return rules.installmentBody == School ? QStringLiteral("Installments are paid only with the school part.")
                                               : QStringLiteral("Installments are paid only with the municipal part.");
    if (r.payor.trimmed().isEmpty()) return QStringLiteral("Payor Must Be Specified");
    if (r.checkText.trimmed().isEmpty()) return QStringLiteral("Check Number/Cash Must Be Specified");
    if (!rules.bankFlags.contains(r.bankFlag))
        return QStringLiteral("The payment kind must be a taxpayer or a bank payment.");
    if (r.tendered < Money()) return QStringLiteral("Payment Amount Must Be Greater Than Zero");
    if (r.refund < Money()) return QStringLiteral("A refund cannot be negative.");
    if (!r.refund.isZero() && !r.overage.isZero()) return QStringLiteral("A payment has either an overage or a refund.");
    if (r.paidInFullRefund && !r.lines.cash().isZero())
        return QStringLiteral("A refund on a bill paid in full books no tax amounts.");
    // The parts must add up exactly. For example, booked lines of 98.00 plus an overage of 0.50
    // must equal 98.50 tendered.
    if (r.lines.cash() + r.overage + r.refund != r.tendered)
        return QStringLiteral("The amounts booked (%1) do not add up to the amount received (%2).")
            .arg(formatNumber(r.lines.cash() + r.overage + r.refund, QStringLiteral("$###,###,##0.00")),
                 formatNumber(r.tendered, QStringLiteral("$###,###,##0.00")));
    const TextLimit limits[] = {
        {"Payor", &r.payor, 50},         {"Address 1", &r.payorAddr1, 50}, {"Address 2", &r.payorAddr2, 50},
        {"City", &r.payorCity, 25},      {"State", &r.payorState, 2},      {"Zipcode", &r.payorZip, 5},
        {"Zipcode extension", &r.payorZip2, 4}, {"Check #/ Cash", &r.checkText, 80}, {"Name", &r.name, 50},
        {"Control #", &r.control, 6},    {"Bill #", &r.billNo, 5},         {"Map #", &r.map3, 5},
        {"Map #", &r.map4, 3},           {"Map #", &r.map5, 5},
    };
    for (const TextLimit &l : limits) {
        // Lengths are counted in UTF-16 units, as QString::size does.
        if (l.text->size() > l.width)
            return QStringLiteral("%1 is longer than %2 characters.").arg(QString::fromLatin1(l.what)).arg(l.width);
        if (hasBrokenCharacter(*l.text))
            return QStringLiteral("%1 holds half a character, which cannot be stored.").arg(QString::fromLatin1(l.what));
    }
    return {};
}

QVariant flagValue(QChar c) { return QString(c); }
// An empty text is written as the empty text, never as NULL.
QVariant textValue(const QString &t) { return t.isNull() ? QStringLiteral("") : t; }

// What of the request has been paid since its bill was looked up: a part
// it charges, or an installment it pays, whose flag now reads paid (blanks
// around removed, so a blank flag reads unpaid) and is not the flag it was
// worked out from. "" when nothing.
QString paidSinceLookUp(const PaymentRequest &r, const std::array<QString, kBodies + kInstallments> &now)
{
    // Each body's flag in now sits at its body's index, followed by the three installment flags.
    const Body installmentBody = editionRules(r.edition).installmentBody;
    const auto paidSince = [&](int i) { return !now[i].isEmpty() && now[i] != r.lines.lookedUpFlags[i].trimmed(); };
    const char *const bodyName[kBodies] = {"County", "Twp/Boro/City", "School"};
    QStringList paid;
    for (int b = 0; b < kBodies; ++b) {
        bool gone = r.lines.charged[b] && paidSince(b);
        // Installments go on only while their part is unpaid or paid by installments.
        if (b == installmentBody && r.lines.charged[b] && r.selection.anyInstallment())
            gone = paidSince(b) && now[b] != QLatin1String("I");
        // When unpaidOnly is set, any set flag on a ticked body refuses the payment, whether or
        // not it has changed.
        if (r.unpaidOnly && r.selection.body[b]) gone = gone || !now[b].isEmpty();
        if (gone) paid << QString::fromLatin1(bodyName[b]);
    }
    for (int n = 0; n < kInstallments; ++n) {
        const int i = kBodies + n;
        if ((r.selection.inst[n] && paidSince(i)) || (r.unpaidOnly && !now[i].isEmpty()))
            paid << QStringLiteral("Installment %1").arg(n + 1);
    }
    return paid.join(QStringLiteral(", "));
}
} // namespace

AcceptResult acceptPayment(const PaymentRequest &r)
{
    // Nothing is read or written when the request fails its checks.
    AcceptResult result;
    result.error = checkRequest(r);
    if (!result.error.isEmpty()) return result;

    // What was being done when a statement failed, for the message.
    const char *step = "Starting the payment";
    try {
        Transaction t;

        // The number is settled before anything is written: a number already
        // issued refuses the payment.
        step = "Reading the receipt counter";
        const QVariant counter = scalarPrepared(QStringLiteral("SELECT ReceiptNum FROM TCReceiptNum"));
        if (counter.isNull()) throw DbError("The receipt counter (TCReceiptNum) has no row.");
        const qint64 running = counter.toLongLong();
        const QString recnum = receiptNumber(r.entered, running);
        step = "Checking the receipt number";
        // Each early return below leaves the try block before commit(), so nothing of this payment
        // is committed.
        if (scalarPrepared(QStringLiteral("SELECT COUNT(*) FROM TCReceipt WHERE Recnum = ?"), {recnum}).toInt() > 0) {
            result.error = QStringLiteral("Receipt number %1 has already been issued; "
                                          "the receipt counter in TCReceiptNum must be corrected first.")
                               .arg(recnum);
            return result;
        }
        step = "Reading the bill";
        std::array<QString, kBodies + kInstallments> flags;
        int rows = 0;
        PreparedRead billRead(QStringLiteral("SELECT CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag "
                                             "FROM TCMaster WHERE BillNo = ?"),
                              {r.billNo});
        QSqlQuery &bill = *billRead;
        // Rows are counted so that both a missing bill and a duplicated BillNo stop the payment.
        while (bill.next()) {
            ++rows;
            for (int i = 0; i < 6; ++i) flags[size_t(i)] = bill.value(i).toString().trimmed();
        }
        // Releases the read before the writes that follow.
        bill.finish();
        if (rows != 1) throw DbError(QStringLiteral("Bill %1 is not on file.").arg(r.billNo).toStdString());
        // The window's bill may be stale: another writer (the mortgage import,
        // another window) can have paid it since it was looked up.
        if (!r.paidInFullRefund) {
            const QString paid = paidSinceLookUp(r, flags);
            if (!paid.isEmpty()) {
                result.error = QStringLiteral("Part of this bill has been paid since it was looked up (%1): "
                                              "look the bill up again.")
                                   .arg(paid);
                // Lets the caller tell this case from other failures and look the bill up again.
                result.paidMeanwhile = true;
                return result;
            }
        }

        // 1. The bill's pay flags, for the ticked boxes only.
        if (!r.paidInFullRefund) {
            // Only ticked columns are set. checkRequest requires at least one body, so the SET
            // list is never empty.
            QStringList sets;
            QVariantList values;
            const auto set = [&](bool ticked, const char *column, QChar flag) {
                if (!ticked) return;
                sets << QStringLiteral("%1 = ?").arg(QString::fromLatin1(column));
                values << flagValue(flag);
            };
            set(r.selection.body[County], "CPayFlag", r.lines.cPayFlag);
            set(r.selection.body[Municipal], "TPayFlag", r.lines.tPayFlag);
            set(r.selection.body[School], "SPayFlag", r.lines.sPayFlag);
            set(r.selection.inst[0], "Pay1Flag", r.lines.payFlag[0]);
            set(r.selection.inst[1], "Pay2Flag", r.lines.payFlag[1]);
            set(r.selection.inst[2], "Pay3Flag", r.lines.payFlag[2]);
            // BillNo goes last, matching the WHERE placeholder after the SET values.
            values << r.billNo;
            step = "Writing the bill's pay flags";
            executeOneRowPrepared(QStringLiteral("UPDATE TCMaster SET %1 WHERE BillNo = ?").arg(sets.join(QStringLiteral(", "))),
                          values);
        }

        // 2. The counter.
        step = "Advancing the receipt counter";
        // The counter moves on by one in the same transaction as the receipt that uses it.
        executeOneRowPrepared(QStringLiteral("UPDATE TCReceiptNum SET ReceiptNum = ?"), {running + 1});

        // 3. The receipt.
        QStringList columns = {"Control", "BillNo", "AdjNo", "Recnum", "Name", "Map3", "Map4", "Map5", "RDate"};
        // The fund columns follow Funds::columns, the same order as the lines' amounts.
        columns << Funds::columns();
        columns << QStringList{"Overage", "Refund", "Payor", "PAddr1", "PAddr2", "PCity", "PState", "PZipCode",
                               "PZipCode2", "Checknum", "CPayFlag", "TPayFlag", "SPayFlag", "CDisbNum", "TDisbNum",
                               "SDisbNum", "Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2",
                               "PenPayment3", "Pay1Flag", "Pay2Flag", "Pay3Flag", "BankFlag"};
        // Values must be appended in exactly the order of columns above; there is one placeholder
        // per column.
        QVariantList v;
        v << textValue(r.control) << textValue(r.billNo) << r.adjNo << recnum << textValue(r.name)
          << textValue(r.map3) << textValue(r.map4) << textValue(r.map5) << toIsoDate(r.received);
        for (const Money &m : r.lines.amounts.values) v << m.toDb();
        // Six blanks are written as each of the county, municipal and school distribution numbers.
        const QString notDistributed(6, QLatin1Char(' '));
        v << r.overage.toDb() << r.refund.toDb() << textValue(r.payor) << textValue(r.payorAddr1)
          << textValue(r.payorAddr2) << textValue(r.payorCity) << textValue(r.payorState) << textValue(r.payorZip)
          << textValue(r.payorZip2) << textValue(r.checkText) << flagValue(r.lines.cPayFlag)
          << flagValue(r.lines.tPayFlag) << flagValue(r.lines.sPayFlag) << notDistributed << notDistributed
          << notDistributed;
        for (const Money &m : r.lines.payment) v << m.toDb();
        for (const Money &m : r.lines.penPayment) v << m.toDb();
        for (QChar f : r.lines.payFlag) v << flagValue(f);
        v << flagValue(r.bankFlag);
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        step = "Writing the receipt";
        executePrepared(QStringLiteral("INSERT INTO TCReceipt (%1) VALUES (%2)")
                       .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   v);

        step = "Saving the payment";
        // recnum is set only after the commit succeeds, so a failed payment returns no receipt
        // number.
        t.commit();
        result.recnum = recnum;
    } catch (const DbError &e) {
        // The message names the step that was running, for example "Writing the receipt failed: "
        // followed by the database's text.
        result.error = QStringLiteral("%1 failed: %2").arg(QString::fromLatin1(step), QString::fromUtf8(e.what()));
    }
    return result;
}

} // namespace payment
