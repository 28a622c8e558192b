#include "sampledb.h"

#include <functional>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include "db.h"
#include "samplebills.h"
#include "samplepayments.h"
#include "sampleyear.h"

// A resource of a static library is linked in only when something registers it.
static void registerSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace sampledb {

QString schemaSql()
{
    static const bool registered = (registerSchemaResource(), true);
    Q_UNUSED(registered);
    QFile f(QStringLiteral(":/sampledb/schema.sql"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

namespace {
const char *kConn = "sampledb";

void runScript(QSqlDatabase &d, const QString &script)
{
    // Comment lines go first: they may hold a ';' of their own.
    QString text;
    for (const QString &line : script.split('\n'))
        if (!line.trimmed().startsWith("--")) text += line + '\n';
    QSqlQuery q(d);
    for (const QString &stmt : text.split(';')) {
        if (stmt.trimmed().isEmpty()) continue;
        if (!q.exec(stmt))
            throw DbError((q.lastError().text() + " [" + stmt.trimmed() + "]").toStdString());
    }
}

// Writes a new file: the schema and whatever `fill` adds, all in one
// transaction, so a failure leaves no half-written year behind.
bool writeFile(const QString &path, QString *error, const std::function<void(QSqlDatabase &)> &fill)
{
    QFile::remove(path);
    bool ok = false;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(kConn));
        d.setDatabaseName(path);
        if (!d.open()) {
            if (error) *error = d.lastError().text();
        } else if (!d.transaction()) {
            if (error) *error = d.lastError().text();
        } else {
            try {
                // A page cache that holds the whole new file: one that spills
                // pages in the middle of the transaction costs more per bill
                // the larger the year.
                runScript(d, QStringLiteral("PRAGMA cache_size = -262144"));
                const QString schema = schemaSql();
                if (schema.isEmpty()) throw DbError("The schema text is missing from the program");
                runScript(d, schema);
                fill(d);
                if (!d.commit()) throw DbError(d.lastError().text().toStdString());
                ok = true;
            } catch (const DbError &e) {
                d.rollback();
                if (error) *error = QString::fromStdString(e.what());
            }
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(QString::fromLatin1(kConn));
    if (!ok) QFile::remove(path);
    return ok;
}
} // namespace

namespace {
// The season is booked as the program books it: on the program's connection,
// each payment and void by its engine. The file is new and removed on
// failure, so nothing is synced to disk before the end.
bool bookSeason(const QString &path, const SampleOptions &options, QString *error)
{
    const QString before = DbConnection::isOpen() ? DbConnection::filePath() : QString();
    bool ok = DbConnection::openFile(path, error);
    if (ok) {
        try {
            runQuery(QStringLiteral("PRAGMA synchronous = OFF"));
            runQuery(QStringLiteral("PRAGMA journal_mode = MEMORY"));
            runQuery(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            // The page cache stays the program's own small one: after a page
            // split SQLite's commit walks every cached page, so a cache that
            // holds the whole year would slow each payment as the year grows.
            writePayments(options.paidFraction, options.edition);
            runQuery(QStringLiteral("PRAGMA journal_mode = DELETE"));
        } catch (const DbError &e) {
            if (error) *error = QString::fromUtf8(e.what());
            ok = false;
        }
    }
    DbConnection::close();
    if (!before.isEmpty()) DbConnection::openFile(before);
    return ok;
}
} // namespace

bool createSchema(const QString &path, QString *error)
{
    return writeFile(path, error, [](QSqlDatabase &) {});
}

bool generate(const QString &path, int bills, QString *error)
{
    return generate(path, SampleOptions{bills, 0.0}, error);
}

bool generate(const QString &path, const SampleOptions &options, QString *error)
{
    if (options.bills < 0 || options.bills > kMaxBills) {
        if (error) *error = QStringLiteral("The bill count must be from 0 to %1").arg(kMaxBills);
        return false;
    }
    if (!(options.paidFraction >= 0.0 && options.paidFraction <= 1.0)) {
        if (error) *error = QStringLiteral("The paid share must be from 0 to 1");
        return false;
    }
    const bool paid = options.paidFraction > 0.0;
    if (!writeFile(path, error, [options, paid](QSqlDatabase &d) {
            writeYearSettings(d);
            writeBills(d, options.bills, options.edition);
            if (paid) addBankFlagColumns(d);
        }))
        return false;
    if (!paid) return true;
    if (!bookSeason(path, options, error)) {
        QFile::remove(path);
        return false;
    }
    return true;
}

} // namespace sampledb
