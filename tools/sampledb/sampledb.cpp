#include "sampledb.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace sampledb {

QString schemaSql()
{
    QFile f(QStringLiteral(":/sampledb/schema.sql"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

namespace {
const char *kConn = "sampledb";

bool runScript(QSqlDatabase &d, const QString &script, QString *error)
{
    QSqlQuery q(d);
    for (const QString &raw : script.split(';')) {
        QString stmt;
        for (const QString &line : raw.split('\n'))
            if (!line.trimmed().startsWith("--")) stmt += line + '\n';
        if (stmt.trimmed().isEmpty()) continue;
        if (!q.exec(stmt)) {
            if (error) *error = q.lastError().text() + " [" + stmt.trimmed() + "]";
            return false;
        }
    }
    return true;
}
} // namespace

bool createSchema(const QString &path, QString *error)
{
    QFile::remove(path);
    bool ok;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(kConn));
        d.setDatabaseName(path);
        ok = d.open();
        if (!ok && error) *error = d.lastError().text();
        if (ok) ok = runScript(d, schemaSql(), error);
        d.close();
    }
    QSqlDatabase::removeDatabase(QString::fromLatin1(kConn));
    return ok;
}

bool generate(const QString &path, int bills, QString *error)
{
    Q_UNUSED(bills);
    return createSchema(path, error);
}

} // namespace sampledb
