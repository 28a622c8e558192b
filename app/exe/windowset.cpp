#include "windowset.h"

#include "distributionwindows.h"
#include "frmSelectPrinter.h"
#include "paymentwindows.h"
#include "taxpayerwindows.h"

void registerMainEditionWindows()
{
    registerPrintWindows();
    registerTaxpayerWindows();
    registerPaymentWindows();
    registerDistributionWindows();
}
