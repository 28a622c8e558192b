#pragma once
// Registers the distribution report windows by name.
void registerDistributionReportWindows();
