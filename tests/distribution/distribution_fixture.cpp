/*
 * Builds the rows the distribution tests run on and reads tables back as text. seedCollector
 * writes one district and its mill rates. insertReceipt and insertVoid share moneyColumns, so a
 * void carries its receipt's amounts negated. insertRefund adds a refund row. dump and
 * distributionState turn tables into ordered strings that a test compares before and after a run.
 */
#include "distribution_fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include "db.h"
#include "fundamounts.h"

using testdb::insertRow;

namespace distfixture {

void seedCollector()
{
    insertRow("tbl_District", {{"District", "13"}, {"Ward", "1"}});
    insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2015"}, {"SMR", 2.925}});
    insertRow("Millfile", {{"District", "13"}, {"Ward", "1"}, {"TaxYear", "2015"}, {"SMR", 19.872}, {"TMR", 1.25},
                           {"LMR", 0.3}});
}

namespace {
// Columns shared by receipt and void rows. The flags are split one character per column, and all
// three stamps start blank as six spaces. sign -1 negates every amount for a void.
testdb::Columns moneyColumns(const ReceiptSpec &r, int sign, int seed)
{
    testdb::Columns c = {{"Control", "123456"}, {"BillNo", "  101"}, {"AdjNo", 0},        {"Recnum", r.recnum},
                         {"Name", r.name},      {"Map3", "13"},      {"Map4", "001"},     {"Map5", "0042"},
                         {"CPayFlag", r.flags.mid(0, 1)}, {"TPayFlag", r.flags.mid(1, 1)},
                         {"SPayFlag", r.flags.mid(2, 1)}, {"Pay1Flag", r.instFlags.mid(0, 1)},
                         {"Pay2Flag", r.instFlags.mid(1, 1)}, {"Pay3Flag", r.instFlags.mid(2, 1)},
                         {"CDisbNum", "      "}, {"TDisbNum", "      "}, {"SDisbNum", "      "},
                         {"Overage", (r.overage * sign).toDb()}, {"Refund", (r.refund * sign).toDb()}};
    const QStringList &cols = Funds::columns();
    // Fund i gets i+1 dollars plus seed cents; for example, index 0 with seed 1 is $1.01.
    for (int i = 0; i < cols.size(); ++i)
        c.emplace_back(cols[i], (Money::fromDollars(i + 1) + Money::fromCents(seed)).toDb().toLongLong() * sign);
    const QStringList &inst = Funds::installmentColumns();
    for (int n = 0; n < inst.size(); ++n) c.emplace_back(inst[n], Money::fromDollars(100 + n).toDb().toLongLong() * sign);
    return c;
}
} // namespace

void insertReceipt(const ReceiptSpec &r, int seed)
{
    testdb::Columns c = moneyColumns(r, 1, seed);
    // RDate is the same for every receipt, so it never decides which receipts a run takes.
    c.emplace_back("RDate", "2015-01-01");
    insertRow("TCReceipt", c);
}

void insertVoid(const ReceiptSpec &r, const QString &sysDateIso, int seed)
{
    testdb::Columns c = moneyColumns(r, -1, seed);
    // The entry day goes into both SysDate and VDate.
    c.emplace_back("SysDate", sysDateIso);
    c.emplace_back("VDate", sysDateIso);
    insertRow("TCVoidReceipt", c);
}

void insertRefund(const QString &recnum, int recnumId, const QString &disbNum, const QString &vdateIso)
{
    testdb::Columns c = {{"Control", "123456"}, {"BillNo", "  101"},    {"RecNum", recnum},
                         {"RecNumID", recnumId}, {"Name", "SMITH JOHN"}, {"Refund", Money::fromCents(1250).toDb()},
                         {"DisbNum", disbNum},   {"RDate", "2015-03-01"}};
    // An empty vdateIso leaves the VDate column out of the insert entirely.
    if (!vdateIso.isEmpty()) c.emplace_back("VDate", vdateIso);
    insertRow("TCRefund", c);
}

QStringList dump(const QString &table, const QString &orderBy)
{
    // orderBy is pasted into the SQL as written.
    QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, orderBy));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        const QSqlRecord rec = q.record();
        // Each row becomes "Field=value|…" in the table's column order, so any changed column
        // changes the string.
        for (int i = 0; i < rec.count(); ++i) values << rec.fieldName(i) + '=' + q.value(i).toString();
        rows << values.join('|');
    }
    return rows;
}

QStringList distributionState()
{
    QStringList s;
    // Five tables, each in a fixed order and separated by "--", so a test can compare the state
    // before and after a run as a single list.
    s << dump("TCDistribution", "Recnum, CTS") << "--" << dump("TCVoidDistribution", "Recnum, CTS") << "--"
      << dump("TCReceipt", "Recnum") << "--" << dump("TCVoidReceipt", "Recnum") << "--"
      << dump("tbl_DisbDates", "CTS, DisbNum");
    return s;
}

} // namespace distfixture
