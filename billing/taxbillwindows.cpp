/*
 * Registers the school and county tax-bill windows by name, each with a factory lambda that
 * creates a new window.
 */
#include "taxbillwindows.h"

#include "frmREPrintTaxBillsCT.h"
#include "frmREPrintTaxBillsSC.h"
#include "windows.h"

void registerTaxBillWindows()
{
    registerWindow(QStringLiteral("frmREPrintTaxBillsSC"), [] { return new frmREPrintTaxBillsSC; });
    registerWindow(QStringLiteral("frmREPrintTaxBillsCT"), [] { return new frmREPrintTaxBillsCT; });
}
