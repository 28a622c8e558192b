#pragma once
// What the adjustment window computes, apart from the window: a bill's tax
// from its assessment and the rates, the discount-period and penalty-period
// totals of each part, the Act 1 exclusion, the installments (the municipal
// total's in the main edition, the school total's in the school edition) and
// the refund owed on portions already paid. Plain values in, plain values out.
//
// The school edition computes alike but for its installments (kept as typed
// when they make the school total; a paid one never rewritten) and the
// "350" move, which it does not make.
#include <QChar>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include "appstate.h"
#include "fundamounts.h"
#include "money.h"

namespace adjust {

// The nine parts in FundAmounts order.
enum Part { County = 0, Library, C1Face, Twp, S1Face, S2Face, S3Face, School, Sch1Face };
inline constexpr int kParts = 9;
enum Body { CountyBody = 0, TwpBody = 1, SchoolBody = 2 };
Body bodyOf(int part);

// The rates the window reads when it opens: the county's Millfile row, the
// collector's row, the municipality's special taxes. Millages in mills,
// percentages in per cent, each with its decimals.
struct Rates {
    double countyMills = 0, countySpecialMills = 0;    // county row SMR, S1MR
    double countyDiscount = 0, countyPenalty = 0;      // county row SD, SP
    QString countySpecialName;                         // county row S1TaxName, trimmed
    double libraryMills = 0, twpMills = 0;             // LMR, TMR
    double twpDiscount = 0, twpPenalty = 0;            // TD, TP
    double schoolMills = 0, schoolSpecialMills = 0;    // SMR, S1MR
    double schoolDiscount = 0, schoolPenalty = 0;      // SD, SP
    std::optional<QString> schoolFormula, school1Formula; // as stored; nullopt for NULL
    std::optional<double> schoolStebRatio, schoolMarketRatio, school1StebRatio, school1MarketRatio;
    QString schoolSpecialName;                         // collector's S1TaxName, trimmed
    std::array<QString, 3> specialName;                // Spectax Desc1 in TaxKey order, cut to 10; blank when fewer
    std::array<double, 3> specialMills{};
    QString district, ward;
    Edition edition = Edition::Main;

    bool is350() const { return district + ward == QLatin1String("350"); }
    // Whether the municipal specials' discounts and penalties move onto the
    // municipal tax: the main edition's "350" collector only.
    bool movesSpecials() const { return edition == Edition::Main && is350(); }
    // "Y" or NULL: the ratio formula; anything else the plain millage.
    bool schoolByFormula() const;
    // "N": plain; anything else, NULL included, the formula.
    bool schoolSpecialByFormula() const;
    double discountOf(int part) const;
    double penaltyOf(int part) const;
    // The penalty percentage of the body whose money the installments are.
    double installmentPenalty() const { return edition == Edition::School ? schoolPenalty : twpPenalty; }
};

// ---- Rounding and period totals -------------------------------------------

// face - face x percent / 100 and face + face x percent / 100, each rounded
// to cents half toward plus infinity on the exact value.
Money discountTotal(Money face, double percent);
Money penaltyTotal(Money face, double percent);
// mills / 1000 x assessed, in double precision, rounded to cents. A tax
// past the range of Money throws MoneyOverflow, as every figure here does.
Money faceFromMills(qint64 assessed, double mills);
// assessed / stebRatio x marketRatio x mills / 1000, rounded to cents; zero
// when the equalization ratio is missing or not above zero.
Money faceFromFormula(qint64 assessed, std::optional<double> stebRatio, std::optional<double> marketRatio,
                      double mills);

// ---- The assessment and exclusion boxes ------------------------------------

// The boxes that take whole numbers, in the order Accept checks them.
enum WholeBox { AssLandBox = 0, AssImprBox, HSExclusionBox, FSExclusionBox };
inline constexpr int kWholeBoxes = 4;
// The bill keeps each of them, and the assessed total, in a 32-bit column.
inline constexpr qint64 kLargestWhole = 2147483647;

// A box's whole number: digits, with or without thousands separators, from 0
// to kLargestWhole; none for anything else (a fraction, a sign, a blank).
std::optional<qint64> readWholeBox(const QString &text);

// The four values, or the box to mend and why: each a whole number from 0 to
// kLargestWhole, land and improvements together and the two exclusions
// together no more than that either. The box being left is looked at first,
// and a sum past the range sends the collector back to it when it is one of
// that sum's two boxes.
struct AssessmentCheck {
    std::array<qint64, kWholeBoxes> value{};
    int box = -1; // WholeBox to mend; -1 when every value is taken
    QString message;
    bool ok() const { return box < 0; }
};
AssessmentCheck checkAssessment(const std::array<QString, kWholeBoxes> &texts, int boxLeft = AssLandBox);
// The same over values already read (what a save is about to write).
AssessmentCheck checkAssessment(const std::array<qint64, kWholeBoxes> &values, int boxLeft = AssLandBox);

// ---- Installments ----------------------------------------------------------

// What the split needs of the bill: an added bill has no pay flags.
struct InstallmentState {
    bool addedBill = true;
    std::array<bool, 3> paid{};       // Pay1Flag..Pay3Flag not blank
    Money paid1, paid2, paid3;        // Payment1..3 of the version on screen
    // The school edition: what the installment boxes show. The recomputation
    // from the faces keeps them when they make the school total, unless some
    // but not all installments are paid.
    std::optional<std::array<Money, 3>> shown;
    // Face the bill's paid refunds already gave back on the installment body:
    // money of the paid installments the taxpayer no longer has paid.
    Money refunded;
    // PenPayment1..3 of the version on screen: a paid installment keeps the
    // amount with penalty it was charged at (0: not known, worked out).
    std::array<Money, 3> paidWithPenalty{};
    // Some installments paid, not all: the body is not paid in full.
    bool partlyPaid() const;
    Money paidTotal() const;
};

struct Installments {
    std::array<Money, 3> amount{};    // Payment1..3
    std::array<Money, 3> withPenalty{}; // PenPayment1..3
    bool operator==(const Installments &) const = default;
};

// Thirds of the installments' total (installmentTotal) cut down to cents,
// the leftover cents one each from the first. On a bill partly paid by
// installments every paid one stays as it stands and the unpaid ones share
// what the total leaves, the odd cent to the earliest unpaid; when the paid
// ones already exceed the total the unpaid ones are 0. Money refunded from
// the paid ones is owed again by the unpaid ones when the total rises. Each installment's
// amount with penalty is itself plus the penalty percentage given (the
// installment body's, Rates::installmentPenalty).
Installments splitInstallments(Money total, const InstallmentState &state, double penalty);
// What the three installments must add up to: the total, or on a partly
// paid bill the total and what was refunded of the paid installments, or
// what those were paid at when that is more.
Money installmentsOwed(Money total, const InstallmentState &state);
// Installments as typed, with their amounts when paid late.
Installments withPenalties(const std::array<Money, 3> &amounts, double penalty);
// Thirds of an amount with the same leftover rule (the Calculate button).
std::array<Money, 3> thirds(Money total);
// The body whose money the installments are: the municipality's in the main
// edition, the school's in the school edition; and the total they split.
Body installmentBody(Edition edition);
Money installmentTotal(const std::array<Money, kParts> &faces, Edition edition);

// ---- Recomputation -----------------------------------------------------------

struct PeriodTotals {
    std::array<Money, kParts> discount{}, penalty{};
    bool operator==(const PeriodTotals &) const = default;
};

struct BodyTotals {
    Money county, twp, school, grand;
};
BodyTotals bodyTotals(const std::array<Money, kParts> &faces);

struct FaceResult {
    PeriodTotals totals;
    Money schoolTotal;
    Installments installments;
    BodyTotals sums;
};
// Every part's period totals from the faces, whatever the portion ticks and
// whether or not the part has a rate. Then the school total, the
// installments, the "350" move and the totals.
FaceResult computeFromFaces(const std::array<Money, kParts> &faces, const Rates &rates,
                            const InstallmentState &state);

// The "350" collector owes the municipal specials at face in every period;
// their discounts and penalties move onto the municipal tax.
void moveSpecialsOntoTwp(const std::array<Money, kParts> &faces, PeriodTotals &totals);

struct AssessmentInput {
    qint64 land = 0, impr = 0, hsExclusion = 0, fsExclusion = 0;
    std::array<bool, 3> ticked{};          // chkCounty, chkTwp, chkSchool
    bool homestead = false;                // chkHFFlag
    std::array<Money, kParts> faces{};     // what the boxes show now
    PeriodTotals totals;                   // what the last run left
    Money excAmount;                       // what Exc. Amount shows now
    Installments installments;             // what the installment boxes show now
    Money schoolTotal;
    InstallmentState state;
};

struct AssessmentResult {
    qint64 total = 0, hsExclusion = 0, fsExclusion = 0;
    Money excAmount;
    Money excDiscount, excPenalty;         // DExcFace, PExcFace
    std::array<Money, kParts> faces{};
    PeriodTotals totals;
    Money schoolTotal;
    Installments installments;
    BodyTotals sums;
};
// The ticked bodies' faces from the assessment; a part without a rate keeps
// its box, whose face still has its periods; an unticked body keeps its
// boxes and totals. The school face is net of the exclusion.
AssessmentResult computeFromAssessment(const AssessmentInput &in, const Rates &rates);

// The exclusion's own period totals, from its amount in cents.
Money exclusionDiscount(Money excAmount, const Rates &rates);
Money exclusionPenalty(Money excAmount, const Rates &rates);

// ---- Refund of portions already paid ----------------------------------------

// One receipt of the bill that is not voided.
struct PaidReceipt {
    QString recNum;
    std::array<QString, 3> payFlag;        // CPayFlag, TPayFlag, SPayFlag, trimmed
    FundAmounts amounts;                   // as booked, FundAmounts order
    PayorAddress payor;
    std::array<bool, 3> installmentPaid{}; // Pay1Flag..Pay3Flag not blank
    std::array<Money, 3> installment, installmentPenalty; // Payment1..3, PenPayment1..3
};

struct RefundInput {
    FundAmounts old;                       // the version on screen, FundAmounts order
    std::array<Money, kParts> newFaces{};
    PeriodTotals newTotals;
    std::array<bool, 3> ticked{};
    QList<PaidReceipt> receipts;           // in receipt-number order
    // The body whose money the installments are, and the bill's own
    // installment flags (Pay1Flag..Pay3Flag of TCMaster).
    Body installmentBody = TwpBody;
    std::array<bool, 3> installmentsPaid{};
    // What refunds already recorded for the bill gave back on the
    // installment body's first part (its face and penalty columns).
    Money refundedFace, refundedPenalty;
};

struct RefundResult {
    FundAmounts amounts;                   // FundAmounts order
    int receipt = -1;                      // index of the receipt the refund belongs to; -1: none paid
    QString payFlag;                       // that receipt's county pay flag (CPayFlag), trimmed
    Money total() const;
    // The 27 amounts in TCRefundPaid's order (the county special before the library).
    FundAmounts inRefundPaidOrder() const;
};

// Per part: the old total of the period the portion was paid in less the
// new one, split as receipts carry money; never more than the receipts
// actually paid for that part. A body partly paid by installments gives
// back only what its paid installments exceed the new total by, with the
// penalty paid on that money, less what earlier refunds gave back; it is
// booked as the installments were, on the body's first part.
RefundResult computePaidRefunds(const RefundInput &in);

} // namespace adjust
