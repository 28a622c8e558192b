// The school edition's adjustment window: Calculate splits the school total
// and keeps a paid installment, ACCEPT stores installments as typed with the
// totals of what it stores, and a failing save writes nothing.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>
#include "clock.h"
#include "db.h"
#include "format.h"
#include "frmREAdjustTaxBill.h"
#include "messages.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "windows.h"

using namespace adjust;

namespace {
const QString kBill = QStringLiteral("    4");

class SchoolAdjusting : public ::testing::Test {
protected:
    SchoolAdjusting() : db(testdb::Sample{10, Edition::School})
    {
        auto s = std::make_unique<testsupport::ScriptedMessages>();
        messages = s.get();
        Messages::setService(std::move(s));
        Clock::setNow(QDateTime(QDate(2015, 8, 3), QTime(10, 0)));
    }
    ~SchoolAdjusting() override
    {
        Clock::setNow(QDateTime());
        Messages::setService(nullptr);
        clearWindowRegistrations();
    }

    QLineEdit *box(const char *name)
    {
        auto *e = w.findChild<QLineEdit *>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    void lookUp(const QString &billNo)
    {
        w.cmdClearScreen_Click();
        box("txtBillNo")->setText(billNo);
    }
    QString stored(const char *sql) { return scalar(QString::fromLatin1(sql), {kBill}).toString(); }

    testdb::TestDatabase db;
    testsupport::ScriptedMessages *messages = nullptr;
    frmREAdjustTaxBill w{Edition::School};
};

Money shown(QLineEdit *e) { return parseTypedAmount(e->text()).value_or(Money()); }
} // namespace

TEST_F(SchoolAdjusting, CalculateSplitsTheSchoolTotalAndKeepsAPaidInstallment)
{
    ExecuteSQL("UPDATE TCMaster SET SPayFlag = 'I', Pay1Flag = 'F' WHERE BillNo = ?", {kBill});
    const Money paid1 = Money::fromDb(scalar("SELECT Payment1 FROM TCMaster WHERE BillNo = ?", {kBill}));
    lookUp(kBill);
    EXPECT_TRUE(w.findChild<QGroupBox *>(QStringLiteral("fraInstallments"))->isVisibleTo(&w));
    EXPECT_FALSE(box("txtPayment1")->isEnabled());
    box("txtSTotal")->setText(QStringLiteral("$3,000.01"));
    w.cmdCalculate_Click();
    const Money rest = *Money::parse(QStringLiteral("3000.01")) - paid1;
    EXPECT_EQ(shown(box("txtPayment1")), paid1);
    EXPECT_EQ(shown(box("txtPayment1")) + shown(box("txtPayment2")) + shown(box("txtPayment3")),
              *Money::parse(QStringLiteral("3000.01")));
    EXPECT_LE(shown(box("txtPayment2")) - shown(box("txtPayment3")), Money::fromCents(1));
    EXPECT_GE(shown(box("txtPayment2")), shown(box("txtPayment3")));
    EXPECT_EQ(shown(box("txtPayment2")) + shown(box("txtPayment3")), rest);
}

TEST_F(SchoolAdjusting, AcceptStoresTypedInstallmentsWithTheTotalsOfWhatItStores)
{
    lookUp(kBill);
    // The school face typed lower, left by pressing ACCEPT: nothing recomputed it yet.
    box("txtSchool")->setText(QStringLiteral("1000"));
    box("txtSch1Face")->setText(QStringLiteral("200"));
    box("txtPayment1")->setText(QStringLiteral("600"));
    box("txtPayment2")->setText(QStringLiteral("400"));
    box("txtPayment3")->setText(QStringLiteral("200.01"));
    box("txtReason")->setText(QStringLiteral("APPEAL"));
    w.cmdAccept_Click();
    EXPECT_EQ(messages->texts(), QStringList{"Payment Amounts must equal Total School Amount."});
    EXPECT_EQ(stored("SELECT COUNT(*) FROM TCAdjust WHERE BillNo = ?"), "0");

    messages->shown.clear();
    box("txtPayment3")->setText(QStringLiteral("200"));
    w.cmdAccept_Click();
    EXPECT_EQ(messages->texts(), QStringList{"Adjustment Recorded"});
    EXPECT_EQ(stored("SELECT School||','||DSchool||','||PSchool||','||Sch1Face||','||DSch1Face FROM TCAdjust WHERE BillNo = ?"),
              "10000000,9800000,11000000,2000000,1960000");
    EXPECT_EQ(stored("SELECT Payment1||','||Payment2||','||Payment3||','||PenPayment1||','||PenPayment3 FROM TCAdjust "
                     "WHERE BillNo = ?"),
              "6000000,4000000,2000000,6600000,2200000");
}

// The school edition stores installments as typed: one past what any amount
// box takes is refused as the payment window refuses it.
TEST_F(SchoolAdjusting, ATypedInstallmentPastTheLimitIsRefused)
{
    const QString tooLarge = QStringLiteral("The amount is too large for the Payment #2 box. The largest amount it "
                                            "takes is $999,999,999,999.99.");
    lookUp(kBill);
    box("txtReason")->setText(QStringLiteral("APPEAL"));
    messages->shown.clear();
    box("txtPayment2")->setText(QStringLiteral("1,000,000,000,000.00")); // checked as it is typed
    EXPECT_EQ(messages->texts(), QStringList{tooLarge});
    messages->shown.clear();
    w.cmdAccept_Click(); // and again by ACCEPT
    EXPECT_EQ(messages->texts(), QStringList{tooLarge});
    EXPECT_EQ(stored("SELECT COUNT(*) FROM TCAdjust WHERE BillNo = ?"), "0");
}

TEST_F(SchoolAdjusting, AFailingSaveWritesNothing)
{
    const QString before = stored("SELECT AdjFlag||'|'||(SELECT COUNT(*) FROM TCAdjust) FROM TCMaster WHERE BillNo = ?");
    ExecuteSQL("CREATE TRIGGER refuse_version BEFORE INSERT ON TCAdjust BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    lookUp(kBill);
    box("txtReason")->setText(QStringLiteral("APPEAL"));
    w.cmdAccept_Click();
    ASSERT_FALSE(messages->texts().isEmpty());
    EXPECT_TRUE(messages->texts().last().contains(QStringLiteral("disk full")));
    EXPECT_EQ(stored("SELECT AdjFlag||'|'||(SELECT COUNT(*) FROM TCAdjust) FROM TCMaster WHERE BillNo = ?"), before);

    // An added bill: the counter goes back with the rows.
    ExecuteSQL("DROP TRIGGER refuse_version");
    ExecuteSQL("CREATE TRIGGER refuse_log BEFORE INSERT ON TCAdds BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QString counter = scalar("SELECT BillNum FROM TCBillNum").toString();
    w.cmdClearScreen_Click();
    auto *action = w.findChild<QComboBox *>(QStringLiteral("cboAction"));
    action->setCurrentIndex(1);
    emit action->activated(1);
    box("txtControl")->setText(QStringLiteral("990001"));
    box("txtName")->setText(QStringLiteral("NEW OWNER"));
    box("txtSchool")->setText(QStringLiteral("300"));
    box("txtPayment1")->setText(QStringLiteral("100"));
    box("txtPayment2")->setText(QStringLiteral("100"));
    box("txtPayment3")->setText(QStringLiteral("100"));
    box("txtReason")->setText(QStringLiteral("NEW HOUSE"));
    messages->shown.clear();
    w.cmdAccept_Click();
    ASSERT_FALSE(messages->texts().isEmpty());
    EXPECT_TRUE(messages->texts().last().contains(QStringLiteral("disk full")));
    EXPECT_EQ(scalar("SELECT BillNum FROM TCBillNum").toString(), counter);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TCMaster WHERE Control = '990001'").toInt(), 0);
}
