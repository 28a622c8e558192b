/*
 * Registers the left-for-collection and ineligible Act 1 report windows by name; each lambda
 * allocates a new window with its default arguments whenever it is called.
 */
#include "collectionreportwindows.h"

#include "frmREPrintIneligibleAct1Report.h"
#include "frmREPrintLeftForCollectionReport.h"
#include "windows.h"

void registerCollectionReportWindows()
{
    registerWindow(QStringLiteral("frmREPrintLeftForCollectionReport"),
                   [] { return new frmREPrintLeftForCollectionReport; });
    registerWindow(QStringLiteral("frmREPrintIneligibleAct1Report"), [] { return new frmREPrintIneligibleAct1Report; });
}
