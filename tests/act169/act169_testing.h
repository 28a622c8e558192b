/*
 * Builds the fixture every monthly-report test derives from. Its constructor seeds district 12,
 * ward 3 with mill rows for tax year 2015, a municipality row, a special-tax row and a letter
 * printer. The static helpers then add bills, versions, distribution dates and distribution rows
 * keyed to that ward and year, taking whole dollars that addAmounts scales into stored units. The
 * fixture owns the test database and a recording printer whose messages the tests read. It clears
 * the batch-print flag both before and after each test, so one test's printing mode cannot carry
 * into the next.
 */
#pragma once
// A small tax year for the monthly report's tests: the collector's rows, a
// letter printer, recording print jobs, scripted messages, and the rows of
// bills, versions and distributions written as their owners write them.
#include <QApplication>
#include <gtest/gtest.h>
#include "act169_figures.h"
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "messages.h"
#include "printjobs.h"
#include "recorded_printing.h"
#include "scripted_messages.h"
#include "testdb.h"

// These overloads let googletest show QString and Money values readably in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const Money &m, std::ostream *os) { *os << m.toPlain().toStdString(); }

namespace act169test {

using testdb::Columns;
using testdb::insertRow;
// Amounts in whole dollars, named by column.
using Dollars = std::vector<std::pair<const char *, qint64>>;

inline Money dollars(qint64 d) { return Money::fromDollars(d); }

inline void addAmounts(Columns &c, const Dollars &amounts)
{
    // Each whole-dollar amount is multiplied by Money::Scale, so {"School", 500} stores 500 ×
    // Scale in the School column.
    for (const auto &[column, d] : amounts) c.push_back({QString::fromLatin1(column), d * Money::Scale});
}

class Act169Db : public ::testing::Test {
protected:
    Act169Db()
    {
        appState().Act169BatchPrint = false;
        insertRow("tbl_District", {{"District", "12"}, {"Ward", "3"}});
        insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2015"}});
        insertRow("Millfile", {{"District", "12"}, {"Ward", "3"}, {"TaxYear", "2015"}});
        insertRow("tbl_Twpboro", {{"District", "12"}, {"Ward", "3"}, {"Twpboro", "ELM"}, {"BTFlag", "B"}});
        insertRow("Spectax", {{"District", "12"}, {"Ward", "3"}, {"TaxKey", "1"}, {"Desc1", "HYDRANT"}});
        insertRow("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    }
    ~Act169Db() override
    {
        appState().Act169BatchPrint = false;
    }

    // Every bill lands in district 12, ward 3. Without an explicit control, the control is "C"
    // plus the trimmed bill number, so "    1" gets "C1". addAdded and addVersion use the same
    // rule to link their rows to this master row.
    static void addBill(const QString &bill, const Dollars &amounts, const QString &control = QString())
    {
        Columns c = {{"District", "12"}, {"Ward", "3"}, {"BillNo", bill},
                     {"Control", control.isEmpty() ? QStringLiteral("C") + bill.trimmed() : control}};
        addAmounts(c, amounts);
        insertRow("TCMaster", c);
    }
    // The TCAdds row shares the master's control and bill number and carries the given date.
    static void addAdded(const QString &bill, const QString &date, const Dollars &amounts)
    {
        addBill(bill, amounts);
        insertRow("TCAdds", {{"Control", QStringLiteral("C") + bill.trimmed()}, {"BillNo", bill}, {"AdjDate", date}});
    }
    // The flag defaults to "A". adjNo numbers the bill's versions.
    static void addVersion(const QString &bill, int adjNo, const QString &date, const Dollars &amounts,
                           const QString &flag = QStringLiteral("A"))
    {
        Columns c = {{"BillNo", bill}, {"Control", QStringLiteral("C") + bill.trimmed()}, {"AdjNo", adjNo},
                     {"AdjFlag", flag}, {"AdjDate", date}};
        addAmounts(c, amounts);
        insertRow("TCAdjust", c);
    }
    static void addDisb(int number, const QString &cts, const QString &disbDate, const QString &depositDate,
                        const QString &type = QStringLiteral("RE"))
    {
        insertRow("tbl_DisbDates", {{"DisbNum", number}, {"CTS", cts}, {"DisbDate", disbDate},
                                    {"DepositDate", depositDate}, {"DisbType", type}});
    }
    // A distribution row of a body (C, T or S) under the distribution's number.
    static void addDistRow(const QString &table, const QString &cts, int number, const Dollars &amounts)
    {
        const QString column = cts + QStringLiteral("DisbNum");
        // The id column is named after the body: "S" gives SDisbNum. Its value is 2015 followed by
        // the two-digit number, so 4 becomes "201504", the same form the year helper writes.
        Columns c = {{"CTS", cts}, {column, QStringLiteral("2015%1").arg(number, 2, 10, QLatin1Char('0'))}};
        addAmounts(c, amounts);
        insertRow(table, c);
    }
    static void addPaid(const QString &cts, int number, const Dollars &amounts)
    {
        addDistRow(QStringLiteral("TCDistribution"), cts, number, amounts);
    }
    static void addVoided(const QString &cts, int number, const Dollars &amounts)
    {
        addDistRow(QStringLiteral("TCVoidDistribution"), cts, number, amounts);
    }

    static act169::ReportFigures figuresFor(int month)
    {
        // Both the month and the figures use tax year 2015, the year the constructor seeds.
        return act169::computeFigures(act169::reportMonth(month, QStringLiteral("2015")), QStringLiteral("2015"));
    }

    // As a member, db is constructed before the constructor body runs its inserts.
    testdb::TestDatabase db;
    testsupport::RecordedPrinting printing{QDateTime(QDate(2015, 7, 9), QTime(10, 0))};
    // Declared after printing, so printing exists when this pointer is read from it.
    testsupport::ScriptedMessages *messages = printing.messages;
};

} // namespace act169test
