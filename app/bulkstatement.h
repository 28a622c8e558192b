#pragma once
// The bulk side of the database seam (db.h), for the paths that move a whole
// year's rows at once.
#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <string>
#include <vector>
#include "db.h"
#include "money.h"

struct sqlite3;
struct sqlite3_stmt;

// A statement for bulk work (a distribution run, a year's figures, a sample's
// bills): prepared on the SQLite handle of the same connection, so it runs
// inside the same Transaction, with values bound and read in place rather
// than through a QVariant each. Values are bound by position from 0 and read
// as the driver gives them (a NULL reads as a null text, an empty text as an
// empty one; a null QString binds NULL). Every failure throws DbError in the
// same words as the rest of db.h. The statement is finalized when it goes
// out of scope and is reset after its last row or when a read ends early, so
// none stays open: keep it in a scope shorter than the connection's.
class BulkStatement {
public:
    // On the program's connection, or on another open SQLite connection.
    explicit BulkStatement(const QString &sql);
    BulkStatement(const QSqlDatabase &db, const QString &sql);
    ~BulkStatement();
    BulkStatement(const BulkStatement &) = delete;
    BulkStatement &operator=(const BulkStatement &) = delete;

    BulkStatement &bind(int index, const QString &value);
    BulkStatement &bind(int index, const char *value); // ASCII or UTF-8
    BulkStatement &bind(int index, int value);
    BulkStatement &bind(int index, qint64 value);
    BulkStatement &bind(int index, double value);
    BulkStatement &bind(int index, Money value);
    // As the driver binds it (for values that come as QVariants).
    BulkStatement &bind(int index, const QVariant &value);
    BulkStatement &bindNull(int index);

    // Steps to the next row; false after the last, when the statement is
    // reset and ready to run again with new values.
    bool next();
    // Runs a statement that returns no rows and returns the rows it changed;
    // it is then ready to run again with new values.
    int execute();
    // Ends a read before its last row.
    void reset();

    bool isNull(int column) const;
    QString text(int column) const;
    qint64 int64(int column) const;
    int toInt(int column) const;
    double real(int column) const;
    // Throws MoneyOverflow like Money::fromDb.
    Money money(int column) const;
    // The column as the driver would give it.
    QVariant value(int column) const;
    // The column's text as UTF-8 bytes, read in place (a number as its text,
    // NULL as nothing); good until the next step.
    QByteArrayView utf8(int column) const;

private:
    [[noreturn]] void fail(int code) const;
    void check(int code) const;

    sqlite3 *db_ = nullptr;
    sqlite3_stmt *stmt_ = nullptr;
    QString sql_;
    std::vector<std::string> texts_; // the bound texts, one a parameter
};
