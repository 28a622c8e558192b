/*
 * Reverses the last receipt distributions inside one Transaction. Bodies are checked in kAllBodies
 * order. Each body given a number must still have that number as its stored last distribution. Its
 * distribution and void rows are then deleted, its receipts and voided receipts are reset to
 * notDistributed(), and its dates are removed.
 */
#include "reversal_engine.h"

#include "db.h"
#include "disbdates.h"

namespace distribution {

ReversalResult reverseLastDistributions(const QString &taxYear, const std::array<std::optional<int>, kBodies> &last)
{
    ReversalResult result;
    try {
        Transaction t;
        for (Body b : kAllBodies) {
            if (!last[b]) continue;
            const int number = *last[b];
            const std::optional<int> stored = lastDisbNum(bodyCode(b));
            // A mismatch returns before commit, so commit is reached for no body at all.
            if (stored != number) {
                result.error = lastChangedMessage(b, stored, QStringLiteral("Nothing was reversed"));
                return result;
            }
            const QString id = disbId(taxYear, number);
            const QString column = disbNumColumn(b);
            ExecuteSQL(QStringLiteral("DELETE FROM TCDistribution WHERE %1 = ?").arg(column), {id});
            ExecuteSQL(QStringLiteral("DELETE FROM TCVoidDistribution WHERE %1 = ?").arg(column), {id});
            ExecuteSQL(QStringLiteral("UPDATE TCReceipt SET %1 = ? WHERE %1 = ?").arg(column), {notDistributed(), id});
            ExecuteSQL(QStringLiteral("UPDATE TCVoidReceipt SET %1 = ? WHERE %1 = ?").arg(column), {notDistributed(), id});
            deleteDisbDates(bodyCode(b), number);
        }
        t.commit();
    } catch (const DbError &e) {
        result.error = QStringLiteral("Nothing was reversed. ") + QString::fromUtf8(e.what());
    }
    return result;
}

} // namespace distribution
