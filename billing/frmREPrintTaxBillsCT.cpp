/*
 * Prints one parcel's county/municipal bill. The collector's Twpboro and Millfile rows are loaded
 * when the window opens and again whenever a millage save is announced, so cmdOK_Click uses these
 * cached rows rather than reading them per bill. cmdOK_Click checks the entries, normalises the
 * bill number, picks the tax-bill printer, reads the bill, attaches the cached rows and typed
 * year, and prints both sides flipped on the long edge; a declined printer closes the window.
 */
#include "frmREPrintTaxBillsCT.h"

#include <QCheckBox>
#include <QLineEdit>
#include "db.h"
#include "millfile.h"
#include "printers.h"
#include "printjobs.h"
#include "taxbill_sheet.h"
#include "windows.h"

frmREPrintTaxBillsCT::frmREPrintTaxBillsCT(QWidget *parent)
    : TaxBillWindow(QStringLiteral("frmREPrintTaxBillsCT"), QStringLiteral("Print Real Estate Tax Bills"), parent)
{
    chkPrintAddress->hide(); // the C/T bill has no address page
    loadCollectorRows();
    // A millage save counts from the next bill printed.
    connect(&MillfileWatch::instance(), &MillfileWatch::saved, this, &frmREPrintTaxBillsCT::loadCollectorRows);
    connect(txtBillNo, &QLineEdit::textChanged, this, &frmREPrintTaxBillsCT::txtBillNo_Change);
}

void frmREPrintTaxBillsCT::loadCollectorRows()
{
    try {
        const auto [district, ward] = taxbill::collectorDistrict();
        twpboro_ = taxbill::readTwpboro(district, ward);
        millfile_ = taxbill::readMillfile(district, ward, std::nullopt);
    } catch (const DbError &) {
        // A failed read leaves millfile_ empty, so cmdOK_Click reports a missing Millfile row;
        // twpboro_ keeps whatever was last assigned.
        millfile_.reset(); // the run says so
    }
}

void frmREPrintTaxBillsCT::txtBillNo_Change()
{
    // A lone "*" in the bill number box is cleared.
    if (txtBillNo->text().trimmed() == QLatin1String("*")) txtBillNo->clear();
}

void frmREPrintTaxBillsCT::cmdOK_Click()
{
    if (!entriesPass()) return;
    const QString billNo = normaliseBillNumber();
    if (!chooseAssignedPrinter(this, PrinterType::TaxBill, QString::fromLatin1(PrinterMessages::NoTaxBillSize))) {
        closeWindow(this);
        return;
    }
    showDisplayRows();
    TaxBill bill;
    if (!readBillShown(billNo, bill)) return;
    if (!millfile_) {
        reportLoadFailure(taxbill::LoadStatus::NoMillfile);
        return;
    }
    bill.twpboro = twpboro_;
    bill.millfile = *millfile_;
    bill.yearText = txtYear->text();
    const int left = leftMargin(), top = topMargin();
    printSheet(
        billNo,
        [&](PrintSurface &s) {
            BillCanvas canvas(s, left, top);
            taxbill::printCountyMunicipalSheet(canvas, bill);
        },
        JobSides::LongEdge);
}
