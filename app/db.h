#pragma once
// The one database connection of the program and the ways to use it.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

// A database call that failed; what() carries the driver's text.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace odbc {
// The ini files searched for a data source, in order: $ODBCINI, ~/.odbc.ini, /etc/odbc.ini.
QStringList dataSourceFiles();
// "DSN=name" (case-insensitive key, other keys ignored) -> the name, or empty.
QString dsnName(const QString &connectText);
// The Database= value of section [name] in the first file that has that section;
// empty when none has it.
QString resolveDatabaseFile(const QString &dsn, const QStringList &files = dataSourceFiles());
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
// Runs one statement that returns no rows; returns the rows it changed.
int ExecuteSQL(const QString &sql, const QVariantList &params = {});
// Like ExecuteSQL, but the statement must change exactly one row.
void executeOneRow(const QString &sql, const QVariantList &params = {});
// First column of the first row, or a null QVariant when there is no row.
QVariant scalar(const QString &sql, const QVariantList &params = {});

// One statement prepared once and run for many rows (bulk writes).
class PreparedStatement {
public:
    explicit PreparedStatement(const QString &sql); // throws DbError
    // Binds the values in order and runs; returns the rows changed. Throws DbError.
    int run(const QVariantList &values);

private:
    [[noreturn]] void fail() const;
    QSqlQuery q_;
    QString sql_;
};

// All or nothing: commits only when asked, rolls back when it goes out of scope.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    bool done_ = false;
};
