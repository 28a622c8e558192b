/*
 * Tests the import of mortgage-company payment files. readMortgageFile splits bytes into
 * fixed-column lines, marking those it cannot read while keeping their raw text and line number;
 * mortgageExceptionLine formats each for the exception list; importMortgageLine posts or refuses
 * one line against the bills. The frmREMortgageCompanies window shows a bill's totals for a period
 * and, when shown, runs the whole import from a chosen file and prints the list. seedBills sets up
 * a district, millage, receipt counter and two bills so amounts and receipt numbers are known, and
 * line() builds one file record from its columns.
 */
#include <gtest/gtest.h>
#include <QSqlQuery>
#include "collisions.h"
#include "db.h"
#include "money.h"
#include "mortgageimport.h"
#include "mortgagewindow.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include "payment_engine.h"
#include "recorded_printing.h"
#include "startup.h"
#include "testdb.h"

using testdb::insertRow;

namespace {
// The parse result is dereferenced unchecked, so every literal passed must be a valid amount.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
QVariant dbm(const char *text) { return m(text).toDb(); }

// One collector, two bills: 101 owes 181.30 at discount, 185.00 at face and
// 203.50 with penalty for its county (library and special included) and
// municipal parts; 102 is the same bill under another control number.
void seedBills()
{
    upgradeReceiptTables(Edition::Main);
    insertRow("tbl_District", {{"District", "13"}, {"Ward", "1"}});
    insertRow("tbl_Twpboro", {{"District", "13"}, {"Ward", "1"}, {"Twpboro", "ELM TOWNSHIP"}, {"BTFlag", "T"}});
    insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2015"}, {"SMR", 2.925}});
    // The import date used below, 2015-06-15, falls after DiscDate and before PenDate, so by the
    // calendar it is in the face period.
    insertRow("Millfile", {{"District", "13"}, {"Ward", "1"}, {"TaxYear", "2015"}, {"SMR", 19.872}, {"TMR", 1.25},
                           {"LMR", 0.3}, {"BillCounty", "E"}, {"BillTwp", "E"}, {"BillSchool", "L"},
                           {"DiscDate", "2015-04-30"}, {"PenDate", "2015-07-01"}});
    // The counter holds the next receipt number: two posts take 0037 and 0038 and leave 39.
    insertRow("TCReceiptNum", {{"ReceiptNum", 37}});
    // Bill numbers are stored right-justified in five characters, and the control is the trimmed
    // bill plus "456", e.g. "  101" gives "101456".
    for (const char *bill : {"  101", "  102"}) {
        insertRow("TCMaster",
                  {{"District", "13"}, {"Ward", "1"}, {"Control", QString::fromLatin1(bill).trimmed() + "456"},
                   {"BillNo", bill}, {"Name", "O'NEIL PATRICK J"}, {"Map3", "13"}, {"Map4", "001"}, {"Map5", "0042"},
                   {"County", dbm("100")}, {"DCounty", dbm("98")}, {"PCounty", dbm("110")},
                   {"Library", dbm("10")}, {"DLibrary", dbm("9.80")}, {"PLibrary", dbm("11")},
                   {"C1Face", dbm("5")}, {"DC1Face", dbm("4.90")}, {"PC1Face", dbm("5.50")},
                   {"Twp", dbm("50")}, {"DTwp", dbm("49")}, {"PTwp", dbm("55")},
                   {"S1Face", dbm("20")}, {"DS1Face", dbm("19.60")}, {"PS1Face", dbm("22")},
                   {"School", dbm("1000")}, {"DSchool", dbm("980")}, {"PSchool", dbm("1100")}});
    }
}

// Columns are joined without padding: control 6, bill 5, cents 9 and check 6 characters make a
// 26-character prefix, then the payor of whatever length is given.
QByteArray line(const char *control, const char *bill, const char *cents, const char *check, const char *payor)
{
    return QByteArray(control) + bill + cents + check + payor + "\r\n";
}
} // namespace

TEST(MortgageFile, ReadsFixedColumnsAndKeepsWhatItCannotRead)
{
    const QByteArray thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    const QByteArray data = line("101456", "00123", "000018130", "CHK001", "FIRST MORTGAGE CO")
                            + line("101456", "123  ", "        5", "CHK002", thirty)
                            + line("101456", "  123", "000001.00", "CHK003", "DECIMAL AMOUNT")
                            + line("101456", "  123", "000000100", "CHK004", thirty + "X")
                            + "SHORT\r\n"
                            + "101456  123000000100CHK005CR\rINSIDE"; // no line end at the end
    const QList<MortgageLine> lines = readMortgageFile(data);
    // Six lines, since the last line counts without a line end.
    ASSERT_EQ(lines.size(), 6);

    EXPECT_TRUE(lines[0].readable);
    EXPECT_EQ(lines[0].control, QStringLiteral("101456"));
    EXPECT_EQ(lines[0].billNo, QStringLiteral("  123"));
    EXPECT_EQ(lines[0].amount, m("181.30"));
    // The six-character check is padded to 10 and the payor to 50.
    EXPECT_EQ(lines[0].checkNum, QStringLiteral("CHK001    "));
    EXPECT_EQ(lines[0].payor, QStringLiteral("FIRST MORTGAGE CO").leftJustified(50, ' '));

    EXPECT_TRUE(lines[1].readable);
    EXPECT_EQ(lines[1].billNo, QStringLiteral("  123"));
    EXPECT_EQ(lines[1].amount, m("0.05"));
    EXPECT_EQ(lines[1].payor.trimmed(), QString::fromLatin1(thirty));

    EXPECT_FALSE(lines[2].readable); // not a whole number of cents
    EXPECT_FALSE(lines[3].readable); // payor longer than 30
    EXPECT_FALSE(lines[4].readable); // too short
    EXPECT_EQ(lines[4].raw, QStringLiteral("SHORT"));
    // A carriage return alone does not end a line; the last line needs no line end.
    EXPECT_FALSE(lines[5].readable);
    // Line numbers count from 1 in file order, unreadable lines included.
    EXPECT_EQ(lines[5].number, 6);

    // Empty input yields no lines, not one empty line.
    EXPECT_EQ(readMortgageFile(QByteArray()).size(), 0);
}

// A file written with Unix line ends reads as the same lines as one with
// CR LF, and so does one that mixes them.
TEST(MortgageFile, LinesEndWithCrLfOrALineFeedAlone)
{
    // A 26-character prefix with the payor following, as line() would build.
    const QByteArray first = "101456  123000018130CHK001FIRST MORTGAGE CO";
    const QByteArray second = "102456  124000018500CHK002SECOND BANK";
    const struct {
        const char *what;
        QByteArray data;
    } cases[] = {
        {"CR LF", first + "\r\n" + second + "\r\n"},
        {"LF", first + "\n" + second + "\n"},
        {"mixed, last without its end", first + "\n" + second},
        {"LF then CR LF", first + "\n" + second + "\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<MortgageLine> lines = readMortgageFile(c.data);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].readable && lines[1].readable);
        // The raw text holds no line-end bytes, whichever kind ended the line.
        EXPECT_EQ(lines[0].raw, QString::fromLatin1(first));
        EXPECT_EQ(lines[1].billNo, QStringLiteral("  124"));
        EXPECT_EQ(lines[1].amount, m("185.00"));
        EXPECT_EQ(lines[1].payor.trimmed(), QStringLiteral("SECOND BANK"));
        EXPECT_EQ(lines[1].number, 2);
    }
}

TEST(MortgageFile, ExceptionLinesKeepTheirColumns)
{
    const QList<MortgageLine> lines =
        readMortgageFile(line("101456", "  123", "000012345", "CHK001", "FIRST MORTGAGE CO") + "BAD LINE\r\n");
    // Fixed widths: the amount, 12345 cents shown as "$123.45", right-justified in 13, the payor
    // in 50 and the check in 10 after five spaces.
    EXPECT_EQ(mortgageExceptionLine(lines[0]),
              QStringLiteral(" 101456       123    ") + QStringLiteral("$123.45").rightJustified(13, ' ')
                  + QStringLiteral("     ") + QStringLiteral("FIRST MORTGAGE CO").leftJustified(50, ' ')
                  + QStringLiteral("     CHK001    "));
    // An unreadable line gives its 1-based number and its raw text instead of columns.
    EXPECT_EQ(mortgageExceptionLine(lines[1]), QStringLiteral(" Line 2 cannot be read: BAD LINE"));
}

TEST(MortgageImport, PostsTheGoodLinesAndListsTheRest)
{
    testdb::TestDatabase db;
    seedBills();
    // Bill 102 is flagged as adjusted without an adjustment row, which the seventh file line runs
    // into.
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET AdjFlag = 'A' WHERE BillNo = '  102'")); // no TCAdjust row
    // Bill 103 has only a municipal part and its first installment already flagged paid.
    insertRow("TCMaster", {{"District", "13"}, {"Ward", "1"}, {"Control", "103456"}, {"BillNo", "  103"},
                           {"Twp", dbm("50")}, {"DTwp", dbm("49")}, {"PTwp", dbm("55")}, {"Pay1Flag", "F"}});
    // Bill 104 has equal discount and face amounts, 50.00, and 55.00 with penalty.
    insertRow("TCMaster", {{"District", "13"}, {"Ward", "1"}, {"Control", "104456"}, {"BillNo", "  104"},
                           {"Twp", dbm("50")}, {"DTwp", dbm("50")}, {"PTwp", dbm("55")}});
    const QByteArray file = line("101456", "00101", "000018130", "CHK001", "FIRST MORTGAGE CO")  // discount
                            + line("101456", "  101", "000018500", "CHK002", "FIRST MORTGAGE CO") // already paid
                            + line("999456", "  999", "000018130", "CHK003", "FIRST MORTGAGE CO") // unknown bill
                            + line("999999", "  104", "000005000", "CHK004", "FIRST MORTGAGE CO") // other control
                            + line("104456", "  104", "000005100", "CHK005", "FIRST MORTGAGE CO") // no period
                            + line("103456", "  103", "000005000", "CHK006", "FIRST MORTGAGE CO") // installment paid
                            + line("102456", "  102", "000018130", "CHK007", "FIRST MORTGAGE CO") // incomplete adjustment
                            + line("104456", "  104", "0000050XX", "CHK008", "FIRST MORTGAGE CO") // unreadable
                            + line("104456", "  104", "000005000", "CHK009", "")                  // no payor
                            + line("104456", "104  ", "000005000", "CHK010", "SECOND BANK");      // D equals F: D
    const payment::PaymentSettings settings = payment::loadPaymentSettings();
    const QDate received(2015, 6, 15); // face by the calendar: the amount decides

    QList<MortgageOutcome> outcomes;
    QStringList recnums, errors;
    for (const MortgageLine &l : readMortgageFile(file)) {
        const MortgageResult r = importMortgageLine(l, settings, received);
        outcomes << r.outcome;
        errors << r.error;
        // The receipt number is the received date and the four-digit counter: 20150615 with 0037
        // gives "201506150037".
        if (r.outcome == MortgageOutcome::Posted) recnums << r.recnum + ':' + r.period;
    }
    using O = MortgageOutcome;
    EXPECT_EQ(outcomes, (QList<O>{O::Posted, O::Listed, O::Listed, O::Listed, O::Listed, O::Listed,
                                  O::IncompleteAdjustment, O::Listed, O::Listed, O::Posted}));
    // Only the line without a payor is refused by the payment itself; the
    // second line of bill 101, which the first just paid, is listed as a
    // paid bill, with no reason of its own.
    EXPECT_EQ(errors, (QStringList{"", "", "", "", "", "", "", "", "Payor Must Be Specified", ""}));
    EXPECT_EQ(recnums, (QStringList{"201506150037:D", "201506150038:D"}));
    // Two posts moved the counter from 37 to 39.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ReceiptNum FROM TCReceiptNum")).toInt(), 39);

    // The county part (library included) and the municipal part, at discount;
    // the school part untouched.
    QSqlQuery q = runQuery(QStringLiteral(
        "SELECT CPayFlag, TPayFlag, TRIM(COALESCE(SPayFlag, '')) FROM TCMaster WHERE BillNo = '  101'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("D"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("D"));
    EXPECT_EQ(q.value(2).toString(), QString());
    q = runQuery(QStringLiteral("SELECT County, DCounty, PCounty, Library, DLibrary, Twp, DTwp, School, Payor, "
                                "Checknum, Control, RDate FROM TCReceipt WHERE Recnum = '201506150037'"));
    ASSERT_TRUE(q.next());
    // The receipt keeps face amounts with the discount as a negative difference: 98 - 100 = -2,
    // 9.80 - 10 = -0.20 and 49 - 50 = -1, with no penalty.
    EXPECT_EQ(Money::fromDb(q.value(0)), m("100"));
    EXPECT_EQ(Money::fromDb(q.value(1)), m("-2"));
    EXPECT_EQ(Money::fromDb(q.value(2)), Money());
    EXPECT_EQ(Money::fromDb(q.value(3)), m("10"));
    EXPECT_EQ(Money::fromDb(q.value(4)), m("-0.20"));
    EXPECT_EQ(Money::fromDb(q.value(5)), m("50"));
    EXPECT_EQ(Money::fromDb(q.value(6)), m("-1"));
    EXPECT_EQ(Money::fromDb(q.value(7)), Money());
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("FIRST MORTGAGE CO"));
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("CHK001"));
    EXPECT_EQ(q.value(10).toString(), QStringLiteral("101456"));
    EXPECT_EQ(q.value(11).toString(), QStringLiteral("2015-06-15"));
    // Only the two posted lines made receipts.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCReceipt")).toInt(), 2);
}

TEST(MortgageWindow, ShowsTheBillAndItsAmountsInThePeriodOfTheLine)
{
    testdb::TestDatabase db;
    seedBills();
    frmREMortgageCompanies w; // never shown: the import does not start
    const auto text = [&](const char *name) { return w.findChild<QLineEdit *>(QLatin1String(name))->text(); };
    const struct {
        char period;
        // The county total is County plus C1Face in the period (98 + 4.90 = 102.90 at discount),
        // the municipal one Twp plus S1Face (49 + 19.60 = 68.60), and the total their sum, 171.50.
        const char *county, *twp, *total;
    } cases[] = {{'D', "$102.90", "$68.60", "$171.50"}, {'F', "$105.00", "$70.00", "$175.00"},
                 {'P', "$115.50", "$77.00", "$192.50"}};
    for (const auto &c : cases) {
        w.showBill(QStringLiteral("  101"), QLatin1Char(c.period));
        EXPECT_EQ(text("txtName"), "O'NEIL PATRICK J");
        EXPECT_EQ(text("txtControl"), "101456");
        // Bill 101 has no adjustment, so the adjustment box is empty.
        EXPECT_EQ(text("txtAdjNo"), "");
        EXPECT_EQ(text("txtCTotal"), QLatin1String(c.county)) << c.period;
        EXPECT_EQ(text("txtTTotal"), QLatin1String(c.twp)) << c.period;
        EXPECT_EQ(text("txtTotal"), QLatin1String(c.total)) << c.period;
    }
}

// The window shows the import a few times a second, not at every line; when
// it is done it shows what it would have shown after every line: the last
// line, over the last bill found, and that bill's own line under it.
TEST(MortgageWindow, EndsShowingTheLastLineAndTheLastBillFound)
{
    const QByteArray known = line("101456", "  101", "000018130", "CHK001", "FIRST MORTGAGE CO");
    const QByteArray unknown1 = line("998456", "  998", "000018130", "CHK002", "SECOND BANK");
    const QByteArray unknown2 = line("999456", "  999", "000018130", "CHK003", "THIRD BANK");
    const struct {
        QByteArray file;
        const char *billNo, *control, *payor;
    } cases[] = {
        {unknown1 + known + unknown2, "  999", "999456", "THIRD BANK"},
        {unknown1 + unknown2 + known, "  101", "101456", "FIRST MORTGAGE CO"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.billNo);
        testdb::TestDatabase db;
        seedBills();
        // Printing is recorded under a fixed clock instead of reaching a printer.
        testsupport::RecordedPrinting printing(QDateTime(QDate(2015, 4, 15), QTime(9, 0)));
        // A letter printer row gives the exception list a device to print on.
        insertRow("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        const QString path = db.dir().filePath(QStringLiteral("mortgage.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
        f.close();
        // The path is queued in the scripted messages so the window's file choice returns it.
        printing.messages->files.push_back(path);

        frmREMortgageCompanies w;
        w.show();
        // The import runs from the event loop after show, and the window hides when it is done;
        // 100 passes bound the wait.
        for (int i = 0; i < 100 && w.isVisible(); ++i) QApplication::processEvents();
        ASSERT_FALSE(w.isVisible());
        EXPECT_TRUE(printing.messages->texts().contains(QStringLiteral("Update Complete")))
            << printing.messages->texts().join('|').toStdString();
        const auto text = [&](const char *name) { return w.findChild<QLineEdit *>(QLatin1String(name))->text(); };
        EXPECT_EQ(text("txtBillNo"), QLatin1String(c.billNo));
        EXPECT_EQ(text("txtControl"), QLatin1String(c.control));
        EXPECT_EQ(text("txtPayor").trimmed(), QLatin1String(c.payor));
        // The bill of line 101, posted at discount.
        EXPECT_EQ(text("txtName"), "O'NEIL PATRICK J");
        // Discount totals, because bill 101's line posted at discount.
        EXPECT_EQ(text("txtCTotal"), "$102.90");
        EXPECT_EQ(text("txtTTotal"), "$68.60");
    }
}

// A line of the file far longer than a line of the list goes on over
// further lines within the page: its number and reason first, every
// character of it printed, nothing off the paper.
TEST(MortgageWindow, AnOverlongLineIsListedWithinThePage)
{
    testdb::TestDatabase db;
    seedBills();
    testsupport::RecordedPrinting printing(QDateTime(QDate(2015, 4, 15), QTime(9, 0)));
    insertRow("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
    // The prefix fills the 26 fixed columns, with "XX" inside the amount columns making the line
    // unreadable; the payor text then pads the line out to 207 characters.
    QByteArray raw = "9000010000100001XX00CHK004";
    while (raw.size() < 207) raw += "FIRST MORTGAGE CO ";
    raw.truncate(207);
    const QString path = db.dir().filePath(QStringLiteral("mortgage.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(raw + "\r\n");
    f.close();
    printing.messages->files.push_back(path);

    frmREMortgageCompanies w;
    w.show();
    for (int i = 0; i < 100 && w.isVisible(); ++i) QApplication::processEvents();
    // The last recorded print job is the exception list.
    const auto doc = PrintJobs::last();
    ASSERT_NE(doc, nullptr);
    // An empty joined list means no two printed texts overlap.
    EXPECT_EQ(testsupport::collisions(*doc).join(QLatin1Char('\n')).toStdString(), "");
    const QStringList texts = doc->texts(1);
    ASSERT_GE(texts.size(), 3);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral(" Line 1 cannot be read: 9000010000100001XX00CHK004")))
        << texts[1].toStdString();
    QString listed = texts[1];
    // Each continuation line's first six characters are dropped, so the joined text must equal the
    // whole exception line, every character of the raw line included.
    for (const QString &t : texts.mid(2)) listed += t.mid(6);
    EXPECT_EQ(listed, QStringLiteral(" Line 1 cannot be read: ") + QString::fromLatin1(raw));
}
