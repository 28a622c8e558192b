#pragma once
// A fresh database for one test: a temporary file holding the schema (and,
// when asked, the sample tax year), opened as the program's DbConnection.
// The connection is closed and the file removed when the object goes.
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <utility>
#include <vector>
#include "appstate.h"

namespace testdb {

// The sample tax year of orv-sampledb with this many bills.
struct Sample {
    int bills = 20;
    Edition edition = Edition::Main; // whose installments the bills carry
    double paid = 0.0;               // the share of bills paid in a season of receipts
};

class TestDatabase {
public:
    TestDatabase();                      // the empty schema
    explicit TestDatabase(Sample sample); // the sample tax year
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const QString &path() const { return path_; }
    const QTemporaryDir &dir() const { return dir_; }

private:
    void open(bool sample, Sample options);
    QTemporaryDir dir_;
    QString path_;
};

using Columns = std::vector<std::pair<QString, QVariant>>;

// Inserts one row on DbConnection with the columns given; the others keep
// their defaults. Throws DbError when the row is refused.
void insertRow(const QString &table, const Columns &columns);

} // namespace testdb
