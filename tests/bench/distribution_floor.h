/*
 * Redoes a distribution through the sqlite3 C API so its cost can be set against the engine's own
 * run. distributionFloor reads each body's undistributed receipts and voids with
 * distributionMoneyColumns, writes one row per receipt through distributionInsertSql, and stamps
 * each receipt's disbursement number, all inside one transaction. distributionDigest hashes the
 * distribution tables and the stamps, so the floor's file can be compared with the run's and both
 * shown to write the same rows.
 */
#pragma once
// The distribution run's floor: the run's own SQL (the same selects, inserts
// and stamps, in one transaction) through the sqlite3 C API, each value
// bound as it was read or as the run's rules make it.
#include <QCryptographicHash>
#include <QDate>
#include <QStringList>
#include <array>
#include "distribution_engine.h"
#include "fundamounts.h"
#include "raw_sqlite.h"

namespace benchsupport {

inline QStringList distributionMoneyColumns()
{
    // The loop in distributionFloor reads by position: the eight columns here are 0 to 7, Recnum
    // is 3, the 27 fund amounts start at 8 and the 6 installments at 35. The flags follow at 41 to
    // 46, then Overage at 47 and Refund at 48, so this order must not change.
    QStringList l = {"Control", "BillNo", "AdjNo", "Recnum", "Name", "Map3", "Map4", "Map5"};
    l << Funds::columns() << Funds::installmentColumns();
    l << QStringList{"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "Overage", "Refund"};
    return l;
}

inline QString distributionInsertSql(const QString &table)
{
    QStringList l = {"CTS", "Control", "BillNo", "AdjNo", "Recnum", "Name", "Map3", "Map4", "Map5"};
    l << Funds::columns() << Funds::installmentColumns();
    // Same order as the select, with the body code first and the three disbursement numbers placed
    // before Overage; distributionFloor binds its parameters in exactly this sequence.
    l << QStringList{"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                     "CDisbNum", "TDisbNum", "SDisbNum", "Overage", "Refund"};
    QStringList marks;
    for (int i = 0; i < l.size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, l.join(QStringLiteral(", ")),
                                                                  marks.join(QStringLiteral(", ")));
}

namespace floordetail {
// A flag as stored on the row: an empty or missing one as one blank.
inline void bindFlag(sqlite3_stmt *s, int at, const rawsqlite::Rows &rows, size_t row, int column)
{
    // Both an empty and a NULL value read as empty text here, so a row stores the one blank the
    // other flags get.
    if (rows.text(row, column).empty()) sqlite3_bind_text(s, at, " ", 1, SQLITE_STATIC);
    else rows.bind(s, at, row, column);
}
} // namespace floordetail

// Distributes every body up to `upTo` as number 1 of `taxYear`.
inline void distributionFloor(const QString &path, const QDate &upTo, const QString &taxYear,
                              bool municipalInstallments = true)
{
    using namespace floordetail;
    rawsqlite::Db db(path);
    db.exec("BEGIN");
    const QString columns = distributionMoneyColumns().join(QStringLiteral(", "));
    rawsqlite::Stmt insertReceipt(db, distributionInsertSql(QStringLiteral("TCDistribution")));
    rawsqlite::Stmt insertVoid(db, distributionInsertSql(QStringLiteral("TCVoidDistribution")));
    // The number stamped on each row, e.g. tax year "2015" gives "201501", six characters wide
    // like the blanks bound for the other two bodies.
    const QByteArray id = (taxYear + QStringLiteral("01")).toUtf8();
    const char *codes = "CTS";
    // The fund positions each body keeps, as half-open ranges: C keeps funds 0 to 8, T keeps 9 to
    // 20, S keeps 21 to 26, and every other fund is written as 0.
    const int ranges[3][2] = {{0, 9}, {9, 21}, {21, 27}};
    for (int b = 0; b < 3; ++b) {
        const QString disb = QString(QLatin1Char(codes[b])) + QStringLiteral("DisbNum");
        const QString pay = QString(QLatin1Char(codes[b])) + QStringLiteral("PayFlag");
        rawsqlite::Rows rows[2];
        for (int isVoid = 0; isVoid < 2; ++isVoid) {
            rawsqlite::Stmt select(
                db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND trim(%4) <> '' AND trim(coalesce(%5, '')) = '' "
                                   "ORDER BY Recnum")
                        .arg(columns, isVoid ? QStringLiteral("TCVoidReceipt") : QStringLiteral("TCReceipt"),
                             isVoid ? QStringLiteral("substr(SysDate, 1, 10) <= ?") : QStringLiteral("Recnum <= ?"),
                             pay, disb));
            // Receipts compare their Recnum with the date plus "9999", e.g. 2016-12-31 gives
            // "201612319999"; voids compare the date part of SysDate with "2016-12-31".
            const QByteArray bound = isVoid ? upTo.toString(Qt::ISODate).toUtf8()
                                            : (upTo.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("9999")).toUtf8();
            sqlite3_bind_text(select.s, 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
            // Both lists are read in full before any of this body's stamps, so no select is still
            // stepping while the rows it filters on are updated.
            rows[isVoid].read(select);
        }
        for (int isVoid = 0; isVoid < 2; ++isVoid) {
            rawsqlite::Stmt stamp(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE Recnum = ?")
                                          .arg(isVoid ? QStringLiteral("TCVoidReceipt") : QStringLiteral("TCReceipt"),
                                               disb));
            sqlite3_stmt *ins = (isVoid ? insertVoid : insertReceipt).s;
            // The school body always takes installments and the town body takes them only when
            // municipalInstallments is set; the town's installment flags stay blank on void rows.
            const bool installments = b == 2 || (b == 1 && municipalInstallments);
            const bool instFlags = installments && (b == 2 || !isVoid);
            const rawsqlite::Rows &list = rows[isVoid];
            for (size_t r = 0; r < list.count(); ++r) {
                int at = 1;
                sqlite3_bind_text(ins, at++, codes + b, 1, SQLITE_STATIC);
                for (int c = 0; c < 8; ++c) list.bind(ins, at++, r, c);
                for (int i = 0; i < 27; ++i)
                    sqlite3_bind_int64(ins, at++,
                                       i >= ranges[b][0] && i < ranges[b][1] ? list.integer(r, 8 + i) : 0);
                for (int i = 0; i < 6; ++i)
                    sqlite3_bind_int64(ins, at++, installments ? list.integer(r, 35 + i) : 0);
                for (int f = 0; f < 3; ++f) {
                    if (f == b) bindFlag(ins, at++, list, r, 41 + f);
                    else sqlite3_bind_text(ins, at++, " ", 1, SQLITE_STATIC);
                }
                for (int f = 0; f < 3; ++f) {
                    if (instFlags) bindFlag(ins, at++, list, r, 44 + f);
                    else sqlite3_bind_text(ins, at++, " ", 1, SQLITE_STATIC);
                }
                for (int f = 0; f < 3; ++f) {
                    if (f == b) sqlite3_bind_text(ins, at++, id.constData(), int(id.size()), SQLITE_STATIC);
                    else sqlite3_bind_text(ins, at++, "      ", 6, SQLITE_STATIC);
                }
                // Overage and Refund go only to the first body whose pay flag is set. For a
                // receipt that pays T and S but not C, the T row carries them and the S row gets
                // 0.
                bool carries = true;
                for (int before = 0; before < b; ++before)
                    if (!list.blank(r, 41 + before)) carries = false;
                sqlite3_bind_int64(ins, at++, carries ? list.integer(r, 47) : 0);
                sqlite3_bind_int64(ins, at++, carries ? list.integer(r, 48) : 0);
                if (sqlite3_step(ins) != SQLITE_DONE) throw rawsqlite::Error(sqlite3_errmsg(db.h));
                sqlite3_reset(ins);
                sqlite3_bind_text(stamp.s, 1, id.constData(), int(id.size()), SQLITE_STATIC);
                list.bind(stamp.s, 2, r, 3);
                // Each Recnum must match exactly one receipt; no match or a duplicate throws
                // before the COMMIT is reached.
                if (stamp.run() != 1) throw rawsqlite::Error("a receipt was not stamped");
            }
        }
    }
    db.exec("COMMIT");
}

// A digest of what a run wrote: the distribution rows and the stamps.
inline QByteArray distributionDigest(const QString &path)
{
    rawsqlite::Db db(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char *sql : {"SELECT * FROM TCDistribution ORDER BY rowid", "SELECT * FROM TCVoidDistribution ORDER BY rowid",
                            "SELECT Recnum, CDisbNum, TDisbNum, SDisbNum FROM TCReceipt ORDER BY Recnum",
                            "SELECT Recnum, CDisbNum, TDisbNum, SDisbNum FROM TCVoidReceipt ORDER BY Recnum"}) {
        rawsqlite::Stmt q(db, QString::fromLatin1(sql));
        const int n = sqlite3_column_count(q.s);
        while (q.row())
            for (int c = 0; c < n; ++c) {
                // The storage type is hashed along with the text, so integer 1 and text "1" give
                // different digests; NULL adds empty text, and "|" marks where each value ends.
                const int type = sqlite3_column_type(q.s, c);
                hash.addData(QByteArrayView(reinterpret_cast<const char *>(&type), sizeof type));
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(q.s, c));
                hash.addData(QByteArrayView(t ? t : "", sqlite3_column_bytes(q.s, c)));
                hash.addData(QByteArrayView("|", 1));
            }
    }
    return hash.result();
}

} // namespace benchsupport
