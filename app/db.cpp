/*
 * Keeps the program's single named SQLite connection and runs all SQL on it. A connection is
 * opened from a data source name resolved to a file, or from a file path, and every opening first
 * closes the last one. runQuery prepares a fresh statement per call, while runPrepared keeps one
 * per SQL text until close. Each failure throws DbError with the driver's text put into words by
 * inWords. Transaction begins on construction and rolls back on destruction unless committed, and
 * BulkStatement works on the raw SQLite handle of the same connection.
 */
#include "db.h"
#include "bulkstatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <memory>
#include <sqlite3.h>

namespace {
const char *kConnectionName = "DbConnection";
QString g_path;
QString g_connectText;

// The connection's prepared statements by their SQL text. Emptied before the
// connection closes: a statement must not outlive its connection.
QHash<QString, std::shared_ptr<QSqlQuery>> &prepared()
{
    // Created on first use and shared by every runPrepared call.
    static QHash<QString, std::shared_ptr<QSqlQuery>> p;
    return p;
}

// SQLite's short texts in words a collector can act on; the rest as the
// driver gave them.
QString inWords(const QString &driver, const QString &code)
{
    // Checked in this order and the first match wins: a code or a phrase in the driver's text
    // picks the message, and the driver's text is kept in brackets so nothing is lost.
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

QString inWords(const QSqlError &e)
{
    // The database's own text is preferred; without it Qt's whole error text is used.
    return inWords(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode());
}

[[noreturn]] void fail(const QSqlQuery &q, const QString &sql)
{
    throw DbError(inWords(q.lastError()).toStdString(), sql);
}

void bindAndRun(QSqlQuery &q, const QString &sql, const QVariantList &params)
{
    // Parameters bind by position from 0, in list order.
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
    if (!q.exec()) fail(q, sql);
}

bool openPath(const QString &path, QString *error)
{
    // Closing first means a failed open leaves no connection at all, not the previous one.
    DbConnection::close();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("Database file not found: %1").arg(path);
        return false;
    }
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(kConnectionName));
    d.setDatabaseName(path);
    if (!d.open()) {
        if (error) *error = d.lastError().text();
        // The handle is released before removeDatabase, since Qt warns about removing a connection
        // that is still held.
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(QString::fromLatin1(kConnectionName));
        return false;
    }
    QSqlQuery pragma(d);
    pragma.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    // Stored absolute so reopen and filePath do not depend on the working directory.
    g_path = QFileInfo(path).absoluteFilePath();
    return true;
}
} // namespace

bool DbConnection::open(const QString &connectText, QString *error)
{
    const QString dsn = odbc::dsnName(connectText);
    const QString path = odbc::resolveDatabaseFile(dsn);
    if (path.isEmpty()) {
        // Closed here too, so an unknown name also leaves no connection open.
        close();
        if (error) *error = QStringLiteral("Data source not found: %1").arg(dsn);
        return false;
    }
    if (!openPath(path, error)) return false;
    // Set only after a successful open; openFile clears it, as a plain file has no connect text.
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
    // Statements go first: each holds the connection, which must be free before it is removed.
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
    // Copies are taken before openPath closes and reopens the connection, and the connect text is
    // put back afterwards so it is kept along with the path.
    const QString path = g_path;
    const QString text = g_connectText;
    if (!openPath(path, error)) return false;
    g_connectText = text;
    return true;
}

bool DbConnection::isOpen()
{
    // contains is checked first so no connection is looked up under a name that was never added.
    return QSqlDatabase::contains(QString::fromLatin1(kConnectionName)) && db().isOpen();
}

QString DbConnection::filePath() { return g_path; }
QString DbConnection::connectText() { return g_connectText; }

QSqlDatabase DbConnection::db()
{
    // With false, a connection that is not open is returned as it is, not opened.
    return QSqlDatabase::database(QString::fromLatin1(kConnectionName), false);
}

QSqlQuery runQuery(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(DbConnection::db());
    // Rows can only be read in order, which lets the driver skip keeping them.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) fail(q, sql);
    bindAndRun(q, sql, params);
    return q;
}

QSqlQuery &runPrepared(const QString &sql, const QVariantList &params)
{
    // operator[] inserts an empty slot for a new text; a failed prepare removes it again so the
    // next call retries.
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
    // finish frees the previous run's results before the same statement is bound and run again.
    q.finish();
    bindAndRun(q, sql, params);
    // The reference stays valid until close empties the cache, and the next call with the same
    // text reruns this same object.
    return q;
}

int preparedCount() { return int(prepared().size()); }

int executePrepared(const QString &sql, const QVariantList &params)
{
    QSqlQuery &q = runPrepared(sql, params);
    // The count of changed rows is read before finish releases the statement.
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

void executeOneRowPrepared(const QString &sql, const QVariantList &params)
{
    const int n = executePrepared(sql, params);
    // Any other count throws, e.g. 0 when the key matched nothing or 2 on a duplicate; this call
    // does not undo the changes, and an enclosing Transaction rolls them back as the throw unwinds
    // it.
    if (n != 1) throw DbError(QStringLiteral("Expected to change one row, changed %1.").arg(n).toStdString(), sql);
}

QVariant scalarPrepared(const QString &sql, const QVariantList &params)
{
    QSqlQuery &q = runPrepared(sql, params);
    // No row gives an invalid QVariant.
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
    // A begin that fails throws before the count rises, and the destructor does not run for it.
    if (!DbConnection::db().transaction()) throw DbError(inWords(DbConnection::db().lastError()).toStdString());
    ++g_transactionsAlive;
}

Transaction::~Transaction()
{
    // When uncommitted, including when commit threw, the work is rolled back.
    --g_transactionsAlive;
    if (!done_) DbConnection::db().rollback();
}

bool Transaction::anyAlive() { return g_transactionsAlive > 0; }

void Transaction::rollBackAbandoned()
{
    // Runs only with no Transaction object alive, so a live one is never rolled back under its
    // owner.
    if (anyAlive() || !DbConnection::isOpen()) return;
    // Without a transaction open SQLite refuses it and nothing changes.
    QSqlQuery q(DbConnection::db());
    q.exec(QStringLiteral("ROLLBACK"));
}

void Transaction::commit()
{
    // done_ is set only after a successful commit; a failed one leaves the rollback to the
    // destructor.
    if (!DbConnection::db().commit()) throw DbError(inWords(DbConnection::db().lastError()).toStdString());
    done_ = true;
}

// ---- BulkStatement -----------------------------------------------------------

namespace {
sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
    // The QSQLITE driver gives its handle as a sqlite3* in a QVariant; any other driver or a
    // closed connection gives nullptr, which the constructor reports as not open.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}
} // namespace

BulkStatement::BulkStatement(const QString &sql) : BulkStatement(DbConnection::db(), sql) {}

BulkStatement::BulkStatement(const QSqlDatabase &db, const QString &sql) : db_(sqliteHandle(db)), sql_(sql)
{
    if (!db_) throw DbError("The database is not open.", sql);
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // Any partial statement is finalized before throwing, since the destructor does not run
        // for a constructor that throws.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        fail(rc);
    }
    // SQL of only blanks or comments prepares without error but yields no statement.
    if (!stmt_) throw DbError("The statement is empty.", sql);
    // One text buffer per parameter, so each bound text keeps its own storage.
    texts_.resize(size_t(sqlite3_bind_parameter_count(stmt_)));
}

BulkStatement::~BulkStatement() { sqlite3_finalize(stmt_); }

void BulkStatement::fail(int code) const
{
    // The code goes in as a number text, so inWords can match it just as it matches the driver's
    // codes.
    throw DbError(inWords(QString::fromUtf8(sqlite3_errmsg(db_)), QString::number(code)).toStdString(), sql_);
}

void BulkStatement::check(int code) const
{
    if (code != SQLITE_OK) fail(code);
}

BulkStatement &BulkStatement::bind(int index, const QString &value)
{
    if (value.isNull()) return bindNull(index);
    if (index < 0 || index >= int(texts_.size())) return bindNull(index); // out of range: fails as SQLite says
    // The text in UTF-8, the file's own encoding, kept here until the next
    // bind of the same value: SQLite neither copies nor converts it.
    std::string &utf8 = texts_[size_t(index)];
    // Example: "MAIN ST" copies its 7 units as 7 bytes; "Müller" stops at the ü and is converted
    // whole, 6 characters to 7 bytes.
    const qsizetype n = value.size();
    utf8.resize(size_t(n));
    const ushort *from = value.utf16();
    bool ascii = true;
    for (qsizetype i = 0; i < n; ++i) {
        if (from[i] >= 0x80) {
            ascii = false;
            break;
        }
        utf8[size_t(i)] = char(from[i]);
    }
    if (!ascii) {
        const QByteArray converted = value.toUtf8();
        utf8.assign(converted.constData(), size_t(converted.size()));
    }
    // SQLite numbers parameters from 1, hence index + 1.
    check(sqlite3_bind_text(stmt_, index + 1, utf8.data(), int(utf8.size()), SQLITE_STATIC));
    return *this;
}

BulkStatement &BulkStatement::bind(int index, const char *value)
{
    if (!value) return bindNull(index);
    if (index < 0 || index >= int(texts_.size())) return bindNull(index); // out of range: fails as SQLite says
    std::string &utf8 = texts_[size_t(index)];
    utf8.assign(value);
    check(sqlite3_bind_text(stmt_, index + 1, utf8.data(), int(utf8.size()), SQLITE_STATIC));
    return *this;
}

BulkStatement &BulkStatement::bind(int index, int value)
{
    check(sqlite3_bind_int(stmt_, index + 1, value));
    return *this;
}

BulkStatement &BulkStatement::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(stmt_, index + 1, value));
    return *this;
}

BulkStatement &BulkStatement::bind(int index, double value)
{
    check(sqlite3_bind_double(stmt_, index + 1, value));
    return *this;
}

// Bound as its raw whole number, the form money() reads back with Money::fromRaw.
BulkStatement &BulkStatement::bind(int index, Money value) { return bind(index, qint64(value.raw())); }

BulkStatement &BulkStatement::bind(int index, const QVariant &value)
{
    // The driver's own choices: a null of any kind (a null text too) is NULL,
    // whole numbers and reals as such, everything else as its text.
    if (value.isNull()) return bindNull(index);
    switch (value.typeId()) {
    case QMetaType::QString: return bind(index, value.toString());
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        if (b.isNull()) return bindNull(index);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as b goes away when this returns.
        check(sqlite3_bind_blob(stmt_, index + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT));
        return *this;
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return bind(index, value.toInt());
    // Unsigned and 64-bit values go as int64 so values above int's range keep their value.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return bind(index, qint64(value.toLongLong()));
    case QMetaType::Double:
        return bind(index, value.toDouble());
    default:
        return bind(index, value.toString());
    }
}

BulkStatement &BulkStatement::bindNull(int index)
{
    check(sqlite3_bind_null(stmt_, index + 1));
    return *this;
}

bool BulkStatement::next()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(stmt_);
        return false;
    }
    // On an error the statement is reset too before the throw, so no step stays open.
    sqlite3_reset(stmt_);
    fail(rc);
}

int BulkStatement::execute()
{
    while (next()) {
    }
    // The count is the connection's changes from its latest statement, here this one.
    return sqlite3_changes(db_);
}

void BulkStatement::reset() { sqlite3_reset(stmt_); }

bool BulkStatement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

QString BulkStatement::text(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL: return QString();
    case SQLITE_TEXT: {
        const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
        const int bytes = sqlite3_column_bytes(stmt_, column);
        // An empty text stays an empty text, never a null one.
        return bytes == 0 ? QStringLiteral("") : QString::fromUtf8(utf8, bytes);
    }
    // Numbers and blobs go through value(), so the integer 42 reads as "42".
    default: return value(column).toString();
    }
}

qint64 BulkStatement::int64(int column) const
{
    if (sqlite3_column_type(stmt_, column) == SQLITE_INTEGER) return sqlite3_column_int64(stmt_, column);
    // A non-integer column converts through QVariant; a text that is no number gives 0.
    return value(column).toLongLong();
}

int BulkStatement::toInt(int column) const
{
    if (sqlite3_column_type(stmt_, column) == SQLITE_INTEGER) return int(sqlite3_column_int64(stmt_, column));
    return value(column).toInt();
}

double BulkStatement::real(int column) const
{
    const int type = sqlite3_column_type(stmt_, column);
    // Integers convert directly too, so 7 reads as 7.0.
    if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) return sqlite3_column_double(stmt_, column);
    return value(column).toDouble();
}

Money BulkStatement::money(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL: return Money();
    case SQLITE_INTEGER: return Money::fromRaw(sqlite3_column_int64(stmt_, column));
    // Reals and texts go through Money::fromDb.
    default: return Money::fromDb(value(column));
    }
}

QByteArrayView BulkStatement::utf8(int column) const
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    // sqlite3_column_text gives a null pointer for NULL, which becomes an empty view.
    return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(stmt_, column)) : QByteArrayView();
}

QVariant BulkStatement::value(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt_, column)),
                          sqlite3_column_bytes(stmt_, column));
    // A null of type QString, as the Qt driver gives one.
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    default: {
        const auto *utf16 = static_cast<const QChar *>(sqlite3_column_text16(stmt_, column));
        // The length comes in bytes, so it is halved: "ABC" is 6 bytes and 3 characters.
        return QString(utf16, sqlite3_column_bytes16(stmt_, column) / int(sizeof(QChar)));
    }
    }
}
