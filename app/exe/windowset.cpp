#include "windowset.h"

#include "adjustwindows.h"
#include "frmSelectPrinter.h"
#include "paymentwindows.h"
#include "taxpayerwindows.h"

void registerMainEditionWindows()
{
    registerPrintWindows();
    registerTaxpayerWindows();
    registerPaymentWindows();
    registerAdjustmentWindows();
}
