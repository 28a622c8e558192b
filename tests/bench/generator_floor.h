#pragma once
// The sample generator's floor: the schema and the same bills written with
// the same INSERT through the sqlite3 C API, in one transaction, from rows
// already in memory.
#include <QFile>
#include "raw_sqlite.h"
#include "samplebills.h"
#include "sampledb.h"

namespace benchsupport {

// The bills of a written sample, as the generator inserts them.
inline rawsqlite::Rows sampleBills(const QString &samplePath)
{
    rawsqlite::Db db(samplePath);
    rawsqlite::Stmt q(db, QStringLiteral("SELECT %1 FROM TCMaster ORDER BY rowid")
                              .arg(sampledb::masterColumns().join(QStringLiteral(", "))));
    rawsqlite::Rows rows;
    rows.read(q);
    return rows;
}

inline void generatorFloor(const QString &path, const rawsqlite::Rows &bills)
{
    QFile::remove(path);
    rawsqlite::Db db(path);
    // The generator's page cache, which holds the whole file until the commit.
    db.exec("PRAGMA cache_size = -262144");
    db.exec("BEGIN");
    db.exec(sampledb::schemaSql());
    QStringList marks;
    for (int i = 0; i < bills.columns; ++i) marks << QStringLiteral("?");
    rawsqlite::Stmt insert(db, QStringLiteral("INSERT INTO TCMaster (%1) VALUES (%2)")
                                   .arg(sampledb::masterColumns().join(QStringLiteral(", ")),
                                        marks.join(QStringLiteral(", "))));
    for (size_t r = 0; r < bills.count(); ++r) {
        for (int c = 0; c < bills.columns; ++c) bills.bind(insert.s, c + 1, r, c);
        insert.run();
    }
    db.exec("COMMIT");
}

} // namespace benchsupport
