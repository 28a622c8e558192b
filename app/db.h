#pragma once
// The one database connection of the program and the ways to use it.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

// A database call that failed; what() carries the driver's text in words,
// never the statement. The statement is kept apart for whoever debugs it.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    DbError(const std::string &what, const QString &statement) : std::runtime_error(what), statement_(statement) {}
    const QString &statement() const { return statement_; }

private:
    QString statement_;
};

namespace odbc {
// "DSN=name" (case-insensitive key, other keys ignored) -> the name, or empty.
QString dsnName(const QString &connectText);
// The Database= value of data source `dsn`, found as ODBC finds it: the
// user's data sources ($ODBCINI, else ~/.odbc.ini), then the system's
// ($ODBCSYSINI/odbc.ini, else /etc/odbc.ini). Empty when none has it.
QString resolveDatabaseFile(const QString &dsn);
}

class DbConnection {
public:
    // Opens the connect text "DSN=name". A data source that names no existing
    // file fails: an empty database is never created by opening it.
    static bool open(const QString &connectText, QString *error = nullptr);
    // Opens a database file directly (tools and tests).
    static bool openFile(const QString &path, QString *error = nullptr);
    static void close();
    // Closes and opens the same file again (backup, restore, verify).
    static bool reopen(QString *error = nullptr);
    static bool isOpen();
    static QString filePath();
    static QString connectText();
    static QSqlDatabase db();
};

// Prepares and runs one statement with bound parameters; throws DbError on failure.
QSqlQuery runQuery(const QString &sql, const QVariantList &params = {});

// Statements run often (a grid's line reads, a payment's writes) are prepared
// once per connection and run again with new parameters: the same SQL text
// gives the same prepared statement until the connection is closed or opened
// again. The result is valid until the next run of the same text: read it
// first, through PreparedRead. Never for SQL built around a value (there is
// none: values are bound).
QSqlQuery &runPrepared(const QString &sql, const QVariantList &params = {});
// One read through a kept statement: the statement is finished when the
// object goes, however the reading ends (all rows, the first only, an
// exception), so no read is left running on the connection.
class PreparedRead {
public:
    explicit PreparedRead(const QString &sql, const QVariantList &params = {}) : q_(runPrepared(sql, params)) {}
    ~PreparedRead() { q_.finish(); }
    PreparedRead(const PreparedRead &) = delete;
    PreparedRead &operator=(const PreparedRead &) = delete;
    QSqlQuery &operator*() const { return q_; }
    QSqlQuery *operator->() const { return &q_; }

private:
    QSqlQuery &q_;
};
// How many statements the connection holds prepared (tests).
int preparedCount();
// Runs one statement that returns no rows; returns the rows it changed.
int ExecuteSQL(const QString &sql, const QVariantList &params = {});
// Like ExecuteSQL, but the statement must change exactly one row.
void executeOneRow(const QString &sql, const QVariantList &params = {});
// The same two through the connection's prepared statements.
int executePrepared(const QString &sql, const QVariantList &params = {});
void executeOneRowPrepared(const QString &sql, const QVariantList &params = {});
// First column of the first row, or a null QVariant when there is no row.
QVariant scalar(const QString &sql, const QVariantList &params = {});
QVariant scalarPrepared(const QString &sql, const QVariantList &params = {});

// All or nothing: commits only when asked, rolls back when it goes out of scope.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

    // Whether a Transaction object is alive anywhere in the program.
    static bool anyAlive();
    // Rolls back a transaction the connection still holds once no Transaction
    // is alive (an action that failed after starting one by other means).
    static void rollBackAbandoned();

private:
    bool done_ = false;
};
