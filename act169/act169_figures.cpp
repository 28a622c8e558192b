/*
 * Reads the database with SQL and folds the rows into per-fund money arrays for every figure of
 * the monthly report. computeFigures works in three stages. It first takes the duplicate and
 * addition sums from TCMaster joined to TCAdds. It then takes adjustment differences between each
 * bill's TCAdjust versions and its first TCMaster row. Last, it takes collections from the regular
 * and void distribution tables, chosen by the deposit dates in tbl_DisbDates. Query columns are
 * built from kFundColumns in Fund order, so a column's position maps straight onto a PerFund
 * index.
 */
#include "act169_figures.h"

#include <QHash>
#include <QSqlQuery>
#include "db.h"
#include "format.h"

namespace act169 {

namespace {

// Entry f names the column read into PerFund index f, so this order must follow the Fund enum.
const char *const kFundColumns[FundCount] = {"County", "Library", "C1Face", "Twp",     "S1Face",
                                             "S2Face", "S3Face",  "School", "Sch1Face"};

// Dates may carry a time; the day alone decides.
const QString kDay = QStringLiteral("substr(%1, 1, 10)");

// Nine sums in Fund order, e.g. with prefix "m." it gives "sum(m.County), sum(m.Library), ...,
// sum(m.Sch1Face)".
QString fundSums(const QString &prefix = QString())
{
    QStringList s;
    for (const char *c : kFundColumns) s << QStringLiteral("sum(%1%2)").arg(prefix, QLatin1String(c));
    return s.join(QStringLiteral(", "));
}

// A count and nine sums; sums over no rows count as zero.
PerFund readFundSums(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = runQuery(sql, params);
    PerFund out{};
    // Column 0 is the count and column f + 1 is fund f. A zero count returns all zeros without
    // reading the sums, which are null over no rows.
    if (!q.next() || q.value(0).toLongLong() == 0) return out;
    for (int f = 0; f < FundCount; ++f) out[static_cast<size_t>(f)] = Money::fromDb(q.value(f + 1));
    return out;
}

// Sums the TCMaster amounts of bills joined to a TCAdds row on both Control and BillNo, keeping
// only rows for which `condition`, with its parameters, holds.
PerFund addedBetween(const QString &condition, const QVariantList &params)
{
    return readFundSums(QStringLiteral("SELECT count(*), %1 FROM TCMaster m JOIN TCAdds a "
                                       "ON m.Control = a.Control AND m.BillNo = a.BillNo WHERE %2")
                            .arg(fundSums(QStringLiteral("m.")), condition),
                        params);
}

// One adjusted version of a bill, as read from a TCAdjust row.
struct Version {
    int adjNo = 0;
    // True only when AdjFlag trims to "X".
    bool exoneration = false;
    // A null date when AdjDate does not parse; the period tests below then leave the version out.
    QDate date;
    PerFund amounts{};
};

struct BillVersions {
    QString billNo;
    std::vector<Version> versions; // AdjNo order
};

PerFund readAmounts(const QSqlQuery &q, int first)
{
    PerFund a{};
    for (int f = 0; f < FundCount; ++f) a[static_cast<size_t>(f)] = Money::fromDb(q.value(first + f));
    return a;
}

// Rows arrive sorted by BillNo and then AdjNo, so a bill's rows are adjacent. A new group starts
// only when BillNo changes, and each group's versions keep AdjNo order. Column 3 is the day part
// of AdjDate and columns 4 to 12 are the funds.
std::vector<BillVersions> readAdjustedBills()
{
    QStringList cols;
    for (const char *c : kFundColumns) cols << QLatin1String(c);
    QSqlQuery q = runQuery(QStringLiteral("SELECT BillNo, AdjNo, AdjFlag, %1, %2 FROM TCAdjust ORDER BY BillNo, AdjNo")
                               .arg(kDay.arg(QStringLiteral("AdjDate")), cols.join(QStringLiteral(", "))));
    std::vector<BillVersions> bills;
    while (q.next()) {
        const QString bill = q.value(0).toString();
        if (bills.empty() || bills.back().billNo != bill) bills.push_back({bill, {}});
        Version v;
        v.adjNo = q.value(1).toInt();
        v.exoneration = q.value(2).toString().trimmed() == QLatin1String("X");
        v.date = fromIsoDate(q.value(3).toString()).value_or(QDate());
        v.amounts = readAmounts(q, 4);
        bills.back().versions.push_back(std::move(v));
    }
    return bills;
}

// Only bills that have a TCAdjust row are read. The first row in rowid order wins, and later
// TCMaster rows with the same BillNo are ignored.
QHash<QString, PerFund> readFirstBilled()
{
    QStringList cols;
    for (const char *c : kFundColumns) cols << QLatin1String(c);
    QSqlQuery q = runQuery(QStringLiteral("SELECT BillNo, %1 FROM TCMaster WHERE BillNo IN (SELECT BillNo FROM TCAdjust) "
                                          "ORDER BY rowid")
                               .arg(cols.join(QStringLiteral(", "))));
    QHash<QString, PerFund> out;
    while (q.next()) {
        const QString bill = q.value(0).toString();
        if (!out.contains(bill)) out.insert(bill, readAmounts(q, 1));
    }
    return out;
}

// A bill in TCAdjust with no TCMaster row stops the whole computation with FigureError.
const PerFund &firstBilled(const QHash<QString, PerFund> &bills, const QString &billNo)
{
    const auto it = bills.constFind(billNo);
    if (it == bills.constEnd())
        throw FigureError(QStringLiteral("Bill %1 has adjustments but no bill row.").arg(billNo.trimmed()).toStdString());
    return *it;
}

// Adds after minus before for funds first to first + count - 1 only.
void addDifference(PerFund &into, const PerFund &after, const PerFund &before, int first, int count)
{
    for (int f = first; f < first + count; ++f)
        into[static_cast<size_t>(f)] += after[static_cast<size_t>(f)] - before[static_cast<size_t>(f)];
}

// Adjustments before the month: each bill's last version before the month
// less the bill as first billed. Exonerations take no part.
void adjustmentsBefore(ReportFigures &r, const std::vector<BillVersions> &bills,
                       const QHash<QString, PerFund> &firstBilledRows, const QDate &firstDay)
{
    for (const BillVersions &b : bills) {
        const Version *last = nullptr;
        for (const Version &v : b.versions)
            if (!v.exoneration && v.date.isValid() && v.date < firstDay) last = &v;
        if (!last) continue;
        // Measured from the first-billed row, so a bill contributes once however many adjustments
        // it has.
        addDifference(r.adjustedBefore, last->amounts, firstBilled(firstBilledRows, b.billNo), 0, FundCount);
    }
}

// Adjustments within the month: the month's last version against the one its
// first adjustment of the month replaced, classed per body.
void adjustmentsInMonth(ReportFigures &r, const std::vector<BillVersions> &bills,
                        const QHash<QString, PerFund> &firstBilledRows, const ReportMonth &m)
{
    for (const BillVersions &b : bills) {
        const Version *first = nullptr;
        const Version *latest = nullptr;
        for (const Version &v : b.versions) {
            // `first` becomes the lowest-numbered and `latest` the highest-numbered
            // non-exoneration version dated inside the month, ends included.
            if (v.exoneration || !v.date.isValid() || v.date < m.firstDay || v.date > m.lastDay) continue;
            if (!first) first = &v;
            latest = &v;
        }
        if (!first) continue;
        // The version replaced: the highest earlier adjustment, whatever its
        // date or flag, or the bill as first billed.
        const PerFund *before = nullptr;
        // Versions are in AdjNo order, so the last assignment leaves the highest AdjNo below
        // first's, even an exoneration or an undated one. For example, versions 1, 2 (X) and 3,
        // with only 3 in the month, compare against version 2. An AdjNo of 0, or no lower version,
        // falls back to the first-billed row.
        if (first->adjNo > 0)
            for (const Version &v : b.versions)
                if (v.adjNo < first->adjNo) before = &v.amounts;
        if (!before) before = &firstBilled(firstBilledRows, b.billNo);

        // Each body is classed by its funds' total alone. A rise adds every fund's difference,
        // even funds that fell. Equal totals record nothing, even when amounts move between funds.
        for (Body body : {Body::County, Body::Municipal, Body::School}) {
            const FundRange fr = fundsOf(body);
            const Money after = sumOver(latest->amounts, fr.first, fr.count);
            const Money prior = sumOver(*before, fr.first, fr.count);
            // A zeroed body counts as a deletion of all it held before. For example, a prior
            // County 100 and Library 20 add -100 and -20.
            if (after == Money()) {
                for (int f = fr.first; f < fr.first + fr.count; ++f)
                    r.deletionsInMonth[static_cast<size_t>(f)] -= (*before)[static_cast<size_t>(f)];
            } else if (after > prior) {
                addDifference(r.increasesInMonth, latest->amounts, *before, fr.first, fr.count);
            } else if (after < prior) {
                addDifference(r.reductionsInMonth, latest->amounts, *before, fr.first, fr.count);
            }
        }
    }
}

// One distribution's rows of one body in one table.
struct DistSums {
    qint64 rows = 0;
    PerFund face{}, discount{}, penalty{};
    Money overage, refund;

    // Only the body's own funds count, but overage and refund are added whole.
    Money cash(Body body) const
    {
        const FundRange fr = fundsOf(body);
        return sumOver(face, fr.first, fr.count) + sumOver(discount, fr.first, fr.count)
               + sumOver(penalty, fr.first, fr.count) + overage + refund;
    }
};

using SumsById = QHash<QString, DistSums>;
using IdsByBody = std::array<QStringList, 3>;
// Indexed by the Body value: County, Municipal and School id columns in that order.
const char *const kIdColumn[3] = {"CDisbNum", "TDisbNum", "SDisbNum"};

// One "?" per id, joined by commas: three ids give "?, ?, ?".
QString placeholders(const QStringList &ids)
{
    QStringList p;
    for (qsizetype i = 0; i < ids.size(); ++i) p << QStringLiteral("?");
    return p.join(QStringLiteral(", "));
}

// The face collected under the distributions given, for each body's funds,
// in one pass over the table.
PerFund faceUnder(const QString &table, const IdsByBody &ids)
{
    QStringList cols;
    QVariantList params;
    for (Body body : {Body::County, Body::Municipal, Body::School}) {
        const auto b = static_cast<size_t>(body);
        const FundRange fr = fundsOf(body);
        for (int f = fr.first; f < fr.first + fr.count; ++f) {
            cols << QStringLiteral("sum(CASE WHEN %1 IN (%2) THEN %3 END)")
                        .arg(QLatin1String(kIdColumn[b]), placeholders(ids[b]), QLatin1String(kFundColumns[f]));
            for (const QString &id : ids[b]) params << id;
        }
    }
    QSqlQuery q = runQuery(QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), table), params);
    PerFund out{};
    if (q.next())
        for (int f = 0; f < FundCount; ++f) out[static_cast<size_t>(f)] = Money::fromDb(q.value(f));
    return out;
}

// The sums of each distribution given, by id, for each body: one pass over
// the table, grouped by the three id columns together.
std::array<SumsById, 3> sumsById(const QString &table, const IdsByBody &ids)
{
    QStringList cols, where;
    QVariantList params;
    for (const QString &prefix : {QString(), QStringLiteral("D"), QStringLiteral("P")})
        for (const char *f : kFundColumns) cols << QStringLiteral("sum(%1%2)").arg(prefix, QLatin1String(f));
    for (size_t b = 0; b < 3; ++b) {
        where << QStringLiteral("%1 IN (%2)").arg(QLatin1String(kIdColumn[b]), placeholders(ids[b]));
        for (const QString &id : ids[b]) params << id;
    }
    QSqlQuery q = runQuery(QStringLiteral("SELECT CDisbNum, TDisbNum, SDisbNum, count(*), %1, sum(Overage), sum(Refund) "
                                          "FROM %2 WHERE %3 GROUP BY CDisbNum, TDisbNum, SDisbNum")
                               .arg(cols.join(QStringLiteral(", ")), table, where.join(QStringLiteral(" OR "))),
                           params);
    std::array<SumsById, 3> out;
    while (q.next()) {
        DistSums s;
        s.rows = q.value(3).toLongLong();
        int col = 4;
        for (PerFund *into : {&s.face, &s.discount, &s.penalty})
            for (int f = 0; f < FundCount; ++f) (*into)[static_cast<size_t>(f)] = Money::fromDb(q.value(col++));
        s.overage = Money::fromDb(q.value(col++));
        s.refund = Money::fromDb(q.value(col));
        // A group is keyed by all three ids, so one group can be credited to several bodies.
        // Groups that share a body's id but differ in the others are merged into that id's entry.
        for (size_t b = 0; b < 3; ++b) {
            const QString id = q.value(static_cast<int>(b)).toString();
            if (!ids[b].contains(id)) continue;
            DistSums &into = out[b][id];
            into.rows += s.rows;
            for (size_t i = 0; i < s.face.size(); ++i) {
                into.face[i] += s.face[i];
                into.discount[i] += s.discount[i];
                into.penalty[i] += s.penalty[i];
            }
            into.overage += s.overage;
            into.refund += s.refund;
        }
    }
    return out;
}

struct DisbDatesRow {
    int number = 0;
    Body body = Body::County;
    QDate disbDate;
    QDate depositDate;
};

// Rows with any other CTS code are skipped by readDisbDates.
std::optional<Body> bodyOfCts(const QString &cts)
{
    if (cts == QLatin1String("C")) return Body::County;
    if (cts == QLatin1String("T")) return Body::Municipal;
    if (cts == QLatin1String("S")) return Body::School;
    return std::nullopt;
}

// The real-estate distributions of the three bodies, in number order. A row
// the report cannot place stops it, before anything is drawn.
std::vector<DisbDatesRow> readDisbDates()
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT DisbNum, typeof(DisbNum), CTS, DisbDate, DepositDate FROM tbl_DisbDates "
                                          "WHERE DisbType = 'RE' ORDER BY DisbNum, CTS"));
    std::vector<DisbDatesRow> rows;
    while (q.next()) {
        const std::optional<Body> body = bodyOfCts(q.value(2).toString());
        if (!body) continue;
        const QString name = QStringLiteral("Distribution %1 of %2").arg(q.value(0).toString(), q.value(2).toString());
        if (q.value(1).toString() != QLatin1String("integer"))
            throw FigureError((name + QStringLiteral(" has a distribution number that is not a number.")).toStdString());
        DisbDatesRow r;
        r.number = q.value(0).toInt();
        r.body = *body;
        r.disbDate = fromIsoDate(q.value(3).toString().left(10)).value_or(QDate());
        r.depositDate = fromIsoDate(q.value(4).toString().left(10)).value_or(QDate());
        if (!r.disbDate.isValid())
            throw FigureError((name + QStringLiteral(" has no distribution date.")).toStdString());
        if (!r.depositDate.isValid())
            throw FigureError((name + QStringLiteral(" has no deposit date.")).toStdString());
        rows.push_back(r);
    }
    return rows;
}

// Face, discount and penalty are added only over the body's funds; overage and refund go to the
// body's single overage figure.
void addCollections(ReportFigures &r, const DistSums &s, Body body)
{
    const FundRange fr = fundsOf(body);
    for (int f = fr.first; f < fr.first + fr.count; ++f) {
        const auto i = static_cast<size_t>(f);
        r.faceCollectedInMonth[i] += s.face[i];
        r.discountInMonth[i] += s.discount[i];
        r.penaltyInMonth[i] += s.penalty[i];
    }
    r.overageInMonth[static_cast<size_t>(body)] += s.overage + s.refund;
}

void distributions(ReportFigures &r, const ReportMonth &m, const QString &taxYear)
{
    const std::vector<DisbDatesRow> rows = readDisbDates();
    const auto idOf = [&](const DisbDatesRow &row) {
        // The tax year followed by the number padded to two digits: number 5 adds "05", while 123
        // keeps all three digits.
        return taxYear + QStringLiteral("%1").arg(row.number, 2, 10, QLatin1Char('0'));
    };
    // Before the month only the face collected counts; within it, each distribution.
    IdsByBody before, within;
    for (const DisbDatesRow &row : rows) {
        // Distributions deposited after the month take no part; the deposit date alone decides
        // between before and within.
        if (row.depositDate > m.lastDay) continue;
        (row.depositDate < m.firstDay ? before : within)[static_cast<size_t>(row.body)] << idOf(row);
    }
    // Face collected before the month counts from both the regular and the void table.
    for (const char *table : {"TCDistribution", "TCVoidDistribution"}) {
        const PerFund face = faceUnder(QLatin1String(table), before);
        for (size_t i = 0; i < face.size(); ++i) r.faceCollectedBefore[i] += face[i];
    }
    const std::array<SumsById, 3> regularSums = sumsById(QStringLiteral("TCDistribution"), within);
    const std::array<SumsById, 3> voidSums = sumsById(QStringLiteral("TCVoidDistribution"), within);

    for (const DisbDatesRow &row : rows) {
        if (row.depositDate < m.firstDay || row.depositDate > m.lastDay) continue;
        const Body body = row.body;
        const QString id = idOf(row);
        const DistSums reg = regularSums[static_cast<size_t>(body)].value(id);
        const DistSums vd = voidSums[static_cast<size_t>(body)].value(id);
        // A distribution of the month with no rows in either table gets no remittance entry.
        if (reg.rows == 0 && vd.rows == 0) continue;
        RemittanceList &list = r.remittances[static_cast<size_t>(body)];
        Remittance e;
        e.disbNum = row.number;
        e.disbDate = row.disbDate;
        addCollections(r, reg, body);
        addCollections(r, vd, body);
        // The school's entry keeps regular and void cash apart, and voidCount gives its voids a
        // row each. The other bodies get one net amount.
        if (body == Body::School) {
            // The school's voids are listed on a row of their own.
            e.amount = reg.cash(body);
            e.voidAmount = vd.cash(body);
            e.hasVoids = vd.rows != 0;
            if (e.hasVoids) ++list.voidCount;
        } else {
            e.amount = reg.cash(body) + vd.cash(body);
        }
        list.entries.push_back(e);
    }
}

} // namespace

// Ranges follow the Fund enum. The fallback gives an empty range, whose sums are zero.
FundRange fundsOf(Body body)
{
    switch (body) {
    case Body::County: return {County, 3};
    case Body::Municipal: return {Twp, 4};
    case Body::School: return {School, 2};
    }
    return {0, 0};
}

Money sumOver(const PerFund &figure, int first, int count)
{
    Money total;
    for (int f = first; f < first + count; ++f) total += figure[static_cast<size_t>(f)];
    return total;
}

Money sumOver(const PerFund &figure, Body body)
{
    const FundRange fr = fundsOf(body);
    return sumOver(figure, fr.first, fr.count);
}

// For a tax year Y, month 1 falls in Y + 1 and months 2 to 12 fall in Y. The last day comes from
// addMonths(1).addDays(-1), so a leap-year February ends on the 29th. A year of 999 becomes
// "0999". Bad input returns month 0 with null dates.
ReportMonth reportMonth(int month, const QString &taxYear)
{
    ReportMonth m;
    bool ok = false;
    const int year = taxYear.trimmed().toInt(&ok);
    if (!ok || month < 1 || month > 12) return m;
    m.month = month;
    const int y = month == 1 ? year + 1 : year;
    m.reportYear = QString::number(y).rightJustified(4, QLatin1Char('0'));
    m.firstDay = QDate(y, month, 1);
    m.lastDay = m.firstDay.addMonths(1).addDays(-1);
    return m;
}

ReportFigures computeFigures(const ReportMonth &month, const QString &taxYear)
{
    ReportFigures r;
    const QString first = toIsoDate(month.firstDay);
    const QString last = toIsoDate(month.lastDay);
    const QString addDay = kDay.arg(QStringLiteral("a.AdjDate"));

    // Counts only bills whose BillNo does not start with "X" and that have no TCAdds row.
    r.originalDuplicate = readFundSums(
        QStringLiteral("SELECT count(*), %1 FROM TCMaster m WHERE substr(m.BillNo, 1, 1) <> 'X' "
                       "AND NOT EXISTS (SELECT 1 FROM TCAdds a WHERE a.BillNo = m.BillNo)")
            .arg(fundSums()),
        {});
    // The day part of AdjDate is compared as text. Additions before the month are strictly earlier
    // than its first day, and the month's additions include both ends, so no addition falls in
    // both.
    r.addedBefore = addedBetween(addDay + QStringLiteral(" < ?"), {first});
    r.addedInMonth = addedBetween(addDay + QStringLiteral(" >= ? AND ") + addDay + QStringLiteral(" <= ?"), {first, last});

    // Read once and shared by both adjustment passes.
    const std::vector<BillVersions> bills = readAdjustedBills();
    const QHash<QString, PerFund> firstBilledRows = readFirstBilled();
    adjustmentsBefore(r, bills, firstBilledRows, month.firstDay);
    adjustmentsInMonth(r, bills, firstBilledRows, month);

    distributions(r, month, taxYear.trimmed());
    return r;
}

} // namespace act169
