// The school edition's adjustment window: Calculate splits the school total
// and keeps a paid installment, ACCEPT stores installments as typed with the
// totals of what it stores, and a failing save writes nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>
#include "clock.h"
#include "db.h"
#include "appstate.h"
#include "format.h"
#include "frmREAdjustTaxBill.h"
#include "messages.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "windows.h"

using namespace adjust;

namespace {
// The bill number with its leading spaces. It is typed into txtBillNo and bound as the sole
// parameter of every stored() query.
const QString kBill = QStringLiteral("    4");

// Members are built in declaration order, db before w, and both before the constructor body runs.
// So the window exists before the scripted messages and fixed clock are installed.
class SchoolAdjusting : public ::testing::Test {
protected:
    SchoolAdjusting() : db(testdb::Sample{10, Edition::School})
    {
        // Ownership moves to Messages while the fixture keeps a raw pointer. That pointer is valid
        // only until the destructor resets the service to nullptr.
        auto s = std::make_unique<testsupport::ScriptedMessages>();
        messages = s.get();
        Messages::setService(std::move(s));
        Clock::setNow(QDateTime(QDate(2015, 8, 3), QTime(10, 0)));
    }
    ~SchoolAdjusting() override
    {
        // Each global set during a test is put back here: clock, message service, modal-wait hook
        // and window registrations.
        Clock::setNow(QDateTime());
        Messages::setService(nullptr);
        setModalWait(nullptr);
        clearWindowRegistrations();
    }

    // A wrong name is recorded as a test failure, but the null pointer is still returned to the
    // caller.
    QLineEdit *box(const char *name)
    {
        auto *e = w.findChild<QLineEdit *>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    // Clears the screen first so no earlier bill's boxes remain. The lookup itself comes from the
    // window reacting to the new bill number text.
    void lookUp(const QString &billNo)
    {
        w.cmdClearScreen_Click();
        box("txtBillNo")->setText(billNo);
    }
    // The query must have exactly one placeholder, which takes kBill. A count query yields "0"
    // when no row exists.
    QString stored(const char *sql) { return scalar(QString::fromLatin1(sql), {kBill}).toString(); }

    testdb::TestDatabase db;
    testsupport::ScriptedMessages *messages = nullptr;
    frmREAdjustTaxBill w{Edition::School};
};

// Text that does not parse reads as zero Money.
Money shown(QLineEdit *e) { return parseTypedAmount(e->text()).value_or(Money()); }
} // namespace

TEST_F(SchoolAdjusting, CalculateSplitsTheSchoolTotalAndKeepsAPaidInstallment)
{
    // SPayFlag 'I' with Pay1Flag 'F' marks the first installment as paid. Its box must then be
    // disabled.
    ExecuteSQL("UPDATE TCMaster SET SPayFlag = 'I', Pay1Flag = 'F' WHERE BillNo = ?", {kBill});
    const Money paid1 = Money::fromDb(scalar("SELECT Payment1 FROM TCMaster WHERE BillNo = ?", {kBill}));
    lookUp(kBill);
    EXPECT_TRUE(w.findChild<QGroupBox *>(QStringLiteral("fraInstallments"))->isVisibleTo(&w));
    EXPECT_FALSE(box("txtPayment1")->isEnabled());
    // The typed total carries a dollar sign and a comma; 3,000.01 is what the split must add up
    // to.
    box("txtSTotal")->setText(QStringLiteral("$3,000.01"));
    w.cmdCalculate_Click();
    const Money rest = *Money::parse(QStringLiteral("3000.01")) - paid1;
    EXPECT_EQ(shown(box("txtPayment1")), paid1);
    EXPECT_EQ(shown(box("txtPayment1")) + shown(box("txtPayment2")) + shown(box("txtPayment3")),
              *Money::parse(QStringLiteral("3000.01")));
    // The unpaid remainder is split over installments 2 and 3, with any odd cent on the second. If
    // paid1 were 1,000.00, the rest 2,000.01 would give 1,000.01 and 1,000.00.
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
    // The faces sum to 1,000 + 200 = 1,200, but these installments sum to 1,200.01, so ACCEPT must
    // refuse and write no TCAdjust row.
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
    // Stored amounts are scaled so that 1,000 is 10000000. DSchool is 980 (2%), PSchool 1,100
    // (10%) and DSch1Face 196. The penalty installments are 600 × 1.10 = 660 and 200 × 1.10 = 220.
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
    // The limit is 999,999,999,999.99, so the typed amount is one cent past it.
    const QString tooLarge = QStringLiteral("The amount is too large for the Payment #2 box. The largest amount it "
                                            "takes is $999,999,999,999.99.");
    lookUp(kBill);
    box("txtReason")->setText(QStringLiteral("APPEAL"));
    messages->shown.clear();
    box("txtPayment2")->setText(QStringLiteral("1,000,000,000,000.00")); // checked as it is typed
    EXPECT_EQ(messages->texts(), QStringList{tooLarge});
    messages->shown.clear();
    // ACCEPT repeats the same single message and writes no row.
    w.cmdAccept_Click(); // and again by ACCEPT
    EXPECT_EQ(messages->texts(), QStringList{tooLarge});
    EXPECT_EQ(stored("SELECT COUNT(*) FROM TCAdjust WHERE BillNo = ?"), "0");
}

TEST_F(SchoolAdjusting, AFailingSaveWritesNothing)
{
    // Snapshots the bill's AdjFlag with the TCAdjust row count, so the check covers both the flag
    // and the inserted rows.
    const QString before = stored("SELECT AdjFlag||'|'||(SELECT COUNT(*) FROM TCAdjust) FROM TCMaster WHERE BillNo = ?");
    // The trigger aborts every insert into TCAdjust with "disk full". The window must show that
    // text and leave the snapshot unchanged.
    ExecuteSQL("CREATE TRIGGER refuse_version BEFORE INSERT ON TCAdjust BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    lookUp(kBill);
    box("txtReason")->setText(QStringLiteral("APPEAL"));
    w.cmdAccept_Click();
    ASSERT_FALSE(messages->texts().isEmpty());
    EXPECT_TRUE(messages->texts().last().contains(QStringLiteral("disk full")));
    EXPECT_EQ(stored("SELECT AdjFlag||'|'||(SELECT COUNT(*) FROM TCAdjust) FROM TCMaster WHERE BillNo = ?"), before);

    // An added bill: the counter goes back with the rows.
    ExecuteSQL("DROP TRIGGER refuse_version");
    // This time only the TCAdds insert is aborted. The bill counter and any TCMaster row for
    // control 990001 must both be as before.
    ExecuteSQL("CREATE TRIGGER refuse_log BEFORE INSERT ON TCAdds BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QString counter = scalar("SELECT BillNum FROM TCBillNum").toString();
    w.cmdClearScreen_Click();
    auto *action = w.findChild<QComboBox *>(QStringLiteral("cboAction"));
    action->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to switch the
    // window to adding a bill.
    emit action->activated(1);
    box("txtControl")->setText(QStringLiteral("990001"));
    box("txtName")->setText(QStringLiteral("NEW OWNER"));
    box("txtSchool")->setText(QStringLiteral("300"));
    // Three installments of 100 match the 300 school face, so the save reaches the database and
    // fails only at the trigger.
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

// A face typed and ACCEPT clicked at once: the installments the collector
// did not type are made from the new total, as leaving the box would make them.
TEST_F(SchoolAdjusting, AcceptAfterATypedFaceMakesTheInstallmentsFromTheNewTotal)
{
    lookUp(kBill);
    // The special face shown for the bill is kept, so the expected split is thirds of 1,000 plus
    // that special.
    const Money special = shown(box("txtSch1Face"));
    box("txtSchool")->setText(QStringLiteral("1000"));
    box("txtReason")->setText(QStringLiteral("APPEAL"));
    w.cmdAccept_Click();
    EXPECT_EQ(messages->texts().value(messages->texts().size() - 1), "Adjustment Recorded");
    // No installment was typed, so the stored installments must equal thirds of the new total,
    // compared in their stored form.
    const std::array<Money, 3> split = thirds(*Money::parse(QStringLiteral("1000")) + special);
    EXPECT_EQ(stored("SELECT Payment1||','||Payment2||','||Payment3 FROM TCAdjust WHERE BillNo = ?"),
              QStringLiteral("%1,%2,%3").arg(split[0].toDb().toString(), split[1].toDb().toString(),
                                             split[2].toDb().toString()));
}

// Installments 2 and 3 paid, the third late, then the school total lowered
// below them: the unpaid first owes nothing, no question is asked, and the
// excess with the penalty paid on it goes back through the paid-refund window.
TEST_F(SchoolAdjusting, PaidInstallmentsAboveTheNewTotalRefundTheirExcess)
{
    const QSqlRecord bill = lookUpBill(kBill).master;
    const Money second = Money::fromDb(bill.value("Payment2")), third = Money::fromDb(bill.value("Payment3"));
    // The third installment's penalty is PenPayment3 minus Payment3. It must be positive for the
    // refund's penalty share to be tested.
    const Money late = Money::fromDb(bill.value("PenPayment3")) - third;
    ASSERT_GT(late, Money());
    // Writes a receipt paying installment n. Its pay flag is 'F' when no penalty was paid and 'P'
    // when one was.
    const auto pay = [&](const char *recnum, int n, Money amount, Money penalty) {
        testdb::insertRow("TCReceipt", {{"Recnum", recnum}, {"BillNo", kBill}, {"Control", bill.value("Control")},
                                        {"CPayFlag", "F"}, {"TPayFlag", " "}, {"SPayFlag", "I"},
                                        {QStringLiteral("Pay%1Flag").arg(n), penalty.isZero() ? "F" : "P"},
                                        {QStringLiteral("Payment%1").arg(n), amount.toDb()},
                                        {QStringLiteral("PenPayment%1").arg(n), penalty.toDb()},
                                        {"School", amount.toDb()}, {"PSchool", penalty.toDb()}, {"Payor", "PAYOR"}});
    };
    pay("201505010001", 2, second, Money());
    pay("201509010002", 3, third, late);
    ExecuteSQL("UPDATE TCMaster SET SPayFlag = 'I', Pay2Flag = 'F', Pay3Flag = 'P' WHERE BillNo = ?", {kBill});

    bool opened = false;
    FundAmounts refunded;
    QString payFlag;
    // The refund window is registered as a plain widget. The modal-wait hook records the refund
    // amounts and county pay flag from appState at the moment it opens, then closes it so the test
    // does not block.
    registerWindow("frmRERefundPaid", [] { return new QWidget; }, WindowKind::TopLevelModal);
    setModalWait([&](QWidget *refund) {
        opened = true;
        refunded = appState().RefundPaidAmounts;
        payFlag = appState().RefundPaidPayFlag;
        refund->close();
        refund->deleteLater();
    });
    lookUp(kBill);
    for (const QString &t : messages->texts()) EXPECT_FALSE(t.contains("already been paid in full")) << t.toStdString();
    EXPECT_TRUE(w.findChild<QCheckBox *>(QStringLiteral("chkSchool"))->isChecked());
    // The new total leaves 100.00 of the third installment over it.
    const Money total = second + third - *Money::parse(QStringLiteral("100"));
    box("txtSch1Face")->setText(QStringLiteral("0"));
    box("txtSchool")->setText(total.toPlain());
    box("txtReason")->setText(QStringLiteral("APPEAL"));
    w.cmdAccept_Click();
    EXPECT_EQ(messages->texts().value(messages->texts().size() - 1), "Adjustment Recorded")
        << messages->texts().join(" | ").toStdString();
    // The unpaid first installment is stored as 0 and the paid ones keep their amounts.
    EXPECT_EQ(stored("SELECT Payment1||','||Payment2||','||Payment3 FROM TCAdjust WHERE BillNo = ?"),
              QStringLiteral("0,%1,%2").arg(second.toDb().toString(), third.toDb().toString()));
    ASSERT_TRUE(opened);
    // TCRefundPaid order: County, C1Face, Library, Twp, S1..S3, School (index 21), Sch1Face.
    EXPECT_EQ(refunded[21], *Money::parse(QStringLiteral("100")));
    // The penalty paid on 100.00 of the third installment, to the cent.
    const Money penaltyPart = Money::fromCents((late.raw() * 1000000 / third.raw() + 50) / 100);
    EXPECT_LE((refunded[23] - penaltyPart).raw(), Money::fromCents(1).raw());
    EXPECT_GE((refunded[23] - penaltyPart).raw(), -Money::fromCents(1).raw());
    EXPECT_EQ(refunded[24], Money());
    EXPECT_EQ(payFlag, "F") << "the county pay flag of the receipt";
}
