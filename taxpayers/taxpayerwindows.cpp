#include "taxpayerwindows.h"

#include "windows.h"
#include "frmREAddressChange.h"
#include "frmREComments.h"

void registerTaxpayerWindows()
{
    // One line per window, as each is built.
    registerWindow("frmREComments", [] { return new frmREComments; });
    registerWindow("frmREAddressChange", [] { return new frmREAddressChange; });
}
