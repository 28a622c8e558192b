/*
 * Compacts the open database by writing a vacuumed copy beside it and renaming that copy over it.
 * Each step runs only while the ones before it have succeeded, and failure keeps the first
 * message.
 */
#include "compact.h"

#include <QFile>
#include "db.h"
#include "dbfiles.h"

QString compactCopyPath(const QString &databasePath)
{
    const DatabaseLocation loc = locateDatabase(databasePath);
    return loc.folder + loc.baseName + QStringLiteral(".tmp");
}

bool compactDatabase(QString *error, const std::function<void(const QString &)> &afterCopy)
{
    const QString live = DbConnection::filePath();
    const QString copy = compactCopyPath(live);
    QString failure;
    bool ok = !QFile::exists(copy) || QFile::remove(copy);
    if (!ok) failure = QStringLiteral("Cannot remove %1").arg(copy);
    if (ok) {
        try {
            ExecuteSQL(QStringLiteral("VACUUM INTO ?"), {copy});
        } catch (const DbError &e) {
            ok = false;
            failure = QString::fromStdString(e.what());
        }
    }
    if (ok && afterCopy) afterCopy(copy);
    if (ok) ok = passesIntegrityCheck(copy, &failure);
    // The connection closes before the rename, whatever the outcome, so the file is never replaced
    // under an open handle.
    DbConnection::close();
    if (ok) ok = renameInto(copy, live, &failure);
    if (!ok) {
        QFile::remove(copy);
        if (error) *error = failure;
    }
    return ok;
}
