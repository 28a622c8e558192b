/*
 * Produces the adjustment report in three sections: added bills (TCAdds rows joined to their
 * TCMaster bill), adjusted bills and exonerated bills (TCAdjust rows split on AdjFlag 'X').
 * loadSections only captures the date range and sort; each section's query runs when
 * drawAdjustmentReport invokes it. The query hands one BillEntry at a time to a visitor, which
 * returns false to stop. Each entry pairs a previous and an adjusted Version, from which
 * billBlock, figures and changedFunds build the lines and SectionTotals builds the sums. The
 * heading callback reads which section is being drawn, so a page break repeats the right column
 * heading.
 */
#include "adjreport_engine.h"

#include <QSqlQuery>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "fundamounts.h"
#include "millfile.h"
#include "printsurface.h"
#include "reportoutput.h"
#include "reportfields.h"

using reportfields::blanks;
using reportfields::breakBeforeBlock;
using reportfields::placed;
using reportfields::rightFixed;

namespace adjreport {

namespace {

// Width of the rule and column-heading lines.
constexpr int kWidth = 164;
const QString kAssessment = QStringLiteral("###,###,##0");
const QString kAmount = QStringLiteral("$#,###,##0.00");

QString ass(qint64 v) { return FormatRightJustified(v, kAssessment); }
QString amt(Money v) { return FormatRightJustified(v, kAmount); }

// ---- reading ----

const QStringList &masterColumns()
{
    // Built once on first use. The fund columns from Funds::parts() are appended so that versionOf
    // can read a TCMaster row as well as a TCAdjust row.
    static const QStringList c = QStringList{"Control", "BillNo", "Name",     "Map3",     "Map4",   "Map5",
                                             "MapRef",  "CPayFlag", "TPayFlag", "SPayFlag", "CAddrFlag", "CoOwner",
                                             "Addr1",   "Addr2",  "City",     "State",    "ZipCode", "Assland",
                                             "AssImpr"}
                                 + Funds::parts();
    return c;
}

// Example: ("m", {"Control", "BillNo"}) gives "m.Control, m.BillNo".
QString prefixed(const QString &table, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns) out << table + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

QString text(const QSqlQuery &q, const char *column) { return q.value(QLatin1String(column)).toString(); }

// Reads the first nine entries of Funds::parts() by name, matching Version's nine funds. Any row
// that carries Assland, AssImpr and those columns will do.
Version versionOf(const QSqlQuery &q)
{
    Version v;
    v.land = q.value(QStringLiteral("Assland")).toLongLong();
    v.impr = q.value(QStringLiteral("AssImpr")).toLongLong();
    for (int i = 0; i < 9; ++i) v.funds[i] = Money::fromDb(q.value(Funds::parts()[i]));
    return v;
}

MailingAddress addressOf(const QSqlQuery &q)
{
    return {text(q, "Name"), text(q, "CoOwner"), text(q, "Addr1"), text(q, "Addr2"),
            text(q, "City"), text(q, "State"),   text(q, "ZipCode")};
}

// The bill's fields from its TCMaster row (current row of q), its name and
// address from its latest address change when it has one.
void fillBill(BillEntry &b, const QSqlQuery &q, const QString &rowBillNo)
{
    b.control = text(q, "Control");
    b.billNo = text(q, "BillNo");
    b.map3 = text(q, "Map3");
    b.map4 = text(q, "Map4");
    b.map5 = text(q, "Map5");
    b.mapRef = text(q, "MapRef");
    b.cPayFlag = text(q, "CPayFlag");
    b.tPayFlag = text(q, "TPayFlag");
    b.sPayFlag = text(q, "SPayFlag");
    // Any CAddrFlag other than "A" (after trimming) takes the bill's own name and address. "A"
    // takes the TCAddress row with the highest AddrID for the row's bill number.
    if (text(q, "CAddrFlag").trimmed() != QLatin1String("A")) {
        b.address = addressOf(q);
        return;
    }
    QSqlQuery a = runQuery(QStringLiteral("SELECT Name, CoOwner, Addr1, Addr2, City, State, ZipCode FROM TCAddress "
                                          "WHERE BillNo = ? ORDER BY AddrID DESC LIMIT 1"),
                           {rowBillNo});
    // With no such row the address stays empty, and drawAdjustmentReport stops the run at this
    // bill.
    if (a.next()) b.address = addressOf(a);
}

// Copies the section's own row; for the added section, that is the TCMaster row itself.
void fillProgress(BillEntry &b, const QSqlQuery &q)
{
    b.rowControl = text(q, "Control");
    b.rowMap3 = text(q, "Map3");
    b.rowMap4 = text(q, "Map4");
    b.rowMap5 = text(q, "Map5");
    b.rowName = text(q, "Name");
    b.rowBillNo = text(q, "BillNo");
}

// A value that does not parse as an ISO date is formatted as a null QDate.
QString dateText(const QVariant &v) { return toScreenDate(fromIsoDate(v.toString()).value_or(QDate())); }

// Sort tails chosen from fixed texts; no value goes into them.
QString addedOrder(Order o)
{
    // Each tail ends in BillNo, and readAdded appends d.rowid as the last key.
    switch (o) {
    case Order::Control: return QStringLiteral("m.Control, m.BillNo");
    case Order::Map: return QStringLiteral("m.Map3, m.Map4, m.Map5, m.BillNo");
    case Order::Name: return QStringLiteral("m.Name COLLATE NOCASE, m.BillNo");
    case Order::Bill: return QStringLiteral("m.BillNo");
    case Order::MapRef: return QStringLiteral("m.MapRef, m.BillNo");
    }
    return {};
}

// The tails end in AdjNo, so several adjustments of one bill come out in their numbered order.
QString adjustOrder(Order o, SectionKind kind)
{
    switch (o) {
    case Order::Control: return QStringLiteral("a.Control, a.BillNo, a.AdjNo");
    case Order::Map: return QStringLiteral("a.Map3, a.Map4, a.Map5, a.BillNo, a.AdjNo");
    case Order::Name:
        // Adjusted bills stand under the name of their latest address change.
        return kind == SectionKind::Adjusted ? QStringLiteral("Name2 COLLATE NOCASE, a.BillNo, a.AdjNo")
                                             : QStringLiteral("a.Name COLLATE NOCASE, a.BillNo, a.AdjNo");
    case Order::Bill: return QStringLiteral("a.BillNo, a.AdjNo");
    case Order::MapRef: return QStringLiteral("a.MapRef, a.BillNo, a.AdjNo");
    }
    return {};
}

// Example: kInRange.arg('d') gives the two-placeholder test on d.AdjDate, comparing only its first
// ten characters. The range list binds the from and to dates, both inclusive.
const QString kInRange = QStringLiteral("substr(%1.AdjDate, 1, 10) >= ? AND substr(%1.AdjDate, 1, 10) <= ?");

void readAdded(const QVariantList &range, Order order, const std::function<bool(BillEntry &&)> &visit)
{
    // The added bills lead the join: led by the bills, SQLite would walk the
    // whole duplicate in the order's index to spare itself a sort of a few rows.
    // Bills added twice keep the order they were added in.
    QSqlQuery q = runQuery(QStringLiteral("SELECT %1, d.Reason AS AddReason, d.AdjDate AS AddDate FROM TCAdds d "
                                          "CROSS JOIN TCMaster m ON d.BillNo = m.BillNo WHERE %2 ORDER BY %3, d.rowid")
                               .arg(prefixed(QStringLiteral("m"), masterColumns()), kInRange.arg(QLatin1Char('d')),
                                    addedOrder(order)),
                           range);
    while (q.next()) {
        BillEntry b;
        fillProgress(b, q);
        fillBill(b, q, b.rowBillNo);
        // The added version is the TCMaster row itself. Previous stays all zeros and adjNo stays
        // 0, so the net column equals the whole adjusted tax.
        b.adjusted = versionOf(q);
        b.reason = text(q, "AddReason");
        b.adjDate = dateText(q.value(QStringLiteral("AddDate")));
        // A false return from the visitor ends the reading here.
        if (!visit(std::move(b))) return;
    }
}

void readAdjusted(const QVariantList &range, Order order, SectionKind kind,
                  const std::function<bool(BillEntry &&)> &visit)
{
    // This flag decides both the row filter below and which side of the entry the TCAdjust row
    // fills.
    const bool exonerated = kind == SectionKind::Exonerated;
    QString sql = QStringLiteral("SELECT a.Control, a.BillNo, a.AdjNo, a.Name, a.Map3, a.Map4, a.Map5, a.Reason, "
                                 "a.AdjDate, a.Assland, a.AssImpr, %1")
                      .arg(prefixed(QStringLiteral("a"), Funds::parts()));
    // Name2 is selected only for the non-exonerated Name order, the one case in which adjustOrder
    // sorts by it. The two must stay in step, or the query names a column it never selected.
    if (order == Order::Name && !exonerated)
        sql += QStringLiteral(", COALESCE((SELECT c.Name FROM TCAddress c WHERE c.BillNo = a.BillNo "
                              "ORDER BY c.AddrID DESC LIMIT 1), a.Name) AS Name2");
    // A blank or missing flag is not an exoneration.
    sql += QStringLiteral(" FROM TCAdjust a WHERE %1 AND %2 ORDER BY %3")
               .arg(kInRange.arg(QLatin1Char('a')),
                    exonerated ? QStringLiteral("TRIM(COALESCE(a.AdjFlag, '')) = 'X'")
                               : QStringLiteral("TRIM(COALESCE(a.AdjFlag, '')) <> 'X'"),
                    adjustOrder(order, kind));
    QSqlQuery q = runQuery(sql, range);
    // The bill is looked up by control number, not by bill number.
    const QString masterSql =
        QStringLiteral("SELECT %1 FROM TCMaster WHERE Control = ?").arg(masterColumns().join(QStringLiteral(", ")));
    while (q.next()) {
        BillEntry b;
        fillProgress(b, q);
        b.adjNo = q.value(QStringLiteral("AdjNo")).toInt();
        b.reason = text(q, "Reason");
        b.adjDate = dateText(q.value(QStringLiteral("AdjDate")));
        const Version row = versionOf(q);
        // Kept statements: the section reads one bill and one earlier version per row.
        const PreparedRead mRead(masterSql, {b.rowControl});
        QSqlQuery &m = *mRead;
        const bool hasMaster = m.next();
        if (hasMaster) {
            fillBill(b, m, b.rowBillNo);
        } else {
            // A row without its bill still prints, from its own keys and name.
            b.control = b.rowControl;
            b.billNo = b.rowBillNo;
            b.map3 = b.rowMap3;
            b.map4 = b.rowMap4;
            b.map5 = b.rowMap5;
            b.address = MailingAddress{b.rowName, {}, {}, {}, {}, {}, {}};
        }
        // For an exoneration the row is the version being replaced. Adjusted stays all zeros, so
        // the net column shows the whole tax removed.
        if (exonerated) {
            b.previous = row;
        } else {
            b.adjusted = row;
            // Previous is the latest earlier adjustment of the same bill, else the TCMaster row,
            // else zeros. For example, for AdjNo 3 with adjustments 1 and 2 on file, adjustment 2
            // is the previous version.
            const PreparedRead pRead(QStringLiteral("SELECT Assland, AssImpr, %1 FROM TCAdjust WHERE BillNo = ? AND "
                                                    "AdjNo < ? ORDER BY AdjNo DESC LIMIT 1")
                                         .arg(Funds::parts().join(QStringLiteral(", "))),
                                     {b.rowBillNo, b.adjNo});
            QSqlQuery &p = *pRead;
            if (p.next()) b.previous = versionOf(p);
            else if (hasMaster) b.previous = versionOf(m);
        }
        if (!visit(std::move(b))) return;
    }
}

// ---- lines ----

QString paidText(const QString &flag, const char *body)
{
    // Example: flag "D" with body "County" gives "***  County Paid at Discount  ***" fitted to 35
    // columns. Any other flag gives 35 blanks, which keeps the caption columns in place.
    const QString f = flag.trimmed();
    const char *how = f == QLatin1String("D")   ? "Discount"
                      : f == QLatin1String("F") ? "Face"
                      : f == QLatin1String("P") ? "Penalty"
                                                : nullptr;
    if (!how) return blanks(35);
    return fixedText(QStringLiteral("***  %1 Paid at %2  ***").arg(QLatin1String(body), QLatin1String(how)), 35);
}

// Columns 1-98 of the line of each part, in the printed order: the part's
// index in Funds::parts() and its caption; `paid` holds the county, township
// and school paid-at texts (blank in the totals).
struct FundLine {
    int part;
    QString caption;
};
// The printed order differs from the Funds::parts() order: the county special caption on part 2
// prints before LIBRARY on part 1, so each line keeps its part index. Special captions are
// right-justified into ten columns just before a colon.
std::vector<FundLine> fundLines(const Captions &c, const std::array<QString, 3> &paid)
{
    const auto special = [](const QString &name) { return placed(98, {{63, rightFixed(name, 10)}, {73, ":"}}); };
    return {{0, placed(98, {{2, paid[0]}, {67, "COUNTY:"}})},
            {2, special(c.countySpecial)},
            {1, placed(98, {{66, "LIBRARY:"}})},
            {3, placed(98, {{2, paid[1]}, {65, rightFixed(c.municipalWord, 8)}, {73, ":"}})},
            {4, special(c.municipalSpecial[0])},
            {5, special(c.municipalSpecial[1])},
            {6, special(c.municipalSpecial[2])},
            {7, placed(98, {{2, paid[2]}, {67, "SCHOOL:"}})},
            {8, special(c.schoolSpecial)}};
}

// Only parts whose amounts differ get a line. In the totals this compares section sums, so changes
// in one part that cancel out across bills print no line. A paid text appears only when its line
// prints.
QStringList changedFunds(const Version &prev, const Version &adj, const Captions &c, const std::array<QString, 3> &paid)
{
    QStringList out;
    for (const FundLine &f : fundLines(c, paid)) {
        const Money p = prev.funds[f.part], a = adj.funds[f.part];
        if (p == a) continue;
        out << f.caption + amt(p) + blanks(26) + amt(a) + blanks(1) + amt(a - p);
    }
    return out;
}

// Columns 75-164 of a block's main line and of the totals line.
QString figures(const Version &prev, const Version &adj)
{
    // Net is the adjusted tax less the previous tax, so a reduction prints negative.
    return ass(prev.land) + blanks(1) + ass(prev.impr) + blanks(1) + amt(prev.tax()) + blanks(2) + ass(adj.land)
           + blanks(1) + ass(adj.impr) + blanks(1) + amt(adj.tax()) + blanks(1) + amt(adj.tax() - prev.tax());
}

QString rule() { return QString(kWidth, QLatin1Char('-')); }

} // namespace

// The sum of all nine fund amounts; the land and improvement assessments do not enter it.
Money Version::tax() const
{
    Money sum;
    for (const Money &m : funds) sum += m;
    return sum;
}

QString orderCaption(Order order)
{
    switch (order) {
    case Order::Control: return QStringLiteral("Control Number Order");
    case Order::Map: return QStringLiteral("Map Number Order");
    case Order::Name: return QStringLiteral("Name Order");
    case Order::Bill: return QStringLiteral("Bill Number Order");
    case Order::MapRef: return QStringLiteral("Map Ref. Number Order");
    }
    return {};
}

QString sectionTitle(SectionKind kind)
{
    switch (kind) {
    case SectionKind::Added: return QStringLiteral("ADDED BILLS");
    case SectionKind::Adjusted: return QStringLiteral("ADJUSTED BILLS");
    case SectionKind::Exonerated: return QStringLiteral("EXONERATED BILLS");
    }
    return {};
}

// Compares without trimming, so a flag such as "T " gives "CITY".
QString municipalWordFor(const QString &btFlag)
{
    if (btFlag == QLatin1String("T")) return QStringLiteral("TOWNSHIP");
    if (btFlag == QLatin1String("B")) return QStringLiteral("BOROUGH");
    return QStringLiteral("CITY");
}

// Reads the collector row once. The county special caption comes from the county millfile row and
// the school special from the row of the collector's district and ward; each is blank when its row
// is missing.
Captions loadCaptions()
{
    const reportfields::Collector col = reportfields::loadCollector();
    Captions c;
    c.district = col.district;
    c.ward = col.ward;
    c.municipality = col.municipality;
    c.municipalWord = municipalWordFor(col.btFlag);
    const auto taxName = [](const std::optional<MillfileRow> &row) { return row ? row->s1TaxName.trimmed() : QString(); };
    c.countySpecial = taxName(millfile::readCountyRow());
    c.schoolSpecial = taxName(millfile::readRow(col.district, col.ward));
    // Only the first three special taxes are used; when there are fewer, the rest stay blank.
    for (int i = 0; i < col.specialTaxes.size() && i < 3; ++i) c.municipalSpecial[i] = col.specialTaxes[i];
    return c;
}

// The range and order are captured by value because the queries run later, when
// drawAdjustmentReport calls each section after this function has returned.
std::vector<Section> loadSections(const QDate &from, const QDate &to, Order order)
{
    const QVariantList range = {toIsoDate(from), toIsoDate(to)};
    using Visit = std::function<bool(BillEntry &&)>;
    return {{SectionKind::Added, [range, order](const Visit &visit) { readAdded(range, order, visit); }},
            {SectionKind::Adjusted,
             [range, order](const Visit &visit) { readAdjusted(range, order, SectionKind::Adjusted, visit); }},
            {SectionKind::Exonerated,
             [range, order](const Visit &visit) { readAdjusted(range, order, SectionKind::Exonerated, visit); }}};
}

// Three lines: the date, title and page; the district, ward, municipality, range and order
// caption; and a blank line.
QStringList pageHeading(const HeadingData &h, int page, const QDate &today)
{
    const Captions &c = h.captions;
    return {QStringLiteral("Date: ") + toScreenDate(today) + blanks(45)
                + QStringLiteral("Tax Collector Real Estate Adjustment Report") + blanks(50) + QStringLiteral("Page: ")
                + FormatRightJustified(page, QStringLiteral("###0")),
            fixedText(c.district, 2) + QLatin1Char('-') + fixedText(c.ward, 1) + blanks(1)
                + fixedText(c.municipality, 30) + blanks(27) + QStringLiteral("Transactions From ")
                + h.startText.trimmed() + QStringLiteral(" To ") + h.endText.trimmed() + blanks(39)
                + rightFixed(orderCaption(h.order), 21),
            QString()};
}

// Four lines: a rule of '=', the section title over the two assessment groups, the column
// captions, and another rule.
QStringList columnHeading(SectionKind kind)
{
    const QString equals(kWidth, QLatin1Char('='));
    return {equals,
            fixedText(sectionTitle(kind), 16) + blanks(58) + QStringLiteral("-------- Previous Assessment --------")
                + blanks(2) + QStringLiteral("-------- Adjusted Assessment --------") + blanks(10)
                + QStringLiteral("Net"),
            placed(kWidth, {{1, "Control #"},
                            {24, "Name"},
                            {47, "Map #"},
                            {63, "Bill #"},
                            {71, "Adj"},
                            {82, "Land"},
                            {94, "Impr"},
                            {109, "Tax"},
                            {121, "Land"},
                            {133, "Impr"},
                            {148, "Tax"},
                            {159, "Change"}}),
            equals};
}

QStringList billBlock(const BillEntry &b, const Captions &c)
{
    // An entry without an address prints blank name and address lines; drawAdjustmentReport stops
    // before drawing such an entry.
    const MailingAddress a = b.address.value_or(MailingAddress{});
    QStringList out;
    out << blanks(42) + b.mapRef;
    out << blanks(1) + fixedText(b.control, 6) + blanks(4) + fixedText(a.name, 30) + blanks(1)
               + fixedText(b.map3 + QLatin1Char('-') + b.map4 + QLatin1Char('-') + b.map5, 20) + blanks(1)
               + fixedText(b.billNo, 5) + blanks(3) + FormatRightJustified(b.adjNo, QStringLiteral("##")) + blanks(1)
               + figures(b.previous, b.adjusted);
    // The co-owner and address lines print only when they are not blank, so blocks differ in
    // height.
    for (const QString &line : {a.coOwner, a.addr1, a.addr2})
        if (!line.trimmed().isEmpty()) out << blanks(11) + line;
    // The address has no zip extension, so the city line ends with the zip code.
    out << blanks(11) + a.city.trimmed() + QStringLiteral(", ") + a.state + QStringLiteral(".  ") + a.zipCode;
    out << QStringLiteral(" Reason:   ") + fixedText(b.reason, 30) + blanks(1) + fixedText(b.adjDate, 10);
    // The paid texts go to the county, municipal and school fund lines, in that order.
    out << changedFunds(b.previous, b.adjusted, c,
                        {paidText(b.cPayFlag, "County"), paidText(b.tPayFlag, "Township"),
                         paidText(b.sPayFlag, "School")});
    out << QString() << rule();
    return out;
}

void SectionTotals::add(const BillEntry &b)
{
    ++count;
    // The pair list lets one body add the bill's previous version into the previous sums and its
    // adjusted version into the adjusted sums.
    for (auto [sum, v] : {std::pair<Version *, const Version *>{&previous, &b.previous}, {&adjusted, &b.adjusted}}) {
        sum->land += v->land;
        sum->impr += v->impr;
        for (int i = 0; i < 9; ++i) sum->funds[i] += v->funds[i];
    }
}

// The paid columns are blank here because the totals belong to no single bill.
QStringList sectionTotals(const SectionTotals &t, const Captions &c)
{
    QStringList out;
    out << QString()
        << QStringLiteral("           Total Transactions: ") + FormatRightJustified(t.count, QStringLiteral("###,##0"))
               + QStringLiteral("                         Total Tax: ") + figures(t.previous, t.adjusted)
        << QString();
    out << changedFunds(t.previous, t.adjusted, c, {blanks(35), blanks(35), blanks(35)});
    out << QString() << rule();
    return out;
}

QString noAdjustmentsLine() { return blanks(67) + QStringLiteral("***  NO ADJUSTMENTS FOUND  ***"); }

RunEnd drawAdjustmentReport(PrintSurface &s, const HeadingData &h, const std::vector<Section> &sections, bool preview,
                            const Progress &progress)
{
    setReportFont(s, QStringLiteral("Courier New"), preview ? 8 : 7, true);
    if (preview) appState().ReportPageNo = 1;
    SectionKind current = SectionKind::Exonerated; // the no-adjustments page is headed so
    // The heading callback reads current by reference, so a page break inside a section repeats
    // that section's column heading.
    ReportPages pages(s, 2000, [&] {
        reportfields::drawLines(s, pageHeading(h, preview ? appState().ReportPageNo : s.page(), Clock::today()));
        reportfields::drawLines(s, columnHeading(current));
    }, preview);
    const auto breakBefore = [&](const QStringList &lines) { breakBeforeBlock(pages, s, lines.size(), 2000); };
    // Stays false until the first bill of any section begins the first page.
    bool started = false;
    for (const Section &section : sections) {
        bool any = false;
        std::optional<RunEnd> stop;
        SectionTotals totals;
        // A surface that aborts (a preview closed) stops the reading.
        section.bills([&](BillEntry &&b) {
            if (!any) {
                any = true;
                // current is set first so the heading drawn here carries the new section's title.
                // The first section with rows starts the first page; later sections go through
                // pages.heading().
                current = section.kind;
                if (started) pages.heading();
                else pages.start();
                started = true;
            }
            // Progress is reported before the address check, so the display names the bill that
            // stops the run.
            if (progress) progress(b);
            if (!b.address) {
                // The stopping bill is neither added to the totals nor drawn.
                stop = RunEnd::IntegrityStop;
                return false;
            }
            totals.add(b);
            const QStringList block = billBlock(b, h.captions);
            breakBefore(block);
            reportfields::drawLines(s, block);
            // Returning false on an aborted surface stops the section's query.
            return !s.isAborted();
        });
        if (stop) return *stop;
        // An abort ends the run as Complete, skipping the totals and any later sections.
        if (s.isAborted()) return RunEnd::Complete;
        // A section without rows prints neither a heading nor totals.
        if (!any) continue;
        // The totals lines are built twice: once to size the page break and once to draw them.
        breakBefore(sectionTotals(totals, h.captions));
        reportfields::drawLines(s, sectionTotals(totals, h.captions));
    }
    // No section had a row: the report is one page, headed as exonerated, with the no-adjustments
    // line after a blank line.
    if (!started) {
        pages.start();
        s.writeLine(QString());
        s.writeLine(noAdjustmentsLine());
    }
    return RunEnd::Complete;
}

} // namespace adjreport
