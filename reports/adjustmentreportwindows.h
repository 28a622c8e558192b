/*
 * Declares the registration call for the adjustment, address and paid-refund report windows.
 */
#pragma once
void registerAdjustmentReportWindows();
