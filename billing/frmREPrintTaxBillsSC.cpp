/*
 * Prints one parcel's school bill. The options pick the printer and the message shown when none is
 * assigned, whether the year box is filled from the collector's Millfile row at opening, and the
 * edition handed to the sheet. Unlike the C/T window, the Twpboro and Millfile rows are read per
 * bill for the bill's own district and ward and the typed year, so a year with no millage row
 * stops the run with the no-Millfile report. Database and money failures during these reads are
 * shown and stop printing.
 */
#include "frmREPrintTaxBillsSC.h"

#include <QCheckBox>
#include <QLineEdit>
#include "db.h"
#include "printers.h"
#include "taxbill_sheet.h"
#include "windows.h"

frmREPrintTaxBillsSC::frmREPrintTaxBillsSC(const Options &options, QWidget *parent)
    : TaxBillWindow(QStringLiteral("frmREPrintTaxBillsSC"), QStringLiteral("Print School Real Estate Tax Bills"), parent),
      options_(options)
{
    if (options_.yearOfCollectorMillfile) {
        try {
            const auto [district, ward] = taxbill::collectorDistrict();
            const std::optional<TaxBillMillfile> own = taxbill::readMillfile(district, ward, std::nullopt);
            // With no Millfile row for the collector the year box is left blank.
            txtYear->setText(own ? own->taxYear : QString());
        } catch (const DbError &) {
            txtYear->clear(); // the run then finds no millage row for the year and says so
        }
    }
    connect(txtYear, &QLineEdit::textChanged, this, &frmREPrintTaxBillsSC::txtYear_Change);
    loading_ = false;
}

void frmREPrintTaxBillsSC::txtYear_Change()
{
    // A four-character year moves focus to the bill number; loading_ stays true until the
    // constructor ends.
    if (!loading_ && txtYear->text().size() == 4) txtBillNo->setFocus();
}

void frmREPrintTaxBillsSC::cmdOK_Click()
{
    if (!entriesPass()) return;
    const QString billNo = normaliseBillNumber();
    if (!chooseAssignedPrinter(this, options_.printer, QString::fromLatin1(options_.noPrinter))) {
        closeWindow(this);
        return;
    }
    showDisplayRows();
    TaxBill bill;
    try {
        bill.county = taxbill::readCounty();
        const taxbill::LoadStatus status = taxbill::readBill(billNo, bill);
        if (status != taxbill::LoadStatus::Found) {
            // The window closes only when reportLoadFailure returns true.
            if (reportLoadFailure(status)) closeWindow(this);
            return;
        }
        // Rates, dates and texts of the bill's own district for the year typed.
        bill.twpboro = taxbill::readTwpboro(bill.parcel.district, bill.parcel.ward);
        const std::optional<TaxBillMillfile> millfile =
            taxbill::readMillfile(bill.parcel.district, bill.parcel.ward, txtYear->text());
        if (!millfile) {
            reportLoadFailure(taxbill::LoadStatus::NoMillfile);
            return;
        }
        bill.millfile = *millfile;
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        showDbFailure(e);
        return;
    }
    bill.yearText = txtYear->text();
    showBill(bill.parcel, bill.address.name);
    // An address page is printed only when its box is checked.
    const bool addressPage = chkPrintAddress->isChecked();
    const int left = leftMargin(), top = topMargin();
    printSheet(billNo, [&](PrintSurface &s) {
        BillCanvas canvas(s, left, top);
        taxbill::printSchoolSheet(canvas, bill, addressPage, options_.edition);
    });
}
