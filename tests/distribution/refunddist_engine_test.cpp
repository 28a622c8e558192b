// Refund distributions: the next id of the tax year's own series, the refunds
// offered, and giving one refund the id.
#include <gtest/gtest.h>

#include "db.h"
#include "distribution_fixture.h"
#include "refunddist_engine.h"
#include "testdb.h"

using namespace distribution;
using namespace distfixture;
using testdb::TestDatabase;

namespace {

// The expected next id is the tax year followed by the largest two-digit number on file plus one.
// With nothing on file it is 01, and a number that appears twice counts once. Insertion order does
// not matter: 00, 03 and 02 give 04. When the largest is 99 there is no next id. A file holding
// only an id of another year (201403) is refused as well.
TEST(RefundDistribution, NextIdFollowsTheLargestOnFileWithinTheTaxYear)
{
    struct Case {
        QStringList onFile;
        // An empty string marks a refused case, and then ok() must be false as well as the id
        // empty.
        const char *next;  // empty: refused
    };
    const Case cases[] = {
        {{}, "201501"},
        {{"201500", "201500"}, "201501"},
        {{"201500", "201503", "201502"}, "201504"},
        {{"201500", "201599"}, ""},
        {{"201403"}, ""},
    };
    for (const Case &c : cases) {
        // Each case opens a fresh TestDatabase, so the refunds of one case never reach the next.
        TestDatabase db;
        // Each refund gets its own receipt number: 20150301 followed by its index in four digits
        // (0000, 0001, ...). All use RecNumID 1.
        for (int i = 0; i < c.onFile.size(); ++i) insertRefund(QStringLiteral("20150301%1").arg(i, 4, 10, QChar('0')), 1, c.onFile[i]);
        const NextRefundId next = nextRefundDisbId("2015");
        EXPECT_EQ(next.id.toStdString(), c.next) << c.onFile.join(',').toStdString();
        // ok() must agree with whether an id was expected, which is read from the first character
        // of the expected text.
        EXPECT_EQ(next.ok(), *c.next != '\0') << next.error.toStdString();
    }
}

// The refunds still at 201500 are offered when their receipt has no void date, sorted by receipt
// number and then RecNumID, although they were inserted in another order. Each shows the fixture's
// refund of 12.5.
TEST(RefundDistribution, OffersUndistributedRefundsOfUnvoidedReceiptsInReceiptOrder)
{
    TestDatabase db;
    insertRefund("201503020001", 2, "201500");
    insertRefund("201503020001", 1, "201500");
    insertRefund("201503010001", 1, "201500");
    // The fourth argument gives the refund a void date, which keeps it out of the offer.
    insertRefund("201503010002", 1, "201500", "2015-03-05"); // its receipt was voided
    insertRefund("201502010001", 1, "201501");               // already distributed
    QStringList offered;
    for (const RefundToDistribute &r : undistributedRefunds("2015"))
        offered << r.recnum + '/' + QString::number(r.recnumId) + ' ' + r.refund.toPlain();
    EXPECT_EQ(offered, QStringList({"201503010001/1 12.5", "201503020001/1 12.5", "201503020001/2 12.5"}));

    // Distributing writes the id on the one row named by receipt and RecNumID; its sibling with
    // RecNumID 1 keeps 201500.
    distributeRefund("2015", "201503020001", 2, "201502");
    EXPECT_EQ(scalar("SELECT DisbNum FROM TCRefund WHERE RecNum = '201503020001' AND RecNumID = 2").toString(), "201502");
    EXPECT_EQ(scalar("SELECT DisbNum FROM TCRefund WHERE RecNum = '201503020001' AND RecNumID = 1").toString(), "201500");
    // Distributed meanwhile: not taken a second time.
    EXPECT_THROW(distributeRefund("2015", "201503020001", 2, "201503"), DbError);
    // The refused second attempt leaves the first id in place.
    EXPECT_EQ(scalar("SELECT DisbNum FROM TCRefund WHERE RecNum = '201503020001' AND RecNumID = 2").toString(), "201502");
}

} // namespace
