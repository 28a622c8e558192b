#include "schooldistributionwindows.h"

void registerSchoolDistributionWindows() {}
