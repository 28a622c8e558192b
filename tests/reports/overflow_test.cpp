// Reports over stored amounts whose sums pass the range of Money: each one
// says what could not be read, prints nothing and announces nothing.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "../act169/act169_year.h"
#include "appstate.h"
#include "db.h"
#include "frmPrintPreview.h"
#include "recorded_printing.h"
#include "returnsworkbook_engine.h"
#include "sampledb.h"
#include "schoolwindows.h"
#include "windows.h"
#include "windowset.h"

// Lets gtest print QString values in failure output as quoted text, by converting them with
// toStdString.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Any two of these added together pass the range of Money.
constexpr qint64 kHalfRange = qint64(1) << 62;

// Every amount a report adds up, in every table that holds one, set to the
// end of the range: the bills, their versions, the receipts, the voids and
// the distributions.
void amountsAtTheEndOfTheRange(qint64 amount)
{
    // Each table is checked for each amount column below, so a table that lacks a column is simply
    // not given it.
    static const char *const tables[] = {"TCMaster", "TCAdjust", "TCReceipt", "TCVoidReceipt", "TCDistribution",
                                         "TCVoidDistribution"};
    static const QStringList parts = {"County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School",
                                      "Sch1Face"};
    QStringList amounts;
    // Each part gives three columns, the part itself and its D and P forms; County gives County,
    // DCounty and PCounty.
    for (const QString &p : parts) amounts << p << "D" + p << "P" + p;
    amounts << "Payment1" << "Payment2" << "Payment3" << "Overage" << "Refund";
    // All the updates run inside t and become visible together when it commits after the loop.
    Transaction t;
    for (const char *table : tables) {
        // The table's own record lists the columns it really has, so the tables can differ in
        // which amounts they hold.
        const QSqlRecord columns = DbConnection::db().record(QLatin1String(table));
        QStringList sets;
        QVariantList values;
        for (const QString &a : amounts) {
            if (!columns.contains(a)) continue;
            sets << a + " = ?";
            // One value per placeholder, in the same order as sets, so each named column gets the
            // same amount.
            values << amount;
        }
        // There is no WHERE clause, so every row of the table is changed, not just one bill.
        ExecuteSQL(QStringLiteral("UPDATE %1 SET %2").arg(QLatin1String(table), sets.join(", ")), values);
    }
    t.commit();
}

// Each test gets a new sample year in a temporary directory, with printing and message boxes
// recorded instead of shown.
class ReportsPastTheRange : public ::testing::Test {
protected:
    // Sixty bills, most of them paid, so there are receipts and distributions for the reports to
    // total; a failed generate or open throws before any test runs.
    ReportsPastTheRange()
    {
        sampledb::SampleOptions options;
        options.bills = 60;
        options.paidFraction = 0.8;
        const QString path = dir.filePath("year.db");
        if (!sampledb::generate(path, options) || !DbConnection::openFile(path)) throw std::runtime_error("no sample");
        act169test::addYearOfActivity();
        // Printer rows get a device name, so the print paths reach the point of adding amounts.
        ExecuteSQL(QStringLiteral("UPDATE tbl_Printers SET DeviceName = 'Office Laser'"));
        appState().Act169BatchPrint = false;
        appState().CurrentTaxYear = QStringLiteral("2015");
    }
    // Windows and the preview are closed and pending events processed before the registrations and
    // the connection go away.
    ~ReportsPastTheRange() override
    {
        if (frmPrintPreview *p = frmPrintPreview::instance()) p->close();
        for (QWidget *w : loadedWindows()) closeWindow(w);
        QApplication::processEvents();
        clearWindowRegistrations();
        DbConnection::close();
    }

    // Declared first, so it is destroyed last and removes year.db only after the connection is
    // closed.
    QTemporaryDir dir;
    // The recorded clock is fixed at 3 Feb 2016, the same day typed as the receipt report's
    // deposit date.
    testsupport::RecordedPrinting printing{QDateTime(QDate(2016, 2, 3), QTime(10, 0))};
    // It points into printing, so it must stay declared after printing to be initialized after it.
    testsupport::ScriptedMessages *messages = printing.messages;
};

// The ASSERT returns only from this helper, so a missing box ends the helper, not the test.
void type(QWidget *w, const char *box, const char *text)
{
    QLineEdit *e = w->findChild<QLineEdit *>(QLatin1String(box));
    ASSERT_NE(e, nullptr) << box;
    e->setText(QLatin1String(text));
}

} // namespace

TEST_F(ReportsPastTheRange, EveryReportSaysWhatCouldNotBeReadAndPrintsNothing)
{
    // window is the registered name to open, school adds the school-edition registrations, action
    // is the method invoked by name, and boxes are the line edits to fill first.
    struct Case {
        const char *window;
        bool school;
        const char *action;
        std::vector<std::pair<const char *, const char *>> boxes;
        const char *message; // how the message begins
    };
    const Case cases[] = {
        {"frmREPrintLeftForCollectionReport", false, "cmdPrint_Click", {}, "The bills could not be read: "},
        {"frmREPrintLeftForCollectionReport", true, "cmdPrint_Click", {}, "The bills could not be read: "},
        {"frmREPrintLeftForCollectionReport", false, "cmdPrintPreview_Click", {}, "The bills could not be read: "},
        {"frmREPrintIneligibleAct1Report", false, "cmdPrint_Click", {}, "The installment bills could not be read: "},
        {"frmREPrintReturnsProof", false, "cmdPrint_Click", {}, "The returns could not be read: "},
        {"frmREPrintReturnsProof", true, "cmdPrint_Click", {}, "The returns could not be read: "},
        {"frmREPrintReturnsProof", false, "cmdPrintPreview_Click", {}, "The returns could not be read: "},
        {"frmREPrintDistributionCounty", false, "cmdPrint_Click", {{"txtPrintDisbNum", "3"}},
         "The distribution could not be read: "},
        {"frmREPrintDistributionTwp", false, "cmdPrint_Click", {{"txtPrintDisbNum", "3"}},
         "The distribution could not be read: "},
        {"frmREPrintDistributionSchool", false, "cmdPrint_Click", {{"txtPrintDisbNum", "3"}},
         "The distribution could not be read: "},
        {"frmREPrintDistributionTwp", true, "cmdPrint_Click", {{"txtPrintDisbNum", "3"}},
         "The distribution could not be read: "},
        {"frmREPrintDistributionSchool", true, "cmdPrintPreview_Click", {{"txtPrintDisbNum", "3"}},
         "The distribution could not be read: "},
        {"frmREPrintReceiptReport", false, "cmdPrint_Click",
         {{"txtDepositDate", "02/03/2016"}, {"txtStartDateEntered", "01/01/2015"}, {"txtEndDateEntered", "12/31/2016"}},
         "The receipts could not be read."},
        {"frmREPrintReceiptReport", true, "cmdPrint_Click",
         {{"txtDepositDate", "02/03/2016"}, {"txtStartDateEntered", "01/01/2015"}, {"txtEndDateEntered", "12/31/2016"}},
         "The receipts could not be read."},
        {"frmREPrintReceiptReport", false, "cmdPrintPreview_Click",
         {{"txtStartDateEntered", "01/01/2015"}, {"txtEndDateEntered", "12/31/2016"}},
         "The receipts could not be read."},
        {"frmREPrintAdjustmentReport", false, "cmdPrint_Click",
         {{"txtStartDate", "01/01/2015"}, {"txtEndDate", "12/31/2015"}}, "The adjustments could not be read: "},
        {"frmREPrintAdjustmentReport", false, "cmdPrintPreview_Click",
         {{"txtStartDate", "01/01/2015"}, {"txtEndDate", "12/31/2015"}}, "The adjustments could not be read: "},
        {"frmREPrintTaxBillsCT", false, "cmdOK_Click",
         {{"txtBillNo", "2"}, {"txtLeftMargin", "0"}, {"txtTopMargin", "0"}}, "The tax bill could not be read: "},
        {"frmREPrintTaxBillsSC", false, "cmdOK_Click",
         {{"txtBillNo", "2"}, {"txtYear", "2015"}, {"txtLeftMargin", "0"}, {"txtTopMargin", "0"}},
         "The tax bill could not be read: "},
        {"frmREPrintTaxBillsCT", true, "cmdOK_Click",
         {{"txtBillNo", "2"}, {"txtLeftMargin", "0"}, {"txtTopMargin", "0"}}, "The tax bill could not be read: "},
        {"frmREPrintTaxBillsSC", true, "cmdOK_Click",
         {{"txtBillNo", "2"}, {"txtYear", "2015"}, {"txtLeftMargin", "0"}, {"txtTopMargin", "0"}},
         "The tax bill could not be read: "},
    };
    // Set once for every case: from here on, every stored amount is 2^62.
    amountsAtTheEndOfTheRange(kHalfRange);
    for (const Case &c : cases) {
        // Used only to tell the cases apart in failure output.
        const QString name = QLatin1String(c.window) + (c.school ? " (school) " : " ") + QLatin1String(c.action);
        // Registrations are rebuilt per case so a school case never leaks its windows into the
        // next main-edition case.
        clearWindowRegistrations();
        registerMainEditionWindows();
        if (c.school) registerSchoolEditionWindows();
        messages->shown.clear();
        messages->replies = {QStringLiteral("1")}; // one copy, where asked
        // Only the jobs started by this case are checked below.
        PrintJobs::clear();
        QWidget *w = openWindow(QLatin1String(c.window));
        ASSERT_NE(w, nullptr) << name.toStdString();
        // Lets the window finish loading before its boxes are filled, so the typed values are not
        // overwritten.
        QApplication::processEvents();
        for (const auto &[box, text] : c.boxes) type(w, box, text);
        // Fails if the window has no invokable method of that name.
        ASSERT_TRUE(QMetaObject::invokeMethod(w, c.action)) << name.toStdString();

        // The message about the failed read must be the last one shown, whatever came before it.
        const QStringList texts = messages->texts();
        ASSERT_FALSE(texts.isEmpty()) << name.toStdString();
        EXPECT_TRUE(texts.last().startsWith(QLatin1String(c.message)))
            << name.toStdString() << ": " << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.last().contains(QLatin1String("too large to be computed"))) << name.toStdString();
        // Matches both Complete and complete, so no message may announce that the report finished.
        EXPECT_FALSE(texts.join('\n').contains(QLatin1String("omplete"))) << name.toStdString();
        const bool preview = QLatin1String(c.action) == QLatin1String("cmdPrintPreview_Click");
        // A preview sends no job, so only print cases are checked; every job started must have
        // been aborted, and having none also passes.
        if (!preview)
            for (const auto &doc : PrintJobs::all()) EXPECT_TRUE(doc->aborted) << name.toStdString() << ": a job was sent";
        if (frmPrintPreview *p = frmPrintPreview::instance()) p->close();
        for (QWidget *open : loadedWindows()) closeWindow(open);
        QApplication::processEvents();
    }
}

// Each of the two amounts alone fits, so only the report's own addition can fail.
TEST_F(ReportsPastTheRange, TheActReportSaysItCannotBeMadeWhenLineOneOverflows)
{
    // One bill's county and library taxes, each summed alone within the range;
    // the county column of line 1 adds the two and passes it.
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET County = ?, Library = ? WHERE BillNo = (SELECT min(BillNo) FROM "
                              "TCMaster)"),
               {kHalfRange, kHalfRange});
    clearWindowRegistrations();
    registerMainEditionWindows();
    // Print and preview share the same window and the same inputs, opened anew for each.
    for (const char *action : {"cmdPrint_Click", "cmdPrintPreview_Click"}) {
        messages->shown.clear();
        PrintJobs::clear();
        QWidget *w = openWindow(QStringLiteral("frmAct169Report"));
        ASSERT_NE(w, nullptr);
        w->findChild<QComboBox *>(QStringLiteral("cboMonth"))->setCurrentIndex(11);
        w->findChild<QComboBox *>(QStringLiteral("cboReportType"))->setCurrentIndex(0);
        ASSERT_TRUE(QMetaObject::invokeMethod(w, action));
        // Exactly one message: the refusal, with nothing shown before or after it.
        ASSERT_EQ(messages->texts().size(), 1) << action << messages->texts().join(" | ").toStdString();
        EXPECT_TRUE(messages->texts().first().startsWith("The report cannot be made: ")) << action;
        // Only printing starts a job; the preview check is the message alone.
        if (QLatin1String(action) == QLatin1String("cmdPrint_Click")) {
            ASSERT_EQ(PrintJobs::all().size(), 1); // the page was being drawn
            EXPECT_TRUE(PrintJobs::last()->aborted);
        }
        for (QWidget *open : loadedWindows()) closeWindow(open);
        QApplication::processEvents();
    }
}

// One bill whose county and library taxes together pass the range: the
// workbook is not written and says why.
TEST_F(ReportsPastTheRange, TheReturnsWorkbookIsNotWritten)
{
    // The lowest-numbered bill whose county pay flag is null or blank gets both large amounts.
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET County = ?, Library = ? WHERE BillNo = (SELECT min(BillNo) FROM "
                              "TCMaster WHERE CPayFlag IS NULL OR trim(CPayFlag) = '')"),
               {kHalfRange, kHalfRange});
    const QString path = dir.filePath("returns.xlsx");
    // The empty last argument passes no further options.
    const returns::WorkbookResult r = returns::createReturnsWorkbook(returns::WorkbookOption::County, path, {});
    EXPECT_EQ(r.end, returns::WorkbookResult::End::Failed);
    EXPECT_TRUE(r.error.startsWith("the bills could not be read: ")) << r.error.toStdString();
    // Failing must leave no partial workbook on disk.
    EXPECT_FALSE(QFile::exists(path));
}
