#pragma once
// One prepared INSERT per table, reused for every row of that table.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include "bulkstatement.h"
#include "money.h"

namespace sampledb {

// A missing text is written as the empty text, never NULL: readers meet ''
// where nothing was written.
class RowWriter {
public:
    // Throws DbError when the statement does not prepare.
    RowWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns);
    // Values in the order of the columns; throws DbError when the row is refused.
    void write(const QVariantList &values);

    // The same, value by value without a list (the bills): each value goes
    // to the next column, and endRow() writes the row.
    RowWriter &operator<<(const QString &value);
    RowWriter &operator<<(const char *value);
    RowWriter &operator<<(int value);
    RowWriter &operator<<(qint64 value);
    RowWriter &operator<<(double value);
    RowWriter &operator<<(Money value);
    void endRow();

private:
    int nextColumn();

    BulkStatement query_;
    QString table_;
    int columnCount_;
    int bound_ = 0;
};

} // namespace sampledb
