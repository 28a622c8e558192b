/*
 * Registers five payment windows with the window registry, each under its class name, paired with
 * a lambda that builds a new instance of that window.
 */
#include "paymentwindows.h"

#include "frmREReceivePayment.h"
#include "frmREReprintReceipt.h"
#include "frmRERefund.h"
#include "frmRERefundPaid.h"
#include "frmREVoidReceipt.h"
#include "windows.h"

void registerPaymentWindows()
{
    // One line per window, as each is built.
    registerWindow(QStringLiteral("frmREReceivePayment"), [] { return new frmREReceivePayment; });
    // Each lambda returns a new window every time it is called, and the string is the name it is
    // registered under.
    registerWindow(QStringLiteral("frmREVoidReceipt"), [] { return new frmREVoidReceipt; });
    registerWindow(QStringLiteral("frmREReprintReceipt"), [] { return new frmREReprintReceipt; });
    registerWindow(QStringLiteral("frmRERefund"), [] { return new frmRERefund; });
    registerWindow(QStringLiteral("frmRERefundPaid"), [] { return new frmRERefundPaid; });
}
