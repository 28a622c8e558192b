#pragma once
// The school edition's receipt report lists taxpayer payments and those of
// its two banks apart: the payments frame and the texts that name each kind.
#include "frmREPrintReceiptReport.h"

// Taxpayer Payment ('T'), RIVU ('B') and Razavudu Vide ('F').
PaymentChoice schoolPaymentChoice();
