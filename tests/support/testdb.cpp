/*
 * Creates test.db in the object's temporary folder, either as the bare schema or as generated
 * sample data, and opens it as the shared DbConnection. Any failure throws std::runtime_error
 * carrying the failing call's error text. insertRow builds a parameterized INSERT from a list of
 * columns.
 */
#include "testdb.h"

#include <QStringList>
#include <QVariantList>
#include <stdexcept>
#include "db.h"
#include "sampledb.h"

namespace testdb {

TestDatabase::TestDatabase() { open(false, {}); }

TestDatabase::TestDatabase(Sample sample) { open(true, sample); }

void TestDatabase::open(bool sample, Sample options)
{
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    path_ = dir_.filePath(QStringLiteral("test.db"));
    QString error;
    const bool made = sample ? sampledb::generate(path_, sampledb::SampleOptions{options.bills, options.paid, options.edition}, &error)
                             : sampledb::createSchema(path_, &error);
    if (!made || !DbConnection::openFile(path_, &error))
        throw std::runtime_error(error.toStdString());
}

TestDatabase::~TestDatabase() { DbConnection::close(); }

void insertRow(const QString &table, const Columns &columns)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    // Names, ? marks and values grow in step, so the nth mark binds the nth value.
    ExecuteSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")), values);
}

} // namespace testdb
