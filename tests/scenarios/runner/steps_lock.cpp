// Another program holding the database file locked, as an sqlite3 shell in
// BEGIN EXCLUSIVE does, and letting it go, keeping what it wrote:
//   lock database ["statement the other program runs while it holds the file"]
//   unlock database
// While it holds the file the program's connection waits only briefly.
#include <QSqlDatabase>
#include <QSqlQuery>
#include "db.h"
#include "runner.h"

namespace {
const QString kLocker = QStringLiteral("scenario-other-program");

void unlock()
{
    if (!QSqlDatabase::contains(kLocker)) return;
    {
        QSqlDatabase other = QSqlDatabase::database(kLocker, false);
        QSqlQuery(other).exec(QStringLiteral("COMMIT"));
        other.close();
    }
    QSqlDatabase::removeDatabase(kLocker);
}

const StepRegistrar steps[] = {
    {"lock",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 2, "lock database [\"statement\"]");
         if (!Runner::isWord(a[0], "database") || (a.size() == 2 && !a[1].quoted))
             r.error(QStringLiteral("usage: lock database [\"statement\"]"));
         if (!DbConnection::isOpen()) r.error(QStringLiteral("no database is open"));
         ExecuteSQL(QStringLiteral("PRAGMA busy_timeout = 100"));
         unlock();
         QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kLocker);
         other.setDatabaseName(DbConnection::filePath());
         if (!other.open() || !QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")))
             r.error(QStringLiteral("the other program could not lock the file"));
         if (a.size() == 2 && !QSqlQuery(other).exec(a[1].text))
             r.error(QStringLiteral("the other program could not run: %1").arg(a[1].text));
     }},
    {"unlock",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 1, "unlock database");
         if (!Runner::isWord(a[0], "database")) r.error(QStringLiteral("usage: unlock database"));
         unlock();
     }},
};
} // namespace
