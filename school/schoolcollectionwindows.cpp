/*
 * Registers the left-for-collection report window by name; each call builds a new form with a null
 * first argument, schoollfc's profile and CaptionMarks::Apart.
 */
#include "schoolcollectionwindows.h"

#include "frmREPrintLeftForCollectionReport.h"
#include "schoollfc.h"
#include "windows.h"

void registerSchoolCollectionWindows()
{
    registerWindow(QStringLiteral("frmREPrintLeftForCollectionReport"),
                   [] { return new frmREPrintLeftForCollectionReport(nullptr, schoollfc::profile(), CaptionMarks::Apart); });
}
