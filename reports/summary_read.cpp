#include "summary_read.h"

#include <QSqlQuery>
#include "bulkstatement.h"
#include "db.h"
#include "fundamounts.h"
#include "millfile.h"

namespace summary {

namespace {

// A flag as the rows hold it: blank, empty and null alike.
QString flagExpr(const QString &column) { return QStringLiteral("trim(ifnull(%1,''))").arg(column); }

QString sumsOf(const QStringList &columns, const QString &prefix = QString())
{
    QStringList parts;
    for (const QString &c : columns) parts << QStringLiteral("sum(%1%2)").arg(prefix, c);
    return parts.join(QStringLiteral(", "));
}

FundMoney fundsAt(const BulkStatement &q, int first, int step = 1)
{
    FundMoney m{};
    for (int f = 0; f < kFunds; ++f) m[f] = q.money(first + f * step);
    return m;
}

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
    if (!d.next()) throw DbError("tbl_District has no row");
    l.district = d.value(0).toString();
    l.ward = d.value(1).toString();
    QSqlQuery t = runQuery(QStringLiteral("SELECT Twpboro, BTFlag FROM tbl_Twpboro WHERE District=? AND Ward=?"),
                           {l.district, l.ward});
    if (t.next()) {
        l.municipalityName = t.value(0).toString();
        l.municipalityKind = municipalityKind(t.value(1).toString().trimmed());
    }
    if (const std::optional<MillfileRow> county = millfile::readCountyRow()) l.countySpecialName = county->s1TaxName;
    if (const std::optional<MillfileRow> own = millfile::readRow(l.district, l.ward))
        l.schoolSpecialName = own->s1TaxName;
    QSqlQuery sp = runQuery(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District=? AND Ward=? ORDER BY TaxKey"),
                            {l.district, l.ward});
    for (int n = 0; n < 3 && sp.next(); ++n) l.municipalSpecialNames[n] = sp.value(0).toString();
    return l;
}

DuplicateFigures readDuplicate()
{
    // A body's part is paid in full at a period, or by every installment
    // booked under that body's own flag.
    const auto paid = [](const char *flag) {
        return QStringLiteral("sum(CASE WHEN %1 IN ('D','F','P') OR (%1='I' AND %2<>'' AND %3<>'' AND %4<>'') "
                              "THEN 1 ELSE 0 END)")
            .arg(flagExpr(QLatin1String(flag)), flagExpr(QStringLiteral("Pay1Flag")),
                 flagExpr(QStringLiteral("Pay2Flag")), flagExpr(QStringLiteral("Pay3Flag")));
    };
    BulkStatement q(QStringLiteral("SELECT CASE substr(BillNo,1,1) WHEN 'A' THEN 1 WHEN 'X' THEN 2 ELSE 0 END "
                                   "AS kind, count(*), %1, %2, %3, %4 FROM TCMaster GROUP BY kind")
                        .arg(paid("CPayFlag"), paid("TPayFlag"), paid("SPayFlag"), sumsOf(Funds::parts())));
    DuplicateFigures out;
    while (q.next()) {
        Tally &t = q.toInt(0) == 1 ? out.added : q.toInt(0) == 2 ? out.nonTaxable : out.taxable;
        t.bills = q.toInt(1);
        for (int b = 0; b < kBodies; ++b) out.paidBills[b] += q.toInt(2 + b);
        t.face = fundsAt(q, 5);
    }
    return out;
}

MoneyTables readMoneyTables()
{
    static const char *const tables[kTables] = {"TCReceipt", "TCVoidReceipt", "TCDistribution", "TCVoidDistribution"};
    const QString zero = QStringLiteral("sum(CASE WHEN %1=0 THEN 1 ELSE 0 END)");
    const QString sums = QStringList{sumsOf(Funds::columns()), sumsOf(Funds::installmentColumns()),
                                     zero.arg(QStringLiteral("County+Library+C1Face")),
                                     zero.arg(QStringLiteral("Twp+S1Face+S2Face+S3Face")),
                                     zero.arg(QStringLiteral("School+Sch1Face"))}
                             .join(QStringLiteral(", "));
    MoneyTables out;
    for (int t = 0; t < kTables; ++t) {
        QStringList flags = {QStringLiteral("CPayFlag"), QStringLiteral("TPayFlag"), QStringLiteral("SPayFlag")};
        for (int n = 1; n <= 3; ++n) {
            const QString column = QStringLiteral("Pay%1Flag").arg(n);
            // A municipal void distribution row keeps its installments'
            // amounts but not their flags; the void it stands for has them.
            flags << (t == VoidDistributed
                          ? QStringLiteral("CASE WHEN %1='I' AND %2='' THEN (SELECT v.%3 FROM TCVoidReceipt v "
                                           "WHERE v.Recnum = TCVoidDistribution.Recnum LIMIT 1) ELSE %3 END")
                                .arg(flagExpr(QStringLiteral("TPayFlag")), flagExpr(column), column)
                          : column);
        }
        const QString grouped = flags.join(QStringLiteral(", "));
        BulkStatement q(QStringLiteral("SELECT %1, count(*), %2 FROM %3 GROUP BY %1")
                            .arg(grouped, sums, QLatin1String(tables[t])));
        while (q.next()) {
            FlagGroup g;
            // Grouped as stored; a blank, an empty and a null flag fold alike.
            for (int b = 0; b < kBodies; ++b) g.payFlag[b] = q.text(b).trimmed();
            for (int n = 0; n < 3; ++n) g.installmentFlag[n] = q.text(3 + n).trimmed();
            g.rows = q.toInt(6);
            g.face = fundsAt(q, 7, 3);
            g.discount = fundsAt(q, 8, 3);
            g.penalty = fundsAt(q, 9, 3);
            for (int n = 0; n < 3; ++n) {
                g.payment[n] = q.money(34 + n);
                g.penPayment[n] = q.money(37 + n);
            }
            for (int b = 0; b < kBodies; ++b) g.zeroValueRows[b] = q.toInt(40 + b);
            out[t].push_back(std::move(g));
        }
    }
    return out;
}

AdjustmentFigures readAdjustments()
{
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
    AdjustmentFigures figures;
    AdjustedBill bill;
    QString billNo;
    while (q.next()) {
        const QString b = q.text(0);
        if (b != billNo && !bill.versions.empty()) {
            addAdjustedBill(figures, bill);
            bill.versions.clear();
        }
        billNo = b;
        bill.billed = fundsAt(q, 2 + kFunds);
        bill.versions.push_back({q.text(1) == QLatin1String("X"), fundsAt(q, 2)});
    }
    addAdjustedBill(figures, bill);
    return figures;
}

SummaryData readSummaryData()
{
    SummaryData data;
    data.labels = readLabels();
    data.duplicate = readDuplicate();
    data.adjustments = readAdjustments();
    const MoneyTables tables = readMoneyTables();
    for (int b = 0; b < kBodies; ++b) {
        data.bodies[b] = bodyFigures(tables, static_cast<Body>(b));
        data.installments[b] = installmentFigures(tables, static_cast<Body>(b));
    }
    return data;
}

} // namespace summary
