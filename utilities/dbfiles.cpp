#include "dbfiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>
#include "db.h"

namespace {
QString temporaryBeside(const QString &target)
{
    const QFileInfo fi(target);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".")
        + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
}

// rename(2) replaces an existing target atomically.
bool renameOver(const QString &from, const QString &to, QString *error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    if (error) *error = QStringLiteral("Cannot replace %1").arg(to);
    QFile::remove(from);
    return false;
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

bool copyOpenDatabase(const QString &target, QString *error)
{
    const QString temp = temporaryBeside(target);
    try {
        ExecuteSQL(QStringLiteral("VACUUM INTO ?"), {temp});
    } catch (const DbError &e) {
        QFile::remove(temp);
        if (error) *error = QString::fromStdString(e.what());
        return false;
    }
    if (!checkFile(temp, false, error)) {
        QFile::remove(temp);
        return false;
    }
    return renameOver(temp, target, error);
}

bool replaceFile(const QString &source, const QString &target, QString *error)
{
    const QString temp = temporaryBeside(target);
    if (!QFile::copy(source, temp)) {
        QFile::remove(temp);
        if (error) *error = QStringLiteral("Cannot copy %1").arg(source);
        return false;
    }
    return renameOver(temp, target, error);
}
