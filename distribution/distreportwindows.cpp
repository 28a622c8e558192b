/*
 * Registers four distribution report window classes in the window registry under their own class
 * names, each paired with a lambda that returns a new instance of that window.
 */
#include "distreportwindows.h"

#include "frmREPrintDistributionCounty.h"
#include "frmREPrintDistributionRefunds.h"
#include "frmREPrintDistributionSchool.h"
#include "frmREPrintDistributionTwp.h"
#include "windows.h"

void registerDistributionReportWindows()
{
    registerWindow(QStringLiteral("frmREPrintDistributionTwp"), [] { return new frmREPrintDistributionTwp; });
    registerWindow(QStringLiteral("frmREPrintDistributionSchool"), [] { return new frmREPrintDistributionSchool; });
    registerWindow(QStringLiteral("frmREPrintDistributionCounty"), [] { return new frmREPrintDistributionCounty; });
    registerWindow(QStringLiteral("frmREPrintDistributionRefunds"), [] { return new frmREPrintDistributionRefunds; });
}
