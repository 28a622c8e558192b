#pragma once
// The payment history of a bill told in words: what each receipt paid, in
// which period or installment, by whom, with which check and when; its
// refund, overage and void; and at the end the total paid.
//
// The texts only read the database. Every line ends with a line feed
// followed by a carriage return (in that order, as the history has always
// been written); a paragraph ends with an empty line; the closing
// "TOTAL PAID: " line has no line end. A bill with nothing to tell gives the
// empty text, with no total line.
#include <QString>
#include "appstate.h"

class QSqlRecord;
class QWidget;

// Every receipt of the bill (BillNo as stored, leading blanks included), in
// receipt-number order. `btFlag` is the municipality's tbl_Twpboro.BTFlag:
// "T", "B", "C" name the township, borough or city in the municipal
// headings; any other value leaves the word empty.
// The main edition tells installments under either body's flag and, after a
// void, the voided refund's payee; the school edition tells installments
// under the school flag only and nothing after a void notice.
QString BuildPaymentInfo(const QString &billNo, const QString &btFlag, Edition edition = Edition::Main);
// The same from a row that carries BillNo (a TCMaster row, a grid row or one
// of the bill's TCReceipt rows) and the municipality's tbl_Twpboro row.
QString BuildPaymentInfo(const QSqlRecord &billRow, const QSqlRecord &municipalityRow,
                         Edition edition = Edition::Main);

// The per-capita and occupation receipts (PCReceipt) of a bill. `billRow` is
// the bill's TCMaster row: BillNo and its CPayFlag, TPayFlag and SPayFlag
// decide what each taxing body's paragraph says.
QString BuildPerCapitaPaymentInfo(const QSqlRecord &billRow, const QSqlRecord &municipalityRow);

// The tbl_Twpboro row of this collector (the district and ward of the first
// tbl_District row); an empty record when there is none.
QSqlRecord collectorMunicipalityRow();

// What the Payment Info buttons say when the bill has no history.
enum class NoHistory {
    Tell,   // "There have been no payments made on this account"
    Silent  // nothing (the one-bill view)
};

// Builds the bill's history (of the running edition), keeps it in appState().PaymentInfoText and shows
// it in the scrollable "Payment Information" box. Returns whether there was a
// history to show. A database failure is reported in a message box and
// leaves PaymentInfoText empty.
bool showPaymentInfo(QWidget *parent, const QString &billNo, NoHistory whenEmpty = NoHistory::Tell);
