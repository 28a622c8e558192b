/*
 * Registers the two returns forms under their names, each with a factory that makes a new window.
 */
#include "returnswindows.h"

#include "frmRECreateReturnsFile.h"
#include "frmREPrintReturnsProof.h"
#include "windows.h"

void registerReturnsWindows()
{
    registerWindow(QStringLiteral("frmREPrintReturnsProof"), [] { return new frmREPrintReturnsProof; });
    registerWindow(QStringLiteral("frmRECreateReturnsFile"), [] { return new frmRECreateReturnsFile; });
}
