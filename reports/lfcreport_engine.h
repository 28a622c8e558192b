#pragma once
// The left-for-collection report: every bill whose county or municipal tax,
// or one of whose installments, is still unpaid, with the unpaid face and
// penalty per tax and totals per page, section and report. The rows are read
// once per section into plain values; what a bill shows and what it adds to
// the totals come from one routine, so the totals are the sum of the lines.
// The editions differ in which bills each section selects, the tax lines a
// bill gets and the lines of the totals (a Profile); the pages are the same.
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
    QString assTotal; // as stored: a stored fraction keeps its digits
    Money county, library, c1Face, pCounty, pC1Face;
    Money twp, s1Face, s2Face, s3Face, pTwp, pS1Face, pS2Face, pS3Face;
    Money school, sch1Face, pSchool, pSch1Face;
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

struct Profile;
const Profile &mainProfile();

// The bills the section examines, in bill number order.
std::vector<Bill> loadSection(Section s, const Profile &profile = mainProfile());
// The same, one bill at a time while `visit` returns true, so a report can
// draw its first page before the last bill is read. Throws DbError.
void forEachBill(Section s, const Profile &profile, const std::function<bool(const Bill &)> &visit);

// ---- what a bill shows and adds ----

bool isBlank(const QString &flag);
// Installments are booked under either pay flag.
bool isInstallmentBill(const Bill &b);

enum class EntryKind { County, Municipal, School, Installment };
inline constexpr std::size_t kEntryKinds = 4;
struct TaxEntry {
    EntryKind kind = EntryKind::County;
    QString label;
    Money face, penalty;
    Money total() const { return face + penalty; }
};

// An installment still open.
bool anyUnpaid(const Bill &b);
Money countyFace(const Amounts &a);    // county tax and its special
Money municipalFace(const Amounts &a); // municipal tax and its three specials
// The lines of each tax: unpaid face, and what the penalty period adds.
TaxEntry countyEntry(const Amounts &a);
TaxEntry municipalEntry(const Amounts &a, const QString &label);
// The installments still open, with each one's penalty.
TaxEntry installmentEntry(const Bill &b, const QString &label);
// Bills paid by installments with one still open, under either flag.
QString installmentsOpenWhere();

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

// The counts and sums of one level (page, section or report), per kind of
// tax line.
struct Totals {
    int bills = 0;
    std::array<Money, kEntryKinds> face{}, penalty{};
    std::array<int, kEntryKinds> billsWith{};
    void add(const std::vector<TaxEntry> &entries);
    Money faceOf(const std::vector<EntryKind> &kinds) const;
    Money penaltyOf(const std::vector<EntryKind> &kinds) const;
    int billsWithAny(const std::vector<EntryKind> &kinds) const;
};

// A line of the totals blocks: its label and the kinds of tax line it adds.
struct TotalsLine {
    QString label;
    std::vector<EntryKind> kinds;
};

// What an edition's report selects and shows.
struct Profile {
    // The condition on TCMaster that selects the section's bills.
    QString (*sectionWhere)(Section);
    bool (*listed)(const Bill &, Section);
    std::vector<TaxEntry> (*taxEntries)(const Bill &, Section, const QString &btFlag);
    // Where a tax line's label starts.
    double labelX;
    std::vector<TotalsLine> (*totalsLines)(const QString &btFlag);
    // The returns summary under the totals: its heading and the kinds it counts.
    TotalsLine (*returnsSummary)(const QString &btFlag);
};

// ---- the run ----

// Gives a section's bills to `visit` in order until it returns false.
using BillSource = std::function<void(Section, const std::function<bool(const Bill &)> &visit)>;

struct RunData {
    Collector collector;
    QDate today;
    BillSource bills;
    const Profile *profile = &mainProfile();
};
// The bills straight from the database as the report draws them.
BillSource databaseBills(const Profile &profile);

enum class RunEnd { Complete, AddressStop, AdjustmentStop };
using Progress = std::function<void(const Bill &)>;

// Draws the whole report on any surface in Arial bold 8 points. The printer
// puts page totals at their fixed place near the foot of the page and
// numbers pages itself; the preview puts them below the last bill and counts
// ReportPageNo. Stops at a bill flagged as changed without its row. The
// caller ends the job. Throws DbError when the bills cannot be read.
RunEnd drawLeftForCollection(PrintSurface &s, const RunData &data, bool preview, const Progress &progress = {});

} // namespace lfcreport
