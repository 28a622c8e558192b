#pragma once
// The returns proof: every bill that still owes county or municipal tax or a
// municipal installment, one line a bill, then the totals block and the four
// summary blocks. The counts, amounts and lines are computed apart from any
// surface; one routine draws the report on the printer or the preview.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>
#include "money.h"
#include "returnbill.h"

class PrintSurface;

namespace returnsproof {

using returns::ReturnBill;

// The heading texts, fixed-width as printed.
struct Captions {
    QString district, ward;
    QString municipalityName; // 30, left-aligned
    QString municipalityKind; // 8, right-aligned: "Township", "Borough" or "City"
    QString specialTaxName;   // 10, right-aligned; blanks without a special tax
    QString specialFaceLabel; // "Face", or four blanks
    QString schoolSpecialName; // S1TaxName of the collector's Millfile row
};
// "Township" for 'T', "Borough" for 'B', "City" for anything else.
QString municipalityWord(const QString &btFlag);
Captions captionsFor(const QString &district, const QString &ward, const QString &twpboro, const QString &btFlag,
                     const std::optional<QString> &specialTax);
Captions loadCaptions();

// The walk: bills with a blank county or municipal flag or an open
// installment, in BillNo order (a bill flagged adjusted without its version
// has no amounts).
bool walkSelects(const ReturnBill &bill);
struct Rules;
std::vector<ReturnBill> loadWalk(const Rules &rules);
// The walk as it is read: each bill is handed to `visit` in turn, until
// `visit` returns false.
using Walk = std::function<void(const std::function<bool(const ReturnBill &)> &visit)>;
// The same bills as loadWalk, read as they are drawn: a preview that stops
// at its ninth page reads no further.
Walk streamWalk(const Rules &rules);
// Whether a bill of the walk gets a line. Needs its amounts.
bool isReturned(const ReturnBill &bill);

// The installment group, and the full-payment group it excludes.
bool inFullPaymentGroup(const ReturnBill &bill);
bool inInstallmentGroup(const ReturnBill &bill);

struct Totals {
    int returns = 0, county = 0, municipal = 0, fullPayment = 0, installment = 0;
    std::array<int, 3> installmentCount{};
    Money countyFace, countyPenalty, libraryFace, libraryPenalty, countySpecialFace, countySpecialPenalty;
    Money municipalFace, municipalPenalty;
    Money special1Face, special1Penalty, special2Face, special2Penalty, special3Face, special3Penalty;
    Money fullPaymentFace, fullPaymentPenalty;
    std::array<Money, 3> installmentFace{}, installmentPenalty{};
    // The school tax, where an edition totals it (full payments and installments).
    int school = 0;
    Money schoolFace, schoolPenalty, schoolSpecialFace, schoolSpecialPenalty;

    // Adds one returned bill.
    void add(const ReturnBill &bill);
    Money totalFace() const;
    Money totalPenalty() const;
};

// ---- lines (134 characters) ----
QStringList headingLines(const Captions &c, int page, const QDate &today);
QString returnLine(const ReturnBill &bill);
QStringList totalsLines(const Totals &t);
// Columns 0-61 of a bill line: number, installment mark, control, map, name.
QString lineStart(const ReturnBill &bill);
// An amount under "#,###,###.##" (a bill line) and "###,###,###.##" (the totals).
QString lineAmount(Money m);
QString totalAmount(Money m);
// Whether the county group is owed.
bool countyOwed(const ReturnBill &bill);

// One boxed block: a title, a count and two lines of amounts in up to three columns.
struct Block {
    QString title;
    int count = 0;
    QString head1, head2, headTotal = QStringLiteral("Total");
    bool hasColumn2 = false;
    QString face1, face2, faceTotal, penalty1, penalty2, penaltyTotal;
};
QString summaryAmount(Money m);
// The county and municipal blocks of the upper row.
Block countyBlock(const Totals &t);
Block municipalBlock(const Totals &t, const Captions &c);
// Two rows of two blocks, in Arial 9, from four lines below the position.
void drawBlocks(PrintSurface &s, const Block &upperLeft, const Block &upperRight, const Block &lowerLeft,
                const Block &lowerRight);
// The four boxed blocks below the totals, on the same page.
void drawSummaryPage(PrintSurface &s, const Totals &t, const Captions &c);

// What an edition decides: which bills the walk reads and which get a line,
// how a bill is totalled, the lines and the summary blocks.
struct Rules {
    bool (*walkSelects)(const ReturnBill &);
    bool (*isReturned)(const ReturnBill &);
    void (*add)(Totals &, const ReturnBill &);
    QString (*returnLine)(const ReturnBill &);
    QStringList (*headingLines)(const Captions &, int, const QDate &);
    QStringList (*totalsLines)(const Totals &);
    void (*summaryPage)(PrintSurface &, const Totals &, const Captions &);
    bool previewStopsAtPageNine;
};
const Rules &mainRules();
inline std::vector<ReturnBill> loadWalk() { return loadWalk(mainRules()); }

// ---- the run ----
using Progress = std::function<void(const ReturnBill &)>;
enum class RunEnd { Complete, IntegrityStop, PageLimit };
// Draws the report. The preview numbers its pages with ReportPageNo, leaves
// an empty line under each heading and stops at its ninth page of lines.
// Stops before a bill flagged adjusted without its version. The caller ends
// the page or job.
RunEnd drawReturnsProof(PrintSurface &s, const Captions &c, const Walk &walk, bool preview, Totals &totals,
                        const Progress &progress = {}, const Rules &rules = mainRules());
RunEnd drawReturnsProof(PrintSurface &s, const Captions &c, const std::vector<ReturnBill> &walk, bool preview,
                        Totals &totals, const Progress &progress = {}, const Rules &rules = mainRules());

} // namespace returnsproof
