#pragma once
// The school edition's returns proof: the bills whose school tax is unpaid or
// has an installment open, with a School column, the school sums in the
// totals and the school's full payments and installments in the lower blocks.
#include "returnsproof_engine.h"

namespace schoolproof {

using returnsproof::ReturnBill;
using returnsproof::Totals;

bool walkSelects(const ReturnBill &bill);
bool isReturned(const ReturnBill &bill);
// The school full payment owed, and the installments it excludes.
bool schoolFullOwed(const ReturnBill &bill);
bool inInstallmentGroup(const ReturnBill &bill);
void addToTotals(Totals &t, const ReturnBill &bill);
QString returnLine(const ReturnBill &bill);
QStringList headingLines(const returnsproof::Captions &c, int page, const QDate &today);
QStringList totalsLines(const Totals &t);
void drawSummaryPage(PrintSurface &s, const Totals &t, const returnsproof::Captions &c);

const returnsproof::Rules &rules();

} // namespace schoolproof
