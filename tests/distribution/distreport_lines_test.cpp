// The lines of the distribution reports, worked out without drawing.
#include <QDate>
#include <gtest/gtest.h>
#include "collisions.h"
#include "distreport_body.h"
#include "distreport_municipal.h"
#include "distreport_refunds.h"
#include "distreport_testing.h"
#include "printsurface.h"

using namespace distreport;
using namespace disttest;

namespace {
// Fixed so headings read "Date: 07/09/2015" on any run day.
const QDate kToday(2015, 7, 9);

// The tax year and municipality are fixed for every test. btFlag "T" captions the municipal
// columns "Township" and "B" captions them " Borough".
Collector collector(const QString &district, const QString &ward, QStringList specials = {},
                    const QString &btFlag = QStringLiteral("T"))
{
    Collector c;
    c.district = district;
    c.ward = ward;
    c.taxYear = QStringLiteral("2015");
    c.municipality = QStringLiteral("ELM TOWNSHIP");
    c.btFlag = btFlag;
    c.specialTaxes = std::move(specials);
    return c;
}

MunicipalReport municipal(const Collector &c, Surface surface = Surface::Printer)
{
    return MunicipalReport(surface, MunicipalHeading{c, QStringLiteral("07"), {"06/01/2015", "06/30/2015"}});
}

// The row of the worked example: face, a discount, a special tax with its discount, a second special tax.
DetailRow example()
{
    // Amounts in cents: Twp $100.00, DTwp -$2.00, S1Face $10.00, DS1Face -$0.20, S2Face $5.00. The
    // due total is 100 - 2 + 10 - 0.20 + 5 = 112.80.
    return row("201506150001", {{"Twp", 10000}, {"DTwp", -200}, {"S1Face", 1000}, {"DS1Face", -20}, {"S2Face", 500}});
}
} // namespace

// District 35 ward 0 has its own column layout. Any other district, here 03-5, uses the general
// one.
TEST(MunicipalLines, DetailAndTotalsAmountsFollowTheDistrictLayout)
{
    const struct {
        const char *district, *ward;
        const char *fourth;        // detail and totals: S2Face in "350", else DS1Face + PS1Face
        const char *totalsSecond;  // "350": every discount and penalty of the first three taxes
    } cases[] = {{"35", "0", "        5.00", "       -2.20"}, {"03", "5", "        -.20", "       -2.00"}};
    for (const auto &c : cases) {
        MunicipalReport r = municipal(collector(c.district, c.ward, {"LIGHTS", "HYDRANT"}));
        const QString line = r.detailLine(example());
        // cols counts from 1 with both ends included, so each amount field is 12 characters wide
        // and the last ends at column 149.
        ASSERT_EQ(line.size(), 149) << c.district;
        EXPECT_EQ(cols(line, 86, 97), "      100.00");
        EXPECT_EQ(cols(line, 99, 110), "       -2.00"); // the detail line keeps the municipal discount alone
        EXPECT_EQ(cols(line, 112, 123), "       10.00");
        // In the 35-0 layout the fourth column is S2Face, $5.00. Elsewhere it is DS1Face plus
        // PS1Face, -$0.20.
        EXPECT_EQ(cols(line, 125, 136), c.fourth);
        EXPECT_EQ(cols(line, 138, 149), "      112.80");

        // Both totals start at zero so the one example row alone makes the section totals line.
        r.clearSectionTotals();
        r.clearGrandTotals();
        r.addToTotals(example());
        const QString totals = r.sectionTotalsLine();
        ASSERT_EQ(totals.size(), 149);
        EXPECT_EQ(cols(totals, 1, 71), QStringLiteral("               ***  Totals  ***      Number Of Transactions") + "     "
                                           + "      1");
        // In the 35-0 layout the totals' second column gathers DTwp and DS1Face, -2.00 - 0.20 =
        // -2.20. Elsewhere it keeps -2.00.
        EXPECT_EQ(cols(totals, 99, 110), c.totalsSecond);
        EXPECT_EQ(cols(totals, 125, 136), c.fourth);
        EXPECT_EQ(cols(totals, 138, 149), "      112.80");
    }
}

TEST(MunicipalLines, KeysOfTheDetailLine)
{
    const struct {
        const char *bill;
        int adjNo;
        const char *field;
    } bills[] = {{"  123", 0, "  123      "}, {"A0123", 12, "A0123-12   "}, {"  123", 3, "  123-03   "}};
    // billField pads to 11 characters and adds "-" and a two-digit adjustment number only when
    // adjNo is nonzero, so 3 gives "  123-03   ".
    for (const auto &b : bills) EXPECT_EQ(billField(QString::fromLatin1(b.bill), b.adjNo), QString::fromLatin1(b.field));

    DetailRow r = example();
    r.name = QStringLiteral("A NAME OF MORE THAN THIRTY CHARACTERS");
    const QString line = municipal(collector("12", "3")).detailLine(r);
    EXPECT_EQ(cols(line, 14, 19), "100200");
    EXPECT_EQ(cols(line, 22, 36), "12345-678-90123");
    EXPECT_EQ(cols(line, 38, 49), "201506150001");
    // The name is cut to 30 characters and padded to the 33-character field.
    EXPECT_EQ(cols(line, 53, 85), "A NAME OF MORE THAN THIRTY CHA   ");
    // Zero prints as ".00" and a void turns every sign.
    const QString voided = municipal(collector("12", "3")).detailLine(voidOf(example()));
    EXPECT_EQ(cols(voided, 86, 97), "     -100.00");
    EXPECT_EQ(cols(voided, 99, 110), "        2.00");
    // An empty row totals zero, printed without a leading zero as ".00".
    EXPECT_EQ(cols(municipal(collector("12", "3")).detailLine(row("201506150002", {})), 138, 149), "         .00");
    EXPECT_EQ(amountField(cents(-123450)), "   -1,234.50");
    // Amount fields are 12 wide and count fields 7 wide, both with thousands separators.
    EXPECT_EQ(countField(1000), "  1,000");
}

TEST(MunicipalHeading, TitlesStandWhereEachSurfaceAndSectionPutsThem)
{
    const struct {
        Section section;
        Surface surface;
        int typeAt; // first character of "Township"
        int page;
        const char *pageField;
    } cases[] = {{Section::Receipts, Surface::Printer, 98, 1, "   1"},
                 {Section::Receipts, Surface::Preview, 97, 1, "   1"},
                 {Section::Voided, Surface::Printer, 101, 12, "  12"},
                 {Section::Voided, Surface::Preview, 101, 2, "   2"},
                 {Section::GrandTotals, Surface::Preview, 104, 3, "   3"}};
    // The first character of "Township" moves with section and surface: receipts at 98 on the
    // printer and 97 in preview, voided at 101, grand totals in preview at 104. The page number
    // sits right-aligned in four characters.
    for (const auto &c : cases) {
        const QStringList lines = municipal(collector("12", "3"), c.surface).heading(c.section, c.page, kToday);
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines[0].size(), 149);
        EXPECT_TRUE(lines[0].startsWith("Date: 07/09/2015"));
        EXPECT_EQ(cols(lines[0], c.typeAt, c.typeAt + 7), "Township") << c.typeAt;
        EXPECT_EQ(cols(lines[0], 140, 149), QStringLiteral("Page: ") + c.pageField);
        EXPECT_EQ(lines[1], QStringLiteral("12-3 ELM TOWNSHIP                                   Distribution #07 from "
                                           "06/01/2015 To 06/30/2015"));
        EXPECT_EQ(lines[2], rule());
        EXPECT_EQ(lines[5], rule());
        EXPECT_EQ(lines[6], "");
    }
}

TEST(MunicipalHeading, CaptionsOfBothLayoutsWithAndWithoutSpecialTaxes)
{
    // One named special tax in the general layout gets a face column and a disc/pen column.
    const QStringList other = municipal(collector("03", "5", {"LIGHTS"})).heading(Section::Receipts, 1, kToday);
    EXPECT_EQ(other[3].size(), 149);
    EXPECT_EQ(other[4].size(), 148);
    EXPECT_EQ(cols(other[3], 89, 96), "Township");
    EXPECT_EQ(cols(other[3], 106, 149), "Disc/         LIGHTS      Disc/        Total");
    EXPECT_EQ(cols(other[4], 93, 148), "Face          Pen         Face          Pen          Due");
    EXPECT_EQ(cols(other[4], 1, 70), "Number       Number      Number         Number                   Name ");

    const QStringList none = municipal(collector("03", "5", {})).heading(Section::Receipts, 1, kToday);
    // With no special taxes the special tax columns are blank, not removed, so later columns keep
    // their place.
    EXPECT_EQ(cols(none[3], 116, 136), QString(21, ' '));
    EXPECT_EQ(cols(none[4], 119, 135), QString(17, ' '));

    // In the 35-0 layout each named special tax gets a face column only, with no disc/pen column.
    const QStringList l350 = municipal(collector("35", "0", {"LIGHTS", "HYDRANT"})).heading(Section::Receipts, 1, kToday);
    EXPECT_EQ(l350[3].size(), 149);
    EXPECT_EQ(cols(l350[3], 106, 149), "Disc/        LIGHTS       HYDRANT      Total");
    EXPECT_EQ(cols(l350[4], 119, 149), "Face          Face          Due");
    // A borough is right-aligned over the face column.
    EXPECT_EQ(cols(municipal(collector("12", "3", {}, "B")).heading(Section::Receipts, 1, kToday)[3], 89, 96), " Borough");
}

TEST(MunicipalTotals, EachRowFeedsTheTotalsItsFlagsSelect)
{
    // The lambda sets the municipal pay flag and, for each of the three installments, its flag,
    // face payment and penalty payment.
    const auto with = [](DetailRow r, const char *tFlag, std::array<const char *, 3> inst = {"", "", ""},
                         std::array<qint64, 3> face = {0, 0, 0}, std::array<qint64, 3> pen = {0, 0, 0}) {
        r.tPayFlag = QString::fromLatin1(tFlag);
        for (int n = 0; n < 3; ++n) {
            r.payFlag[n] = QString::fromLatin1(inst[n]);
            r.payment[n] = cents(face[n]);
            r.penPayment[n] = cents(pen[n]);
        }
        return r;
    };
    MunicipalTotals t;

    // The void of a face payment counts one and takes its face away.
    t.add(voidOf(with(row("1", {{"Twp", 10000}}), "F")));
    EXPECT_EQ(t.secCount, 1);
    EXPECT_EQ(t.sumCountF, 1);
    EXPECT_EQ(t.sumTwpF, cents(-10000));

    // An installment paid on time adds its face, not the row's period count.
    t = {};
    // With "I", the on-time installment at index 1 adds its own payment to the installment and
    // face sums. The row is not counted as a face-only transaction.
    t.add(with(row("2", {{"Twp", 10000}}), "I", {"", "F", ""}, {0, 10000, 0}));
    EXPECT_EQ(t.sumCountF, 0);
    EXPECT_EQ(t.instCountF, 1);
    EXPECT_EQ(t.instF, cents(10000));
    EXPECT_EQ(t.inst[1], cents(10000));
    EXPECT_EQ(t.sumTwpF, cents(10000));

    // Two late installments: each one's own face once in the penalty period.
    t = {};
    // Two late installments count two and add 5000 + 6000 = 11000 of face and 500 + 600 = 1100 of
    // penalty, not the row's Twp twice.
    t.add(with(row("3", {{"Twp", 11000}}), "I", {"P", "P", ""}, {5000, 6000, 0}, {500, 600, 0}));
    EXPECT_EQ(t.instCountP, 2);
    EXPECT_EQ(t.instP, cents(11000));
    EXPECT_EQ(t.instPen, cents(1100));
    EXPECT_EQ(t.sumTwpP, cents(11000));
    EXPECT_EQ(t.instPenalty[0], cents(500));

    // Installment columns copied onto a municipal part paid at face are not
    // the municipality's money.
    t = {};
    // With "F" on the municipal part, the installment columns are ignored and the face sum takes
    // Twp.
    t.add(with(row("7", {{"Twp", 10000}}), "F", {"F", "", ""}, {5000, 0, 0}));
    EXPECT_EQ(t.instCountF, 0);
    EXPECT_EQ(t.sumTwpF, cents(10000));

    // Three on time.
    t = {};
    // The face sum comes from the three installment payments, 100 + 200 + 300 = 600, even though
    // the row has no Twp column.
    t.add(with(row("4", {}), "I", {"F", "F", "F"}, {100, 200, 300}));
    EXPECT_EQ(t.instCountF, 3);
    EXPECT_EQ(t.sumTwpF, cents(600));

    // The third special tax reaches only the section and grand sums; "f" matches no period.
    t = {};
    // S3Face lands at section index 9 and DS3Face at grand index 10. Lower-case "f" matches no
    // period, so no period count or sum moves.
    t.add(with(row("5", {{"S3Face", 700}, {"DS3Face", -7}}), "f"));
    EXPECT_EQ(t.sec[9], cents(700));
    EXPECT_EQ(t.grand[10], cents(-7));
    EXPECT_EQ(t.sumCountF + t.sumCountD + t.sumCountP, 0);
    EXPECT_EQ(t.sumTwpF + t.sumTwpD + t.sumTwpP, Money());

    // Clearing the section keeps the grand totals, and the other way round.
    t.clearSection();
    EXPECT_EQ(t.secCount, 0);
    EXPECT_EQ(t.grandCount, 1);
    t.add(row("6", {}));
    t.clearGrand();
    EXPECT_EQ(t.secCount, 1);
    EXPECT_EQ(t.grandCount, 0);
}

TEST(MunicipalSummary, PeriodBlocksAndTheInstallmentColumnStandLevel)
{
    // A borough, so the summary rows read "Borough:". Three rows, one per period, with the face
    // row voided.
    MunicipalReport r = municipal(collector("12", "3", {}, "B"));
    r.clearSectionTotals();
    r.clearGrandTotals();
    DetailRow d = row("1", {{"Twp", 10000}, {"DTwp", -200}});
    d.tPayFlag = "D";
    DetailRow p = row("2", {{"Twp", 5000}, {"PTwp", 500}});
    p.tPayFlag = "P";
    DetailRow f = row("3", {{"Twp", 2000}});
    f.tPayFlag = "F";
    for (const DetailRow &x : {d, p, voidOf(f)}) r.addToTotals(x);

    // The grand total is (100 - 2) + (50 + 5) - 20 = 133.00. The borough face column is 100 + 50 -
    // 20 = 130.00.
    const TotalsPage page = r.grandTotals();
    ASSERT_EQ(page.top.size(), 6);
    EXPECT_EQ(cols(page.top[3], 1, 71), QStringLiteral("        ***  Grand  Totals  ***      Number Of Transactions     ")
                                            + "      3");
    EXPECT_EQ(cols(page.top[3], 138, 149), "      133.00");
    // Left and right columns are the same length so their lines print side by side.
    ASSERT_EQ(page.left.size(), 40);
    ASSERT_EQ(page.right.size(), 40);
    EXPECT_EQ(page.left[3], "  Summary Totals:            3 Transactions");
    EXPECT_EQ(page.left[7], "         Borough:        -2.00       130.00         5.00       133.00");
    EXPECT_EQ(page.left[9], "   Total Borough:        -2.00       130.00         5.00       133.00");
    EXPECT_EQ(page.left[13], "       Face Only:            1 Transactions");
    EXPECT_EQ(page.left[17], "         Borough:       -20.00");
    EXPECT_EQ(page.left[27], "         Borough:       100.00        -2.00        98.00");
    // The penalty block: face 50.00 plus PTwp 5.00 gives 55.00.
    EXPECT_EQ(page.left[39], "   Total Penalty:        50.00         5.00        55.00");
    // The installment column beside the summary and the period blocks.
    EXPECT_EQ(page.left[5], summary::kDiscFacePenTotal);
    EXPECT_EQ(page.right[5], "Payment #1 Distributed          .00");
    EXPECT_TRUE(page.right[13].startsWith(" Inst. Face Only:"));
    EXPECT_TRUE(page.left[13].startsWith("       Face Only:"));
    EXPECT_TRUE(page.right[33].startsWith(" Inst. Pen. Only:"));
    EXPECT_TRUE(page.left[33].startsWith("    Penalty Only:"));
    // No installments were added, so the right column's blocks are zero.
    EXPECT_EQ(page.right[39], "   Total Penalty:          .00          .00          .00");

    // Named special taxes add a line to every block of the left column only.
    MunicipalReport two = municipal(collector("12", "3", {"LIGHTS", "HYDRANT", "PARK"}));
    two.clearGrandTotals();
    two.addToTotals(row("4", {{"S3Face", 100}}));
    const TotalsPage withSpecials = two.grandTotals();
    EXPECT_EQ(withSpecials.left.size(), 48);
    EXPECT_EQ(withSpecials.right.size(), 40);
    EXPECT_EQ(withSpecials.left[8], "          LIGHTS:          .00          .00          .00          .00");
    // The third special tax has no row but is in the grand totals line and the summary's total.
    EXPECT_EQ(cols(withSpecials.top[3], 138, 149), "        1.00");
    // S3Face's 100 cents appear as 1.00 in the township face and total.
    EXPECT_EQ(withSpecials.left[11], "  Total Township:          .00         1.00          .00         1.00");
}

TEST(BodyLines, HeadingsOfTheSchoolAndCountyReports)
{
    const BodyHeading h{collector("12", "3"), QStringLiteral("05"), {"03/01/2015", "04/15/2015"}};
    const struct {
        bool school;
        Section section;
        int titleAt;
        const char *endsWith;
    } cases[] = {{true, Section::Receipts, 48, "Report - School"},
                 {true, Section::Voided, 44, "Report - School"},
                 {false, Section::Voided, 45, "Report - County"},
                 {false, Section::GrandTotals, 42, "Grand Totals - County"}};
    for (const auto &c : cases) {
        const QStringList lines = c.school ? SchoolReport(h).heading(c.section, 4, kToday)
                                           : CountyReport(h).heading(c.section, 4, kToday);
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines[0].size(), 149);
        EXPECT_EQ(lines[0].indexOf("Tax Collector") + 1, c.titleAt);
        EXPECT_TRUE(lines[0].trimmed().contains(c.endsWith));
        EXPECT_EQ(cols(lines[0], 140, 149), "Page:    4");
        EXPECT_EQ(lines[1].size(), c.school ? 97 : 98);
        EXPECT_EQ(lines[1].indexOf("05 from 03/01/2015 To 04/15/2015") + 1, c.school ? 66 : 67);
        EXPECT_EQ(lines[3].size(), 149);
        EXPECT_EQ(lines[4].size(), 148);
    }
    const QStringList school = SchoolReport(h).heading(Section::Receipts, 1, kToday);
    EXPECT_EQ(cols(school[3], 86, 149), "      School        Disc/       School        Disc/        Total");
    EXPECT_EQ(cols(school[4], 86, 148), "       Face          Pen         Debt          Pen          Due");
    const QStringList county = CountyReport(h).heading(Section::Receipts, 1, kToday);
    EXPECT_EQ(cols(county[3], 86, 149), "      County        Disc/      Library        Disc/        Total");
    EXPECT_EQ(cols(county[4], 60, 69), "      Name");
}

TEST(BodyLines, DetailLinesTotalTheBodysColumns)
{
    const BodyHeading h{collector("12", "3"), QStringLiteral("05"), {}};
    // The school line ignores the municipal Twp. Its total is 100.00 - 2.00 = 98.00.
    const QString school = SchoolReport(h).detailLine(row("201506150003", {{"School", 10000}, {"DSchool", -200}, {"Twp", 999}}));
    EXPECT_EQ(cols(school, 86, 149), "      100.00        -2.00          .00          .00        98.00");
    // The county special tax is in the total only.
    const QString county =
        CountyReport(h).detailLine(row("201506150004", {{"County", 10000}, {"Library", 1000}, {"PLibrary", 50}, {"C1Face", 1000}}));
    // The county line totals County 100.00, Library 10.00, PLibrary 0.50 and C1Face 10.00, giving
    // 120.50.
    EXPECT_EQ(cols(county, 86, 149), "      100.00          .00        10.00          .50       120.50");
}

TEST(SchoolTotals, InstallmentsFeedBucketsOncePerRowAndTheirOwnFace)
{
    // School is set to the sum of the three installments, and each penalty payment to a tenth of
    // its face.
    const auto inst = [](const char *sFlag, std::array<const char *, 3> flags, std::array<qint64, 3> face) {
        DetailRow r = row("1", {{"School", face[0] + face[1] + face[2]}});
        r.sPayFlag = QString::fromLatin1(sFlag);
        for (int n = 0; n < 3; ++n) {
            r.payFlag[n] = QString::fromLatin1(flags[n]);
            r.payment[n] = cents(face[n]);
            r.penPayment[n] = cents(face[n] / 10);
        }
        return r;
    };
    SchoolTotals t;
    // Two on-time installments count the row once in face-only, the installments twice, and 3000 +
    // 4000 = 7000 of face.
    t.add(inst("I", {"", "F", "F"}, {0, 3000, 4000}));
    EXPECT_EQ(t.faceOnly.count, 1);
    EXPECT_EQ(t.instFaceCount, 2);
    EXPECT_EQ(t.instFace, cents(7000));
    EXPECT_EQ(t.faceOnly.first, cents(7000));
    EXPECT_EQ(t.installmentFace[2], cents(4000));

    t = {};
    // Late: penalty-only takes 7000 once, and the installment penalty is 300 + 400 = 700.
    t.add(inst("I", {"", "P", "P"}, {0, 3000, 4000}));
    EXPECT_EQ(t.penaltyOnly.count, 1);
    EXPECT_EQ(t.instPenCount, 2);
    EXPECT_EQ(t.penaltyOnly.first, cents(7000)); // not the row's school face twice
    EXPECT_EQ(t.instPenPenalty, cents(700));

    // A school part paid at face beside another body's installment: the
    // copied installment columns are not the school's money.
    t = {};
    // With school flag "F" the face comes from the School column, 5000. The installment columns
    // add nothing.
    t.add(inst("F", {"F", "", ""}, {5000, 0, 0}));
    EXPECT_EQ(t.faceOnly.count, 1);
    EXPECT_EQ(t.faceOnly.first, cents(5000));
    EXPECT_EQ(t.instFaceCount, 0);
    EXPECT_EQ(t.installmentFace[0], Money());

    t = {};
    // A blank flag counts in the grand totals only.
    t.add(inst(" ", {"", "", ""}, {0, 0, 0}));
    EXPECT_EQ(t.grand.count, 1);
    EXPECT_EQ(t.faceOnly.count + t.discountOnly.count + t.penaltyOnly.count, 0);
}

TEST(BodySummary, SchoolAndCountyPagesLineUp)
{
    const BodyHeading h{collector("12", "3"), QStringLiteral("05"), {}};
    SchoolReport school(h);
    school.clearGrandTotals();
    DetailRow s = row("1", {{"School", 10000}, {"DSchool", -200}, {"Sch1Face", 1000}});
    s.sPayFlag = "D";
    school.addToTotals(s);
    const TotalsPage sp = school.grandTotals();
    // The school pages have 46 lines per column. The installment lines stand two apart, Payment #1
    // at 5 and Payment #3 at 9.
    ASSERT_EQ(sp.left.size(), 46);
    ASSERT_EQ(sp.right.size(), 46);
    // Face 100.00 + Sch1Face 10.00 = 110.00, discount -2.00, total 108.00.
    EXPECT_EQ(sp.left[9], "    Total School:        -2.00       110.00          .00       108.00");
    EXPECT_EQ(sp.left[31], "          School:       100.00        -2.00        98.00");
    EXPECT_EQ(sp.left[33], "  Total Discount:       110.00        -2.00       108.00");
    EXPECT_TRUE(sp.right[5].startsWith("Payment #1 Distributed "));
    EXPECT_TRUE(sp.right[9].startsWith("Payment #3 Distributed "));
    EXPECT_TRUE(sp.right[15].startsWith(" Inst. Face Only:"));
    EXPECT_TRUE(sp.left[15].startsWith("       Face Only:"));
    EXPECT_TRUE(sp.right[39].startsWith(" Inst. Pen. Only:"));
    EXPECT_TRUE(sp.left[39].startsWith("    Penalty Only:"));

    CountyReport county(h);
    county.clearGrandTotals();
    DetailRow c = row("1", {{"County", 10000}, {"Library", 1000}, {"C1Face", 500}});
    c.cPayFlag = "F";
    county.addToTotals(c);
    const TotalsPage cp = county.grandTotals();
    // The county page has no right column, so top and left together hold 56 lines.
    EXPECT_EQ(cp.top.size() + cp.left.size(), 56u);
    EXPECT_TRUE(cp.right.isEmpty());
    // The grand total and the summary's total both carry the county special tax.
    EXPECT_EQ(cols(cp.top[3], 138, 149), "      115.00");
    // Face 100.00 + Library 10.00 + C1Face 5.00 = 115.00, carried by the summary line as well as
    // the total.
    EXPECT_EQ(cp.left[10], "    Total County:          .00       115.00          .00       115.00");
    EXPECT_EQ(cp.left[16], "       Face Only:            1 Transactions");
    EXPECT_EQ(cp.left[23], "      Total Face:       115.00");
    // In the discount and penalty blocks too: the blocks add up to the grand total.
    for (const char *flag : {"D", "P"}) {
        CountyReport late(h);
        late.clearGrandTotals();
        const bool discount = QLatin1String(flag) == QLatin1String("D");
        // The discount row's discounts add to -2.00 - 0.20 - 0.10 = -2.30. The penalty row's
        // penalties add to 10.00 + 1.00 + 0.50 = 11.50.
        DetailRow r = row("1", {{"County", 10000}, {"Library", 1000}, {"C1Face", 500},
                                {discount ? "DCounty" : "PCounty", discount ? -200 : 1000},
                                {discount ? "DLibrary" : "PLibrary", discount ? -20 : 100},
                                {discount ? "DC1Face" : "PC1Face", discount ? -10 : 50}});
        r.cPayFlag = flag;
        late.addToTotals(r);
        const TotalsPage lp = late.grandTotals();
        const QString total = lp.left.filter(discount ? "  Total Discount:" : "   Total Penalty:").value(0);
        EXPECT_EQ(total.simplified(), discount ? "Total Discount: 115.00 -2.30 112.70" : "Total Penalty: 115.00 11.50 126.50")
            << flag;
    }
}

TEST(RefundLines, NumberBlockAndTotals)
{
    const struct {
        const char *typed;
        const char *number; // empty: names no refund distribution
    } numbers[] = {{"1", "01"}, {"01", "01"}, {" 1", "01"}, {"0", "00"}, {"00", "00"},
                   {"", ""},    {"x", ""},    {".5", ""},   {"-1", ""},  {"1e", ""}};
    // A typed number, trimmed, with only digits is padded to two ("1" becomes "01"). An empty
    // entry, letters, a decimal, a sign or a trailing letter gives no value.
    for (const auto &n : numbers)
        EXPECT_EQ(refundDistributionNumber(QString::fromLatin1(n.typed)).value_or(QString()), QString::fromLatin1(n.number))
            << n.typed;

    RefundRow r;
    r.recNum = "201505010003";
    r.control = "100200";
    r.billNo = "  123";
    r.name = "SMITH JOHN";
    r.addr1 = "12 ELM ST";
    r.city = "YORK";
    r.state = "PA";
    r.zipCode = "17403";
    r.zipCode2 = "1234";
    r.reason = "OVERPAYMENT";
    r.refund = cents(123450);
    r.refundDate = QDate(2015, 5, 2);
    const struct {
        int adjNo;
        const char *bill;
    } bills[] = {{0, "  123    "}, {1, "  123-1  "}, {12, "  123-12 "}};
    for (const auto &b : bills) {
        r.adjNo = b.adjNo;
        const QStringList lines = refundBlock(r);
        ASSERT_EQ(lines.size(), 6);
        // The name is padded to column 50, where the right-hand column of the block starts.
        EXPECT_EQ(lines[0], QStringLiteral("SMITH JOHN") + QString(40, ' ') + "Bill #: " + b.bill + "     Control #: 100200");
    }
    const QStringList lines = refundBlock(r);
    EXPECT_EQ(lines[1].mid(50), "Receipt #: 201505010003");
    EXPECT_EQ(lines[2].mid(50), "Refund: $1,234.50");
    // "YORK PA 17403 1234" is 18 characters. The 32 spaces bring "Reason:" to column 51.
    EXPECT_EQ(lines[3], QStringLiteral("YORK PA 17403 1234") + QString(32, ' ') + "Reason: OVERPAYMENT");
    EXPECT_EQ(lines[4], "Refund Date: 05/02/2015");
    EXPECT_EQ(lines[5], QString(100, '-'));
    EXPECT_EQ(refundTotals(2, cents(150000)),
              QStringList({"", "Total Refunds Printed:               2", "  Total Refund Amount:       $1,500.00"}));
    const QStringList heading = refundHeading({"12", "3", "ELM TOWNSHIP", "01"}, 1, kToday);
    EXPECT_EQ(heading[0].size(), 100);
    EXPECT_TRUE(heading[0].endsWith("Page:    1"));
    // The refund heading is 100 wide and names the distribution with a space after "#".
    EXPECT_EQ(heading[1], "12-3 ELM TOWNSHIP                        Distribution # 01");
}

TEST(MunicipalRecorded, DistrictLayoutAndSpecialTaxesOnThePages)
{
    const struct {
        const char *district, *ward;
        QStringList specials;
        QString caption1End; // caption line 1 from "Disc/" over the municipal penalty
        const char *detailEnd;   // the last two amounts of the detail line
        int summaryLines;        // lines of the left column of the totals page
    } cases[] = {
        {"35", "0", {"LIGHTS", "HYDRANT"}, "Disc/        LIGHTS       HYDRANT      Total", "        5.00       112.80", 48},
        {"03", "5", {"LIGHTS"}, "Disc/         LIGHTS      Disc/        Total", "        -.20       112.80", 44},
        {"03", "5", {}, "Disc/" + QString(34, ' ') + "Total", "        -.20       112.80", 40},
    };
    for (const auto &c : cases) {
        MunicipalReport report(Surface::Printer, {collector(c.district, c.ward, c.specials), "07", {}});
        RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape));
        DetailRow r = example();
        r.tPayFlag = "D";
        // printedRows takes the receipts first, then the voided rows. With one receipt and no
        // voids the report fills three pages, the third holding the grand totals.
        drawDistributionReport(s, report, printedRows({r}, {}));
        const RecordedDocument &doc = *s.document();
        ASSERT_EQ(doc.pageCount(), 3);
        const QStringList page1 = doc.texts(1);
        EXPECT_EQ(cols(page1[3], 106, 149), c.caption1End) << c.district;
        const auto detail = doc.findText("201506150001");
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->page, 1);
        // The last two amounts are the layout's fourth column and the 112.80 total.
        EXPECT_TRUE(detail->text.endsWith(QString::fromLatin1(c.detailEnd))) << detail->text.toStdString();
        // The totals page: the heading, the grand totals block, then the columns.
        EXPECT_TRUE(doc.texts(3)[0].contains("Grand Totals - Township"));
        // grandTotals() is still valid after drawing.
        EXPECT_EQ(report.grandTotals().left.size(), c.summaryLines);
        EXPECT_TRUE(doc.containsText(QStringLiteral("   Discount Only:            1 Transactions")));
    }
}

// Receipts near a billion dollars, with a 30-character name, keep every
// line of every body's report on the landscape page and clear of the next.
TEST(BodyRecorded, AmountsNearABillionStayOnThePage)
{
    const BodyHeading h{collector("12", "3"), QStringLiteral("05"), {"06/01/2015", "06/30/2015"}};
    const qint64 big = 99999999999; // $999,999,999.99 in cents
    DetailRow school = row("201506150001", {{"School", big}, {"PSchool", big / 10}, {"Sch1Face", big}, {"PSch1Face", big / 10}});
    school.sPayFlag = "P";
    school.name = QStringLiteral("PELLISFORD COMMERCE CENTER LP ");
    DetailRow county = row("201506150002", {{"County", big}, {"PCounty", big / 10}, {"Library", big}, {"C1Face", big}});
    county.cPayFlag = "P";
    county.name = school.name;
    DetailRow twp = row("201506150003", {{"Twp", big}, {"PTwp", big / 10}, {"S1Face", big}, {"S2Face", big}});
    twp.tPayFlag = "P";
    twp.name = school.name;
    SchoolReport schoolReport(h);
    CountyReport countyReport(h);
    MunicipalReport municipalReport = municipal(collector("35", "0", {"LIGHTS", "HYDRANT"}));
    const struct {
        const char *body;
        DistributionReport *report;
        DetailRow row;
    } cases[] = {{"school", &schoolReport, school}, {"county", &countyReport, county}, {"municipal", &municipalReport, twp}};
    for (const auto &c : cases) {
        RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape, 360));
        // The second receipt and the void are the same row under other receipt numbers, so all
        // three lines carry the largest amounts.
        DetailRow second = c.row, voided = voidOf(c.row);
        second.recNum = QStringLiteral("201506160001");
        voided.recNum = QStringLiteral("201506010009");
        drawDistributionReport(s, *c.report, printedRows({c.row, second}, {voided}));
        s.endDoc();
        // collisions lists overlapping text on the recorded pages. An empty join means no line ran
        // into another or off the page.
        EXPECT_EQ(testsupport::collisions(*s.document()).join(QLatin1Char('\n')).toStdString(), "") << c.body;
        // Set smaller, not cut: the total of two receipts prints whole.
        EXPECT_TRUE(s.document()->containsText(QStringLiteral("999,999,999.99"))) << c.body;
    }
}
