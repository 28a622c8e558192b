#pragma once
// What the distribution reports share: the rows of one distribution, the
// distribution's number check and period, the fixed-width fields of the
// lines, and the one run that draws a report on any surface. Each report
// (municipal, county, school) supplies its lines and totals through
// DistributionReport.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>
#include "fundamounts.h"
#include "money.h"
#include "reportfields.h"

class PrintSurface;

namespace distreport {

// One TCDistribution or TCVoidDistribution row, as the reports read it.
struct DetailRow {
    QString billNo;
    int adjNo = 0;
    QString control, recNum, name, map3, map4, map5;
    FundAmounts funds;              // the 27 columns in Funds::columns() order
    std::array<Money, 3> payment{}; // Payment1..3: face paid on each installment
    std::array<Money, 3> penPayment{};
    QString cPayFlag, tPayFlag, sPayFlag;
    std::array<QString, 3> payFlag; // Pay1Flag..Pay3Flag

    Money fund(const char *column) const;
};

// The printed rows of one distribution of one taxing body. A receipt whose
// void is in the same distribution is in neither list; the flags say whether
// the section's selection had rows at all (a section whose rows were all
// skipped still prints its totals).
struct DistributionRows {
    std::vector<DetailRow> receipts, voids;
    bool receiptsSelected = false;
    bool voidsSelected = false;
};

// 'C', 'T' or 'S'.
DistributionRows loadDistributionRows(QChar body, const QString &disbId);
// Which rows are printed, from the two selections in report order.
DistributionRows printedRows(std::vector<DetailRow> receipts, std::vector<DetailRow> voids);

// A distribution's printed rows as they are read. Each section hands its
// rows in report order to the visitor until it returns false, and says
// whether its selection had rows at all. The voids section is asked after
// the receipts.
using RowVisitor = std::function<bool(const DetailRow &)>;
struct RowFeed {
    std::function<bool(const RowVisitor &)> receipts;
    std::function<bool(const RowVisitor &)> voids;
};
// The rows already read.
RowFeed feedOf(const DistributionRows &rows);
// The same rows read as they are drawn: the voids at once (they are few),
// the receipts one at a time, so a long report is drawn while it is read.
RowFeed streamDistributionRows(QChar body, const QString &disbId);

// The body's distributions ('RE' rows of tbl_DisbDates), in number order.
struct DistributionDate {
    int number = 0;
    QDate date;
};
std::vector<DistributionDate> distributionDates(QChar body);

// The period a distribution covers, mm/dd/yyyy: from the previous
// distribution's date (03/01 of the tax year for the first) to its own.
struct Period {
    QString from, to;
};
Period distributionPeriod(const std::vector<DistributionDate> &dates, int number, const QString &taxYear);

// The typed distribution number: not a number, outside 1 to the last, or the number.
enum class NumberCheck { Ok, NotNumeric, OutOfRange };
struct CheckedNumber {
    NumberCheck result = NumberCheck::NotNumeric;
    int value = 0;
};
CheckedNumber checkDistributionNumber(const QString &typed, int last);
QString numberMessage(NumberCheck result, int last);

// The collector's heading data, read once per run, and the fields and line
// drawing every column report shares.
using reportfields::Collector;
using reportfields::loadCollector;
using reportfields::blanks;
using reportfields::placed;
using reportfields::drawLines;
using reportfields::writeWithinPage;

// ---- fixed-width fields ----

QString rule(int width = 149);
QString amountField(Money value);      // "#,###,###.00", 12 wide
QString countField(qint64 value);      // "###,##0", 7 wide
QString pageField(int page);           // "###0", 4 wide
// Bill number with its two-digit version behind a dash when adjusted; 11 wide.
QString billField(const QString &billNo, int adjNo);
QString mapField(const DetailRow &row); // Map3-Map4-Map5, 15 wide
// Bill, control, map, receipt and name: the first 85 characters of a detail line.
QString detailKeys(const DetailRow &row);
// Amount fields one blank apart.
QString amounts(std::initializer_list<Money> values);
// The five amount columns of a detail or totals line.
QString fiveAmounts(Money a, Money b, Money c, Money d, Money e);
// "  Summary Totals:      " and the like with the count and " Transactions".
QString countLine(const QString &label23, qint64 count);
// The six lines that close a section: empty, rule, empty, the line, empty, rule.
QStringList totalsBlock(const QString &line);
// A 64-character totals label followed by the count and 14 blanks.
QString totalsLead(const QString &label64, qint64 count);
extern const QString kSectionTotalsLabel;
extern const QString kGrandTotalsLabel;

// The column captions and rules of the summary blocks.
namespace summary {
extern const QString kDiscFacePenTotal, kDiscFacePenTotalRule, kFourDashes;
extern const QString kFace, kFaceRule, kOneDash;
extern const QString kFaceDiscTotal, kFaceDiscTotalRule, kFacePenTotal, kFacePenTotalRule, kThreeDashes;
}
// n empty lines.
QStringList emptyLines(int n);

// A discount or penalty block of a summary: empty lines, its count line, an
// empty line, two caption lines, one line per tax (the face paid in the
// period, the report's discount or penalty, the two added), the rule and the
// total line of the totals given.
struct PeriodLine {
    QString label;
    Money face, other;
};
QStringList periodBlock(int emptyBefore, const QString &title, int count, const QString &caps, const QString &capsRule,
                        const QList<PeriodLine> &lines, const QString &totalLabel, Money faceTotal, Money otherTotal);

// ---- the report and its run ----

enum class Surface { Printer, Preview };
enum class Section { Receipts, Voided, GrandTotals };

// The last page: lines from the left edge, then the left column, then the
// right column from where the left one began, each text line at rightX.
struct TotalsPage {
    QStringList top, left, right;
    double rightX = 9000;
};

class DistributionReport {
public:
    virtual ~DistributionReport() = default;
    virtual QStringList heading(Section section, int page, const QDate &today) const = 0;
    virtual QString detailLine(const DetailRow &row) const = 0;
    virtual void clearSectionTotals() = 0;
    virtual void clearGrandTotals() = 0;
    virtual void addToTotals(const DetailRow &row) = 0;
    virtual QString sectionTotalsLine() const = 0;
    virtual TotalsPage grandTotals() const = 0;
};

// Shown before each printed row (voided: the void section).
using Progress = std::function<void(const DetailRow &row, bool voided)>;

// One copy of a distribution report: receipts, voids and the grand totals
// page, with the page breaks of the report's 1500-twip margin. The surface's
// font and ReportPageNo are set here; the caller ends the page or job.
void drawDistributionReport(PrintSurface &s, DistributionReport &report, const DistributionRows &rows,
                            const Progress &progress = {});
// The same, drawing the rows as the feed reads them; a surface that aborts
// (a preview closed) stops the reading.
void drawDistributionReport(PrintSurface &s, DistributionReport &report, const RowFeed &feed,
                            const Progress &progress = {});

void drawTotalsPage(PrintSurface &s, const TotalsPage &page);

} // namespace distreport
