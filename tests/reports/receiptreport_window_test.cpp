// The receipt report window over a small database: what it prints and
// previews, and what it refuses.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include "clock.h"
#include "frmPrintPreview.h"
#include "frmREPrintReceiptReport.h"
#include "messages.h"
#include "printjobs.h"
#include "receiptreport_data.h"
#include "receiptreport_print.h"
#include "receipt_fixture.h"
#include "recorded_printing.h"
#include "scripted_messages.h"

using namespace receipttest;

namespace {

// Each test gets its own database and a printing recorder whose clock stands at 07/06/2015
// 10:30:00. Headings, the default deposit date and the printed time are checked against that
// instant. messages points at the recorder's scripted message boxes, so every box a test raises
// can be read back.
class ReceiptReport : public ::testing::Test {
protected:
    testdb::TestDatabase db;
    testsupport::RecordedPrinting printing{QDateTime(QDate(2015, 7, 6), QTime(10, 30, 0))};
    testsupport::ScriptedMessages *messages = printing.messages;

    void SetUp() override
    {
        // The order is stored before the collector is seeded. window() overwrites it for each
        // window it builds.
        appState().ReceiptReportOrder = QStringLiteral("RECN");
        seedCollector();
    }
    void TearDown() override
    {
        // A preview left open would carry into the next test, so it is closed here and events are
        // run to let the close finish.
        if (frmPrintPreview *w = frmPrintPreview::instance()) w->close();
        QApplication::processEvents();
    }

    // The order goes into appState before the window is built, and the new window picks it up:
    // window("DATE") opens with "Date Credited Order ".
    std::unique_ptr<frmREPrintReceiptReport> window(const char *order = "RECN")
    {
        appState().ReceiptReportOrder = QString::fromLatin1(order);
        return std::make_unique<frmREPrintReceiptReport>();
    }

    // Chooses dates credited or entered and fills their boxes.
    static void dates(frmREPrintReceiptReport &w, bool credited, const char *from, const char *to)
    {
        if (credited) {
            w.optDateCredited->click();
            w.txtStartDateCredited->setText(QString::fromLatin1(from));
            w.txtEndDateCredited->setText(QString::fromLatin1(to));
        } else {
            w.txtStartDateEntered->setText(QString::fromLatin1(from));
            w.txtEndDateEntered->setText(QString::fromLatin1(to));
        }
    }

    // The report alone, printed; its lines page by page.
    QList<QStringList> printReport(frmREPrintReceiptReport &w)
    {
        // With the slip unchecked, a print makes one job, the report. Clearing PrintJobs first
        // makes that job the only one recorded.
        w.chkPrintDepositSlip->setChecked(false);
        PrintJobs::clear();
        w.cmdPrint_Click();
        const auto jobs = PrintJobs::all();
        EXPECT_EQ(jobs.size(), 1);
        QList<QStringList> pages;
        // An empty list comes back when no job was made, so callers' ASSERT_FALSE catches it
        // rather than indexing nothing.
        if (jobs.isEmpty()) return pages;
        // Pages are numbered from 1 in texts(), hence the loop bounds.
        for (int p = 1; p <= jobs.last()->pageCount(); ++p) pages << jobs.last()->texts(p);
        return pages;
    }
};

QStringList all(const QList<QStringList> &pages)
{
    QStringList out;
    for (const QStringList &p : pages) out << p;
    return out;
}

// The receipt numbers of the blocks, in the order printed (a void block with a 'V').
QStringList blocks(const QStringList &lines)
{
    QStringList out;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines[i];
        // Static, so the pattern is compiled once for all calls.
        static const QRegularExpression number(QStringLiteral("^[0-9]{12}$"));
        if (l.size() != 156 || !number.match(l.mid(17, 12)).hasMatch()) continue;
        const bool isVoid = i + 2 < lines.size() && lines[i + 2].contains(QLatin1String("Date Payment Voided:"));
        out << l.mid(17, 12) + (isVoid ? QStringLiteral("V") : QString());
    }
    return out;
}

// Due is county + 48 (the -2 discount and 50 township). County 100 gives 148, 52 gives 100, 22
// gives 70 and 2 gives 50, the figures the deposit slip adds up.
Receipt receipt(const char *recNum, const char *credited, const char *bill = "  101", const char *county = "100")
{
    Receipt r;
    r.recNum = QString::fromLatin1(recNum);
    r.credited = d(credited);
    r.billNo = QString::fromLatin1(bill);
    r.funds = {{"County", m(county)}, {"DCounty", -m("2")}, {"Twp", m("50")}};
    return r;
}

} // namespace

TEST_F(ReceiptReport, EachOrderSortsTheSameReceipts)
{
    // Bills and credit dates run against receipt number, so each order gives its own sequence: by
    // bill 100, 200, 300, and by date credited 06/15, 06/16, 06/17.
    insertReceipt(receipt("201506150001", "2015-06-16", "  300"));
    insertReceipt(receipt("201506150002", "2015-06-17", "  100"));
    insertReceipt(receipt("201506160001", "2015-06-15", "  200"));
    struct Case {
        const char *order, *title;
        QStringList recnums;
    };
    for (const Case &c : {Case{"RECN", "Receipt Number Order", {"201506150001", "201506150002", "201506160001"}},
                          Case{"BILL", "Bill Number Order", {"201506150002", "201506160001", "201506150001"}},
                          Case{"DATE", "Date Credited Order", {"201506160001", "201506150001", "201506150002"}}}) {
        auto w = window(c.order);
        // The start date is typed without a leading zero, and after printing the box holds it as
        // 06/15/2015.
        dates(*w, false, "6/15/2015", "06/16/2015");
        const QList<QStringList> pages = printReport(*w);
        ASSERT_FALSE(pages.isEmpty()) << c.order;
        EXPECT_EQ(blocks(all(pages)), c.recnums) << c.order;
        EXPECT_TRUE(pages[0][1].endsWith(QString::fromLatin1(c.title).leftJustified(20))) << c.order;
        EXPECT_TRUE(pages[0][1].contains(QLatin1String("Transactions From 06/15/2015 To 06/16/2015")));
        EXPECT_EQ(w->txtStartDateEntered->text(), QStringLiteral("06/15/2015"));
    }
    // Each of the three prints ends with one completion message.
    EXPECT_EQ(messages->texts(), QStringList(3, QStringLiteral("Printing Complete.")));
}

TEST_F(ReceiptReport, AReceiptVoidedInThePeriodPrintsWithItsVoidAndAddsNothing)
{
    const Receipt kept = receipt("201506100001", "2015-06-10", "  101", "100");
    const Receipt voided = receipt("201506100002", "2015-06-10", "  102", "700");
    insertReceipt(kept);
    insertReceipt(voided);
    // The void is credited and entered on 06/20, inside the credited range, so it prints in the
    // receipts pass right after its receipt. Its -700 cancels the receipt's 700, leaving county at
    // 100.
    insertVoid(voided, d("2015-06-20"), d("2015-06-20"));
    auto w = window();
    dates(*w, true, "06/01/2015", "06/30/2015");
    const QStringList lines = all(printReport(*w));
    EXPECT_EQ(blocks(lines), (QStringList{"201506100001", "201506100002", "201506100002V"}));
    EXPECT_TRUE(lines.contains(QLatin1String("          Date Payment Voided: 06/20/15    Check/Cash: CASH")));
    // Receipts section: three blocks, only the kept receipt's money.
    const int totals = static_cast<int>(lines.indexOf(QRegularExpression(QStringLiteral("^     Number Of Transactions.*"))));
    ASSERT_GE(totals, 0);
    EXPECT_EQ(lines[totals].mid(28, 7).trimmed(), QStringLiteral("3"));
    EXPECT_EQ(lines[totals].mid(38, 12).trimmed(), QStringLiteral("100.00"));
    // The no-voids banner stays off because a void was read, even though none is left to show in
    // the voids section.
    EXPECT_TRUE(lines.contains(QString(58, ' ') + QStringLiteral("***  NO VOIDED RECEIPTS FOUND  ***")) == false);
    // The voids section found the void but shows it no second time: a count of 0.
    const int voidTotals = static_cast<int>(
        lines.indexOf(QRegularExpression(QStringLiteral("^     Number Of Transactions.*")), totals + 1));
    EXPECT_EQ(lines[voidTotals].mid(28, 7).trimmed(), QStringLiteral("0"));
}

TEST_F(ReceiptReport, AVoidOfAnEarlierPeriodSubtractsInTheVoidsSection)
{
    // May's receipt of county 300 is voided on 06/05, so June shows it only as a void on the voids
    // page.
    const Receipt may = receipt("201505200001", "2015-05-20", "  101", "300");
    insertReceipt(may);
    insertReceipt(receipt("201506100001", "2015-06-10", "  102", "100"));
    insertVoid(may, d("2015-06-05"), d("2015-06-05"));

    auto w = window();
    dates(*w, true, "06/01/2015", "06/30/2015");
    const QList<QStringList> june = printReport(*w);
    EXPECT_EQ(blocks(all(june)), (QStringList{"201506100001", "201505200001V"}));
    // The voids section has a page of its own, its heading and the negated figures.
    ASSERT_GE(june.size(), 3);
    EXPECT_TRUE(june[1][0].contains(QLatin1String("Tax Collector Real Estate Voided Receipt Report")));
    EXPECT_TRUE(june[1][0].endsWith(QLatin1String("Page:    2")));
    // mid(40, 10) is the county column ending in column 50, here the void's negated 300.
    EXPECT_EQ(june[1][7].mid(40, 10).trimmed(), QStringLiteral("-300.00"));
    // Grand totals: both blocks, net money.
    EXPECT_TRUE(june[2][0].contains(QLatin1String("Receipt Report Grand Totals")));
    // Grand totals count the June receipt and the void, with county 100 - 300 = -200.
    EXPECT_EQ(june[2][7].mid(28, 7).trimmed(), QStringLiteral("2"));
    EXPECT_EQ(june[2][7].mid(38, 12).trimmed(), QStringLiteral("-200.00"));

    // In May the receipt prints alone, with its money.
    auto mayWindow = window();
    dates(*mayWindow, true, "05/01/2015", "05/31/2015");
    const QStringList mayLines = all(printReport(*mayWindow));
    EXPECT_EQ(blocks(mayLines), QStringList{"201505200001"});
    // The void is dated in June, so May's report finds no voids and prints the banner.
    EXPECT_TRUE(mayLines.contains(QString(58, ' ') + QStringLiteral("***  NO VOIDED RECEIPTS FOUND  ***")));
}

TEST_F(ReceiptReport, ABackDatedVoidAppearsInExactlyOneReport)
{
    // Voided on 07/02 with the date typed as 06/30: it belongs to June by the
    // date typed, to July by the day entered.
    const Receipt r = receipt("201505280001", "2015-05-28");
    insertReceipt(r);
    insertVoid(r, d("2015-06-30"), d("2015-07-02"));
    struct Case {
        bool credited;
        const char *from, *to;
        int voidBlocks;
    };
    // By date credited the void belongs to June alone; by date entered it belongs to July alone.
    for (const Case &c : {Case{true, "05/01/2015", "05/31/2015", 0}, Case{true, "06/01/2015", "06/30/2015", 1},
                          Case{true, "07/01/2015", "07/31/2015", 0}, Case{false, "05/01/2015", "05/31/2015", 0},
                          Case{false, "06/01/2015", "06/30/2015", 0}, Case{false, "07/01/2015", "07/31/2015", 1}}) {
        auto w = window();
        dates(*w, c.credited, c.from, c.to);
        EXPECT_EQ(blocks(all(printReport(*w))).count(QStringLiteral("201505280001V")), c.voidBlocks)
            << (c.credited ? "credited " : "entered ") << c.from;
    }
}

TEST_F(ReceiptReport, TaxpayerAndBankReceiptsReportApart)
{
    Receipt bank = receipt("201506100002", "2015-06-10");
    bank.bank = 'B';
    insertReceipt(receipt("201506100001", "2015-06-10"));
    insertReceipt(bank);
    insertReceipt(receipt("201506100003", "2015-06-10"));
    // The third receipt's flag is set to NULL after insertion. It matches neither the taxpayer nor
    // the bank selection, so each report shows one block.
    ExecuteSQL(QStringLiteral("UPDATE TCReceipt SET BankFlag = NULL WHERE Recnum = '201506100003'"));

    auto w = window();
    dates(*w, false, "06/10/2015", "06/10/2015");
    QStringList lines = all(printReport(*w));
    EXPECT_EQ(blocks(lines), QStringList{"201506100001"});
    EXPECT_EQ(lines[2], QString(71, ' ') + QStringLiteral("TaxPayer Receipts"));

    auto b = window();
    dates(*b, false, "06/10/2015", "06/10/2015");
    b->optBankPayment->click();
    lines = all(printReport(*b));
    EXPECT_EQ(blocks(lines), QStringList{"201506100002"});
    EXPECT_EQ(lines[2], QString(73, ' ') + QStringLiteral("Bank Receipts"));
}

TEST_F(ReceiptReport, AReportLongerThanAPageStartsEachPageWithItsHeading)
{
    // Some receipts voided the same day, one of them at the foot of the first
    // page: a void follows its receipt on its page.
    for (int i = 1; i <= 40; ++i) {
        // Receipt numbers are "20150610" plus i zero-padded to four digits. i = 14 and 28 are
        // voided the same day, giving 40 + 2 = 42 blocks.
        const Receipt r = receipt(qPrintable(QStringLiteral("20150610%1").arg(i, 4, 10, QLatin1Char('0'))), "2015-06-10");
        insertReceipt(r);
        if (i % 14 == 0) insertVoid(r, r.credited, r.credited);
    }
    auto w = window();
    dates(*w, false, "06/10/2015", "06/10/2015");
    const QList<QStringList> pages = printReport(*w);
    ASSERT_GE(pages.size(), 5); // three or more pages of receipts, the voids, the grand totals
    QStringList seen;
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p][0].startsWith(QLatin1String("Date: 07/06/2015"))) << p;
        // The page number is right-justified in four after "Page: ", so page 2 reads "Page:    2".
        EXPECT_TRUE(pages[p][0].endsWith(QStringLiteral("Page: %1").arg(p + 1, 4))) << p;
        const QStringList here = blocks(pages[p]);
        for (int b = 0; b < here.size(); ++b)
            if (here[b].endsWith('V')) EXPECT_TRUE(b > 0 && here[b] == here[b - 1] + 'V') << here[b].toStdString();
        seen << here;
    }
    EXPECT_EQ(seen.size(), 42);
    EXPECT_EQ(pages[0][0].mid(16, 10), QStringLiteral("  10:30:00"));
    // No line runs below the drawing area.
    const auto doc = PrintJobs::last();
    // Each item's bottom is its y plus its font's height in twips, and it must not pass
    // printableHeight.
    for (const RecordedPage &page : doc->pages)
        for (const PrintItem &it : page.items)
            EXPECT_LE(it.pos.y() + QFontMetricsF(twipFont(it.font)).height(), doc->geometry.printableHeight)
                << it.text.toStdString();
}

// Receipts 1 and 2 share "CHECK # 1001" and list as one item of 148 + 100 = 248 under SMITH MARY.
// Cash (70) is summed apart, the voided check is left off, and the money order counts as a check.
// That gives checks 248 + 50 = 298, total 298 + 70 = 368, and two items.
TEST_F(ReceiptReport, DepositSlipListsChecksAndSumsCash)
{
    const auto add = [](const char *recNum, const char *check, const char *payor, const char *county) {
        Receipt r = receipt(recNum, "2015-06-10", "  101", county);
        r.checkNum = QString::fromLatin1(check);
        r.payor = QString::fromLatin1(payor);
        insertReceipt(r);
        return r;
    };
    add("201506100001", "CHECK # 1001", "SMITH JOHN", "100");     // 148.00
    add("201506100002", "CHECK # 1001", "SMITH MARY", "52");      // 100.00
    add("201506100003", "CASH", "JONES", "22");                   // 70.00
    const Receipt voided = add("201506100004", "CHECK # 7", "VOIDED PAYOR", "500");
    insertVoid(voided, d("2015-06-10"), d("2015-06-10"));
    add("201506100005", "MONEY ORDER 55", "BROWN", "2");          // 50.00

    auto w = window();
    dates(*w, false, "06/10/2015", "06/10/2015");
    // Typed as 7/7/2015; both the slip and the box show 07/07/2015.
    w->txtDepositDate->setText(QStringLiteral("7/7/2015"));
    // Slip only: the report is not printed, so the single job is the portrait slip.
    w->chkPrintDepositSlipOnly->setChecked(true);
    w->cmdPrint_Click();
    ASSERT_EQ(PrintJobs::all().size(), 1);
    const auto slip = PrintJobs::last();
    EXPECT_EQ(slip->geometry.orientation, QPageLayout::Portrait);
    const QStringList t = slip->texts(1);
    EXPECT_EQ(t.mid(0, 6), (QStringList{"Taxpayer Receipts", "Page: 1", "Deposit Slip", "ELM TOWNSHIP", "07/07/2015",
                                        "Account #:"}));
    EXPECT_EQ(t.mid(9, 6), (QStringList{"CHECK # 1001", "$248.00", "SMITH MARY", "MONEY ORDER 55", "$50.00", "BROWN"}));
    EXPECT_FALSE(t.contains(QStringLiteral("VOIDED PAYOR")));
    EXPECT_EQ(t.mid(15), (QStringList{"Deposit Items:", "2", "Check Total:", "$298.00", "Cash Total:", "$70.00",
                                      "Deposit Total:", "$368.00"}));
    // Amounts end at 3500 twips; payors start at 5000.
    const auto amount = slip->findText(QStringLiteral("$248.00"));
    ASSERT_TRUE(amount);
    // Amounts are right-aligned at 3500 twips, so x is 3500 minus the text's width in the first
    // item's font, within 40 twips.
    EXPECT_NEAR(amount->pos.x() + 0, 3500 - QFontMetricsF(twipFont(slip->pages[0].items[0].font)).horizontalAdvance("$248.00"), 40);
    EXPECT_NEAR(slip->findText(QStringLiteral("BROWN"))->pos.x(), 5000, 0.5);
    EXPECT_EQ(w->txtDepositDate->text(), QStringLiteral("07/07/2015"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Printing Complete.")});
}

TEST_F(ReceiptReport, TheDepositSlipBoxesChooseWhatPrints)
{
    insertReceipt(receipt("201506100001", "2015-06-10"));
    // Each job in the print queue under its own name.
    const auto report = std::make_pair(QPageLayout::Landscape, QStringLiteral("Print Receipt Report"));
    const auto slip = std::make_pair(QPageLayout::Portrait, QStringLiteral("Deposit Slip"));
    struct Case {
        bool withSlip, slipOnly;
        QList<std::pair<QPageLayout::Orientation, QString>> jobs;
    };
    // Slip only wins whether or not the slip box is checked. The report prints in landscape and
    // the slip in portrait, each under its own title.
    for (const Case &c : {Case{false, false, {report}}, Case{true, false, {report, slip}}, Case{true, true, {slip}},
                          Case{false, true, {slip}}}) {
        auto w = window();
        dates(*w, false, "06/10/2015", "06/10/2015");
        w->chkPrintDepositSlip->setChecked(c.withSlip);
        w->chkPrintDepositSlipOnly->setChecked(c.slipOnly);
        PrintJobs::clear();
        w->cmdPrint_Click();
        QList<std::pair<QPageLayout::Orientation, QString>> seen;
        for (const auto &doc : PrintJobs::all()) seen.append({doc->geometry.orientation, doc->title});
        EXPECT_EQ(seen, c.jobs) << c.withSlip << c.slipOnly;
    }
}

TEST_F(ReceiptReport, EntriesAreCheckedBeforeAnythingPrints)
{
    struct Case {
        const char *what;
        std::function<void(frmREPrintReceiptReport &)> set;
        const char *message, *title, *focus;
    };
    // Each case spoils one entry after valid dates are typed. 06/31/2015 fails because June has 30
    // days. The receipt cases fail on eleven digits, on a letter O among twelve characters, and on
    // a leading + that makes twelve characters that are not all digits.
    const Case cases[] = {
        {"deposit date", [](auto &w) { w.txtDepositDate->setText("13/45/2015"); }, "Deposit Date Must Be A Valid Date",
         "Enter Deposit Date", "txtDepositDate"},
        {"start entered", [](auto &w) { w.txtStartDateEntered->setText("June"); }, "Start Date Must Be A Valid Date",
         "Enter Start Date", "txtStartDateEntered"},
        {"end credited",
         [](auto &w) {
             dates(w, true, "06/01/2015", "06/31/2015");
         },
         "End Date Must Be A Valid Date", "Enter End Date", "txtEndDateCredited"},
        {"eleven digits",
         [](auto &w) {
             w.optRecNum->click();
             w.txtStartRecNum->setText("20150610001");
             w.txtEndRecNum->setText("201506109999");
         },
         "Start Receipt Number Must Be A Valid Receipt Number", "Enter Start Receipt Number", "txtStartRecNum"},
        {"twelve characters, not all digits",
         [](auto &w) {
             w.optRecNum->click();
             w.txtStartRecNum->setText("201506100001");
             w.txtEndRecNum->setText("2015061O9999");
         },
         "End Receipt Number Must Be A Valid Receipt Number", "Enter End Receipt Number", "txtEndRecNum"},
        {"a number with a sign",
         [](auto &w) {
             w.optRecNum->click();
             w.txtStartRecNum->setText("+20150610001");
             w.txtEndRecNum->setText("201506109999");
         },
         "Start Receipt Number Must Be A Valid Receipt Number", "Enter Start Receipt Number", "txtStartRecNum"},
    };
    for (const Case &c : cases) {
        auto w = window();
        w->show();
        dates(*w, false, "06/10/2015", "06/10/2015");
        c.set(*w);
        // Cleared after setup so only the message from this print is counted.
        messages->shown.clear();
        PrintJobs::clear();
        w->cmdPrint_Click();
        ASSERT_EQ(messages->shown.size(), 1) << c.what;
        EXPECT_EQ(messages->shown[0].text, QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(messages->shown[0].title, QString::fromLatin1(c.title)) << c.what;
        EXPECT_EQ(messages->shown[0].icon, MsgIcon::Warning) << c.what;
        EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.focus))
            << c.what;
        // A failed check makes no job and leaves the window open for the correction.
        EXPECT_TRUE(PrintJobs::all().isEmpty()) << c.what;
        EXPECT_TRUE(w->isVisible()) << c.what;
    }
}

TEST_F(ReceiptReport, WithoutALetterPrinterNothingPrintsAndTheWindowCloses)
{
    // With the printer table emptied, the print stops at the printer check: one error, no job, and
    // the window hides.
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Printers"));
    insertReceipt(receipt("201506100001", "2015-06-10"));
    auto w = window();
    w->show();
    dates(*w, false, "06/10/2015", "06/10/2015");
    w->cmdPrint_Click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("There is currently no LETTER size printer assigned.")});
    EXPECT_EQ(messages->titles(), QStringList{QStringLiteral("Printer Error")});
    EXPECT_TRUE(PrintJobs::all().isEmpty());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ReceiptReport, PreviewDrawsTheSameReportWithoutTheSlip)
{
    const Receipt voided = receipt("201506100002", "2015-06-10", "  102", "700");
    insertReceipt(receipt("201506100001", "2015-06-10"));
    insertReceipt(voided);
    insertVoid(voided, d("2015-06-10"), d("2015-06-10"));
    auto w = window("BILL");
    w->show();
    dates(*w, false, "06/10/2015", "06/10/2015");
    // The preview prints no slip, so an unreadable deposit date raises nothing.
    w->txtDepositDate->setText(QStringLiteral("not a date")); // the preview does not read it
    w->cmdPrintPreview_Click();
    EXPECT_TRUE(messages->shown.isEmpty());
    ASSERT_EQ(PrintJobs::all().size(), 1);
    const auto doc = PrintJobs::last();
    // A preview job is 1.4 times 15840 twips wide, which is also how the Enter key's job is
    // recognised later.
    EXPECT_DOUBLE_EQ(doc->geometry.width, 15840 * 1.4);
    const QStringList page1 = doc->texts(1);
    EXPECT_EQ(blocks(page1), (QStringList{"201506100001", "201506100002", "201506100002V"}));
    EXPECT_EQ(page1[0].size(), 156);
    // Where the printed heading shows the time, the preview leaves 43 blanks after the date.
    EXPECT_EQ(page1[0].mid(16, 43), QString(43, ' '));
    EXPECT_EQ(doc->pageCount(), 3);
    // Page 3 holds the grand totals, and the preview's table keeps the Library row.
    EXPECT_TRUE(doc->texts(3).contains(QStringLiteral("         Library: ")
                                       + QStringLiteral("         .00          .00          .00          .00")));
    // ReportPageNo is left at the last page drawn.
    EXPECT_EQ(appState().ReportPageNo, 3);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->txtRecnum->isVisible());
    EXPECT_EQ(w->txtRecnum->text(), QStringLiteral("201506100002"));
    EXPECT_EQ(w->txtVoid->text(), QStringLiteral(" "));
}

// A preview long enough to be drawn while it is read (its first receipts
// read apart from the rest): its pages are those of the whole report read first (item for item, with the receipts printed
// with their void, the voids pass and the totals), and closing it at the first
// turn stops the reading.
TEST_F(ReceiptReport, StreamedPreviewDrawsTheReportsOwnPagesAndStopsWhenClosed)
{
    for (int i = 1; i <= 130; ++i) {
        // Bills cycle from 100 to 106, right-justified to five characters, and county is i × 11.
        // Multiples of 9 are voided and entered on 06/10. Other multiples of 13 are entered on
        // 06/11, and 117 = 9 × 13 takes the first branch.
        Receipt r = receipt(qPrintable(QStringLiteral("20150610%1").arg(i, 4, 10, QLatin1Char('0'))), "2015-06-10",
                            qPrintable(QString::number(100 + i % 7).rightJustified(5)),
                            qPrintable(QString::number(i * 11)));
        insertReceipt(r);
        if (i % 9 == 0) insertVoid(r, d("2015-06-10"), d("2015-06-10"));   // printed with its receipt
        else if (i % 13 == 0) insertVoid(r, d("2015-06-10"), d("2015-06-11")); // entered the next day
    }
    const Receipt gone = receipt("201506109999", "2015-06-01");
    // A void with no receipt row, so the voids pass meets a receipt that is not found.
    insertVoid(gone, d("2015-06-10"), d("2015-06-10")); // its receipt is not on file

    for (const char *order : {"RECN", "BILL"}) {
        SCOPED_TRACE(order);
        auto w = window(order);
        w->show();
        dates(*w, false, "06/10/2015", "06/10/2015");
        PrintJobs::clear();
        w->cmdPrintPreview_Click();
        ASSERT_TRUE(messages->shown.isEmpty());
        const auto streamed = PrintJobs::last();
        PreviewPicture *pic = frmPrintPreview::instance()->picPreview;
        ASSERT_GE(streamed->pageCount(), 6);
        EXPECT_TRUE(pic->laidOut());
        EXPECT_TRUE(frmPrintPreview::instance()->cmdPrint->isEnabled());

        // Rebuilds the same selection outside the window, reading everything before drawing, onto
        // a surface with the streamed job's geometry. The streamed job must match it item for item
        // on every page, and the preview picture must match the job.
        receiptreport::Selection sel;
        sel.by = receiptreport::SelectBy::DateEntered;
        sel.start = sel.end = d("2015-06-10");
        sel.order = receiptreport::orderFor(QString::fromLatin1(order));
        receiptreport::Captions c;
        receiptreport::loadMunicipality(c);
        c.orderTitle = w->orderTitle();
        c.rangeStart = c.rangeEnd = QStringLiteral("06/10/2015");
        RecordingSurface whole(streamed->geometry);
        receiptreport::DrawOptions o;
        o.surface = receiptreport::Surface::Preview;
        o.now = Clock::now();
        appState().ReportPageNo = 1; // as the preview starts it
        receiptreport::drawReport(whole, receiptreport::readReport(sel), c, o);
        ASSERT_EQ(whole.document()->pageCount(), streamed->pageCount());
        ASSERT_EQ(pic->pageCount(), streamed->pageCount());
        for (int p = 1; p <= streamed->pageCount(); ++p) {
            // firstDifference gives an empty string when the two item lists match.
            EXPECT_EQ(testsupport::firstDifference(streamed->pages[p - 1].items, whole.document()->pages[p - 1].items),
                      QString())
                << "page " << p;
            EXPECT_EQ(testsupport::firstDifference(pic->pageItems(p), streamed->pages[p - 1].items), QString())
                << "page " << p;
        }
        QStringList shown;
        for (int p = 1; p <= streamed->pageCount(); ++p) shown << streamed->texts(p);
        frmPrintPreview::instance()->close();
        QApplication::processEvents();
        // The printed report has the same blocks in the same order.
        const QStringList printed = all(printReport(*w));
        EXPECT_EQ(blocks(shown), blocks(printed));
        // More than 130 blocks, since the same-day voids print after their receipts.
        EXPECT_GT(blocks(printed).size(), 130);
        // Cleared so the next order's empty-messages assertion holds.
        messages->shown.clear(); // the completion message
    }

    // Closed as soon as the first page shows: the rest is neither read nor drawn.
    auto w = window();
    w->show();
    dates(*w, false, "06/10/2015", "06/10/2015");
    PrintJobs::clear();
    // The zero-delay timer runs at the first turn of the event loop once the preview is open, and
    // clicks Close before the reading is done.
    QTimer::singleShot(0, [] {
        if (frmPrintPreview *p = frmPrintPreview::instance()) p->cmdClose->click();
    });
    w->cmdPrintPreview_Click();
    QApplication::processEvents();
    EXPECT_EQ(frmPrintPreview::instance(), nullptr);
    EXPECT_TRUE(messages->shown.isEmpty());
    EXPECT_TRUE(PrintJobs::last()->aborted);
    EXPECT_LE(PrintJobs::last()->pageCount(), 2);
    // Receipt numbers are all twelve digits, so string order is numeric order. A value below
    // 201506100030 shows reading stopped among the first receipts.
    EXPECT_LT(w->txtRecnum->text(), QStringLiteral("201506100030")); // reading stopped early
}

TEST_F(ReceiptReport, OpensWithItsDefaults)
{
    auto w = window("DATE");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Receipt Report"));
    EXPECT_EQ(w->orderTitle(), QStringLiteral("Date Credited Order "));
    // The deposit date defaults to the clock's date, and the order title is padded to 20.
    EXPECT_EQ(w->txtDepositDate->text(), QStringLiteral("07/06/2015"));
    EXPECT_TRUE(w->optDateEntered->isChecked());
    EXPECT_TRUE(w->optTaxpayerPayment->isChecked());
    EXPECT_TRUE(w->chkPrintDepositSlip->isChecked());
    EXPECT_FALSE(w->chkPrintDepositSlipOnly->isChecked());
    EXPECT_TRUE(w->txtStartDateEntered->isEnabled());
    EXPECT_FALSE(w->txtStartDateCredited->isEnabled());
    EXPECT_FALSE(w->txtStartRecNum->isEnabled());
    EXPECT_TRUE(w->lblBankPayments->isHidden());
    EXPECT_TRUE(w->txtRecnum->isHidden());
    EXPECT_FALSE(w->txtRecnum->isEnabled());
    // The bank caption shows with the bank option and hides again with taxpayer.
    w->optBankPayment->click();
    EXPECT_FALSE(w->lblBankPayments->isHidden());
    w->optTaxpayerPayment->click();
    EXPECT_TRUE(w->lblBankPayments->isHidden());
    // Clicking another option keeps the texts of the boxes it disables.
    w->txtStartDateEntered->setText(QStringLiteral("06/01/2015"));
    w->optRecNum->click();
    EXPECT_FALSE(w->txtStartDateEntered->isEnabled());
    EXPECT_EQ(w->txtStartDateEntered->text(), QStringLiteral("06/01/2015"));
    EXPECT_TRUE(w->txtStartRecNum->isEnabled());
}

TEST_F(ReceiptReport, TheTwelfthDigitMovesOnAndTheKeysPressTheButtons)
{
    auto w = window();
    w->show();
    w->optRecNum->click();
    EXPECT_EQ(w->focusWidget(), static_cast<QWidget *>(w->txtStartRecNum));
    // Eleven characters leave focus in place; the twelfth moves it on, start box to end box and
    // end box to Preview.
    w->txtStartRecNum->setText(QStringLiteral("20150610000"));
    EXPECT_EQ(w->focusWidget(), static_cast<QWidget *>(w->txtStartRecNum));
    w->txtStartRecNum->setText(QStringLiteral("201506100001"));
    EXPECT_EQ(w->focusWidget(), static_cast<QWidget *>(w->txtEndRecNum));
    w->txtEndRecNum->setText(QStringLiteral("201506109999"));
    EXPECT_EQ(w->focusWidget(), static_cast<QWidget *>(w->cmdPrintPreview));
    // A disabled box moves nothing.
    w->optDateEntered->click();
    w->txtEndRecNum->setText(QStringLiteral("201506109998"));
    EXPECT_EQ(w->focusWidget(), static_cast<QWidget *>(w->txtStartDateEntered));

    // Enter in a box is Preview; Esc is Exit.
    insertReceipt(receipt("201506100001", "2015-06-10"));
    w->optRecNum->click();
    // Return in a box runs Preview, recognised by the preview's 1.4-times width; Esc closes the
    // window.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->txtStartRecNum, &enter);
    ASSERT_EQ(PrintJobs::all().size(), 1);
    EXPECT_DOUBLE_EQ(PrintJobs::last()->geometry.width, 15840 * 1.4);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w->txtEndRecNum, &escape);
    EXPECT_FALSE(w->isVisible());
}
