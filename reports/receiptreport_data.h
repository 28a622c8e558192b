#pragma once
// What the receipt report and its deposit slip read from the database.
#include <QList>
#include <QString>
#include <functional>
#include "depositslip.h"
#include "receiptreport_engine.h"

namespace receiptreport {

// The receipts the selection covers, in its order, of its payment type.
QList<MoneyRow> selectReceipts(const Selection &s);
// The voids the selection covers: by the void date typed (dates credited),
// by the day entered (dates entered) or by receipt number; one date decides.
QList<MoneyRow> selectVoids(const Selection &s);
// Whether the receipt is on file with the selection's payment type.
bool receiptOnFile(const QString &recNum, const Selection &s);

// The deposit slip's receipts, in the selection's order: a receipt whose
// void the selection found is marked voided. `progress` sees each one.
QList<depositslip::Receipt> slipReceipts(const QList<MoneyRow> &receipts, const QList<MoneyRow> &voids,
                                         const std::function<void(const MoneyRow &)> &progress = {});

// The whole report for a selection.
Report readReport(const Selection &s);
// The same report read as it is drawn (the preview).
ReportFeed streamReport(const Selection &s);

// The collector's district and ward, municipality, its kind and special
// taxes. Throws DbError.
void loadMunicipality(Captions &c);

} // namespace receiptreport
