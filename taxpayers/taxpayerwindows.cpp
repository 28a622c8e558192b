#include "taxpayerwindows.h"

#include "windows.h"

void registerTaxpayerWindows()
{
    // One line per window, as each is built.
}
