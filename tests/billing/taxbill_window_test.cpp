// The two tax-bill windows over a small database: checks, look-ups, printer
// choice, the printed sheets and what the window shows afterwards.
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include "clock.h"
#include "db.h"
#include "millfile.h"
#include "printjobs.h"
#include "scripted_messages.h"
#include "taxbill_testing.h"
#include "taxbill_window.h"
#include "taxbillwindows.h"
#include "testdb.h"
#include "windows.h"

using namespace billtest;
using testdb::insertRow;

namespace {

// The two printers are listed among the system printers and stored in tbl_Printers as the Letter
// and TaxBill types. Tests compare a job's deviceName with them to see which type a window picked.
// FailuresPrintNothing deletes both rows and inserts them again.
const QString kLetterPrinter = QStringLiteral("Office Laser");
const QString kBillPrinter = QStringLiteral("Bill's Printer");

// Builds a TCMaster row from default columns. An entry in extra with the same column name replaces
// the default, and any other entry is appended. The Control column comes from the trimmed bill
// number, so "  123" stores "C123".
void insertBill(const QString &billNo, const testdb::Columns &extra)
{
    testdb::Columns c{{"BillNo", billNo},   {"District", "13"},      {"Ward", "0"},
                      {"Control", "C" + billNo.trimmed()},          {"Name", "Doe John"},
                      {"Addr1", "12 ELM ST"}, {"Addr2", ""},          {"City", "PELLISFORD"},
                      {"State", "PA"},        {"ZipCode", "17055"},   {"Map", "1300100200003"},
                      {"Desc1", "HOUSE AND LOT"}, {"AssTotal", 45600},
                      {"School", Money::fromCents(123450).toDb()},  {"DSchool", Money::fromCents(120981).toDb()},
                      {"PSchool", Money::fromCents(135795).toDb()}, {"Twp", Money::fromCents(20000).toDb()},
                      {"S1Face", Money::fromCents(10000).toDb()},   {"DTwp", Money::fromCents(19600).toDb()},
                      {"PTwp", Money::fromCents(22000).toDb()}};
    // If extra names a column not in the defaults twice, the first copy is appended and the second
    // then replaces it, so the last one wins.
    for (const auto &e : extra) {
        bool replaced = false;
        for (auto &col : c)
            if (col.first == e.first) col.second = e.second, replaced = true;
        if (!replaced) c.push_back(e);
    }
    insertRow("TCMaster", c);
}

// The constructor installs scripted messages, turns on job recording and fixes the clock before
// any window opens. It then fills one district (13, ward 0) with a 2015 Millfile row, both printer
// rows and four bills. The destructor undoes the global settings.
class TaxBillWindows : public ::testing::Test {
protected:
    TaxBillWindows()
    {
        // The raw pointer has to be taken before the move hands ownership to Messages. It stays
        // valid until the destructor sets the service to nullptr.
        auto m = std::make_unique<testsupport::ScriptedMessages>();
        messages = m.get();
        Messages::setService(std::move(m));
        // "Default Printer" is offered but has no row in tbl_Printers. A job on kLetterPrinter or
        // kBillPrinter therefore reflects the printer table.
        PrintJobs::setSystemPrinters(QStringList{QStringLiteral("Default Printer"), kLetterPrinter, kBillPrinter});
        PrintJobs::setRecording(true);
        // Earlier tests may have left recorded jobs, and PrintJobs::last() and all() must only see
        // this test's jobs.
        PrintJobs::clear();
        // The fixed clock keeps the run independent of the real date. The destructor resets it to
        // an empty QDateTime.
        Clock::setNow(QDateTime(QDate(2015, 8, 3), QTime(9, 0)));
        clearWindowRegistrations();
        // Registration must come before open() can find "frmREPrintTaxBillsSC" or
        // "frmREPrintTaxBillsCT" by name.
        registerTaxBillWindows();

        insertRow("tbl_District", {{"District", "13"}, {"Ward", "0"}});
        // CollectionAgency "T" with Twpboro "ELM TOWNSHIP" is what the C/T bill heading is
        // expected to name. The school heading uses SchoolName.
        insertRow("tbl_Twpboro", {{"District", "13"}, {"Ward", "0"}, {"Twpboro", "ELM TOWNSHIP"},
                                  {"SchoolName", "PELLISFORD AREA SCHOOL DISTRICT"}, {"SchoolID", 8},
                                  {"CollectionAgency", "T"}});
        insertRow("tbl_County", {{"Addr1", "TAX CLAIM BUREAU"}, {"Addr2", "200 MARKET ST"}, {"City", "HALDERBURG"},
                                 {"State", "PA"}, {"ZipCode", "17013"}});
        // The only Millfile row is for 2015. Typing year 2014 therefore gives kNoMillage in
        // FailuresPrintNothing. Line1 is expected after "Payable to:" on the C/T bill.
        insertRow("Millfile", {{"District", "13"}, {"Ward", "0"}, {"TaxYear", "2015"}, {"SMR", 27.0722},
                               {"TMR", 12.0}, {"SD", 2.0}, {"SP", 10.0}, {"TD", 2.0}, {"TP", 10.0},
                               {"MailDate", "2015-07-01"}, {"DiscDate", "2015-08-31"}, {"FaceDate1", "2015-09-01"},
                               {"FaceDate2", "2015-10-31"}, {"PenDate", "2015-11-01"}, {"LastDate", "2015-12-31"},
                               {"TaxDate", "2016-01-15"}, {"Line1", "MARGARET A. HOLLOWAY"},
                               {"Line2", "412 ORCHARD LANE"}, {"Line3", "PELLISFORD, PA 17055"}});
        insertRow("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", kLetterPrinter}});
        insertRow("tbl_Printers", {{"PrinterType", "TaxBill"}, {"DeviceName", kBillPrinter}});
        // Bill numbers are stored right-aligned in five characters. The tests type "123" or
        // "00123" and expect both to find this row and print "Tax Bill 123".
        insertBill("  123", {});
        // An added bill's number starts with a letter. Typing "a12" is expected to find "A0012"
        // and print it as stored.
        insertBill("A0012", {{"Name", "Added Bill Owner"}});
        // Adjusted twice and moved twice: the last of each holds.
        insertBill("   77", {{"AdjFlag", "A"}, {"CAddrFlag", "A"}, {"Name", "Old Owner"}});
        // AdjNo 2 carries School 100000 cents ($1,000.00), Twp 2000 cents ($20.00) and AssTotal
        // 2000. These are the amounts AdjustedBillWithAddressChange expects. The adjustment's Map
        // and Desc1 must not print.
        for (int n : {1, 2})
            insertRow("TCAdjust", {{"BillNo", "   77"}, {"AdjNo", n}, {"Map", "9999999999999"},
                                   {"Desc1", "ADJUSTED DESCRIPTION"}, {"Name", "Old Owner"},
                                   {"School", Money::fromCents(n * 50000).toDb()},
                                   {"Twp", Money::fromCents(n * 1000).toDb()}, {"AssTotal", n * 1000}});
        // The addresses differ only in the Name column, so "NEW OWNER 2" on the sheet shows the
        // higher AddrID was used.
        for (int n : {1, 2})
            insertRow("TCAddress", {{"BillNo", "   77"}, {"AddrID", n}, {"Name", QStringLiteral("New Owner %1").arg(n)},
                                    {"Addr1", "PO BOX 7"}, {"City", "VESSINGTON"}, {"State", "PA"},
                                    {"ZipCode", "17100"}});
        // Flagged as adjusted but has no TCAdjust row. The C/T window is expected to stop on it
        // with the Database Integrity Error and close.
        insertBill("   88", {{"AdjFlag", "A"}});
    }
    ~TaxBillWindows() override
    {
        // Windows are deleted before the window registrations are cleared. The db member is
        // destroyed after this destructor body, so the windows go while the database still exists.
        for (QWidget *w : loadedWindows()) delete w;
        clearWindowRegistrations();
        Clock::setNow(QDateTime());
        PrintJobs::setRecording(false);
        PrintJobs::setSystemPrinters(std::nullopt);
        Messages::setService(nullptr);
    }

    QWidget *open(const char *name) { return openWindow(QLatin1String(name)); }
    // Returns nullptr when the window has no such child. Callers dereference it directly, so a
    // renamed box fails as a crash, not as an assertion.
    static QLineEdit *box(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(QLatin1String(name)); }
    // Invokes cmdOK_Click by name through the meta-object, the same slot the OK button runs. The
    // window's other boxes keep whatever earlier steps typed.
    static void run(QWidget *w, const QString &billNo)
    {
        box(w, "txtBillNo")->setText(billNo);
        QMetaObject::invokeMethod(w, "cmdOK_Click");
    }

    // As a member, the database is built before the constructor body runs, so the insertRow calls
    // there have a database to write to.
    testdb::TestDatabase db;
    testsupport::ScriptedMessages *messages = nullptr;
};

} // namespace

// The checks of the boxes, in order, with the box that gets the focus back.
TEST_F(TaxBillWindows, ChecksTheEntries)
{
    struct Case {
        // bill, left and top are typed into txtBillNo, txtLeftMargin and txtTopMargin. message and
        // title are the single expected warning.
        const char *bill, *left, *top, *message, *title;
    };
    // The order shows the checks: the bill number first, then the left margin, then the top. A
    // negative left margin such as "-300" passes, and the "abc" top margin is the one reported.
    const Case cases[] = {
        {"", "0", "0", "Bill Number Must Be Specified", "Select Bill Number"},
        {"   ", "0", "0", "Bill Number Must Be Numeric", "Select Bill Number"},
        {"12.6", "0", "0", "Bill Number Must Be Numeric", "Select Bill Number"},
        {"AX7", "0", "0", "Bill Number Must Be Numeric", "Select Bill Number"},
        {"123", "", "0", "Left Margin Must Be Specified", "Select Left Margin"},
        {"123", "1/2", "0", "Left Margin Must Be Numeric", "Select Left Margin"},
        {"123", "0", "", "Top Margin Must Be Specified", "Select Top Margin"},
        {"123", "-300", "abc", "Top Margin Must Be Numeric", "Select Top Margin"},
        // A margin that moves the whole bill off the paper would print a blank sheet.
        {"123", "99999999999999999999", "0", "Left Margin Must Be Numeric", "Select Left Margin"},
        {"123", "0", "-15840", "Top Margin Must Be Numeric", "Select Top Margin"},
    };
    // One window of each kind stays open through all cases. Only the message list is cleared
    // between cases.
    for (const char *name : {"frmREPrintTaxBillsSC", "frmREPrintTaxBillsCT"}) {
        QWidget *w = open(name);
        ASSERT_NE(w, nullptr);
        for (const Case &c : cases) {
            messages->shown.clear();
            box(w, "txtLeftMargin")->setText(QLatin1String(c.left));
            box(w, "txtTopMargin")->setText(QLatin1String(c.top));
            run(w, QLatin1String(c.bill));
            // Exactly one message per case, so checking stops at the first bad box.
            ASSERT_EQ(messages->shown.size(), 1) << name << " " << c.bill;
            EXPECT_EQ(messages->shown[0].text, QLatin1String(c.message));
            EXPECT_EQ(messages->shown[0].title, QLatin1String(c.title));
            EXPECT_EQ(messages->shown[0].icon, MsgIcon::Warning);
        }
        // No case may reach printing, not even a job with no pages.
        EXPECT_TRUE(PrintJobs::all().isEmpty());
    }
}

// A plain school bill: the letter printer, one sheet, the completion message,
// the boxes emptied; with the address page ticked and margins typed, two
// sheets moved by the margins.
TEST_F(TaxBillWindows, SchoolBillPrintsOneSheetOrTwo)
{
    QWidget *w = open("frmREPrintTaxBillsSC");
    run(w, "123");
    ASSERT_EQ(messages->texts(), QStringList{"Printing Complete."});
    EXPECT_EQ(messages->shown[0].title, QStringLiteral("Print Real Estate Tax Bills"));
    EXPECT_EQ(messages->shown[0].icon, MsgIcon::None);
    // last() is the newest recorded job. It is empty when nothing was printed, hence the ASSERT
    // before any use.
    auto doc = PrintJobs::last();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->title, QStringLiteral("Tax Bill 123"));
    EXPECT_EQ(doc->deviceName, kLetterPrinter);
    EXPECT_EQ(doc->pageCount(), 1);
    EXPECT_TRUE(doc->ended);
    EXPECT_TRUE(doc->containsText("School Real Estate Tax Notice For Tax Year 2015 - PELLISFORD AREA SCHOOL DISTRICT"));
    const auto origin = doc->findText("Taxes are due and payable and");
    ASSERT_TRUE(origin);
    // With both margins 0 the text sits at its base position, (500, 1075). The second run below
    // shifts it by the margins.
    EXPECT_EQ(origin->pos, QPointF(500, 1075));
    EXPECT_TRUE(box(w, "txtBillNo")->text().isEmpty());
    // The test only demands txtControl visible when the window itself is shown.
    EXPECT_TRUE(box(w, "txtControl")->isVisible() || !w->isVisible());

    messages->shown.clear();
    w->findChild<QCheckBox *>("chkPrintAddress")->setChecked(true);
    box(w, "txtLeftMargin")->setText("1440");
    box(w, "txtTopMargin")->setText("720.5");
    // Leading zeros still find the stored "  123", and the title keeps the trimmed number.
    run(w, "00123");
    doc = PrintJobs::last();
    EXPECT_EQ(doc->title, QStringLiteral("Tax Bill 123"));
    ASSERT_EQ(doc->pageCount(), 2);
    // 500 + 1440 = 1940 and 1075 + 720 = 1795, so the typed "720.5" moves the text by 720 only.
    EXPECT_EQ(doc->findText("Taxes are due and payable and")->pos, QPointF(1940, 1795));
    // On the address page the line at (1250, 1000) moved by the same margins starts with
    // district-ward-control, "SC RE" and the padded bill number.
    EXPECT_TRUE(doc->textAt(2, 1250 + 1440, 1000 + 720).value_or("").startsWith("13-0-C123 SC RE   123"));
    // The year, margins and tick stay for the next bill.
    EXPECT_EQ(box(w, "txtLeftMargin")->text(), QStringLiteral("1440"));
    EXPECT_TRUE(w->findChild<QCheckBox *>("chkPrintAddress")->isChecked());
}

// The main edition's installments are thirds of the municipal tax: the C/T
// bill's strip offers them, the school bill's strip prints as for a bill
// without installments.
TEST_F(TaxBillWindows, InstallmentsPrintOnTheMunicipalStripAlone)
{
    testdb::Columns thirds;
    // Each of the three installments is $100.00 at face and $110.00 in the penalty period.
    for (const char *c : {"Payment1", "Payment2", "Payment3"}) thirds.push_back({c, Money::fromCents(10000).toDb()});
    for (const char *c : {"PenPayment1", "PenPayment2", "PenPayment3"})
        thirds.push_back({c, Money::fromCents(11000).toDb()});
    insertBill("  555", thirds);
    struct Case {
        const char *window;
        bool offered;
    };
    for (const Case &c : {Case{"frmREPrintTaxBillsCT", true}, Case{"frmREPrintTaxBillsSC", false}}) {
        SCOPED_TRACE(c.window);
        // Cleared per window so last() is that window's own job.
        PrintJobs::clear();
        run(open(c.window), "555");
        const auto doc = PrintJobs::last();
        ASSERT_TRUE(doc);
        for (const char *text : {"Installment Payment # 3", "Installment Payment # 2", "Installment Payment # 1",
                                 "If using payment plan", " Pay Face Amount of $100.00",
                                 "If you are paying your bill in full please return this portion"})
            EXPECT_EQ(doc->containsText(QLatin1String(text)), c.offered) << text;
        // The padded bill number appears three times on the C/T strip with installments, and once
        // on the school strip.
        EXPECT_EQ(itemsOf(*doc, "BILL #   555").size(), c.offered ? 3 : 1);
    }
}

// An adjusted bill with an address change: amounts of the last version, name
// and address of the last address, parcel as first billed — on the face and
// on both coupon strips.
TEST_F(TaxBillWindows, AdjustedBillWithAddressChange)
{
    for (const char *name : {"frmREPrintTaxBillsSC", "frmREPrintTaxBillsCT"}) {
        PrintJobs::clear();
        QWidget *w = open(name);
        run(w, "77");
        auto doc = PrintJobs::last();
        ASSERT_TRUE(doc) << name;
        // Whether the window is the school bill is taken from its name's suffix. The expected
        // amounts and stub positions depend on it.
        const bool school = QByteArray(name).endsWith("SC");
        const QList<PrintItem> owner = itemsOf(*doc, "NEW OWNER 2"); // face and full-payment stub
        ASSERT_EQ(owner.size(), 2) << name;
        // On the face the owner's name stands at x 600, two l9() lines plus 50 below the 1075
        // origin the margin test measured.
        EXPECT_EQ(owner[0].pos, QPointF(600, 1075 + 2 * l9() + 50));
        EXPECT_DOUBLE_EQ(owner[1].pos.x(), 500);
        // The full-payment stub sits lower on the C/T sheet than on the school sheet.
        EXPECT_GT(owner[1].pos.y(), school ? 6400 + 3440 : 8400 + 3440);
        EXPECT_TRUE(doc->containsText("PO BOX 7"));
        EXPECT_FALSE(doc->containsText("OLD OWNER"));
        EXPECT_FALSE(doc->containsText("NEW OWNER 1"));
        // The PIN is the TCMaster Map "1300100200003" grouped 5-3-5. The adjustment's map is never
        // used.
        EXPECT_TRUE(doc->containsText("PIN #: 13001-002-00003"));
        EXPECT_TRUE(doc->containsText("HOUSE AND LOT"));
        EXPECT_FALSE(doc->containsText("ADJUSTED DESCRIPTION"));
        // The amounts are AdjNo 2's: School 100000 cents for the school bill, Twp 2000 cents for
        // the C/T bill.
        EXPECT_TRUE(doc->containsText(school ? "1000.00" : "20.00"));
        EXPECT_TRUE(doc->containsText(school ? "$1,000.00" : "$20.00"));
        EXPECT_TRUE(doc->containsText("2000"));
        EXPECT_FALSE(doc->containsText(school ? "1234.50" : "300.00"));
    }
}

// The C/T bill: the tax-bill printer, both sides on the long edge, the
// collector's municipality; an added bill's number stands as stored.
TEST_F(TaxBillWindows, CountyMunicipalBill)
{
    QWidget *w = open("frmREPrintTaxBillsCT");
    // The address page checkbox exists in the C/T window but is hidden there.
    EXPECT_FALSE(w->findChild<QCheckBox *>("chkPrintAddress")->isVisibleTo(w));
    box(w, "txtBillNo")->setText(" * ");
    // " * " leaves the box empty, while "a12" set below is kept and finds A0012.
    EXPECT_TRUE(box(w, "txtBillNo")->text().isEmpty());
    run(w, "a12");
    ASSERT_EQ(messages->texts(), QStringList{"Printing Complete."});
    const auto doc = PrintJobs::last();
    EXPECT_EQ(doc->deviceName, kBillPrinter);
    EXPECT_EQ(doc->sides, JobSides::LongEdge);
    EXPECT_EQ(doc->pageCount(), 1);
    EXPECT_TRUE(doc->containsText("Real Estate Tax Notice For Tax Year 2015 - ELM TOWNSHIP"));
    EXPECT_TRUE(doc->containsText("BILL #: A0012"));
    EXPECT_TRUE(doc->containsText("BILL # A0012"));
    EXPECT_TRUE(doc->containsText("Persons with disabilities will be accommodated after reasonable notice has been given."));

    // A millage save while the window is open counts from the next bill.
    ExecuteSQL(QStringLiteral("UPDATE Millfile SET Line1 = 'DORIS K. WELLINGTON'"));
    // The saved Millfile only counts once this announcement is made. The window, still open, then
    // uses the new Line1 for the next bill.
    MillfileWatch::announceSaved();
    run(w, "a12");
    EXPECT_TRUE(PrintJobs::last()->containsText("Payable to: DORIS K. WELLINGTON"));
    EXPECT_FALSE(PrintJobs::last()->containsText("MARGARET A. HOLLOWAY"));

    // Both sides were the C/T bill's own: the school bill after it, with its
    // address page, prints on one side.
    messages->shown.clear();
    QWidget *school = open("frmREPrintTaxBillsSC");
    school->findChild<QCheckBox *>("chkPrintAddress")->setChecked(true);
    run(school, "123");
    ASSERT_EQ(messages->texts(), QStringList{"Printing Complete."});
    EXPECT_EQ(PrintJobs::last()->pageCount(), 2);
    // The long-edge duplex of the C/T jobs does not carry into the school window's two-page job.
    EXPECT_EQ(PrintJobs::last()->sides, JobSides::Single);
}

// Failures: no bill, no Millfile row for the year, no printer row, an
// incomplete adjustment; nothing is printed, and the last two close the window.
TEST_F(TaxBillWindows, FailuresPrintNothing)
{
    struct Case {
        const char *window, *bill, *year;
        bool removePrinters;
        const char *message, *title;
        MsgIcon icon;
        bool closes;
        // The bill box's expected text after a failure. It is nullptr for cases that close the
        // window, whose box may no longer exist.
        const char *boxAfter;
    };
    // The box after a failure shows the number as looked up: "999" becomes "  999" and "a99"
    // becomes "A0099".
    const Case cases[] = {
        {"frmREPrintTaxBillsSC", "999", "2015", false, TaxBillWindow::kNoBills, "Print Real Estate Tax Bills",
         MsgIcon::Warning, false, "  999"},
        {"frmREPrintTaxBillsCT", "a99", "2015", false, TaxBillWindow::kNoBills, "Print Real Estate Tax Bills",
         MsgIcon::Warning, false, "A0099"},
        {"frmREPrintTaxBillsSC", "123", "2014", false, TaxBillWindow::kNoMillage, "Print Real Estate Tax Bills",
         MsgIcon::Warning, false, "  123"},
        {"frmREPrintTaxBillsSC", "123", "2015", true, "There is currently no Letter printer assigned.", "Printer Error",
         MsgIcon::Critical, true, nullptr},
        {"frmREPrintTaxBillsCT", "123", "2015", true, "There is currently no Tax Bill size printer assigned.",
         "Printer Error", MsgIcon::Critical, true, nullptr},
        {"frmREPrintTaxBillsCT", "88", "2015", false,
         "The system has detected an incomplete adjustment transaction. Please got to the UTILITIES menu and run the "
         "VERIFY DATA INTEGRITY option to correct this issue.",
         "Database Integrity Error", MsgIcon::Critical, true, nullptr},
    };
    for (const Case &c : cases) {
        messages->shown.clear();
        PrintJobs::clear();
        // Both printer rows are dropped only for the two printer cases and put back at the end of
        // the same iteration, so later cases see them again.
        if (c.removePrinters) ExecuteSQL("DELETE FROM tbl_Printers");
        // A QPointer becomes null if the window deletes itself on closing. That lets the close
        // check and the cleanup tell a deleted window from a hidden one.
        QPointer<QWidget> w = open(c.window);
        box(w, "txtYear")->setText(QLatin1String(c.year));
        run(w, QLatin1String(c.bill));
        ASSERT_EQ(messages->shown.size(), 1) << c.message;
        EXPECT_EQ(messages->shown[0].text, QLatin1String(c.message));
        EXPECT_EQ(messages->shown[0].title, QLatin1String(c.title));
        EXPECT_EQ(messages->shown[0].icon, c.icon);
        // A failing window may still leave a job, but it must have no pages.
        for (const auto &job : PrintJobs::all()) EXPECT_EQ(job->pageCount(), 0);
        EXPECT_EQ(w.isNull() || !w->isVisible(), c.closes) << c.message;
        if (c.boxAfter) EXPECT_EQ(box(w, "txtBillNo")->text(), QLatin1String(c.boxAfter));
        // Each case opens a fresh window, so one still open is closed here.
        if (w) closeWindow(w);
        if (c.removePrinters) {
            insertRow("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", kLetterPrinter}});
            insertRow("tbl_Printers", {{"PrinterType", "TaxBill"}, {"DeviceName", kBillPrinter}});
        }
    }
}
