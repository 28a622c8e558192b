// The school edition's two tax-bill windows over a small database: the
// tax-bill printer, the collector's tax year, the C/T sheet with and without
// its address page, an adjusted and re-addressed bill, and the refusals.
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include "../billing/taxbill_testing.h"
#include "clock.h"
#include "db.h"
#include "millfile.h"
#include "printjobs.h"
#include "schooltaxbillwindows.h"
#include "scripted_messages.h"
#include "taxbillwindows.h"
#include "testdb.h"
#include "windows.h"

using testdb::insertRow;

namespace {

// Both devices are listed as system printers and assigned in tbl_Printers under the types Letter
// and TaxBill. The tests expect every bill job on kBillPrinter.
const QString kLetterPrinter = QStringLiteral("Office Laser");
const QString kBillPrinter = QStringLiteral("Bill's Printer");

// Builds a TCMaster row for district 13, ward 0, which are the keys of the tbl_Twpboro, Millfile
// and Spectax rows below. Control is "C" plus the trimmed number, so "  123" becomes "C123". Extra
// columns are appended after the defaults.
void insertBill(const QString &billNo, const testdb::Columns &extra)
{
    testdb::Columns c{{"BillNo", billNo}, {"District", "13"}, {"Ward", "0"}, {"Control", "C" + billNo.trimmed()},
                      {"Name", "Doe John"}, {"Addr1", "12 ELM ST"}, {"City", "PELLISFORD"}, {"State", "PA"},
                      {"ZipCode", "17055"}, {"Map", "1300100200003"}, {"Desc1", "HOUSE AND LOT"}, {"AssTotal", 45600},
                      {"School", Money::fromCents(123450).toDb()}, {"Twp", Money::fromCents(20000).toDb()},
                      {"S1Face", Money::fromCents(10000).toDb()}, {"DTwp", Money::fromCents(19600).toDb()}};
    for (const auto &e : extra) c.push_back(e);
    insertRow("TCMaster", c);
}

class SchoolTaxBillWindows : public ::testing::Test {
protected:
    SchoolTaxBillWindows()
    {
        // The fixture keeps a raw pointer while Messages owns the service. The pointer stays
        // usable until the destructor calls setService(nullptr).
        auto m = std::make_unique<testsupport::ScriptedMessages>();
        messages = m.get();
        Messages::setService(std::move(m));
        PrintJobs::setSystemPrinters(QStringList{QStringLiteral("Default Printer"), kLetterPrinter, kBillPrinter});
        // While recording, jobs are kept for PrintJobs::last and PrintJobs::all to inspect.
        PrintJobs::setRecording(true);
        PrintJobs::clear();
        // A calendar year past the collector's tax year.
        Clock::setNow(QDateTime(QDate(2016, 2, 3), QTime(9, 0)));
        // Registrations are cleared first so none are left from an earlier test, then main and
        // school windows are registered in that order.
        clearWindowRegistrations();
        registerTaxBillWindows();
        registerSchoolTaxBillWindows();

        insertRow("tbl_District", {{"District", "13"}, {"Ward", "0"}});
        insertRow("tbl_Twpboro", {{"District", "13"}, {"Ward", "0"}, {"Twpboro", "ELM TOWNSHIP"},
                                  {"SchoolName", "PELLISFORD AREA SCHOOL DISTRICT"}, {"CollectionAgency", "T"}});
        insertRow("tbl_County", {{"Addr1", "TAX CLAIM BUREAU"}, {"City", "HALDERBURG"}, {"State", "PA"}});
        // TaxYear 2015 is the year the windows show in txtYear, although the clock says 2016.
        insertRow("Millfile", {{"District", "13"}, {"Ward", "0"}, {"TaxYear", "2015"}, {"TMR", 12.0},
                               {"MailDate", "2015-07-01"}, {"DiscDate", "2015-08-31"}, {"PenDate", "2015-11-01"},
                               {"LastDate", "2015-12-31"}, {"Line1", "MARGARET A. HOLLOWAY"}});
        // The sheet prints this description upper-cased and padded, as "FIRE      ".
        insertRow("Spectax", {{"District", "13"}, {"Ward", "0"}, {"TaxKey", "1"}, {"Desc1", "Fire"}, {"Mill", 1.5}});
        insertRow("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", kLetterPrinter}});
        insertRow("tbl_Printers", {{"PrinterType", "TaxBill"}, {"DeviceName", kBillPrinter}});
        insertBill("  123", {});
        // Bill 77 is flagged adjusted (AdjFlag) and re-addressed (CAddrFlag). It gets two
        // adjustments and two addresses, and the tests expect the n = 2 rows to print.
        insertBill("   77", {{"AdjFlag", "A"}, {"CAddrFlag", "A"}, {"Name", "Old Owner"}});
        for (int n : {1, 2}) {
            insertRow("TCAdjust", {{"BillNo", "   77"}, {"AdjNo", n}, {"Map", "9999999999999"},
                                   {"Twp", Money::fromCents(n * 1000).toDb()}, {"AssTotal", n * 1000}});
            insertRow("TCAddress", {{"BillNo", "   77"}, {"AddrID", n}, {"Name", QStringLiteral("New Owner %1").arg(n)},
                                    {"Addr1", "PO BOX 7"}, {"City", "VESSINGTON"}, {"State", "PA"}});
        }
    }
    // Undoes the setup: windows are deleted while the database still exists, and the clock,
    // recording, printer list and message service are reset.
    ~SchoolTaxBillWindows() override
    {
        for (QWidget *w : loadedWindows()) delete w;
        clearWindowRegistrations();
        Clock::setNow(QDateTime());
        PrintJobs::setRecording(false);
        PrintJobs::setSystemPrinters(std::nullopt);
        Messages::setService(nullptr);
    }

    static QLineEdit *box(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(QLatin1String(name)); }
    // The bill number is typed without its leading blanks. cmdOK_Click is invoked by name through
    // the meta-object system.
    static void run(QWidget *w, const QString &billNo)
    {
        box(w, "txtBillNo")->setText(billNo);
        QMetaObject::invokeMethod(w, "cmdOK_Click");
    }

    // Members are built before the constructor body runs, so the inserts there have a database.
    // The database is destroyed after the destructor body has deleted the windows.
    testdb::TestDatabase db;
    testsupport::ScriptedMessages *messages = nullptr;
};

TEST_F(SchoolTaxBillWindows, BothWindowsPrintOnTheTaxBillPrinterForTheCollectorsYear)
{
    for (const char *name : {"frmREPrintTaxBillsSC", "frmREPrintTaxBillsCT"}) {
        // Clearing the messages per window lets the assertion see only that window's messages.
        messages->shown.clear();
        QWidget *w = openWindow(QLatin1String(name));
        ASSERT_NE(w, nullptr);
        // The year comes from Millfile, not from the 2016 clock.
        EXPECT_EQ(box(w, "txtYear")->text(), QStringLiteral("2015")) << name;
        run(w, "123");
        ASSERT_EQ(messages->texts(), QStringList{"Printing Complete."}) << name;
        const auto doc = PrintJobs::last();
        EXPECT_EQ(doc->title, QStringLiteral("Tax Bill 123")) << name;
        EXPECT_EQ(doc->deviceName, kBillPrinter);
        EXPECT_EQ(doc->sides, JobSides::Single);
        EXPECT_EQ(doc->pageCount(), 1);
        // A successful print empties the bill-number box.
        EXPECT_TRUE(box(w, "txtBillNo")->text().isEmpty());
    }
    // PrintJobs is not cleared between the two windows, so front() is the first window's job.
    EXPECT_TRUE(PrintJobs::all().front()->containsText(
        "School Real Estate Tax Notice For Tax Year 2015 - PELLISFORD AREA SCHOOL DISTRICT"));
}

// The school edition's installments are school money: its school bill's
// strip offers them, stubs # 3 and # 2 and the text of installment # 1.
TEST_F(SchoolTaxBillWindows, SchoolBillOffersTheInstallments)
{
    testdb::Columns thirds;
    // Three payments of 41150 cents add up to 123450 cents, the bill's school tax from insertBill.
    for (const char *c : {"Payment1", "Payment2", "Payment3"}) thirds.push_back({c, Money::fromCents(41150).toDb()});
    insertBill("  555", thirds);
    run(openWindow(QStringLiteral("frmREPrintTaxBillsSC")), "555");
    const auto doc = PrintJobs::last();
    ASSERT_TRUE(doc);
    for (const char *text : {"Installment Payment # 3", "Installment Payment # 2",
                             "If using payment plan return this stub with Installment Payment # 1",
                             "If you are paying your bill in full please return this portion"})
        EXPECT_TRUE(doc->containsText(QLatin1String(text))) << text;
    // The bill number keeps its stored leading blanks on page 1.
    EXPECT_EQ(doc->texts(1).count("BILL #   555"), 3);
}

TEST_F(SchoolTaxBillWindows, CountyMunicipalSheetWithItsAddressPage)
{
    QWidget *w = openWindow(QStringLiteral("frmREPrintTaxBillsCT"));
    auto *tick = w->findChild<QCheckBox *>("chkPrintAddress");
    // The address tick is shown on the C/T window and starts unticked. Ticking it adds the address
    // page as page 1, ahead of the sheet.
    EXPECT_TRUE(tick->isVisibleTo(w));
    EXPECT_FALSE(tick->isChecked());
    tick->setChecked(true);
    // The margins and the year box do not move or change the notice.
    box(w, "txtLeftMargin")->setText("720");
    box(w, "txtYear")->setText("1999");
    run(w, "77");
    const auto doc = PrintJobs::last();
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_TRUE(doc->texts(1).contains("*** OFFICIAL REAL ESTATE TAX BILL  ***"));
    // The name comes from the last TCAddress row, upper-cased.
    EXPECT_EQ(doc->textAt(1, 2000, 4500), QStringLiteral("NEW OWNER 2"));
    // District and ward, then the master's map 1300100200003 split as 13001-002-00003, then the
    // padded bill number "   77".
    EXPECT_EQ(doc->textAt(1, 1250, 1000), QStringLiteral("13-0 13001-002-00003 SC RE    77"));
    const QStringList sheet = doc->texts(2);
    // Each heading and name appears twice, once per copy on the sheet.
    EXPECT_EQ(sheet.count("Real Estate Tax Notice For Tax Year 2015 - ELM TOWNSHIP"), 2);
    EXPECT_EQ(sheet.count("NEW OWNER 2"), 2);
    // The last version's municipal tax, in the table and the face row of each copy.
    EXPECT_EQ(sheet.count("20.00"), 4);
    EXPECT_EQ(sheet.count("FIRE      "), 2);
    EXPECT_TRUE(sheet.contains("TAX COLLECTOR COPY"));
    // Neither the master's name nor the adjustments' map is printed.
    EXPECT_FALSE(doc->containsText("OLD OWNER"));
    EXPECT_FALSE(doc->containsText("9999"));
    // The boxes showed the bill as first billed until the run ended.
    EXPECT_TRUE(box(w, "txtName")->text().isEmpty());
    EXPECT_TRUE(tick->isChecked());
    // The paragraph stays at x 500 although the left margin was set to 720.
    EXPECT_DOUBLE_EQ(doc->findText("Taxes are due and payable and")->pos.x(), 500);

    // A millage save while the window is open counts from the next sheet.
    ExecuteSQL(QStringLiteral("UPDATE Millfile SET Line1 = 'DORIS K. WELLINGTON'"));
    ExecuteSQL(QStringLiteral("UPDATE Spectax SET Desc1 = 'Hydrants'"));
    // The tables are changed directly and the open window is told of the save. The next run must
    // show the new collector line and "HYDRANTS  ".
    MillfileWatch::announceSaved();
    run(w, "77");
    EXPECT_TRUE(PrintJobs::last()->containsText("DORIS K. WELLINGTON"));
    EXPECT_FALSE(PrintJobs::last()->containsText("MARGARET A. HOLLOWAY"));
    EXPECT_EQ(PrintJobs::last()->texts(2).count("HYDRANTS  "), 2);
}

TEST_F(SchoolTaxBillWindows, RefusalsPrintNothing)
{
    // removePrinters deletes the TaxBill assignment before the window opens. closes says whether
    // the refusal must leave the window closed or hidden.
    struct Case {
        const char *window, *bill;
        bool removePrinters;
        const char *message;
        bool closes;
    };
    const Case cases[] = {
        {"frmREPrintTaxBillsCT", "12.6", false, "Bill Number Must Be Numeric", false},
        {"frmREPrintTaxBillsSC", "12.6", false, "Bill Number Must Be Numeric", false},
        {"frmREPrintTaxBillsCT", "123", true, "There is currently no Tax Bill printer assigned.", true},
        {"frmREPrintTaxBillsSC", "123", true, "There is currently no Tax Bill printer assigned.", true},
    };
    for (const Case &c : cases) {
        messages->shown.clear();
        PrintJobs::clear();
        if (c.removePrinters) ExecuteSQL("DELETE FROM tbl_Printers WHERE PrinterType = 'TaxBill'");
        QPointer<QWidget> w = openWindow(QLatin1String(c.window));
        // "12.6" holds a period, so it is refused as not numeric.
        run(w, QLatin1String(c.bill));
        ASSERT_EQ(messages->texts(), QStringList{QLatin1String(c.message)}) << c.window;
        EXPECT_TRUE(PrintJobs::all().isEmpty());
        EXPECT_EQ(w.isNull() || !w->isVisible(), c.closes) << c.window << c.bill;
        if (w) closeWindow(w);
        // The assignment is put back so the next case starts with a bill printer.
        if (c.removePrinters) insertRow("tbl_Printers", {{"PrinterType", "TaxBill"}, {"DeviceName", kBillPrinter}});
    }
}

} // namespace
