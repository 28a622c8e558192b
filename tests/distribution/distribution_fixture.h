#pragma once
// A collector of district 13 ward 1 in tax year 2015 whose three taxing
// bodies all levy a tax, and small writers of receipts, voids and refunds.
#include <QString>
#include <QStringList>
#include "money.h"
#include "testdb.h"

namespace distfixture {

// Flags as stored: CPayFlag, TPayFlag, SPayFlag (one blank where unpaid).
struct ReceiptSpec {
    QString recnum;          // yyyymmdd + running number
    QString flags = "   ";   // three characters, C T S
    QString instFlags = "   ";
    Money overage, refund;
    QString name = "SMITH JOHN";
};

void seedCollector();
// Every amount column i of the receipt holds (i + 1) dollars and a cent per
// receipt (seed), the installments 100 + n dollars; a void holds the negated
// amounts and the day it was entered.
void insertReceipt(const ReceiptSpec &r, int seed = 0);
void insertVoid(const ReceiptSpec &r, const QString &sysDateIso, int seed = 0);
void insertRefund(const QString &recnum, int recnumId, const QString &disbNum, const QString &vdateIso = QString());

// The rows of a table as text, in a fixed order, for comparing whole states.
QStringList dump(const QString &table, const QString &orderBy);
// Everything a distribution run or a reversal writes.
QStringList distributionState();

} // namespace distfixture
