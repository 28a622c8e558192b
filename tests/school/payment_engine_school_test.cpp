// The payment engine under the school edition's rules: installments on the
// school part with the school's due dates, the municipal part always whole,
// two banks, and the same all-or-nothing write.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include "billrow.h"
#include "db.h"
#include "money.h"
#include "payment_engine.h"
#include "startup.h"
#include "testdb.h"

using namespace payment;
using testdb::insertRow;
using testdb::TestDatabase;

namespace {

// Dereferences the parsed value, so every literal passed here must parse; dbm gives the stored
// form used when inserting rows.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
QVariant dbm(const char *text) { return m(text).toDb(); }
QDate d(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// The bill number keeps its leading spaces and is looked up exactly as stored.
const QString kBill = QStringLiteral("  101");

// The county and the municipality on the early dates (discount to 04/30,
// penalty from 07/01), the school on the late ones (discount to 08/31,
// penalty from 11/01). The main edition's installments fall due 04/30, 06/30,
// 08/31, the school edition's 08/31, 10/31, 12/31. Tolerance $1.00.
void seedYear()
{
    // The receipt tables are prepared for the school edition before any row is written to them.
    upgradeReceiptTables(Edition::School);
    insertRow("tbl_District", {{"District", "13"}, {"Ward", "1"}});
    insertRow("tbl_Twpboro", {{"District", "13"}, {"Ward", "1"}, {"Twpboro", "ELM TOWNSHIP"}, {"BTFlag", "T"}});
    insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2015"}, {"SMR", 2.925}});
    insertRow("Millfile", {{"District", "13"}, {"Ward", "1"}, {"TaxYear", "2015"}, {"SMR", 19.872},
                           {"S1TaxName", "BLDG FUND"}, {"TMR", 1.25}, {"BillCounty", "E"},
                           {"BillTwp", "E"}, {"BillSchool", "L"}, {"DiscDate", "2015-04-30"},
                           {"PenDate", "2015-07-01"}, {"LateDiscDate", "2015-08-31"}, {"LatePenDate", "2015-11-01"},
                           {"Payment1Date", "2015-04-30"}, {"Payment2Date", "2015-06-30"},
                           {"Payment3Date", "2015-08-31"}, {"LatePayment1Date", "2015-08-31"},
                           {"LatePayment2Date", "2015-10-31"}, {"LatePayment3Date", "2015-12-31"},
                           {"Tolerance", dbm("1.00")}});
    // The receipt number counter starts at 37.
    insertRow("TCReceiptNum", {{"ReceiptNum", 37}});
    // Each part has face, discount (D) and penalty (P) columns. The three face installments,
    // 343.34 + 343.33 + 343.33 = 1030, equal School 1000 plus Sch1Face 30.
    insertRow("TCMaster",
              {{"District", "13"}, {"Ward", "1"}, {"Control", "123456"}, {"BillNo", kBill}, {"Name", "DOE JANE"},
               {"County", dbm("100")}, {"DCounty", dbm("98")}, {"PCounty", dbm("110")},
               {"Twp", dbm("50")}, {"DTwp", dbm("49")}, {"PTwp", dbm("55")},
               {"School", dbm("1000")}, {"DSchool", dbm("980")}, {"PSchool", dbm("1100")},
               {"Sch1Face", dbm("30")}, {"DSch1Face", dbm("29.40")}, {"PSch1Face", dbm("33")},
               {"Payment1", dbm("343.34")}, {"Payment2", dbm("343.33")}, {"Payment3", dbm("343.33")},
               {"PenPayment1", dbm("377.67")}, {"PenPayment2", dbm("377.66")}, {"PenPayment3", dbm("377.66")}});
}

BillForPayment loadBill()
{
    // EXPECT rather than ASSERT, so a bill that is not found is reported and the test goes on.
    const BillLookupResult r = CurrentBillRow(kBill);
    EXPECT_TRUE(r.found());
    return billForPayment(r.row);
}

// The first three flags tick the county, municipal and school parts in that order; the last three
// tick installments 1 to 3.
Selection choose(bool c, bool t, bool s, bool p1 = false, bool p2 = false, bool p3 = false)
{
    Selection sel;
    sel.body = {c, t, s};
    sel.inst = {p1, p2, p3};
    return sel;
}

// Everything one payment of `sel` on `received` writes, the amount due tendered.
PaymentRequest requestFor(const BillForPayment &bill, const PaymentSettings &settings, const QDate &received,
                          const Selection &sel)
{
    // Derives periods, amounts due and installments due from the received date in one chain.
    // Because the lines and the amount tendered come from the same inputs, the tendered amount
    // always matches what the lines book.
    const PayPeriods periods = payPeriodsFor(received, settings);
    const AmountsDue due = amountsDue(bill.amounts, periods);
    const InstallmentsDue inst = installmentsDue(received, bill, settings);
    PaymentRequest r;
    r.edition = Edition::School;
    r.billNo = bill.billNo;
    r.control = bill.control;
    r.name = bill.name;
    r.received = received;
    r.entered = d("2015-06-15");
    r.selection = sel;
    r.lines = receiptLinesFor(bill, due, inst, periods, sel, false);
    r.tendered = amountToPay(bill, due, inst, sel);
    r.payor = QStringLiteral("DOE JANE");
    r.checkText = QStringLiteral("CASH");
    return r;
}

QString flagsOf(const QString &billNo)
{
    // Concatenates the three part flags, then '|', then the three installment flags of the bill.
    QSqlQuery q = runQuery(QStringLiteral("SELECT CPayFlag||TPayFlag||SPayFlag||'|'||Pay1Flag||Pay2Flag||Pay3Flag "
                                          "FROM TCMaster WHERE BillNo = ?"),
                           {billNo});
    q.next();
    return q.value(0).toString();
}

// Appends every column of every row of the three tables in rowid order. Equal dumps before and
// after a call show that it wrote nothing to any of them.
QString dump()
{
    QString out;
    for (const char *table : {"TCMaster", "TCReceipt", "TCReceiptNum"}) {
        QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table)));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i) out += q.value(i).toString() + '|';
    }
    return out;
}

} // namespace

TEST(SchoolPaymentSettings, InstallmentsFollowTheSchoolRateAndTheSchoolDueDates)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings school = loadPaymentSettings(Edition::School);
    const PaymentSettings main = loadPaymentSettings(Edition::Main);
    // The school edition takes its installment dates from the LatePayment columns (08/31, 10/31,
    // 12/31), the main edition from the Payment columns.
    EXPECT_EQ(school.installmentDue[0], std::optional<QDate>(d("2015-08-31")));
    EXPECT_EQ(school.installmentDue[2], std::optional<QDate>(d("2015-12-31")));
    EXPECT_EQ(main.installmentDue[0], std::optional<QDate>(d("2015-04-30")));

    // Which rate shows the installment frame, edition by edition.
    struct Case {
        double smr, tmr;
        bool school, main;
    } cases[] = {{19.872, 0, true, false}, {0, 1.25, false, true}, {19.872, 1.25, true, true}, {0, 0, false, false}};
    for (const Case &c : cases) {
        PaymentSettings s = school, t = main;
        s.schoolMills = t.schoolMills = c.smr;
        s.twpMills = t.twpMills = c.tmr;
        EXPECT_EQ(bodiesLevied(s).installments, c.school) << c.smr << ' ' << c.tmr;
        EXPECT_EQ(bodiesLevied(t).installments, c.main) << c.smr << ' ' << c.tmr;
    }
}

TEST(SchoolPaymentSelection, InstallmentsBelongToTheSchoolPart)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings(Edition::School);
    BillForPayment bill = loadBill();
    // On 09/15 with nothing paid, installments belong to the School part; the ASSERT stops here if
    // they do not, since every case below depends on it.
    const InstallmentsDue none = installmentsDue(d("2015-09-15"), bill, s);
    ASSERT_EQ(none.body, School);

    struct Case {
        const char *name;
        Selection before;
        Box changed;
        Selection after;
    } cases[] = {
        {"an installment without the school part is undone", choose(true, true, false, true), Box::Pay1,
         choose(true, true, false)},
        {"the municipal part is not needed", choose(false, false, true, true), Box::Pay1,
         choose(false, false, true, true)},
        {"unticking the municipal part keeps the installments", choose(true, false, true, true, true), Box::Twp,
         choose(true, false, true, true, true)},
        {"unticking the school part drops them", choose(true, true, false, true, true), Box::School,
         choose(true, true, false)},
        {"the second needs the first", choose(false, false, true, false, true), Box::Pay2, choose(false, false, true)},
        {"unticking the first drops the later ones", choose(false, false, true, false, true, true), Box::Pay1,
         choose(false, false, true)},
    };
    for (const Case &c : cases) EXPECT_EQ(afterChange(c.before, c.changed, none), c.after) << c.name;

    // With the first paid, the next is chosen by itself and may stand alone.
    bill.instFlag[0] = QStringLiteral("F");
    bill.sPayFlag = QStringLiteral("I");
    const InstallmentsDue firstPaid = installmentsDue(d("2015-09-15"), bill, s);
    // The next open installment, the second, is added only while the school part is ticked.
    EXPECT_EQ(withNextInstallment(choose(true, true, true), firstPaid), choose(true, true, true, false, true));
    EXPECT_EQ(withNextInstallment(choose(true, true, false), firstPaid), choose(true, true, false));
    // With the first paid, ticking the third keeps the second and third as they are.
    EXPECT_EQ(afterChange(choose(false, false, true, false, true, true), Box::Pay3, firstPaid),
              choose(false, false, true, false, true, true));

    // The first's receipt voided while the second stays paid: the first is
    // chosen again, late, at its penalty amount.
    bill.instFlag = {QString(), QStringLiteral("F"), QString()};
    // 09/15 is after installment 1's school due date of 08/31, so it is late.
    const QDate late = d("2015-09-15"); // installment 1 due 08/31
    const InstallmentsDue firstVoided = installmentsDue(late, bill, s);
    const Selection again = withNextInstallment(choose(false, false, true), firstVoided);
    EXPECT_EQ(again, choose(false, false, true, true));
    const PayPeriods periods = payPeriodsFor(late, s);
    // Being late, the reopened first installment is charged at lateInstallment(bill, 0), which
    // must exceed its face amount of 343.34.
    EXPECT_EQ(amountToPay(bill, amountsDue(bill.amounts, periods), firstVoided, again), lateInstallment(bill, 0));
    EXPECT_GT(lateInstallment(bill, 0), bill.installment[0]);
}

// What the amount box asks is what the receipt books, for every choice on a
// bill with an installment paid, on dates on time and late; the school's
// discount and penalty come back once the installments are unticked.
TEST(SchoolPaymentAmounts, TheAmountShownIsWhatTheReceiptBooks)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings(Edition::School);
    BillForPayment unpaid = loadBill();
    BillForPayment firstPaid = unpaid;
    firstPaid.instFlag[0] = QStringLiteral("F");
    firstPaid.sPayFlag = QStringLiteral("I");
    // Covers 2 bills × 4 dates × 64 tick patterns. Bits 1, 2 and 4 are the county, municipal and
    // school parts, and bits 8, 16 and 32 are the installments. Passing each pattern through
    // afterChange turns it into a selection the window could hold.
    for (const BillForPayment &bill : {unpaid, firstPaid}) {
        // 03/01 is before every discount date; 09/15 falls between the school's discount (08/31)
        // and penalty (11/01) dates; 11/15 is after the penalty date; 2016-01-15 is after all
        // installment due dates.
        for (const char *date : {"2015-03-01", "2015-09-15", "2015-11-15", "2016-01-15"}) {
            const PayPeriods periods = payPeriodsFor(d(date), s);
            const AmountsDue due = amountsDue(bill.amounts, periods);
            const InstallmentsDue inst = installmentsDue(d(date), bill, s);
            for (int bits = 0; bits < 64; ++bits) {
                const Selection sel =
                    afterChange(choose(bits & 1, bits & 2, bits & 4, bits & 8, bits & 16, bits & 32), Box::Pay1, inst);
                const ReceiptLines lines = receiptLinesFor(bill, due, inst, periods, sel, false);
                EXPECT_EQ(amountToPay(bill, due, inst, sel), lines.cash()) << date << ' ' << bits;
                EXPECT_EQ(lines.cash(), totalDue(bill, due, inst, periods, sel));
                // The school part's discount and penalty are booked only when it is paid whole and
                // was not already paid in part.
                if (!sel.anyInstallment() && sel.body[School] && bill.sPayFlag.isEmpty()) {
                    EXPECT_EQ(lines.amounts[22], due.discount[7]) << date; // DSchool
                    EXPECT_EQ(lines.amounts[23], due.penalty[7]) << date;  // PSchool
                }
            }
        }
    }
}

TEST(SchoolPaymentLookUp, PaidInFullAndClosedPartsFollowTheSchoolRules)
{
    TestDatabase db;
    seedYear();
    const BillForPayment base = loadBill();
    const BodiesLevied all{true, true, true};
    struct Case {
        const char *name;
        const char *c, *t, *s, *p1, *p2, *p3;
        bool schoolPaidInFull, mainPaidInFull;
        // One entry each for the county, municipal and school parts, in that order.
        std::array<bool, kBodies> schoolClosed;
    } cases[] = {
        {"unpaid", "", "", "", "", "", "", false, false, {false, false, false}},
        {"municipal by installments counts as paid in the school edition", "F", "I", "D", "", "", "", true, false,
         {true, true, true}},
        {"school by two installments is open", "F", "F", "I", "F", "F", "", false, false, {true, true, false}},
        {"school by three installments is paid", "F", "F", "I", "F", "F", "P", true, true, {true, true, true}},
    };
    for (const Case &c : cases) {
        BillForPayment b = base;
        b.cPayFlag = QString::fromLatin1(c.c);
        b.tPayFlag = QString::fromLatin1(c.t);
        b.sPayFlag = QString::fromLatin1(c.s);
        b.instFlag = {QString::fromLatin1(c.p1), QString::fromLatin1(c.p2), QString::fromLatin1(c.p3)};
        EXPECT_EQ(paidInFull(b, all, School), c.schoolPaidInFull) << c.name;
        EXPECT_EQ(paidInFull(b, all, Municipal), c.mainPaidInFull) << c.name;
        EXPECT_EQ(closedParts(b, School), c.schoolClosed) << c.name;
    }
    // A paid municipal part whose first-billed total is zero stays open.
    BillForPayment b = base;
    b.tPayFlag = QStringLiteral("F");
    // With a first-billed municipal total of zero, its F flag no longer closes it.
    b.masterTwpTotal = Money();
    EXPECT_FALSE(closedParts(b, School)[Municipal]);
}

TEST(SchoolPaymentAccept, InstallmentsTwoAndThreeWithTheThirdLate)
{
    TestDatabase db;
    seedYear();
    // No due date for the third: it is late on any date.
    ExecuteSQL(QStringLiteral("UPDATE Millfile SET LatePayment3Date = NULL WHERE District = '13'"));
    // Marks the first installment as paid and the school part as paid in part.
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET SPayFlag = 'I', Pay1Flag = 'F'"));
    const PaymentSettings s = loadPaymentSettings(Edition::School);
    const PaymentRequest r = requestFor(loadBill(), s, d("2015-06-15"), choose(false, true, true, false, true, true));
    // On 06/15 the municipal part is past its 04/30 discount but before its 07/01 penalty, so it
    // is charged at face: 50 + 343.33 for installment 2 on time + 377.66 for installment 3 late =
    // 770.99.
    ASSERT_EQ(r.tendered, m("770.99")); // municipal whole at face 50 + 343.33 + 377.66
    const AcceptResult res = acceptPayment(r);
    ASSERT_TRUE(res.ok()) << res.error.toStdString();
    // The county flag is untouched, the municipal part is paid F, the school part stays I, and the
    // installments read F, F, and P for the late third.
    EXPECT_EQ(flagsOf(kBill), QStringLiteral(" FI|FFP"));
    QSqlQuery q = runQuery(QStringLiteral(
        "SELECT Twp, DTwp, School, DSchool, PSchool, Sch1Face, DSch1Face, PSch1Face, Payment1, Payment2, Payment3, "
        "PenPayment1, PenPayment2, PenPayment3, CPayFlag||TPayFlag||SPayFlag||Pay1Flag||Pay2Flag||Pay3Flag, BankFlag "
        "FROM TCReceipt"));
    ASSERT_TRUE(q.next());
    // School 686.66 = 343.33 × 2 at face. PSchool and PenPayment3 are both 34.33 = 377.66 −
    // 343.33, the penalty on the third installment. The municipal part books face 50 with no
    // discount.
    const char *expected[] = {"50", "0", "686.66", "0", "34.33", "0", "0", "0", "0", "343.33", "343.33",
                              "0", "0", "34.33"};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(Money::fromDb(q.value(i)), m(expected[i])) << i;
    EXPECT_EQ(q.value(14).toString(), QStringLiteral(" FI FP"));
    // With no bank set on the request, the receipt stores BankFlag "T".
    EXPECT_EQ(q.value(15).toString(), QStringLiteral("T"));
}

TEST(SchoolPaymentAccept, BanksAreTheEditionsOwn)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings(Edition::School);
    PaymentRequest r = requestFor(loadBill(), s, d("2015-06-15"), choose(true, false, false));
    r.edition = Edition::Main;
    // Bank 'F' is refused under the main edition and accepted under the school edition.
    r.bankFlag = 'F';
    EXPECT_FALSE(acceptPayment(r).ok());
    r.edition = Edition::School;
    const AcceptResult res = acceptPayment(r);
    ASSERT_TRUE(res.ok()) << res.error.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BankFlag FROM TCReceipt")).toString(), QStringLiteral("F"));

    // Installments without the school part are refused before anything is written.
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET CPayFlag = ' '"));
    PaymentRequest bad = requestFor(loadBill(), s, d("2015-06-15"), choose(false, true, false));
    // Ticks installment 1 while the school part is unticked.
    bad.selection.inst = {true, false, false};
    const QString before = dump();
    EXPECT_FALSE(acceptPayment(bad).ok());
    EXPECT_EQ(dump(), before);
}

TEST(SchoolPaymentAccept, AFailureBetweenTheFlagsAndTheReceiptChangesNothing)
{
    TestDatabase db;
    seedYear();
    const PaymentSettings s = loadPaymentSettings(Edition::School);
    const PaymentRequest r = requestFor(loadBill(), s, d("2015-09-15"), choose(true, true, true, true));
    const QString before = dump();
    // TEMP trigger: only receipt inserts fail, after the bill's flags have been updated. An
    // unchanged dump therefore shows the flag update was rolled back as well.
    ExecuteSQL(QStringLiteral("CREATE TEMP TRIGGER refuse_receipt BEFORE INSERT ON TCReceipt "
                              "BEGIN SELECT RAISE(ABORT, 'receipt refused'); END"));
    const AcceptResult res = acceptPayment(r);
    EXPECT_FALSE(res.ok());
    EXPECT_TRUE(res.error.contains(QStringLiteral("receipt refused"))) << res.error.toStdString();
    EXPECT_EQ(dump(), before);
}
