// The adjustment report from stored rows to recorded pages, through its window.
#include <QLineEdit>
#include <QRadioButton>
#include "frmPrintPreview.h"
#include "frmREPrintAdjustmentReport.h"
#include "reports_testing.h"

using namespace reptest;

namespace {

// Drives the adjustment report window over stored rows and checks the recorded print jobs. The
// tests cover how versions of a bill pair up, the five orders, the three sections and their pages,
// names from address changes, the integrity stop, empty ranges, date checking, the preview's print
// button and focus movement. The fixture's run clears earlier jobs, selects an order button and a
// date range, presses Print or Preview, and returns the last job's texts. addAdded stores a master
// row together with a TCAdds row dated 2015-05-01. mainLines finds each block's main line by its
// shape, and most checks read fixed columns from those lines. Each test stores its bills before
// calling run or building the window.
class AdjReportDb : public ReportDb {
protected:
    // Runs Print (or Preview) over the range in the order named; the texts of the job.
    QStringList run(const QString &from, const QString &to, const char *option = "optName", bool preview = false)
    {
        PrintJobs::clear();
        frmREPrintAdjustmentReport w;
        show(w);
        w.findChild<QRadioButton *>(QLatin1String(option))->setChecked(true);
        w.txtStartDate->setText(from);
        w.txtEndDate->setText(to);
        if (preview) w.cmdPrintPreview_Click();
        else w.cmdPrint_Click();
        // The message list is not cleared here, so tests that use run check for the completion
        // message with contains.
        return lastTexts();
    }
    static void addAdded(const QString &bill, const QString &control, const QString &map3, const QString &name,
                         const QString &mapRef)
    {
        // Every added bill shares Map4 and Map5, so map order depends on Map3 alone.
        insertRow("TCMaster", {{"BillNo", bill},
                               {"Control", control},
                               {"Name", name},
                               {"Map3", map3},
                               {"Map4", "001"},
                               {"Map5", "001"},
                               {"MapRef", mapRef},
                               {"Assland", 1000},
                               {"County", 5000 * 100}});
        insertRow("TCAdds", {{"Control", control}, {"BillNo", bill}, {"AdjDate", "2015-05-01"}, {"Reason", "NEW HOUSE"}});
    }
};

// The main line of each bill block.
QStringList mainLines(const QStringList &texts)
{
    QStringList out;
    for (const QString &l : texts)
        if (l.size() == 164 && !cols(l, 2, 7).trimmed().isEmpty() && cols(l, 99, 111).contains('$')
            && !l.contains("Total Transactions"))
            out << l;
    return out;
}

// Every page's lines below its heading lines (six drawn, one empty).
QStringList bodies(const RecordedDocument &doc)
{
    QStringList out;
    // The pages' bodies are joined into one list, so two jobs whose page breaks fall in different
    // places still compare line by line.
    for (int p = 1; p <= doc.pageCount(); ++p) out << doc.texts(p).mid(6);
    return out;
}

QStringList billNumbers(const QStringList &texts)
{
    QStringList out;
    // Columns 64 to 68 hold the five-character bill number.
    for (const QString &l : mainLines(texts)) out << cols(l, 64, 68);
    return out;
}

} // namespace

TEST_F(AdjReportDb, EachVersionOfABillAdjustedTwiceStandsAgainstTheOneBefore)
{
    // The base tax is 100.00 + 200.00 = $300.00. Version 1 brings it to 120 + 200 = $320.00 and
    // version 2 to 90 + 200 = $290.00, and each version is set against the one before it.
    addBill("  123", "100200", "SMITH JOHN", 10000, 50000, {{"County", 10000}, {"School", 20000}});
    addVersion("  123", "100200", 1, "2015-03-05", "A", 11000, 50000, {{"County", 12000}, {"School", 20000}});
    addVersion("  123", "100200", 2, "2015-06-10", "A", 9000, 50000, {{"County", 9000}, {"School", 20000}});
    const struct {
        const char *from;
        QStringList figures; // Adj, previous tax, adjusted tax of each block
        const char *totals;  // previous and adjusted tax of the section
    } cases[] = {
        {"03/01/2015", {" 2      $300.00      $320.00", " 2      $320.00      $290.00"}, "      $620.00      $610.00"},
        // The first version outside the range is still the second's previous one.
        {"06/01/2015", {" 2      $320.00      $290.00"}, "      $320.00      $290.00"},
    };
    for (const auto &c : cases) {
        const QStringList texts = run(QLatin1String(c.from), "06/30/2015", "optBill");
        QStringList figures;
        // Each figure string joins the adjustment number, the previous tax and the adjusted tax.
        for (const QString &l : mainLines(texts)) figures << cols(l, 72, 73) + cols(l, 99, 111) + cols(l, 138, 150);
        QStringList expected = c.figures;
        // When both versions print, the first block is version 1, so its number column reads " 1"
        // rather than the " 2" written in the table.
        if (expected.size() == 2) expected[0].replace(0, 2, " 1");
        EXPECT_EQ(figures, expected) << c.from;
        const auto totals = std::find_if(texts.begin(), texts.end(),
                                         [](const QString &l) { return l.contains("Total Transactions"); });
        ASSERT_NE(totals, texts.end());
        EXPECT_EQ(cols(*totals, 99, 111) + cols(*totals, 138, 150), QLatin1String(c.totals));
        // The transaction count in columns 32 to 38 equals the number of blocks printed.
        EXPECT_EQ(cols(*totals, 32, 38).trimmed(), QString::number(c.figures.size()));
        EXPECT_TRUE(messages->texts().contains("Printing complete."));
    }
}

TEST_F(AdjReportDb, AddedBillsInEachOrder)
{
    // Controls, map parts, names and map refs are stored in different orders, so each order option
    // yields its own sequence.
    addAdded("A0001", "300003", "01", "BAKER", "M2");
    addAdded("A0002", "300001", "03", "adams", "M3");
    addAdded("A0003", "300002", "02", "CARR", "M1");
    const struct {
        const char *option, *caption;
        QStringList bills;
    } cases[] = {
        {"optControl", "Control Number Order", {"A0002", "A0003", "A0001"}},
        {"optMap", "Map Number Order", {"A0001", "A0003", "A0002"}},
        {"optName", "Name Order", {"A0002", "A0001", "A0003"}}, // names compared regardless of case
        {"optBill", "Bill Number Order", {"A0001", "A0002", "A0003"}},
        {"optMapRef", "Map Ref. Number Order", {"A0003", "A0001", "A0002"}},
    };
    for (const auto &c : cases) {
        const QStringList texts = run("05/01/2015", "05/01/2015", c.option);
        EXPECT_EQ(billNumbers(texts), c.bills) << c.option;
        // texts[1] is the second heading line, with the order caption right-justified in columns
        // 144 to 164. texts[3] is the section title line.
        EXPECT_EQ(cols(texts[1], 144, 164), QString(QLatin1String(c.caption)).rightJustified(21)) << c.option;
        EXPECT_EQ(cols(texts[3], 1, 16), "ADDED BILLS     ");
        // Nothing before it: zero previous figures, the whole tax as the change.
        const QString first = mainLines(texts).value(0);
        EXPECT_EQ(cols(first, 72, 111), QString(13, ' ') + "0" + QString(11, ' ') + "0" + QString(9, ' ') + "$0.00");
        EXPECT_EQ(cols(first, 152, 164), "       $50.00");
    }
    // A range beside the additions finds none of them.
    EXPECT_TRUE(run("05/02/2015", "05/31/2015").join('\n').contains("***  NO ADJUSTMENTS FOUND  ***"));
}

TEST_F(AdjReportDb, SectionsFollowEachOtherOnPagesOfTheirOwn)
{
    addAdded("A0001", "300001", "01", "NEWBILL", "M1");
    addBill("  123", "100200", "SMITH JOHN", 10000, 50000, {{"County", 10000}});
    addVersion("  123", "100200", 1, "2015-05-03", "A", 10000, 40000, {{"County", 8000}});
    addBill("  555", "100555", "GONE GARAGE", 3000, 0, {{"County", 10000}, {"School", 20000}});
    // Version flag "A" is an adjustment and "X" is an exoneration. Together with the added bill,
    // the three land in one section each.
    addVersion("  555", "100555", 1, "2015-05-04", "X", 3000, 0, {{"County", 10000}, {"School", 20000}}, "GONE GARAGE");

    run("05/01/2015", "05/31/2015");
    const auto doc = PrintJobs::last();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->title, QStringLiteral("Print Adjustment Report"));
    // Each section starts its own page, so three sections with one bill each fill exactly three
    // pages.
    ASSERT_EQ(doc->pageCount(), 3);
    const char *titles[] = {"ADDED BILLS", "ADJUSTED BILLS", "EXONERATED BILLS"};
    for (int p = 1; p <= 3; ++p) {
        EXPECT_TRUE(doc->texts(p)[0].endsWith(QStringLiteral("Page:    %1").arg(p)));
        EXPECT_TRUE(doc->texts(p)[3].startsWith(QLatin1String(titles[p - 1])));
    }
    // The exoneration: its own figures as previous, zero after, and each fund it had.
    const QStringList gone = doc->texts(3);
    const QString main = mainLines(gone).value(0);
    EXPECT_EQ(cols(main, 99, 111), "      $300.00");
    EXPECT_EQ(cols(main, 114, 164),
              QString(10, ' ') + "0" + QString(11, ' ') + "0" + QString(9, ' ') + "$0.00" + QString(6, ' ') + "-$300.00");
    QStringList funds;
    // A fund line has a blank control column. In the exoneration both its fund lines and the
    // totals' fund lines show $0.00 as the adjusted figure.
    for (const QString &l : gone)
        if (l.size() == 164 && cols(l, 2, 7).trimmed().isEmpty() && !l.contains("Total")
            && cols(l, 138, 150) == "        $0.00")
            funds << cols(l, 67, 73);
    // Once in the block, once in the totals.
    EXPECT_EQ(funds, QStringList({"COUNTY:", "SCHOOL:", "COUNTY:", "SCHOOL:"}));
}

TEST_F(AdjReportDb, NameOrderPlacesAnAdjustmentUnderTheLatestAddressChange)
{
    addBill("  111", "100111", "ZED", 1000, 0, {{"County", 1000}});
    addVersion("  111", "100111", 1, "2015-05-03", "A", 1000, 0, {{"County", 2000}}, "ZED");
    // Both address changes are reportable, and the later one, dated 04/02, names the owner AARON,
    // which sorts the bill ahead of BROWN.
    addAddress("  111", "100111", 1, "MIDDLE", "2015-04-01", true);
    addAddress("  111", "100111", 2, "AARON", "2015-04-02", true);
    addBill("  222", "100222", "BROWN", 1000, 0, {{"County", 1000}});
    addVersion("  222", "100222", 1, "2015-05-03", "A", 1000, 0, {{"County", 500}}, "BROWN");

    const QStringList main = mainLines(run("05/01/2015", "05/31/2015", "optName"));
    ASSERT_EQ(main.size(), 2); // two address versions, still one block
    EXPECT_EQ(cols(main[0], 64, 68), "  111");
    EXPECT_EQ(cols(main[0], 12, 41).trimmed(), "AARON");
    EXPECT_EQ(cols(main[1], 12, 41).trimmed(), "BROWN");
}

TEST_F(AdjReportDb, AnAddressFlagWithoutItsChangeStopsTheRunAndSendsNothing)
{
    addBill("  111", "100111", "ZED", 1000, 0, {{"County", 1000}});
    addVersion("  111", "100111", 1, "2015-05-03", "A", 1000, 0, {{"County", 2000}});
    // Every master row is flagged as having an address change, yet no address change rows exist.
    ExecuteSQL("UPDATE TCMaster SET CAddrFlag = 'A'");

    frmREPrintAdjustmentReport w;
    show(w);
    w.txtStartDate->setText("05/01/2015");
    w.txtEndDate->setText("05/31/2015");
    w.cmdPrint_Click();
    ASSERT_TRUE(PrintJobs::last());
    // The job is aborted rather than ended, and the window closes after the error message.
    EXPECT_TRUE(PrintJobs::last()->aborted);
    EXPECT_FALSE(PrintJobs::last()->ended);
    EXPECT_EQ(messages->titles(), QStringList({"Database Integrity Error"}));
    EXPECT_TRUE(messages->texts()[0].startsWith("The system has detected an incomplete address change transaction. "
                                                "Please got to the UTILITIES menu"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(AdjReportDb, NothingFoundPageAndTheBatchRun)
{
    for (const bool batch : {false, true}) {
        messages->shown.clear();
        // The flag is reset right after the click so that a failing check cannot leave batch mode
        // on for the next pass or later tests.
        appState().Act169BatchPrint = batch;
        frmREPrintAdjustmentReport w;
        show(w);
        w.txtStartDate->setText("06/01/2015");
        w.txtEndDate->setText("06/30/2015");
        w.cmdPrint_Click();
        appState().Act169BatchPrint = false;
        const auto doc = PrintJobs::last();
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->pageCount(), 1);
        EXPECT_TRUE(doc->ended);
        const QStringList t = doc->texts(1);
        // Empty lines draw nothing.
        ASSERT_EQ(t.size(), 7);
        // With nothing found, the page carries the exonerated section's title and then the
        // not-found line, indented by 67 blanks.
        EXPECT_EQ(cols(t[3], 1, 16), "EXONERATED BILLS");
        EXPECT_EQ(t[6], QString(67, ' ') + "***  NO ADJUSTMENTS FOUND  ***");
        // A batch run prints silently, with no completion message.
        EXPECT_EQ(messages->texts(), batch ? QStringList() : QStringList({"Printing complete."}));
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(AdjReportDb, DatesAreCheckedAndRewrittenBeforeAnythingIsRead)
{
    const struct {
        const char *start, *end;
        const char *message;
        const char *startAfter;
    } cases[] = {
        {"1/5/15", "6/30/2015", nullptr, "01/05/2015"},
        {"1/5/15", "6/31/2015", "End Date Must Be A Valid Date", "01/05/2015"},
        {"", "6/30/2015", "Start Date Must Be A Valid Date", ""},
    };
    for (const auto &c : cases) {
        PrintJobs::clear();
        messages->shown.clear();
        frmREPrintAdjustmentReport w;
        show(w);
        w.txtStartDate->setText(QLatin1String(c.start));
        w.txtEndDate->setText(QLatin1String(c.end));
        w.cmdPrintPreview_Click();
        EXPECT_EQ(w.txtStartDate->text(), QLatin1String(c.startAfter));
        if (c.message) {
            EXPECT_EQ(messages->texts(), QStringList({QLatin1String(c.message)}));
            EXPECT_FALSE(PrintJobs::last());
            EXPECT_TRUE(w.isVisible());
        } else {
            EXPECT_TRUE(messages->texts().isEmpty());
            EXPECT_EQ(w.txtEndDate->text(), "06/30/2015");
            ASSERT_TRUE(PrintJobs::last());
            EXPECT_TRUE(PrintJobs::last()->containsText("Transactions From 01/05/2015 To 06/30/2015"));
        }
    }
    // Valid cases leave a preview open, which is closed here so later tests start without one.
    if (frmPrintPreview *p = frmPrintPreview::instance()) p->close();
}

TEST_F(AdjReportDb, ThePreviewsPrintButtonPrintsThePagesShown)
{
    for (int i = 0; i < 14; ++i) {
        // Bills are right-aligned to five characters, and controls are zero-padded after a leading
        // 1: for i = 0 these are "  100" and "100100".
        const QString bill = QStringLiteral("%1").arg(100 + i, 5);
        const QString control = QStringLiteral("1%1").arg(100 + i, 5, 10, QLatin1Char('0'));
        addBill(bill, control, QStringLiteral("OWNER %1").arg(i), 1000, 0, {{"County", 1000}, {"Twp", 500}});
        addVersion(bill, control, 1, "2015-05-03", "A", 1200, 0, {{"County", 1200}, {"Twp", 600}});
    }
    frmREPrintAdjustmentReport w;
    show(w);
    w.txtStartDate->setText("05/01/2015");
    w.txtEndDate->setText("05/31/2015");
    w.cmdPrintPreview_Click();
    const auto preview = PrintJobs::last();
    ASSERT_TRUE(preview);
    ASSERT_GE(preview->pageCount(), 2);
    EXPECT_TRUE(preview->texts(2)[0].endsWith("Page:    2"));
    EXPECT_TRUE(preview->texts(2)[3].startsWith("ADJUSTED BILLS"));
    EXPECT_TRUE(w.isVisible());
    // Printing from the preview creates a new job and closes the report window.
    frmPrintPreview::instance()->cmdPrint_Click();
    const auto printed = PrintJobs::last();
    ASSERT_NE(printed, preview);
    // The preview's larger type breaks its pages elsewhere; below the headings
    // both carry the same lines.
    EXPECT_EQ(bodies(*printed), bodies(*preview));
    // Each of the fourteen bills appears once in the printed body.
    EXPECT_EQ(mainLines(bodies(*printed)).size(), 14);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(AdjReportDb, TheTenthCharacterOfADateMovesTheFocusOn)
{
    frmREPrintAdjustmentReport w;
    show(w);
    w.activateWindow();
    w.txtStartDate->setFocus();
    // Nine characters leave the focus in place.
    w.txtStartDate->setText("05/01/201");
    EXPECT_TRUE(w.txtStartDate->hasFocus());
    w.txtStartDate->setText("05/01/2015");
    // The tenth character of the start date moves the focus to the end date, and the tenth of the
    // end date moves it to the Print button.
    EXPECT_TRUE(w.txtEndDate->hasFocus());
    w.txtEndDate->setText("05/31/2015");
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QWidget *>("cmdPrint"));
}
