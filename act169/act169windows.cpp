/*
 * Makes the monthly report window openable by its name.
 */
#include "act169windows.h"

#include "frmAct169Report.h"
#include "windows.h"

void registerAct169Windows()
{
    registerWindow(QStringLiteral("frmAct169Report"), [] { return new frmAct169Report; });
}
