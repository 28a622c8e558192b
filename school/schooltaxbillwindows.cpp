/*
 * Registers the school edition's three tax bill windows under their names. frmREPrintTaxBillsSC is
 * set for the tax-bill printer and the school edition, alongside the school C/T window and the
 * returns proof run with schoolproof's rules.
 */
#include "schooltaxbillwindows.h"

#include "frmREPrintReturnsProof.h"
#include "frmREPrintTaxBillsSC.h"
#include "schoolctbillwindow.h"
#include "schoolreturnsproof.h"
#include "windows.h"

void registerSchoolTaxBillWindows()
{
    registerWindow(QStringLiteral("frmREPrintTaxBillsSC"), [] {
        return new frmREPrintTaxBillsSC(
            frmREPrintTaxBillsSC::Options{PrinterType::TaxBill, PrinterMessages::NoTaxBill, true, Edition::School});
    });
    registerWindow(QStringLiteral("frmREPrintTaxBillsCT"), [] { return new SchoolTaxBillsCT; });
    registerWindow(QStringLiteral("frmREPrintReturnsProof"),
                   [] { return new frmREPrintReturnsProof(schoolproof::rules(), CaptionMarks::Apart); });
}
