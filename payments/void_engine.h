#pragma once
// What voiding a receipt computes, apart from the void window: the look-up of
// a receipt with its earlier void and its refunds, the amounts the window
// shows, the pay flags a void gives back to the bill, and the one
// all-or-nothing write of a void.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include "fundamounts.h"
#include "money.h"

namespace voiding {

// What the window's set-up needs of the collector's rows.
struct VoidSettings {
    QString district, ward;
    QString btFlag;                 // tbl_Twpboro.BTFlag
    QString countySpecialName;      // county row S1TaxName, trimmed
    bool library = false;           // collector's LMR not zero
    QString schoolSpecialName;      // collector's S1TaxName, trimmed
    QStringList specialTaxNames;    // Spectax Desc1 in TaxKey order, trimmed, at most 3
};
// Throws DbError when tbl_District is empty.
VoidSettings loadVoidSettings();

// "Township", "Borough" or "City" for a BTFlag ('T', 'B', anything else).
QString municipalityWord(const QString &btFlag);

// The receipt as stored, with what the void reads of its bill.
struct VoidReceipt {
    QString recnum, control, billNo, name, map3, map4, map5;
    int adjNo = 0;
    QDate rDate;
    QDate vDate;            // the day it was voided; invalid while it stands
    FundAmounts amounts;
    std::array<Money, 3> payment{}, penPayment{};
    Money overage, refund;
    QString payor, checknum;
    QString cDisbNum, tDisbNum, sDisbNum;
    // Flags trimmed: an empty flag is a blank one.
    QString cPayFlag, tPayFlag, sPayFlag;
    std::array<QString, 3> payFlag;
    // True when every one of the 27 amounts is zero: the receipt paid no tax.
    bool paidNoTax() const;
};

// The bill's pay flags, trimmed.
struct BillFlags {
    QString cPayFlag, tPayFlag, sPayFlag;
    std::array<QString, 3> payFlag;
};

enum class LookupStatus { Found, NotOnFile, AlreadyVoided, IncompleteAdjustment };

struct VoidLookup {
    LookupStatus status = LookupStatus::NotOnFile;
    QDate voidedOn;                 // AlreadyVoided: the void row's VDate
    VoidReceipt receipt;
    std::optional<BillFlags> bill;  // none when the bill is not on file
    int refunds = 0;                // TCRefund rows of the receipt
    bool refundsDistributed = false;
};

// Reads the receipt, its earlier void (a void row, or the receipt's own void
// date), its bill (and the bill's versions
// when adjusted) and its refunds. A refund counts as distributed unless its
// id is the tax year followed by "00".
VoidLookup lookUpReceipt(const QString &recnum, const QString &currentTaxYear);

// The figures of the window's boxes.
struct VoidAmounts {
    std::array<Money, 9> part{};    // face + discount + penalty per part, Funds::parts() order
    Money countyTotal, municipalTotal, schoolTotal, total;
    Money amount;                   // the 27 amounts and the overage
};
VoidAmounts voidAmounts(const VoidReceipt &r);
// "***  Overpayment of 12.00 tendered  ***", the underpayment form, or "".
QString tenderedText(Money overage);

// The columns of the bill a void changes and what each becomes, in the
// order they are written. Only what the receipt set is reset; a receipt
// that paid no tax changes nothing. Under whichever body flag holds "I", the
// installments the receipt paid go back to unpaid and the flag stays "I"
// while another installment is still paid.
QList<std::pair<QString, QString>> flagResets(const VoidReceipt &r, const BillFlags &bill);

// What a void does to the receipt's refunds when none of them is
// distributed: the main edition stamps them with the void date, the school
// edition deletes them.
enum class UndistributedRefunds { Stamp, Delete };

struct VoidRequest {
    QString recnum;
    QString reason;        // as typed
    QDate voidDate;        // as typed
    QDate entered;         // the day of the void
    QString currentTaxYear;
    UndistributedRefunds refunds = UndistributedRefunds::Stamp;
};

struct VoidResult {
    QString error;         // why nothing was written
    bool ok() const { return error.isEmpty(); }
};

// In one transaction: the bill's flags, the negated void row, the receipt's
// void date, and its refunds when none is distributed (stamped or deleted,
// as the request says; read again inside the transaction). The
// receipt is read again inside the transaction, so a receipt voided in the
// meantime is refused. All or nothing.
VoidResult voidReceipt(const VoidRequest &request);

} // namespace voiding
