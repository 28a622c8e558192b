// The left-for-collection report from stored bills to recorded pages,
// through its window.
#include "lfcreport_testing.h"

using namespace lfctest;

namespace {

// Runs the left-for-collection report from TCMaster rows through frmREPrintLeftForCollectionReport
// with the LfcDb fixture, then reads the recorded pages back by position in twips. Map number and
// owner sit at 500, the description at 3500, the label at 6150, and amounts end at 8000 to 11000.
// Opening the window normalises the pay flags before any report runs, so blank, empty and NULL
// flags read alike. Each test adds bills, calls print, then checks the document, the messages
// shown and whether the window is still visible.
TEST_F(LfcDb, OpeningTheWindowGivesEmptyAndNullPayFlagsABlankInOneGo)
{
    addUnpaid("    1", {{"CPayFlag", ""}, {"TPayFlag", QVariant()}, {"SPayFlag", ""}, {"Pay1Flag", QVariant()},
                         {"Pay2Flag", ""}, {"Pay3Flag", QVariant()}});
    addUnpaid("    2", {{"CPayFlag", "F"}, {"TPayFlag", "I"}, {"SPayFlag", "D"}, {"Pay1Flag", "P"},
                         {"Pay2Flag", " "}, {"Pay3Flag", "F"}});
    {
        frmREPrintLeftForCollectionReport w; // closed again without a report
    }
    // In SQL, a single NULL makes the whole concatenation NULL. So the all-blank first row shows
    // each empty or NULL flag became one blank, and the second row shows real letters are left
    // alone.
    QSqlQuery q = runQuery("SELECT CPayFlag || TPayFlag || SPayFlag || Pay1Flag || Pay2Flag || Pay3Flag "
                           "FROM TCMaster ORDER BY BillNo");
    QStringList flags;
    while (q.next()) flags << q.value(0).toString();
    EXPECT_EQ(flags, QStringList({"      ", "FIDP F"}));
    // Opening the window alone shows no message.
    EXPECT_TRUE(messages->shown.isEmpty());
}

TEST_F(LfcDb, PaidAndUnpaidBillsInEachFlagStateAndTheirTotals)
{
    addUnpaid("    1", {{"CPayFlag", " "}, {"TPayFlag", " "}});                    // both unpaid
    addUnpaid("    2", {{"CPayFlag", "F"}, {"TPayFlag", "P"}});                    // paid
    // An empty TPayFlag reads as unpaid, so bill 3 lists its municipal part.
    addUnpaid("    3", {{"CPayFlag", "D"}, {"TPayFlag", ""}});                     // municipal unpaid
    addUnpaid("    4", {{"CPayFlag", " "}, {"TPayFlag", "I"}, {"Pay1Flag", " "}, {"Pay2Flag", "F"}, {"Pay3Flag", " "}});
    addUnpaid("    5", {{"CPayFlag", "F"}, {"SPayFlag", "I"}, {"TPayFlag", " "}, {"Pay1Flag", "P"}, {"Pay2Flag", " "},
                        {"Pay3Flag", "F"}});
    // Bill 6's installment 3 is "P" and the rest "F", so, like bill 2, it is listed nowhere.
    addUnpaid("    6", {{"CPayFlag", "F"}, {"TPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"Pay3Flag", "P"}});
    // Adjusted: the latest version's amounts; the address from its latest change.
    addUnpaid("    7", {{"CPayFlag", " "}, {"TPayFlag", "F"}});
    // Version 2 is the latest: 30000 and 33000 cents give a face of 300.00 and a penalty of 30.00.
    addVersion("    7", "100007", 1, "2015-05-03", "A", 0, 0, {{"County", 20000}, {"PCounty", 22000}});
    addVersion("    7", "100007", 2, "2015-05-04", "A", 0, 0, {{"County", 30000}, {"PCounty", 33000}});
    addAddress("    7", "100007", 1, "NEW OWNER", "2015-05-05", true, {{"CoOwner", "SECOND"}, {"Addr2", "APT 2"}});
    // An assessment stored with a fraction prints as stored, not rounded.
    ExecuteSQL("UPDATE TCMaster SET AssTotal = 12344.5 WHERE BillNo = '    3'");

    const auto doc = print();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->ended);
    EXPECT_EQ(messages->texts(), QStringList({"Printing Complete."}));
    EXPECT_EQ(messages->titles(), QStringList({"Print Receipt Report"}));
    EXPECT_FALSE(window->isVisible());
    // Full payments with page totals, their section totals alone; the same for
    // installments; the report's totals.
    ASSERT_EQ(doc->pageCount(), 5);
    const QStringList sections = {"FULL PAYMENTS", "FULL PAYMENTS", "INSTALLMENT PAYMENTS", "INSTALLMENT PAYMENTS",
                                  "ALL PAYMENTS - TOTALS"};
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(sumsOf(*doc, p).section, sections[p - 1]) << p;
        EXPECT_TRUE(doc->texts(p).contains(QStringLiteral("Page: %1").arg(p))) << p;
    }

    const std::vector<Line> full = linesOf(*doc, 1);
    std::size_t i = lineOf(full, 1);
    // On bill 1's first line, 115.50 in the line-total column is 105.00 plus 10.50.
    EXPECT_EQ(full[i].at(500), "01-002-001     ");
    EXPECT_EQ(full[i].at(6150), "County R/E");
    EXPECT_EQ(full[i].endingAt(8000), "3000");
    EXPECT_EQ(full[i].endingAt(9000), "105.00");
    EXPECT_EQ(full[i].endingAt(10000), "10.50");
    EXPECT_EQ(full[i].endingAt(11000), "115.50");
    // Owner, description and address follow on the next lines, at 500 and 3500.
    EXPECT_EQ(full[i + 1].at(500), "OWNER 1");
    EXPECT_EQ(full[i + 1].at(3500), "LOT 1");
    EXPECT_EQ(full[i + 1].at(6150), "Twp R/E");
    EXPECT_EQ(full[i + 1].endingAt(9000), "50.00");
    EXPECT_EQ(full[i + 2].at(500), "1 MAIN ST");
    EXPECT_EQ(full[i + 3].at(500), "ELM, PA.  17000 ");
    EXPECT_EQ(full[i + 3].at(3500), "HOUSE");
    // Only the municipal part unpaid: it stands on the first line.
    i = lineOf(full, 3);
    EXPECT_EQ(full[i].at(6150), "Twp R/E");
    // The assessment prints as stored, and the empty face column on the next line shows bill 3 has
    // only this one tax line.
    EXPECT_EQ(full[i].endingAt(8000), "12344.5");
    EXPECT_TRUE(full[i + 1].endingAt(9000).isEmpty());
    // The installment payer's unpaid county tax.
    i = lineOf(full, 4);
    EXPECT_EQ(full[i].at(6150), "County R/E");
    EXPECT_EQ(full[i].endingAt(9000), "105.00");
    i = lineOf(full, 7);
    EXPECT_EQ(full[i].endingAt(9000), "300.00");
    EXPECT_EQ(full[i].endingAt(10000), "30.00");
    EXPECT_EQ(full[i + 1].at(500), "NEW OWNER");
    EXPECT_EQ(full[i + 2].at(500), "SECOND");
    EXPECT_EQ(full[i + 3].at(500), "9 NEW RD");
    EXPECT_EQ(full[i + 4].at(500), "APT 2");
    EXPECT_EQ(full[i + 5].at(500), "OAK, PA.  17111 ");
    // Bills 2 and 6 owe nothing, so neither of their control numbers appears.
    EXPECT_FALSE(doc->containsText("12-3-100002"));
    EXPECT_FALSE(doc->containsText("12-3-100006"));

    const std::vector<Line> inst = linesOf(*doc, 3);
    i = lineOf(inst, 4);
    EXPECT_EQ(inst[i].at(6150), "Township R/E");
    EXPECT_EQ(inst[i].endingAt(9000), "200.00");
    EXPECT_EQ(inst[i].endingAt(10000), "10.00");
    // Booked under the school flag: found all the same.
    i = lineOf(inst, 5);
    // Bill 5 is an installment payer through SPayFlag alone, with TPayFlag blank, and its open
    // second installment is listed at 100.00.
    EXPECT_EQ(inst[i].endingAt(9000), "100.00");

    // The page totals are the sum of the page's lines.
    for (int p : {1, 3}) {
        const PageSums s = sumsOf(*doc, p);
        // On each listing page, the page-totals block matches the count and sums of that page's
        // bill blocks.
        EXPECT_EQ(s.totalCount, s.billBlocks) << p;
        EXPECT_EQ(s.totalFace, s.billFace) << p;
        EXPECT_EQ(s.totalPenalty, s.billPenalty) << p;
    }
    // Page 1 holds bills 1, 3, 4 and 7 and page 3 holds bills 4 and 5, so bill 4 stands in both
    // sections.
    EXPECT_EQ(sumsOf(*doc, 1).totalCount, 4);
    EXPECT_EQ(sumsOf(*doc, 3).totalCount, 2);

    const QStringList grand = doc->texts(5);
    // Six is the four full-payment bills plus the two installment ones, with bill 4 counted twice.
    EXPECT_TRUE(grand.contains("District Totals:  6 "));
    EXPECT_TRUE(grand.contains("510.00"));  // county 105 + 105 + 300
    EXPECT_TRUE(grand.contains("400.00"));  // municipal 50 + 50 + installments 200 + 100
    EXPECT_TRUE(grand.contains("Township"));
    // Bills 1 and 3 by their municipal part, 4 and 5 by their installments.
    const int n = grand.indexOf("Number Of Returns:");
    ASSERT_GE(n, 0);
    EXPECT_EQ(grand[n + 1], "4");
    EXPECT_EQ(grand[grand.indexOf("Face:") + 1], "400.00");
    EXPECT_EQ(grand[grand.indexOf("Penalty:") + 1], "25.00");
    // 425.00 is the face of 400.00 plus the penalty of 25.00.
    EXPECT_EQ(grand[grand.indexOf("Totals:") + 1], "425.00");
    const QStringList heading = doc->texts(1);
    EXPECT_EQ(heading.mid(0, 8), QStringList({"12-3 ELM TOWNSHIP", "Page: 1", "JANE DOE, TAX COLLECTOR", "07/09/2015",
                                              "YORK COUNTY", "REAL ESTATE", "LEFT FOR COLLECTION REPORT FOR TAX YEAR 2015",
                                              "FULL PAYMENTS"}));
}

TEST_F(LfcDb, NothingUnpaidGivesThreePagesOfZeroTotals)
{
    addUnpaid("    1", {{"CPayFlag", "F"}, {"TPayFlag", "F"}});
    const auto doc = print();
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pageCount(), 3);
    for (int p = 1; p <= 3; ++p) {
        const QStringList t = doc->texts(p);
        EXPECT_TRUE(t.contains("District Totals:  0 ")) << p;
        EXPECT_FALSE(doc->containsText("Page Totals"));
        EXPECT_EQ(t[t.indexOf("Number Of Returns:") + 1], "0");
        EXPECT_EQ(t[t.indexOf("Totals:") + 1], ".00");
    }
}

TEST_F(LfcDb, ALongReportBreaksPagesAndItsPageTotalsStayBelowTheLines)
{
    // Forty bills, every third with its municipal part paid (13 of them), so there are 27
    // municipal lines. Odd-numbered bills add a co-owner and a second address line, making bill
    // blocks of unequal height.
    for (int i = 1; i <= 40; ++i)
        addUnpaid(QString::number(i).rightJustified(5), {{"CPayFlag", " "}, {"TPayFlag", i % 3 ? " " : "F"}},
                  {{"CoOwner", i % 2 ? "CO OWNER" : ""}, {"Addr2", i % 2 ? "PO BOX 1" : ""}});
    for (const bool preview : {false, true}) {
        const auto doc = print(preview);
        ASSERT_TRUE(doc);
        int bills = 0, pages = 0;
        Money face;
        for (int p = 1; p <= doc->pageCount(); ++p) {
            const PageSums s = sumsOf(*doc, p);
            // A page for which sumsOf gives a negative count is skipped.
            if (s.totalCount < 0) continue;
            ++pages;
            bills += s.totalCount;
            face += s.totalFace;
            EXPECT_EQ(s.totalCount, s.billBlocks) << p;
            EXPECT_EQ(s.totalFace, s.billFace) << p;
            EXPECT_EQ(s.totalPenalty, s.billPenalty) << p;
            // The block starts below the last bill line.
            const std::vector<Line> lines = linesOf(*doc, p);
            double lastBill = 0, totalsTop = 0;
            for (const Line &l : lines) {
                // The page-totals line is found by its text at 500; lastBill keeps the lowest line
                // above it that has text at 500.
                if (l.at(500).startsWith("Page Totals")) totalsTop = l.y;
                else if (totalsTop == 0 && !l.at(500).isEmpty()) lastBill = l.y;
            }
            EXPECT_GT(totalsTop, lastBill) << p;
            // On printed pages the totals block sits at 14000 twips or lower; the preview has no
            // such floor.
            if (!preview) EXPECT_GE(totalsTop, 14000) << p;
        }
        EXPECT_GE(pages, 3) << preview;
        EXPECT_EQ(bills, 40) << preview;
        // 40 county lines of 105.00 and 27 municipal lines of 50.00.
        EXPECT_EQ(face, Money::fromDollars(40 * 105 + 27 * 50)) << preview;
        if (preview) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(doc->texts(2).contains("Page: 2"));
            // The preview leaves its page count in appState's ReportPageNo.
            EXPECT_EQ(appState().ReportPageNo, doc->pageCount());
            EXPECT_TRUE(messages->shown.isEmpty());
        }
        messages->shown.clear();
    }
}

TEST_F(LfcDb, ThePreviewsPrintButtonPrintsTheSameFigures)
{
    // Twelve installment payers, each with installment 3 open.
    for (int i = 1; i <= 12; ++i)
        addUnpaid(QString::number(i).rightJustified(5), {{"CPayFlag", " "}, {"TPayFlag", "I"}, {"Pay3Flag", " "}});
    const auto preview = print(true);
    ASSERT_TRUE(preview);
    frmPrintPreview::instance()->cmdPrint_Click();
    const auto printed = PrintJobs::last();
    ASSERT_NE(printed, preview);
    // The preview has more pages than the printed copy of the same run. Their last pages match
    // once the first two texts of each are left out.
    EXPECT_GT(preview->pageCount(), printed->pageCount());
    EXPECT_EQ(preview->texts(preview->pageCount()).mid(2), printed->texts(printed->pageCount()).mid(2));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(LfcDb, ABillFlaggedAsChangedWithoutItsRowStopsTheRun)
{
    struct Case {
        const char *flag, *message;
        bool preview;
    };
    // Each case starts from an empty TCMaster with one unpaid bill and a paid bill 2 whose flag
    // column is "A" but has no change row.
    for (const Case c : {Case{"CAddrFlag", "an incomplete address change transaction", false},
                         Case{"AdjFlag", "an incomplete adjustment transaction", false},
                         Case{"CAddrFlag", "an incomplete address change transaction", true}}) {
        ExecuteSQL("DELETE FROM TCMaster");
        addUnpaid("    1", {{"CPayFlag", " "}});
        // Paid, so never listed: it stops the run all the same.
        addUnpaid("    2", {{"CPayFlag", "F"}, {"TPayFlag", " "}, {QLatin1String(c.flag), "A"}});
        messages->shown.clear();
        const auto doc = print(c.preview);
        ASSERT_TRUE(doc);
        // Printing marks the document aborted. The preview is not marked aborted, but it stops
        // before the totals and leaves the preview form open.
        EXPECT_EQ(doc->aborted, !c.preview);
        EXPECT_FALSE(doc->containsText("District Totals"));
        EXPECT_EQ(messages->titles(), QStringList({"Database Integrity Error"}));
        EXPECT_TRUE(messages->texts().value(0).contains(QLatin1String(c.message))) << c.flag;
        EXPECT_FALSE(window && window->isVisible());
        if (c.preview) EXPECT_TRUE(frmPrintPreview::instance());
    }
}

} // namespace
