#pragma once
// Registers the receipt report window with the window registry.
void registerReceiptReportWindows();
