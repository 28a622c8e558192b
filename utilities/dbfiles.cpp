#include "dbfiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <cstdio>
#include <sqlite3.h>
#include "db.h"

namespace {
QString temporaryBeside(const QString &target)
{
    const QFileInfo fi(target);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".")
        + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
}

// The tables every collector database holds, whatever its year or edition.
bool hasTables(QSqlQuery &q)
{
    static const QStringList kTables = {
        QStringLiteral("TCMaster"),       QStringLiteral("TCAdjust"),      QStringLiteral("TCAddress"),
        QStringLiteral("TCReceipt"),      QStringLiteral("TCVoidReceipt"), QStringLiteral("TCDistribution"),
        QStringLiteral("Millfile"),       QStringLiteral("tbl_Twpboro"),   QStringLiteral("tbl_District")};
    q.finish();
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) return false;
    QStringList present;
    while (q.next()) present << q.value(0).toString().toLower();
    q.finish();
    for (const QString &t : kTables)
        if (!present.contains(t.toLower())) return false;
    return true;
}

// Runs the check on its own connection, read-only, removed afterwards.
bool checkFile(const QString &path, bool needRows, QString *why)
{
    if (!QFileInfo(path).isFile()) {
        if (why) *why = QStringLiteral("File not found: %1").arg(path);
        return false;
    }
    const QString name = QStringLiteral("orv-check-") + QUuid::createUuid().toString(QUuid::Id128);
    QString failure;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!d.open()) {
            failure = d.lastError().text();
        } else {
            QSqlQuery q(d);
            if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next()
                || q.value(0).toString() != QLatin1String("ok")) {
                failure = QStringLiteral("The file is damaged or is not a database.");
            } else if (needRows && !hasTables(q)) {
                failure = QStringLiteral("The file holds no tax collector data.");
            } else if (needRows) {
                q.finish();
                const bool town = q.exec(QStringLiteral("SELECT 1 FROM tbl_Twpboro LIMIT 1")) && q.next();
                q.finish();
                bool county = false;
                if (q.prepare(QStringLiteral("SELECT 1 FROM Millfile WHERE District = ? AND Ward = ? LIMIT 1"))) {
                    q.addBindValue(QStringLiteral("00"));
                    q.addBindValue(QStringLiteral("0"));
                    county = q.exec() && q.next();
                }
                if (!town || !county) failure = QStringLiteral("The file holds no tax collector data.");
            }
            q.finish();
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty() && why) *why = failure;
    return failure.isEmpty();
}
// SQLite's online backup from the open connection into a new file: a
// consistent copy page by page, whatever else holds the database.
bool backUpInto(const QString &path, QString *error)
{
    const QVariant handle = DbConnection::db().driver()->handle();
    sqlite3 *source = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
        ? *static_cast<sqlite3 *const *>(handle.constData())
        : nullptr;
    if (!source) {
        *error = QStringLiteral("The database is not open.");
        return false;
    }
    sqlite3 *dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &dest,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(dest, "main", source, "main");
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = finished;
        } else {
            rc = sqlite3_errcode(dest);
        }
    }
    if (rc != SQLITE_OK && error) *error = QString::fromUtf8(dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc));
    if (sqlite3_close(dest) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        if (error) *error = QStringLiteral("Cannot close %1").arg(path);
    }
    return rc == SQLITE_OK;
}
} // namespace

DatabaseLocation locateDatabase(const QString &path)
{
    DatabaseLocation loc;
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    loc.folder = path.left(slash + 1);
    loc.fileName = path.mid(slash + 1);
    const int dot = int(loc.fileName.lastIndexOf(QLatin1Char('.')));
    loc.baseName = dot > 0 ? loc.fileName.left(dot) : loc.fileName;
    return loc;
}

QString safetyCopyName(const QDateTime &when)
{
    return QStringLiteral("Vellmor ") + when.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
        + when.time().toString(QStringLiteral("hh-mm-ss AP")) + QStringLiteral(".tmp");
}

bool isCollectorDatabase(const QString &path, QString *why) { return checkFile(path, true, why); }

bool passesIntegrityCheck(const QString &path, QString *why) { return checkFile(path, false, why); }

// rename(2) replaces an existing target atomically.
bool renameInto(const QString &from, const QString &to, QString *error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    if (error) *error = QStringLiteral("Cannot replace %1").arg(to);
    QFile::remove(from);
    return false;
}

bool copyOpenDatabase(const QString &target, QString *error)
{
    const QString temp = temporaryBeside(target);
    QString failure;
    if (!backUpInto(temp, &failure) || !checkFile(temp, false, &failure)) {
        QFile::remove(temp);
        if (error) *error = failure;
        return false;
    }
    return renameInto(temp, target, error);
}

bool replaceFile(const QString &source, const QString &target, QString *error)
{
    const QString temp = temporaryBeside(target);
    if (!QFile::copy(source, temp)) {
        QFile::remove(temp);
        if (error) *error = QStringLiteral("Cannot copy %1").arg(source);
        return false;
    }
    return renameInto(temp, target, error);
}
