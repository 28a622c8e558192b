#include "windowset.h"

#include "frmSelectPrinter.h"
#include "taxpayerwindows.h"

void registerMainEditionWindows()
{
    registerPrintWindows();
    registerTaxpayerWindows();
}
