/*
 * Reads and writes rows of tbl_DisbDates, keyed by distribution number, taxing-body letter and the
 * fixed type 'RE'. lastDisbDates returns the highest-numbered row for a body, and lastDisbNum
 * reduces it to its number. recordDisbDates either updates an existing row or inserts a new one,
 * and deleteDisbDates removes one. Dates are stored as ISO text.
 */
#include "disbdates.h"

#include <QSqlQuery>
#include "db.h"
#include "format.h"

namespace distribution {

std::optional<DisbDatesRow> lastDisbDates(QChar cts)
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT DisbNum, DisbDate, DepositDate FROM tbl_DisbDates "
                                          "WHERE CTS = ? AND DisbType = 'RE' ORDER BY DisbNum DESC LIMIT 1"),
                           {QString(cts)});
    // With no distribution yet for the body, the result is empty.
    if (!q.next()) return std::nullopt;
    DisbDatesRow r;
    r.number = q.value(0).toInt();
    // A stored date that does not parse becomes an invalid QDate, not an error.
    r.disbDate = fromIsoDate(q.value(1).toString()).value_or(QDate());
    r.depositDate = fromIsoDate(q.value(2).toString()).value_or(QDate());
    return r;
}

std::optional<int> lastDisbNum(QChar cts)
{
    const std::optional<DisbDatesRow> r = lastDisbDates(cts);
    if (!r) return std::nullopt;
    return r->number;
}

void recordDisbDates(QChar cts, int number, const QDate &disbDate, const QDate &depositDate, bool update)
{
    if (update) {
        executeOneRow(QStringLiteral("UPDATE tbl_DisbDates SET DisbDate = ?, DepositDate = ? "
                                     "WHERE DisbNum = ? AND CTS = ? AND DisbType = 'RE'"),
                      {toIsoDate(disbDate), toIsoDate(depositDate), number, QString(cts)});
    } else {
        // The insert goes through ExecuteSQL, not executeOneRow, so its row count is not checked
        // here.
        ExecuteSQL(QStringLiteral("INSERT INTO tbl_DisbDates (DisbNum, DisbDate, DepositDate, CTS, DisbType) "
                                  "VALUES (?, ?, ?, ?, 'RE')"),
                   {number, toIsoDate(disbDate), toIsoDate(depositDate), QString(cts)});
    }
}

void deleteDisbDates(QChar cts, int number)
{
    executeOneRow(QStringLiteral("DELETE FROM tbl_DisbDates WHERE DisbNum = ? AND CTS = ? AND DisbType = 'RE'"),
                  {number, QString(cts)});
}

} // namespace distribution
