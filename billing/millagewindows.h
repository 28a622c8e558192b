#pragma once
// Registers the three millage windows with the window registry.
void registerMillageWindows();
