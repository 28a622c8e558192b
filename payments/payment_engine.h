#pragma once
// What a payment computes, apart from the payment window: the pay period of
// each taxing body for a date received, what each part of a bill costs in
// those periods, the installments, the amount to pay for the parts ticked,
// the judgement of the amount tendered against the tolerance, and the one
// all-or-nothing write of an accepted payment.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include "appstate.h"
#include "fundamounts.h"
#include "money.h"

struct BillRow;

namespace payment {

// Taxing bodies in the order of the pay flags: C, T, S.
enum Body { County = 0, Municipal = 1, School = 2 };
inline constexpr int kBodies = 3;
inline constexpr int kParts = 9;        // FundAmounts parts, Funds::parts() order
inline constexpr int kInstallments = 3;

// The taxing body of part 0..8: three county, four municipal, two school.
Body bodyOfPart(int part);

// ---- Editions ------------------------------------------------------------

// What sets the two editions' payments apart: the main edition books the
// installments on the municipal part and knows one bank ('B'); the school
// edition books them on the school part (its municipal part is always paid
// whole) and knows two banks ('B' and 'F'). 'T' is the taxpayer in both.
struct EditionRules {
    Body installmentBody = Municipal;
    QString bankFlags = QStringLiteral("TB");
};
EditionRules editionRules(Edition edition);

// ---- Settings ------------------------------------------------------------

// The collector's Millfile row as the payment window uses it, with what the
// window's layout depends on from the county's row, tbl_Twpboro and Spectax.
struct PaymentSettings {
    Edition edition = Edition::Main;
    QString district, ward;
    // BillCounty, BillTwp, BillSchool: "E" the early dates, anything else the late.
    std::array<QString, kBodies> billingTimeFrame;
    std::optional<QDate> discDate, penDate, lateDiscDate, latePenDate;
    // Payment1Date..Payment3Date (main edition), LatePayment1Date..3 (school).
    std::array<std::optional<QDate>, kInstallments> installmentDue;
    Money tolerance;

    double countyMills = 0, countySpecialMills = 0; // county row SMR, S1MR
    QString countySpecialName;                      // county row S1TaxName, trimmed
    double libraryMills = 0, twpMills = 0, schoolMills = 0; // LMR, TMR, SMR
    QString schoolSpecialName;                      // collector's S1TaxName, trimmed
    QString btFlag;                                 // tbl_Twpboro.BTFlag
    QStringList specialTaxNames;                    // Spectax Desc1 in TaxKey order, trimmed, at most 3
    QStringList states;                             // tbl_States in stored order
};

// Reads the settings of the collector of tbl_District's first row. Throws
// DbError when tbl_District is empty or the collector's Millfile row is missing.
PaymentSettings loadPaymentSettings(Edition edition = Edition::Main);

// Which bodies levy a tax here (their part box is shown and ticked at load).
struct BodiesLevied {
    bool county = false, municipal = false, school = false;
    bool library = false, countySpecial = false, schoolSpecial = false;
    bool installments = false; // the installment frame: the installment body's rate not 0
};
BodiesLevied bodiesLevied(const PaymentSettings &s);

// ---- Pay periods ---------------------------------------------------------

// 'D' discount, 'F' face, 'P' penalty, one per body.
using PayPeriods = std::array<QChar, kBodies>;

// On or before the discount date: 'D'; else on or after the penalty date:
// 'P'; else 'F'. A missing date matches neither test.
QChar payPeriodFor(const QDate &received, const std::optional<QDate> &discDate, const std::optional<QDate> &penDate);
PayPeriods payPeriodsFor(const QDate &received, const PaymentSettings &s);
// "DISCOUNT", "FACE", "PENALTY".
QString periodCaption(QChar period);

// ---- The bill ------------------------------------------------------------

// What a payment needs of a bill: its current amounts (the last version of an
// adjusted bill) and the pay flags of its TCMaster row.
struct BillForPayment {
    QString billNo, control;
    int adjNo = 0;
    QString name, map3, map4, map5;
    FundAmounts amounts;                          // current version
    std::array<Money, kInstallments> installment; // Payment1..3 (current version)
    std::array<Money, kInstallments> penInstallment; // PenPayment1..3 (current version)
    // Pay flags of TCMaster, trimmed (a null flag reads empty).
    QString cPayFlag, tPayFlag, sPayFlag;
    std::array<QString, kInstallments> instFlag;
    // Totals of the bill as first billed (TCMaster), for the look-up's rules.
    Money masterCountyTotal, masterTwpTotal, masterSchoolTotal;
};
BillForPayment billForPayment(const BillRow &row);

// ---- Amounts due ---------------------------------------------------------

struct AmountsDue {
    std::array<Money, kParts> shown{};    // each part at its body's period
    std::array<Money, kParts> discount{}; // D - face in the discount period, else 0
    std::array<Money, kParts> penalty{};  // P - face in the penalty period, else 0
    std::array<Money, kBodies> bodyTotal{};
    Money total;
    bool operator==(const AmountsDue &) const = default;
};
AmountsDue amountsDue(const FundAmounts &bill, const PayPeriods &periods);

struct InstallmentsDue {
    Body body = Municipal;                            // the part they belong to
    bool shown = false;                               // Payment1 above zero
    std::array<Money, kInstallments> amount{};        // face, or with penalty
    std::array<QChar, kInstallments> period{};        // 'F' or 'P'
    std::array<QString, kInstallments> paidFlag;      // the stored flags
    std::array<bool, kInstallments> paid{};           // flag not blank
    int next = -1;                                    // first unpaid, -1 when all paid
    bool nextLate = false;                            // the next one is due with penalty
    QString caption;                                  // "FACE", "PENALTY", "PAID IN FULL"
    std::optional<QDate> dueDate;                     // of the next unpaid
    bool operator==(const InstallmentsDue &) const = default;
};
// What installment n costs after its due date: its amount with penalty, never
// less than its face (a bill row without a penalty amount owes the face).
Money lateInstallment(const BillForPayment &bill, int n);
InstallmentsDue installmentsDue(const QDate &received, const BillForPayment &bill, const PaymentSettings &s);

// ---- Part selection ------------------------------------------------------

struct Selection {
    std::array<bool, kBodies> body{};      // chkCounty, chkTwp, chkSchool
    std::array<bool, kInstallments> inst{}; // chkPay1..3
    bool anyInstallment() const { return inst[0] || inst[1] || inst[2]; }
    bool anyBody() const { return body[0] || body[1] || body[2]; }
    bool operator==(const Selection &) const = default;
};

enum class Box { County, Twp, School, Pay1, Pay2, Pay3 };

// The choice after one box changed: unticking the school part (and, in the
// main edition, the municipal part) drops the installments; an installment
// needs its body's part (inst.body), an unpaid box, the one before it chosen
// or paid, and a bill with installments.
Selection afterChange(Selection s, Box changed, const InstallmentsDue &inst);
// With the installments' part ticked on a bill with an installment already
// paid and none chosen, the earliest unpaid installment is chosen.
Selection withNextInstallment(Selection s, const InstallmentsDue &inst);

// The bodies a payment charges and books: the ticked ones, less a part
// already paid; the installments' part counts as paid only once paid whole
// (its installments, when ticked, are charged one by one). The amount box and
// the receipt both follow it, so what is asked for is what is booked.
std::array<bool, kBodies> chargedBodies(const BillForPayment &bill, const InstallmentsDue &inst, const Selection &s);

// The look-up's rules. A bill is paid in full when every levied body's flag
// is set; the installments' body needs all three installments once its flag
// is 'I' (the school edition's municipal part counts whenever flagged).
bool paidInFull(const BillForPayment &bill, const BodiesLevied &levied, Body installmentBody);
// The parts whose box the look-up disables and unticks (outside a refund on a
// bill paid in full): paid, with a first-billed amount to have paid.
std::array<bool, kBodies> closedParts(const BillForPayment &bill, Body installmentBody);

// What the window shows in the amount box for the choice: what the receipt
// would book (parts already paid add nothing).
Money amountToPay(const BillForPayment &bill, const AmountsDue &due, const InstallmentsDue &inst,
                  const Selection &s);

// ---- The receipt ---------------------------------------------------------

// How one payment is booked on its receipt.
struct ReceiptLines {
    FundAmounts amounts;                            // face, discount (<= 0), penalty (>= 0)
    std::array<Money, kInstallments> payment{};     // installment faces paid
    std::array<Money, kInstallments> penPayment{};  // installment penalties paid
    // One character each; a blank for what this receipt does not pay.
    QChar cPayFlag = ' ', tPayFlag = ' ', sPayFlag = ' ';
    std::array<QChar, kInstallments> payFlag{QChar(' '), QChar(' '), QChar(' ')};
    // What the lines were worked out from: the bodies whose money they take
    // (chargedBodies) and the bill's pay flags C, T, S, Pay1..3 as looked up.
    // The accept checks them against the bill as it stands.
    std::array<bool, kBodies> charged{};
    std::array<QString, kBodies + kInstallments> lookedUpFlags;
    // The cash the lines stand for: every fund column summed (installments
    // are inside the face and penalty of their body's first part).
    Money cash() const;
    bool operator==(const ReceiptLines &) const = default;
};

// The flags of the ticked parts and the amounts of the charged ones at the
// periods of the date received. With `paidInFullRefund` the flags stay and
// every amount is 0.
ReceiptLines receiptLinesFor(const BillForPayment &bill, const AmountsDue &due, const InstallmentsDue &inst,
                             const PayPeriods &periods, const Selection &s, bool paidInFullRefund);
// What the ticked parts cost: the receipt's cash before the refund rule.
Money totalDue(const BillForPayment &bill, const AmountsDue &due, const InstallmentsDue &inst,
               const PayPeriods &periods, const Selection &s);

// ---- The amount tendered -------------------------------------------------

enum class Tender {
    Exact,            // written without a question
    Overage,          // above the total, within the tolerance: ask, keep as overage
    Refund,           // above the total beyond the tolerance: ask, refund the excess
    Underage,         // below the total, within the tolerance: ask, keep as (negative) overage
    OutsideTolerance  // below the total beyond the tolerance: refused
};
struct TenderJudgement {
    Tender kind = Tender::Exact;
    Money difference; // tendered - total due; the whole amount on a paid-in-full refund
};
// A negative tolerance counts as none.
TenderJudgement judgeTender(Money tendered, Money totalDue, Money tolerance, bool paidInFullRefund);

// ---- Small rules of the entry boxes -------------------------------------

// "C" -> "CASH", "CH" -> "CHECK # ", "MO" -> "MONEY ORDER " (upper-cased,
// trimmed); anything else unchanged. Leaving the check box.
QString checkShortcut(const QString &text);
// Accept's own rule: only "C" becomes "CASH"; "CH" and "MO" stay as typed.
QString cashShortcut(const QString &text);

// The amount box holds the amount formatted "$###,###,##0.00" in at most
// `boxLength` characters: a wider amount ($1,000,000,000,000 and up in the
// 20 of the payment window) is refused, never cut.
bool amountFitsBox(Money amount, int boxLength);
QString amountTooLargeText(int boxLength);
// Every other box a collector types an amount into takes the payment
// window's amounts: below $1,000,000,000,000 either way.
bool typedAmountFits(Money amount);
// $999,999,999,999.99
Money largestTypedAmount();
// The payment window's message for the box of that name ("County", "Refund").
QString typedAmountTooLargeText(const QString &box);
// "O" (any case, blanks around) asks for the owner as payor.
bool isOwnerShortcut(const QString &payor);

// The reply to "Enter the number of receipts to print:".
struct CopiesReply {
    enum Kind { Empty, NotNumeric, OutOfRange, Copies } kind = Empty;
    int copies = 0;
};
// Rounded half to even; 0 to 9 accepted.
CopiesReply readReceiptCopies(const QString &reply);

// ---- Accepting -----------------------------------------------------------

// The date of entry as yyyymmdd and the running number modulo 10000 as "0000".
QString receiptNumber(const QDate &entered, qint64 running);

// Everything one accepted payment writes, as plain values.
struct PaymentRequest {
    // The bill (its current version).
    QString billNo, control;
    int adjNo = 0;
    QString name, map3, map4, map5;
    QDate received;  // RDate
    QDate entered;   // the day of entry, for the receipt number
    Selection selection;
    ReceiptLines lines;
    Money tendered;
    Money overage;   // kept overage (negative for an underage)
    Money refund;    // refunded excess
    QString payor, payorAddr1, payorAddr2, payorCity, payorState, payorZip, payorZip2;
    QString checkText;
    QChar bankFlag = 'T'; // 'T' taxpayer, a bank's code of editionRules()
    Edition edition = Edition::Main;
    bool paidInFullRefund = false; // the bill's flags are left alone
    // Posts only on a bill untouched: every ticked part and every installment
    // unpaid when the payment is written (the mortgage import).
    bool unpaidOnly = false;
};

// A request on the bill's current version: its number, control, version,
// name and map parts set; what is paid and by whom left to fill in.
PaymentRequest requestForBill(const BillForPayment &bill);

struct AcceptResult {
    QString recnum; // the receipt written
    QString error;  // why nothing was written
    bool paidMeanwhile = false; // refused: a part it charges was paid since the look-up
    bool ok() const { return error.isEmpty() && !recnum.isEmpty(); }
};

// Checks the request, then in one transaction: the bill's pay flags (not on
// a paid-in-full refund), the counter, the receipt row. The receipt number and
// the bill's flags as they stand are read and checked before anything is
// written: a part the request charges that another writer has paid meanwhile
// refuses the payment (paidMeanwhile). All or nothing.
AcceptResult acceptPayment(const PaymentRequest &r);

} // namespace payment
