// The returns proof: counts and amounts, the fixed-width lines, and the run
// drawn on a recording and through its window.
#include <QRegularExpression>
#include "frmREPrintReturnsProof.h"
#include "money_literals.h"
#include "printsurface.h"
#include "returns_testing.h"
#include "returnsproof_engine.h"

using namespace reptest;
using namespace returnsproof;
using returns::BillAmounts;

namespace {

using testsupport::d;

// Builds a return bill with a fixed number, control, map parts and owner, and a school flag of F.
// Only the county and municipal flags, the amounts and the three installment flags vary from case
// to case.
ReturnBill bill(const QString &c, const QString &t, BillAmounts a, std::array<QString, 3> pay = {})
{
    ReturnBill b;
    b.billNo = QStringLiteral("  123");
    b.control = QStringLiteral("42");
    b.map3 = "01", b.map4 = "002", b.map5 = "003";
    b.name = QStringLiteral("OWNER");
    b.cPayFlag = c;
    b.tPayFlag = t;
    b.sPayFlag = QStringLiteral("F");
    b.payFlag = pay;
    b.amounts = a;
    return b;
}

// Sets named Money fields through pointers to members, so a case lists only the parts it needs.
// payment and late give the three installments and their late amounts, in dollars.
BillAmounts amounts(std::initializer_list<std::pair<Money BillAmounts::*, double>> v,
                    std::array<double, 3> payment = {}, std::array<double, 3> late = {})
{
    BillAmounts a;
    for (const auto &[field, value] : v) a.*field = d(value);
    for (int i = 0; i < 3; ++i) a.payment[i] = d(payment[i]), a.penPayment[i] = d(late[i]);
    return a;
}

// One Totals takes three bills, and the counts are checked after each. The installment bill adds
// only its open installments 2 and 3 (110 + 120) to the municipal face, not its twp 300. Its late
// amounts (121 + 132) go to the penalty. The municipal face always equals full payment plus the
// three installment faces.
TEST(ReturnsProofTotals, EachBillCountsInItsGroups)
{
    Totals t;
    // County and municipal both open.
    t.add(bill("", "", amounts({{&BillAmounts::county, 100}, {&BillAmounts::twp, 50}, {&BillAmounts::s1Face, 5}})));
    EXPECT_EQ(std::tie(t.returns, t.county, t.municipal, t.fullPayment), std::make_tuple(1, 1, 1, 1));
    EXPECT_EQ(t.countyFace, d(100));
    EXPECT_EQ(t.municipalFace, d(50));
    EXPECT_EQ(t.fullPaymentFace, d(50));
    EXPECT_EQ(t.special1Face, d(5));
    // Municipal paid, county open.
    t.add(bill("", "F", amounts({{&BillAmounts::county, 10}, {&BillAmounts::twp, 50}})));
    EXPECT_EQ(std::tie(t.returns, t.county, t.municipal), std::make_tuple(2, 2, 1));
    // Installments 2 and 3 open; the first paid.
    t.add(bill("F", "I", amounts({{&BillAmounts::twp, 300}}, {100, 110, 120}, {0, 121, 132}), {"F", "", ""}));
    EXPECT_EQ(std::tie(t.installment, t.municipal), std::make_tuple(1, 2));
    EXPECT_EQ(t.installmentCount, (std::array<int, 3>{0, 1, 1}));
    EXPECT_EQ(t.municipalFace, d(50 + 110 + 120));
    EXPECT_EQ(t.municipalPenalty, d(121 + 132));
    EXPECT_EQ(t.municipalFace, t.fullPaymentFace + t.installmentFace[0] + t.installmentFace[1] + t.installmentFace[2]);
}

// When the first installment is open, its penalty depends on the amounts. With a payment and no
// late amount of its own, it takes the second's late 132. With its own late 125, it keeps that.
// With no payment, it is zero.
TEST(ReturnsProofTotals, TheFirstInstallmentLateFallsDueWithTheSecond)
{
    const struct {
        double payment1, late1, late2, expected;
    } cases[] = {{120, 0, 132, 132}, {120, 125, 132, 125}, {0, 0, 132, 0}};
    for (const auto &c : cases) {
        Totals t;
        t.add(bill("F", "I", amounts({}, {c.payment1, 0, 0}, {c.late1, c.late2, 0}), {"", "F", "F"}));
        EXPECT_EQ(t.installmentPenalty[0], d(c.expected));
        EXPECT_EQ(t.municipalPenalty, d(c.expected));
    }
}

// A blank flag over any owed part gets a line, and over nothing it does not. The installment cases
// differ only in payments and flags: all open with nothing owed, and all paid, are left out. A
// first payment with the second flag blank is returned.
TEST(ReturnsProofTotals, WhoGetsALine)
{
    const struct {
        ReturnBill b;
        bool returned;
    } cases[] = {
        {bill("", "F", amounts({{&BillAmounts::library, 1}})), true},
        {bill("", "F", amounts({})), false}, // a blank flag over nothing owed
        {bill("F", "", amounts({{&BillAmounts::s3Face, 1}})), true},
        {bill("F", "I", amounts({}, {0, 0, 0}), {"", "", ""}), false},
        {bill("F", "I", amounts({}, {10, 0, 0}), {"F", "F", "F"}), false},
        {bill("F", "I", amounts({}, {10, 0, 0}), {"F", "", "F"}), true},
    };
    for (const auto &c : cases) EXPECT_EQ(isReturned(c.b), c.returned);
}

TEST(ReturnsProofLines, ColumnsOfTheReturnLine)
{
    // cols takes 1-based first and last columns, both included, as the expected widths show.
    ReturnBill b = bill("", "F", amounts({{&BillAmounts::county, 1234.5}, {&BillAmounts::library, 0.75}}));
    // The line is 134 wide. The control is zero-padded to six, the map parts are joined by dashes,
    // and the county takes a thousands separator. The municipal column is blank because that part
    // is paid. The total is 1234.50 + 0.75 = 1235.25.
    QString l = returnLine(b);
    ASSERT_EQ(l.size(), 134);
    EXPECT_EQ(cols(l, 1, 8), "  123   ");
    EXPECT_EQ(cols(l, 10, 10), " ");
    EXPECT_EQ(cols(l, 12, 17), "000042");
    EXPECT_EQ(cols(l, 21, 35), "01-002-003     ");
    EXPECT_EQ(cols(l, 63, 74), "    1,234.50");
    EXPECT_EQ(cols(l, 87, 98), QString(12, ' '));
    EXPECT_EQ(cols(l, 123, 134), "    1,235.25");

    // An adjusted bill shows its version's bill number with a two-digit adjustment number.
    b.adjusted = true, b.versionBillNo = "  123", b.adjNo = 2;
    EXPECT_EQ(cols(returnLine(b), 1, 8), "  123-02");

    // An installment bill shows its open installments in the municipal column.
    ReturnBill inst = bill("F", "I", amounts({}, {10, 20, 30}), {"F", "", ""});
    l = returnLine(inst);
    EXPECT_EQ(cols(l, 10, 10), "*");
    EXPECT_EQ(cols(l, 87, 98), "       50.00");
    EXPECT_EQ(cols(l, 123, 134), "       50.00");
}

TEST(ReturnsProofLines, HeadingAndTotalsColumns)
{
    // Flag B gives the word Borough. With no special tax caption, columns 101–110 of the third
    // line stay blank.
    const Captions c = captionsFor("12", "3", "ELM", "B", std::nullopt);
    const QStringList h = headingLines(c, 7, QDate(2015, 7, 9));
    ASSERT_EQ(h.size(), 5);
    for (const QString &l : h) EXPECT_EQ(l.size(), 134) << l.toStdString();
    EXPECT_EQ(cols(h[0], 7, 16), "07/09/2015");
    EXPECT_EQ(cols(h[0], 75, 78), "12-3");
    // The page number is right-aligned in the last four columns.
    EXPECT_EQ(cols(h[0], 131, 134), "   7");
    EXPECT_EQ(cols(h[2], 91, 98), " Borough");
    EXPECT_EQ(cols(h[2], 101, 110), QString(10, ' '));
    EXPECT_EQ(cols(h[3], 107, 110), "    ");

    // Empty totals print a zero count, and amounts print as ".00" at 45–47.
    const QStringList t = totalsLines(Totals{});
    EXPECT_EQ(cols(t[1], 20, 37), "Number Of Returns:");
    EXPECT_EQ(cols(t[1], 45, 45), "0");
    EXPECT_EQ(cols(t[1], 61, 74), QString(14, ' '));
    EXPECT_EQ(cols(t[6], 15, 32), "Total Face Amount:");
    EXPECT_EQ(cols(t[6], 45, 47), ".00");
    EXPECT_EQ(cols(t[7], 45, 47), ".00");
}

// The run on a recording.
struct Drawn {
    // The document is shared, so it outlives the surface, which ends with the constructor once
    // endDoc has run. drawReturnsProof fills totals and returns how the run ended.
    std::shared_ptr<RecordedDocument> doc = std::make_shared<RecordedDocument>();
    Totals totals;
    RunEnd end;
    Drawn(const std::vector<ReturnBill> &walk, bool preview)
    {
        RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape), doc);
        end = drawReturnsProof(s, captionsFor("12", "3", "ELM", "T", QString("HYDRANT")), walk, preview, totals);
        s.endDoc();
    }
};

// With no bills, page 1 holds only its five heading texts. Page 2 holds four totals blocks, each
// with its own Number Of Returns line, under the captions checked. It also holds 18 ".00" amounts.
TEST(ReturnsProofRun, AnEmptyRunPrintsAHeadingPageThenTotalsAndSummary)
{
    const Drawn r({}, false);
    ASSERT_EQ(r.end, RunEnd::Complete);
    ASSERT_EQ(r.doc->pageCount(), 2);
    EXPECT_EQ(r.doc->texts(1).size(), 5);
    const QStringList p2 = r.doc->texts(2);
    EXPECT_TRUE(p2[0].endsWith("Page:    2"));
    for (const char *t : {"County", "Township", "Township - Full Payments", "Township - Installments", "HYDRANT"})
        EXPECT_TRUE(p2.contains(t)) << t;
    EXPECT_EQ(p2.count("Number Of Returns:"), 4);
    EXPECT_EQ(p2.count(".00"), 18); // the special tax column of the municipal block too
}

std::vector<ReturnBill> manyBills(int n)
{
    std::vector<ReturnBill> out;
    for (int i = 0; i < n; ++i) out.push_back(bill("", "F", amounts({{&BillAmounts::county, 1}})));
    return out;
}

// 120 one-dollar bills run past three pages. Each page's first text ends with its own number, four
// wide. The return lines found on all pages add up to 120, as does the returns count in the totals
// line.
TEST(ReturnsProofRun, PagesBreakAndTotalsMatchEveryLine)
{
    const Drawn r(manyBills(120), false);
    ASSERT_EQ(r.end, RunEnd::Complete);
    int lines = 0;
    for (int p = 1; p <= r.doc->pageCount(); ++p) {
        const QStringList t = r.doc->texts(p);
        EXPECT_TRUE(t[0].endsWith(QStringLiteral("Page: %1").arg(p, 4))) << p;
        lines += static_cast<int>(t.filter(QRegularExpression("^  123 ")).size());
    }
    EXPECT_GT(r.doc->pageCount(), 3);
    EXPECT_EQ(lines, 120);
    EXPECT_EQ(r.totals.returns, 120);
    EXPECT_TRUE(r.doc->containsText("Number Of Returns:     120"));
}

// The preview puts its first return lower on the page than the printed run does. A long preview
// stops with PageLimit: the ninth page holds only its heading, and no totals are drawn.
TEST(ReturnsProofRun, ThePreviewLeavesALineUnderEachHeadingAndStopsAtItsNinthPage)
{
    const Drawn few(manyBills(3), true);
    EXPECT_EQ(few.doc->texts(1).size(), 8); // five heading lines, three returns
    const auto firstLine = few.doc->findText("  123 ");
    const Drawn printed(manyBills(3), false);
    ASSERT_TRUE(firstLine);
    EXPECT_GT(firstLine->pos.y(), printed.doc->findText("  123 ")->pos.y());

    const Drawn many(manyBills(1000), true);
    EXPECT_EQ(many.end, RunEnd::PageLimit);
    EXPECT_EQ(many.doc->pageCount(), 9);
    EXPECT_EQ(many.doc->texts(9).size(), 5);
    EXPECT_FALSE(many.doc->containsText("Number Of Returns:"));
}

TEST(ReturnsProofRun, ThePreviewReadsNoBillPastItsNinthPage)
{
    // A walk read as it is drawn, of more bills than nine pages hold: the
    // preview stops reading with the first bill of its ninth page, the
    // printed report reads them all.
    for (const bool preview : {true, false}) {
        int read = 0;
        // The walk hands bills to the visitor one at a time and counts each before handing it
        // over. The loop ends early only when visit returns false.
        const Walk walk = [&](const std::function<bool(const ReturnBill &)> &visit) {
            for (int i = 0; i < 5000; ++i) {
                ++read;
                if (!visit(bill("", "F", amounts({{&BillAmounts::county, 1}})))) return;
            }
        };
        const auto doc = std::make_shared<RecordedDocument>();
        RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape), doc);
        Totals totals;
        const RunEnd end = drawReturnsProof(s, captionsFor("12", "3", "ELM", "T", QString()), walk, preview, totals);
        if (preview) {
            EXPECT_EQ(end, RunEnd::PageLimit);
            // The one bill read but not counted is the first that would have gone on the ninth
            // page.
            EXPECT_EQ(read, totals.returns + 1);
            EXPECT_EQ(doc->pageCount(), 9);
        } else {
            EXPECT_EQ(end, RunEnd::Complete);
            EXPECT_EQ(read, 5000);
            EXPECT_EQ(totals.returns, 5000);
        }
    }
}

// Through the window, from stored bills.
class ProofWindow : public ReportDb {};

TEST_F(ProofWindow, PrintsTheStoredReturnsAndSaysSo)
{
    // Each override asks for a null TPayFlag or an empty CPayFlag. The count check below shows
    // neither is stored, so bills 201 and 202 print and the paid bill 203 does not.
    addBill("  201", "000201", "ONE", 1, 1, {{"County", 10000}}, {{"TPayFlag", "F"}, {"SPayFlag", QVariant()}});
    addBill("  202", "000202", "TWO", 1, 1, {{"Twp", 5000}}, {{"CPayFlag", ""}, {"TPayFlag", QVariant()}});
    addBill("  203", "000203", "PAID", 1, 1, {{"County", 5000}}, {{"CPayFlag", "F"}, {"TPayFlag", "F"}});
    auto *w = new frmREPrintReturnsProof;
    EXPECT_EQ(scalar("SELECT count(*) FROM TCMaster WHERE TPayFlag IS NULL OR CPayFlag=''").toInt(), 0);
    show(*w);
    w->cmdPrint_Click();
    const QStringList texts = lastTexts();
    EXPECT_EQ(texts.filter(QRegularExpression("^  20[12] ")).size(), 2);
    EXPECT_FALSE(texts.join('\n').contains("PAID"));
    // A complete run shows exactly one message, with the title and text checked.
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown[0].text, "Printing Complete.");
    EXPECT_EQ(messages->shown[0].title, "Print Receipt Report");
}

TEST_F(ProofWindow, AnAdjustedBillWithoutItsVersionStopsTheRunUnsent)
{
    // A bill flagged A with no version row stops the run with one integrity message. The print job
    // is then either never started or aborted.
    addBill("  201", "000201", "ONE", 1, 1, {{"County", 10000}}, {{"AdjFlag", "A"}});
    auto *w = new frmREPrintReturnsProof;
    show(*w);
    w->cmdPrint_Click();
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown[0].title, "Database Integrity Error");
    const auto doc = PrintJobs::last();
    EXPECT_TRUE(!doc || doc->aborted);
}

} // namespace
