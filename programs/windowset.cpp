/*
 * Registers the main edition's windows by calling each window group's registration routine in one
 * fixed sequence, from registerPrintWindows to registerAct169Windows.
 */
#include "windowset.h"

#include "act169windows.h"
#include "adjustmentreportwindows.h"
#include "adjustwindows.h"
#include "collectionreportwindows.h"
#include "distreportwindows.h"
#include "distributionwindows.h"
#include "frmSelectPrinter.h"
#include "millagewindows.h"
#include "paymentwindows.h"
#include "receiptreportwindows.h"
#include "returnswindows.h"
#include "summarywindows.h"
#include "taxbillwindows.h"
#include "taxpayerwindows.h"
#include "utilitywindows.h"

// Each group is registered by its own call, and no value passes between the calls, so adding or
// dropping a group means editing a single line here.
void registerMainEditionWindows()
{
    registerPrintWindows();
    registerTaxpayerWindows();
    registerPaymentWindows();
    registerMillageWindows();
    registerAdjustmentWindows();
    registerDistributionReportWindows();
    registerAdjustmentReportWindows();
    registerReceiptReportWindows();
    registerTaxBillWindows();
    registerDistributionWindows();
    registerUtilityWindows();
    registerReturnsWindows();
    registerCollectionReportWindows();
    registerSummaryReportWindows();
    registerAct169Windows();
}
