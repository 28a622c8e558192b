// The sample year's collection season: what later reports and distributions
// will read must hang together as the windows would have left it.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include "db.h"
#include "sampledb.h"
#include "startup.h"

namespace {

// Reads the single value a query returns as a whole number, which serves both the COUNT queries
// and the one-cell reads such as the receipt counter.
qlonglong count(const QString &sql) { return scalar(sql).toLongLong(); }

// One sample database file is generated for the whole suite, and each test opens its own
// connection to it. Anything a test writes stays in the file for the tests that run after it.
class PaidSample : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(dir_.isValid());
        QString error;
        // Generates the file from 3000 bills with 0.9 as the paid fraction. The rate check below
        // compares against that 0.9.
        ASSERT_TRUE(sampledb::generate(path(), sampledb::SampleOptions{3000, 0.9}, &error)) << error.toStdString();
    }
    void SetUp() override
    {
        QString error;
        // The connection opened here is closed in TearDown, so every test starts on a fresh
        // connection to the same file.
        ASSERT_TRUE(DbConnection::openFile(path(), &error)) << error.toStdString();
    }
    void TearDown() override { DbConnection::close(); }
    static QString path() { return dir_.filePath(QStringLiteral("paid.db")); }
    static QTemporaryDir dir_;
};
QTemporaryDir PaidSample::dir_;

// Names the 27 fund columns, nine taxes each with its D and P columns, as one SQL sum. A receipt
// whose sum is 0 paid no tax.
const QString kFundSum = QStringLiteral(
    "County+DCounty+PCounty+Library+DLibrary+PLibrary+C1Face+DC1Face+PC1Face+Twp+DTwp+PTwp+S1Face+DS1Face+PS1Face+"
    "S2Face+DS2Face+PS2Face+S3Face+DS3Face+PS3Face+School+DSchool+PSchool+Sch1Face+DSch1Face+PSch1Face");

TEST_F(PaidSample, ReceiptsAreNumberedInOrderOfEntryAndTheCounterFollows)
{
    const qlonglong receipts = count("SELECT COUNT(*) FROM TCReceipt");
    EXPECT_GT(receipts, 3000);
    // The counter holds the next number to hand out, one past the receipts written. For example,
    // 3200 receipts leave 3201.
    EXPECT_EQ(count("SELECT ReceiptNum FROM TCReceiptNum"), receipts + 1);
    // Every Recnum is 12 characters long, so substr(Recnum, 9) below reads the last four as the
    // running number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCReceipt WHERE length(Recnum) <> 12"), 0);
    // Read in number order, the running numbers are 1, 2, 3, ...: days and numbers rise together.
    QSqlQuery q = runQuery(QStringLiteral("SELECT CAST(substr(Recnum, 9) AS INTEGER) FROM TCReceipt ORDER BY Recnum"));
    // The expected value is taken modulo 10000, so the four-digit field may roll over. The 10000th
    // receipt reads 0.
    qlonglong expected = 1;
    while (q.next()) ASSERT_EQ(q.value(0).toLongLong(), expected++ % 10000);
}

TEST_F(PaidSample, MostTaxableBillsArePaidAndTheirFlagsMatchTheStandingReceipts)
{
    // Kept as doubles so the ratio is a fraction. Bills flagged X are left out of the taxable
    // count, and the paid share must lie within 0.03 of 0.9.
    const double taxable = count("SELECT COUNT(*) FROM TCMaster WHERE CPayFlag <> 'X'");
    const double paid = count("SELECT COUNT(*) FROM TCMaster WHERE CPayFlag IN ('D','F','P')");
    EXPECT_NEAR(paid / taxable, 0.9, 0.03);
    // Checks each flag both ways. A blank flag must have no standing receipt behind it, and a flag
    // other than blank or X must have one.
    for (const char *body : {"CPayFlag", "TPayFlag", "SPayFlag"}) {
        // A standing receipt is one of the same bill that is not voided (VDate is NULL) and whose
        // same flag is set.
        const QString standing =
            QStringLiteral("SELECT 1 FROM TCReceipt r WHERE r.BillNo = m.BillNo AND r.VDate IS NULL AND r.%1 <> ' '")
                .arg(body);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCMaster m WHERE m.%1 = ' ' AND EXISTS (%2)")
                            .arg(body, standing)),
                  0)
            << body;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCMaster m WHERE m.%1 NOT IN (' ', 'X') AND NOT EXISTS (%2)")
                            .arg(body, standing)),
                  0)
            << body;
    }
    // Installment payers are booked under the municipal flag.
    EXPECT_GT(count("SELECT COUNT(*) FROM TCMaster WHERE TPayFlag = 'I' AND Pay1Flag IN ('F','P')"), 0);
}

TEST_F(PaidSample, VoidRowsAreTheirReceiptsNegatedAndStampTheReceiptAndItsRefunds)
{
    EXPECT_GT(count("SELECT COUNT(*) FROM TCVoidReceipt"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCReceipt WHERE VDate IS NOT NULL"), count("SELECT COUNT(*) FROM TCVoidReceipt"));
    // Counts the void rows that match their receipt column by column and requires all of them to
    // match. The .arg calls turn kFundSum into "v.County+v.DCounty+..." and "r.County+...".
    // RCDisbNum keeps the receipt's CDisbNum, while the void row's own CDisbNum is blank.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM TCVoidReceipt v JOIN TCReceipt r ON r.Recnum = v.Recnum "
                  "WHERE (%1) = -(%2) AND v.Overage = -r.Overage AND v.Refund = -r.Refund "
                  "AND v.Payment1 = -r.Payment1 AND v.CPayFlag = r.CPayFlag AND v.TPayFlag = r.TPayFlag "
                  "AND v.SPayFlag = r.SPayFlag AND v.BankFlag = r.BankFlag AND v.Checknum = r.Checknum "
                  "AND v.SysDate = r.VDate AND v.VDate = r.VDate AND v.Reason <> '' AND v.CDisbNum = '      ' "
                  "AND v.RCDisbNum = r.CDisbNum")
                  .arg(QString(kFundSum).replace(QStringLiteral("+"), QStringLiteral("+v.")).prepend("v."),
                       QString(kFundSum).replace(QStringLiteral("+"), QStringLiteral("+r.")).prepend("r."))),
              count("SELECT COUNT(*) FROM TCVoidReceipt"));
    // A refund row is stamped void exactly when its receipt is.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCRefund f JOIN TCReceipt r ON r.Recnum = f.RecNum "
                    "WHERE (f.VDate IS NULL) <> (r.VDate IS NULL)"),
              0);
}

TEST_F(PaidSample, RefundRowsShareOutEachReceiptsRefundUndistributed)
{
    EXPECT_GT(count("SELECT COUNT(*) FROM TCRefund"), 10);
    // COALESCE lets a receipt with no refund rows match only when its Refund is 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCReceipt r WHERE r.Refund <> "
                    "(SELECT COALESCE(SUM(f.Refund), 0) FROM TCRefund f WHERE f.RecNum = r.Recnum)"),
              0);
    // Every refund row carries the same DisbNum, '201500'.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCRefund WHERE DisbNum <> '201500'"), 0);
    // Refunds of a bill already paid in full book no tax.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM TCReceipt WHERE Refund > 0 AND %1 = 0").arg(kFundSum)), 0);
}

// A bill paid in full and paid again gets its refund after the payments
// that paid it: each body has a standing receipt with money received and
// entered before it, and no standing payment of the bill comes after it.
TEST_F(PaidSample, ARefundOfAPaidBillComesAfterThePaymentsThatPaidIt)
{
    // The refunds checked here are receipts that refund money but paid no tax.
    const QString refunds = QStringLiteral("FROM TCReceipt r WHERE r.Refund > 0 AND (%1) = 0").arg(kFundSum);
    ASSERT_GT(count(QStringLiteral("SELECT COUNT(*) ") + refunds), 0);
    // Each body is a pair of columns. The replace and prepend calls turn "County + Library" into
    // "p.County + p.Library".
    for (const char *body : {"County + Library", "Twp + S1Face", "School + Sch1Face"}) {
        const QString paidEarlier = QStringLiteral("SELECT 1 FROM TCReceipt p WHERE p.BillNo = r.BillNo AND p.Recnum < r.Recnum "
                                                   "AND p.RDate <= r.RDate AND p.VDate IS NULL AND (%1) <> 0")
                                        .arg(QString::fromLatin1(body).replace(QStringLiteral("+ "), QStringLiteral("+ p.")).prepend("p."));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) %1 AND NOT EXISTS (%2)").arg(refunds, paidEarlier)), 0) << body;
    }
    // No standing payment of County, Twp or School may carry a higher Recnum or a later RDate than
    // the refund.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) %1 AND EXISTS (SELECT 1 FROM TCReceipt p WHERE p.BillNo = r.BillNo "
                                   "AND (p.Recnum > r.Recnum OR p.RDate > r.RDate) AND p.VDate IS NULL "
                                   "AND p.County + p.Twp + p.School <> 0)")
                        .arg(refunds)),
              0);
}

TEST_F(PaidSample, BankPaymentsKeepTheirMarkThroughTheStartUpUpgrade)
{
    // The upgrade runs on the generated data before the check. Afterwards, BankFlag holds only T
    // or B.
    upgradeReceiptTables(Edition::Main);
    EXPECT_GT(count("SELECT COUNT(*) FROM TCReceipt WHERE BankFlag = 'B'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCReceipt WHERE BankFlag NOT IN ('T', 'B')"), 0);
}

// Generates two files from the same options and compares their receipts. Equal text means the
// generator gives the same output for the same options.
TEST(PaidSampleFile, TheSameOptionsWriteTheSameReceipts)
{
    QTemporaryDir dir;
    // Closes the connection before returning so the second call can open the other file.
    const auto digest = [&](const QString &name) {
        QString error;
        const QString p = dir.filePath(name);
        EXPECT_TRUE(sampledb::generate(p, sampledb::SampleOptions{300, 0.5}, &error)) << error.toStdString();
        EXPECT_TRUE(DbConnection::openFile(p, &error));
        const QString all = scalar(QStringLiteral("SELECT group_concat(Recnum || BillNo || Payor || Overage || Refund, '|') "
                                                  "FROM (SELECT * FROM TCReceipt ORDER BY Recnum)"))
                                .toString();
        DbConnection::close();
        return all;
    };
    const QString first = digest(QStringLiteral("a.db"));
    // Without this check, two empty digests would pass the equality below.
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, digest(QStringLiteral("b.db")));
}

} // namespace
