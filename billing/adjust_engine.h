#pragma once
// What the adjustment window reads and writes: the rates when it opens, a
// bill with all its versions and address rows, the receipts a refund is
// worked from, and the one all-or-nothing write of an adjustment or an
// added bill.
#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include "adjust_compute.h"

namespace adjust {

// Everything the window loads when it opens.
struct WindowSettings {
    Rates rates;
    QString btFlag;          // tbl_Twpboro.BTFlag of the collector
    QString taxYear;         // the collector's Millfile TaxYear
    QStringList states;      // tbl_States, as returned
    QStringList landUses;    // tbl_LandUse codes, as returned
};
// Throws DbError when tbl_District is empty or the collector's Millfile row
// is missing; a missing county row leaves the county's rates at 0.
WindowSettings loadWindowSettings();

// Which boxes the collector's rates call for; decided once per opening.
struct Levied {
    bool county = false, library = false, countySpecial = false, countyBody = false;
    bool twp = false, twpBody = false;
    std::array<bool, 3> special{};
    bool school = false, schoolSpecial = false, schoolBody = false;
    bool installments = false;
};
Levied leviedBy(const Rates &r);

// A bill as the look-up walks it: first billed, each version, each address.
enum class Found { Bill, NotOnFile, IncompleteAdjustment, IncompleteAddress };
struct BillVersions {
    Found status = Found::NotOnFile;
    QSqlRecord master;
    QList<QSqlRecord> versions;  // TCAdjust rows by AdjNo
    QList<QSqlRecord> addresses; // TCAddress rows by AddrID
    // The row whose amounts stand: the last version, or the bill as first billed.
    const QSqlRecord &current() const { return versions.isEmpty() ? master : versions.last(); }
    int nextAdjNo() const;
};
BillVersions lookUpBill(const QString &billNo);

// A bill's receipts that are not voided, in receipt-number order.
QList<PaidReceipt> paidReceipts(const QString &billNo, const QString &control);

// Whether a body of the bill (its TCMaster row) is paid in full: its pay
// flag is set, and when that flag is "I" all three installments are paid.
bool portionPaidInFull(const QSqlRecord &master, Body body);
// The bill's installment flags (Pay1Flag..Pay3Flag set).
std::array<bool, 3> installmentFlags(const QSqlRecord &master);

// What the bill's recorded paid refunds gave back on a body's first part.
struct RefundedSoFar {
    Money face, penalty;
};
RefundedSoFar refundedOnBill(const QString &billNo, const QString &control, Body body);

// The 27 amount columns of a bill row, FundAmounts order.
FundAmounts amountsOf(const QSqlRecord &row);

// tbl_LandUse.Desc1 of the code, or the empty text.
QString landUseDescription(const QString &code);
// tbl_TCBillNum's number; none when the table has no row.
std::optional<qint64> readBillCounter();
bool controlExists(const QString &control);
// "A" and the counter as "0000".
QString addedBillNumber(qint64 billNum);

// One save: every value it writes, already checked by the window.
struct SaveRequest {
    bool addBill = false;
    QString billNo, control, name, coOwner, addr1, addr2, city, state, zip, zip2;
    QString map3, map4, map5, desc1, desc2, desc3, deedBook, deedPage, landUse, acreage, reason;
    QString landUseDesc;                     // 50 characters
    qint64 land = 0, impr = 0, hsExclusion = 0, fsExclusion = 0;
    std::array<Money, kParts> faces{};
    PeriodTotals totals;
    Installments installments;
    Money excAmount, excDiscount, excPenalty;
    QString hfFlag = QStringLiteral(" "), homesteadFlag = QStringLiteral(" "), farmsteadFlag = QStringLiteral(" ");
    QDate today;
    // An adjustment:
    int adjNo = 0;
    // An added bill:
    qint64 billNumRead = 0;                  // the counter when the number was given
    QString district, ward, taxYear;
};

struct SaveResult {
    QString error;                           // empty when everything was written
    bool ok() const { return error.isEmpty(); }
};

// An added bill: the counter moves on from the number read (refused when
// another save took it meanwhile), the TCMaster row, the TCAdds row. An
// adjustment: AdjFlag "A" on the bill and its next TCAdjust version. All in
// one transaction; on failure nothing is written.
SaveResult saveAdjustment(const SaveRequest &r);

} // namespace adjust
