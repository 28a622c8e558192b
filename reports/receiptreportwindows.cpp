/*
 * Registers the window's name with a factory that builds a new frmREPrintReceiptReport.
 */
#include "receiptreportwindows.h"

#include "frmREPrintReceiptReport.h"
#include "windows.h"

void registerReceiptReportWindows()
{
    registerWindow(QStringLiteral("frmREPrintReceiptReport"), [] { return new frmREPrintReceiptReport; });
}
