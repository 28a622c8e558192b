#include "samplewriter.h"

#include <QSqlError>
#include "db.h"

namespace sampledb {

RowWriter::RowWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns)
    : query_(db), table_(table), columnCount_(static_cast<int>(columns.size()))
{
    QStringList marks;
    for (int i = 0; i < columnCount_; ++i) marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (!query_.prepare(sql))
        throw DbError(QStringLiteral("%1 [%2]").arg(query_.lastError().text(), sql).toStdString());
}

void RowWriter::write(const QVariantList &values)
{
    if (values.size() != columnCount_)
        throw DbError(QStringLiteral("%1: %2 values for %3 columns")
                          .arg(table_).arg(values.size()).arg(columnCount_).toStdString());
    for (const QVariant &v : values) {
        // A missing text is the empty text, never NULL: readers meet '' where nothing was written.
        if (v.typeId() == QMetaType::QString && v.toString().isNull()) query_.addBindValue(QStringLiteral(""));
        else query_.addBindValue(v);
    }
    if (!query_.exec())
        throw DbError(QStringLiteral("%1: %2").arg(table_, query_.lastError().text()).toStdString());
}

} // namespace sampledb
