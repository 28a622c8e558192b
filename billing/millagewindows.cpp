/*
 * Registers a factory under each millage window's class name, so the window registry can build the
 * County, Township or School window from that name.
 */
#include "millagewindows.h"

#include "frmMaintainMillagesCounty.h"
#include "frmMaintainMillagesSchool.h"
#include "frmMaintainMillagesTownship.h"
#include "windows.h"

void registerMillageWindows()
{
    registerWindow(QStringLiteral("frmMaintainMillagesCounty"), [] { return new frmMaintainMillagesCounty; });
    registerWindow(QStringLiteral("frmMaintainMillagesTownship"), [] { return new frmMaintainMillagesTownship; });
    registerWindow(QStringLiteral("frmMaintainMillagesSchool"), [] { return new frmMaintainMillagesSchool; });
}
