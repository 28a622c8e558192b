#include "schoolcollectionwindows.h"

void registerSchoolCollectionWindows() {}
