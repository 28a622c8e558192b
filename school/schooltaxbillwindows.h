#pragma once
// Registers the school edition's tax bill and returns proof windows.
void registerSchoolTaxBillWindows();
