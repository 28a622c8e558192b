// The payment history texts: whole texts of small bills, the per-capita
// history, and the Payment Info box.
#include <gtest/gtest.h>

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <functional>
#include <memory>
#include "appstate.h"
#include "db.h"
#include "messages.h"
#include "money.h"
#include "paymentinfo.h"
#include "scripted_messages.h"
#include "testdb.h"

using testdb::Columns;
using testdb::insertRow;
using testdb::TestDatabase;

namespace {

// The bill number is space-padded to five characters, and matching is exact: the receipts on "
// 10" and "1" in the number-order case are left out of this bill's history.
const QString kBill = QStringLiteral("    1");

// Turns literal text such as "-0.2" into the database form of Money; the parse result is
// dereferenced directly, so only text that parses is passed here.
QVariant amount(const char *text) { return Money::parse(QString::fromLatin1(text))->toDb(); }

// A receipt of bill "    1" paid by JANE DOE with check 1001 on 2015-03-05,
// with the columns given on top.
void receipt(const QString &recnum, const Columns &columns, const QString &billNo = kBill)
{
    // The fixed columns come first and the case's own columns are appended after them; the receipt
    // table spells its keys Recnum and Checknum, unlike PCReceipt's RecNum and CheckNum in
    // pcReceipt.
    Columns all = {{"BillNo", billNo}, {"Recnum", recnum}, {"RDate", "2015-03-05"},
                   {"Payor", "JANE DOE"}, {"Checknum", "1001"}};
    all.insert(all.end(), columns.begin(), columns.end());
    insertRow("TCReceipt", all);
}

// Refund rows hang off a receipt by RecNum and are ordered by RecNumID: the first-refund case
// inserts id 2 before id 1, yet the text names id 1's payee.
void refundRow(const QString &recnum, int id, const Columns &columns)
{
    Columns all = {{"BillNo", kBill}, {"RecNum", recnum}, {"RecNumID", id}};
    all.insert(all.end(), columns.begin(), columns.end());
    insertRow("TCRefund", all);
}

// The void date 2015-04-01 and the reason come out as "VOIDED ON 04/01/2015." and "REASON: CHECK
// RETURNED"; callers add negative amounts that offset the receipt's.
void voidRow(const QString &recnum, const Columns &columns)
{
    Columns all = {{"BillNo", kBill}, {"Recnum", recnum}, {"VDate", "2015-04-01"}, {"Reason", "CHECK RETURNED"}};
    all.insert(all.end(), columns.begin(), columns.end());
    insertRow("TCVoidReceipt", all);
}

// The expected text: each line ends with a line feed then a carriage return.
QString lines(const QStringList &ls)
{
    // Each line ends in LF then CR, the reverse of the usual order; the box test relies on this
    // when it swaps "\n\r" for "\n".
    QString out;
    // Every given line gets an ending, so the closing "TOTAL PAID" line, which has none, is
    // appended by the cases as raw text.
    for (const QString &l : ls) out += l + "\n\r";
    return out;
}

// The four lines and the empty line of a paragraph paid by JANE DOE with
// check 1001, credited 03/05/2015.
QString paid(const QString &heading, const QString &recnum, const QString &shownAmount)
{
    // The credit date 2015-03-05 from receipt() is shown month first as 03/05/2015, and the
    // trailing empty string adds the blank line that separates paragraphs.
    return lines({heading, "          Paid By: JANE DOE",
                  "          Receipt #: " + recnum + " - Check #: 1001",
                  "          Date Credited: 03/05/2015 - Amount Paid: " + shownAmount, ""});
}

QSqlRecord firstRow(const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = runQuery(sql, params);
    // Only the first row is read; when the query returns nothing, an empty QSqlRecord comes back
    // instead.
    return q.next() ? q.record() : QSqlRecord();
}

QSqlRecord municipality(const QVariant &btFlag)
{
    // Adds a municipality for district 13, ward 1 with the given BTFlag and reads the row back, so
    // the caller gets the record that the builder takes.
    insertRow("tbl_Twpboro", {{"District", "13"}, {"Ward", "1"}, {"Twpboro", "ELM"}, {"BTFlag", btFlag}});
    return firstRow("SELECT * FROM tbl_Twpboro WHERE District = '13' AND Ward = '1'");
}

// One table-driven history case: btFlag picks the municipal word (T gives TOWNSHIP, B BOROUGH, C
// CITY, anything else nothing) and setUp fills the tables before the build.
struct HistoryCase {
    const char *name;
    const char *btFlag;
    std::function<void()> setUp;
    QString expected;
};

// R1 sorts before R2, so receipts inserted in the opposite order still come out R1 first.
const QString R1 = QStringLiteral("201503050001");
const QString R2 = QStringLiteral("201503060002");

} // namespace

TEST(PaymentInfo, TellsEveryReceiptOfTheBill)
{
    const HistoryCase cases[] = {
        {"no receipts", "T", [] {}, ""},
        {"county at discount", "T",
         [] {
             // The county portion also takes in the Library and C1Face columns with their D
             // discounts: 100 - 2 + 10 - 0.2 + 5 - 0.1 = 112.70.
             receipt(R1, {{"CPayFlag", "D"}, {"County", amount("100")}, {"DCounty", amount("-2")},
                          {"Library", amount("10")}, {"DLibrary", amount("-0.2")}, {"C1Face", amount("5")},
                          {"DC1Face", amount("-0.1")}});
         },
         "The COUNTY portion of this bill has been paid in full at DISCOUNT.\n\r"
         "          Paid By: JANE DOE\n\r"
         "          Receipt #: 201503050001 - Check #: 1001\n\r"
         "          Date Credited: 03/05/2015 - Amount Paid: $112.70\n\r"
         "\n\r"
         "TOTAL PAID: $112.70"},
        {"three bodies at face, borough", "B",
         [] {
             // Here the borough portion gathers Twp and the S1 to S3 face columns, 300 + 20 + 10 +
             // 0.5 = 330.50; school is 1200 + 34.5 = 1234.50; county is 500; the total is
             // 2,065.00.
             receipt(R1, {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}, {"County", amount("500")},
                          {"Twp", amount("300")}, {"S1Face", amount("20")}, {"S2Face", amount("10")},
                          {"S3Face", amount("0.5")}, {"School", amount("1200")}, {"Sch1Face", amount("34.5")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at FACE.", R1, "$500.00") +
             paid("The BOROUGH portion of this bill has been paid in full at FACE.", R1, "$330.50") +
             paid("The SCHOOL portion of this bill has been paid in full at FACE.", R1, "$1,234.50") +
             "TOTAL PAID: $2,065.00"},
        {"penalty and discount, city", "C",
         [] {
             // Penalty columns add and discount columns subtract: county 100 + 10 = 110, city 50 -
             // 1 = 49, school 200 + 20 = 220, for 379 in all.
             receipt(R1, {{"CPayFlag", "P"}, {"TPayFlag", "D"}, {"SPayFlag", "P"}, {"County", amount("100")},
                          {"PCounty", amount("10")}, {"Twp", amount("50")}, {"DTwp", amount("-1")},
                          {"School", amount("200")}, {"PSchool", amount("20")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at PENALTY.", R1, "$110.00") +
             paid("The CITY portion of this bill has been paid in full at DISCOUNT.", R1, "$49.00") +
             paid("The SCHOOL portion of this bill has been paid in full at PENALTY.", R1, "$220.00") +
             "TOTAL PAID: $379.00"},
        {"installments under the municipal flag", "T",
         [] {
             receipt(R1, {{"TPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "P"}, {"Twp", amount("200")},
                          {"PTwp", amount("10")}, {"Payment1", amount("100")}, {"Payment2", amount("100")},
                          {"PenPayment2", amount("10")}, {"Payment3", amount("100")}});
         },
         paid("The TOWNSHIP PAYMENT #1 portion of this bill has been paid at FACE.", R1, "$100.00") +
             paid("The TOWNSHIP PAYMENT #2 portion of this bill has been paid at PENALTY.", R1, "$110.00") +
             "TOTAL PAID: $210.00"},
        {"installments under the school flag", "T",
         [] {
             receipt(R1, {{"SPayFlag", "I"}, {"Pay3Flag", "F"}, {"School", amount("400")},
                          {"Payment3", amount("400")}});
         },
         paid("The SCHOOL PAYMENT #3 portion of this bill has been paid at FACE.", R1, "$400.00") +
             "TOTAL PAID: $400.00"},
        {"refund names the first refund row", "T",
         [] {
             // The refund amount shown, 25, is the receipt's Refund column; it is not the 5 or 20
             // on the refund rows, and the total becomes 100 + 25 = 125.
             receipt(R1, {{"CPayFlag", "F"}, {"County", amount("100")}, {"Refund", amount("25")}});
             refundRow(R1, 2, {{"Name", "SOMEONE ELSE"}, {"Refund", amount("5")}});
             // The padded city is trimmed, and it joins state and zip as "SPRINGFIELD, PA.
             // 17000".
             refundRow(R1, 1, {{"Name", "JANE DOE"}, {"Addr1", "12 ELM ST"}, {"Addr2", "APT 2"},
                               {"City", "  SPRINGFIELD "}, {"State", "PA"}, {"ZipCode", "17000"},
                               {"Desc1", "OVERPAYMENT"}, {"Refund", amount("20")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at FACE.", R1, "$100.00") +
             lines({"There was a refund of $25.00 issued to:", "          JANE DOE", "          12 ELM ST",
                    "          APT 2", "          SPRINGFIELD, PA.  17000", "          OVERPAYMENT", ""}) +
             "TOTAL PAID: $125.00"},
        {"refund without address lines", "T",
         [] {
             // Amounts under a dollar print with no leading zero, so 0.5 shows as "$.50"; the
             // total 10 + 0.5 comes to $10.50.
             receipt(R1, {{"CPayFlag", "F"}, {"County", amount("10")}, {"Refund", amount("0.5")}});
             // An all-blank Addr2 drops its line, and an empty City drops the whole city line,
             // even though State and ZipCode are set.
             refundRow(R1, 1, {{"Name", "JANE DOE"}, {"Addr1", "12 ELM ST"}, {"Addr2", "   "}, {"City", ""},
                               {"State", "PA"}, {"ZipCode", "17000"}, {"Desc1", "OVERPAYMENT"}});
         },
         paid("The COUNTY portion of this bill has been paid in full at FACE.", R1, "$10.00") +
             lines({"There was a refund of $.50 issued to:", "          JANE DOE", "          12 ELM ST",
                    "          OVERPAYMENT", ""}) +
             "TOTAL PAID: $10.50"},
        {"overage and underage", "T",
         [] {
             // Each receipt's overage line follows its own paragraphs, and a negative value prints
             // with the sign before the dollar sign, as "-$.50".
             receipt(R1, {{"CPayFlag", "F"}, {"County", amount("100")}, {"Overage", amount("0.5")}});
             receipt(R2, {{"SPayFlag", "F"}, {"School", amount("200")}, {"Overage", amount("-0.5")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at FACE.", R1, "$100.00") +
             lines({"There was an overage/underage of $.50", ""}) +
             paid("The SCHOOL portion of this bill has been paid in full at FACE.", R2, "$200.00") +
             lines({"There was an overage/underage of -$.50", ""}) + "TOTAL PAID: $300.00"},
        {"voided receipt keeps its paragraphs", "T",
         [] {
             // The receipt sums to 100 - 2 + 40 + 1 = 139 and the void row to the negative of
             // that, so the total is $.00 while both paragraphs and the overage are still told.
             receipt(R1, {{"CPayFlag", "D"}, {"TPayFlag", "F"}, {"County", amount("100")},
                          {"DCounty", amount("-2")}, {"Twp", amount("40")}, {"Overage", amount("1")}});
             voidRow(R1, {{"County", amount("-100")}, {"DCounty", amount("2")}, {"Twp", amount("-40")},
                          {"Overage", amount("-1")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at DISCOUNT.", R1, "$98.00") +
             paid("The TOWNSHIP portion of this bill has been paid in full at FACE.", R1, "$40.00") +
             lines({"There was an overage/underage of $1.00", "",
                    "RECEIPT # 201503050001 WAS VOIDED ON 04/01/2015.", "REASON: CHECK RETURNED", ""}) +
             "TOTAL PAID: $.00"},
        {"voided receipt with a refund", "T",
         [] {
             // The void notice follows the refund text, and a "Voided refund" block then repeats
             // the payee with the void row's own Refund of -25.
             receipt(R1, {{"CPayFlag", "F"}, {"County", amount("100")}, {"Refund", amount("25")}});
             refundRow(R1, 1, {{"Name", "JANE DOE"}, {"Desc1", "OVERPAYMENT"}});
             voidRow(R1, {{"County", amount("-100")}, {"Refund", amount("-25")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at FACE.", R1, "$100.00") +
             lines({"There was a refund of $25.00 issued to:", "          JANE DOE", "          OVERPAYMENT", "",
                    "RECEIPT # 201503050001 WAS VOIDED ON 04/01/2015.", "REASON: CHECK RETURNED", "",
                    "Voided refund of -$25.00 issued to:", "          JANE DOE", "          OVERPAYMENT", ""}) +
             "TOTAL PAID: $25.00"},
        {"receipts in number order, other bills left out", "T",
         [] {
             // R2 is inserted before R1 and the two other receipts belong to different bill
             // numbers; only R1 and R2 are told, in that order.
             receipt(R2, {{"TPayFlag", "F"}, {"Twp", amount("50")}});
             receipt(R1, {{"CPayFlag", "F"}, {"County", amount("10")}});
             receipt("201503050003", {{"CPayFlag", "F"}, {"County", amount("999")}}, "   10");
             receipt("201503050004", {{"CPayFlag", "F"}, {"County", amount("999")}}, "1");
         },
         paid("The COUNTY portion of this bill has been paid in full at FACE.", R1, "$10.00") +
             paid("The TOWNSHIP portion of this bill has been paid in full at FACE.", R2, "$50.00") +
             "TOTAL PAID: $60.00"},
        {"other municipality code leaves the word empty", "X",
         [] {
             // A BTFlag outside T, B and C leaves the word empty, so two spaces stand where the
             // word would be, in full and installment headings alike.
             receipt(R1, {{"TPayFlag", "F"}, {"Twp", amount("1")}});
             receipt(R2, {{"TPayFlag", "I"}, {"Pay1Flag", "F"}, {"Payment1", amount("2")}});
         },
         paid("The  portion of this bill has been paid in full at FACE.", R1, "$1.00") +
             paid("The  PAYMENT #1 portion of this bill has been paid at FACE.", R2, "$2.00") +
             "TOTAL PAID: $3.00"},
        {"unflagged receipts tell nothing", "T",
         [] {
             // A blank, a lower-case "d" and a null flag are none of them read as a pay flag; with
             // nothing told, the whole text is empty, with no TOTAL PAID line.
             receipt(R1, {{"CPayFlag", " "}, {"TPayFlag", "d"}, {"SPayFlag", QVariant()}, {"County", amount("40")},
                          {"Twp", amount("7")}, {"School", amount("9")}});
         },
         ""},
        {"county columns count whatever the flag", "T",
         [] {
             // Once anything is told, this unflagged receipt's County of 40 still counts toward
             // the total (40 + 10 = 50), while its unflagged Twp of 7 does not.
             receipt(R1, {{"County", amount("40")}, {"Twp", amount("7")}});
             receipt(R2, {{"CPayFlag", "F"}, {"County", amount("10")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at FACE.", R2, "$10.00") +
             "TOTAL PAID: $50.00"},
        {"missing texts and date print nothing", "T",
         [] {
             // Null payor, check number and date print as empty fields, and the amount is shown
             // with thousands separators and two decimals.
             insertRow("TCReceipt", {{"BillNo", kBill}, {"Recnum", R1}, {"RDate", QVariant()},
                                     {"Payor", QVariant()}, {"Checknum", QVariant()}, {"CPayFlag", "F"},
                                     {"County", amount("1234567.891")}});
         },
         lines({"The COUNTY portion of this bill has been paid in full at FACE.", "          Paid By: ",
                "          Receipt #: 201503050001 - Check #: ",
                "          Date Credited:  - Amount Paid: $1,234,567.89", ""}) +
             "TOTAL PAID: $1,234,567.89"},
    };
    // Each case builds its own TestDatabase inside the loop and runs its setUp against it; the
    // case name is streamed out so a failure says which row failed.
    for (const HistoryCase &c : cases) {
        TestDatabase db;
        c.setUp();
        EXPECT_EQ(BuildPaymentInfo(kBill, QString::fromLatin1(c.btFlag)), c.expected) << c.name;
    }
}

// The record overload takes the bill number from whatever row it is given, here a TCMaster row and
// then a TCReceipt row, and the municipal word from the tbl_Twpboro record.
TEST(PaymentInfo, ReadsTheBillNumberOfAnyRowItIsGiven)
{
    TestDatabase db;
    receipt(R1, {{"CPayFlag", "F"}, {"County", amount("10")}});
    insertRow("TCMaster", {{"BillNo", kBill}, {"Control", "000001"}, {"CPayFlag", "F"}});
    const QSqlRecord twp = municipality("B");
    const QString expected =
        paid("The COUNTY portion of this bill has been paid in full at FACE.", R1, "$10.00") + "TOTAL PAID: $10.00";
    EXPECT_EQ(BuildPaymentInfo(firstRow("SELECT * FROM TCMaster"), twp), expected);
    EXPECT_EQ(BuildPaymentInfo(firstRow("SELECT * FROM TCReceipt"), twp), expected);
}

// collectorMunicipalityRow picks the tbl_Twpboro row whose district and ward match tbl_District,
// ward 2 here, not the first-inserted ward 1.
TEST(PaymentInfo, MunicipalityIsTheCollectorsOwn)
{
    TestDatabase db;
    insertRow("tbl_District", {{"District", "13"}, {"Ward", "2"}});
    insertRow("tbl_Twpboro", {{"District", "13"}, {"Ward", "1"}, {"BTFlag", "T"}});
    insertRow("tbl_Twpboro", {{"District", "13"}, {"Ward", "2"}, {"BTFlag", "B"}});
    EXPECT_EQ(collectorMunicipalityRow().value("BTFlag").toString(), "B");
}

namespace {
// Each test gets a fresh database with district 13, ward 1 set up as the collector's township, so
// showPaymentInfo words its headings with TOWNSHIP.
class PaymentInfoBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ownership of the scripted service moves into Messages, and the raw pointer kept here is
        // used only until TearDown clears the service.
        auto m = std::make_unique<testsupport::ScriptedMessages>();
        messages = m.get();
        Messages::setService(std::move(m));
        insertRow("tbl_District", {{"District", "13"}, {"Ward", "1"}});
        municipality("T");
        // A stale value is seeded so each test can show that showPaymentInfo overwrites the kept
        // text, with the history or with an empty string.
        appState().PaymentInfoText = "stale";
    }
    void TearDown() override { Messages::setService(nullptr); }

    TestDatabase db;
    testsupport::ScriptedMessages *messages = nullptr;
};
} // namespace

TEST_F(PaymentInfoBox, ShowsAndKeepsTheHistory)
{
    receipt(R1, {{"TPayFlag", "F"}, {"Twp", amount("10")}});
    // With history present the call returns true and stores the built text, keeping its "\n\r"
    // endings.
    EXPECT_TRUE(showPaymentInfo(nullptr, kBill));
    const QString built = BuildPaymentInfo(kBill, "T");
    EXPECT_EQ(appState().PaymentInfoText, built);
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_TRUE(messages->shown[0].longText);
    EXPECT_EQ(messages->shown[0].title, "Payment Information");
    // The box shows one line end per line; the kept text keeps its own.
    EXPECT_EQ(messages->shown[0].text, QString(built).replace("\n\r", "\n"));
    // The box text starts with the first paragraph, with no title line or carriage return in front
    // of it.
    EXPECT_TRUE(messages->shown[0].text.startsWith("The TOWNSHIP portion"));
    EXPECT_FALSE(messages->shown[0].text.contains('\r'));
}

TEST_F(PaymentInfoBox, NoHistoryIsSaidOrLeftUnsaid)
{
    receipt(R1, {{"County", amount("10")}});  // pays nothing that is told
    // With nothing told, the call returns false, clears the kept text and shows a short
    // information box titled "Receive Payments".
    EXPECT_FALSE(showPaymentInfo(nullptr, kBill));
    EXPECT_EQ(appState().PaymentInfoText, "");
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_FALSE(messages->shown[0].longText);
    EXPECT_EQ(messages->shown[0].text, "There have been no payments made on this account");
    EXPECT_EQ(messages->shown[0].title, "Receive Payments");
    EXPECT_EQ(messages->shown[0].icon, MsgIcon::Information);

    // NoHistory::Silent makes the same false result show no box, so the count of shown messages
    // stays at one.
    EXPECT_FALSE(showPaymentInfo(nullptr, kBill, NoHistory::Silent));
    EXPECT_EQ(messages->shown.size(), 1);
}

TEST_F(PaymentInfoBox, DatabaseFailureIsReportedNotThrown)
{
    // With TCVoidReceipt gone the lookup fails; the failure comes back as false, a critical box
    // and an empty kept text, and no exception escapes.
    ExecuteSQL("DROP TABLE TCVoidReceipt");
    receipt(R1, {{"CPayFlag", "F"}});
    EXPECT_FALSE(showPaymentInfo(nullptr, kBill));
    EXPECT_EQ(appState().PaymentInfoText, "");
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown[0].title, "Payment Information");
    EXPECT_EQ(messages->shown[0].icon, MsgIcon::Critical);
}

// ---------------------------------------------------------------------------
// Per-capita and occupation receipts.

namespace {
// Per-capita receipts have the same defaults as receipt() but use the RecNum and CheckNum
// spellings of PCReceipt.
void pcReceipt(const QString &recnum, const Columns &columns)
{
    Columns all = {{"BillNo", kBill}, {"RecNum", recnum}, {"RDate", "2015-03-05"}, {"Payor", "JANE DOE"},
                   {"CheckNum", "1001"}};
    all.insert(all.end(), columns.begin(), columns.end());
    insertRow("PCReceipt", all);
}

struct PerCapitaCase {
    const char *name;
    const char *btFlag;
    QVariant c, t, s;  // the bill's pay flags
    std::function<void()> setUp;
    QString expected;
};

// Used as setUp in the cases that should read no receipt at all: if the builder queried PCReceipt
// after the drop, the case would not match.
void dropReceipts() { ExecuteSQL("DROP TABLE PCReceipt"); }
} // namespace

TEST(PerCapitaPaymentInfo, TellsEachBodyByTheBillsFlag)
{
    const PerCapitaCase cases[] = {
        // Without a flag to tell no receipt is read: the table may as well be gone.
        {"nothing to tell", "T", " ", "", QVariant(), dropReceipts, ""},
        {"all exonerated", "T", "X", "X", "X", dropReceipts,
         lines({"The COUNTY portion of this bill has been exonerated.", "",
                "The TOWNSHIP portion of this bill has been exonerated.", "",
                "The SCHOOL portion of this bill has been exonerated.", ""}) +
             "TOTAL PAID: $.00"},
        {"county at discount, school exonerated", "T", "D", " ", "X",
         [] {
             // The county portion adds per capita and occupation net of their discounts: 5 - 0.1 +
             // 10 - 0.2 = 14.70; the 99s count for nothing, since the township flag is blank and
             // the school is exonerated.
             pcReceipt(R1, {{"CPayFlag", "D"}, {"CPerCapita", amount("5")}, {"DCPerCapita", amount("-0.1")},
                            {"COccupation", amount("10")}, {"DCOccupation", amount("-0.2")},
                            {"TPerCapita", amount("99")}, {"SPerCapita", amount("99")}});
         },
         "The COUNTY portion of this bill has been paid in full at DISCOUNT.\n\r"
         "          Paid By: JANE DOE\n\r"
         "          Receipt #: 201503050001 - Check #: 1001\n\r"
         "          Date Credited: 03/05/2015 - Amount Paid: $14.70\n\r"
         "\n\r"
         "The SCHOOL portion of this bill has been exonerated.\n\r"
         "\n\r"
         "TOTAL PAID: $14.70"},
        {"the last receipt of the body, told by the bill's flag", "B", "D", "P", " ",
         [] {
             // The heading takes DISCOUNT from the bill's flag, while the amount comes from the
             // last receipt with a county flag, R2 at 7 + 0.5 = 7.50; R1's 5 and the unflagged 50
             // are dropped.
             pcReceipt(R1, {{"CPayFlag", "F"}, {"CPerCapita", amount("5")}});
             pcReceipt(R2, {{"CPayFlag", "F"}, {"CPerCapita", amount("7")}, {"PCOccupation", amount("0.5")}});
             // The borough is paid at penalty by this receipt: 1000 + 234.5 = 1234.50, which
             // brings the total to 7.50 + 1234.50 = 1242.00.
             pcReceipt("201503070003", {{"CPayFlag", " "}, {"TPayFlag", "P"}, {"CPerCapita", amount("50")},
                                        {"TPerCapita", amount("1000")}, {"PTPerCapita", amount("234.5")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at DISCOUNT.", R2, "$7.50") +
             paid("The BOROUGH portion of this bill has been paid in full at PENALTY.", "201503070003",
                  "$1,234.50") +
             "TOTAL PAID: $1,242.00"},
        {"municipal installments count without a paragraph", "T", "D", "I", " ",
         [] {
             pcReceipt(R1, {{"CPayFlag", "D"}, {"CPerCapita", amount("5")}});
             pcReceipt(R2, {{"TPayFlag", "F"}, {"TPerCapita", amount("3")}, {"DTOccupation", amount("-1")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at DISCOUNT.", R1, "$5.00") +
             "TOTAL PAID: $7.00"},
        {"school at face runs the check number into its label", "Q", " ", "F", "F",
         [] {
             // The school at face adds its penalty column anyway: 10 + 0.25 = 10.25; with the
             // township's 2 the total is 12.25.
             pcReceipt(R1, {{"TPayFlag", "F"}, {"SPayFlag", "F"}, {"TOccupation", amount("2")},
                            {"SPerCapita", amount("10")}, {"PSOccupation", amount("0.25")}});
         },
         paid("The  portion of this bill has been paid in full at FACE.", R1, "$2.00") +
             lines({"The SCHOOL portion of this bill has been paid in full at FACE.", "          Paid By: JANE DOE",
                    "          Receipt #: 201503050001 - Check #:1001",
                    "          Date Credited: 03/05/2015 - Amount Paid: $10.25", ""}) +
             "TOTAL PAID: $12.25"},
        {"a body without a receipt that paid it tells nothing", "T", "F", " ", "P",
         [] {
             // The school is told from the only receipt flagged for it, with its null texts
             // printed empty; R2's blank county flag leaves the county, flagged F on the bill,
             // untold and its 9 uncounted.
             insertRow("PCReceipt", {{"BillNo", kBill}, {"RecNum", R1}, {"RDate", QVariant()}, {"Payor", QVariant()},
                                     {"CheckNum", QVariant()}, {"SPayFlag", "P"}, {"SPerCapita", amount("4")}});
             pcReceipt(R2, {{"CPayFlag", " "}, {"CPerCapita", amount("9")}});
         },
         lines({"The SCHOOL portion of this bill has been paid in full at PENALTY.", "          Paid By: ",
                "          Receipt #: 201503050001 - Check #: ",
                "          Date Credited:  - Amount Paid: $4.00", ""}) +
             "TOTAL PAID: $4.00"},
    };
    for (const PerCapitaCase &c : cases) {
        TestDatabase db;
        // The bill row carries each case's three flags, and setUp runs after the bill and
        // municipality rows are in place, so dropReceipts removes only the receipt table.
        insertRow("TCMaster", {{"BillNo", kBill}, {"Control", "000001"}, {"CPayFlag", c.c}, {"TPayFlag", c.t},
                               {"SPayFlag", c.s}});
        const QSqlRecord twp = municipality(QString::fromLatin1(c.btFlag));
        c.setUp();
        EXPECT_EQ(BuildPerCapitaPaymentInfo(firstRow("SELECT * FROM TCMaster"), twp), c.expected) << c.name;
    }
}
