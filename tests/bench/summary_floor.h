#pragma once
// The raw floor of the summary figures: the same reads as the summary (each
// money table once with its six pay flags as one text, the duplicate, the
// versions with their bills) through the sqlite3 C API on its own handle,
// every value added into a group of its flags, and nothing else.
#include <QStringList>
#include <array>
#include <map>
#include <string>
#include "fundamounts.h"
#include "raw_sqlite.h"

namespace benchsupport {

inline std::int64_t summaryFloor(const QString &path)
{
    rawsqlite::Db db(path);
    std::int64_t check = 0;
    const auto fold = [&](const QString &sql) {
        rawsqlite::Stmt q(db, sql);
        const int columns = sqlite3_column_count(q.s);
        std::map<std::string, std::array<std::int64_t, 48>> groups;
        while (q.row()) {
            const auto *key = reinterpret_cast<const char *>(sqlite3_column_text(q.s, 0));
            auto &sums = groups[std::string(key ? key : "", size_t(sqlite3_column_bytes(q.s, 0)))];
            for (int c = 1; c < columns && c < 48; ++c)
                if (sqlite3_column_type(q.s, c) == SQLITE_INTEGER) sums[size_t(c)] += sqlite3_column_int64(q.s, c);
        }
        for (const auto &[key, sums] : groups) check += sums[1] + std::int64_t(key.size());
    };
    const QString values = QStringList{Funds::columns().join(','), Funds::installmentColumns().join(','),
                                       "CASE WHEN County+Library+C1Face=0 THEN 1 ELSE 0 END",
                                       "CASE WHEN Twp+S1Face+S2Face+S3Face=0 THEN 1 ELSE 0 END",
                                       "CASE WHEN School+Sch1Face=0 THEN 1 ELSE 0 END"}
                               .join(',');
    const QString flags = QStringLiteral("ifnull(CPayFlag,'')||char(31)||ifnull(TPayFlag,'')||char(31)||"
                                         "ifnull(SPayFlag,'')||char(31)||ifnull(Pay1Flag,'')||char(31)||"
                                         "ifnull(Pay2Flag,'')||char(31)||ifnull(Pay3Flag,'')");
    for (const char *table : {"TCReceipt", "TCVoidReceipt", "TCDistribution", "TCVoidDistribution"})
        fold(QStringLiteral("SELECT %1, %2 FROM %3").arg(flags, values, QLatin1String(table)));
    fold(QStringLiteral("SELECT substr(BillNo,1,1)||CPayFlag||TPayFlag||SPayFlag||Pay1Flag||Pay2Flag||Pay3Flag, %1 "
                        "FROM TCMaster")
             .arg(Funds::parts().join(',')));
    QStringList pairs;
    for (const QString &p : Funds::parts()) pairs << "a." + p << "m." + p;
    fold(QStringLiteral("SELECT a.BillNo, %1 FROM TCAdjust a JOIN TCMaster m ON m.BillNo = a.BillNo "
                        "ORDER BY a.BillNo, a.AdjNo")
             .arg(pairs.join(',')));
    return check;
}

} // namespace benchsupport
