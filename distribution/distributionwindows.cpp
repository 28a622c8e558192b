/*
 * Registers the receipt distribution window, its reversal and the refund distribution window in
 * the window registry, each by class name with a lambda returning a new instance.
 */
#include "distributionwindows.h"

#include "frmREDistributeReceipts.h"
#include "frmREDistributeReceiptsReversal.h"
#include "frmREDistributeRefunds.h"
#include "windows.h"

void registerDistributionWindows()
{
    registerWindow(QStringLiteral("frmREDistributeReceipts"), [] { return new frmREDistributeReceipts; });
    registerWindow(QStringLiteral("frmREDistributeReceiptsReversal"), [] { return new frmREDistributeReceiptsReversal; });
    registerWindow(QStringLiteral("frmREDistributeRefunds"), [] { return new frmREDistributeRefunds; });
}
