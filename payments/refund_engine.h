#pragma once
// Recording refunds: a refund of an overpayment to one payee (TCRefund), and
// the refund owed on a paid bill that was adjusted (TCRefundPaid). Each
// write checks the whole entry first and takes the receipt's next free
// refund number, so a second refund on one receipt never collides.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include "fundamounts.h"
#include "money.h"

namespace refunds {

// The bill the refund belongs to, as the opening window shows it.
struct RefundBill {
    QString control, billNo, adjNo, map3, map4, map5;
};

struct Payee {
    QString name, addr1, addr2, city, state, zip, zip2;
};

// "0" for a bill never adjusted, else the number shown.
int adjNumber(const QString &adjNoText);

// The amount as the window reads its refund boxes: "$" and "," allowed.
std::optional<Money> readAmount(const QString &text);

// The refund id of a refund not yet distributed: the tax year and "00".
QString undistributedId(const QString &taxYear);

struct Written {
    int recNumId = 0;  // the number the row took
    QString error;     // why nothing was written
    bool ok() const { return error.isEmpty(); }
};

// One refund of an overpayment.
struct OverpaymentRefund {
    QString recnum;
    RefundBill bill;
    Payee payee;
    QString reason;
    Money amount;
    QDate entered;
    QString taxYear;
};
Written writeRefund(const OverpaymentRefund &r);

// The refund of a paid bill: the 27 amounts in TCRefundPaid's column order
// (County, DCounty, PCounty, C1Face, ... PSch1Face).
struct PaidBillRefund {
    QString recnum;
    RefundBill bill;
    Payee payee;
    QString reason;
    Money refund;             // the whole refund, in cents
    FundAmounts amounts;      // unchanged, four decimals
    QString payFlag;          // DFP
    QDate entered;
    QString taxYear;
};
// TCRefundPaid's 27 amount columns, C1Face ahead of Library.
const QStringList &paidRefundColumns();
Written writePaidRefund(const PaidBillRefund &r);

} // namespace refunds
