#pragma once
// Registers the query and account-maintenance windows with the window registry.
void registerTaxpayerWindows();
