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
std::vector<ReturnBill> loadWalk();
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

    // Adds one returned bill.
    void add(const ReturnBill &bill);
    Money totalFace() const;
    Money totalPenalty() const;
};

// ---- lines (134 characters) ----
QStringList headingLines(const Captions &c, int page, const QDate &today);
QString returnLine(const ReturnBill &bill);
QStringList totalsLines(const Totals &t);

// The four boxed blocks below the totals, on the same page.
void drawSummaryPage(PrintSurface &s, const Totals &t, const Captions &c);

// ---- the run ----
using Progress = std::function<void(const ReturnBill &)>;
enum class RunEnd { Complete, IntegrityStop, PageLimit };
// Draws the report. The preview numbers its pages with ReportPageNo, leaves
// an empty line under each heading and stops at its ninth page of lines.
// Stops before a bill flagged adjusted without its version. The caller ends
// the page or job.
RunEnd drawReturnsProof(PrintSurface &s, const Captions &c, const std::vector<ReturnBill> &walk, bool preview,
                        Totals &totals, const Progress &progress = {});

} // namespace returnsproof
