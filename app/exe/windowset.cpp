#include "windowset.h"

#include "frmSelectPrinter.h"
#include "paymentwindows.h"
#include "taxbillwindows.h"
#include "taxpayerwindows.h"

void registerMainEditionWindows()
{
    registerPrintWindows();
    registerTaxpayerWindows();
    registerPaymentWindows();
    registerTaxBillWindows();
}
