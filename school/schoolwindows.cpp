/*
 * Registers every group of school windows, each replacing the main edition's windows of the same
 * name.
 */
#include "schoolwindows.h"

#include "schooladjustwindows.h"
#include "schoolcollectionwindows.h"
#include "schooldistributionwindows.h"
#include "schoolpaymentwindows.h"
#include "schooltaxbillwindows.h"

void registerSchoolEditionWindows()
{
    registerSchoolPaymentWindows();
    registerSchoolAdjustmentWindows();
    registerSchoolDistributionWindows();
    registerSchoolTaxBillWindows();
    registerSchoolCollectionWindows();
}
