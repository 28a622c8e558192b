#include "db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <memory>

namespace {
const char *kConnectionName = "DbConnection";
QString g_path;
QString g_connectText;

// The connection's prepared statements by their SQL text. Emptied before the
// connection closes: a statement must not outlive its connection.
QHash<QString, std::shared_ptr<QSqlQuery>> &prepared()
{
    static QHash<QString, std::shared_ptr<QSqlQuery>> p;
    return p;
}

// SQLite's short texts in words a collector can act on; the rest as the
// driver gave them.
QString inWords(const QSqlError &e)
{
    const QString driver = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("5") || code == QLatin1String("6") || driver.contains(QLatin1String("locked")))
        return QStringLiteral("The database is in use by another program and stayed locked (%1).").arg(driver);
    if (code == QLatin1String("8") || driver.contains(QLatin1String("readonly")))
        return QStringLiteral("The database file cannot be written to (%1).").arg(driver);
    if (code == QLatin1String("13") || driver.contains(QLatin1String("full")))
        return QStringLiteral("The disk holding the database is full (%1).").arg(driver);
    if (driver.startsWith(QLatin1String("no such table")))
        return QStringLiteral("The database file lacks a table the program needs (%1).").arg(driver);
    if (driver.contains(QLatin1String("constraint failed")))
        return QStringLiteral("The database refused a value that does not fit its column (%1).").arg(driver);
    return driver;
}

[[noreturn]] void fail(const QSqlQuery &q, const QString &sql)
{
    throw DbError(inWords(q.lastError()).toStdString(), sql);
}

void bindAndRun(QSqlQuery &q, const QString &sql, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
    if (!q.exec()) fail(q, sql);
}

bool openPath(const QString &path, QString *error)
{
    DbConnection::close();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("Database file not found: %1").arg(path);
        return false;
    }
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(kConnectionName));
    d.setDatabaseName(path);
    if (!d.open()) {
        if (error) *error = d.lastError().text();
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(QString::fromLatin1(kConnectionName));
        return false;
    }
    QSqlQuery pragma(d);
    pragma.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    g_path = QFileInfo(path).absoluteFilePath();
    return true;
}
} // namespace

bool DbConnection::open(const QString &connectText, QString *error)
{
    const QString dsn = odbc::dsnName(connectText);
    const QString path = odbc::resolveDatabaseFile(dsn);
    if (path.isEmpty()) {
        close();
        if (error) *error = QStringLiteral("Data source not found: %1").arg(dsn);
        return false;
    }
    if (!openPath(path, error)) return false;
    g_connectText = connectText;
    return true;
}

bool DbConnection::openFile(const QString &path, QString *error)
{
    if (!openPath(path, error)) return false;
    g_connectText.clear();
    return true;
}

void DbConnection::close()
{
    prepared().clear();
    if (QSqlDatabase::contains(QString::fromLatin1(kConnectionName))) {
        {
            QSqlDatabase d = QSqlDatabase::database(QString::fromLatin1(kConnectionName), false);
            if (d.isOpen()) d.close();
        }
        QSqlDatabase::removeDatabase(QString::fromLatin1(kConnectionName));
    }
}

bool DbConnection::reopen(QString *error)
{
    const QString path = g_path;
    const QString text = g_connectText;
    if (!openPath(path, error)) return false;
    g_connectText = text;
    return true;
}

bool DbConnection::isOpen()
{
    return QSqlDatabase::contains(QString::fromLatin1(kConnectionName)) && db().isOpen();
}

QString DbConnection::filePath() { return g_path; }
QString DbConnection::connectText() { return g_connectText; }

QSqlDatabase DbConnection::db()
{
    return QSqlDatabase::database(QString::fromLatin1(kConnectionName), false);
}

QSqlQuery runQuery(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(DbConnection::db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) fail(q, sql);
    bindAndRun(q, sql, params);
    return q;
}

QSqlQuery &runPrepared(const QString &sql, const QVariantList &params)
{
    std::shared_ptr<QSqlQuery> &slot = prepared()[sql];
    if (!slot) {
        auto q = std::make_shared<QSqlQuery>(DbConnection::db());
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            prepared().remove(sql);
            fail(*q, sql);
        }
        slot = std::move(q);
    }
    QSqlQuery &q = *slot;
    q.finish();
    bindAndRun(q, sql, params);
    return q;
}

int preparedCount() { return int(prepared().size()); }

int executePrepared(const QString &sql, const QVariantList &params)
{
    QSqlQuery &q = runPrepared(sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

void executeOneRowPrepared(const QString &sql, const QVariantList &params)
{
    const int n = executePrepared(sql, params);
    if (n != 1) throw DbError(QStringLiteral("Expected to change one row, changed %1.").arg(n).toStdString(), sql);
}

QVariant scalarPrepared(const QString &sql, const QVariantList &params)
{
    QSqlQuery &q = runPrepared(sql, params);
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
}

int ExecuteSQL(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = runQuery(sql, params);
    return q.numRowsAffected();
}

void executeOneRow(const QString &sql, const QVariantList &params)
{
    const int n = ExecuteSQL(sql, params);
    if (n != 1) throw DbError(QStringLiteral("Expected to change one row, changed %1.").arg(n).toStdString(), sql);
}

QVariant scalar(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = runQuery(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

namespace {
int g_transactionsAlive = 0;
}

Transaction::Transaction()
{
    if (!DbConnection::db().transaction()) throw DbError(inWords(DbConnection::db().lastError()).toStdString());
    ++g_transactionsAlive;
}

Transaction::~Transaction()
{
    --g_transactionsAlive;
    if (!done_) DbConnection::db().rollback();
}

bool Transaction::anyAlive() { return g_transactionsAlive > 0; }

void Transaction::rollBackAbandoned()
{
    if (anyAlive() || !DbConnection::isOpen()) return;
    // Without a transaction open SQLite refuses it and nothing changes.
    QSqlQuery q(DbConnection::db());
    q.exec(QStringLiteral("ROLLBACK"));
}

void Transaction::commit()
{
    if (!DbConnection::db().commit()) throw DbError(inWords(DbConnection::db().lastError()).toStdString());
    done_ = true;
}
