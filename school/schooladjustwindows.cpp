#include "schooladjustwindows.h"

void registerSchoolAdjustmentWindows() {}
