/*
 * Prints the school edition's C/T tax bills. The window reads the collector's municipality row,
 * Millfile row and special taxes into members when it is built, and reads them again each time the
 * millage watch reports a save. cmdOK_Click checks the entries, picks the tax-bill printer, reads
 * the shown bill and copies those members into it. It then hands the bill with the specials to
 * ctbill::printSheet. When a load failed, millfile_ is empty and OK reports that instead of
 * printing.
 */
#include "schoolctbillwindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include "db.h"
#include "millfile.h"
#include "printers.h"
#include "windows.h"

SchoolTaxBillsCT::SchoolTaxBillsCT(QWidget *parent)
    : TaxBillWindow(QStringLiteral("frmREPrintTaxBillsCT"), QStringLiteral("Print Real Estate Tax Bills"), parent)
{
    loadCollectorRows();
    txtYear->setText(millfile_ ? millfile_->taxYear : QString());
    // A millage save counts from the next bill printed.
    connect(&MillfileWatch::instance(), &MillfileWatch::saved, this, &SchoolTaxBillsCT::loadCollectorRows);
    connect(txtBillNo, &QLineEdit::textChanged, this, &SchoolTaxBillsCT::txtBillNo_Change);
}

void SchoolTaxBillsCT::loadCollectorRows()
{
    try {
        const auto [district, ward] = taxbill::collectorDistrict();
        twpboro_ = taxbill::readTwpboro(district, ward);
        millfile_ = taxbill::readMillfile(district, ward, std::nullopt);
        specials_ = ctbill::readSpecialTaxes(district, ward);
    } catch (const DbError &) {
        // Only the Millfile row is cleared on a database error; twpboro_ and specials_ keep
        // whatever was last assigned to them.
        millfile_.reset(); // the run says so
    }
}

void SchoolTaxBillsCT::txtBillNo_Change()
{
    // A lone asterisk, spaces aside, is wiped as soon as it is typed.
    if (txtBillNo->text().trimmed() == QLatin1String("*")) txtBillNo->clear();
}

void SchoolTaxBillsCT::cmdOK_Click()
{
    if (!entriesPass()) return;
    const QString billNo = normaliseBillNumber();
    if (!chooseAssignedPrinter(this, PrinterType::TaxBill, QString::fromLatin1(PrinterMessages::NoTaxBill))) {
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
    // The notice's title carries the year of the collector's row, whatever the box says.
    bill.yearText = millfile_->taxYear;
    const bool addressPage = chkPrintAddress->isChecked();
    printSheet(billNo, [&](PrintSurface &s) {
        BillCanvas canvas(s);
        ctbill::printSheet(canvas, bill, specials_, addressPage);
    });
}
