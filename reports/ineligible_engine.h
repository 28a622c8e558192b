#pragma once
// The ineligible Act 1 report: the installment payers who lose the
// installment option for the next year because at least two of their three
// installments were paid late or not at all, closed by a box of statistics.
// The rows are read once per run; the lateness rule is a plain function; one
// routine draws the report on the printer or the preview.
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>
#include "money.h"

class PrintSurface;

namespace ineligible {

// A receipt that paid some part of the bill and was never voided.
struct Receipt {
    QDate received;
    std::array<QString, 3> payFlag; // "P": paid that installment with penalty
};

struct Bill {
    // As first billed (TCMaster): the progress display and the line's numbers.
    QString billNo, control, map3, map4, map5, name;
    std::array<QString, 3> payFlag;
    std::vector<Receipt> receipts;
    bool addressMissing = false; // flagged as changed without an address row
    // The current version: its name and installments. None: flagged as
    // adjusted without a version row.
    struct Version {
        QString name;
        Money installments; // Payment1 + Payment2 + Payment3
    };
    std::optional<Version> current;
};

// The due dates: the early or late installment dates by the school's billing
// time frame ("E" early), each plus ten days.
struct MillfileDates {
    QString billSchool;
    std::array<QDate, 3> payment, latePayment;
};
std::array<QDate, 3> dueDates(const MillfileDates &m);

// Installments still unpaid on the bill, or paid with penalty by a receipt
// dated after their due date.
int lateCount(const std::array<QString, 3> &billFlags, const std::vector<Receipt> &receipts,
              const std::array<QDate, 3> &due);

struct Collector {
    QString district, ward, municipality, taxYear;
};

// Hands each bill to `visit` in turn, until `visit` returns false.
using BillFeed = std::function<void(const std::function<bool(const Bill &)> &visit)>;

struct RunData {
    Collector collector;
    std::array<QDate, 3> due;
    BillFeed bills;                   // the installment bills in bill number order
    std::function<int()> totEligible; // bills with the Act 1 exclusion accepted
};
// The headings and due dates; the bills are read as the report draws them
// (the bills paid by installments are counted as they come) and the eligible
// bills counted for the statistics after them.
RunData loadRun();

// "2015-2016 Fiscal Year".
QString fiscalYear(const QString &taxYear);
// A quotient as a whole percentage; "0%" when the divisor is zero.
QString percentage(int part, int whole);

enum class RunEnd { Complete, AddressStop, AdjustmentStop };
using Progress = std::function<void(const Bill &)>;

// Draws the list and the statistics in Arial bold, 10 points on paper and 8
// on the preview. The printer puts the statistics on a new page when less
// than 5500 twips are left; the preview draws them after the last line.
// Returns the bills listed through `listedCount`. The caller ends the job.
RunEnd drawIneligibleReport(PrintSurface &s, const RunData &data, bool preview, const Progress &progress = {},
                            int *listedCount = nullptr);

} // namespace ineligible
