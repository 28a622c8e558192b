/*
 * Produces two database faults for tests. A second SQLite connection takes an exclusive
 * transaction on the same file and keeps it until release or destruction. A separate function
 * lists the statements still busy on the program's own connection, read through the raw sqlite3
 * handle.
 */
#include "dbfaults.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>
#include <stdexcept>
#include "db.h"

namespace testsupport {

HeldLock::HeldLock(const QString &path) : name_(QStringLiteral("held-lock"))
{
    // With a 20 ms busy timeout the program's connection fails fast against the held lock instead
    // of waiting.
    ExecuteSQL(QStringLiteral("PRAGMA busy_timeout = 20"));
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    other.setDatabaseName(path);
    // Throws when the lock cannot be taken, so a test never runs believing the file is locked when
    // it is not.
    if (!other.open() || !QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")))
        throw std::runtime_error("the second connection could not lock the file");
}

HeldLock::~HeldLock() { release(); }

void HeldLock::release()
{
    // A second call, such as the destructor after an explicit release, returns here because the
    // connection was already removed.
    if (!QSqlDatabase::contains(name_)) return;
    {
        // This handle lives only inside the block, so no copy of the connection remains when
        // removeDatabase runs.
        QSqlDatabase other = QSqlDatabase::database(name_, false);
        QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QStringList statementsInProgress()
{
    QStringList running;
    const QVariant handle = DbConnection::db().driver()->handle();
    // Returns an empty list when the driver handle is not an SQLite one.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return running;
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    for (sqlite3_stmt *s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        if (sqlite3_stmt_busy(s)) running << QString::fromUtf8(sqlite3_sql(s));
    return running;
}

} // namespace testsupport
