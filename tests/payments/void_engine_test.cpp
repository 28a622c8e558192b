// The void: which pay flags it gives back, the negated row, the stamps, and
// that a void is all or nothing and happens once.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QStringList>
#include "db.h"
#include "startup.h"
#include "testdb.h"
#include "void_engine.h"

// Lets gtest print QString values as quoted text in failure messages.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace voiding;
using testdb::insertRow;
using testdb::TestDatabase;

namespace {

using Resets = QList<std::pair<QString, QString>>;

// Trims each flag, so " " becomes an empty string. With paysTax set, the first amount is $100.
// Otherwise every amount keeps its default, which is the receipt that paid no tax.
VoidReceipt receipt(const char *c, const char *t, const char *s, std::array<const char *, 3> inst, bool paysTax = true)
{
    VoidReceipt r;
    r.cPayFlag = QString::fromLatin1(c).trimmed();
    r.tPayFlag = QString::fromLatin1(t).trimmed();
    r.sPayFlag = QString::fromLatin1(s).trimmed();
    for (int n = 0; n < 3; ++n) r.payFlag[n] = QString::fromLatin1(inst[n]).trimmed();
    if (paysTax) r.amounts[0] = Money::fromDollars(100);
    return r;
}

BillFlags bill(const char *c, const char *t, const char *s, std::array<const char *, 3> inst)
{
    return {QString::fromLatin1(c).trimmed(), QString::fromLatin1(t).trimmed(), QString::fromLatin1(s).trimmed(),
            {QString::fromLatin1(inst[0]).trimmed(), QString::fromLatin1(inst[1]).trimmed(),
             QString::fromLatin1(inst[2]).trimmed()}};
}

TEST(VoidFlags, ResetOnlyWhatTheReceiptSet)
{
    // The values the resets are expected to write. A reset to blank writes a single space, not an
    // empty string.
    const QString b = QStringLiteral(" ");
    const QString i = QStringLiteral("I");
    struct Case {
        const char *what;
        VoidReceipt r;
        BillFlags bill;
        Resets expected;
    };
    // Example, the second installment: the receipt paid Pay2 and the bill still has Pay1 paid. So
    // Pay2Flag goes back to blank and TPayFlag goes back to I. When the last paid installment is
    // the one voided, TPayFlag goes back to blank instead.
    const Case cases[] = {
        {"county and municipal receipt, school paid by another",
         receipt("D", "D", " ", {" ", " ", " "}), bill("D", "D", "F", {" ", " ", " "}),
         {{"CPayFlag", b}, {"TPayFlag", b}}},
        {"second of two municipal installments",
         receipt(" ", "I", " ", {" ", "F", " "}), bill(" ", "I", " ", {"F", "F", " "}),
         {{"TPayFlag", i}, {"Pay2Flag", b}}},
        {"the last installment left",
         receipt(" ", "I", " ", {"P", " ", " "}), bill(" ", "I", " ", {"P", " ", " "}),
         {{"TPayFlag", b}, {"Pay1Flag", b}}},
        {"school installment (school edition)",
         receipt(" ", " ", "I", {"F", " ", " "}), bill(" ", " ", "I", {"F", "F", " "}),
         {{"SPayFlag", i}, {"Pay1Flag", b}}},
        {"county receipt of an installment payer keeps the installments",
         receipt("D", " ", " ", {" ", " ", " "}), bill("D", "I", " ", {"F", " ", " "}),
         {{"CPayFlag", b}, {"TPayFlag", i}}},
        {"a receipt that paid no tax", receipt("F", "F", "F", {" ", " ", " "}, false),
         bill("F", "F", "F", {" ", " ", " "}), {}},
    };
    // Compared as lists, so the order of the resets matters as well as their content.
    for (const Case &c : cases) EXPECT_EQ(flagResets(c.r, c.bill), c.expected) << c.what;
}

TEST(VoidTexts, TenderedLabel)
{
    // An overpayment prints its amount as ".50" with no leading zero. A negative amount prints as
    // an underpayment without its sign, and zero gives no text at all.
    EXPECT_EQ(tenderedText(Money::fromCents(50)), QStringLiteral("***  Overpayment of .50 tendered  ***"));
    EXPECT_EQ(tenderedText(-Money::fromDollars(12)), QStringLiteral("***  Underpayment of 12.00 tendered  ***"));
    EXPECT_EQ(tenderedText(Money()), QString());
}

const QString kRecnum = QStringLiteral("201506150001");

// One bill paid in full for county and municipal taxes by a receipt with two
// undistributed refunds.
class VoidWrite : public ::testing::Test {
protected:
    // The receipt refunds $30 split into two $15 refund rows. Those rows sum to the receipt's
    // Refund, as the sample data requires.
    void SetUp() override
    {
        upgradeReceiptTables(Edition::Main);
        insertRow("TCMaster", {{"BillNo", "    7"}, {"Control", "100007"}, {"CPayFlag", "D"}, {"TPayFlag", "D"},
                               {"SPayFlag", "F"}});
        insertRow("TCReceipt", {{"Recnum", kRecnum}, {"BillNo", "    7"}, {"Control", "100007"}, {"Name", "O'NEIL"},
                                {"RDate", "2015-06-15"}, {"County", Money::fromDollars(100).toDb()},
                                {"DCounty", (-Money::fromDollars(2)).toDb()}, {"Twp", Money::fromDollars(40).toDb()},
                                {"Overage", Money::fromCents(25).toDb()}, {"Refund", Money::fromDollars(30).toDb()},
                                {"Payor", "O'NEIL"}, {"Checknum", "CHECK # 9"}, {"CPayFlag", "D"},
                                {"TPayFlag", "D"}, {"SPayFlag", " "}, {"CDisbNum", "201501"},
                                {"TDisbNum", "      "}, {"SDisbNum", "      "}, {"BankFlag", "B"}});
        for (int id : {1, 2})
            insertRow("TCRefund", {{"RecNum", kRecnum}, {"RecNumID", id}, {"BillNo", "    7"},
                                   {"Refund", Money::fromDollars(15).toDb()}, {"DisbNum", "201500"}});
    }
    VoidRequest request() const
    {
        // The first date becomes the void row's VDate, which the "already voided" message quotes.
        // The second is the stamp put on the receipt and its refunds, and the void row's SysDate.
        return {kRecnum, QStringLiteral("NSF"), QDate(2015, 6, 16), QDate(2015, 6, 17), QStringLiteral("2015")};
    }
    // Every row the void may touch, as text.
    static QString snapshot()
    {
        QStringList rows;
        for (const char *sql : {"SELECT CPayFlag||TPayFlag||SPayFlag FROM TCMaster",
                                "SELECT COALESCE(VDate, 'null') FROM TCReceipt",
                                "SELECT group_concat(COALESCE(VDate, 'null')) FROM TCRefund",
                                "SELECT COUNT(*) FROM TCVoidReceipt"})
            rows << scalar(QString::fromLatin1(sql)).toString();
        // Four values joined by '|': the bill's three flags, the receipt's VDate, the refunds'
        // VDates and the number of void rows.
        return rows.join('|');
    }
    TestDatabase db_;
};

TEST_F(VoidWrite, WritesTheNegatedRowAndStampsTheBillReceiptAndRefunds)
{
    ASSERT_TRUE(voidReceipt(request()).ok());
    // County and municipal flags go back to blank while the school's F stays. The receipt and both
    // refunds get the second date, and one void row is written.
    EXPECT_EQ(snapshot(), QStringLiteral("  F|2015-06-17|2015-06-17,2015-06-17|1"));
    // Amounts are stored in the units toDb writes, so $100 becomes 1000000. Negated, County reads
    // -1000000, the -$2 DCounty reads 20000 and the $.25 overage reads -2500.
    EXPECT_EQ(scalar("SELECT County||','||DCounty||','||Twp||','||Overage||','||Refund||'|'||RCDisbNum||'|'||"
                     "CDisbNum||'|'||VDate||'|'||SysDate||'|'||Reason||'|'||BankFlag||'|'||Name FROM TCVoidReceipt")
                  .toString(),
              QStringLiteral("-1000000,20000,-400000,-2500,-300000|201501|      |2015-06-16|2015-06-17|NSF|B|O'NEIL"));
}

TEST_F(VoidWrite, IsRefusedTheSecondTime)
{
    ASSERT_TRUE(voidReceipt(request()).ok());
    const QString before = snapshot();
    // The refusal quotes the void row's date, 06/16, and the snapshot shows nothing changed.
    EXPECT_EQ(voidReceipt(request()).error, QStringLiteral("Receipt Has Already Been Voided on 06/16/2015"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(VoidWrite, LeavesDistributedRefundsAlone)
{
    // Marking refund 2 distributed leaves neither refund stamped, so refund 1 stays unstamped too.
    ExecuteSQL("UPDATE TCRefund SET DisbNum = '201501' WHERE RecNumID = 2");
    const VoidLookup found = lookUpReceipt(kRecnum, QStringLiteral("2015"));
    EXPECT_EQ(found.refunds, 2);
    EXPECT_TRUE(found.refundsDistributed);
    ASSERT_TRUE(voidReceipt(request()).ok());
    EXPECT_EQ(scalar("SELECT group_concat(COALESCE(VDate, 'null')) FROM TCRefund").toString(), QStringLiteral("null,null"));
}

// A failure at any step after the first write leaves every row as it was.
TEST_F(VoidWrite, AFailureMidwayWritesNothing)
{
    // Each trigger aborts a different write: the void row insert, the receipt stamp, and the
    // second refund's stamp after the first has been written.
    const char *triggers[] = {
        "CREATE TRIGGER fail BEFORE INSERT ON TCVoidReceipt BEGIN SELECT RAISE(ABORT, 'disk full'); END",
        "CREATE TRIGGER fail BEFORE UPDATE ON TCReceipt BEGIN SELECT RAISE(ABORT, 'disk full'); END",
        "CREATE TRIGGER fail BEFORE UPDATE ON TCRefund WHEN NEW.RecNumID = 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END",
    };
    const QString before = snapshot();
    for (const char *trigger : triggers) {
        ExecuteSQL(QString::fromLatin1(trigger));
        const VoidResult result = voidReceipt(request());
        EXPECT_FALSE(result.ok()) << trigger;
        EXPECT_TRUE(result.error.contains(QStringLiteral("disk full"))) << result.error.toStdString();
        EXPECT_EQ(snapshot(), before) << trigger;
        // Dropped so the next round can create a trigger of the same name. The closing void then
        // succeeds, showing that the failed rounds left nothing behind.
        ExecuteSQL("DROP TRIGGER fail");
    }
    EXPECT_TRUE(voidReceipt(request()).ok());
}

TEST_F(VoidWrite, LookUpTellsNotOnFileVoidedAndIncompleteAdjustment)
{
    EXPECT_EQ(lookUpReceipt(QStringLiteral("201506159999"), "2015").status, LookupStatus::NotOnFile);
    // An AdjFlag of 'A' on the bill stops the lookup until it goes back to ' '.
    ExecuteSQL("UPDATE TCMaster SET AdjFlag = 'A'");
    EXPECT_EQ(lookUpReceipt(kRecnum, "2015").status, LookupStatus::IncompleteAdjustment);
    ExecuteSQL("UPDATE TCMaster SET AdjFlag = ' '");
    ASSERT_TRUE(voidReceipt(request()).ok());
    const VoidLookup again = lookUpReceipt(kRecnum, "2015");
    EXPECT_EQ(again.status, LookupStatus::AlreadyVoided);
    EXPECT_EQ(again.voidedOn, QDate(2015, 6, 16));
    // A receipt stamped void without its void row counts as voided too.
    ExecuteSQL("DELETE FROM TCVoidReceipt");
    // With the void row gone, the date comes from the receipt's own stamp, 06/17.
    EXPECT_EQ(lookUpReceipt(kRecnum, "2015").voidedOn, QDate(2015, 6, 17));
    EXPECT_EQ(voidReceipt(request()).error, QStringLiteral("Receipt Has Already Been Voided on 06/17/2015"));
}

} // namespace
