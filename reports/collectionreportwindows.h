/*
 * Declares the registration call for the two collection report windows.
 */
#pragma once
void registerCollectionReportWindows();
