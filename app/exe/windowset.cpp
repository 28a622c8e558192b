/*
 * Registers the main edition's window groups with one call: print, taxpayer, payment, millage,
 * distribution report and adjustment report windows, in that order.
 */
#include "windowset.h"

#include "adjustmentreportwindows.h"
#include "distreportwindows.h"
#include "frmSelectPrinter.h"
#include "millagewindows.h"
#include "paymentwindows.h"
#include "taxpayerwindows.h"

void registerMainEditionWindows()
{
    registerPrintWindows();
    registerTaxpayerWindows();
    registerPaymentWindows();
    registerMillageWindows();
    registerDistributionReportWindows();
    registerAdjustmentReportWindows();
}
