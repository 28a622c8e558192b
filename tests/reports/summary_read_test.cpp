// The summary figures read from a small year: adjusted, exonerated, added and
// non-taxable bills, receipts at every period, a void, installments and a
// distribution. Each page must balance against the bills as they now stand.
#include <gtest/gtest.h>

#include "db.h"
#include "summary_read.h"
#include "testdb.h"

using namespace summary;
using testdb::insertRow;

namespace {

// Scales whole dollars by 10000 for a money column, so m(7) writes 70000. What the code reads back
// is compared with d, the same dollars as Money.
QVariant m(int dollars) { return QVariant::fromValue<qlonglong>(qlonglong(dollars) * 10000); }
Money d(int dollars) { return Money::fromDollars(dollars); }

// Inserts a master bill in district 12, ward 3 with its county and school face and its pay flags.
// A blank flag is a single space. Control is "C" plus the trimmed number, e.g. "C1" for "    1".
void bill(const QString &no, int county, int school, const QString &cFlag = " ", const QString &sFlag = " ")
{
    insertRow("TCMaster", {{"District", "12"}, {"Ward", "3"}, {"BillNo", no}, {"Control", "C" + no.trimmed()},
                           {"County", m(county)}, {"School", m(school)}, {"CPayFlag", cFlag}, {"SPayFlag", sFlag}});
}
// Adds one adjustment version of a bill. Bill 2's versions 1 and 2 take its county from 100 to 90
// and then to 80, and the county page counts only the drop to 80.
void version(const QString &no, int adjNo, const QString &flag, int county, int school)
{
    insertRow("TCAdjust", {{"BillNo", no}, {"AdjNo", adjNo}, {"AdjFlag", flag}, {"County", m(county)},
                           {"School", m(school)}});
}

class SummaryYear : public testing::Test {
protected:
    // The db member is built before this body runs, so each test gets its own fresh database
    // holding this year.
    SummaryYear()
    {
        insertRow("tbl_District", {{"District", "12"}, {"Ward", "3"}});
        insertRow("tbl_Twpboro", {{"District", "12"}, {"Ward", "3"}, {"Twpboro", "ELM"}, {"BTFlag", "T"}});
        // The row for district 00 gives the name of the page that follows COUNTY, and the 12/3 row
        // gives the name of the page that follows SCHOOL.
        insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"S1TaxName", "CNTY LIB"}});
        insertRow("Millfile", {{"District", "12"}, {"Ward", "3"}, {"S1TaxName", "SCH LIB"}});
        // Spectax keys are inserted 2 before 1, yet HYDRANT (key 1) comes before SEWER in the page
        // order, so pages follow the key and not the insertion order.
        insertRow("Spectax", {{"District", "12"}, {"Ward", "3"}, {"TaxKey", "2"}, {"Desc1", "SEWER"}});
        insertRow("Spectax", {{"District", "12"}, {"Ward", "3"}, {"TaxKey", "1"}, {"Desc1", "HYDRANT"}});

        // Paid in one receipt: county at face, school at discount; distributed.
        bill("    1", 100, 200, "F", "D");
        // The same columns go into the receipt and the distribution, so bill 1 counts as both
        // collected and disbursed. Its DSchool of -4 reappears as the school page's
        // receipts[1].discount.
        const testdb::Columns paid = {{"Recnum", "201504010001"}, {"BillNo", "    1"}, {"CPayFlag", "F"},
                                      {"SPayFlag", "D"}, {"County", m(100)}, {"School", m(200)},
                                      {"DSchool", m(-4)}};
        insertRow("TCReceipt", paid);
        insertRow("TCDistribution", paid);
        // Lowered by an adjustment, unpaid.
        bill("    2", 100, 0);
        version("    2", 1, "A", 90, 0);
        version("    2", 2, "A", 80, 0);
        // Exonerated, and marked paid with a receipt of no value.
        bill("    3", 50, 100, "F");
        // Bill 3 is exonerated to zero. Its receipt carries no amounts, and it is the county
        // page's one zero-value receipt.
        version("    3", 1, "X", 0, 0);
        insertRow("TCReceipt", {{"Recnum", "201504010002"}, {"BillNo", "    3"}, {"CPayFlag", "F"}});
        // Adjusted to nothing.
        bill("    4", 60, 0);
        // Bill 4 is adjusted to zero, and its 60 goes to the exonerated line rather than
        // adjustments: exoneratedFace = -(50 + 60) = -110.
        version("    4", 1, "A", 0, 0);
        // Paid with penalty, then voided.
        bill("    7", 70, 0);
        // A penalty receipt for bill 7 is then voided with negated amounts. The county page shows
        // receipts[2].penalty 7 and receipts[5].count -1, and the net penalty is zero.
        const testdb::Columns late = {{"Recnum", "201504010003"}, {"BillNo", "    7"}, {"CPayFlag", "P"},
                                      {"County", m(70)}, {"PCounty", m(7)}};
        insertRow("TCReceipt", late);
        insertRow("TCVoidReceipt", {{"Recnum", "201504010003"}, {"BillNo", "    7"}, {"CPayFlag", "P"},
                                    {"County", m(-70)}, {"PCounty", m(-7)}});
        // X0001 carries nothing and is the county page's single non-taxable bill. The five taxable
        // bills give 100 + 100 + 50 + 60 + 70 = 380.
        bill("X0001", 0, 0);
        // Added; school paid in three installments, the last one late.
        insertRow("TCMaster", {{"District", "12"}, {"Ward", "3"}, {"BillNo", "A0001"}, {"Control", "CA1"}, {"County", m(40)},
                               {"School", m(90)}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"},
                               {"Pay3Flag", "P"}});
        // Only the first installment is also distributed. The second receipt pays installments 2
        // and 3 with 3 of penalty, so the school page leaves 60 undisbursed.
        const testdb::Columns first = {{"Recnum", "201504010004"}, {"BillNo", "A0001"}, {"SPayFlag", "I"},
                                       {"Pay1Flag", "F"}, {"Payment1", m(30)}, {"School", m(30)}};
        insertRow("TCReceipt", first);
        insertRow("TCDistribution", first);
        insertRow("TCReceipt", {{"Recnum", "201504010005"}, {"BillNo", "A0001"}, {"SPayFlag", "I"}, {"Pay2Flag", "F"},
                                {"Pay3Flag", "P"}, {"Payment2", m(30)}, {"Payment3", m(30)}, {"PenPayment3", m(3)},
                                {"School", m(60)}, {"PSchool", m(3)}});
    }

    // Reads the whole year afresh and returns the figures of the first page whose fund matches. A
    // missing fund records a failure and returns empty figures, so the test still runs.
    PageFigures page(Fund fund)
    {
        const SummaryData data = readSummaryData();
        for (const SummaryPage &p : pagesOf(data.labels))
            if (p.fund == fund) return pageFigures(data, p);
        ADD_FAILURE() << "no page for fund " << fund;
        return {};
    }

    testdb::TestDatabase db;
};

TEST_F(SummaryYear, PagesInOrderUnderTheirNames)
{
    std::vector<QString> labels;
    for (const SummaryPage &p : pagesOf(readLabels())) labels.push_back(p.label.trimmed());
    EXPECT_EQ(labels, (std::vector<QString>{"COUNTY", "CNTY LIB", "TOWNSHIP", "HYDRANT", "SEWER", "SCHOOL", "SCH LIB"}));
}

// The net duplicate is 380 + 40 added - 20 adjusted - 110 exonerated = 290. Net receipts are 100:
// bill 7's receipt is voided and bill 3's is worth nothing. That leaves 80 + 70 + 40 = 190 to
// collect. The one undisbursed receipt has no value.
TEST_F(SummaryYear, CountyPageBalancesAgainstTheBillsAsTheyStand)
{
    const PageFigures p = page(County);
    EXPECT_EQ(p.taxableCount, 5);
    EXPECT_EQ(p.taxableFace, d(380));
    EXPECT_EQ(p.nonTaxableCount, 1);
    EXPECT_EQ(p.addedCount, 1);
    EXPECT_EQ(p.addedFace, d(40));
    // Bill 2 lowered by 20; bill 4's 60 goes to the exonerated line.
    EXPECT_EQ(p.adjustments, d(-20));
    EXPECT_EQ(p.exoneratedCount, -2);
    EXPECT_EQ(p.exoneratedFace, d(-110));
    EXPECT_EQ(p.netDuplicateFace, d(290)); // 100 + 80 + 70 + 40
    EXPECT_EQ(p.receipts[0].count, 2);
    EXPECT_EQ(p.receipts[2].penalty, d(7));
    EXPECT_EQ(p.receipts[5].count, -1);
    EXPECT_EQ(p.netReceipts.count, 2);
    EXPECT_EQ(p.netReceipts.face, d(100));
    EXPECT_EQ(p.netReceipts.penalty, Money());
    EXPECT_EQ(p.zeroValueCount, 1);
    // Left to collect: bills 2, 7 and A0001.
    EXPECT_EQ(p.balanceFace, d(190));
    EXPECT_EQ(p.netDuplicateFace, p.netReceipts.face + p.balanceFace);
    EXPECT_EQ(p.netDisbursed.count, 1);
    EXPECT_EQ(p.undisbursedCount, 1);
    EXPECT_EQ(p.undisbursedFace, Money());
}

// School face is 200 + 100 = 300, the net duplicate is 300 + 90 added - 100 exonerated = 290, and
// receipts give 200 + 60 + 30 = 290. The disbursed 230 is bill 1's 200 plus the first
// installment's 30.
TEST_F(SummaryYear, SchoolPageTakesInTheInstallments)
{
    const PageFigures p = page(School);
    EXPECT_EQ(p.taxableFace, d(300));
    EXPECT_EQ(p.adjustments, Money());
    EXPECT_EQ(p.exoneratedCount, -1);
    EXPECT_EQ(p.netDuplicateCount, 5);
    EXPECT_EQ(p.netDuplicateFace, d(290));
    EXPECT_EQ(p.receipts[0].count, 2);
    EXPECT_EQ(p.receipts[0].face, d(60));
    EXPECT_EQ(p.receipts[1].discount, d(-4));
    EXPECT_EQ(p.receipts[2].count, 1);
    EXPECT_EQ(p.receipts[2].face, d(30));
    EXPECT_EQ(p.receipts[2].penalty, d(3));
    EXPECT_EQ(p.netReceipts.face, d(290));
    // Bills 1 and A0001 are paid in full.
    EXPECT_EQ(p.balanceCount, 3);
    EXPECT_EQ(p.balanceFace, Money());
    EXPECT_EQ(p.distributed[0].count, 1);
    EXPECT_EQ(p.distributed[1].count, 1);
    EXPECT_EQ(p.netDisbursed.face, d(230));
    EXPECT_EQ(p.undisbursedFace, d(60));
}

TEST_F(SummaryYear, AMunicipalInstallmentVoidedAfterItsDistributionLeavesNothingToDisburse)
{
    // Main edition: the municipal part's first installment, distributed, then
    // voided and the void distributed. The run keeps the void row's amounts
    // but not its installment flags.
    const testdb::Columns paid = {{"Recnum", "201504010006"}, {"BillNo", "    8"}, {"TPayFlag", "I"},
                                  {"Pay1Flag", "F"}, {"Payment1", m(30)}, {"Twp", m(30)}};
    insertRow("TCReceipt", paid);
    testdb::Columns row = paid;
    row.push_back({"CTS", "T"});
    insertRow("TCDistribution", row);
    insertRow("TCVoidReceipt", {{"Recnum", "201504010006"}, {"BillNo", "    8"}, {"TPayFlag", "I"},
                                {"Pay1Flag", "F"}, {"Payment1", m(-30)}, {"Twp", m(-30)}});
    insertRow("TCVoidDistribution", {{"CTS", "T"}, {"Recnum", "201504010006"}, {"BillNo", "    8"},
                                     {"TPayFlag", "I"}, {"Payment1", m(-30)}, {"Twp", m(-30)}});
    // The installment paid and then voided appears in receipts[0] and receipts[3], and in
    // distributed[0] and distributed[3]. These cancel, leaving nothing undisbursed.
    const PageFigures p = page(Twp);
    EXPECT_EQ(p.receipts[0].count, 1);
    EXPECT_EQ(p.receipts[3].count, -1);
    EXPECT_EQ(p.distributed[0].count, 1);
    EXPECT_EQ(p.distributed[3].count, -1);
    EXPECT_EQ(p.distributed[3].face, d(-30));
    EXPECT_EQ(p.undisbursedCount, 0);
    EXPECT_EQ(p.undisbursedFace, Money());
    // The school page takes none of it.
    EXPECT_EQ(page(School).netDisbursed.face, d(230));
}

TEST_F(SummaryYear, NothingCollectedLeavesTheWholeDuplicate)
{
    // No bill has a municipal amount, so six bills remain as the balance at zero face.
    const PageFigures p = page(Twp);
    EXPECT_EQ(p.netDuplicateCount, 6);
    EXPECT_EQ(p.netDuplicateFace, Money());
    EXPECT_EQ(p.netReceipts.count, 0);
    EXPECT_EQ(p.balanceCount, 6);
    EXPECT_EQ(p.undisbursedCount, 0);
}

TEST_F(SummaryYear, MunicipalityWordFollowsTheFlagOnEveryRun)
{
    for (const auto &[flag, word] : std::vector<std::pair<QString, QString>>{
             {"B", "BOROUGH"}, {"C", "CITY"}, {"Q", ""}, {"T", "TOWNSHIP"}}) {
        // Writes each flag to every tbl_Twpboro row and then rereads the labels. The unlisted flag
        // Q gives an empty word.
        ExecuteSQL("UPDATE tbl_Twpboro SET BTFlag = ?", {flag});
        EXPECT_EQ(readLabels().municipalityKind, word) << flag.toStdString();
    }
}

} // namespace
