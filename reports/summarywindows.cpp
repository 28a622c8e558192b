/*
 * Registers a factory that opens the summary report window by its name.
 */
#include "summarywindows.h"

#include "frmREPrintSummaryReport.h"
#include "windows.h"

void registerSummaryReportWindows()
{
    registerWindow(QStringLiteral("frmREPrintSummaryReport"), [] { return new frmREPrintSummaryReport; });
}
