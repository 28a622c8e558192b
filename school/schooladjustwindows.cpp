/*
 * Registers three windows by name, each factory building a new form on every call: the tax bill
 * adjustment form for the school edition, the receipt voider set to UndistributedRefunds::Delete,
 * and SchoolMaintainMillagesTownship under the frmMaintainMillagesTownship name.
 */
#include "schooladjustwindows.h"

#include "billing/frmREAdjustTaxBill.h"
#include "payments/frmREVoidReceipt.h"
#include "schoolmillagetownship.h"
#include "windows.h"

void registerSchoolAdjustmentWindows()
{
    registerWindow(QStringLiteral("frmREAdjustTaxBill"), [] { return new frmREAdjustTaxBill(Edition::School); });
    registerWindow(QStringLiteral("frmREVoidReceipt"),
                   [] { return new frmREVoidReceipt(voiding::UndistributedRefunds::Delete); });
    registerWindow(QStringLiteral("frmMaintainMillagesTownship"), [] { return new SchoolMaintainMillagesTownship; });
}
