/*
 * Numbers refund distributions and stamps refunds with them in TCRefund. A caller takes the next
 * id from nextRefundDisbId, reads the refunds still carrying the undistributed marker, and gives
 * each one that id through distributeRefund. The query and the update build the marker the same
 * way, from the tax year.
 */
#include "refunddist_engine.h"

#include <QSqlQuery>
#include "db.h"

namespace distribution {

namespace {
// The query and the update both use this, so they look for the same six characters.
QString undistributed(const QString &taxYear) { return taxYear + QStringLiteral("00"); }
} // namespace

NextRefundId nextRefundDisbId(const QString &taxYear)
{
    NextRefundId next;
    // The maximum is taken over every tax year, and undistributed markers count too. With only
    // undistributed refunds on file, the largest id is the tax year and 00, and adding one gives
    // the tax year and 01.
    const QVariant max = scalar(QStringLiteral("SELECT max(DisbNum) FROM TCRefund"));
    const QString largest = max.toString().trimmed();
    if (max.isNull() || largest.isEmpty()) {
        next.id = taxYear + QStringLiteral("01");
        return next;
    }
    bool numeric = false;
    const qint64 value = largest.toLongLong(&numeric);
    // The largest id must parse as a whole number and be exactly six characters long: four for the
    // year and two for the sequence.
    if (!numeric || largest.size() != 6) {
        next.error = QStringLiteral("The refund distribution id %1 on file is not a tax year and a number. "
                                    "No refund can be distributed.")
                         .arg(largest);
        return next;
    }
    // Adding one carries into the year once the sequence is used up. A largest id ending in 99
    // gives one ending in 00 of the next year, whose first four characters no longer match, and
    // that is reported as the end of the series.
    const QString id = QString::number(value + 1);
    if (largest.left(4) == taxYear && id.left(4) != taxYear) {
        next.error = QStringLiteral("Refund distribution 99 is the last one of tax year %1. "
                                    "No further refund distribution can be made.")
                         .arg(taxYear);
        return next;
    }
    // A largest id whose successor is not of this tax year stops distribution here, even an id of
    // an earlier year.
    if (id.left(4) != taxYear) {
        next.error = QStringLiteral("The refund distribution id %1 on file is not of tax year %2. "
                                    "No refund can be distributed.")
                         .arg(largest, taxYear);
        return next;
    }
    next.id = id;
    return next;
}

QList<RefundToDistribute> undistributedRefunds(const QString &taxYear)
{
    // trim and coalesce make a null VDate and one of only spaces both count as not voided.
    QSqlQuery q = runQuery(
        QStringLiteral("SELECT Control, Map3, Map4, Map5, BillNo, AdjNo, RecNum, RecNumID, Refund, Name, Addr1, "
                       "Addr2, City, State, ZipCode, ZipCode2, Desc1 FROM TCRefund "
                       "WHERE DisbNum = ? AND trim(coalesce(VDate, '')) = '' ORDER BY RecNum, RecNumID"),
        {undistributed(taxYear)});
    QList<RefundToDistribute> list;
    while (q.next()) {
        RefundToDistribute r;
        // The counter c advances on every read, so the order of the reads below must match the
        // SELECT list exactly. The non-text columns are read through c++ directly.
        int c = 0;
        const auto text = [&] { return q.value(c++).toString(); };
        r.control = text();
        r.map3 = text();
        r.map4 = text();
        r.map5 = text();
        r.billNo = text();
        r.adjNo = q.value(c++).toInt();
        r.recnum = text();
        r.recnumId = q.value(c++).toInt();
        r.refund = Money::fromDb(q.value(c++));
        r.name = text();
        r.addr1 = text();
        r.addr2 = text();
        r.city = text();
        r.state = text();
        r.zip = text();
        r.zip2 = text();
        r.reason = text();
        list << r;
    }
    return list;
}

void distributeRefund(const QString &taxYear, const QString &recnum, int recnumId, const QString &id)
{
    // The DisbNum test means a refund given an id in the meantime matches no row.
    executeOneRow(QStringLiteral("UPDATE TCRefund SET DisbNum = ? WHERE RecNum = ? AND RecNumID = ? AND DisbNum = ?"),
                  {id, recnum, recnumId, undistributed(taxYear)});
}

} // namespace distribution
