#pragma once
// Registers the data utilities' windows with the window registry.
void registerUtilityWindows();
