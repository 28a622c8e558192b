// The school edition's returns proof: who is read and listed, the School
// column and sums, the lower blocks, and the run on print and preview.
#include <QRegularExpression>
#include "../reports/reports_testing.h"
#include "collisions.h"
#include "money_literals.h"
#include "frmREPrintReturnsProof.h"
#include "printsurface.h"
#include "schoolreturnsproof.h"

using namespace reptest;
using namespace schoolproof;
using returns::BillAmounts;

namespace {
using testsupport::d;

// Flags: county, municipal, school; installment flags; the amounts by column.
ReturnBill bill(const char *c, const char *t, const char *s, std::array<QString, 3> pay,
                std::initializer_list<std::pair<Money BillAmounts::*, double>> v, std::array<double, 3> payment = {},
                std::array<double, 3> late = {})
{
    // Every bill shares bill number, control, map parts and owner; only the flags and amounts
    // vary.
    ReturnBill b;
    b.billNo = QStringLiteral("  123");
    b.control = QStringLiteral("42");
    b.map3 = "01", b.map4 = "002", b.map5 = "003";
    b.name = QStringLiteral("OWNER");
    b.cPayFlag = c, b.tPayFlag = t, b.sPayFlag = s;
    b.payFlag = pay;
    BillAmounts a;
    // Each pair names a BillAmounts field through a pointer to member. {&BillAmounts::county, 10}
    // sets a.county to d(10). Fields not listed keep their defaults.
    for (const auto &[field, value] : v) a.*field = d(value);
    // Payments and late payments per installment. Left out, both arrays are zeros.
    for (int i = 0; i < 3; ++i) a.payment[i] = d(payment[i]), a.penPayment[i] = d(late[i]);
    b.amounts = a;
    return b;
}

TEST(SchoolProofSelection, TheSchoolPartDecidesWhoIsReadAndTheGroupsWhoIsListed)
{
    const struct {
        ReturnBill b;
        bool read, listed;
    } cases[] = {
        // School paid: never read, whatever the county owes.
        {bill("", "", "F", {}, {{&BillAmounts::county, 10}}), false, false},
        {bill("", "", "X", {}, {{&BillAmounts::twp, 10}}), false, false},
        // School unpaid but nothing owed there: the county group lists it.
        {bill("", "F", "", {}, {{&BillAmounts::county, 10}}), true, true},
        {bill("F", "F", "", {}, {{&BillAmounts::sch1Face, 3}}), true, true},
        {bill("F", "F", "", {}, {}), true, false},
        // Installments under the school flag or the municipal one.
        {bill("F", "F", "I", {"F", "", "F"}, {}, {10, 20, 30}), true, true},
        {bill("F", "I", "F", {"F", "", "F"}, {}, {10, 20, 30}), true, true},
        {bill("F", "F", "I", {"F", "F", "F"}, {}, {10, 20, 30}), false, false},
        {bill("F", "F", "I", {"", "", ""}, {}, {0, 0, 0}), true, false},
    };
    // listed requires walkSelects too, so a bill that is not read is never listed, whatever
    // isReturned returns.
    for (const auto &c : cases) {
        EXPECT_EQ(walkSelects(c.b), c.read) << c.b.sPayFlag.toStdString();
        EXPECT_EQ(walkSelects(c.b) && isReturned(c.b), c.listed) << c.b.sPayFlag.toStdString();
    }
}

TEST(SchoolProofTotals, SchoolFullPaymentsAndInstallmentsAddToTheSchoolSums)
{
    Totals t;
    // A full-payment bill with no flags set: county 100, municipal 50, special 3 face 7, school
    // 900, school penalty 990 and school special 4.
    addToTotals(t, bill("", "", "", {}, {{&BillAmounts::county, 100}, {&BillAmounts::twp, 50},
                                         {&BillAmounts::s3Face, 7}, {&BillAmounts::school, 900},
                                         {&BillAmounts::pSchool, 990}, {&BillAmounts::sch1Face, 4}}));
    // Installments 2 and 3 open; the first, paid late, falls due with the second.
    addToTotals(t, bill("F", "F", "I", {"", "", "F"}, {{&BillAmounts::school, 300}}, {100, 110, 120}, {0, 121, 132}));
    // Both bills are returns. County and municipal are counted once, for the first bill only.
    // School is counted twice. The first bill is the full payment and the second the installment
    // one.
    EXPECT_EQ(std::tie(t.returns, t.county, t.municipal, t.school, t.fullPayment, t.installment),
              std::make_tuple(2, 1, 1, 2, 1, 1));
    EXPECT_EQ(t.installmentCount, (std::array<int, 3>{1, 1, 0}));
    // School face is 900 from the first bill plus 100 and 110 for the second bill's first two
    // installments, 1110 in all. Penalty is 990 plus 121 twice, because the first installment
    // takes the second's late amount.
    EXPECT_EQ(t.schoolFace, d(900 + 100 + 110));
    EXPECT_EQ(t.schoolPenalty, d(990 + 121 + 121));
    EXPECT_EQ(t.schoolFace, t.fullPaymentFace + t.installmentFace[0] + t.installmentFace[1] + t.installmentFace[2]);
    EXPECT_EQ(t.schoolSpecialFace, d(4));
    EXPECT_EQ(t.municipalFace, d(50)); // installments are the school's here
    // The total face is 100 + 50 + 7 + 900 + 4 + 100 + 110 = 1271.
    EXPECT_EQ(t.totalFace(), d(100 + 50 + 7 + 900 + 4 + 100 + 110));
}

TEST(SchoolProofLines, TheSchoolColumnAddsUpToItsTotal)
{
    // Only the municipal flag is paid. County, school and school special are open.
    const ReturnBill full = bill("", "F", "", {}, {{&BillAmounts::county, 1234.5}, {&BillAmounts::school, 900},
                                                  {&BillAmounts::sch1Face, 4}, {&BillAmounts::s2Face, 2}});
    QString l = returnLine(full);
    ASSERT_EQ(l.size(), 134);
    // Column 10 is blank for a full-payment bill and reads "*" for an installment bill.
    EXPECT_EQ(cols(l, 10, 10), " ");
    EXPECT_EQ(cols(l, 63, 74), "    1,234.50");
    EXPECT_EQ(cols(l, 87, 98), QString(12, ' ')); // the municipal tax is paid
    EXPECT_EQ(cols(l, 111, 122), "      900.00");
    // The total is 1,234.50 + 900.00 + 4.00 = 2,138.50. The 2.00 in s2Face is not part of it.
    EXPECT_EQ(cols(l, 123, 134), "    2,138.50"); // county, school and school special

    // Open installments go to the School column even when the school tax reads zero.
    for (double school : {300.0, 0.0}) {
        // Installment 1 is paid and 2 and 3 are open, so School and Total show 20 + 30 = 50, with
        // either school value.
        const ReturnBill inst = bill("F", "F", "I", {"F", "", ""}, {{&BillAmounts::school, school}}, {10, 20, 30});
        l = returnLine(inst);
        EXPECT_EQ(cols(l, 10, 10), "*");
        EXPECT_EQ(cols(l, 111, 122), "       50.00");
        EXPECT_EQ(cols(l, 123, 134), "       50.00");
        Totals t;
        addToTotals(t, inst);
        EXPECT_EQ(t.schoolFace, d(50));
    }

    const returnsproof::Captions c = returnsproof::captionsFor("12", "3", "ELM", "T", QString("HYDRANT"));
    const QStringList h = schoolproof::headingLines(c, 1, QDate(2015, 7, 9));
    // Heading lines match the 134-character width of a return line, so their columns line up.
    for (const QString &line : h) EXPECT_EQ(line.size(), 134);
    EXPECT_TRUE(h[2].endsWith("   HYDRANT      School       Total"));
    EXPECT_TRUE(h[3].endsWith("Face        Face        Face        Face"));
    Totals t;
    t.schoolFace = d(1110);
    // The school face total lands in the School column of the second totals line.
    EXPECT_EQ(cols(schoolproof::totalsLines(t)[1], 109, 122), "      1,110.00");
}

// The run over stored bills, through the school edition's window.
class SchoolProofWindow : public ReportDb {
protected:
    SchoolProofWindow()
    {
        // Gives district 12 ward 3 a special tax named LIGHTS, which the printed proof is expected
        // to show.
        insertRow("Spectax", {{"District", "12"}, {"Ward", "3"}, {"TaxKey", "0"}, {"Desc1", "LIGHTS"}});
    }
    static std::shared_ptr<RecordedDocument> preview()
    {
        // Draws the proof straight from the stored bills onto landscape letter pages, apart from
        // the window, so it can be compared with what the window prints.
        auto doc = std::make_shared<RecordedDocument>();
        RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape), doc);
        returnsproof::Totals totals;
        const auto end = returnsproof::drawReturnsProof(s, returnsproof::loadCaptions(),
                                                        returnsproof::loadWalk(rules()), true, totals, {}, rules());
        EXPECT_EQ(end, returnsproof::RunEnd::Complete);
        return doc;
    }
};

TEST_F(SchoolProofWindow, PrintAndPreviewListTheSameBillsOnEveryPage)
{
    {
        // The 420 inserts run in one transaction, committed before the window opens.
        Transaction t;
        // arg(n, 5) pads bill numbers on the left to five characters, so 1000 + i gives " 1000" to
        // " 1419".
        for (int i = 0; i < 420; ++i)
            addBill(QStringLiteral("%1").arg(1000 + i, 5), QStringLiteral("%1").arg(100000 + i), "MANY", 1, 1,
                    {{"School", 10000}}, {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", " "}});
        t.commit();
    }
    // An installment bill, an adjusted bill with special tax 3, a bill whose school tax is paid.
    addBill("   10", "000010", "INSTALLMENTS", 1, 1, {{"School", 30000}, {"Payment1", 10000}, {"Payment2", 10000}},
            {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", ""},
             {"Pay3Flag", "F"}});
    addBill("   11", "000011", "ADJUSTED", 1, 1, {{"Twp", 99900}}, {{"CPayFlag", "F"}, {"SPayFlag", ""}});
    // Version 3 of bill 11 replaces its amounts: municipal 50.00 and special 3 face 7.00, total
    // 57.00.
    addVersion("   11", "000011", 3, "2015-07-01", "", 1, 1, {{"Twp", 5000}, {"S3Face", 700}});
    addBill("   12", "000012", "SCHOOL PAID", 1, 1, {{"County", 5000}}, {{"SPayFlag", "F"}});
    auto *w = new frmREPrintReturnsProof(rules());
    show(*w);
    const auto shown = preview();
    w->cmdPrint_Click();
    const auto printed = PrintJobs::last();
    ASSERT_TRUE(printed);
    ASSERT_EQ(messages->texts(), QStringList{"Printing Complete."});
    // 420 bills run to more than nine pages.
    EXPECT_GT(printed->pageCount(), 9);
    // The preview may break its pages a line earlier, so it can have more pages but not fewer.
    EXPECT_GE(shown->pageCount(), printed->pageCount());

    // Everything but the page headings, which the preview may break a line earlier.
    const auto body = [](const RecordedDocument &doc) {
        QStringList out;
        for (const QString &t : allTexts(doc))
            if (!t.isEmpty() && !t.startsWith("Date: ") && !t.startsWith("-----") && !t.startsWith("Bill       ")
                && !t.startsWith("Number     "))
                out << t;
        return out;
    };
    EXPECT_EQ(body(*shown), body(*printed));
    const QStringList texts = allTexts(*printed);
    EXPECT_FALSE(texts.join('\n').contains("SCHOOL PAID"));
    // Bill numbers begin the line, so "   10 " finds the installment bill. Its paid first
    // installment leaves 200.00 − 100.00 = 100.00 in School.
    const QString inst = texts.filter(QRegularExpression("^   10 ")).value(0);
    EXPECT_EQ(cols(inst, 10, 10), "*");
    EXPECT_EQ(cols(inst, 111, 122), "      100.00");
    // Bill 11's line carries its version as "-03".
    const QString adjusted = texts.filter(QRegularExpression("^   11-03")).value(0);
    EXPECT_EQ(cols(adjusted, 87, 98), "       50.00");
    EXPECT_EQ(cols(adjusted, 123, 134), "       57.00");
    // 420 × 100.00 + 100.00 + 57.00 = 42,157.00. The school-paid bill adds nothing.
    EXPECT_TRUE(texts.contains("              Total Face Amount:      42,157.00")) << texts.filter("Total Face").join('|').toStdString();
    for (const char *t : {"School - Full Payments", "School - Installments", "SCH LIB", "LIGHTS"})
        EXPECT_TRUE(texts.contains(t)) << t;
}

} // namespace

// The summary page with special tax names at their full ten characters and
// totals near and past a billion: every heading and figure clear of the
// next column's, nothing cut.
TEST(SchoolProofSummary, LongSpecialTaxNamesAndLargeTotalsKeepTheirColumns)
{
    const struct {
        const char *special, *schoolSpecial;
        double each;
    } cases[] = {
        {"FIRE PROTN", "SCH LIBRRY", 1234.56},
        {"MMMMMMMMMM", "WWWWWWWWWW", 999999999.99},
        {"HYDRANT TX", "AMBULANCES", 649999999.99},
    };
    for (const auto &c : cases) {
        returnsproof::Captions captions =
            returnsproof::captionsFor("12", "3", "PELLISFORD TOWNSHIP", "T", QString::fromLatin1(c.special));
        captions.schoolSpecialName = QString::fromLatin1(c.schoolSpecial);
        Totals t;
        // Every count is 1, and each listed face and penalty gets the same amount. Near a billion,
        // several of those totals add to more than two billion.
        t.county = t.municipal = t.school = t.fullPayment = t.installment = 1;
        for (Money *m : {&t.countyFace, &t.countyPenalty, &t.libraryFace, &t.municipalFace, &t.municipalPenalty,
                         &t.special1Face, &t.special1Penalty, &t.fullPaymentFace, &t.fullPaymentPenalty,
                         &t.schoolSpecialFace, &t.schoolSpecialPenalty, &t.installmentFace[0], &t.installmentPenalty[0]})
            *m = d(c.each);
        RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape, 360));
        schoolproof::drawSummaryPage(s, t, captions);
        // The document is read only after endDoc.
        s.endDoc();
        // collisions returns one text per overlap, so an empty join means nothing overlaps.
        EXPECT_EQ(testsupport::collisions(*s.document()).join('\n').toStdString(), "") << c.special;
        for (const char *name : {c.special, c.schoolSpecial})
            EXPECT_TRUE(s.document()->containsText(QString::fromLatin1(name))) << name;
    }
}
