/*
 * Reads the balance summary's source tables with one bulk scan each and folds the rows in C++ into
 * the figures the report draws from. readSummaryData runs readLabels, readDuplicate and
 * readAdjustments, then readMoneyTables, and derives each body's figures and installment figures
 * from the money tables. The money rows are grouped by their six pay flags, so each distinct flag
 * combination becomes one FlagGroup holding summed amounts and a row count. The adjustment read
 * depends on its rows arriving ordered by bill and version, so that all of one bill's versions
 * come together. readLabels throws DbError when tbl_District is empty.
 */
#include "summary_read.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <vector>
#include "bulkstatement.h"
#include "db.h"
#include "fundamounts.h"
#include "millfile.h"

namespace summary {

namespace {

// A flag as the rows hold it: blank, empty and null alike.
QString flagExpr(const QString &column) { return QStringLiteral("trim(ifnull(%1,''))").arg(column); }

// Reads kFunds money columns from `first`, stepping by `step`; with first 2 and the default step
// it takes columns 2 through 1+kFunds.
FundMoney fundsAt(const BulkStatement &q, int first, int step = 1)
{
    FundMoney m{};
    for (int f = 0; f < kFunds; ++f) m[f] = q.money(first + f * step);
    return m;
}

// Any flag other than T, B or C, including an empty one, gives an empty kind.
QString municipalityKind(const QString &btFlag)
{
    if (btFlag == QLatin1String("T")) return QStringLiteral("TOWNSHIP");
    if (btFlag == QLatin1String("B")) return QStringLiteral("BOROUGH");
    if (btFlag == QLatin1String("C")) return QStringLiteral("CITY");
    return QString();
}

} // namespace

Labels readLabels()
{
    Labels l;
    QSqlQuery d = runQuery(QStringLiteral("SELECT District, Ward FROM tbl_District"));
    // Without a district row there is nothing to look the other labels up by, so the read stops
    // here rather than returning blank labels.
    if (!d.next()) throw DbError("tbl_District has no row");
    l.district = d.value(0).toString();
    l.ward = d.value(1).toString();
    QSqlQuery t = runQuery(QStringLiteral("SELECT Twpboro, BTFlag FROM tbl_Twpboro WHERE District=? AND Ward=?"),
                           {l.district, l.ward});
    // A missing municipality row leaves the name and kind empty instead of failing.
    if (t.next()) {
        l.municipalityName = t.value(0).toString();
        l.municipalityKind = municipalityKind(t.value(1).toString().trimmed());
    }
    // The county special name comes from the county's Millfile row and the school special name
    // from this district and ward's own row; a missing row leaves that label empty.
    if (const std::optional<MillfileRow> county = millfile::readCountyRow()) l.countySpecialName = county->s1TaxName;
    if (const std::optional<MillfileRow> own = millfile::readRow(l.district, l.ward))
        l.schoolSpecialName = own->s1TaxName;
    QSqlQuery sp = runQuery(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District=? AND Ward=? ORDER BY TaxKey"),
                            {l.district, l.ward});
    // Only the first three descriptions in TaxKey order are kept; fewer rows leave the remaining
    // names empty.
    for (int n = 0; n < 3 && sp.next(); ++n) l.municipalSpecialNames[n] = sp.value(0).toString();
    return l;
}

// The tables are read row by row and folded here: SQLite would sort a whole
// year's rows to group them, which takes longer than the reading.

DuplicateFigures readDuplicate()
{
    // A body's part is paid in full at a period, or by every installment
    // booked under that body's own flag.
    const auto paid = [](const char *flag) {
        return QStringLiteral("CASE WHEN %1 IN ('D','F','P') OR (%1='I' AND %2<>'' AND %3<>'' AND %4<>'') "
                              "THEN 1 ELSE 0 END")
            .arg(flagExpr(QLatin1String(flag)), flagExpr(QStringLiteral("Pay1Flag")),
                 flagExpr(QStringLiteral("Pay2Flag")), flagExpr(QStringLiteral("Pay3Flag")));
    };
    // Column 0 sorts each bill by the first letter of BillNo: A gives 1, X gives 2 and anything
    // else 0. The three paid columns follow at 1 to 3 and the fund parts start at 4.
    BulkStatement q(QStringLiteral("SELECT CASE substr(BillNo,1,1) WHEN 'A' THEN 1 WHEN 'X' THEN 2 ELSE 0 END, "
                                   "%1, %2, %3, %4 FROM TCMaster")
                        .arg(paid("CPayFlag"), paid("TPayFlag"), paid("SPayFlag"),
                             Funds::parts().join(QStringLiteral(", "))));
    DuplicateFigures out;
    while (q.next()) {
        const int kind = q.toInt(0);
        // A kind of 1 goes to added, 2 to nonTaxable and anything else to taxable.
        Tally &t = kind == 1 ? out.added : kind == 2 ? out.nonTaxable : out.taxable;
        ++t.bills;
        // Paid counts are summed over every bill whatever its kind, while bills and face go only
        // to that kind's tally.
        for (int b = 0; b < kBodies; ++b) out.paidBills[b] += q.toInt(1 + b);
        // One face per fund from column 4 onward, in the order Funds::parts lists them.
        for (int f = 0; f < kFunds; ++f) t.face[f] += q.money(4 + f);
    }
    return out;
}

MoneyTables readMoneyTables()
{
    // Each table gets its own scan, and its groups go into out[t].
    static const char *const tables[kTables] = {"TCReceipt", "TCVoidReceipt", "TCDistribution", "TCVoidDistribution"};
    // Gives 1 when the body's summed face is zero, so zeroValueRows counts the rows that bill
    // nothing for that body.
    const QString zero = QStringLiteral("CASE WHEN %1=0 THEN 1 ELSE 0 END");
    // The reads below expect the fund columns to fill positions 1 to 27 at three per fund, the
    // installment columns 28 to 33, and the three zero flags to start at 34.
    const QString values = QStringList{Funds::columns().join(QStringLiteral(", ")),
                                       Funds::installmentColumns().join(QStringLiteral(", ")),
                                       zero.arg(QStringLiteral("County+Library+C1Face")),
                                       zero.arg(QStringLiteral("Twp+S1Face+S2Face+S3Face")),
                                       zero.arg(QStringLiteral("School+Sch1Face"))}
                               .join(QStringLiteral(", "));
    // Character 31 joins the six flags into one key, matching the char(31) in the SQL
    // concatenation, so split recovers all six parts.
    const QChar separator(0x1f);
    MoneyTables out;
    for (int t = 0; t < kTables; ++t) {
        // The flag list is rebuilt for each table because only the void distribution table
        // replaces its installment flags.
        QStringList flags = {QStringLiteral("CPayFlag"), QStringLiteral("TPayFlag"), QStringLiteral("SPayFlag")};
        for (int n = 1; n <= 3; ++n) {
            // LIMIT 1 takes a single void receipt when several share a Recnum; with no match the
            // subquery yields null, which the ifnull in the key turns into an empty flag.
            const QString column = QStringLiteral("Pay%1Flag").arg(n);
            // A municipal void distribution row keeps its installments'
            // amounts but not their flags; the void it stands for has them.
            flags << (t == VoidDistributed
                          ? QStringLiteral("CASE WHEN %1='I' AND %2='' THEN (SELECT v.%3 FROM TCVoidReceipt v "
                                           "WHERE v.Recnum = TCVoidDistribution.Recnum LIMIT 1) ELSE %3 END")
                                .arg(flagExpr(QStringLiteral("TPayFlag")), flagExpr(column), column)
                          : column);
        }
        // The six flags as stored, in one text.
        QStringList key;
        // Only null is mapped here, not trimmed, so each stored form of a flag gets its own cached
        // key and is folded once below.
        for (const QString &f : flags) key << QStringLiteral("ifnull(%1,'')").arg(f);
        BulkStatement q(QStringLiteral("SELECT %1, %2 FROM %3")
                            .arg(key.join(QStringLiteral(" || char(31) || ")), values, QLatin1String(tables[t])));
        std::vector<FlagGroup> &groups = out[t];
        // asStored maps each raw key straight to a group index, so repeated keys skip the split;
        // trimmed maps the folded key, so ' ', '' and null in one place end up in one group.
        QHash<QString, size_t> asStored, trimmed;
        while (q.next()) {
            const QString stored = q.text(0);
            auto found = asStored.constFind(stored);
            if (found == asStored.constEnd()) {
                // A blank, an empty and a null flag fold alike.
                FlagGroup g;
                // parts.value gives an empty string for any missing part.
                const QStringList parts = stored.split(separator);
                for (int b = 0; b < kBodies; ++b) g.payFlag[b] = parts.value(b).trimmed();
                for (int n = 0; n < 3; ++n) g.installmentFlag[n] = parts.value(3 + n).trimmed();
                QStringList folded(g.payFlag.begin(), g.payFlag.end());
                for (const QString &f : g.installmentFlag) folded << f;
                const QString foldedKey = folded.join(separator);
                auto same = trimmed.constFind(foldedKey);
                // A first row with a blank SPayFlag creates group 0; a later row with an empty
                // SPayFlag and otherwise equal flags misses asStored, finds group 0 under its
                // folded key, and its raw key is cached to 0.
                size_t at = 0;
                if (same == trimmed.constEnd()) {
                    at = groups.size();
                    groups.push_back(std::move(g));
                    trimmed.insert(foldedKey, at);
                } else {
                    at = *same;
                }
                found = asStored.insert(stored, at);
            }
            // Groups are found by index rather than kept by reference because push_back can
            // reallocate the vector.
            FlagGroup &g = groups[*found];
            ++g.rows;
            for (int f = 0; f < kFunds; ++f) {
                // Fund f takes three consecutive columns: face at 1+3f, discount at 2+3f, penalty
                // at 3+3f; fund 2 reads 7, 8 and 9.
                g.face[f] += q.money(1 + 3 * f);
                g.discount[f] += q.money(2 + 3 * f);
                g.penalty[f] += q.money(3 + 3 * f);
            }
            for (int n = 0; n < 3; ++n) {
                // Installment payments are read from 28 to 30 and penalty payments from 31 to 33.
                g.payment[n] += q.money(28 + n);
                g.penPayment[n] += q.money(31 + n);
            }
            // One zero flag per body, from column 34.
            for (int b = 0; b < kBodies; ++b) g.zeroValueRows[b] += q.toInt(34 + b);
        }
    }
    return out;
}

AdjustmentFigures readAdjustments()
{
    // The prefixes let the same parts be selected twice, once from the version and once from the
    // bill as billed.
    QStringList versionCols, billedCols;
    for (const QString &c : Funds::parts()) {
        versionCols << QStringLiteral("a.") + c;
        billedCols << QStringLiteral("m.") + c;
    }
    // Every version of every adjusted bill with its bill as billed, in one
    // read; a version whose bill is missing has nothing to be measured against.
    BulkStatement q(QStringLiteral("SELECT a.BillNo, trim(ifnull(a.AdjFlag,'')), %1, %2 FROM TCAdjust a "
                                   "JOIN TCMaster m ON m.BillNo = a.BillNo ORDER BY a.BillNo, a.AdjNo")
                        .arg(versionCols.join(QLatin1Char(',')), billedCols.join(QLatin1Char(','))));
    // bill gathers one bill's versions at a time, and billNo is the bill being gathered.
    AdjustmentFigures figures;
    AdjustedBill bill;
    QString billNo;
    while (q.next()) {
        const QString b = q.text(0);
        // A new BillNo flushes the previous bill first, which relies on the ORDER BY keeping each
        // bill's versions together.
        if (b != billNo && !bill.versions.empty()) {
            addAdjustedBill(figures, bill);
            bill.versions.clear();
        }
        billNo = b;
        // Every row of a bill joins the same TCMaster row, so rewriting billed on each row leaves
        // it unchanged.
        bill.billed = fundsAt(q, 2 + kFunds);
        // A version is marked when its trimmed AdjFlag is X; its amounts start at column 2 and the
        // billed amounts start at 2+kFunds.
        bill.versions.push_back({q.text(1) == QLatin1String("X"), fundsAt(q, 2)});
    }
    // No later row flushes the last bill, so it is added here.
    addAdjustedBill(figures, bill);
    return figures;
}

SummaryData readSummaryData()
{
    SummaryData data;
    data.labels = readLabels();
    data.duplicate = readDuplicate();
    data.adjustments = readAdjustments();
    // The money tables are held only until each body's figures are derived from them.
    const MoneyTables tables = readMoneyTables();
    for (int b = 0; b < kBodies; ++b) {
        // Both figures for a body are derived from the same tables, with the body taken from its
        // index.
        data.bodies[b] = bodyFigures(tables, static_cast<Body>(b));
        data.installments[b] = installmentFigures(tables, static_cast<Body>(b));
    }
    return data;
}

} // namespace summary
