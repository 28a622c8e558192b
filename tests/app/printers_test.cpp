// Printer assignment, the printer choice of printing windows, the copies
// prompt, the completion message and the screen prints.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include "db.h"
#include "frmSelectPrinter.h"
#include "print_testing.h"
#include "printers.h"
#include "reportoutput.h"
#include "testdb.h"

namespace {

using Rows = QList<QPair<QString, QString>>;

Rows printerRows()
{
    Rows rows;
    QSqlQuery q = runQuery(QStringLiteral("SELECT PrinterType, DeviceName FROM tbl_Printers ORDER BY rowid"));
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

void addPrinterRow(const QString &type, const QVariant &device)
{
    testdb::insertRow(QStringLiteral("tbl_Printers"),
                      {{QStringLiteral("PrinterType"), type}, {QStringLiteral("DeviceName"), device}});
}

// The last insert of a save fails: what was there must survive.
void failTaxBillInserts()
{
    ExecuteSQL(QStringLiteral("CREATE TRIGGER fail_taxbill BEFORE INSERT ON tbl_Printers "
                              "WHEN NEW.PrinterType = 'TaxBill' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
}

class Printers : public printtest::PrintingFixture {
protected:
    std::unique_ptr<testdb::TestDatabase> db;
    void SetUp() override
    {
        PrintingFixture::SetUp();
        db = std::make_unique<testdb::TestDatabase>();
    }
    void TearDown() override
    {
        db.reset();
        PrintingFixture::TearDown();
    }
    const Rows oldRows{{"Letter", "Office Laser"}, {"Receipt", "Receipt Star"}, {"TaxBill", "Office Laser"}};
    void addOldRows()
    {
        for (const auto &[type, device] : oldRows) addPrinterRow(type, device);
    }
};

TEST_F(Printers, ChoiceWithoutARowSaysSoAndPrintsNothing)
{
    addPrinterRow(QStringLiteral("Receipt"), QStringLiteral("Receipt Star"));
    EXPECT_EQ(beginLetterJob(nullptr, QPageLayout::Landscape), nullptr);
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("There is currently no LETTER size printer assigned."));
    EXPECT_EQ(messages->shown[0].title, QStringLiteral("Printer Error"));
    EXPECT_EQ(messages->shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(PrintJobs::last(), nullptr);

    // A path that printed nothing announces nothing.
    showCompletion(nullptr, nullptr, QStringLiteral("Printing Complete."), QStringLiteral("Print Receipt Report"));
    EXPECT_EQ(messages->shown.size(), 1);

    EXPECT_FALSE(chooseAssignedPrinter(nullptr, PrinterType::TaxBill,
                                       QString::fromLatin1(PrinterMessages::NoTaxBillSize)));
    EXPECT_EQ(messages->shown.last().text, QStringLiteral("There is currently no Tax Bill size printer assigned."));
    EXPECT_TRUE(chooseAssignedPrinter(nullptr, PrinterType::Receipt,
                                      QString::fromLatin1(PrinterMessages::NoReceipt)));
    EXPECT_EQ(PrintJobs::currentPrinter().deviceName, QStringLiteral("Receipt Star"));
}

TEST_F(Printers, ChoiceMakesTheNamedPrinterCurrentOrKeepsTheCurrentOne)
{
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Bill's Printer"));
    auto job = beginLetterJob(nullptr, QPageLayout::Landscape);
    ASSERT_TRUE(job);
    job->writeLine(QStringLiteral("REPORT"));
    endReportJob(nullptr, *job);
    showCompletion(nullptr, job.get(), QStringLiteral("Printing Complete."), QStringLiteral("Print Receipt Report"));
    const auto doc = PrintJobs::last();
    EXPECT_EQ(doc->deviceName, QStringLiteral("Bill's Printer"));
    EXPECT_EQ(doc->geometry.orientation, QPageLayout::Landscape);
    EXPECT_EQ(doc->geometry.width, 15840);
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("Printing Complete."));
    EXPECT_EQ(messages->shown[0].icon, MsgIcon::None);

    // A device that is no longer installed: the current printer stays, no message.
    ExecuteSQL(QStringLiteral("UPDATE tbl_Printers SET DeviceName='Gone Printer'"));
    ASSERT_TRUE(chooseLetterPrinter(nullptr));
    EXPECT_EQ(PrintJobs::currentPrinter().deviceName, QStringLiteral("Bill's Printer"));
    EXPECT_EQ(messages->shown.size(), 1);

    // A row without a device name is still a row.
    ExecuteSQL(QStringLiteral("UPDATE tbl_Printers SET DeviceName=NULL"));
    const auto assigned = assignedPrinter(PrinterType::Letter);
    ASSERT_TRUE(assigned);
    EXPECT_TRUE(assigned->isNull());
}

TEST_F(Printers, SaveWritesExactlyThreeRowsAllOrNothing)
{
    addOldRows();
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Extra"));
    savePrinterAssignment({QStringLiteral("Bill's Printer"), QStringLiteral("Receipt Star"),
                           QStringLiteral("Office Laser")});
    EXPECT_EQ(printerRows(), (Rows{{"Letter", "Bill's Printer"}, {"Receipt", "Receipt Star"}, {"TaxBill", "Office Laser"}}));

    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Printers"));
    addOldRows();
    failTaxBillInserts();
    EXPECT_THROW(savePrinterAssignment({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}), DbError);
    EXPECT_EQ(printerRows(), oldRows);
}

TEST_F(Printers, WindowShowsTheStoredAndInstalledPrinters)
{
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Old Letter"));
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Gone Printer")); // the later row wins
    addPrinterRow(QStringLiteral("TaxBill"), QVariant());                   // null: box left empty
    frmSelectPrinter w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select Printer"));
    EXPECT_EQ(w.cmdOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(w.cmdCancel->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(w.cboLetter->currentText(), QStringLiteral("Gone Printer"));
    EXPECT_EQ(w.cboReceipt->currentText(), QString());
    EXPECT_EQ(w.cboTaxBill->currentText(), QString());
    for (QComboBox *box : {w.cboLetter, w.cboReceipt, w.cboTaxBill}) {
        ASSERT_EQ(box->count(), 3);
        EXPECT_EQ(box->itemText(2), QStringLiteral("Bill's Printer"));
    }
    QStringList labels;
    for (QLabel *l : w.findChildren<QLabel *>()) labels << l->text();
    EXPECT_EQ(labels, (QStringList{"Letter Size Printer:", "Receipt Printer:", "Tax Bill Printer:"}));
}

TEST_F(Printers, WindowRefusesAMissingChoice)
{
    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Office Laser"));
    addPrinterRow(QStringLiteral("TaxBill"), QStringLiteral("Office Laser"));
    frmSelectPrinter w;
    w.cmdOK_Click();
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("Receipt Printer Must Be Specified"));
    EXPECT_EQ(messages->shown[0].title, QStringLiteral("Select Printers"));
    EXPECT_EQ(messages->shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(printerRows().size(), 2);
}

TEST_F(Printers, WindowSavesTheChoiceUnchangedOrNothing)
{
    addOldRows();
    {
        frmSelectPrinter w;
        w.cboLetter->setCurrentIndex(2);
        w.cboTaxBill->setEditText(QStringLiteral("Gone Printer")); // as loaded from an old table
        w.cmdOK_Click();
    }
    EXPECT_TRUE(messages->shown.isEmpty());
    EXPECT_EQ(printerRows(), (Rows{{"Letter", "Bill's Printer"}, {"Receipt", "Receipt Star"}, {"TaxBill", "Gone Printer"}}));

    failTaxBillInserts();
    {
        frmSelectPrinter w;
        w.cboReceipt->setCurrentIndex(0);
        w.cmdOK_Click();
        EXPECT_EQ(messages->shown.size(), 1);
        EXPECT_EQ(messages->shown[0].title, QStringLiteral("Select Printers"));
        w.cboReceipt->setCurrentIndex(2);
        w.cmdCancel_Click();
    }
    EXPECT_EQ(printerRows(), (Rows{{"Letter", "Bill's Printer"}, {"Receipt", "Receipt Star"}, {"TaxBill", "Gone Printer"}}));
}

using CopiesPrompt = printtest::PrintingFixture;

TEST_F(CopiesPrompt, AsksUntilANumberFrom0To9)
{
    messages->replies = {QStringLiteral("two"), QStringLiteral("12"), QStringLiteral("2.5"), QString(),
                         QStringLiteral("3")};
    messages->answers = {MsgResult::Ok, MsgResult::Ok, MsgResult::Ok, MsgResult::No};
    EXPECT_EQ(askDistributionCopies(nullptr), 3);
    EXPECT_EQ(messages->texts(), (QStringList{"Number Of Receipts Must Be Numeric.",
                                              "Invalid Number Of Receipts. Number must be between 0 and 9.",
                                              "Invalid Number Of Receipts. Number must be between 0 and 9.",
                                              "Are you sure you want to cancel the printing of this report?"}));
    EXPECT_EQ(messages->prompts.size(), 5);
    EXPECT_EQ(messages->prompts[0], QStringLiteral("Enter the number of distribution reports to print:"));
}

TEST_F(CopiesPrompt, CancelConfirmedPrintsNothing)
{
    messages->answers = {MsgResult::Yes};
    EXPECT_EQ(askDistributionCopies(nullptr), std::nullopt);
    ASSERT_EQ(messages->shown.size(), 2);
    EXPECT_EQ(messages->shown[1].text, QStringLiteral("Distribution Report NOT printed."));
    EXPECT_EQ(messages->shown[1].title, QStringLiteral("Print Distribution Report"));
    EXPECT_EQ(messages->shown[1].icon, MsgIcon::Warning);
}

TEST_F(Printers, ScreenPrintsTheWindowImageOnTheChosenPrinter)
{
    QWidget window;
    window.resize(600, 400);
    window.setWindowTitle(QStringLiteral("Query Receipts"));

    EXPECT_FALSE(printScreen(&window, ScreenPrintPrinter::LetterLandscape));
    EXPECT_EQ(messages->texts(), QStringList{"There is currently no LETTER size printer assigned."});
    EXPECT_EQ(PrintJobs::last(), nullptr);

    // The current printer as it stands needs no row.
    PrintJobs::currentPrinter().orientation = QPageLayout::Portrait;
    EXPECT_TRUE(printScreen(&window, ScreenPrintPrinter::Current));
    EXPECT_EQ(PrintJobs::last()->geometry.orientation, QPageLayout::Portrait);

    addPrinterRow(QStringLiteral("Letter"), QStringLiteral("Receipt Star"));
    ASSERT_TRUE(printScreen(&window, ScreenPrintPrinter::LetterLandscape));
    const auto doc = PrintJobs::last();
    EXPECT_EQ(doc->deviceName, QStringLiteral("Receipt Star"));
    EXPECT_EQ(doc->geometry.orientation, QPageLayout::Landscape);
    EXPECT_EQ(doc->title, QStringLiteral("Query Receipts"));
    ASSERT_EQ(doc->pageCount(), 1);
    ASSERT_EQ(doc->pages[0].items.size(), 1);
    const PrintItem &img = doc->pages[0].items[0];
    EXPECT_EQ(img.kind, PrintItem::Kind::Image);
    EXPECT_NEAR(img.size.width(), 600 * 1440.0 / window.logicalDpiX(), 1);
    EXPECT_TRUE(doc->ended);

    // "As the printer stands" keeps the orientation the last job left.
    ASSERT_TRUE(printScreen(&window, ScreenPrintPrinter::LetterAsIs));
    EXPECT_EQ(PrintJobs::last()->geometry.orientation, QPageLayout::Landscape);
    ASSERT_TRUE(printScreen(&window, ScreenPrintPrinter::LetterPortrait));
    EXPECT_EQ(PrintJobs::last()->geometry.orientation, QPageLayout::Portrait);

    // By the window's name.
    window.setObjectName(QStringLiteral("frmREQueryReceipts"));
    ASSERT_TRUE(printScreen(&window));
    EXPECT_EQ(PrintJobs::last()->geometry.orientation, QPageLayout::Landscape);
    window.setObjectName(QStringLiteral("frmMaintainMillagesSchool"));
    ASSERT_TRUE(printScreen(&window));
    EXPECT_EQ(PrintJobs::last()->geometry.orientation, QPageLayout::Portrait);
    // The void window prints on the current printer: no choice even without a row.
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Printers"));
    window.setObjectName(QStringLiteral("frmREVoidReceipt"));
    EXPECT_TRUE(printScreen(&window));
    EXPECT_EQ(messages->shown.size(), 1);
}

} // namespace
