/*
 * Fills an already populated database with a year of distributions and bill versions, all in one
 * committed transaction. For thirteen monthly distribution numbers, it writes a date row per body
 * (C, T and S). It copies every receipt and void of that calendar month into the body's
 * distribution tables under id "2015NN", so all three bodies get the same rows. It then derives
 * versions from TCMaster rows chosen by rowid, skipping bill numbers that start with X.
 */
#pragma once
// A year of activity over a sample tax year (tax year 2015): its receipts
// and voids distributed to the three bodies month by month (deposited on the
// 15th), and some bills adjusted up, down and off the duplicate.
#include <QDate>
#include <QStringList>
#include "db.h"

namespace act169test {

inline void addYearOfActivity()
{
    // These names go into the column lists of both copies. Each must exist in the receipt tables
    // and in the distribution tables.
    static const QStringList funds = {
        "County", "DCounty", "PCounty", "Library", "DLibrary", "PLibrary", "C1Face", "DC1Face", "PC1Face",
        "Twp", "DTwp", "PTwp", "S1Face", "DS1Face", "PS1Face", "S2Face", "DS2Face", "PS2Face",
        "S3Face", "DS3Face", "PS3Face", "School", "DSchool", "PSchool", "Sch1Face", "DSch1Face", "PSch1Face"};
    const QString cols = funds.join(", ");
    Transaction t;
    // Thirteen monthly distributions, January 2015 to January 2016.
    for (int n = 1; n <= 13; ++n) {
        // n = 1 is January 2015 and n = 13 is January 2016. Each distribution is dated the 13th
        // and deposited the 15th.
        const QDate first = QDate(2015, 1, 1).addMonths(n - 1);
        // The "yyyy-MM" text is matched against the first seven characters of RDate or VDate.
        const QString month = first.toString("yyyy-MM");
        // For example, n = 4 gives "201504" and n = 13 gives "201513".
        const QString id = QStringLiteral("2015%1").arg(n, 2, 10, QLatin1Char('0'));
        for (const char *cts : {"C", "T", "S"}) {
            ExecuteSQL("INSERT INTO tbl_DisbDates (DisbNum, DisbDate, DepositDate, CTS, DisbType) VALUES (?, ?, ?, ?, 'RE')",
                       {n, first.addDays(12).toString("yyyy-MM-dd"), first.addDays(14).toString("yyyy-MM-dd"),
                        QString::fromLatin1(cts)});
            const QString idColumn = QString::fromLatin1(cts) + "DisbNum";
            ExecuteSQL(QStringLiteral("INSERT INTO TCDistribution (CTS, Control, BillNo, Recnum, %1, Overage, Refund, %2) "
                                      "SELECT ?, Control, BillNo, Recnum, %1, Overage, Refund, ? FROM TCReceipt "
                                      "WHERE substr(RDate, 1, 7) = ?")
                           .arg(cols, idColumn),
                       {QString::fromLatin1(cts), id, month});
            ExecuteSQL(QStringLiteral("INSERT INTO TCVoidDistribution (CTS, Control, BillNo, Recnum, %1, Overage, Refund, %2) "
                                      "SELECT ?, Control, BillNo, Recnum, %1, Overage, Refund, ? FROM TCVoidReceipt "
                                      "WHERE substr(VDate, 1, 7) = ?")
                           .arg(cols, idColumn),
                       {QString::fromLatin1(cts), id, month});
        }
    }
    // Version 1 lowers the county tax; version 2 a month later raises the
    // school tax or takes the bill off the duplicate.
    const QString parts = "County, Library, C1Face, Twp, S1Face, S2Face, S3Face, School, Sch1Face";
    // Version 1 goes to bills whose rowid is a multiple of 41, dated the 10th of month rowid % 11
    // + 1, so months 1 to 11. Rowid 82 gives month 6. County is cut by integer division to nine
    // tenths, and 50000 is added to Twp.
    ExecuteSQL(QStringLiteral("INSERT INTO TCAdjust (Control, BillNo, AdjNo, AdjFlag, AdjDate, %1) "
                              "SELECT Control, BillNo, 1, 'A', printf('2015-%02d-10', rowid % 11 + 1), "
                              "County * 9 / 10, Library, C1Face, Twp + 50000, S1Face, S2Face, S3Face, School, Sch1Face "
                              "FROM TCMaster WHERE rowid % 41 = 0 AND BillNo NOT LIKE 'X%'")
                   .arg(parts));
    // Rowid multiples of 82 are also multiples of 41, so each of these bills already has version
    // 1. This version falls one month later: rowid 82 gets the 20th of month 7.
    ExecuteSQL(QStringLiteral("INSERT INTO TCAdjust (Control, BillNo, AdjNo, AdjFlag, AdjDate, %1) "
                              "SELECT Control, BillNo, 2, 'A', printf('2015-%02d-20', rowid % 11 + 2), "
                              "County * 9 / 10, Library, C1Face, Twp + 50000, S1Face, S2Face, S3Face, "
                              "School + 500000, Sch1Face FROM TCMaster WHERE rowid % 82 = 0 AND BillNo NOT LIKE 'X%'")
                   .arg(parts));
    // Multiples of 123 are multiples of 41 too, so these zeroed versions also follow a version 1.
    // For example, rowid 123 gets month 4, after its version 1 in month 3. The rowid % 82 test
    // keeps each bill to one version 2.
    ExecuteSQL(QStringLiteral("INSERT INTO TCAdjust (Control, BillNo, AdjNo, AdjFlag, AdjDate, %1) "
                              "SELECT Control, BillNo, 2, 'A', printf('2015-%02d-20', rowid % 11 + 2), "
                              "0, 0, 0, 0, 0, 0, 0, 0, 0 FROM TCMaster "
                              "WHERE rowid % 123 = 0 AND rowid % 82 <> 0 AND BillNo NOT LIKE 'X%'")
                   .arg(parts));
    t.commit();
}

} // namespace act169test
