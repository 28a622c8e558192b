// The school edition's payment history: installments told under the school
// part only, the municipal columns always in the total, nothing after a void
// notice for the voided receipt's refund.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include "appstate.h"
#include "money.h"
#include "paymentinfo.h"
#include "scripted_messages.h"
#include "testdb.h"

using testdb::Columns;
using testdb::insertRow;
using testdb::TestDatabase;

namespace {

// Leading spaces are part of the stored bill number.
const QString kBill = QStringLiteral("    1");
const QString R1 = QStringLiteral("201503050001");
const QString R2 = QStringLiteral("201503060002");

// Dereferences the parse, so the text must be a valid amount; returns the stored form.
QVariant amount(const char *text) { return Money::parse(QString::fromLatin1(text))->toDb(); }

// Adds the common columns, then the case's own; an RDate of 2015-03-05 appears as "Date Credited:
// 03/05/2015".
void receipt(const QString &recnum, const Columns &columns)
{
    Columns all = {{"BillNo", kBill}, {"Recnum", recnum}, {"RDate", "2015-03-05"}, {"Payor", "JANE DOE"},
                   {"Checknum", "1001"}};
    all.insert(all.end(), columns.begin(), columns.end());
    insertRow("TCReceipt", all);
}

// Each line ends with "\n\r", in that order, matching the history text.
QString lines(const QStringList &ls)
{
    QString out;
    for (const QString &l : ls) out += l + "\n\r";
    return out;
}

// One portion block: heading, payor, receipt and check number, date and amount, then a blank line.
QString paid(const QString &heading, const QString &recnum, const QString &shownAmount)
{
    return lines({heading, "          Paid By: JANE DOE", "          Receipt #: " + recnum + " - Check #: 1001",
                  "          Date Credited: 03/05/2015 - Amount Paid: " + shownAmount, ""});
}

struct HistoryCase {
    const char *name;
    std::function<void()> setUp;
    QString school;
    // An empty main means the main edition must produce exactly the school text.
    QString main; // where the main edition tells it otherwise; empty when the same
};

} // namespace

TEST(SchoolPaymentHistory, TellsTheSchoolEditionsReceipts)
{
    const HistoryCase cases[] = {
        {"county at discount with school installments 1 and 2",
         [] {
             // County 100 − 2 = $98.00, installment 1 $100.00, installment 2 100 + 10 = $110.00,
             // so the total is 98 + 100 + 110 = $308.00.
             receipt(R1, {{"CPayFlag", "D"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "P"},
                          {"County", amount("100")}, {"DCounty", amount("-2")}, {"School", amount("200")},
                          {"PSchool", amount("10")}, {"Payment1", amount("100")}, {"Payment2", amount("100")},
                          {"PenPayment2", amount("10")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at DISCOUNT.", R1, "$98.00") +
             paid("The SCHOOL PAYMENT #1 portion of this bill has been paid at FACE.", R1, "$100.00") +
             paid("The SCHOOL PAYMENT #2 portion of this bill has been paid at PENALTY.", R1, "$110.00") +
             "TOTAL PAID: $308.00",
         {}},
        {"installments under the municipal flag are not told, their columns count",
         [] {
             // The school edition does not tell the installment filed under the municipal flag but
             // counts its Twp 100, so the total is 100 + 10 = $110.00. The main edition tells it
             // as TOWNSHIP PAYMENT #1.
             receipt(R1, {{"TPayFlag", "I"}, {"Pay1Flag", "F"}, {"Twp", amount("100")}, {"Payment1", amount("100")}});
             receipt(R2, {{"CPayFlag", "F"}, {"County", amount("10")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at FACE.", R2, "$10.00") + "TOTAL PAID: $110.00",
         paid("The TOWNSHIP PAYMENT #1 portion of this bill has been paid at FACE.", R1, "$100.00") +
             paid("The COUNTY portion of this bill has been paid in full at FACE.", R2, "$10.00") +
             "TOTAL PAID: $110.00"},
        {"unflagged municipal columns count",
         [] {
             // The school total counts the unflagged Twp 7 with the overage: 7 − 1 = $6.00. The
             // main total has only the −$1.00 overage.
             receipt(R1, {{"Twp", amount("7")}, {"Overage", amount("-1")}});
         },
         lines({"There was an overage/underage of -$1.00", ""}) + "TOTAL PAID: $6.00",
         lines({"There was an overage/underage of -$1.00", ""}) + "TOTAL PAID: -$1.00"},
        {"a refund whose refund rows are gone still counts",
         [] {
             // With no TCRefund rows, the refund heading is shown without a payee, and 100 + 25 =
             // $125.00.
             receipt(R1, {{"CPayFlag", "F"}, {"County", amount("100")}, {"Refund", amount("25")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at FACE.", R1, "$100.00") +
             lines({"There was a refund of $25.00 issued to:", ""}) + "TOTAL PAID: $125.00",
         {}},
        {"nothing after the void notice",
         [] {
             // The void rows cancel county and refund, for $.00. Only the main edition adds a
             // "Voided refund" block, so its total counts the refund's 25.
             receipt(R1, {{"CPayFlag", "F"}, {"County", amount("100")}, {"Refund", amount("25")}});
             insertRow("TCRefund", {{"BillNo", kBill}, {"RecNum", R1}, {"RecNumID", 1}, {"Name", "JANE DOE"},
                                    {"Desc1", "OVERPAYMENT"}});
             insertRow("TCVoidReceipt", {{"BillNo", kBill}, {"Recnum", R1}, {"VDate", "2015-04-01"},
                                         {"Reason", "CHECK RETURNED"}, {"County", amount("-100")},
                                         {"Refund", amount("-25")}});
         },
         paid("The COUNTY portion of this bill has been paid in full at FACE.", R1, "$100.00") +
             lines({"There was a refund of $25.00 issued to:", "          JANE DOE", "          OVERPAYMENT", "",
                    "RECEIPT # 201503050001 WAS VOIDED ON 04/01/2015.", "REASON: CHECK RETURNED", ""}) +
             "TOTAL PAID: $.00",
         paid("The COUNTY portion of this bill has been paid in full at FACE.", R1, "$100.00") +
             lines({"There was a refund of $25.00 issued to:", "          JANE DOE", "          OVERPAYMENT", "",
                    "RECEIPT # 201503050001 WAS VOIDED ON 04/01/2015.", "REASON: CHECK RETURNED", "",
                    "Voided refund of -$25.00 issued to:", "          JANE DOE", "          OVERPAYMENT", ""}) +
             "TOTAL PAID: $25.00"},
    };
    for (const HistoryCase &c : cases) {
        // A fresh database for each case, so no case sees another's rows.
        TestDatabase db;
        c.setUp();
        EXPECT_EQ(BuildPaymentInfo(kBill, QStringLiteral("T"), Edition::School), c.school) << c.name;
        EXPECT_EQ(BuildPaymentInfo(kBill, QStringLiteral("T"), Edition::Main), c.main.isEmpty() ? c.school : c.main)
            << c.name;
    }
}

// The Payment Info buttons of every window tell the running edition's history.
TEST(SchoolPaymentHistory, PaymentInfoBoxFollowsTheRunningEdition)
{
    TestDatabase db;
    Messages::setService(std::make_unique<testsupport::ScriptedMessages>());
    insertRow("tbl_District", {{"District", "13"}, {"Ward", "1"}});
    insertRow("tbl_Twpboro", {{"District", "13"}, {"Ward", "1"}, {"Twpboro", "ELM"}, {"BTFlag", "T"}});
    // Twp 7 + County 1: the school edition totals $8.00, the main edition $1.00.
    receipt(R1, {{"Twp", amount("7")}, {"CPayFlag", "F"}, {"County", amount("1")}});
    // appState is shared, so the edition is restored at the end.
    const Edition before = appState().edition;
    appState().edition = Edition::School;
    EXPECT_TRUE(showPaymentInfo(nullptr, kBill));
    EXPECT_TRUE(appState().PaymentInfoText.endsWith(QStringLiteral("TOTAL PAID: $8.00")))
        << appState().PaymentInfoText.toStdString();
    appState().edition = Edition::Main;
    EXPECT_TRUE(showPaymentInfo(nullptr, kBill));
    EXPECT_TRUE(appState().PaymentInfoText.endsWith(QStringLiteral("TOTAL PAID: $1.00")));
    appState().edition = before;
    Messages::setService(nullptr);
}
