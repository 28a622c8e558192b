#pragma once
// Refund distributions: a numbering of their own in TCRefund.DisbNum, the
// tax year followed by 01, 02, ...; "00" marks a refund not yet distributed.
#include <QList>
#include <QString>
#include "money.h"

namespace distribution {

// The id the next refund distribution takes, or why none can be given.
struct NextRefundId {
    QString id;    // six characters
    QString error; // the series is used up, or belongs to another tax year
    bool ok() const { return error.isEmpty(); }
};
// The largest id on file plus one; the tax year and 01 when there is none.
NextRefundId nextRefundDisbId(const QString &taxYear);

struct RefundToDistribute {
    QString control, map3, map4, map5, billNo, recnum, name, addr1, addr2, city, state, zip, zip2, reason;
    int adjNo = 0;
    int recnumId = 0;
    Money refund;
};
// Undistributed refunds of the tax year, by receipt and number within it.
// A refund whose receipt was voided (VDate set) is not offered.
QList<RefundToDistribute> undistributedRefunds(const QString &taxYear);

// Gives one refund the id; it must still be undistributed. Throws DbError
// when it is not (exactly one row must change).
void distributeRefund(const QString &taxYear, const QString &recnum, int recnumId, const QString &id);

} // namespace distribution
