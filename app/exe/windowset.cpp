#include "windowset.h"

#include "distreportwindows.h"
#include "frmSelectPrinter.h"
#include "paymentwindows.h"
#include "taxbillwindows.h"
#include "taxpayerwindows.h"

void registerMainEditionWindows()
{
    registerPrintWindows();
    registerTaxpayerWindows();
    registerPaymentWindows();
    registerDistributionReportWindows();
    registerTaxBillWindows();
}
