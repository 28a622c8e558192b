#include "testdb.h"

#include <QStringList>
#include <QVariantList>
#include <stdexcept>
#include "db.h"
#include "sampledb.h"

namespace testdb {

TestDatabase::TestDatabase() { open(false, 0); }

TestDatabase::TestDatabase(Sample sample) { open(true, sample.bills); }

void TestDatabase::open(bool sample, int bills)
{
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    path_ = dir_.filePath(QStringLiteral("test.db"));
    QString error;
    const bool made = sample ? sampledb::generate(path_, bills, &error) : sampledb::createSchema(path_, &error);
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
    ExecuteSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")), values);
}

} // namespace testdb
