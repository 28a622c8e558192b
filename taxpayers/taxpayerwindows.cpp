/*
 * Registers a factory under each of the five taxpayer windows' form names; each call to a factory
 * builds a new window.
 */
#include "taxpayerwindows.h"

#include "windows.h"
#include "frmREQueryTC.h"
#include "frmREQueryIndividual.h"
#include "frmREQueryReceipts.h"
#include "frmREAddressChange.h"
#include "frmREComments.h"

void registerTaxpayerWindows()
{
    // One line per window, as each is built.
    registerWindow("frmREQueryTC", [] { return new frmREQueryTC; });
    registerWindow("frmREQueryReceipts", [] { return new frmREQueryReceipts; });
    registerWindow("frmREQueryIndividual", [] { return new frmREQueryIndividual; });
    registerWindow("frmREComments", [] { return new frmREComments; });
    registerWindow("frmREAddressChange", [] { return new frmREAddressChange; });
}
