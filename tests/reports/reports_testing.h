/*
 * Builds a small tax year for the report tests: the fixture's constructor seeds district 12 ward 3
 * rows, a township, a special tax and one letter printer in its test database, and helpers add
 * master bills, adjustment versions and address changes. The version and address helpers also set
 * the master row's AdjFlag or CAddrFlag to 'A', so a bill must be added before its versions or
 * address changes for that update to reach it. Print output is read back from the last recorded
 * job, page by page, and messages come from the scripted messages that the recorded printing
 * holds.
 */
#pragma once
// A small tax year for the adjustment, address-change and paid-refund report
// tests: the collector's rows, a letter printer, recording print jobs and
// scripted messages; and rows written as the windows that own them write them.
#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "fundamounts.h"
#include "messages.h"
#include "printjobs.h"
#include "recorded_printing.h"
#include "scripted_messages.h"
#include "testdb.h"

// Readable failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace reptest {

using testdb::Columns;
using testdb::insertRow;

// Amounts in cents, named by column.
using Cents = std::vector<std::pair<const char *, qint64>>;

// Each amount is stored multiplied by 100, so {"County", 2000} becomes a County column of 200000,
// and a figure of 2000 reports as $20.00.
inline void addAmounts(Columns &c, const Cents &amounts)
{
    for (const auto &[column, cents] : amounts) c.push_back({QString::fromLatin1(column), cents * 100});
}

class ReportDb : public ::testing::Test {
protected:
    // Act169BatchPrint is set through appState(), so it lives outside the fixture; it is forced
    // off here and again in the destructor so a test that turns it on does not pass it on.
    ReportDb()
    {
        appState().Act169BatchPrint = false;
        insertRow("tbl_District", {{"District", "12"}, {"Ward", "3"}});
        // Two Millfile rows for 2015: one under district 00 ward 0 and one matching the fixture's
        // district 12 ward 3.
        insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2015"}, {"S1TaxName", "COUNTY LT"}});
        insertRow("Millfile", {{"District", "12"}, {"Ward", "3"}, {"TaxYear", "2015"}, {"S1TaxName", "SCH LIB"}});
        // BTFlag starts as 'T'; the paid-refund test rewrites it to 'B'.
        insertRow("tbl_Twpboro", {{"District", "12"}, {"Ward", "3"}, {"Twpboro", "ELM TOWNSHIP"}, {"BTFlag", "T"}});
        insertRow("Spectax", {{"District", "12"}, {"Ward", "3"}, {"TaxKey", "1"}, {"Desc1", "HYDRANT"}});
        // The one printer row the report windows look up; the message test deletes it or nulls its
        // device to reach the printer messages.
        insertRow("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    }
    ~ReportDb() override
    {
        appState().Act169BatchPrint = false;
    }

    // A bill as first billed.
    static void addBill(const QString &bill, const QString &control, const QString &name, qint64 land, qint64 impr,
                        const Cents &amounts, Columns more = {})
    {
        // Map5 is the last three characters of the control and MapRef is "R-" plus the control, so
        // control "100123" gives Map5 "123" and MapRef "R-100123".
        Columns c = {{"District", "12"}, {"Ward", "3"},       {"BillNo", bill},   {"Control", control},
                     {"Name", name},     {"Map3", "01"},      {"Map4", "002"},    {"Map5", control.right(3)},
                     {"MapRef", "R-" + control}, {"Addr1", "1 MAIN ST"}, {"City", "ELM"}, {"State", "PA"},
                     {"ZipCode", "17000"}, {"Assland", land}, {"AssImpr", impr}};
        addAmounts(c, amounts);
        // Extra columns follow the defaults; they are moved out of the by-value list.
        for (auto &m : more) c.push_back(std::move(m));
        insertRow("TCMaster", c);
    }
    // A version of a bill as the adjustment window saves it; "X" for an exoneration.
    static void addVersion(const QString &bill, const QString &control, int adjNo, const QString &date,
                           const QString &flag, qint64 land, qint64 impr, const Cents &amounts,
                           const QString &name = QStringLiteral("OWNER"))
    {
        Columns c = {{"BillNo", bill},  {"Control", control}, {"AdjNo", adjNo},    {"Name", name},
                     {"Map3", "01"},    {"Map4", "002"},      {"Map5", control.right(3)}, {"MapRef", "R-" + control},
                     {"AdjDate", date}, {"Reason", "REASSESSED"}, {"AdjFlag", flag}, {"Assland", land},
                     {"AssImpr", impr}};
        addAmounts(c, amounts);
        insertRow("TCAdjust", c);
        // BillNo must match the stored text exactly, padding included, or no master row is marked.
        ExecuteSQL(QStringLiteral("UPDATE TCMaster SET AdjFlag = 'A' WHERE BillNo = ?"), {bill});
    }
    // An address change as the address-change window writes it.
    static void addAddress(const QString &bill, const QString &control, int addrId, const QString &name,
                           const QString &date, bool reportable, Columns more = {})
    {
        // The master row is flagged before the TCAddress row is written; Reportable is stored as
        // the text "1" or "0".
        ExecuteSQL(QStringLiteral("UPDATE TCMaster SET CAddrFlag = 'A' WHERE BillNo = ?"), {bill});
        Columns c = {{"BillNo", bill}, {"Control", control}, {"AddrID", addrId}, {"Name", name},
                     {"Map3", "01"},   {"Map4", "002"},      {"Map5", control.right(3)}, {"Addr1", "9 NEW RD"},
                     {"City", "OAK"},  {"State", "PA"},      {"ZipCode", "17111"}, {"ADate", date},
                     {"Reason", "MOVED"}, {"Reportable", reportable ? "1" : "0"}, {"USPS", "0"}};
        for (auto &m : more) c.push_back(std::move(m));
        insertRow("TCAddress", c);
    }

    static QStringList allTexts(const RecordedDocument &doc)
    {
        QStringList t;
        // Pages are numbered from 1, and their texts are joined in page order.
        for (int p = 1; p <= doc.pageCount(); ++p) t << doc.texts(p);
        return t;
    }
    // The texts of the last job.
    static QStringList lastTexts()
    {
        const auto doc = PrintJobs::last();
        // No recorded job gives an empty list, which the message cases rely on.
        return doc ? allTexts(*doc) : QStringList();
    }
    template <class W>
    static void show(W &w)
    {
        w.show();
        // Processing events after show lets pending show events run before the caller fills in
        // fields.
        QApplication::processEvents();
    }

    testdb::TestDatabase db;
    // The recorded clock stands at 2015-07-09 10:00, the date printed in report headers.
    testsupport::RecordedPrinting printing{QDateTime(QDate(2015, 7, 9), QTime(10, 0))};
    // Taken from printing, which is declared just above and so constructed first; reordering these
    // members would read it before construction.
    testsupport::ScriptedMessages *messages = printing.messages;
};

// Characters from..to (1-based, inclusive) of a line.
inline QString cols(const QString &line, int from, int to) { return line.mid(from - 1, to - from + 1); }

} // namespace reptest
