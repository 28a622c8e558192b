#pragma once
// The sample's collection season: receipts for a share of the bills, written
// as the payment window writes them, with the overages, underages and refunds
// it books, the refund rows, and a few voids as the void window writes them.
#include <QSqlDatabase>

namespace sampledb {

// Pays about `paidFraction` (0 to 1) of the taxable bills already written.
// Receipts are numbered in the order they were entered; the counter in
// TCReceiptNum ends one past the last. Adds BankFlag to the receipt tables
// first, as the program's start-up does, so bank payments keep their mark.
// Throws DbError.
void writePayments(const QSqlDatabase &db, double paidFraction);

} // namespace sampledb
