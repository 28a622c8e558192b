#include "verifycolumns.h"

#include <QSqlQuery>
#include <QStringList>
#include "db.h"
#include "verifyengine.h"

namespace {
// An identifier from the database's own catalogue, quoted for SQL.
QString quoted(const QString &name) { return QLatin1Char('"') + QString(name).replace('"', QLatin1String("\"\"")) + QLatin1Char('"'); }

struct Column {
    QString name, type;
    bool notNull = false, hasDefault = false;
};

// Columns come in declaration order (cid), so the observer sees them as the table defines them.
QList<Column> columnsOf(const QString &table)
{
    QList<Column> cols;
    QSqlQuery q = runQuery(QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?) ORDER BY cid"),
                           {table});
    while (q.next()) cols.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0, !q.value(3).isNull()});
    return cols;
}
} // namespace

bool skippedTable(const QString &table)
{
    return table.contains(QLatin1String("msys"), Qt::CaseInsensitive)
        || table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

bool skippedColumn(const QString &column)
{
    return column.contains(QLatin1String("s_"), Qt::CaseInsensitive)
        || column.contains(QLatin1String("gen_"), Qt::CaseInsensitive);
}

// Table and column name are taken but not read; only the declared type and the two flags decide.
// For example, "VARCHAR(30)" with a default gives EmptyText, "VARCHAR(30)" without one gives None,
// and "INTEGER" gives Zero.
NullFill columnNullFill(const QString &, const QString &, const QString &declaredType, bool notNull, bool hasDefault)
{
    if (notNull) return NullFill::None; // holds no null to fill
    const QString t = declaredType.toUpper();
    if (t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")))
        return hasDefault ? NullFill::EmptyText : NullFill::None;
    if (t.contains(QLatin1String("INT")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB"))
        || t.contains(QLatin1String("NUM")))
        return NullFill::Zero;
    return NullFill::None;
}

bool normaliseColumns(VerifyObserver &o, QString *error)
{
    try {
        // The table names are gathered and their query ended by the braces before the transaction
        // opens.
        QStringList tables;
        {
            QSqlQuery q = runQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
            while (q.next()) tables << q.value(0).toString();
        }
        Transaction tx;
        for (const QString &table : tables) {
            if (skippedTable(table)) continue;
            // Each table and column is counted when it is reached, including those that end up
            // needing no fill.
            o.taking(VerifyCounter::Tables, table);
            o.advance(VerifyCounter::Tables);
            for (const Column &c : columnsOf(table)) {
                if (skippedColumn(c.name)) continue;
                o.taking(VerifyCounter::Columns, c.name);
                o.advance(VerifyCounter::Columns);
                const NullFill fill = columnNullFill(table, c.name, c.type, c.notNull, c.hasDefault);
                if (fill == NullFill::None) continue;
                // For example, the Zero fill on column Amt of table T gives: UPDATE "T" SET "Amt"
                // = 0 WHERE "Amt" IS NULL.
                ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL")
                               .arg(quoted(table), quoted(c.name),
                                    fill == NullFill::Zero ? QStringLiteral("0") : QStringLiteral("''")));
            }
        }
        // Commit is reached only when no statement threw.
        tx.commit();
    } catch (const DbError &e) {
        // The message is stored only when the caller passed a place for it.
        if (error) *error = QString::fromStdString(e.what());
        return false;
    }
    return true;
}
