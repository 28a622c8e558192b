/*
 * Registers the school payment window under the main window's name.
 */
#include "schoolpaymentwindows.h"

#include "schoolreceivepayment.h"
#include "windows.h"

void registerSchoolPaymentWindows()
{
    registerWindow(QStringLiteral("frmREReceivePayment"), [] { return new SchoolReceivePayment; });
}
