/*
 * Registers a factory that builds the tax bill adjustment window by its form name.
 */
#include "adjustwindows.h"

#include "frmREAdjustTaxBill.h"
#include "windows.h"

void registerAdjustmentWindows()
{
    registerWindow(QStringLiteral("frmREAdjustTaxBill"), [] { return new frmREAdjustTaxBill; });
}
