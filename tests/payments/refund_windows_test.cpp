// The refund windows opened on their own: no money stays refunded to nobody,
// and the paid-bill amounts land in the boxes of their own taxes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include "appstate.h"
#include "db.h"
#include "frmRERefund.h"
#include "frmRERefundPaid.h"
#include "messages.h"
#include "scripted_messages.h"
#include "startup.h"
#include "testdb.h"

namespace {

class RefundWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto m = std::make_unique<testsupport::ScriptedMessages>();
        messages_ = m.get();
        Messages::setService(std::move(m));
        appState().CurrentTaxYear = QStringLiteral("2015");
        appState().RefundRecNum = QStringLiteral("201506150001");
    }
    void TearDown() override { Messages::setService(nullptr); }
    testdb::TestDatabase db_{testdb::Sample{10}};
    testsupport::ScriptedMessages *messages_ = nullptr;
};

TEST_F(RefundWindows, OverpaymentWindowStaysOpenUntilTheWholeAmountHasAPayee)
{
    appState().RefundAmount = Money::fromDollars(25);
    frmRERefund w;
    w.show();
    w.form.txtRefund->setText(QStringLiteral("10"));
    w.form.txtDesc1->setText(QStringLiteral("OVERPAYMENT"));
    w.form.cmdApplyRefund->click();
    EXPECT_EQ(w.txtRefundLeft->text(), QStringLiteral("$15.00"));
    EXPECT_FALSE(w.close());
    ASSERT_EQ(messages_->texts().size(), 1);
    EXPECT_TRUE(messages_->texts()[0].startsWith(QStringLiteral("$15.00 of the refund has not been applied yet")));
    w.form.txtRefund->setText(QStringLiteral("$15.00"));
    w.form.txtDesc1->setText(QStringLiteral("OVERPAYMENT"));
    w.form.cmdApplyRefund->click();
    EXPECT_EQ(messages_->texts().last(), QStringLiteral("The total amount of the refund has been applied."));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(scalar("SELECT SUM(Refund) || '/' || MAX(RecNumID) FROM TCRefund").toString(), QStringLiteral("250000/2"));
}

// A typed refund past what any amount box takes is refused as the payment
// window refuses it; what is left to apply is the window's own figure, never
// whatever its box happens to read as.
TEST_F(RefundWindows, OverpaymentAmountsKeepToTheRangeAndTheAmountLeftIsNeverLost)
{
    appState().RefundAmount = Money::fromDollars(25);
    frmRERefund w;
    w.show();
    w.form.txtDesc1->setText(QStringLiteral("OVERPAYMENT"));
    w.form.txtRefund->setText(QStringLiteral("1,000,000,000,000"));
    w.form.cmdApplyRefund->click();
    EXPECT_EQ(messages_->texts(), QStringList{QStringLiteral("The amount is too large for the Refund box. The largest "
                                                             "amount it takes is $999,999,999,999.99.")});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TCRefund").toInt(), 0);

    messages_->shown.clear();
    w.txtRefundLeft->setText(QStringLiteral("none"));
    EXPECT_FALSE(w.close());
    ASSERT_EQ(messages_->texts().size(), 1);
    EXPECT_TRUE(messages_->texts()[0].contains(QStringLiteral("of the refund has not been applied yet")));
}

TEST_F(RefundWindows, PaidBillAmountsFillTheirOwnTaxes)
{
    // TCRefundPaid order: County, D, P, C1Face, D, P, Library, D, P, ...
    FundAmounts a;
    a[3] = Money::fromDollars(1);   // C1Face
    a[6] = Money::fromDollars(2);   // Library
    a[8] = Money::fromCents(50);    // PLibrary
    a[22] = Money::fromCents(-25);  // DSchool
    appState().RefundPaidAmounts = a;
    appState().RefundAmount = Money::fromCents(325);
    frmRERefundPaid w;
    EXPECT_EQ(w.amounts.partBox[2]->text(), QStringLiteral("$1.00"));  // txtC1Face
    EXPECT_EQ(w.amounts.partBox[1]->text(), QStringLiteral("$2.50"));  // txtLibrary
    EXPECT_EQ(w.amounts.partBox[7]->text(), QStringLiteral("-$.25"));  // txtSchool
    EXPECT_EQ(w.amounts.txtCTotal->text(), QStringLiteral("$3.50"));
    EXPECT_EQ(w.amounts.txtTotal->text(), QStringLiteral("$3.25"));
}

} // namespace
