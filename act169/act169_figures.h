#pragma once
// The figures of the monthly report to the taxing districts, computed from
// the database for one month of the tax year: the levy as it stood when the
// month began, the month's changes to the duplicate, and the month's
// collections with the remittances of each taxing body. Only reads.
#include <QDate>
#include <QString>
#include <array>
#include <stdexcept>
#include <vector>
#include "money.h"

namespace act169 {

// The nine funds in report order; the county owns 0-2, the municipality 3-6,
// the school 7-8.
enum Fund { County, Library, C1Face, Twp, S1Face, S2Face, S3Face, School, Sch1Face, FundCount };
enum class Body { County = 0, Municipal = 1, School = 2 };

using PerFund = std::array<Money, FundCount>;
using PerBody = std::array<Money, 3>;

// The first fund and the number of funds of a body.
struct FundRange {
    int first;
    int count;
};
FundRange fundsOf(Body body);
// Sum of a figure over a range of funds.
Money sumOver(const PerFund &figure, int first, int count);
Money sumOver(const PerFund &figure, Body body);

// The month a report covers: January belongs to the year after the tax year.
struct ReportMonth {
    int month = 0;        // 1..12
    QString reportYear;   // four digits
    QDate firstDay;
    QDate lastDay;
};
// Null-dated when the month is not 1..12 or the tax year is not a year.
ReportMonth reportMonth(int month, const QString &taxYear);

// One distribution of the month to one body.
struct Remittance {
    int disbNum = 0;
    QDate disbDate;
    Money amount;      // county, municipality: net of voids; school: without them
    Money voidAmount;  // school only: the voids filed under the distribution
    bool hasVoids = false;
};

struct RemittanceList {
    std::vector<Remittance> entries; // distribution-number order
    int voidCount = 0;               // school: entries with void rows
    // The rows a list needs on page 2: entries, and for the school its voids.
    int rowsNeeded() const { return static_cast<int>(entries.size()) + voidCount; }
};

struct ReportFigures {
    PerFund originalDuplicate{};   // as first billed; no bills sum to zero
    PerFund addedBefore{};
    PerFund adjustedBefore{};
    PerFund faceCollectedBefore{};
    PerFund addedInMonth{};
    PerFund increasesInMonth{};
    PerFund reductionsInMonth{};   // zero or below per body
    PerFund deletionsInMonth{};    // zero or below
    PerFund faceCollectedInMonth{};
    PerFund discountInMonth{};     // zero or below
    PerFund penaltyInMonth{};
    PerBody overageInMonth{};      // overages and refunds
    std::array<RemittanceList, 3> remittances; // by Body
};

// A row of the data that the report cannot be computed over; what() names it.
class FigureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every figure of every body for the month. Throws FigureError for a
// distribution date row with no date or a number that is not a number, and
// for an adjusted bill with no bill row; DbError when a statement fails.
ReportFigures computeFigures(const ReportMonth &month, const QString &taxYear);

} // namespace act169
