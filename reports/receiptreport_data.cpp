/*
 * Reads the receipt report's rows from TCReceipt and TCVoidReceipt for a Selection, either by a
 * date column or by a receipt number range, keeping only rows with the selection's BankFlag and
 * sorting them in the selection's order. Every query goes through forEachRow, which builds its
 * column list from the table's actual columns, binds the parameters, and turns each result row
 * into a MoneyRow. selectReceipts and selectVoids gather whole lists, while readReport and
 * streamReport read the voids first and then hand the receipts to the engine as they arrive.
 * loadMunicipality fills the heading captions from the district, municipality and special tax
 * tables.
 */
#include "receiptreport_data.h"

#include <QSqlQuery>
#include <QSet>
#include <QSqlRecord>
#include <array>
#include "appstate.h"
#include "bulkstatement.h"
#include "db.h"
#include "format.h"

namespace receiptreport {

namespace {

QString bankFlag(const Selection &s) { return QString(s.bankFlag); }

QDate storedDate(const QVariant &v)
{
    // A blank value or one that does not parse as an ISO date gives a null QDate.
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? QDate() : fromIsoDate(t).value_or(QDate());
}

// The columns the report reads, in this order, then the 27 amounts; a
// column the table does not have reads as empty.
enum Column { RecNum, Control, BillNo, AdjNo, Name, Map3, Map4, Map5, Date, CheckNum, Payor, Overage, Refund, Amounts };

QString columnList(const QString &table, const char *dateColumn)
{
    QStringList have;
    {
        BulkStatement q(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        q.bind(0, table);
        while (q.next()) have << q.text(0).toLower();
    }
    QStringList wanted = {QStringLiteral("Recnum"), QStringLiteral("Control"), QStringLiteral("BillNo"),
                          QStringLiteral("AdjNo"),  QStringLiteral("Name"),    QStringLiteral("Map3"),
                          QStringLiteral("Map4"),   QStringLiteral("Map5"),    QLatin1String(dateColumn),
                          QStringLiteral("Checknum"), QStringLiteral("Payor"), QStringLiteral("Overage"),
                          QStringLiteral("Refund")};
    // rowOf reads 27 amounts from here on, in the order Funds::columns gives them.
    wanted << Funds::columns();
    for (QString &c : wanted)
        if (!have.contains(c.toLower())) c = QStringLiteral("NULL");
    return wanted.join(QStringLiteral(", "));
}

MoneyRow rowOf(const BulkStatement &q)
{
    MoneyRow r;
    r.recNum = q.text(RecNum);
    r.control = q.text(Control);
    r.billNo = q.text(BillNo);
    // A NULL AdjNo converts to 0, which blockLines shows as a bill number with no adjustment
    // suffix.
    r.adjNo = q.value(AdjNo).toInt();
    r.name = q.text(Name);
    r.map3 = q.text(Map3);
    r.map4 = q.text(Map4);
    r.map5 = q.text(Map5);
    r.date = storedDate(q.value(Date));
    r.checkNum = q.text(CheckNum);
    r.payor = q.text(Payor);
    // Amounts is position 13, so fund 0 is read from column 13 and fund 26 from column 39.
    for (int i = 0; i < 27; ++i) r.funds[i] = q.money(Amounts + i);
    r.overage = q.money(Overage);
    r.refund = q.money(Refund);
    return r;
}

QString dateRange(const QString &column)
{
    // Paired with dateBounds, the range runs from the start date up to, but not including, the day
    // after the end date. The whole end day therefore counts, even for a stored value with more
    // text after the date.
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(column);
}
QVariantList dateBounds(const Selection &s) { return {toIsoDate(s.start), toIsoDate(s.end.addDays(1))}; }

QString orderClause(Order o, const QString &dateColumn)
{
    switch (o) {
    case Order::BillNumber: return QStringLiteral(" ORDER BY BillNo, AdjNo, Recnum");
    case Order::Date: return QStringLiteral(" ORDER BY %1, Recnum").arg(dateColumn);
    // ReceiptNumber breaks out to the default below, and so would any value the switch does not
    // name.
    case Order::ReceiptNumber: break;
    }
    return QStringLiteral(" ORDER BY Recnum");
}

// The rows from `offset` on (at most `limit` of them when it is above 0).
// Every order ends in the receipt number, which is unique: a selection read
// in two parts is the selection read at once.
void forEachRow(const QString &table, const QString &where, QVariantList params, const Selection &s,
                const char *dateColumn, const QString &orderDate, const std::function<bool(const MoneyRow &)> &visit,
                int limit = 0, int offset = 0)
{
    // The flag, limit and offset are bound after the WHERE clause's own parameters, matching the
    // order of the placeholders. A limit of -1 is SQLite's "no limit".
    params << bankFlag(s) << (limit > 0 ? limit : -1) << offset;
    BulkStatement q(QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND BankFlag = ?")
                        .arg(columnList(table, dateColumn), table, where)
                    + orderClause(s.order, orderDate) + QStringLiteral(" LIMIT ? OFFSET ?"));
    for (int i = 0; i < params.size(); ++i) q.bind(i, params[i]);
    while (q.next())
        if (!visit(rowOf(q))) {
            // reset ends the statement's pass when the visitor stops early, leaving the remaining
            // rows unread.
            q.reset();
            return;
        }
}

QList<MoneyRow> select(const QString &table, const QString &where, QVariantList params, const Selection &s,
                       const char *dateColumn, const QString &orderDate)
{
    QList<MoneyRow> rows;
    forEachRow(table, where, std::move(params), s, dateColumn, orderDate, [&](const MoneyRow &r) {
        rows.append(r);
        return true;
    });
    return rows;
}

void forEachReceipt(const Selection &s, const std::function<bool(const MoneyRow &)> &visit, int limit = 0,
                    int offset = 0)
{
    // Receipts selected by date credited filter on RDate. Every other kind of selection, dates
    // entered included, reads by receipt number range.
    if (s.by == SelectBy::DateCredited) {
        forEachRow(QStringLiteral("TCReceipt"), dateRange(QStringLiteral("RDate")), dateBounds(s), s, "RDate",
                   QStringLiteral("RDate"), visit, limit, offset);
        return;
    }
    // For a date selection, receiptNumberRange builds the bounds from the dates as yyyyMMdd
    // followed by four blanks or four nines.
    const auto [from, to] = receiptNumberRange(s);
    forEachRow(QStringLiteral("TCReceipt"), QStringLiteral("Recnum >= ? AND Recnum <= ?"), {from, to}, s, "RDate",
               QStringLiteral("RDate"), visit, limit, offset);
}

} // namespace

QList<MoneyRow> selectReceipts(const Selection &s)
{
    QList<MoneyRow> rows;
    forEachReceipt(s, [&](const MoneyRow &r) {
        rows.append(r);
        return true;
    });
    return rows;
}

QList<MoneyRow> selectVoids(const Selection &s)
{
    const QString table = QStringLiteral("TCVoidReceipt");
    switch (s.by) {
    case SelectBy::DateCredited:
        return select(table, dateRange(QStringLiteral("VDate")), dateBounds(s), s, "VDate", QStringLiteral("VDate"));
    // Voids selected by date entered filter on SysDate but are still sorted by VDate, the column
    // Order::Date uses.
    case SelectBy::DateEntered:
        return select(table, dateRange(QStringLiteral("SysDate")), dateBounds(s), s, "VDate",
                      QStringLiteral("VDate"));
    case SelectBy::ReceiptNumber: break;
    }
    const auto [from, to] = receiptNumberRange(s);
    return select(table, QStringLiteral("Recnum >= ? AND Recnum <= ?"), {from, to}, s, "VDate",
                  QStringLiteral("VDate"));
}

bool receiptOnFile(const QString &recNum, const Selection &s)
{
    return scalarPrepared(QStringLiteral("SELECT COUNT(*) FROM TCReceipt WHERE Recnum = ? AND BankFlag = ?"),
                          {recNum, bankFlag(s)})
               .toInt()
           > 0;
}

QList<depositslip::Receipt> slipReceipts(const QList<MoneyRow> &receipts, const QList<MoneyRow> &voids,
                                         const std::function<void(const MoneyRow &)> &progress)
{
    // A receipt is marked voided when any void selected carries its receipt number; repeated void
    // numbers collapse into one set entry.
    QSet<QString> voided;
    for (const MoneyRow &v : voids) voided.insert(v.recNum);
    QList<depositslip::Receipt> out;
    out.reserve(receipts.size());
    for (const MoneyRow &r : receipts) {
        if (progress) progress(r);
        // The slip shows each receipt's received amount: its total due plus overage and refund.
        out.append({r.checkNum, r.payor, r.received(), voided.contains(r.recNum)});
    }
    return out;
}

Report readReport(const Selection &s)
{
    // The receipts go straight into their entries, with no list of rows beside them.
    return buildReportAsRead([&](const std::function<bool(const MoneyRow &)> &visit) { forEachReceipt(s, visit); },
                             selectVoids(s), [&](const QString &r) { return receiptOnFile(r, s); });
}

ReportFeed streamReport(const Selection &s)
{
    ReportFeed feed;
    feed.voids = selectVoids(s);
    // The selection is captured by copy because the feed is called after streamReport has
    // returned.
    feed.receipts = [s](const std::function<bool(const MoneyRow &)> &visit) {
        // The first page's receipts come from a bounded sort, at once; the
        // rest wait for the whole selection to be sorted, the first page on screen.
        constexpr int kFirstRows = 100; // more than a page holds
        int seen = 0;
        bool stopped = false;
        const auto each = [&](const MoneyRow &r) {
            ++seen;
            stopped = !visit(r);
            return !stopped;
        };
        forEachReceipt(s, each, kFirstRows);
        // A second read happens only when the first filled its limit and the visitor did not stop.
        // With 250 receipts, the first read gives 100 and the second starts at offset 100 and
        // gives the other 150. With 60 receipts, there is no second read.
        if (seen == kFirstRows && !stopped) forEachReceipt(s, each, 0, kFirstRows);
    };
    feed.receiptExists = [s](const QString &r) { return receiptOnFile(r, s); };
    return feed;
}

void loadMunicipality(Captions &c)
{
    QSqlQuery d = runQuery(QStringLiteral("SELECT District, Ward FROM tbl_District ORDER BY rowid LIMIT 1"));
    // When tbl_District has no row, district and ward keep whatever c already held, and the
    // lookups below use those values.
    if (d.next()) {
        c.district = d.value(0).toString();
        c.ward = d.value(1).toString();
    }
    QSqlQuery t = runQuery(
        QStringLiteral("SELECT Twpboro, BTFlag FROM tbl_Twpboro WHERE District = ? AND Ward = ? ORDER BY rowid LIMIT 1"),
        {c.district, c.ward});
    const bool found = t.next();
    // When no municipality matches, the name is blank text of width 30, and municipalWordFor maps
    // the empty flag to City.
    c.municipalityName = fixedText(found ? t.value(0).toString() : QString(), 30);
    c.municipalWord = municipalWordFor(found ? t.value(1).toString() : QString());
    QSqlQuery sp = runQuery(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                            {c.district, c.ward});
    QStringList names;
    while (sp.next()) names << sp.value(0).toString();
    // The special taxes go in TaxKey order; setSpecialTaxes uses at most the first three.
    setSpecialTaxes(c, names);
}

} // namespace receiptreport
