#include "windowset.h"

#include "adjustmentreportwindows.h"
#include "collectionreportwindows.h"
#include "distreportwindows.h"
#include "frmSelectPrinter.h"
#include "paymentwindows.h"
#include "taxpayerwindows.h"

void registerMainEditionWindows()
{
    registerPrintWindows();
    registerTaxpayerWindows();
    registerPaymentWindows();
    registerDistributionReportWindows();
    registerAdjustmentReportWindows();
    registerCollectionReportWindows();
}
