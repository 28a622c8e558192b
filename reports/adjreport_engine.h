#pragma once
// The adjustment report: the bills added, adjusted and exonerated in a range
// of adjustment dates, each beside the version it replaced, with the totals
// of each section. The rows are read once per run into plain values; the
// lines are built from them apart from any surface; one routine draws the
// report on the printer or the preview.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>
#include "money.h"
#include "reportorder.h"

class PrintSurface;

namespace adjreport {

using Order = ReportOrder;
QString orderCaption(Order order);

// Assessment and the nine parts' face amounts of one version of a bill.
struct Version {
    qint64 land = 0, impr = 0;
    std::array<Money, 9> funds{}; // Funds::parts() order
    Money tax() const;
};

struct MailingAddress {
    QString name, coOwner, addr1, addr2, city, state, zipCode;
};

// One bill block: the row the section read and the bill it belongs to.
struct BillEntry {
    // What the progress display shows: the section's own row.
    QString rowControl, rowMap3, rowMap4, rowMap5, rowName, rowBillNo;
    // The bill (its TCMaster row).
    QString control, billNo, map3, map4, map5, mapRef;
    QString cPayFlag, tPayFlag, sPayFlag;
    // Name and address: the latest address change, or the bill's own. None:
    // the bill is flagged as changed but has no change row.
    std::optional<MailingAddress> address;
    int adjNo = 0;
    QString reason, adjDate; // the date as mm/dd/yyyy
    Version previous, adjusted;
};

enum class SectionKind { Added, Adjusted, Exonerated };
QString sectionTitle(SectionKind kind);

// One section, read as it is drawn: each bill is handed to `visit` in its
// order, until `visit` returns false.
struct Section {
    SectionKind kind = SectionKind::Added;
    std::function<void(const std::function<bool(BillEntry &&)> &visit)> bills;
};

// The captions of the report, read once per run.
struct Captions {
    QString district, ward, municipality;
    QString municipalWord;                       // "TOWNSHIP", "BOROUGH" or "CITY"
    QString countySpecial, schoolSpecial;        // blank when none
    std::array<QString, 3> municipalSpecial;     // blank where none
};
Captions loadCaptions();
// "TOWNSHIP" for "T", "BOROUGH" for "B", "CITY" for anything else.
QString municipalWordFor(const QString &btFlag);

// The three sections of the range, both days included; each reads its rows
// when it is drawn.
std::vector<Section> loadSections(const QDate &from, const QDate &to, Order order);

// ---- lines (164 characters) ----

struct HeadingData {
    Captions captions;
    QString startText, endText; // as the date boxes hold them
    Order order = Order::Name;
};
QStringList pageHeading(const HeadingData &h, int page, const QDate &today);
QStringList columnHeading(SectionKind kind);
// The block of one bill; needs its address.
QStringList billBlock(const BillEntry &bill, const Captions &c);

// The sums of a section.
struct SectionTotals {
    int count = 0;
    Version previous, adjusted;
    void add(const BillEntry &bill);
};
QStringList sectionTotals(const SectionTotals &t, const Captions &c);
QString noAdjustmentsLine();

// ---- the run ----

using Progress = std::function<void(const BillEntry &)>;
enum class RunEnd { Complete, IntegrityStop };

// Draws the whole report: sections with rows in order, the no-adjustments
// page when none has any. The font is Courier New bold, 7 points on paper and
// 8 on the preview; page numbers are the surface's own, or ReportPageNo on
// the preview. Stops before a bill without its address change row. The
// caller ends the page or job.
RunEnd drawAdjustmentReport(PrintSurface &s, const HeadingData &h, const std::vector<Section> &sections,
                            bool preview, const Progress &progress = {});

} // namespace adjreport
