#pragma once
// Registers the school edition's adjustment, void and municipal millage windows.
void registerSchoolAdjustmentWindows();
