// The paid-refunds report: its figures and its window from stored rows to pages.
#include <QLineEdit>
#include "frmREPrintPaidRefunds.h"
#include "refundpaidreport_engine.h"
#include "reports_testing.h"

using namespace refundpaid;
using namespace reptest;

// The bill text gains one leading space and gets a dash and the adjustment number only when that
// number is not zero, so "  123" with 0 gives "   123" and with 2 gives "   123-2".
TEST(PaidRefundFigures, BillTextsAndAmounts)
{
    const struct {
        const char *bill;
        int adjNo;
        const char *text;
    } bills[] = {{"  123", 0, "   123"}, {"  123", 2, "   123-2"}, {"A0001", 1, " A0001-1"}};
    for (const auto &b : bills) EXPECT_EQ(billText(QLatin1String(b.bill), b.adjNo), QLatin1String(b.text));
    // Zero prints with no digit before the point, and a negative amount puts the minus ahead of
    // the dollar sign and groups thousands with commas.
    EXPECT_EQ(amountText(Money()), "$.00");
    EXPECT_EQ(amountText(Money::fromCents(-123456)), "-$1,234.56");

    FundAmounts f;
    const std::pair<const char *, qint64> amounts[] = {{"County", 100}, {"PLibrary", 20},  {"DC1Face", -3},
                                                       {"Twp", 50},     {"PS3Face", 7},    {"School", 400},
                                                       {"DSch1Face", -9}};
    for (const auto &[column, cents] : amounts)
        f[static_cast<int>(Funds::columns().indexOf(QLatin1String(column)))] = Money::fromCents(cents);
    // The prefixed columns fold into their body: county 100 + 20 - 3 = 117, municipal 50 + 7 = 57,
    // school 400 - 9 = 391, and the total 117 + 57 + 391 = 565 cents.
    const BodySums s = bodySums(f);
    EXPECT_EQ(s.county, Money::fromCents(117));
    EXPECT_EQ(s.municipal, Money::fromCents(57));
    EXPECT_EQ(s.school, Money::fromCents(391));
    EXPECT_EQ(s.total, Money::fromCents(565));
}

namespace {
// Fixture that stores rows in TCRefundPaid and drives the paid-refunds window through one print.
class PaidRefundDb : public ReportDb {
protected:
    // Control and RecNumID come from the trimmed bill, so "  123" gets control "100123" and
    // RecNumID 123; the refund is multiplied by 100 just as addAmounts multiplies fund amounts, so
    // a refund of 2500 prints as $25.00.
    static void addRefund(const QString &bill, int adjNo, const QString &date, qint64 refundCents, const Cents &funds)
    {
        Columns c = {{"Control", "100" + bill.trimmed()}, {"BillNo", bill}, {"AdjNo", adjNo},
                     {"RecNum", "201503010001"}, {"RecNumID", bill.trimmed().toInt()}, {"Map3", "01"}, {"Map4", "002"}, {"Map5", "003"},
                     {"Name", "SMITH JOHN"}, {"Addr1", "1 MAIN ST"}, {"City", "ELM"}, {"State", "PA"},
                     {"ZipCode", "17000"}, {"Desc1", "ASSESSMENT LOWERED"}, {"Refund", refundCents * 100},
                     {"RDate", date}};
        addAmounts(c, funds);
        insertRow("TCRefundPaid", c);
    }
    // Print jobs and shown messages are cleared first so the returned texts and messages->texts()
    // reflect only this click; lastTexts() gives an empty list when no job was recorded.
    QStringList run(const QString &from, const QString &to)
    {
        PrintJobs::clear();
        messages->shown.clear();
        frmREPrintPaidRefunds w;
        show(w);
        w.txtStartDate->setText(from);
        w.txtEndDate->setText(to);
        w.cmdPrint_Click();
        // Read after the click: false means the window closed itself.
        stillOpen = w.isVisible();
        // Keeps the start field as the window left it, which shows how it rewrote the typed date.
        startAfter = w.txtStartDate->text();
        return lastTexts();
    }
    bool stillOpen = false;
    QString startAfter;
};
} // namespace

TEST_F(PaidRefundDb, RefundsOfTwoTaxingBodiesWithTheirCountAndSum)
{
    // Flag 'B' makes the municipal caption "Borough: " in the splits below.
    ExecuteSQL("UPDATE tbl_Twpboro SET BTFlag = 'B'");
    addRefund("  123", 2, "2015-06-30", 2500, {{"County", 2000}, {"PCounty", 500}});
    addRefund("   99", 0, "2015-06-01", 1200, {{"School", 1000}, {"PSchool", 100}, {"DTwp", 100}});
    addRefund("   77", 0, "2015-07-01", 9900, {{"School", 9900}}); // the day after the range

    // An unpadded start date is accepted; the check below expects it back as 06/01/2015.
    const QStringList t = run("6/1/2015", "06/30/2015");
    EXPECT_EQ(startAfter, "06/01/2015");
    const auto doc = PrintJobs::last();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->geometry.orientation, QPageLayout::Portrait);
    // The date line comes from the fixture's recorded clock, 2015-07-09, not from the report's
    // range.
    EXPECT_EQ(t.mid(0, 5), QStringList({"Date: 07/09/2015", "ELM TOWNSHIP" + QString(18, ' '), "Page:    1",
                                        "Tax Collector Paid Real Estate Refunds",
                                        "Transactions From 06/01/2015 To 06/30/2015"}));
    // By bill number: "   99" before "  123".
    const int first = static_cast<int>(t.indexOf("Bill #:     99"));
    const int second = static_cast<int>(t.indexOf("Bill #:    123-2"));
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    // Each block's split by body, caption then amount.
    const QStringList split = {"County: ", "$.00", "Borough: ", "$1.00", "School: ", "$11.00", "Total: ", "$12.00"};
    // Searching from each bill line finds that block's own split; bill 99 has School 1000 +
    // PSchool 100 = $11.00 and DTwp $1.00, totalling its $12.00 refund.
    EXPECT_EQ(t.mid(t.indexOf("County: ", first), 8), split);
    EXPECT_EQ(t.mid(t.indexOf("County: ", second), 8),
              QStringList({"County: ", "$25.00", "Borough: ", "$.00", "School: ", "$.00", "Total: ", "$25.00"}));
    EXPECT_TRUE(t.contains("Refund: $12.00"));
    EXPECT_TRUE(t.contains("ELM, PA.  17000 "));
    EXPECT_TRUE(t.contains("Refund Date: 06/30/2015"));
    // Two refunds fall in the range, $25.00 + $12.00 = $37.00; the July row adds nothing.
    EXPECT_EQ(t.mid(t.size() - 2),
              QStringList({"Total Refunds Printed: 2", "Total Refund Amount: $37.00"}));
    EXPECT_EQ(messages->texts(), QStringList({"Printing Complete"}));
    EXPECT_FALSE(stillOpen);
}

// Each case starts from one letter printer with a device name, then breaks it or changes the
// range; none of them may produce a print job.
TEST_F(PaidRefundDb, PrinterAndSelectionMessages)
{
    addRefund("  123", 0, "2015-06-30", 2500, {{"County", 2500}});
    const struct {
        const char *printerSql;
        const char *from;
        const char *message;
        bool stillOpen;
    } cases[] = {
        {"UPDATE tbl_Printers SET DeviceName = NULL", "06/01/2015", "There is currently no report printer assigned.", true},
        {"DELETE FROM tbl_Printers", "06/01/2015", "There is currently no LETTER size printer assigned.", true},
        {nullptr, "07/01/2015", "There are no refunds to print.", false},
        {nullptr, "13/01/2015", "Start Date Must Be A Valid Date", true},
    };
    for (const auto &c : cases) {
        // Resetting inside the loop keeps one case's printer change from reaching the next.
        ExecuteSQL("DELETE FROM tbl_Printers");
        insertRow("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        if (c.printerSql) ExecuteSQL(QLatin1String(c.printerSql));
        const QStringList t = run(QLatin1String(c.from), "06/30/2015");
        // The streamed message names the failing case in the output.
        EXPECT_EQ(messages->texts(), QStringList({QLatin1String(c.message)})) << c.message;
        EXPECT_TRUE(t.isEmpty()) << c.message;
        // Only the empty-range case closes the window; printer and date errors leave it open.
        EXPECT_EQ(stillOpen, c.stillOpen) << c.message;
    }
}
