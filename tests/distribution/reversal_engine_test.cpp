// Reversing the last distribution: exactly that distribution goes, the
// stamps go back to six blanks, and a run after it writes the same again.
#include <gtest/gtest.h>

#include "db.h"
#include "distribution_engine.h"
#include "distribution_fixture.h"
#include "reversal_engine.h"
#include "testdb.h"

using namespace distribution;
using namespace distfixture;
using testdb::TestDatabase;

namespace {

// Ticks all three bodies with the same cutoff date, the same distribution number and a deposit
// date one day later. shownLast is passed unchanged to every body; the tests give 1 when a
// distribution 1 already exists.
RunRequest upTo(const QDate &date, int number, std::optional<int> shownLast)
{
    RunRequest r;
    r.taxYear = "2015";
    for (BodyPlan &p : r.bodies) p = BodyPlan{true, date, number, date.addDays(1), shownLast};
    return r;
}

// Reads a single value as text, so stamps of six blanks can be compared exactly.
QString text(const QString &sql) { return scalar(sql).toString(); }

class Reversal : public ::testing::Test {
protected:
    // Two receipts and a void of the first one, entered on 2015-03-12. The first receipt pays all
    // three bodies and has installment flags F and P. The second pays only the middle body with a
    // 75-cent overage, and seed 1 gives it different amounts.
    void SetUp() override
    {
        seedCollector();
        insertReceipt({"201503100001", "FFF", "FP "}, 0);
        insertReceipt({"201503100002", " F ", "   ", Money::fromCents(75)}, 1);
        insertVoid({"201503100001", "FFF", "FP "}, "2015-03-12", 0);
    }
    TestDatabase db;
};

// Reversing with {1, 1, 1} names distribution 1 as the last of each body. After the reversal the
// distribution tables must match the snapshot taken before any run. The second run must then write
// exactly what the first one wrote.
TEST_F(Reversal, DistributeReverseDistributeEndsAsAfterTheFirstRun)
{
    const QStringList untouched = distributionState();
    ASSERT_TRUE(runDistribution(upTo(QDate(2015, 3, 31), 1, std::nullopt)).ok());
    const QStringList afterFirst = distributionState();

    ASSERT_TRUE(reverseLastDistributions("2015", {1, 1, 1}).ok());
    EXPECT_EQ(distributionState(), untouched);
    // Each row concatenates its three six-character stamps. DISTINCT then collapses them, so a
    // single value of 18 blanks proves that no receipt kept any stamp.
    EXPECT_EQ(text("SELECT group_concat(DISTINCT CDisbNum||TDisbNum||SDisbNum) FROM TCReceipt"),
              QString(18, ' '));

    ASSERT_TRUE(runDistribution(upTo(QDate(2015, 3, 31), 1, std::nullopt)).ok());
    EXPECT_EQ(distributionState(), afterFirst);
}

TEST_F(Reversal, TakesOnlyTheLastDistributionOfTheBodiesChosen)
{
    // The cutoff of 03-10 takes both March 10 receipts into distribution 1 but not the void
    // entered on 03-12. The receipt of March 20 and that void are left for distribution 2, whose
    // request passes 1 as shownLast.
    RunRequest first = upTo(QDate(2015, 3, 10), 1, std::nullopt);
    ASSERT_TRUE(runDistribution(first).ok());
    insertReceipt({"201503200001", "FFF"}, 2);
    ASSERT_TRUE(runDistribution(upTo(QDate(2015, 3, 31), 2, 1)).ok());
    const QStringList afterBoth = distributionState();

    // County distribution 2 only.
    ASSERT_TRUE(reverseLastDistributions("2015", {2, std::nullopt, std::nullopt}).ok());
    // Distribution 2 of the county is gone from both tables: the receipts' and the voids'.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TCDistribution WHERE CDisbNum = '201502'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TCVoidDistribution WHERE CDisbNum = '201502'").toInt(), 0);
    EXPECT_EQ(text("SELECT CDisbNum||'|'||TDisbNum||'|'||SDisbNum FROM TCReceipt WHERE Recnum = '201503200001'"),
              "      |201502|201502");
    // The void keeps its middle-body stamp of distribution 2 but has its county stamp blanked.
    EXPECT_EQ(text("SELECT CDisbNum||'|'||TDisbNum FROM TCVoidReceipt"), "      |201502");
    // County distribution 1 and everything of the other bodies stay.
    EXPECT_EQ(text("SELECT CDisbNum FROM TCReceipt WHERE Recnum = '201503100001'"), "201501");
    // The county keeps one row, from distribution 1. The middle body keeps three rows across its
    // two runs, untouched.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TCDistribution WHERE CTS = 'C'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TCDistribution WHERE CTS = 'T'").toInt(), 3);
    // tbl_DisbDates loses only the C2 row; the other bodies' rows for both runs remain.
    EXPECT_EQ(text("SELECT group_concat(CTS||DisbNum, ',') FROM (SELECT * FROM tbl_DisbDates ORDER BY CTS, DisbNum)"),
              "C1,S1,S2,T1,T2");

    // The released receipt and void go to county distribution 2 again.
    ASSERT_TRUE(runDistribution([] {
        RunRequest r = upTo(QDate(2015, 3, 31), 2, 1);
        // Only the county is ticked, again as number 2 with shownLast 1. Taking the released rows
        // again must restore the state that existed before the reversal.
        r.bodies[Municipal].ticked = r.bodies[School].ticked = false;
        return r;
    }()).ok());
    EXPECT_EQ(distributionState(), afterBoth);
}

TEST_F(Reversal, AFailureOrAStaleNumberChangesNothing)
{
    ASSERT_TRUE(runDistribution(upTo(QDate(2015, 3, 31), 1, std::nullopt)).ok());
    const QStringList before = distributionState();

    // Another reversal came first: the county's last is no longer 1.
    ExecuteSQL("INSERT INTO tbl_DisbDates (DisbNum, DisbDate, DepositDate, CTS, DisbType) "
               "VALUES (2, '2015-04-30', '2015-05-01', 'S', 'RE')");
    // A school row numbered 2 makes the requested 1 out of date for that body. The refusal names
    // School and must leave the first run's state untouched. The row is deleted afterwards so the
    // next step starts from that state again.
    const ReversalResult stale = reverseLastDistributions("2015", {1, 1, 1});
    EXPECT_FALSE(stale.ok());
    EXPECT_TRUE(stale.error.contains("School")) << stale.error.toStdString();
    ExecuteSQL("DELETE FROM tbl_DisbDates WHERE DisbNum = 2");
    EXPECT_EQ(distributionState(), before);

    // The school's last statement fails after the county's and the
    // municipality's reversals ran.
    ExecuteSQL("CREATE TRIGGER refuse BEFORE DELETE ON tbl_DisbDates WHEN OLD.CTS = 'S' "
               "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // The trigger aborts only the deletion of the school's tbl_DisbDates row, so the failure comes
    // after the county's and the municipality's statements ran. The state still equals before,
    // which means those earlier statements were undone along with it.
    const ReversalResult failed = reverseLastDistributions("2015", {1, 1, 1});
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error.contains("locked"));
    EXPECT_EQ(distributionState(), before);
}

} // namespace
