// The payment engine: pay periods, amounts due, installments, the choice of
// parts, the tolerance, the receipt number and the all-or-nothing write.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <functional>
#include "billrow.h"
#include "db.h"
#include "money.h"
#include "payment_engine.h"
#include "startup.h"
#include "testdb.h"

// Readable failures (internal to this file).
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
// Prints a Money through its plain text, so a failed comparison of two amounts shows them as
// numbers.
static void PrintTo(const Money &v, std::ostream *os) { *os << v.toPlain().toStdString(); }

using namespace payment;
using testdb::insertRow;
using testdb::TestDatabase;

namespace {

// Builds a Money from a literal; the parse result is dereferenced without a check, so every text
// passed here must be a valid amount.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
// The amount converted with toDb, the form the engine's own money columns hold, for seeding bill
// and millage rows.
QVariant dbm(const char *text) { return m(text).toDb(); }
// Parses an ISO date; a malformed text gives an invalid QDate rather than failing here.
QDate d(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// The bill number keeps its two leading blanks: the lookup, the flag query and the receipt row's
// BillNo ("  101") all use this exact text.
const QString kBill = QStringLiteral("  101");

// One collector with the sample year's dates: county and municipality on the
// early dates (discount to 04/30, penalty from 07/01), the school on the late
// ones (discount to 08/31, penalty from 11/01); installments due 04/30, 06/30,
// 08/31; tolerance $1.00. One bill with round amounts and three installments.
void seedYear()
{
    // The receipt tables are set to the main edition's layout before any row is seeded into them.
    upgradeReceiptTables(Edition::Main);
    insertRow("tbl_District", {{"District", "13"}, {"Ward", "1"}});
    insertRow("tbl_Twpboro", {{"District", "13"}, {"Ward", "1"}, {"Twpboro", "ELM TOWNSHIP"}, {"BTFlag", "T"}});
    // The district 00, ward 0 row carries the county-wide rates; the district 13 row below carries
    // the billing frames, both sets of discount and penalty dates, the three installment due dates
    // and the tolerance.
    insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2015"}, {"SMR", 2.925}, {"S1MR", 0.25},
                           {"S1TaxName", "DEBT SVC"}});
    // BillCounty and BillTwp "E" put the county and municipal parts on DiscDate and PenDate, and
    // BillSchool "L" puts the school on LateDiscDate and LatePenDate; the pay-period test traces
    // both sets.
    insertRow("Millfile", {{"District", "13"}, {"Ward", "1"}, {"TaxYear", "2015"}, {"SMR", 19.872},
                           {"S1TaxName", "BLDG FUND"}, {"TMR", 1.25}, {"LMR", 0.3}, {"BillCounty", "E"},
                           {"BillTwp", "E"}, {"BillSchool", "L"}, {"DiscDate", "2015-04-30"},
                           {"PenDate", "2015-07-01"}, {"LateDiscDate", "2015-08-31"}, {"LatePenDate", "2015-11-01"},
                           {"Payment1Date", "2015-04-30"}, {"Payment2Date", "2015-06-30"},
                           {"Payment3Date", "2015-08-31"}, {"Tolerance", dbm("1.00")}});
    insertRow("Spectax", {{"District", "13"}, {"Ward", "1"}, {"TaxKey", "131001"}, {"Desc1", "FIRE TAX"}});
    // The receipt counter starts at 37, so the first accepted payment is numbered with 0037 and
    // leaves 38 behind.
    insertRow("TCReceiptNum", {{"ReceiptNum", 37}});
    // Each part is stored as face, discounted and penalty amounts, the discounted one 2% under
    // face and the penalty one 10% over (County 100, 98, 110). The three installments add up to
    // 1030.00 with the odd cent on the first, and their penalty amounts are 10% over, rounded:
    // 343.34 gives 377.67.
    insertRow("TCMaster",
              {{"District", "13"}, {"Ward", "1"}, {"Control", "123456"}, {"BillNo", kBill}, {"Name", "O'NEIL PATRICK J"},
               {"Map3", "13"}, {"Map4", "001"}, {"Map5", "0042"}, {"City", "PELLISFORD CREEK VALLEY HEIGHTS EST"},
               {"County", dbm("100")}, {"DCounty", dbm("98")}, {"PCounty", dbm("110")},
               {"Library", dbm("10")}, {"DLibrary", dbm("9.80")}, {"PLibrary", dbm("11")},
               {"C1Face", dbm("5")}, {"DC1Face", dbm("4.90")}, {"PC1Face", dbm("5.50")},
               {"Twp", dbm("50")}, {"DTwp", dbm("49")}, {"PTwp", dbm("55")},
               {"S1Face", dbm("20")}, {"DS1Face", dbm("19.60")}, {"PS1Face", dbm("22")},
               {"School", dbm("1000")}, {"DSchool", dbm("980")}, {"PSchool", dbm("1100")},
               {"Sch1Face", dbm("30")}, {"DSch1Face", dbm("29.40")}, {"PSch1Face", dbm("33")},
               {"Payment1", dbm("343.34")}, {"Payment2", dbm("343.33")}, {"Payment3", dbm("343.33")},
               {"PenPayment1", dbm("377.67")}, {"PenPayment2", dbm("377.66")}, {"PenPayment3", dbm("377.66")}});
}

// Looks the bill up as the payment window would; EXPECT rather than ASSERT, so a missing bill
// reports a failure and the function still returns whatever billForPayment makes of the row.
BillForPayment loadBill(const QString &billNo = kBill)
{
    const BillLookupResult r = CurrentBillRow(billNo);
    EXPECT_TRUE(r.found());
    return billForPayment(r.row);
}

// Everything the engine would be asked to write for `s` paid on `received`,
// with the exact amount due tendered.
PaymentRequest requestFor(const BillForPayment &bill, const PaymentSettings &settings, const QDate &received,
                          Selection s, bool paidInFullRefund = false, Money tendered = Money())
{
    // The same chain the engine runs for a window: periods from the received date, the amounts due
    // at those periods, the installments due, then the receipt lines for the selection.
    const PayPeriods periods = payPeriodsFor(received, settings);
    const AmountsDue due = amountsDue(bill.amounts, periods);
    const InstallmentsDue inst = installmentsDue(received, bill, settings);
    PaymentRequest r = requestForBill(bill);
    r.received = received;
    // The entry date is fixed at 06/15 whatever the received date, so only the received date moves
    // the periods.
    r.entered = d("2015-06-15");
    r.selection = s;
    r.lines = receiptLinesFor(bill, due, inst, periods, s, paidInFullRefund);
    // Outside refund mode the tender is the exact total due, so acceptance meets no overage or
    // underage; in refund mode the given amount is tendered and also booked as the refund, zero by
    // default.
    r.tendered = paidInFullRefund ? tendered : totalDue(bill, due, inst, periods, s);
    if (paidInFullRefund) r.refund = tendered;
    r.payor = QStringLiteral("O'NEIL PATRICK J");
    r.payorAddr1 = QStringLiteral("12 ORCHARD LN");
    r.payorCity = QStringLiteral("PELLISFORD CREEK VALLEY ");
    r.payorState = QStringLiteral("PA");
    r.payorZip = QStringLiteral("17057");
    r.payorZip2 = QStringLiteral("0101");
    r.checkText = QStringLiteral("CHECK # 1234");
    r.paidInFullRefund = paidInFullRefund;
    return r;
}

// Ticks only the bodies, in the order county, municipal, school; the installment ticks keep
// Selection's defaults.
Selection bodies(bool c, bool t, bool s)
{
    Selection sel;
    sel.body = {c, t, s};
    return sel;
}

// Every row of the tables a payment touches, as text.
QString dump()
{
    // Used before and after a refused or failing accept: equal dumps mean no bill flag, receipt
    // row or counter value changed.
    QString out;
    for (const char *table : {"TCMaster", "TCReceipt", "TCReceiptNum"}) {
        // Ordering by rowid gives a fixed order, so two dumps of unchanged tables compare equal as
        // strings.
        QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table)));
        while (q.next()) {
            out += QString::fromLatin1(table) + ':';
            // Every column's text ends in '|', so an empty value still holds its place and shifts
            // nothing after it.
            for (int i = 0; i < q.record().count(); ++i) out += q.value(i).toString() + '|';
            out += '\n';
        }
    }
    return out;
}

// EXPECT on next() names the missing receipt number in the failure; the record of the empty query
// is still returned.
QSqlRecord receiptRow(const QString &recnum)
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM TCReceipt WHERE Recnum = ?"), {recnum});
    EXPECT_TRUE(q.next()) << recnum.toStdString();
    return q.record();
}

// The six flags in order C, T, S, Pay1, Pay2, Pay3, each followed by '|': a receipt paying
// everything on 06/15 gives "F|F|D| | | |".
QString flagsOf(const QString &billNo)
{
    QSqlQuery q = runQuery(
        QStringLiteral("SELECT CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag FROM TCMaster WHERE BillNo = ?"),
        {billNo});
    q.next();
    QString s;
    for (int i = 0; i < 6; ++i) s += q.value(i).toString() + '|';
    return s;
}

// Reads the receipt counter; after one accept from the seeded 37 it is 38.
qint64 counter() { return scalar(QStringLiteral("SELECT ReceiptNum FROM TCReceiptNum")).toLongLong(); }

} // namespace

// ---- Pay periods -----------------------------------------------------------

TEST(PaymentPeriods, FollowEachBodysBillingDatesAroundEveryBoundary)
{
    // Each case is a received date against the seeded year; the three letters are D (discount), F
    // (face) or P (penalty) for county, municipal and school.
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings();
    struct Case {
        const char *date;
        const char *expected; // county, municipal, school
    } cases[] = {
        {"2015-01-02", "DDD"}, {"2015-04-30", "DDD"}, {"2015-05-01", "FFD"}, {"2015-06-30", "FFD"},
        {"2015-07-01", "PPD"}, {"2015-08-31", "PPD"}, {"2015-09-01", "PPF"}, {"2015-10-31", "PPF"},
        {"2015-11-01", "PPP"}, {"2016-01-15", "PPP"},
    };
    // Traced: 05/01 is past the early discount date 04/30 but before the early penalty date 07/01,
    // so county and municipal are F while the school is still inside its late discount to 08/31;
    // 09/01 puts the school at F and 11/01 at P. The boundary cases show both ends are inclusive:
    // 04/30 is still discount, 07/01 already penalty.
    for (const Case &c : cases) {
        const PayPeriods p = payPeriodsFor(d(c.date), s);
        EXPECT_EQ(QString(p[0]) + p[1] + p[2], QString::fromLatin1(c.expected)) << c.date;
    }
}

TEST(PaymentPeriods, MissingDatesAndOverlappingDates)
{
    // payPeriodFor takes the day, the discount date and the penalty date; with neither date the
    // day is at face.
    const QDate day = d("2015-06-01");
    EXPECT_EQ(payPeriodFor(day, std::nullopt, std::nullopt), QChar('F'));
    // A penalty date equal to the day already counts as penalty.
    EXPECT_EQ(payPeriodFor(day, std::nullopt, d("2015-06-01")), QChar('P'));
    // Both on or before the discount date and on or after the penalty date: discount.
    EXPECT_EQ(payPeriodFor(day, d("2015-07-01"), d("2015-05-01")), QChar('D'));
    // A blank billing time frame selects the late dates.
    PaymentSettings s;
    s.discDate = d("2015-07-01");
    s.lateDiscDate = d("2015-05-01");
    s.latePenDate = d("2015-05-15");
    s.billingTimeFrame = {QStringLiteral("E"), QString(), QStringLiteral("L")};
    // Traced: county uses DiscDate 07/01, on or after 06/01, so D; municipal, with a blank frame,
    // uses the late dates, its discount 05/01 passed and its penalty 05/15 reached, so P; school
    // "L" gives P the same way.
    const PayPeriods p = payPeriodsFor(day, s);
    EXPECT_EQ(QString(p[0]) + p[1] + p[2], QStringLiteral("DPP"));
    EXPECT_EQ(periodCaption('D'), QStringLiteral("DISCOUNT"));
    EXPECT_EQ(periodCaption('F'), QStringLiteral("FACE"));
    EXPECT_EQ(periodCaption('P'), QStringLiteral("PENALTY"));
}

// ---- Amounts due -----------------------------------------------------------

TEST(PaymentAmounts, EachPartAtItsBodysPeriodWithDiscountAndPenaltyAgainstFace)
{
    TestDatabase db;
    seedYear();
    const BillForPayment bill = loadBill();
    // Periods passed in directly: county discount, municipal face, school penalty. Parts 0 to 2
    // are the county's (County, Library, C1Face), 3 to 6 the municipal ones and 7 and 8 the
    // school's, with part i's face at bill.amounts[3 * i].
    const AmountsDue a = amountsDue(bill.amounts, {QChar('D'), QChar('F'), QChar('P')});
    // County in discount: 98 + 9.80 + 4.90.
    EXPECT_EQ(a.shown[0], m("98"));
    // The discount is the discounted amount minus face: 98 - 100 = -2, and 9.80 - 10 = -0.20 for
    // the library.
    EXPECT_EQ(a.discount[0], m("-2"));
    EXPECT_EQ(a.discount[1], m("-0.20"));
    EXPECT_EQ(a.penalty[0], Money());
    EXPECT_EQ(a.bodyTotal[County], m("112.70"));
    // Municipal at face: no discount, no penalty.
    EXPECT_EQ(a.bodyTotal[Municipal], m("70"));
    for (int part = 3; part < 7; ++part) {
        EXPECT_EQ(a.discount[part], Money());
        EXPECT_EQ(a.penalty[part], Money());
    }
    // School in penalty: 1100 + 33.
    EXPECT_EQ(a.bodyTotal[School], m("1133"));
    // The penalty is the penalty amount minus face: 1100 - 1000 = 100 and 33 - 30 = 3.
    EXPECT_EQ(a.penalty[7], m("100"));
    EXPECT_EQ(a.penalty[8], m("3"));
    // 112.70 + 70 + 1133 = 1315.70.
    EXPECT_EQ(a.total, m("1315.70"));
    // Face + discount + penalty is the amount shown, part by part.
    for (int part = 0; part < kParts; ++part)
        EXPECT_EQ(bill.amounts[3 * part] + a.discount[part] + a.penalty[part], a.shown[part]) << part;
}

TEST(PaymentAmounts, InstallmentsByDueDateAndPaidFlags)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings();
    BillForPayment bill = loadBill();

    // Paid on its due date the first installment is still at face and is the next one due.
    InstallmentsDue i = installmentsDue(d("2015-04-30"), bill, s);
    EXPECT_TRUE(i.shown);
    EXPECT_EQ(i.amount[0], m("343.34"));
    EXPECT_EQ(i.period[0], QChar('F'));
    EXPECT_EQ(i.next, 0);
    EXPECT_FALSE(i.nextLate);
    EXPECT_EQ(i.caption, QStringLiteral("FACE"));
    EXPECT_EQ(i.dueDate, d("2015-04-30"));

    // The first paid late: its penalty amount stays; the second is next, now late.
    bill.instFlag[0] = QStringLiteral("P");
    // On 07/15 the paid first installment's amount follows its flag "P" (377.67); the second, due
    // 06/30, is late at 377.66, while the third, due 08/31, stays at face.
    i = installmentsDue(d("2015-07-15"), bill, s);
    EXPECT_EQ(i.amount[0], m("377.67"));
    EXPECT_EQ(i.period[0], QChar('P'));
    EXPECT_TRUE(i.paid[0]);
    EXPECT_EQ(i.next, 1);
    EXPECT_TRUE(i.nextLate);
    EXPECT_EQ(i.caption, QStringLiteral("PENALTY"));
    EXPECT_EQ(i.amount[1], m("377.66"));
    EXPECT_EQ(i.amount[2], m("343.33"));
    EXPECT_EQ(i.dueDate, d("2015-06-30"));

    bill.instFlag = {QStringLiteral("F"), QStringLiteral("F"), QStringLiteral("P")};
    // With all three flagged there is no next one; the second, flagged "F", keeps its face amount.
    i = installmentsDue(d("2015-07-15"), bill, s);
    EXPECT_EQ(i.next, -1);
    EXPECT_EQ(i.caption, QStringLiteral("PAID IN FULL"));
    EXPECT_EQ(i.amount[1], m("343.33"));

    // A zero first installment means the bill is not paid by installments, so none are shown.
    bill.installment[0] = Money();
    EXPECT_FALSE(installmentsDue(d("2015-04-30"), bill, s).shown);
}

// A bill row whose amount with penalty is missing or below the face (as an
// older adjustment wrote the first installment's) never books a negative penalty.
TEST(PaymentAmounts, ALateInstallmentNeverOwesLessThanItsFace)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings();
    BillForPayment bill = loadBill();
    // Removes the first installment's penalty amount; a received date of 07/15 makes that
    // installment late.
    bill.penInstallment[0] = Money();
    const QDate received = d("2015-07-15");
    const PayPeriods p = payPeriodsFor(received, s);
    const InstallmentsDue inst = installmentsDue(received, bill, s);
    EXPECT_EQ(inst.period[0], QChar('P'));
    // The late amount falls back to the face (343.34), not to zero, so the receipt books the face
    // under Twp and nothing under PTwp or the installment penalty.
    EXPECT_EQ(inst.amount[0], bill.installment[0]);
    Selection sel = bodies(false, true, false);
    sel.inst = {true, false, false};
    const ReceiptLines r = receiptLinesFor(bill, amountsDue(bill.amounts, p), inst, p, sel, false);
    EXPECT_EQ(r.penPayment[0], Money());
    EXPECT_EQ(r.amounts[11], Money());
    EXPECT_EQ(r.amounts[9], bill.installment[0]);
}

// ---- Choosing parts and installments --------------------------------------

TEST(PaymentSelection, InstallmentsOnlyWithTheMunicipalPartAndInOrder)
{
    // Only shown is set, so no installment is paid; firstPaid marks the first as already paid.
    InstallmentsDue none;
    none.shown = true;
    InstallmentsDue firstPaid = none;
    firstPaid.paid = {true, false, false};

    // Each case gives the selection with the box already changed, as {body ticks, installment
    // ticks}, the box that changed, the installments due, and the installment ticks expected
    // afterwards.
    struct Case {
        const char *what;
        Selection before;
        Box changed;
        const InstallmentsDue *inst;
        std::array<bool, 3> expected;
    } cases[] = {
        {"second without the first", {{1, 1, 1}, {0, 1, 0}}, Box::Pay2, &none, {0, 0, 0}},
        {"first alone", {{1, 1, 1}, {1, 0, 0}}, Box::Pay1, &none, {1, 0, 0}},
        {"third skipping the second", {{1, 1, 1}, {1, 0, 1}}, Box::Pay3, &none, {1, 0, 0}},
        {"all three", {{1, 1, 1}, {1, 1, 1}}, Box::Pay3, &none, {1, 1, 1}},
        {"first unticked drops the rest", {{1, 1, 1}, {0, 1, 1}}, Box::Pay1, &none, {0, 0, 0}},
        {"without the municipal part", {{1, 0, 1}, {1, 0, 0}}, Box::Pay1, &none, {0, 0, 0}},
        {"municipal unticked", {{1, 0, 1}, {1, 1, 0}}, Box::Twp, &none, {0, 0, 0}},
        {"school unticked", {{1, 1, 0}, {1, 1, 0}}, Box::School, &none, {0, 0, 0}},
        {"second after a paid first", {{0, 1, 0}, {0, 1, 0}}, Box::Pay2, &firstPaid, {0, 1, 0}},
        {"a paid one is never chosen", {{0, 1, 0}, {1, 1, 0}}, Box::Pay1, &firstPaid, {0, 1, 0}},
    };
    // Traced: ticking the third with the second unticked keeps only the first; unticking the first
    // drops the two after it; with the first paid, ticking it changes nothing and the second stays
    // chosen.
    for (const Case &c : cases) EXPECT_EQ(afterChange(c.before, c.changed, *c.inst).inst, c.expected) << c.what;

    // A bill without installments offers none.
    InstallmentsDue noInstallments;
    // shown is false here, so even a ticked first installment is cleared.
    EXPECT_FALSE(afterChange({{1, 1, 1}, {1, 0, 0}}, Box::Pay1, noInstallments).anyInstallment());

    // Nothing chosen on a bill paying by installments: the next unpaid one.
    EXPECT_EQ(withNextInstallment({{0, 1, 0}, {0, 0, 0}}, firstPaid).inst, (std::array<bool, 3>{0, 1, 0}));
    InstallmentsDue twoPaid = none;
    twoPaid.paid = {true, true, false};
    EXPECT_EQ(withNextInstallment({{0, 1, 0}, {0, 0, 0}}, twoPaid).inst, (std::array<bool, 3>{0, 0, 1}));
    // A bill with no installment paid gets no proposal, and neither does a selection without the
    // municipal part.
    EXPECT_FALSE(withNextInstallment({{0, 1, 0}, {0, 0, 0}}, none).anyInstallment());
    EXPECT_FALSE(withNextInstallment({{1, 0, 1}, {0, 0, 0}}, firstPaid).anyInstallment());
    // The first's receipt voided while the second stays paid: the first
    // again, the earliest unpaid; the third is not reached past it.
    InstallmentsDue secondPaid = none;
    secondPaid.paid = {false, true, false};
    // The earliest unpaid one is proposed even when a later one is paid; with only the third paid,
    // the first is proposed, not the second.
    EXPECT_EQ(withNextInstallment({{0, 1, 0}, {0, 0, 0}}, secondPaid).inst, (std::array<bool, 3>{1, 0, 0}));
    InstallmentsDue onlyThirdPaid = none;
    onlyThirdPaid.paid = {false, false, true};
    EXPECT_EQ(withNextInstallment({{0, 1, 0}, {0, 0, 0}}, onlyThirdPaid).inst, (std::array<bool, 3>{1, 0, 0}));
}

// Installment 1's receipt voided after installment 2 was paid: the bill
// still reads 'I'; the window proposes installment 1, late, at its penalty
// amount, never $0.00.
TEST(PaymentSelection, AnInstallmentVoidedBeforeAPaidOneIsProposedAgain)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings();
    BillForPayment bill = loadBill();
    // The municipal flag "I" with the second installment paid and the first unflagged: the state a
    // voided first receipt leaves.
    bill.tPayFlag = QStringLiteral("I");
    bill.instFlag[1] = QStringLiteral("F");
    const QDate received = d("2015-07-15"); // installment 1 past its 04/30 due date
    const PayPeriods p = payPeriodsFor(received, s);
    const AmountsDue due = amountsDue(bill.amounts, p);
    const InstallmentsDue inst = installmentsDue(received, bill, s);
    ASSERT_EQ(inst.next, 0);

    const Selection sel = withNextInstallment(bodies(false, true, false), inst);
    EXPECT_EQ(sel.inst, (std::array<bool, 3>{1, 0, 0}));
    // The late amount 377.67, above the face 343.34, is what is charged and what the receipt
    // books.
    EXPECT_EQ(amountToPay(bill, due, inst, sel), lateInstallment(bill, 0));
    EXPECT_GT(lateInstallment(bill, 0), bill.installment[0]);
    const ReceiptLines r = receiptLinesFor(bill, due, inst, p, sel, false);
    // Only the first installment gets a pay flag, "P" because it is past its due date.
    EXPECT_EQ(r.payFlag, (std::array<QChar, 3>{QChar('P'), QChar(' '), QChar(' ')}));
    EXPECT_EQ(r.cash(), lateInstallment(bill, 0));
}

TEST(PaymentSelection, AmountToPayAndTheReceiptOfInstallments)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings();
    BillForPayment bill = loadBill();
    // Municipal on installments with the first paid at face; on 07/15 the second, due 06/30, is
    // late.
    bill.tPayFlag = QStringLiteral("I");
    bill.instFlag[0] = QStringLiteral("F");
    const QDate received = d("2015-07-15"); // county, municipal in penalty, school discount; installment 2 late
    const PayPeriods p = payPeriodsFor(received, s);
    const AmountsDue due = amountsDue(bill.amounts, p);
    const InstallmentsDue inst = installmentsDue(received, bill, s);

    Selection sel = withNextInstallment(bodies(true, true, true), inst);
    ASSERT_EQ(sel.inst, (std::array<bool, 3>{0, 1, 0}));
    // County 126.50 + installment 2 with penalty 377.66 + school 1009.40, each once.
    EXPECT_EQ(amountToPay(bill, due, inst, sel), m("1513.56"));
    EXPECT_EQ(totalDue(bill, due, inst, p, sel), m("1513.56"));

    // The receipt splits the installment into its face under Twp and the difference 377.66 -
    // 343.33 = 34.33 under PTwp, recorded again as payment 2 and its penalty.
    const ReceiptLines r = receiptLinesFor(bill, due, inst, p, sel, false);
    EXPECT_EQ(r.tPayFlag, QChar('I'));
    EXPECT_EQ(r.payFlag, (std::array<QChar, 3>{QChar(' '), QChar('P'), QChar(' ')}));
    EXPECT_EQ(r.amounts[9], m("343.33"));  // Twp: the installment's face
    EXPECT_EQ(r.amounts[10], Money());     // DTwp
    EXPECT_EQ(r.amounts[11], m("34.33"));  // PTwp: its penalty
    EXPECT_EQ(r.amounts[12], Money());     // the municipal specials stay out
    EXPECT_EQ(r.payment[1], m("343.33"));
    EXPECT_EQ(r.penPayment[1], m("34.33"));
    EXPECT_EQ(r.payment[0], Money());
    // For bodies paid whole the receipt flag is the body's period on 07/15: county P, school D.
    EXPECT_EQ(r.cPayFlag, QChar('P'));
    EXPECT_EQ(r.sPayFlag, QChar('D'));
    EXPECT_EQ(r.amounts[21], m("1000")); // School face
    EXPECT_EQ(r.amounts[22], m("-20"));  // its discount

    // A county part already paid adds nothing to the amount shown, nor to
    // what Accept charges and books: the three agree.
    bill.cPayFlag = QStringLiteral("D");
    // 1513.56 - 126.50 = 1387.06.
    EXPECT_EQ(amountToPay(bill, due, inst, sel), m("1387.06"));
    EXPECT_EQ(totalDue(bill, due, inst, p, sel), m("1387.06"));
    const ReceiptLines paid = receiptLinesFor(bill, due, inst, p, sel, false);
    EXPECT_EQ(paid.cash(), m("1387.06"));
    EXPECT_EQ(paid.amounts[0], Money()); // County not booked again
    EXPECT_EQ(paid.cPayFlag, QChar('P')); // the ticked box still gives its flag
}

TEST(PaymentSelection, WhatIsChargedIsWhatIsBookedForEveryPaidState)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings();
    // On 05/15 county and municipal are at face and the school in discount.
    const QDate received = d("2015-05-15");
    const PayPeriods p = payPeriodsFor(received, s);
    struct Case {
        const char *c, *t, *sc;
        std::array<bool, 3> ticked;
        std::array<bool, 3> charged;
    } cases[] = {
        {"", "", "", {1, 1, 1}, {1, 1, 1}},
        {"D", "", "", {1, 1, 1}, {0, 1, 1}},
        {"", "F", "", {0, 1, 0}, {0, 1, 0}},     // flagged, no installment paid: the whole part again
        {"", "I", "", {0, 1, 0}, {0, 1, 0}},     // "I" but no installment paid: the whole part
        {"", "", "P", {1, 0, 1}, {1, 0, 0}},
        {"F", "F", "F", {1, 1, 1}, {0, 1, 0}},
    };
    for (const Case &c : cases) {
        // The bill is reloaded for each case, since each case overwrites its three flags.
        BillForPayment bill = loadBill();
        bill.cPayFlag = QString::fromLatin1(c.c);
        bill.tPayFlag = QString::fromLatin1(c.t);
        bill.sPayFlag = QString::fromLatin1(c.sc);
        const InstallmentsDue inst = installmentsDue(received, bill, s);
        const AmountsDue due = amountsDue(bill.amounts, p);
        Selection sel;
        sel.body = c.ticked;
        // A ticked county or school flagged D, P or F is not charged; the municipal part with no
        // installment flag set is charged whole even when flagged, as the all-"F" row also shows.
        EXPECT_EQ(chargedBodies(bill, inst, sel), c.charged) << c.c << c.t << c.sc;
        const Money shown = amountToPay(bill, due, inst, sel);
        // The amount shown, the total Accept charges and the receipt's cash must agree in every
        // case.
        EXPECT_EQ(totalDue(bill, due, inst, p, sel), shown) << c.c << c.t << c.sc;
        EXPECT_EQ(receiptLinesFor(bill, due, inst, p, sel, false).cash(), shown) << c.c << c.t << c.sc;
    }
}

// ---- The amount tendered ---------------------------------------------------

TEST(PaymentTender, OverageUnderageAndRefundAgainstTheTolerance)
{
    // Each case: tendered, due, tolerance, refund mode, then the expected kind and difference
    // (tendered - due, or the whole tender in refund mode).
    struct Case {
        const char *tendered, *due, *tolerance;
        bool refundMode;
        Tender kind;
        const char *difference;
    } cases[] = {
        {"100.00", "100.00", "5", false, Tender::Exact, "0"},
        {"105.00", "100.00", "5", false, Tender::Overage, "5"},
        {"105.01", "100.00", "5", false, Tender::Refund, "5.01"},
        {"95.00", "100.00", "5", false, Tender::Underage, "-5"},
        {"94.99", "100.00", "5", false, Tender::OutsideTolerance, "-5.01"},
        {"100.01", "100.00", "0", false, Tender::Refund, "0.01"},
        {"99.99", "100.00", "0", false, Tender::OutsideTolerance, "-0.01"},
        {"99.99", "100.00", "-1", false, Tender::OutsideTolerance, "-0.01"},
        // A paid bill: the whole amount is the excess.
        {"0.50", "100.00", "1", true, Tender::Overage, "0.50"},
        {"20.00", "100.00", "1", true, Tender::Refund, "20"},
    };
    // Traced with tolerance 5 on 100.00: 105.00 is at the limit and is an overage, 105.01 beyond
    // it a refund; 95.00 is an underage, 94.99 outside. A zero tolerance makes any excess a refund
    // and any shortfall outside, and -1 also puts a one-cent shortfall outside; in refund mode
    // 0.50 within the tolerance of 1 is an overage and 20.00 a refund.
    for (const Case &c : cases) {
        const TenderJudgement j = judgeTender(m(c.tendered), m(c.due), m(c.tolerance), c.refundMode);
        EXPECT_EQ(j.kind, c.kind) << c.tendered << " against " << c.due;
        EXPECT_EQ(j.difference, m(c.difference)) << c.tendered << " against " << c.due;
    }
}

TEST(PaymentEntry, AnAmountTooWideForItsBoxIsRefusedNotCut)
{
    // The formatted text of 999,999,999,999.99 takes 19 characters and that of
    // 1,000,000,000,000.00 takes 21, against a width of 20.
    EXPECT_TRUE(amountFitsBox(m("999999999999.99"), 20));  // "$999,999,999,999.99"
    EXPECT_FALSE(amountFitsBox(m("1000000000000"), 20));   // "$1,000,000,000,000.00"
    EXPECT_FALSE(amountFitsBox(m("12345678901234.56"), 20));
    // The message names the largest amount whose formatted text fits the given width.
    EXPECT_EQ(amountTooLargeText(20), QStringLiteral("The amount is too large for the Amount box. The largest "
                                                     "amount it takes is $999,999,999,999.99."));
}

TEST(PaymentEntry, ShortcutsAndTheCopiesReply)
{
    // checkShortcut trims the text and ignores case; "C", "CH" and "MO" expand, and other text
    // comes back unchanged.
    EXPECT_EQ(checkShortcut(QStringLiteral(" c ")), QStringLiteral("CASH"));
    EXPECT_EQ(checkShortcut(QStringLiteral(" CH ")), QStringLiteral("CHECK # "));
    EXPECT_EQ(checkShortcut(QStringLiteral("mo")), QStringLiteral("MONEY ORDER "));
    EXPECT_EQ(checkShortcut(QStringLiteral("CHECK # 12")), QStringLiteral("CHECK # 12"));
    // Accept's own shortcut: only "C".
    EXPECT_EQ(cashShortcut(QStringLiteral(" c ")), QStringLiteral("CASH"));
    EXPECT_EQ(cashShortcut(QStringLiteral("CH")), QStringLiteral("CH"));
    EXPECT_EQ(cashShortcut(QStringLiteral("mo")), QStringLiteral("mo"));
    // The owner shortcut is the single letter "O" after trimming, not a word beginning with it.
    EXPECT_TRUE(isOwnerShortcut(QStringLiteral(" o ")));
    EXPECT_FALSE(isOwnerShortcut(QStringLiteral("OWEN")));

    struct Case {
        const char *reply;
        CopiesReply::Kind kind;
        int copies;
    } cases[] = {
        {"3", CopiesReply::Copies, 3},   {"0", CopiesReply::Copies, 0},      {" 9 ", CopiesReply::Copies, 9},
        {"2.5", CopiesReply::Copies, 2}, {"3.5", CopiesReply::Copies, 4},    {"12", CopiesReply::OutOfRange, 0},
        {"-1", CopiesReply::OutOfRange, 0}, {"9.5", CopiesReply::OutOfRange, 0}, {"x", CopiesReply::NotNumeric, 0},
        {"", CopiesReply::Empty, 0},
    };
    // Decimal replies are rounded half to even (2.5 to 2, 3.5 to 4); a result outside 0 to 9 after
    // rounding, such as 9.5 to 10, 12 or -1, is out of range, and blanks around a number are
    // trimmed.
    for (const Case &c : cases) {
        const CopiesReply r = readReceiptCopies(QString::fromLatin1(c.reply));
        EXPECT_EQ(r.kind, c.kind) << c.reply;
        // copies is checked only for valid replies; for the other kinds its value is not asserted.
        if (r.kind == CopiesReply::Copies) EXPECT_EQ(r.copies, c.copies) << c.reply;
    }
}

// ---- Accepting -------------------------------------------------------------

// The receipt keeps the bill's map parts as the bill stores them: the receipt
// search compares a typed map padded to its widths with the stored parts, so a
// lot number kept at its width ("0042 ") must not lose its blank.
TEST(PaymentAccept, TheReceiptKeepsTheBillsMapPartsAsStored)
{
    TestDatabase db;
    seedYear();
    // The stored lot carries a trailing blank; the receipt's three map columns joined must keep
    // it.
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET Map3 = '13001', Map4 = '001', Map5 = '0042 '"));
    const PaymentSettings s = loadPaymentSettings();
    // Paid on 06/15 with all three bodies ticked, at the exact total.
    const AcceptResult res = acceptPayment(requestFor(loadBill(), s, d("2015-06-15"), bodies(true, true, true)));
    ASSERT_TRUE(res.ok()) << res.error.toStdString();
    const QSqlRecord row = receiptRow(res.recnum);
    EXPECT_EQ(row.value("Map3").toString() + row.value("Map4").toString() + row.value("Map5").toString(),
              QStringLiteral("130010010042 "));
}

TEST(PaymentAccept, WritesFlagsCounterAndTheWholeReceiptRow)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings();
    const BillForPayment bill = loadBill();
    // 06/15: county and municipal at face, school in discount.
    PaymentRequest r = requestFor(bill, s, d("2015-06-15"), bodies(true, true, true));
    // The bank flag passes through to the receipt's BankFlag column.
    r.bankFlag = 'B';
    const AcceptResult res = acceptPayment(r);
    ASSERT_TRUE(res.ok()) << res.error.toStdString();
    // The received date as yyyyMMdd followed by the counter 37 padded to four digits; the counter
    // then moves to 38.
    EXPECT_EQ(res.recnum, QStringLiteral("201506150037"));
    EXPECT_EQ(counter(), 38);
    // County and municipal paid at face, school in discount; no installment flag is set.
    EXPECT_EQ(flagsOf(kBill), QStringLiteral("F|F|D| | | |"));

    const QSqlRecord row = receiptRow(res.recnum);
    // The expected row in column order: fund columns hold the face and the discount or penalty
    // difference (DSchool 980 - 1000 = -20, DSch1Face 29.40 - 30 = -0.6), the payor fields come
    // from the request, the disbursement numbers are six blanks and VDate is null.
    const QStringList expected = {
        "Control=123456", "BillNo=  101", "AdjNo=0", "Recnum=201506150037", "Name=O'NEIL PATRICK J", "Map3=13",
        "Map4=001", "Map5=0042", "RDate=2015-06-15",
        "County=100", "DCounty=0", "PCounty=0", "Library=10", "DLibrary=0", "PLibrary=0",
        "C1Face=5", "DC1Face=0", "PC1Face=0", "Twp=50", "DTwp=0", "PTwp=0", "S1Face=20", "DS1Face=0", "PS1Face=0",
        "S2Face=0", "DS2Face=0", "PS2Face=0", "S3Face=0", "DS3Face=0", "PS3Face=0",
        "School=1000", "DSchool=-20", "PSchool=0", "Sch1Face=30", "DSch1Face=-0.6", "PSch1Face=0",
        "Overage=0", "Refund=0", "Payor=O'NEIL PATRICK J", "PAddr1=12 ORCHARD LN", "PAddr2=",
        "PCity=PELLISFORD CREEK VALLEY ", "PState=PA", "PZipCode=17057", "PZipCode2=0101",
        "Checknum=CHECK # 1234", "CPayFlag=F", "TPayFlag=F", "SPayFlag=D", "CDisbNum=      ", "TDisbNum=      ",
        "SDisbNum=      ", "Payment1=0", "Payment2=0", "Payment3=0", "PenPayment1=0", "PenPayment2=0",
        "PenPayment3=0", "Pay1Flag= ", "Pay2Flag= ", "Pay3Flag= ", "VDate=<null>", "BankFlag=B",
    };
    QStringList seen;
    // Money columns are compared through Money::fromDb(...).toPlain(), so the check does not
    // depend on how the database stores an amount.
    const QStringList money = Funds::columns() + QStringList{"Overage", "Refund", "Payment1", "Payment2", "Payment3",
                                                              "PenPayment1", "PenPayment2", "PenPayment3"};
    for (int i = 0; i < row.count(); ++i) {
        const QString name = row.fieldName(i);
        const QVariant v = row.value(i);
        // A null prints as <null> so it differs from an empty text, as PAddr2 shows.
        QString text = v.isNull() ? QStringLiteral("<null>") : v.toString();
        if (money.contains(name)) text = Money::fromDb(v).toPlain();
        seen << name + '=' + text;
    }
    // Compared in field order, so a column added, dropped or moved also fails.
    EXPECT_EQ(seen.join('\n'), expected.join('\n'));
    // The receipt's cash is the amount received.
    EXPECT_EQ(r.lines.cash(), m("1194.40"));
}

TEST(PaymentAccept, PaidInFullRefundLeavesTheBillsFlags)
{
    TestDatabase db;
    seedYear();
    // The bill is already paid: county D, municipal F, school P.
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET CPayFlag = 'D', TPayFlag = 'F', SPayFlag = 'P'"));
    const PaymentSettings s = loadPaymentSettings();
    const BillForPayment bill = loadBill();
    // Refund mode with 25.00 tendered.
    const PaymentRequest r = requestFor(bill, s, d("2015-06-15"), bodies(true, true, true), true, m("25"));
    const AcceptResult res = acceptPayment(r);
    ASSERT_TRUE(res.ok()) << res.error.toStdString();
    // A paid-in-full refund leaves the bill's flags as they were.
    EXPECT_EQ(flagsOf(kBill), QStringLiteral("D|F|P| | | |"));
    const QSqlRecord row = receiptRow(res.recnum);
    EXPECT_EQ(Money::fromDb(row.value("Refund")), m("25"));
    EXPECT_EQ(Money::fromDb(row.value("Overage")), Money());
    // Every fund column is zero: the receipt books only the refund.
    for (const QString &c : Funds::columns()) EXPECT_EQ(Money::fromDb(row.value(c)), Money()) << c.toStdString();
    // The receipt's own flags are the 06/15 periods (F, F, D), not the bill's flags.
    EXPECT_EQ(row.value("CPayFlag").toString() + row.value("TPayFlag").toString() + row.value("SPayFlag").toString(),
              QStringLiteral("FFD"));
    // A refund receipt still takes a number: the counter moves from 37 to 38.
    EXPECT_EQ(counter(), 38);
}

TEST(PaymentAccept, InstallmentsSetOnlyTheirOwnFlags)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings();
    const BillForPayment bill = loadBill();
    Selection sel = bodies(false, true, false);
    sel.inst = {true, true, false};
    // 05/15: installment 1 late, installment 2 on time.
    const PaymentRequest r = requestFor(bill, s, d("2015-05-15"), sel);
    ASSERT_EQ(r.tendered, m("721.00")); // 377.67 late + 343.33 on time
    const AcceptResult res = acceptPayment(r);
    ASSERT_TRUE(res.ok()) << res.error.toStdString();
    // The municipal flag becomes "I", installment 1 "P" (late) and installment 2 "F" (on time);
    // the county and school flags stay blank.
    EXPECT_EQ(flagsOf(kBill), QStringLiteral(" |I| |P|F| |"));
    const QSqlRecord row = receiptRow(res.recnum);
    // Twp books both faces, 343.34 + 343.33 = 686.67, and PTwp only the first's penalty, 377.67 -
    // 343.34 = 34.33.
    EXPECT_EQ(Money::fromDb(row.value("Twp")), m("686.67"));
    EXPECT_EQ(Money::fromDb(row.value("PTwp")), m("34.33"));
    EXPECT_EQ(row.value("Pay3Flag").toString(), QStringLiteral(" "));
}

TEST(PaymentAccept, AFailureBetweenTheFlagsAndTheReceiptChangesNothing)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings();
    const BillForPayment bill = loadBill();
    // The tables' state before the failing accept.
    const QString before = dump();
    // A temporary trigger on this connection aborts every receipt insert, so the accept fails at
    // the receipt row.
    ExecuteSQL(QStringLiteral("CREATE TEMP TRIGGER refuse_receipt BEFORE INSERT ON TCReceipt "
                              "BEGIN SELECT RAISE(ABORT, 'receipt refused'); END"));
    const AcceptResult res = acceptPayment(requestFor(bill, s, d("2015-06-15"), bodies(true, true, true)));
    EXPECT_FALSE(res.ok());
    // The database's error text reaches the result.
    EXPECT_TRUE(res.error.contains(QStringLiteral("receipt refused"))) << res.error.toStdString();
    // Equal dumps: any flag or counter change made before the insert was undone with it.
    EXPECT_EQ(dump(), before);
    ExecuteSQL(QStringLiteral("DROP TRIGGER refuse_receipt"));
    // The connection is usable again: the same payment now goes through.
    EXPECT_TRUE(acceptPayment(requestFor(bill, s, d("2015-06-15"), bodies(true, true, true))).ok());
}

TEST(PaymentAccept, ReceiptNumbersNeverRepeatAlsoPast9999)
{
    TestDatabase db;
    seedYear();
    // A second bill with county amounts only, so two payments can be accepted on the same day.
    insertRow("TCMaster", {{"District", "13"}, {"Ward", "1"}, {"Control", "123457"}, {"BillNo", "  102"},
                           {"Name", "SMITH JOHN"}, {"County", dbm("10")}, {"DCounty", dbm("9.80")},
                           {"PCounty", dbm("11")}});
    // The receipt number keeps only the counter's last four digits: 10000 gives 0000 and 123456
    // gives 3456.
    EXPECT_EQ(receiptNumber(d("2015-03-05"), 37), QStringLiteral("201503050037"));
    EXPECT_EQ(receiptNumber(d("2015-03-05"), 9999), QStringLiteral("201503059999"));
    EXPECT_EQ(receiptNumber(d("2015-03-05"), 10000), QStringLiteral("201503050000"));
    EXPECT_EQ(receiptNumber(d("2015-03-05"), 123456), QStringLiteral("201503053456"));

    const PaymentSettings s = loadPaymentSettings();
    // From 9999 the two payments take 9999 and then 0000, while the counter goes on to 10001
    // without wrapping.
    ExecuteSQL(QStringLiteral("UPDATE TCReceiptNum SET ReceiptNum = 9999"));
    const AcceptResult first = acceptPayment(requestFor(loadBill(), s, d("2015-06-15"), bodies(true, false, false)));
    const AcceptResult second =
        acceptPayment(requestFor(loadBill(QStringLiteral("  102")), s, d("2015-06-15"), bodies(true, false, false)));
    ASSERT_TRUE(first.ok() && second.ok()) << first.error.toStdString() << second.error.toStdString();
    EXPECT_EQ(first.recnum, QStringLiteral("201506159999"));
    EXPECT_EQ(second.recnum, QStringLiteral("201506150000"));
    EXPECT_EQ(counter(), 10001);

    // A counter set back onto a number issued today is refused before anything is written.
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET CPayFlag = ' '"));
    // Clearing the county flag made bill 101 payable again; 20000 ends in 0000, the number the
    // second payment above already took on 06/15.
    ExecuteSQL(QStringLiteral("UPDATE TCReceiptNum SET ReceiptNum = 20000"));
    const QString before = dump();
    const AcceptResult again = acceptPayment(requestFor(loadBill(), s, d("2015-06-15"), bodies(true, false, false)));
    EXPECT_FALSE(again.ok());
    EXPECT_TRUE(again.error.contains(QStringLiteral("201506150000 has already been issued"))) << again.error.toStdString();
    // Nothing changed: the repeated number is caught before any write.
    EXPECT_EQ(dump(), before);
}

// A window holds a bill while another writer (the mortgage import, another
// window) pays part of it: accepting the window's request must not take the
// same part's money a second time. Blank and empty flags are unpaid.
TEST(PaymentAccept, APartPaidSinceTheLookUpIsNeverChargedTwice)
{
    // Each case sets the flags stored when the window looks the bill up, builds the window's
    // request, lets another writer pay first, and then accepts the held request.
    struct Case {
        const char *what;
        const char *storedFlags;  // C, T, S, Pay1..3 when the window looks the bill up
        Selection window;         // what the window's request charges
        Selection meanwhile;      // what the other writer pays first (nothing: not paid)
        bool refused;
        Edition edition = Edition::Main; // the school edition's installments are the school part's
    };
    // sel ticks the bodies and, when inst is 0, 1 or 2, that installment as well.
    const auto sel = [](bool c, bool t, bool sc, int inst = -1) {
        Selection x = bodies(c, t, sc);
        if (inst >= 0) x.inst[size_t(inst)] = true;
        return x;
    };
    const Case cases[] = {
        {"county and municipal paid by the import", " | | | | | ", sel(true, true, true), sel(true, true, false), true},
        {"municipal paid by its first installment", " | | | | | ", sel(false, true, false), sel(false, true, false, 0),
         true},
        {"the same installment paid", " | | | | | ", sel(false, true, false, 0), sel(false, true, false, 0), true},
        {"the installments' part paid whole", " | | | | | ", sel(false, true, false, 0), sel(false, true, false), true},
        {"only the school part paid meanwhile", " | | | | | ", sel(true, false, false), sel(false, false, true), false},
        {"the next installment after one paid", " |I| |F| | ", sel(false, true, false, 1), Selection{}, false},
        {"blank and empty flags", "| || ||", sel(true, true, true), Selection{}, false},
        {"school: the school part paid whole", " | | | | | ", sel(false, false, true, 0), sel(false, false, true), true,
         Edition::School},
        {"school: county and municipal paid meanwhile", " | | | | | ", sel(false, false, true, 0),
         sel(true, true, false), false, Edition::School},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh database per case, so one case's payments do not carry into the next.
        TestDatabase db;
        seedYear();
        // The flags are six '|'-separated values; "| || ||" yields empty and single-blank values
        // mixed.
        const QStringList f = QString::fromLatin1(c.storedFlags).split('|');
        ExecuteSQL(QStringLiteral("UPDATE TCMaster SET CPayFlag = ?, TPayFlag = ?, SPayFlag = ?, Pay1Flag = ?, "
                                  "Pay2Flag = ?, Pay3Flag = ?"),
                   {f[0], f[1], f[2], f[3], f[4], f[5]});
        // Settings are loaded for the case's edition and the request carries it, since in the
        // school edition the installments belong to the school part.
        const PaymentSettings s = loadPaymentSettings(c.edition);
        const auto request = [&](const Selection &sel) {
            PaymentRequest r = requestFor(loadBill(), s, d("2015-06-15"), sel);
            r.edition = c.edition;
            return r;
        };
        // Built from the bill as first looked up, before the other writer's payment.
        const PaymentRequest held = request(c.window);
        // Selection{} ticks no body, so cases without another writer skip this step.
        if (c.meanwhile.anyBody()) ASSERT_TRUE(acceptPayment(request(c.meanwhile)).ok());
        const QString before = dump();
        const AcceptResult res = acceptPayment(held);
        // The held request is refused exactly when a part it charges was paid since the look-up; a
        // refusal sets paidMeanwhile, asks for the bill to be looked up again and writes nothing.
        EXPECT_EQ(res.ok(), !c.refused) << res.error.toStdString();
        EXPECT_EQ(res.paidMeanwhile, c.refused);
        if (c.refused) {
            EXPECT_TRUE(res.error.contains(QStringLiteral("look the bill up again"))) << res.error.toStdString();
            EXPECT_EQ(dump(), before);
        }
    }
}

TEST(PaymentAccept, RefusesARequestThatDoesNotAddUpOrLacksWhatAReceiptNeeds)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings();
    const BillForPayment bill = loadBill();
    // One dump before all cases: every refused case must leave the tables as seeded.
    const QString before = dump();
    struct Case {
        const char *what;
        std::function<void(PaymentRequest &)> change;
    } cases[] = {
        {"amount received not what is booked", [](PaymentRequest &r) { r.tendered += Money::fromCents(1); }},
        {"no payor", [](PaymentRequest &r) { r.payor = QStringLiteral("  "); }},
        {"no check text", [](PaymentRequest &r) { r.checkText.clear(); }},
        {"payor city longer than its column", [](PaymentRequest &r) { r.payorCity = QString(26, 'X'); }},
        {"installment without the municipal part",
         [](PaymentRequest &r) {
             // An installment ticked with the municipal part unticked, the pairing afterChange
             // clears in the selection tests.
             r.selection.body[Municipal] = false;
             r.selection.inst[0] = true;
         }},
        {"unknown bill", [](PaymentRequest &r) { r.billNo = QStringLiteral("99999"); }},
    };
    // One cent tendered above what the lines book is refused, a payor of blanks counts as none,
    // and a 26-character city exceeds the PCity column that the request's own 24-character city
    // fits.
    for (const Case &c : cases) {
        // Every case starts from a request that would pass and changes one thing.
        PaymentRequest r = requestFor(bill, s, d("2015-06-15"), bodies(true, true, true));
        c.change(r);
        EXPECT_FALSE(acceptPayment(r).ok()) << c.what;
    }
    EXPECT_EQ(dump(), before);
}
