#pragma once
// The sample's collection season: receipts for a share of the bills, booked
// in the order they were entered through the payment engine's own accept,
// with the overages, underages and refunds the payment window books, the
// refund rows, and a few voids through the void engine.
#include <QSqlDatabase>
#include "appstate.h"

namespace sampledb {

// Adds BankFlag to the receipt tables, as the program's start-up does, so
// bank payments keep their mark. Throws DbError.
void addBankFlagColumns(const QSqlDatabase &db);

// Pays about `paidFraction` (0 to 1) of the taxable bills of the year open on
// the program's connection, as `edition` takes payments: its installment
// part and due dates. Each payment is written by the engine in its own
// transaction; receipts are numbered in the order they were entered and the
// counter in TCReceiptNum ends one past the last. Throws DbError.
void writePayments(double paidFraction, Edition edition);

} // namespace sampledb
