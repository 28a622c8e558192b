#pragma once
// Registers the payment windows with the window registry.
void registerPaymentWindows();
