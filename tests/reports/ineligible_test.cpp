// The ineligible Act 1 report: the lateness rule, its figures, and its
// recorded pages through the window.
#include <QPointer>
#include "frmPrintPreview.h"
#include "frmREPrintIneligibleAct1Report.h"
#include "ineligible_engine.h"
#include "reportoutput.h"
#include "reports_testing.h"

using namespace reptest;
using namespace ineligible;

namespace {

// Tests the report that lists installment payers with two or more late installments. lateCount,
// dueDates, fiscalYear and percentage are checked on their own first. The IneligibleDb fixture
// then fills Millfile, TCMaster and TCReceipt rows and drives frmREPrintIneligibleAct1Report
// through print() to a recorded document. Each fixture test adds its bills with addPayer and
// addReceipt before calling print. The fixture's destructor closes any open preview and deletes
// the window of the last print.
const QDate kDue1(2015, 4, 10), kDue2(2015, 6, 10), kDue3(2015, 8, 10);

// A "P" installment is late only when a receipt marking that same installment "P" is dated after
// its due date. In the last case the receipt marks installment 2 only, so installment 3's "P" adds
// nothing: 1 unpaid plus 1 late gives 2.
TEST(IneligibleRule, LateInstallmentsAreUnpaidOnesAndThosePaidWithPenaltyAfterTheirDueDate)
{
    const std::array<QDate, 3> due{kDue1, kDue2, kDue3};
    const struct {
        const char *what;
        std::array<QString, 3> flags;
        std::vector<Receipt> receipts;
        int late;
    } cases[] = {
        {"all paid on time", {"F", "F", "F"}, {}, 0},
        {"unpaid counts whatever the date", {" ", "F", " "}, {}, 2},
        {"penalty on the due date is not late", {"P", "P", "F"}, {{kDue1, {"P", "", ""}}, {kDue2, {"", "P", ""}}}, 0},
        {"a day after is", {"P", "P", "F"}, {{kDue1.addDays(1), {"P", "", ""}}, {kDue2.addDays(1), {"", "P", ""}}}, 2},
        {"F never is", {"F", "F", "F"}, {{kDue3.addYears(1), {"F", "F", "F"}}}, 0},
        {"one receipt for two", {"P", "F", "P"}, {{kDue3.addDays(5), {"P", " ", "P"}}}, 2},
        {"unpaid and late together", {" ", "P", "P"}, {{kDue3.addDays(5), {" ", "P", " "}}}, 2},
    };
    for (const auto &c : cases) EXPECT_EQ(lateCount(c.flags, c.receipts, due), c.late) << c.what;
}

TEST(IneligibleRule, DueDatesAndFigures)
{
    // With BillSchool "E", each due date is the matching date of the first list plus ten days, so
    // Apr 1 becomes Apr 11.
    MillfileDates m{"E", {QDate(2015, 4, 1), QDate(2015, 6, 1), QDate(2015, 8, 1)},
                    {QDate(2015, 5, 1), QDate(2015, 7, 1), QDate(2015, 9, 1)}};
    EXPECT_EQ(dueDates(m), (std::array<QDate, 3>{QDate(2015, 4, 11), QDate(2015, 6, 11), QDate(2015, 8, 11)}));
    // Any other BillSchool value, blank and empty included, takes the third due date from the
    // second list instead: Sep 1 plus ten days gives Sep 11.
    for (const char *other : {"L", " ", "", "X"}) {
        m.billSchool = QString::fromLatin1(other);
        EXPECT_EQ(dueDates(m)[2], QDate(2015, 9, 11)) << other;
    }
    EXPECT_EQ(fiscalYear("2015"), "2015-2016 Fiscal Year");
    const struct {
        int part, whole;
        const char *text;
    } pct[] = {{10, 40, "25%"}, {3, 10, "30%"}, {0, 0, "0%"}, {5, 0, "0%"}, {1, 3, "33%"}};
    for (const auto &c : pct) EXPECT_EQ(percentage(c.part, c.whole), QLatin1String(c.text)) << c.part << "/" << c.whole;
}

// Sets the district's Millfile dates for each test and builds installment payers and their
// receipts in the report's tables.
class IneligibleDb : public ReportDb {
protected:
    IneligibleDb()
    {
        // The first due date is LatePayment1Date plus ten days, Apr 11, and the receipt dates in
        // the tests below are measured against it.
        ExecuteSQL("UPDATE Millfile SET BillSchool = 'L', LatePayment1Date = '2015-04-01', "
                   "LatePayment2Date = '2015-06-01', LatePayment3Date = '2015-08-01', Payment1Date = '2015-03-01', "
                   "Payment2Date = '2015-05-01', Payment3Date = '2015-07-01'");
    }
    // An installment payer with installments of 100.00 and the flags given.
    static void addPayer(const QString &bill, const QString &name, std::array<const char *, 3> flags,
                         const char *flag = "SPayFlag", Columns more = {})
    {
        // The control number is "1" followed by the bill number without blanks, zero-padded to
        // five: "    1" gives "100001".
        const QString control = "1" + bill.trimmed().rightJustified(5, '0');
        // Setting the chosen pay-flag column ("SPayFlag" or "TPayFlag") to "I" is what makes the
        // bill an installment payer.
        more.push_back({QLatin1String(flag), "I"});
        more.push_back({"Pay1Flag", flags[0]});
        more.push_back({"Pay2Flag", flags[1]});
        more.push_back({"Pay3Flag", flags[2]});
        addBill(bill, control, name, 1000, 0, {{"Payment1", 10000}, {"Payment2", 10000}, {"Payment3", 10000}}, more);
    }
    static void addReceipt(const QString &bill, const QString &recnum, const QString &date,
                           std::array<const char *, 3> flags, const char *sFlag = "I", QVariant voided = {})
    {
        // VDate stays null unless voided is given; a date there voids the receipt.
        insertRow("TCReceipt", {{"BillNo", bill},
                                {"Recnum", recnum},
                                {"RDate", date},
                                {"SPayFlag", sFlag},
                                {"Pay1Flag", flags[0]},
                                {"Pay2Flag", flags[1]},
                                {"Pay3Flag", flags[2]},
                                {"VDate", voided}});
    }
    // Recorded jobs are cleared first, so the returned document belongs to this click alone. Each
    // call builds a new window and keeps it in window. With preview set, the report goes to the
    // preview form instead of the printer.
    std::shared_ptr<const RecordedDocument> print(bool preview = false)
    {
        PrintJobs::clear();
        auto *w = new frmREPrintIneligibleAct1Report;
        window = w;
        show(*w);
        if (preview) w->cmdPrintPreview_Click();
        else w->cmdPrint_Click();
        return PrintJobs::last();
    }
    // The QPointer becomes null if the window was already destroyed, and deleting null does
    // nothing.
    ~IneligibleDb() override
    {
        if (frmPrintPreview::instance()) frmPrintPreview::instance()->close();
        delete window.data();
    }
    // The texts after `label` on the page: its value.
    static QString after(const QStringList &t, const QString &label) { return t.value(t.indexOf(label) + 1); }
    QPointer<QWidget> window;
};

TEST_F(IneligibleDb, ListsPayersWithTwoLateInstallmentsAndCountsThem)
{
    addPayer("    1", "TWO UNPAID", {" ", " ", "F"});
    addPayer("    2", "ONE UNPAID", {" ", "F", "F"});
    addPayer("    3", "LATE RECEIPTS", {"P", "P", "F"});
    addReceipt("    3", "201505010001", "2015-04-12", {"P", " ", " "}); // after 04/11
    addReceipt("    3", "201506200001", "2015-06-20", {" ", "P", " "});
    addPayer("    4", "VOIDED LATE", {"F", "P", "F"});
    addReceipt("    4", "201506200002", "2015-06-20", {" ", "P", " "}, "I", "2015-06-21");
    addReceipt("    4", "201506200003", "2015-06-20", {"P", "P", " "}, " ");
    addPayer("    5", "ON THE DUE DATES", {"P", "P", " "});
    addReceipt("    5", "201504110001", "2015-04-11", {"P", "P", " "});
    addPayer("    6", "ZERO INSTALLMENTS", {" ", " ", " "});
    ExecuteSQL("UPDATE TCMaster SET Payment1 = 0, Payment2 = 0, Payment3 = 0 WHERE BillNo = '    6'");
    addPayer("    7", "MUNICIPAL BOOKED", {" ", " ", " "}, "TPayFlag");
    addPayer("    8", "OLD NAME", {" ", " ", " "}, "SPayFlag", {{"HFFlag", "A"}});
    addVersion("    8", "100008", 1, "2015-05-01", "A", 1000, 0, {{"Payment1", 5000}}, "NEW NAME");
    addBill("    9", "100009", "NOT INSTALLMENTS", 1000, 0, {}, {{"HFFlag", "A"}});
    addBill("   10", "100010", "NOT INSTALLMENTS", 1000, 0, {}, {{"HFFlag", "A"}});

    const auto doc = print();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->ended);
    EXPECT_EQ(messages->texts(), QStringList({"Printing Complete."}));
    EXPECT_EQ(messages->titles(), QStringList({"Print Receipt Report"}));
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList t = doc->texts(1);
    // t[6] is compared with itself, so that heading text goes unchecked; the other eight fix the
    // order of the heading.
    EXPECT_EQ(t.mid(0, 9), QStringList({"District 12-3", "School Installment Late Payer Report", "Page: 1",
                                        "ELM TOWNSHIP", "(Denial Of Priveleges For Next Year)", "2015-2016 Fiscal Year",
                                        t[6], "Bill #", "Control #"}));
    // Owner names are picked out as all-capital texts longer than four characters that are not the
    // municipality. "OLD NAME" being absent shows bill 8 is listed under its latest version's
    // name.
    QStringList names;
    for (const QString &s : t)
        if (s.contains(QRegularExpression("^[A-Z ]+$")) && s.size() > 4 && !s.startsWith("ELM")) names << s;
    // Bills 1 and 3 have two late installments, bill 7 is booked under TPayFlag, and bill 8 has
    // two unpaid. Bills 2, 4 and 5 have fewer than two. Bill 6, whose installments are zero, is
    // left out even though two are unpaid.
    EXPECT_EQ(names, QStringList({"TWO UNPAID", "LATE RECEIPTS", "MUNICIPAL BOOKED", "NEW NAME"}));
    // The bill number ends where "Bill #" ends.
    const auto billNo = doc->findText("    1");
    const auto head = doc->findText("Bill #");
    ASSERT_TRUE(billNo && head);
    // Both texts are measured in the report's bold 10-point Arial, including the bill number's
    // leading blanks, so their right edges can be compared.
    RecordingSurface measure(PageGeometry::letter(QPageLayout::Portrait));
    setReportFont(measure, "Arial", 10, true);
    EXPECT_NEAR(billNo->pos.x() + measure.textWidth("    1"), head->pos.x() + measure.textWidth("Bill #"), 1);

    // Eligible properties are the three with HFFlag "A" (bills 8, 9 and 10). Installment payers
    // are bills 1 to 8, bill 6 among them. So 8 of 3 rounds to 267%, showing the figure is rounded
    // and can pass 100%, and 4 late of 8 gives 50%.
    EXPECT_EQ(after(t, "Total Eligible Act 1 H/F Properties: "), " 3 ");
    EXPECT_EQ(after(t, "Number Paying By Installment: "), " 8 ");
    EXPECT_EQ(after(t, "% Using Installments: "), "267%");
    EXPECT_EQ(after(t, "Total Late Payers: "), " 4 ");
    EXPECT_EQ(after(t, "% Late Payers: "), "50%");
    EXPECT_TRUE(t.contains("District 12-3 Act 1 Installment Payment Statistics"));
    // The box stands 1000 twips below the last line, its title 250 below its top.
    const RecordedPage &page = doc->pages[0];
    // The statistics box is the first Box item on the page; its left edge, width and height are
    // fixed in twips.
    const auto box = std::find_if(page.items.begin(), page.items.end(),
                                  [](const PrintItem &i) { return i.kind == PrintItem::Kind::Box; });
    ASSERT_NE(box, page.items.end());
    EXPECT_EQ(box->pos.x(), 500);
    EXPECT_EQ(box->end.x() - box->pos.x(), 10550);
    EXPECT_EQ(box->end.y() - box->pos.y(), 2500);
    EXPECT_EQ(doc->findText("District 12-3 Act 1")->pos.y(), box->pos.y() + 250);
    EXPECT_NEAR(box->pos.y() - doc->findText("NEW NAME")->pos.y(), 1000 + measure.textHeight(), 1);
}

TEST_F(IneligibleDb, NoInstallmentPayerStillClosesWithStatistics)
{
    // With no bills at all the statistics are still drawn, and each percentage takes the
    // zero-whole case.
    const auto doc = print();
    ASSERT_TRUE(doc);
    const QStringList t = doc->texts(1);
    EXPECT_EQ(after(t, "Total Late Payers: "), " 0 ");
    EXPECT_EQ(after(t, "% Using Installments: "), "0%");
    EXPECT_EQ(after(t, "% Late Payers: "), "0%");
    EXPECT_EQ(messages->texts(), QStringList({"Printing Complete."}));
}

TEST_F(IneligibleDb, LongListsGoOverPagesAndThePreviewCountsItsOwn)
{
    // Sixty payers, each with two unpaid installments and so all listed, overflow one page.
    for (int i = 1; i <= 60; ++i)
        addPayer(QString::number(i).rightJustified(5), QStringLiteral("PAYER %1").arg(i), {" ", " ", "F"});
    const auto printed = print();
    ASSERT_TRUE(printed);
    ASSERT_GE(printed->pageCount(), 2);
    EXPECT_TRUE(printed->texts(2).contains("Page: 2"));
    // The column heading stands at index 7 on page 2, as on page 1, so every page repeats the full
    // heading.
    EXPECT_EQ(printed->texts(2)[7], "Bill #");
    // The statistics need 5500 twips: they never run off the last page.
    EXPECT_LT(printed->findText("% Late Payers: ")->pos.y(), kLetterHeight);

    // The preview keeps the window visible, whereas printing hides it, and the message list still
    // holds only the one completion message.
    const auto preview = print(true);
    ASSERT_TRUE(preview);
    EXPECT_GE(preview->pageCount(), 2);
    EXPECT_TRUE(preview->texts(preview->pageCount()).contains(QStringLiteral("Page: %1").arg(preview->pageCount())));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(messages->texts() == QStringList({"Printing Complete."}));
    // Two previews in a row each count from zero.
    const auto again = print(true);
    // The total is sixty, not 120: counts are not carried over from the previous preview.
    EXPECT_EQ(after(again->texts(again->pageCount()), "Total Late Payers: "), " 60 ");
}

TEST_F(IneligibleDb, AFlaggedBillWithoutItsRowStopsTheRun)
{
    // Bill 2's CAddrFlag "A" calls for an address change row that was never added. The run aborts
    // with the integrity message and the window closes.
    addPayer("    1", "FIRST", {" ", " ", "F"});
    addPayer("    2", "NO ADDRESS ROW", {" ", " ", "F"}, "SPayFlag", {{"CAddrFlag", "A"}});
    const auto doc = print();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->aborted);
    EXPECT_EQ(messages->titles(), QStringList({"Database Integrity Error"}));
    EXPECT_TRUE(messages->texts()[0].startsWith("The system has detected an incomplete address change transaction."));
    EXPECT_FALSE(window->isVisible());
}

} // namespace
