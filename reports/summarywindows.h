/*
 * Declares the registration of the summary report window.
 */
#pragma once
void registerSummaryReportWindows();
