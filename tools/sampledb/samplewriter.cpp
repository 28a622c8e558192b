/*
 * Builds one INSERT with a placeholder per column and runs it for each row. A row is fed either as
 * a whole list through write() or value by value through the << operators and endRow(). bound_
 * counts the columns fed so far on the value-by-value path and returns to zero after each row.
 * Both paths bind a null text as the empty text, and both throw DbError when the number of values
 * differs from the number of columns.
 */
#include "samplewriter.h"

namespace sampledb {

namespace {
// For table T and columns a, b, c this gives "INSERT INTO T (a, b, c) VALUES (?, ?, ?)": one mark
// per column, in column order.
QString insertSql(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

const QString &emptyText()
{
    static const QString empty = QStringLiteral("");
    return empty;
}
} // namespace

RowWriter::RowWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns)
    : query_(db, insertSql(table, columns)), table_(table), columnCount_(static_cast<int>(columns.size()))
{
}

void RowWriter::write(const QVariantList &values)
{
    if (values.size() != columnCount_)
        throw DbError(QStringLiteral("%1: %2 values for %3 columns")
                          .arg(table_).arg(values.size()).arg(columnCount_).toStdString());
    for (int i = 0; i < columnCount_; ++i) {
        const QVariant &v = values[i];
        // A null QString would bind as NULL, so the empty text is bound in its place.
        if (v.typeId() == QMetaType::QString && v.toString().isNull()) query_.bind(i, emptyText());
        else query_.bind(i, v);
    }
    query_.execute();
}

int RowWriter::nextColumn()
{
    if (bound_ >= columnCount_)
        throw DbError(QStringLiteral("%1: more values than its %2 columns").arg(table_).arg(columnCount_).toStdString());
    return bound_++;
}

RowWriter &RowWriter::operator<<(const QString &value)
{
    query_.bind(nextColumn(), value.isNull() ? emptyText() : value);
    return *this;
}

RowWriter &RowWriter::operator<<(const char *value)
{
    query_.bind(nextColumn(), value ? value : "");
    return *this;
}

RowWriter &RowWriter::operator<<(int value)
{
    query_.bind(nextColumn(), value);
    return *this;
}

RowWriter &RowWriter::operator<<(qint64 value)
{
    query_.bind(nextColumn(), value);
    return *this;
}

RowWriter &RowWriter::operator<<(double value)
{
    query_.bind(nextColumn(), value);
    return *this;
}

RowWriter &RowWriter::operator<<(Money value)
{
    query_.bind(nextColumn(), value);
    return *this;
}

void RowWriter::endRow()
{
    if (bound_ != columnCount_)
        throw DbError(QStringLiteral("%1: %2 values for %3 columns")
                          .arg(table_).arg(bound_).arg(columnCount_).toStdString());
    // The count is cleared before executing, so a refused row does not leave the next row starting
    // partway along its columns.
    bound_ = 0;
    query_.execute();
}

} // namespace sampledb
