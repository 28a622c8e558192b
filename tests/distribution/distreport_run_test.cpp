// The distribution reports from stored rows to recorded pages, and their windows.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "distreport_municipal.h"
#include "distreport_testing.h"
#include "frmPrintPreview.h"
#include "frmREPrintDistributionCounty.h"
#include "frmREPrintDistributionRefunds.h"
#include "frmREPrintDistributionSchool.h"
#include "frmREPrintDistributionTwp.h"
#include "messages.h"
#include "printjobs.h"
#include "recorded_printing.h"
#include "scripted_messages.h"
#include "testdb.h"

using namespace distreport;
using namespace disttest;
using testdb::insertRow;

namespace {

// Fixture for every test below: it installs a scripted message service and recorded printing,
// fixes the clock, and stores one collector for district 12 ward 3. It also stores two real-estate
// distribution dates for each of the bodies T, S and C. Tests add distribution rows with addRow
// and inspect the messages and print jobs afterwards.
class DistReportDb : public ::testing::Test {
protected:
    DistReportDb()
    {
        // The service is handed over to Messages, and the raw pointer is kept so tests can read
        // shown, prompts and replies; it stays valid only until the destructor clears the service.
        auto m = std::make_unique<testsupport::ScriptedMessages>();
        messages = m.get();
        Messages::setService(std::move(m));
        // This system printer has the same name as the Letter row stored below;
        // WithoutALetterPrinter deletes that row but keeps this printer.
        PrintJobs::setSystemPrinters(QStringList{QStringLiteral("Office Laser")});
        PrintJobs::setRecording(true);
        PrintJobs::clear();
        // A fixed now keeps dates and periods the same on every run.
        Clock::setNow(QDateTime(QDate(2015, 7, 9), QTime(10, 0)));
        appState().Act169BatchPrint = false;
        appState().CurrentTaxYear = QStringLiteral("2015");
        // District 12 ward 3 is what the refund report prints as "12-3 ELM TOWNSHIP".
        insertRow("tbl_District", {{"District", "12"}, {"Ward", "3"}});
        insertRow("Millfile", {{"District", "12"}, {"Ward", "3"}, {"TaxYear", "2015"}});
        insertRow("tbl_Twpboro", {{"District", "12"}, {"Ward", "3"}, {"Twpboro", "ELM TOWNSHIP"}, {"BTFlag", "T"}});
        // Keys are stored as 2 then 1, so CollectorAndPeriodOfADistribution can show the list
        // follows TaxKey, not insertion order: LIGHTS, HYDRANT.
        insertRow("Spectax", {{"District", "12"}, {"Ward", "3"}, {"TaxKey", "2"}, {"Desc1", "HYDRANT"}});
        insertRow("Spectax", {{"District", "12"}, {"Ward", "3"}, {"TaxKey", "1"}, {"Desc1", "LIGHTS"}});
        insertRow("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        // Two dates per body make 1 and 2 the only valid distribution numbers, which the
        // validation messages quote as "between 1 and 2".
        for (const char *body : {"T", "S", "C"}) {
            insertRow("tbl_DisbDates", {{"DisbNum", 1}, {"DisbDate", "2015-04-15"}, {"CTS", body}, {"DisbType", "RE"}});
            insertRow("tbl_DisbDates", {{"DisbNum", 2}, {"DisbDate", "2015-06-30"}, {"CTS", body}, {"DisbType", "RE"}});
        }
    }
    // Undoes the constructor's global settings so no test sees another's clock, batch flag, jobs
    // or printers; the message service goes last.
    ~DistReportDb() override
    {
        appState().Act169BatchPrint = false;
        Clock::setNow(QDateTime());
        PrintJobs::clear();
        PrintJobs::setRecording(false);
        PrintJobs::setSystemPrinters(std::nullopt);
        Messages::setService(nullptr);
    }

    // One distribution row of the body, with amounts in cents.
    static void addRow(const char *table, const char *body, const QString &recnum, const QString &disbId,
                       testdb::Columns amounts, const QString &bill = QStringLiteral("  123"))
    {
        // The id column takes the first letter of the body, e.g. "T" gives "TDisbNum".
        const QString idColumn = QStringLiteral("%1DisbNum").arg(QLatin1Char(body[0]));
        testdb::Columns c = {{"CTS", body},  {"Recnum", recnum}, {"BillNo", bill},  {"Control", "100200"},
                             {"Name", "SMITH JOHN"}, {"Map3", "12345"}, {"Map4", "678"}, {"Map5", "90123"},
                             {idColumn, disbId}};
        // Each amount is multiplied by 100 before it is stored, e.g. {"Twp", 10000} is written as
        // 1000000.
        for (auto &[column, cents] : amounts) c.push_back({column, cents.toLongLong() * 100});
        insertRow(QString::fromLatin1(table), c);
    }

    // Each fixture instance gets its own database, so rows added in one test do not reach the
    // next.
    testdb::TestDatabase db;
    testsupport::ScriptedMessages *messages = nullptr;
};

// Pages are numbered from 1, so the loop joins the texts of pages 1 to pageCount in page order.
QStringList allTexts(const RecordedDocument &doc)
{
    QStringList t;
    for (int p = 1; p <= doc.pageCount(); ++p) t << doc.texts(p);
    return t;
}

// Runs the window's handler with the window shown, as the user would.
template <class W>
void show(W &w)
{
    // Processing events after show lets handlers queued by showing, such as closing when there is
    // nothing to print, run before the test goes on.
    w.show();
    QApplication::processEvents();
}

} // namespace

// The loader must drop a receipt and its void when both are in the same distribution, keep voids
// of receipts from earlier distributions, and skip other bodies and distributions.
TEST_F(DistReportDb, AReceiptAndItsVoidInOneDistributionAreInNeitherSection)
{
    // Same receipt number and distribution as the next row, so the two cancel and neither section
    // lists them.
    addRow("TCDistribution", "T", "201504010001", "201502", {{"Twp", 10000}});
    addRow("TCVoidDistribution", "T", "201504010001", "201502", {{"Twp", -10000}});
    addRow("TCDistribution", "T", "201504020002", "201502", {{"Twp", 5000}}, "   99");
    // The void of a receipt distributed earlier.
    addRow("TCVoidDistribution", "T", "201503010007", "201502", {{"Twp", -2000}});
    // Another body's row and another distribution.
    addRow("TCDistribution", "S", "201504020002", "201502", {{"School", 7000}});
    // Receipt of the void above, stored in distribution 201501, so only its void belongs to
    // 201502.
    addRow("TCDistribution", "T", "201503010007", "201501", {{"Twp", 2000}});

    const DistributionRows rows = loadDistributionRows(QLatin1Char('T'), QStringLiteral("201502"));
    ASSERT_EQ(rows.receipts.size(), 1u);
    EXPECT_EQ(rows.receipts[0].recNum, "201504020002");
    ASSERT_EQ(rows.voids.size(), 1u);
    EXPECT_EQ(rows.voids[0].recNum, "201503010007");
    EXPECT_EQ(rows.voids[0].fund("Twp"), cents(-2000));

    // Only the pair: both sections had rows, none printed, so both print zero totals.
    const DistributionRows pair = printedRows({row("A", {{"Twp", 100}})}, {voidOf(row("A", {{"Twp", 100}}))});
    EXPECT_TRUE(pair.receipts.empty() && pair.voids.empty());
    EXPECT_TRUE(pair.receiptsSelected && pair.voidsSelected);
    const Collector c = loadCollector();
    MunicipalReport report(Surface::Printer, {c, "02", {}});
    RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape));
    drawDistributionReport(s, report, pair);
    const auto zero = s.document()->findText("***  Totals  ***");
    ASSERT_TRUE(zero);
    // Columns 65 to 71 hold the receipt count and columns 138 to 149 the amount.
    EXPECT_EQ(cols(zero->text, 65, 71), "      0");
    EXPECT_EQ(cols(zero->text, 138, 149), "         .00");
    // Three pages: receipts, voided receipts and grand totals.
    EXPECT_EQ(s.document()->pageCount(), 3);
}

TEST_F(DistReportDb, CollectorAndPeriodOfADistribution)
{
    const Collector c = loadCollector();
    EXPECT_EQ(c.taxYear, "2015");
    EXPECT_EQ(c.specialTaxes, QStringList({"LIGHTS", "HYDRANT"})); // TaxKey order
    const std::vector<DistributionDate> dates = distributionDates(QLatin1Char('T'));
    ASSERT_EQ(dates.size(), 2u);
    // Distribution 2 runs from distribution 1's date, 04/15/2015, to its own, 06/30/2015;
    // distribution 1 has no earlier date and is expected to start on 03/01/2015.
    const Period first = distributionPeriod(dates, 1, "2015");
    EXPECT_EQ(first.from, "03/01/2015");
    EXPECT_EQ(first.to, "04/15/2015");
    const Period second = distributionPeriod(dates, 2, "2015");
    EXPECT_EQ(second.from, "04/15/2015");
    EXPECT_EQ(second.to, "06/30/2015");
}

TEST_F(DistReportDb, SectionsPageBreaksAndPageNumbers)
{
    // More receipts than a page holds; no voids.
    std::vector<DetailRow> receipts;
    // Receipt numbers run 201504010001 to 201504010090, one 1000 Twp amount each.
    for (int i = 1; i <= 90; ++i) receipts.push_back(row(QStringLiteral("2015040100%1").arg(i, 2, 10, QLatin1Char('0')),
                                                         {{"Twp", 1000}}));
    const DistributionRows rows = printedRows(receipts, {});
    MunicipalReport report(Surface::Printer, {loadCollector(), "02", {}});
    RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape));
    drawDistributionReport(s, report, rows);
    const RecordedDocument &doc = *s.document();
    ASSERT_GE(doc.pageCount(), 4);
    // 12240 - 1500 = 10740 is the largest y at which a detail line may start.
    const double limit = 12240 - 1500;
    int details = 0;
    for (int p = 1; p <= doc.pageCount(); ++p) {
        const auto &items = doc.pages[p - 1].items;
        ASSERT_FALSE(items.isEmpty());
        // The first item of each page is its heading, which ends with the page field.
        EXPECT_TRUE(items[0].text.endsWith(QStringLiteral("Page: ") + pageField(p))) << p;
        for (const PrintItem &it : items) {
            // Only detail lines begin with the bill "  123", so this counts all 90 receipts once.
            if (!it.text.startsWith("  123")) continue;
            ++details;
            // A line starts on a page only while the position has not passed the limit.
            EXPECT_LE(it.pos.y(), limit) << "page " << p;
        }
    }
    EXPECT_EQ(details, 90);
    // The receipts run over two pages; the voided section and the grand totals take a page each.
    EXPECT_EQ(doc.pageCount(), 4);
    EXPECT_TRUE(doc.texts(3)[0].contains("Voided Distribution Report"));
    EXPECT_TRUE(doc.texts(3).contains(QString(58, ' ') + "***  NO VOIDED RECEIPTS FOUND  ***"));
    EXPECT_TRUE(doc.texts(4)[0].contains("Grand Totals"));
    const auto totals = doc.findText("***  Totals  ***");
    ASSERT_TRUE(totals);
    // The receipt totals close the second page and count all 90 receipts.
    EXPECT_EQ(totals->page, 2);
    EXPECT_EQ(cols(totals->text, 65, 71), "     90");
}

TEST_F(DistReportDb, TheNumberToPrintIsChecked)
{
    // Each case gives what is typed, the expected message, and the text the field holds
    // afterwards.
    const struct {
        const char *typed;
        const char *message; // empty: accepted
        const char *after;
    } cases[] = {{"", "Distribution Number Must Be Numeric", ""},
                 {"x", "Distribution Number Must Be Numeric", "x"},
                 {"0", "Distribution Number Must Be A Valid Distribution Number between 1 and 2", "0"},
                 {"-1", "Distribution Number Must Be A Valid Distribution Number between 1 and 2", "-1"},
                 {"3", "Distribution Number Must Be A Valid Distribution Number between 1 and 2", "3"},
                 {"1", "", "01"}};
    for (const auto &c : cases) {
        messages->shown.clear();
        frmREPrintDistributionTwp w;
        // A new window offers the last distribution, 2.
        EXPECT_EQ(w.txtPrintDisbNum->text(), "2");
        w.txtPrintDisbNum->setText(QString::fromLatin1(c.typed));
        w.cmdPrintPreview_Click();
        // An accepted number is padded to two digits ("1" becomes "01"); a rejected entry stays as
        // typed.
        EXPECT_EQ(w.txtPrintDisbNum->text(), QString::fromLatin1(c.after));
        if (*c.message) {
            ASSERT_EQ(messages->shown.size(), 1) << c.typed;
            EXPECT_EQ(messages->shown[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(messages->shown[0].title, "Enter Distribution Number");
        } else {
            EXPECT_TRUE(messages->shown.isEmpty());
            ASSERT_TRUE(PrintJobs::last());
            // The preview heading shows the period of distribution 1.
            EXPECT_TRUE(PrintJobs::last()->containsText("Distribution #01 from 03/01/2015 To 04/15/2015"));
        }
    }
    // The preview window is shared, so it is closed here to keep it out of later tests.
    if (frmPrintPreview *p = frmPrintPreview::instance()) p->close();
}

TEST_F(DistReportDb, CopiesJobsAndTheBatchEntry)
{
    addRow("TCDistribution", "T", "201504010001", "201502", {{"Twp", 10000}});
    addRow("TCDistribution", "C", "201504010001", "201502", {{"County", 8000}});
    // Each case sets the window kind, the batch flag and the copies reply, then gives the expected
    // job count, pages in the last job and whether completion is announced.
    const struct {
        bool county;
        bool batch;
        const char *copies; // the reply to the copies prompt
        int jobs;
        int pagesOfLastJob;
        bool completion;
    } cases[] = {
        {false, false, "2", 2, 3, true}, // a job per copy
        {true, false, "2", 1, 6, true},  // the county prints every copy in one job
        {false, true, "", 1, 3, false},  // the batch: one copy, no prompt, no message
        {true, true, "", 1, 3, false},
        {false, false, "0", 0, 0, false}, // nothing printed, nothing announced
    };
    for (const auto &c : cases) {
        PrintJobs::clear();
        messages->shown.clear();
        messages->prompts.clear();
        messages->replies = {QString::fromLatin1(c.copies)};
        // The flag is set before the window is built and cleared right after the print run, so
        // only that run sees batch mode.
        appState().Act169BatchPrint = c.batch;
        std::unique_ptr<DistReportWindow> w;
        if (c.county) w = std::make_unique<frmREPrintDistributionCounty>();
        else w = std::make_unique<frmREPrintDistributionTwp>();
        show(*w);
        w->txtPrintDisbNum->setText("2");
        w->cmdPrint_Click();
        appState().Act169BatchPrint = false;
        const auto jobs = PrintJobs::all();
        ASSERT_EQ(jobs.size(), c.jobs) << c.county << c.batch << c.copies;
        EXPECT_EQ(messages->prompts.size(), c.batch ? 0 : 1);
        if (c.jobs > 0) {
            EXPECT_EQ(jobs.last()->pageCount(), c.pagesOfLastJob);
            EXPECT_TRUE(jobs.last()->ended);
            // Every copy starts again at page 1.
            EXPECT_TRUE(jobs.last()->texts(c.pagesOfLastJob - 2)[0].endsWith("Page:    1"));
        }
        EXPECT_EQ(messages->texts().contains("Printing Complete."), c.completion);
        EXPECT_FALSE(w->isVisible()); // the print run closes its window
    }
}

TEST_F(DistReportDb, WithoutALetterPrinterNothingPrintsAndTheWindowCloses)
{
    // The system printer stays, but with no Letter row only the missing-printer message appears
    // and nothing prints.
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Printers"));
    messages->replies = {QStringLiteral("1")};
    frmREPrintDistributionSchool w;
    show(w);
    w.cmdPrint_Click();
    EXPECT_TRUE(PrintJobs::all().isEmpty());
    EXPECT_EQ(messages->texts(), QStringList({"There is currently no LETTER size printer assigned."}));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(DistReportDb, NoDistributionClosesTheWindowWhenItShows)
{
    // Removing the school dates leaves that body with no distribution to choose.
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_DisbDates WHERE CTS = 'S'"));
    frmREPrintDistributionSchool w;
    show(w);
    // A second pass lets a close queued by the first one take effect before visibility is checked.
    QApplication::processEvents();
    EXPECT_EQ(messages->texts(), QStringList({"There are no distributions to print."}));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(DistReportDb, PreviewAndPrintCarryTheSameTexts)
{
    // Besides the main funds, rows carry DTwp, PSchool and C1Face amounts, so those columns are
    // compared too.
    addRow("TCDistribution", "T", "201504010001", "201502", {{"Twp", 10000}, {"DTwp", -200}});
    addRow("TCVoidDistribution", "T", "201503010007", "201502", {{"Twp", -2000}});
    addRow("TCDistribution", "S", "201504010001", "201502", {{"School", 30000}, {"PSchool", 3000}});
    addRow("TCDistribution", "C", "201504010001", "201502", {{"County", 8000}, {"C1Face", 500}});
    // Repeats preview-then-print for the municipal, school and county windows in turn.
    for (int which = 0; which < 3; ++which) {
        const auto make = [&]() -> std::unique_ptr<DistReportWindow> {
            if (which == 0) return std::make_unique<frmREPrintDistributionTwp>();
            if (which == 1) return std::make_unique<frmREPrintDistributionSchool>();
            return std::make_unique<frmREPrintDistributionCounty>();
        };
        PrintJobs::clear();
        std::unique_ptr<DistReportWindow> w = make();
        show(*w);
        w->cmdPrintPreview_Click();
        const auto preview = PrintJobs::last();
        ASSERT_TRUE(preview);
        messages->replies = {QStringLiteral("1")};
        // The preview's Print runs the window's print path.
        frmPrintPreview::instance()->cmdPrint_Click();
        const auto printed = PrintJobs::last();
        // Printing from the preview records a new job and does not reuse the preview's.
        ASSERT_NE(printed, preview);
        // The print queue names the job after the report window.
        const char *captions[] = {"Print Twp/Boro/City Distribution Report", "Print School Distribution Report",
                                  "Print County Distribution Report"};
        EXPECT_EQ(printed->title, QLatin1String(captions[which]));
        EXPECT_EQ(printed->pageCount(), preview->pageCount());
        QStringList shown = allTexts(*preview);
        QStringList paper = allTexts(*printed);
        ASSERT_EQ(shown.size(), paper.size()) << which;
        // The municipal preview's receipts title stands one character further left.
        if (which == 0)
            shown[0] = shown[0]
                           .replace(QString(32, ' ') + "Tax", QString(33, ' ') + "Tax")
                           .replace("Township" + QString(35, ' '), "Township" + QString(34, ' '));
        EXPECT_EQ(shown, paper) << which;
        // The school report has a "Payment #1 Distributed" line; the other two end with summary
        // totals.
        EXPECT_TRUE(paper.join('\n').contains(which == 1 ? "Payment #1 Distributed" : "Summary Totals:"));
        EXPECT_FALSE(w->isVisible());
    }
}

// The preview reads a distribution's rows as it draws them. Its pages are
// those of the rows read first, item for item, whatever the sections hold:
// pairs paid and voided within the distribution, voids of earlier receipts,
// a section with no rows, a section whose rows are all pairs.
TEST_F(DistReportDb, RowsReadAsTheyAreDrawnGiveTheSamePages)
{
    // e.g. 7 gives "201504010007".
    const auto recnum = [](int n) { return QStringLiteral("20150401%1").arg(n, 4, 10, QLatin1Char('0')); };
    // 201502: 260 receipts over several pages (the first ones read apart from
    // the rest), every tenth voided within it,
    // and voids of three receipts distributed earlier.
    for (int n = 1; n <= 260; ++n) {
        // Bills repeat every 40 receipts, right-justified to five characters: 7 gives "    7" and
        // 40 gives "    0". DTwp is -n.
        addRow("TCDistribution", "T", recnum(n), "201502", {{"Twp", 1000 + n}, {"DTwp", -n}},
               QString::number(n % 40).rightJustified(5));
        // 26 receipts (10, 20 … 260) are voided within 201502.
        if (n % 10 == 0) addRow("TCVoidDistribution", "T", recnum(n), "201502", {{"Twp", -1000 - n}});
    }
    // Voids of 301 to 303 have no receipt in 201502, so they are voids of earlier receipts.
    for (int n = 301; n <= 303; ++n) addRow("TCVoidDistribution", "T", recnum(n), "201502", {{"Twp", -500}});
    // 201501: voids alone. 201503: one pair and nothing else.
    addRow("TCVoidDistribution", "T", recnum(350), "201501", {{"Twp", -700}});
    addRow("TCDistribution", "T", recnum(400), "201503", {{"Twp", 900}});
    addRow("TCVoidDistribution", "T", recnum(400), "201503", {{"Twp", -900}});

    const Collector c = loadCollector();
    // Draws one distribution from a given row feed onto a recording and returns it; the report is
    // given the last two characters of the distribution, e.g. "201502" gives "02".
    const auto draw = [&](const QString &disb, const RowFeed &feed) {
        MunicipalReport report(Surface::Preview, {c, disb.right(2), {}});
        RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape));
        drawDistributionReport(s, report, feed);
        s.endDoc();
        return s.document();
    };
    // 201509 has no rows at all, so both sections are empty.
    for (const char *disb : {"201502", "201501", "201503", "201509"}) {
        const DistributionRows rows = loadDistributionRows(QLatin1Char('T'), QLatin1String(disb));
        // The same rows are drawn once from a list loaded up front and once read as they are
        // drawn; the pages must match item for item.
        const auto whole = draw(QLatin1String(disb), feedOf(rows));
        const auto streamed = draw(QLatin1String(disb), streamDistributionRows(QLatin1Char('T'), QLatin1String(disb)));
        ASSERT_EQ(streamed->pageCount(), whole->pageCount()) << disb;
        for (int p = 0; p < whole->pageCount(); ++p)
            EXPECT_EQ(testsupport::firstDifference(streamed->pages[p].items, whole->pages[p].items), QString())
                << disb << " page " << p + 1;
    }

    // The window's preview paints those pages, and Print is offered once they are all drawn.
    frmREPrintDistributionTwp w;
    show(w);
    w.txtPrintDisbNum->setText(QStringLiteral("2"));
    PrintJobs::clear();
    w.cmdPrintPreview_Click();
    ASSERT_TRUE(messages->texts().isEmpty()) << messages->texts().join(" | ").toStdString();
    const auto preview = PrintJobs::last();
    const auto whole = [&] {
        // The reference is drawn with the same geometry and the period of distribution 2, as the
        // window draws it.
        MunicipalReport report(Surface::Preview, {c, "02", distributionPeriod(distributionDates(QLatin1Char('T')), 2, "2015")});
        RecordingSurface s(preview->geometry);
        drawDistributionReport(s, report, loadDistributionRows(QLatin1Char('T'), "201502"));
        return s.document();
    }();
    PreviewPicture *pic = frmPrintPreview::instance()->picPreview;
    ASSERT_GE(preview->pageCount(), 4);
    // The picture must hold every page of the reference.
    ASSERT_EQ(pic->pageCount(), whole->pageCount());
    for (int p = 1; p <= whole->pageCount(); ++p)
        EXPECT_EQ(testsupport::firstDifference(pic->pageItems(p), whole->pages[p - 1].items), QString()) << "page " << p;
    // Print is enabled only after all pages are drawn.
    EXPECT_TRUE(frmPrintPreview::instance()->cmdPrint->isEnabled());
    frmPrintPreview::instance()->close();
    QApplication::processEvents();
}

TEST_F(DistReportDb, RefundsOfOneRefundDistribution)
{
    // Stores one refund row; the amount is multiplied by 100, as in addRow.
    const auto refund = [](const char *recnum, int id, const char *disb, qint64 cents) {
        insertRow("TCRefund", {{"RecNum", recnum}, {"RecNumID", id}, {"BillNo", "  123"}, {"Control", "100200"},
                               {"Name", "SMITH JOHN"}, {"Refund", cents * 100}, {"DisbNum", disb},
                               {"RDate", "2015-05-02"}, {"Desc1", "OVERPAYMENT"}});
    };
    refund("201505010003", 2, "201501", 2500);
    refund("201505010003", 1, "201501", 1000);
    refund("201504010001", 1, "201501", 500);
    // Refund in distribution 201500, so it is left out of distribution 1.
    refund("201505020004", 1, "201500", 700);

    frmREPrintDistributionRefunds w;
    show(w);
    // The leading space is accepted, and the heading prints "Distribution # 01".
    w.findChild<QLineEdit *>("txtDisbNum")->setText(" 1");
    w.cmdPrint_Click();
    const auto doc = PrintJobs::last();
    ASSERT_TRUE(doc);
    EXPECT_EQ(messages->texts(), QStringList({"Printing Complete"}));
    QStringList receipts;
    for (const QString &t : doc->texts(1))
        if (t.contains("Receipt #: ")) receipts << t.mid(61);
    // Receipts come out in receipt number order, and both refunds of 201505010003 are listed.
    EXPECT_EQ(receipts, QStringList({"201504010001", "201505010003", "201505010003"}));
    EXPECT_TRUE(doc->containsText("12-3 ELM TOWNSHIP                        Distribution # 01"));
    EXPECT_TRUE(doc->containsText("Total Refunds Printed:               3"));
    // 500 + 1000 + 2500 = 4000 across the three refunds, shown as $40.00.
    EXPECT_TRUE(doc->containsText("  Total Refund Amount:          $40.00"));

    const struct {
        const char *typed;
        bool found;
    } numbers[] = {{"0", true}, {"", false}, {"7", false}, {".5", false}};
    for (const auto &n : numbers) {
        messages->shown.clear();
        frmREPrintDistributionRefunds again;
        show(again);
        again.findChild<QLineEdit *>("txtDisbNum")->setText(n.typed);
        again.cmdPrintPreview_Click();
        EXPECT_EQ(messages->texts().contains("There are no refunds to print."), !n.found) << n.typed;
        // A window that finds refunds stays open after its preview.
        EXPECT_EQ(again.isVisible(), n.found);
    }
    if (frmPrintPreview *p = frmPrintPreview::instance()) p->close();
}
