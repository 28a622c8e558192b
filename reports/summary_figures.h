#pragma once
// The balance summary report's figures, worked out apart from the database
// and the pages: the money rows folded by their pay flags, the passes over the
// bill versions, and every figure of one tax's page.
#include <QString>
#include <array>
#include <vector>
#include "money.h"

namespace summary {

// The nine parts of a bill in their column order.
enum Fund { County, Library, C1Face, Twp, S1Face, S2Face, S3Face, School, Sch1Face, kFunds };
using FundMoney = std::array<Money, kFunds>;

// The taxing bodies whose pay flag selects the money rows of their pages.
enum Body { CountyBody, MunicipalBody, SchoolBody, kBodies };

// The money tables, each read once.
enum Table { Receipts, VoidReceipts, Distributed, VoidDistributed, kTables };
// Pay periods as the flags write them.
enum Period { AtFace, AtDiscount, AtPenalty, kPeriods };

// A count of rows and the sums of their face, discount and penalty columns.
struct Tally {
    int bills = 0;
    FundMoney face{}, discount{}, penalty{};
};

// The rows of one money table that share all six flags, with their sums.
// Flags are trimmed (a null one reads as empty); rows whose flags differ only
// before trimming share a group, as folding would add them alike.
struct FlagGroup {
    std::array<QString, kBodies> payFlag;     // CPayFlag, TPayFlag, SPayFlag
    std::array<QString, 3> installmentFlag;   // Pay1Flag .. Pay3Flag
    int rows = 0;
    FundMoney face{}, discount{}, penalty{};
    std::array<Money, 3> payment{}, penPayment{};
    // Rows whose face parts of the body add up to zero.
    std::array<int, kBodies> zeroValueRows{};
};
using MoneyTables = std::array<std::vector<FlagGroup>, kTables>;

// The fourteen figures of one body: each table by period, and the zero-value
// receipts and void receipts.
struct BodyFigures {
    std::array<std::array<Tally, kPeriods>, kTables> tally{};
    int zeroValueReceipts = 0;
    int zeroValueVoids = 0;
};
BodyFigures bodyFigures(const MoneyTables &tables, Body body);

// Installment payments of one table paid by the due date and later, the three
// installments together: how many were paid, their face and their penalty.
struct InstallmentTally {
    int count = 0;
    Money face, penalty;
};
using InstallmentFigures = std::array<std::array<InstallmentTally, 2>, kTables>; // [table][0 face, 1 penalty]
// The installments of one body: the rows whose pay flag of that body is 'I'.
// The distribution copies installment columns onto every body's row; they
// are money only of the body they were paid to.
InstallmentFigures installmentFigures(const MoneyTables &tables, Body body);

// One adjusted bill: its amounts as billed and its versions in AdjNo order.
struct BillVersion {
    bool exoneration = false; // AdjFlag 'X'
    FundMoney face{};
};
struct AdjustedBill {
    FundMoney billed{};
    std::vector<BillVersion> versions;
};

// The adjustment and exoneration figures, per fund.
struct AdjustmentFigures {
    int versionCount = 0;           // versions that are not 'X' rows, all funds together
    FundMoney adjusted{};           // last non-'X' version less the billed amount, summed
    std::array<int, kFunds> exoneratedCount{};
    FundMoney exoneratedAmount{};   // billed amounts of the bills brought to zero
    FundMoney addBack{};            // what `adjusted` took off those bills
};
// Adds one bill's versions to the figures.
void addAdjustedBill(AdjustmentFigures &figures, const AdjustedBill &bill);

struct DuplicateFigures {
    Tally taxable, nonTaxable, added;
    // Bills whose part of each body is paid in full (at a period, or every
    // installment under that body's flag).
    std::array<int, kBodies> paidBills{};
};

struct Labels {
    QString district, ward;
    QString municipalityName;                 // 30 characters
    QString municipalityKind;                 // "TOWNSHIP", "BOROUGH", "CITY" or blank
    QString countySpecialName, schoolSpecialName;
    std::array<QString, 3> municipalSpecialNames;
};

struct SummaryData {
    Labels labels;
    DuplicateFigures duplicate;
    AdjustmentFigures adjustments;
    std::array<BodyFigures, kBodies> bodies{};
    std::array<InstallmentFigures, kBodies> installments{};
};

// One page of the report: its tax, the body whose money rows it reads, the
// label of its heading (10 characters) and whether it is the page of the
// body's first part, on which its installments are booked (municipal, school).
struct SummaryPage {
    Fund fund = County;
    Body body = CountyBody;
    QString label;
    bool installmentPage = false;
};
// The pages in report order: county, county special, municipal, municipal
// specials, school, school special; a special tax without a name has none.
std::vector<SummaryPage> pagesOf(const Labels &labels);

// A figure line of the receipts or distribution block.
struct MoneyLine {
    bool hasBills = false;
    int count = 0; // as printed: negated on voided lines
    Money face, discount, penalty;
};

// Every figure one page prints.
struct PageFigures {
    int taxableCount = 0;
    Money taxableFace;
    int nonTaxableCount = 0;
    int addedCount = 0;
    Money addedFace;
    Money adjustments;
    int exoneratedCount = 0; // as printed (negated)
    Money exoneratedFace;    // as printed (negated)
    int netDuplicateCount = 0;
    Money netDuplicateFace;

    std::array<MoneyLine, 6> receipts{}; // face, discount, penalty, voided face, discount, penalty
    MoneyLine netReceipts;
    int zeroValueCount = 0;
    int balanceCount = 0;
    Money balanceFace;

    std::array<MoneyLine, 6> distributed{};
    MoneyLine netDisbursed;
    int undisbursedCount = 0;
    Money undisbursedFace;
};
PageFigures pageFigures(const SummaryData &data, const SummaryPage &page);

} // namespace summary
