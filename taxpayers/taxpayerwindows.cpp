#include "taxpayerwindows.h"

#include "windows.h"
#include "frmREQueryIndividual.h"
#include "frmREQueryReceipts.h"
#include "frmREAddressChange.h"
#include "frmREComments.h"

void registerTaxpayerWindows()
{
    // One line per window, as each is built.
    registerWindow("frmREQueryReceipts", [] { return new frmREQueryReceipts; });
    registerWindow("frmREQueryIndividual", [] { return new frmREQueryIndividual; });
    registerWindow("frmREComments", [] { return new frmREComments; });
    registerWindow("frmREAddressChange", [] { return new frmREAddressChange; });
}
