#pragma once
// One prepared INSERT per table, reused for every row of that table.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace sampledb {

class RowWriter {
public:
    // Throws DbError when the statement does not prepare.
    RowWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns);
    // Values in the order of the columns; throws DbError when the row is refused.
    void write(const QVariantList &values);

private:
    QSqlQuery query_;
    QString table_;
    int columnCount_;
};

} // namespace sampledb
