// Every report and window leaves no read running on the one connection: after
// each has run, VACUUM works and so does the verification's second phase
// (the nulls filled, the file compacted, the connection opened again).
#include <QAbstractButton>
#include <QComboBox>
#include <QRegularExpression>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>
#include "db.h"
#include "dbfaults.h"
#include "compact.h"
#include "recorded_printing.h"
#include "testdb.h"
#include "verifycolumns.h"
#include "verifyengine.h"
#include "windows.h"
#include "windowset.h"

namespace {

// One action of a run: the window and its child control are both found by object name. With text
// set, a QLineEdit receives it as typed keys and a QComboBox selects the item with that text. Any
// QAbstractButton is clicked whether or not text is set. A box or list without text, or a control
// of another type, is left as it is.
struct Step {
    const char *window;
    const char *control;
    const char *text = nullptr; // typed into a box, or the item chosen in a list; else the control is clicked
};

// A named list of steps that one test instance replays in order; the name also gives the instance
// its test name.
struct Run {
    const char *name;
    std::vector<Step> steps;
};

// Each entry becomes one test instance. The steps of a run share a window: the first step opens it
// and later steps find it again, so typed values are still there for the closing click.
const Run kRuns[] = {
    {"summary report printed", {{"frmREPrintSummaryReport", "cmdPrint"}}},
    {"summary report previewed", {{"frmREPrintSummaryReport", "cmdPrintPreview"}}},
    {"receipt report",
     {{"frmREPrintReceiptReport", "txtStartDateEntered", "01/01/2015"},
      {"frmREPrintReceiptReport", "txtEndDateEntered", "12/31/2015"},
      {"frmREPrintReceiptReport", "cmdPrint"}}},
    {"adjustment report",
     {{"frmREPrintAdjustmentReport", "optBill"},
      {"frmREPrintAdjustmentReport", "txtStartDate", "01/01/2015"},
      {"frmREPrintAdjustmentReport", "txtEndDate", "12/31/2015"},
      {"frmREPrintAdjustmentReport", "cmdPrint"}}},
    {"address report",
     {{"frmREPrintAddressReport", "optControl"},
      {"frmREPrintAddressReport", "txtStartDate", "01/01/2015"},
      {"frmREPrintAddressReport", "txtEndDate", "12/31/2015"},
      {"frmREPrintAddressReport", "cmdPrint"}}},
    {"left for collection", {{"frmREPrintLeftForCollectionReport", "cmdPrint"}}},
    {"ineligible Act 1", {{"frmREPrintIneligibleAct1Report", "cmdPrint"}}},
    {"returns proof", {{"frmREPrintReturnsProof", "cmdPrint"}}},
    {"Act 169 report",
     {{"frmAct169Report", "cboMonth", "June"}, {"frmAct169Report", "cboReportType", "County"},
      {"frmAct169Report", "cmdPrint"}}},
    {"C/T tax bill", {{"frmREPrintTaxBillsCT", "txtBillNo", "1"}, {"frmREPrintTaxBillsCT", "cmdOK"}}},
    {"taxpayer grid", {{"frmREQueryTC", "txtSearch", "A"}}},
    {"one bill", {{"frmREQueryIndividual", "cmdSearch"}}},
};

// Discards every callback, so the column pass can run with no window to report progress, repairs
// or mismatches to.
struct Silent : VerifyObserver {
    void advance(VerifyCounter) override {}
    void repaired(const VerifyLogEntry &) override {}
    void mismatch(const QString &, const QString &, MsgIcon) override {}
    void taking(VerifyCounter, const QString &) override {}
};

// Each instance builds its own sample database and printing recorder, registers the windows and
// adds the later bill versions the reports read. The destructor closes every window the steps left
// open before the registrations are cleared.
class CompactAfterRuns : public ::testing::TestWithParam<Run> {
protected:
    CompactAfterRuns()
    {
        // Registered first, so the test's findWindow and openWindow calls can resolve window
        // names.
        registerMainEditionWindows();
        // Bills with a later version and a later address, read through the
        // reports' kept statements.
        for (const char *table : {"TCAdjust", "TCAddress"}) copyFirstBillsInto(QString::fromLatin1(table));
        // Only the three bills copied just above are flagged 'A', so every flagged master row has
        // a row in both TCAdjust and TCAddress.
        ExecuteSQL(QStringLiteral("UPDATE TCMaster SET AdjFlag='A', CAddrFlag='A' WHERE BillNo IN "
                                  "(SELECT BillNo FROM TCAdjust)"));
        // The date falls inside the range typed by the adjustment and address runs, so those
        // reports find these rows.
        ExecuteSQL(QStringLiteral("UPDATE TCAdjust SET AdjDate='2015-06-01', Reason='REASSESSED'"));
        ExecuteSQL(QStringLiteral("UPDATE TCAddress SET ADate='2015-06-01', Reason='MOVED', Reportable='1'"));
    }
    ~CompactAfterRuns() override
    {
        // Windows are closed before their registrations are cleared; processEvents lets queued
        // close and delete events run before the next instance builds its windows.
        for (QWidget *w : loadedWindows()) closeWindow(w);
        QApplication::processEvents();
        clearWindowRegistrations();
    }
    // A version of each of the first three bills as it stands.
    static void copyFirstBillsInto(const QString &table)
    {
        QStringList common;
        QSqlQuery cols = runQuery(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE name IN "
                                                 "(SELECT name FROM pragma_table_info('TCMaster'))"),
                                  {table});
        while (cols.next()) common << cols.value(0).toString();
        // The version-number column is AdjNo for TCAdjust and AddrID for any other table, and each
        // copy gets 1 there.
        const QString number = table == QLatin1String("TCAdjust") ? QStringLiteral("AdjNo") : QStringLiteral("AddrID");
        // %2 is both the insert list and the select list, so each shared column is copied by name;
        // the first three bills by BillNo are taken.
        ExecuteSQL(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %2, 1 FROM TCMaster ORDER BY BillNo LIMIT 3")
                       .arg(table, common.join(QLatin1String(", ")), number));
    }

    // Members are built before the constructor's body runs, so this database is open when the
    // constructor's SQL executes.
    testdb::TestDatabase db{testdb::Sample{30, Edition::Main, 0.6}};
    // Printing is recorded rather than sent, at a fixed time; the test later scans the messages it
    // shows.
    testsupport::RecordedPrinting printing{QDateTime(QDate(2015, 7, 9), QTime(10, 0))};
};

TEST_P(CompactAfterRuns, NoReadIsLeftRunning)
{
    // These printer names are set before any step runs, so a run that prints finds a printer.
    PrintJobs::setSystemPrinters(QStringList{"Letter-Printer", "Receipt-Printer", "TaxBill-Printer"});
    for (const Step &s : GetParam().steps) {
        QWidget *w = findWindow(QLatin1String(s.window));
        if (!w) w = openWindow(QLatin1String(s.window));
        // A window or control name that does not resolve ends the instance at once, before any
        // check.
        ASSERT_TRUE(w) << s.window;
        QWidget *control = w->findChild<QWidget *>(QLatin1String(s.control));
        ASSERT_TRUE(control) << s.control;
        // The casts choose the action by the control's type; the text test keeps a box or list
        // that has no text from being touched.
        if (auto *box = qobject_cast<QLineEdit *>(control); box && s.text) {
            box->setFocus();
            QTest::keyClicks(box, QLatin1String(s.text));
        } else if (auto *list = qobject_cast<QComboBox *>(control); list && s.text) {
            list->setCurrentIndex(list->findText(QLatin1String(s.text)));
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            // QTest::mouseClick sends a press and a release inside the button, so its clicked
            // signal fires as it would for a user's click.
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        }
        // Events the step queued run before the next step and before the checks below.
        QApplication::processEvents();
    }
    // Lists every statement still running; joining the list with " | " makes a failure show each
    // statement by its text.
    EXPECT_EQ(testsupport::statementsInProgress().join(QLatin1String(" | ")).toStdString(), "");
    // A run counts only if it finished: any shown message that contains "could not" fails it.
    for (const testsupport::Shown &m : printing.messages->shown)
        EXPECT_FALSE(m.text.contains(QLatin1String("could not"))) << m.text.toStdString();

    // SQLite refuses VACUUM while any statement on the connection is still in progress, so this
    // checks the statement list above directly.
    EXPECT_NO_THROW(ExecuteSQL(QStringLiteral("VACUUM")));
    Silent observer;
    QString error;
    // The verification's second phase runs in its own order: nulls filled, file compacted,
    // connection reopened. Compaction leaves the connection closed, so the reopen comes last.
    EXPECT_TRUE(normaliseColumns(observer, &error)) << error.toStdString();
    EXPECT_TRUE(compactDatabase(&error)) << error.toStdString();
    EXPECT_TRUE(DbConnection::reopen(&error)) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ReportsAndWindows, CompactAfterRuns, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<Run> &i) {
                             QString n = QString::fromLatin1(i.param.name);
                             // Every character outside A-Z, a-z and 0-9 becomes an underscore,
                             // because gtest takes only such characters in test names; "C/T tax
                             // bill" becomes "C_T_tax_bill".
                             n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return n.toStdString();
                         });

} // namespace
