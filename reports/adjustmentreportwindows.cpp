/*
 * Registers three report windows under their class names; each is paired with a lambda that
 * constructs a new window with new every time the lambda is invoked.
 */
#include "adjustmentreportwindows.h"

#include "frmREPrintAddressReport.h"
#include "frmREPrintAdjustmentReport.h"
#include "frmREPrintPaidRefunds.h"
#include "windows.h"

void registerAdjustmentReportWindows()
{
    registerWindow(QStringLiteral("frmREPrintAdjustmentReport"), [] { return new frmREPrintAdjustmentReport; });
    registerWindow(QStringLiteral("frmREPrintAddressReport"), [] { return new frmREPrintAddressReport; });
    registerWindow(QStringLiteral("frmREPrintPaidRefunds"), [] { return new frmREPrintPaidRefunds; });
}
