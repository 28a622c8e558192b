// The summary figures worked out from plain data: the passes over the bill
// versions, the money rows folded by their flags, and one page's figures.
#include <gtest/gtest.h>

#include "money_literals.h"
#include "summary_figures.h"

using namespace summary;

namespace {

using testsupport::d;

// Value-initialisation leaves every other fund at zero; only County and School are set.
FundMoney county(double amount, double school = 0)
{
    FundMoney m{};
    m[County] = d(amount);
    m[School] = d(school);
    return m;
}

// The leading flag is false for an ordinary adjustment version and true for an exoneration.
BillVersion adj(double c, double s = 0) { return {false, county(c, s)}; }
BillVersion exon(double c, double s = 0) { return {true, county(c, s)}; }

// One bill's road through its versions, with the county figures expected after addAdjustedBill and
// pageFigures.
struct PassCase {
    const char *name;
    AdjustedBill bill;
    int versions;
    double adjusted;
    int exonerated;
    double exoneratedAmount;
    double adjustmentsLine; // what the page's adjustments line shows
};

class AdjustmentPasses : public testing::TestWithParam<PassCase> {};

// The bill's billed face is the whole duplicate, so the page figures show what this one bill does
// to it.
TEST_P(AdjustmentPasses, CountyFigures)
{
    const PassCase &c = GetParam();
    AdjustmentFigures f;
    addAdjustedBill(f, c.bill);
    EXPECT_EQ(f.versionCount, c.versions);
    EXPECT_EQ(f.adjusted[County], d(c.adjusted));
    EXPECT_EQ(f.exoneratedCount[County], c.exonerated);
    EXPECT_EQ(f.exoneratedAmount[County], d(c.exoneratedAmount));

    SummaryData data;
    data.duplicate.taxable.bills = 1;
    data.duplicate.taxable.face = c.bill.billed;
    data.adjustments = f;
    const PageFigures p = pageFigures(data, {County, CountyBody, "COUNTY", false});
    EXPECT_EQ(p.adjustments, d(c.adjustmentsLine));
    // The net duplicate is the bill as it now stands, whatever its road.
    EXPECT_EQ(p.netDuplicateFace, c.bill.versions.back().face[County]);
    // An exonerated bill drops out of the net count: 1 - 1 = 0 in the exonerated cases.
    EXPECT_EQ(p.netDuplicateCount, 1 - c.exonerated);
}

// Traced on County: lowered_twice goes 100, 90, 80, counts 2 versions and adjusts by 80 - 100 =
// -20; adjusted_to_zero counts as an exoneration of 100 and its line shows 0; exonerated_only
// counts no version and no adjustment; lowered_then_exonerated counts the 80 version once,
// exonerates the full 100 and shows 0.
INSTANTIATE_TEST_SUITE_P(
    Versions, AdjustmentPasses,
    testing::Values(PassCase{"lowered_twice", {county(100), {adj(90), adj(80)}}, 2, -20, 0, 0, -20},
                    PassCase{"three_versions", {county(100), {adj(90), adj(70), adj(75)}}, 3, -25, 0, 0, -25},
                    PassCase{"adjusted_to_zero", {county(100), {adj(0)}}, 1, -100, 1, 100, 0},
                    PassCase{"zero_then_back", {county(100), {adj(0), adj(50)}}, 2, -50, 0, 0, -50},
                    PassCase{"exonerated_only", {county(100), {exon(0)}}, 0, 0, 1, 100, 0},
                    PassCase{"lowered_then_exonerated", {county(100), {adj(80), exon(0)}}, 1, -20, 1, 100, 0},
                    PassCase{"raised_from_zero", {county(0), {adj(30)}}, 1, 30, 0, 0, 30},
                    PassCase{"zero_stays_zero", {county(0), {adj(0)}}, 1, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<PassCase> &i) { return std::string(i.param.name); });

// Bill one: county 100 to 0 is an exoneration while school 200 to 150 adjusts by -50; bill two:
// county 50 to 60 adds 10, so county adjusted is -100 + 10 = -90 and versionCount is 2.
TEST(AdjustmentPasses, EachFundAndEachBillOnItsOwn)
{
    AdjustmentFigures f;
    addAdjustedBill(f, {county(100, 200), {adj(0, 150)}});
    addAdjustedBill(f, {county(50), {adj(60)}});
    EXPECT_EQ(f.versionCount, 2);
    EXPECT_EQ(f.adjusted[County], d(-90));
    EXPECT_EQ(f.adjusted[School], d(-50));
    EXPECT_EQ(f.exoneratedCount[County], 1);
    EXPECT_EQ(f.exoneratedCount[School], 0);
    EXPECT_EQ(f.exoneratedAmount[County], d(100));
}

// Flag arrays run county, municipal, school, as the c, t and s parameters do; only the County and
// School faces are set.
FlagGroup group(const char *c, const char *t, const char *s, int rows, double countyFace, double schoolFace = 0,
                std::array<const char *, 3> inst = {"", "", ""})
{
    FlagGroup g;
    g.payFlag = {c, t, s};
    g.installmentFlag = {inst[0], inst[1], inst[2]};
    g.rows = rows;
    g.face[County] = d(countyFace);
    g.face[School] = d(schoolFace);
    return g;
}

// Tallies follow the body's own pay flag: for county, disc ('D') lands at discount with 2 bills,
// pen ('P') at penalty, zero ('F') at face, and the last group, with no county flag, is left out.
TEST(MoneyRows, FoldByTheBodysFlag)
{
    MoneyTables tables;
    FlagGroup disc = group("D", "", "F", 2, 196, 300);
    disc.discount[County] = d(-4);
    disc.zeroValueRows = {0, 2, 0};
    FlagGroup pen = group("P", "", "", 1, 100);
    pen.penalty[County] = d(10);
    FlagGroup zero = group("F", "", "", 1, 0);
    zero.zeroValueRows = {1, 1, 1};
    tables[Receipts] = {disc, pen, zero, group("", "F", "", 3, 0)};
    FlagGroup voidZero = group("F", "", "", 2, -50);
    voidZero.zeroValueRows = {0, 0, 2};
    tables[VoidReceipts] = {voidZero};

    const BodyFigures c = bodyFigures(tables, CountyBody);
    EXPECT_EQ(c.tally[Receipts][AtDiscount].bills, 2);
    EXPECT_EQ(c.tally[Receipts][AtDiscount].discount[County], d(-4));
    EXPECT_EQ(c.tally[Receipts][AtPenalty].penalty[County], d(10));
    EXPECT_EQ(c.tally[Receipts][AtFace].bills, 1);
    EXPECT_EQ(c.tally[VoidReceipts][AtFace].face[County], d(-50));
    // Zero-value receipts count only where the body has a flag here: county takes zero's 1, while
    // disc's 2 municipal rows have no municipal flag and add nothing.
    EXPECT_EQ(c.zeroValueReceipts, 1);
    EXPECT_EQ(c.zeroValueVoids, 0);

    const BodyFigures t = bodyFigures(tables, MunicipalBody);
    // Only the last group has a municipal flag, so the municipal face tally holds its 3 bills.
    EXPECT_EQ(t.tally[Receipts][AtFace].bills, 3);
    // A row that paid nothing of the body is no zero-value receipt of it.
    EXPECT_EQ(t.zeroValueReceipts, 0);

    const BodyFigures s = bodyFigures(tables, SchoolBody);
    // School gets disc's 300 through its 'F' flag.
    EXPECT_EQ(s.tally[Receipts][AtFace].face[School], d(300));
    EXPECT_EQ(s.zeroValueReceipts, 0);
    // The void's 2 school zero-value rows carry no school flag, so they do not count.
    EXPECT_EQ(s.zeroValueVoids, 0);
}

// In these rows index 0 of each table holds installments paid at face ('F') and index 1 those paid
// at penalty ('P').
TEST(MoneyRows, InstallmentsCountEachInstallmentPaidForTheirOwnBody)
{
    MoneyTables tables;
    // Main edition: two municipal installments on one receipt.
    FlagGroup two = group("", "I", "", 1, 0, 0, {"F", "F", ""});
    two.payment = {d(100), d(100), Money()};
    // School edition: the third school installment late, on two receipts.
    FlagGroup late = group("", "", "I", 2, 0, 0, {"", "", "P"});
    late.payment = {Money(), Money(), d(200)};
    late.penPayment = {Money(), Money(), d(20)};
    tables[Receipts] = {two, late};
    // The distribution's rows of the municipal installments: the municipal
    // row, and the school row of the same receipt with the columns copied.
    FlagGroup municipalRow = group("", "I", "", 1, 0, 0, {"F", "F", ""});
    municipalRow.payment = two.payment;
    FlagGroup schoolRow = group("", "", "F", 1, 0, 300, {"F", "F", ""});
    schoolRow.payment = two.payment;
    tables[Distributed] = {municipalRow, schoolRow};

    const InstallmentFigures m = installmentFigures(tables, MunicipalBody);
    // Municipal counts each installment paid: two on one receipt gives count 2 and face 100 + 100
    // = 200.
    EXPECT_EQ(m[Receipts][0].count, 2);
    EXPECT_EQ(m[Receipts][0].face, d(200));
    EXPECT_EQ(m[Receipts][1].count, 0);
    EXPECT_EQ(m[Distributed][0].count, 2);
    EXPECT_EQ(m[Distributed][0].face, d(200));

    const InstallmentFigures s = installmentFigures(tables, SchoolBody);
    EXPECT_EQ(s[Receipts][0].count, 0);
    // The late school installment lands at index 1 with its two receipts, payment 200 and penalty
    // 20.
    EXPECT_EQ(s[Receipts][1].count, 2);
    EXPECT_EQ(s[Receipts][1].face, d(200));
    EXPECT_EQ(s[Receipts][1].penalty, d(20));
    EXPECT_EQ(s[VoidReceipts][0].count, 0);
    // The copied columns on the school's row are not the school's money.
    EXPECT_EQ(s[Distributed][0].count, 0);
    EXPECT_EQ(s[Distributed][0].face, Money());

    // No group has a county flag of 'I', so county gets no installments.
    EXPECT_EQ(installmentFigures(tables, CountyBody)[Receipts][0].count, 0);
}

// A school year: 100 taxable bills of 10000 school face, 46 paid in full, 30 face receipts of
// 3000, 3 voids of -150, and installments received at face, at penalty, voided and distributed.
SummaryData schoolYear()
{
    SummaryData data;
    data.duplicate.taxable = {100, county(0, 10000)};
    data.duplicate.paidBills[SchoolBody] = 46;
    Tally &face = data.bodies[SchoolBody].tally[Receipts][AtFace];
    face.bills = 30;
    face.face[School] = d(3000);
    Tally &voided = data.bodies[SchoolBody].tally[VoidReceipts][AtFace];
    voided.bills = 3;
    voided.face[School] = d(-150);
    InstallmentFigures &inst = data.installments[SchoolBody];
    inst[Receipts][0] = {12, d(1200), Money()};
    inst[Receipts][1] = {2, d(200), d(20)};
    inst[VoidReceipts][1] = {1, d(-100), d(-10)};
    inst[Distributed][0] = {10, d(1000), Money()};
    return data;
}

TEST(PageFigures, SchoolPageTakesInTheInstallments)
{
    const SummaryData data = schoolYear();
    const PageFigures p = pageFigures(data, {School, SchoolBody, "SCHOOL", true});
    // Face receipts add the installments, 30 + 12 = 42 and 3000 + 1200 = 4200; voided lines come
    // out negative, -3 and -1.
    EXPECT_EQ(p.receipts[0].count, 42);
    EXPECT_EQ(p.receipts[0].face, d(4200));
    EXPECT_EQ(p.receipts[2].count, 2);
    EXPECT_EQ(p.receipts[2].penalty, d(20));
    EXPECT_EQ(p.receipts[3].count, -3);
    EXPECT_EQ(p.receipts[5].count, -1);
    EXPECT_EQ(p.receipts[5].face, d(-100));
    // Net receipts: 42 + 2 - 3 - 1 = 40 count, 4200 + 200 - 150 - 100 = 4150 face, 20 - 10 = 10
    // penalty.
    EXPECT_EQ(p.netReceipts.count, 40);
    EXPECT_EQ(p.netReceipts.face, d(4150));
    EXPECT_EQ(p.netReceipts.penalty, d(10));
    // The balance counts the bills paid in full, not the payments.
    EXPECT_EQ(p.balanceCount, 54);
    // The face balance subtracts net receipts: 10000 - 4150 = 5850.
    EXPECT_EQ(p.balanceFace, d(10000 - 4150));
    EXPECT_EQ(p.distributed[0].count, 10);
    // Undisbursed is net less distributed: 40 - 10 = 30 and 4150 - 1000 = 3150.
    EXPECT_EQ(p.undisbursedCount, 30);
    EXPECT_EQ(p.undisbursedFace, d(3150));

    // The school special page has no installments and counts receipts.
    const PageFigures special = pageFigures(data, {Sch1Face, SchoolBody, "SCH LIB", false});
    EXPECT_EQ(special.receipts[0].count, 30);
    // Without installments the balance subtracts the net receipt count, 30 - 3 = 27.
    EXPECT_EQ(special.balanceCount, 100 - 27);

    // Main edition: the municipal installments are the municipal page's, and
    // only its; the school page keeps its own figures.
    SummaryData main = schoolYear();
    main.installments[MunicipalBody][Receipts][0] = {3, d(300), Money()};
    main.installments[MunicipalBody][Distributed][0] = {3, d(300), Money()};
    main.duplicate.paidBills[MunicipalBody] = 1;
    const PageFigures twp = pageFigures(main, {Twp, MunicipalBody, "TOWNSHIP", true});
    EXPECT_EQ(twp.receipts[0].count, 3);
    EXPECT_EQ(twp.receipts[0].face, d(300));
    // One municipal bill paid in full leaves 100 - 1 = 99; all 3 installments received were
    // distributed, so nothing is undisbursed.
    EXPECT_EQ(twp.balanceCount, 99);
    EXPECT_EQ(twp.undisbursedCount, 0);
    EXPECT_EQ(twp.undisbursedFace, Money());
    // Municipal installments leave the school page's net face at the 4150 above.
    EXPECT_EQ(pageFigures(main, {School, SchoolBody, "SCHOOL", true}).netReceipts.face, p.netReceipts.face);
}

TEST(PageFigures, AdjustmentLineOnlyWhileVersionsWereCounted)
{
    SummaryData data;
    data.duplicate.taxable = {10, county(1000)};
    data.adjustments.versionCount = 5;
    data.adjustments.adjusted[County] = d(-350);
    data.adjustments.addBack[County] = d(300);
    data.adjustments.exoneratedCount[County] = 2;
    data.adjustments.exoneratedAmount[County] = d(300);
    PageFigures p = pageFigures(data, {County, CountyBody, "COUNTY", false});
    // Adjustments are adjusted plus addBack, -350 + 300 = -50; exonerations show negated.
    EXPECT_EQ(p.adjustments, d(-50));
    EXPECT_EQ(p.exoneratedCount, -2);
    EXPECT_EQ(p.exoneratedFace, d(-300));
    EXPECT_EQ(p.netDuplicateCount, 8);
    // Net duplicate: 10 - 2 = 8 bills and 1000 - 50 - 300 = 650.
    EXPECT_EQ(p.netDuplicateFace, d(650));

    data.adjustments.versionCount = 0;
    data.adjustments.adjusted[County] = Money();
    data.adjustments.addBack[County] = Money();
    p = pageFigures(data, {County, CountyBody, "COUNTY", false});
    EXPECT_EQ(p.adjustments, Money());
    // With no versions counted the adjustments line is zero, leaving 1000 - 300 = 700.
    EXPECT_EQ(p.netDuplicateFace, d(700));
}

TEST(PageFigures, PagesFollowTheNamedTaxes)
{
    Labels l;
    l.municipalityKind = "BOROUGH";
    l.municipalSpecialNames = {"FIRE", "", "A VERY LONG NAME"};
    l.schoolSpecialName = "   ";
    std::vector<QString> labels;
    for (const SummaryPage &p : pagesOf(l)) labels.push_back(p.label);
    // Labels are padded or cut to ten characters; the empty municipal special name and the
    // all-space school special name give no page.
    EXPECT_EQ(labels, (std::vector<QString>{"COUNTY    ", "BOROUGH   ", "FIRE      ", "A VERY LON", "SCHOOL    "}));
    // The third municipal name keeps its own fund, S3Face, though the second is empty.
    EXPECT_EQ(pagesOf(l)[3].fund, S3Face);

    l.countySpecialName = "LIBRARY2";
    l.schoolSpecialName = "SCH LIB";
    l.municipalSpecialNames = {"", "", ""};
    l.municipalityKind.clear();
    // A county special name adds its page after county, and an empty municipality kind still gives
    // the municipal page, with a blank label.
    const std::vector<SummaryPage> pages = pagesOf(l);
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[1].fund, C1Face);
    EXPECT_EQ(pages[2].label, QString(10, ' '));
    EXPECT_EQ(pages[4].fund, Sch1Face);
    // The school special page comes last and belongs to the school body.
    EXPECT_EQ(pages[4].body, SchoolBody);
}

} // namespace
