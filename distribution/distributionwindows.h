#pragma once
// Registers the distribution windows with the window registry.
void registerDistributionWindows();
