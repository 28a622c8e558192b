#pragma once
// Registers the school edition's payment window and payment history.
void registerSchoolPaymentWindows();
