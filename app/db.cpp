#include "db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QTextStream>

namespace {
const char *kConnectionName = "DbConnection";
QString g_path;
QString g_connectText;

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

QStringList odbc::dataSourceFiles()
{
    QStringList files;
    const QByteArray env = qgetenv("ODBCINI");
    if (!env.isEmpty()) files << QString::fromLocal8Bit(env);
    files << QDir::homePath() + QStringLiteral("/.odbc.ini");
    files << QStringLiteral("/etc/odbc.ini");
    return files;
}

QString odbc::dsnName(const QString &connectText)
{
    for (const QString &part : connectText.split(';', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf('=');
        if (eq < 0) continue;
        if (part.left(eq).trimmed().compare(QStringLiteral("DSN"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

QString odbc::resolveDatabaseFile(const QString &dsn, const QStringList &files)
{
    if (dsn.isEmpty()) return {};
    for (const QString &file : files) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        QTextStream in(&f);
        bool inSection = false;
        bool sectionFound = false;
        QString database;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
            if (line.startsWith('[') && line.endsWith(']')) {
                inSection = line.mid(1, line.size() - 2).trimmed().compare(dsn, Qt::CaseInsensitive) == 0;
                sectionFound = sectionFound || inSection;
                continue;
            }
            if (!inSection) continue;
            const int eq = line.indexOf('=');
            if (eq < 0) continue;
            if (line.left(eq).trimmed().compare(QStringLiteral("Database"), Qt::CaseInsensitive) == 0)
                database = line.mid(eq + 1).trimmed();
        }
        if (sectionFound) {
            if (!database.isEmpty() && QFileInfo(database).isRelative())
                database = QFileInfo(file).absoluteDir().absoluteFilePath(database);
            return database;
        }
    }
    return {};
}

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
    if (!q.prepare(sql))
        throw DbError(QStringLiteral("%1 [%2]").arg(q.lastError().text(), sql).toStdString());
    for (const QVariant &p : params) q.addBindValue(p);
    if (!q.exec())
        throw DbError(QStringLiteral("%1 [%2]").arg(q.lastError().text(), sql).toStdString());
    return q;
}

int ExecuteSQL(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = runQuery(sql, params);
    return q.numRowsAffected();
}

void executeOneRow(const QString &sql, const QVariantList &params)
{
    const int n = ExecuteSQL(sql, params);
    if (n != 1)
        throw DbError(QStringLiteral("Expected to change one row, changed %1 [%2]").arg(n).arg(sql).toStdString());
}

QVariant scalar(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = runQuery(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

PreparedStatement::PreparedStatement(const QString &sql) : q_(DbConnection::db()), sql_(sql)
{
    if (!q_.prepare(sql)) fail();
}

int PreparedStatement::run(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) q_.bindValue(i, values[i]);
    if (!q_.exec()) fail();
    return q_.numRowsAffected();
}

void PreparedStatement::fail() const
{
    throw DbError(QStringLiteral("%1 [%2]").arg(q_.lastError().text(), sql_).toStdString());
}

Transaction::Transaction()
{
    if (!DbConnection::db().transaction())
        throw DbError(DbConnection::db().lastError().text().toStdString());
}

Transaction::~Transaction()
{
    if (!done_) DbConnection::db().rollback();
}

void Transaction::commit()
{
    if (!DbConnection::db().commit())
        throw DbError(DbConnection::db().lastError().text().toStdString());
    done_ = true;
}
