#pragma once
// "Apply Refunds for Paid Reciepts": records the refund owed when a paid bill
// is adjusted, per tax, to one payee. Opened modally by the adjustment
// window's Accept, which leaves the amounts and the payor in the application
// state (RefundPaidAmounts, RefundAmount, RefundRecNum, RefundPaidPayFlag,
// RefundPayorAddress) and whose boxes it reads by name.
#include <QPointer>
#include <QWidget>
#include "amountsgroup.h"
#include "refundform.h"

class QPushButton;

class frmRERefundPaid : public QWidget {
    Q_OBJECT
public:
    explicit frmRERefundPaid(QWidget *parent = nullptr);

    // The nine per-tax refunds of TCRefundPaid's 27 amounts, in the order of
    // the window's parts (County, Library, C1Face, Twp, specials, School,
    // Sch1Face).
    static std::array<Money, 9> refundByPart(const FundAmounts &paidOrder);

public slots:
    void cmdApplyRefund_Click();
    void cmdDisplayOwnersAddress_Click();
    void cmdDisplayPayorsAddress_Click();

private:
    void showPlaces();

    QPointer<QWidget> adjustment_; // the adjustment window

public:
    RefundForm form;
    QPushButton *cmdDisplayPayorsAddress;
    AmountsGroup amounts;
};
