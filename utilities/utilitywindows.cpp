#include "utilitywindows.h"

#include "datafilewindow.h"
#include "verifywindow.h"
#include "windows.h"

void registerUtilityWindows()
{
    registerWindow(QStringLiteral("frmBackupData"), [] { return new frmBackupData; });
    registerWindow(QStringLiteral("frmRestoreData"), [] { return new frmRestoreData; });
    registerWindow(QStringLiteral("frmVerifyData"), [] { return new frmVerifyData; });
}
