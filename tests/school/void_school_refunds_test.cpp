// The school edition's void: a receipt's refunds are deleted when none of
// them is distributed, inside the void's one transaction.
#include <gtest/gtest.h>

#include <QStringList>
#include "db.h"
#include "paymentinfo.h"
#include "startup.h"
#include "testdb.h"
#include "void_engine.h"

using namespace voiding;
using testdb::insertRow;

namespace {
// The same receipt number ties the receipt, its refunds and the voided-receipt line in the payment
// history together.
const QString kRecnum = QStringLiteral("201506150001");

// A bill on school installments, its first paid by a receipt that carries
// two undistributed refunds.
class SchoolVoid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The upgrade runs before any insert, so the rows go into the receipt tables in their
        // school-edition form.
        upgradeReceiptTables(Edition::School);
        insertRow("TCMaster", {{"BillNo", "    7"}, {"Control", "100007"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"},
                               {"Pay2Flag", "F"}});
        // Installment 1 was paid with 500 dollars of school tax, and a 30 dollar refund is carried
        // on the same receipt.
        insertRow("TCReceipt", {{"Recnum", kRecnum}, {"BillNo", "    7"}, {"Control", "100007"}, {"Name", "OWNER"},
                                {"RDate", "2015-06-15"}, {"School", Money::fromDollars(500).toDb()},
                                {"Payment1", Money::fromDollars(500).toDb()}, {"Refund", Money::fromDollars(30).toDb()},
                                {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"CDisbNum", "      "}, {"TDisbNum", "      "},
                                {"SDisbNum", "      "}, {"BankFlag", "B"}});
        // Two refunds of 15 dollars add up to the receipt's 30 dollar Refund.
        for (int id : {1, 2})
            insertRow("TCRefund", {{"RecNum", kRecnum}, {"RecNumID", id}, {"BillNo", "    7"},
                                   {"Refund", Money::fromDollars(15).toDb()}, {"DisbNum", "201500"}});
    }
    static VoidRequest request()
    {
        // The VDate expected by the tests, 2015-06-17, is the second of the two dates.
        VoidRequest r{kRecnum, QStringLiteral("NSF"), QDate(2015, 6, 16), QDate(2015, 6, 17), QStringLiteral("2015")};
        r.refunds = UndistributedRefunds::Delete;
        return r;
    }
    // Four values joined by '|': the bill's flags, the receipt's VDate, the refund count and
    // VDates, and the void-row count. With no refunds left, the third value is "0:", because the
    // null group_concat becomes ''.
    static QString snapshot()
    {
        QStringList rows;
        for (const char *sql : {"SELECT SPayFlag||Pay1Flag||Pay2Flag||Pay3Flag FROM TCMaster",
                                "SELECT COALESCE(VDate, 'null') FROM TCReceipt",
                                "SELECT COUNT(*)||':'||COALESCE(group_concat(COALESCE(VDate, 'null')), '') FROM TCRefund",
                                "SELECT COUNT(*) FROM TCVoidReceipt"})
            rows << scalar(QString::fromLatin1(sql)).toString();
        return rows.join('|');
    }
    testdb::TestDatabase db_;
};

TEST_F(SchoolVoid, DeletesUndistributedRefundsAndKeepsTheOtherInstallment)
{
    ASSERT_TRUE(voidReceipt(request()).ok());
    // Pay1Flag goes from F to blank while Pay2Flag keeps F. Both refunds are gone, and one
    // TCVoidReceipt row is written.
    EXPECT_EQ(snapshot(), QStringLiteral("I F |2015-06-17|0:|1"));
    EXPECT_EQ(scalar("SELECT School||','||Payment1||','||Refund FROM TCVoidReceipt").toString(),
              QStringLiteral("-5000000,-5000000,-300000"));
    // The bill's history is still told without the refund rows.
    const QString history = BuildPaymentInfo(QStringLiteral("    7"), QStringLiteral("T"));
    EXPECT_TRUE(history.contains(QStringLiteral("There was a refund of"))) << history.toStdString();
    EXPECT_TRUE(history.contains(QStringLiteral("RECEIPT # 201506150001 WAS VOIDED ON"))) << history.toStdString();
}

TEST_F(SchoolVoid, KeepsEveryRefundWhenOneIsDistributed)
{
    // Marking refund 2 distributed makes both refunds stay, neither of them voided.
    ExecuteSQL("UPDATE TCRefund SET DisbNum = '201501' WHERE RecNumID = 2");
    ASSERT_TRUE(voidReceipt(request()).ok());
    EXPECT_EQ(scalar("SELECT COUNT(*)||':'||group_concat(COALESCE(VDate, 'null')) FROM TCRefund").toString(),
              QStringLiteral("2:null,null"));
}

TEST_F(SchoolVoid, AFailureMidwayWritesNothing)
{
    const char *triggers[] = {
        "CREATE TRIGGER fail BEFORE UPDATE ON TCReceipt BEGIN SELECT RAISE(ABORT, 'disk full'); END",
        "CREATE TRIGGER fail BEFORE DELETE ON TCRefund WHEN OLD.RecNumID = 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END",
    };
    const QString before = snapshot();
    for (const char *trigger : triggers) {
        ExecuteSQL(QString::fromLatin1(trigger));
        EXPECT_FALSE(voidReceipt(request()).ok()) << trigger;
        EXPECT_EQ(snapshot(), before) << trigger;
        ExecuteSQL("DROP TRIGGER fail");
    }
}

// A receipt that paid no tax (an overage kept on a bill already paid) leaves
// the bill's flags alone, and its refunds go.
TEST_F(SchoolVoid, ARefundOnlyReceiptLeavesTheFlags)
{
    // Overage 300000 is 30 dollars in database units. With no tax paid, the flags stay "IFF ".
    ExecuteSQL("UPDATE TCReceipt SET School = 0, Payment1 = 0, Overage = 300000");
    ASSERT_TRUE(voidReceipt(request()).ok());
    EXPECT_EQ(snapshot(), QStringLiteral("IFF |2015-06-17|0:|1"));
}
} // namespace
