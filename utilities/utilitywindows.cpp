/*
 * Registers each utility window under its object name, with a factory that builds a new instance.
 * The e-mail and desktop distribution transfers share one class and differ only in their Kind.
 */
#include "utilitywindows.h"

#include "datafilewindow.h"
#include "emaildatafile.h"
#include "filetransferwindow.h"
#include "mortgagewindow.h"
#include "verifywindow.h"
#include "windows.h"

void registerUtilityWindows()
{
    registerWindow(QStringLiteral("frmBackupData"), [] { return new frmBackupData; });
    registerWindow(QStringLiteral("frmRestoreData"), [] { return new frmRestoreData; });
    registerWindow(QStringLiteral("frmEmailDataFile"), [] { return new frmEmailDataFile; });
    registerWindow(QStringLiteral("frmRETransferDistributionEMail"),
                   [] { return new TransferDistributionWindow(TransferDistributionWindow::Kind::EMail); });
    registerWindow(QStringLiteral("frmRETransferDistributionDesktop"),
                   [] { return new TransferDistributionWindow(TransferDistributionWindow::Kind::Desktop); });
    // The registered name is the same object name the window's constructor sets.
    registerWindow(QStringLiteral("frmREMortgageCompanies"), [] { return new frmREMortgageCompanies; });
    registerWindow(QStringLiteral("frmVerifyData"), [] { return new frmVerifyData; });
}
