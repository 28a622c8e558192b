#pragma once
// The receipt distribution apart from its window: the checks of what the
// collector typed for each taxing body, the distribution row a receipt or a
// void gives one body, and the run that writes the rows, the stamps and the
// distribution's dates in one transaction.
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include "fundamounts.h"
#include "money.h"

namespace distribution {

// Taxing bodies in the order the run takes them.
enum Body { County = 0, Municipal = 1, School = 2 };
inline constexpr int kBodies = 3;
inline constexpr std::array<Body, kBodies> kAllBodies = {County, Municipal, School};
inline constexpr int kLastNumber = 99; // the id has room for two digits

// 'C', 'T', 'S': the CTS code and the letter in the column names.
QChar bodyCode(Body b);
// "County", "Twp/Boro/City", "School": the body in the window's messages.
QString bodyWord(Body b);
// The body's distribution id column: CDisbNum, TDisbNum, SDisbNum.
QString disbNumColumn(Body b);
// The body's pay flag column: CPayFlag, TPayFlag, SPayFlag.
QString payFlagColumn(Body b);
// Six blanks: the id of a receipt not yet distributed to a body.
QString notDistributed();
// The tax year followed by the number as "00".
QString disbId(const QString &taxYear, int number);

// Which bodies levy a tax here: a frame and a check box each.
struct Rates {
    double countyMills = 0, countySpecialMills = 0;       // county row SMR, S1MR
    double libraryMills = 0, twpMills = 0, schoolMills = 0; // collector's LMR, TMR, SMR
    std::array<double, 3> specialMills{};                   // Spectax Mill, TaxKey order
    QString schoolSpecialName;                              // collector's S1TaxName
};
std::array<bool, kBodies> bodiesLevied(const Rates &r);

// What both distribution windows read at load.
struct Setup {
    QString district, ward, taxYear; // taxYear: the collector's Millfile row
    Rates rates;
    // The body's last distribution (highest DisbNum), if any.
    struct Last {
        int number = 0;
        QDate disbDate, depositDate;
    };
    std::array<std::optional<Last>, kBodies> last;
};
// Throws DbError when tbl_District is empty or either Millfile row is missing.
Setup loadSetup();

// ---- Checks ---------------------------------------------------------------

// The boxes of one body's frame, as texts.
struct BodyEntries {
    QString disbDate, disbNum, prevDisbDate, prevDisbNum, depositDate;
};
enum class Field { DisbDate, DisbNum, DepositDate };
struct CheckFailure {
    QString message, title;
    Field focus = Field::DisbDate;
};
// Checks one body's entries in the window's order, rewriting the date and
// number boxes as it goes (a rewritten box stays rewritten when a later check
// fails). Returns the first failure.
std::optional<CheckFailure> checkBodyEntries(Body b, BodyEntries &e);

// "There are no COUNTY receipts available ..." for the date as shown.
QString nothingToDistributeMessage(Body b, const QString &disbDate);

// ---- Rows -----------------------------------------------------------------

// A receipt or a void as the run reads it. Flags are kept as stored.
struct MoneyRow {
    QString control, billNo, recnum, name, map3, map4, map5;
    int adjNo = 0;
    FundAmounts amounts;
    std::array<Money, 6> installments{}; // Payment1..3, PenPayment1..3
    std::array<QString, kBodies> payFlag; // CPayFlag, TPayFlag, SPayFlag
    std::array<QString, 3> instFlag;      // Pay1Flag..Pay3Flag
    Money overage, refund;
};

// How the edition builds its rows. The school edition books installments on
// the school tax only, so its municipal rows carry none.
struct RowRules {
    bool municipalInstallments = true;
};

// One row of TCDistribution or TCVoidDistribution.
struct DistributionRow {
    QChar cts;
    QString control, billNo, recnum, name, map3, map4, map5;
    int adjNo = 0;
    FundAmounts amounts;
    std::array<Money, 6> installments{};
    std::array<QString, kBodies> payFlag;  // one blank where the row carries nothing
    std::array<QString, 3> instFlag;
    std::array<QString, kBodies> disbNum;  // the body's id, six blanks for the others
    Money overage, refund;
    bool operator==(const DistributionRow &) const = default;
};

// A blank, empty or missing flag means the receipt paid nothing of that body.
bool isBlankFlag(const QString &flag);
// The overage and refund go on the row of the first body the receipt paid,
// in the order county, municipality, school.
bool carriesOverage(const MoneyRow &row, Body b);
DistributionRow distributionRowFor(const MoneyRow &row, Body b, bool isVoid, const QString &id,
                                   const RowRules &rules = {});

// ---- The run --------------------------------------------------------------

struct BodyPlan {
    bool ticked = false;
    QDate upTo;     // the "Distribute To" date
    int number = 0; // the distribution number
    QDate deposit;
    // The last number the window showed (none: the body's first distribution).
    std::optional<int> shownLast;
};

struct RunRequest {
    QString taxYear;
    std::array<BodyPlan, kBodies> bodies;
    RowRules rules;
};

struct BodyOutcome {
    bool ticked = false;
    int receipts = 0, voids = 0;
    bool distributed() const { return receipts + voids > 0; }
};

struct RunResult {
    std::array<BodyOutcome, kBodies> bodies;
    QString error; // why nothing was written
    bool ok() const { return error.isEmpty(); }
    bool anyDistributed() const;
};

// Told before the rows of each receipt (isVoid false) and each void are written.
using Progress = std::function<void(const QString &recnum, bool isVoid)>;

// Distributes every ticked body in the order county, municipality, school:
// one row and one stamp per receipt and per void not yet distributed to it up
// to its date, then its tbl_DisbDates row. All bodies in one transaction: on
// any failure nothing is written. A body whose last distribution is no longer
// the one shown refuses the whole run.
RunResult runDistribution(const RunRequest &request, const Progress &progress = {});

// The receipt-number bound of a date: yyyymmdd followed by "9999".
QString receiptBound(const QDate &upTo);

// Why a run or a reversal was refused: the body's last distribution in the
// database is not the one the window shows (another run or reversal came
// in between). `nothingDone` ends the text ("Nothing was distributed").
QString lastChangedMessage(Body b, std::optional<int> stored, const QString &nothingDone);

} // namespace distribution
