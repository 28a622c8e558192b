#pragma once
// The left-for-collection report: every bill whose county or municipal tax,
// or one of whose installments, is still unpaid, with the unpaid face and
// penalty per tax and totals per page, section and report. The rows are read
// once per section into plain values; what a bill shows and what it adds to
// the totals come from one routine, so the totals are the sum of the lines.
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>
#include "money.h"

class PrintSurface;

namespace lfcreport {

struct MailingAddress {
    QString name, coOwner, addr1, addr2, city, state, zipCode, zipCode2;
};

// The amounts of a bill's current version (its latest adjustment, or itself).
struct Amounts {
    qint64 assTotal = 0;
    Money county, library, c1Face, pCounty, pC1Face;
    Money twp, s1Face, s2Face, s3Face, pTwp, pS1Face, pS2Face, pS3Face;
    std::array<Money, 3> payment{}, penPayment{};
};

struct Bill {
    // As first billed (TCMaster).
    QString billNo, control, district, ward, map3, map4, map5, name, desc1, desc2;
    QString cPayFlag, tPayFlag, sPayFlag;
    std::array<QString, 3> payFlag;
    // None: the bill is flagged as changed but has no address or version row.
    std::optional<MailingAddress> address;
    std::optional<Amounts> amounts;
};

enum class Section { FullPayments, Installments };
QString sectionName(Section s);
QString grandTotalsName();

// The collector's rows the headings and labels read.
struct Collector {
    QString district, ward, municipality, btFlag, county, line1, taxYear;
};
Collector loadCollector();

// Gives every empty or null pay flag of the duplicate a single blank, in one
// transaction. Throws DbError (nothing changed) on failure.
void normalisePayFlags();

// The bills the section examines, in bill number order.
std::vector<Bill> loadSection(Section s);

// ---- what a bill shows and adds ----

bool isBlank(const QString &flag);
// Installments are booked under either pay flag.
bool isInstallmentBill(const Bill &b);

enum class EntryKind { County, Municipal, Installment };
struct TaxEntry {
    EntryKind kind = EntryKind::County;
    QString label;
    Money face, penalty;
    Money total() const { return face + penalty; }
};

// Whether the section lists the bill (it needs its amounts).
bool listed(const Bill &b, Section s);
// The tax lines a listed bill shows in the section, at most two.
std::vector<TaxEntry> taxEntries(const Bill &b, Section s, const QString &btFlag);
// What installment n (0-based) adds to the penalty when unpaid.
Money installmentPenalty(const Amounts &a, int n);

QString municipalLabel(const QString &btFlag);   // "City R/E", "Borough R/E", "Twp R/E"
QString installmentLabel(const QString &btFlag); // "Township R/E", "Borough R/E", "City R/E"
QString returnsHeading(const QString &btFlag);   // "City", "Borough", "Township"

// Map3-Map4-Map5, blank-padded or cut to 15 characters.
QString mapNumberText(const Bill &b);
// Co-owner, street lines that are not blank, then the city line; the rest empty.
std::array<QString, 4> addressLines(const MailingAddress &a);
QString amountText(Money m); // "###,###,###.00"

// The counts and sums of one level (page, section or report).
struct Totals {
    int bills = 0;
    Money countyFace, countyPenalty, municipalFace, municipalPenalty;
    int municipalBills = 0, installmentBills = 0;
    void add(const std::vector<TaxEntry> &entries);
    int returns() const { return municipalBills + installmentBills; }
};

// ---- the run ----

struct RunData {
    Collector collector;
    QDate today;
    std::vector<Bill> fullPayments, installments;
};

enum class RunEnd { Complete, AddressStop, AdjustmentStop };
using Progress = std::function<void(const Bill &)>;

// Draws the whole report on any surface in Arial bold 8 points. The printer
// puts page totals at their fixed place near the foot of the page and
// numbers pages itself; the preview puts them below the last bill and counts
// ReportPageNo. Stops at a bill flagged as changed without its row. The
// caller ends the job.
RunEnd drawLeftForCollection(PrintSurface &s, const RunData &data, bool preview, const Progress &progress = {});

} // namespace lfcreport
