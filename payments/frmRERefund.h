#pragma once
// "Apply Refunds": pays an overpayment back as one or more refunds, each to a
// payee with a reason, until the whole amount is given out. Opened modally
// by the payment window's Accept, whose boxes it reads by name.
#include <QPointer>
#include <QWidget>
#include "money.h"
#include "refundform.h"

class QLineEdit;

class frmRERefund : public QWidget {
    Q_OBJECT
public:
    explicit frmRERefund(QWidget *parent = nullptr);

public slots:
    void cmdApplyRefund_Click();
    void cmdDisplayOwnersAddress_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Money amountLeft() const;

    QPointer<QWidget> payment_; // the payment window
    bool done_ = false;
    Money left_; // what is still to be applied, as the box shows it

public:
    RefundForm form;
    QLineEdit *txtRefundLeft;
};
