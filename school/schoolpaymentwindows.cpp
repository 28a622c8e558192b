#include "schoolpaymentwindows.h"

void registerSchoolPaymentWindows() {}
