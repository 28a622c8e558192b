#include "schooltaxbillwindows.h"

void registerSchoolTaxBillWindows() {}
