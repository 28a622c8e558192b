#pragma once
// The sample duplicate: one TCMaster row per parcel of the municipality.
#include <QSqlDatabase>
#include <QStringList>
#include "appstate.h"
#include "money.h"

namespace sampledb {

// Non-taxable parcels among `bills`: about one in a hundred, at least one
// from ten bills up, so numeric bill numbers never pass 99999.
int nonTaxableCount(int bills);

// Face = assessed value x mills / 1000; discount total = face - per cent;
// penalty total = face + per cent; each rounded to cents, half up.
// Mills and per cents in ten-thousandths.
Money faceAmount(qint64 assessed, qint64 millsE4);
Money discountTotal(Money face, qint64 percentE4);
Money penaltyTotal(Money face, qint64 percentE4);

// The TCMaster columns a bill is written with, in order.
QStringList masterColumns();

// Writes `bills` bills with the installments of `edition`; throws DbError.
void writeBills(const QSqlDatabase &db, int bills, Edition edition = Edition::Main);

} // namespace sampledb
