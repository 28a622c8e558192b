#pragma once
// Registers every window of the main edition with the window registry; the
// school edition registers its own variants on top.
void registerMainEditionWindows();
