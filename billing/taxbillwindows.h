#pragma once
// Registers the two tax-bill windows with the window registry.
void registerTaxBillWindows();
