/*
 * Produces the change-of-address report. loadChanges reads the TCAddress rows dated in a range, in
 * the chosen sort, and for each change fetches its TCMaster row and checks for a TCAdds row.
 * changeBlock turns one change into lines and carries the last shown control number between calls,
 * so consecutive changes of one bill show its keys and first-billed address only once.
 * drawAddressReport heads each page and draws the blocks in the loaded order.
 */
#include "addrreport_engine.h"

#include <QSqlQuery>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "printsurface.h"
#include "reportfields.h"
#include "reportoutput.h"

using reportfields::blanks;
using reportfields::breakBeforeBlock;
using reportfields::rightFixed;

namespace addrreport {

namespace {

// Count of dashes in each rule line drawn by rule().
constexpr int kWidth = 103;

QString text(const QSqlQuery &q, const char *column) { return q.value(QLatin1String(column)).toString(); }

// TCAddress and TCMaster rows both carry these eight column names, so one reader serves both the
// change and the bill.
Address addressOf(const QSqlQuery &q)
{
    return {text(q, "Name"), text(q, "CoOwner"), text(q, "Addr1"),   text(q, "Addr2"),
            text(q, "City"), text(q, "State"),   text(q, "ZipCode"), text(q, "ZipCode2")};
}

const QString kAddressColumns = QStringLiteral("Name, CoOwner, Addr1, Addr2, City, State, ZipCode, ZipCode2");

// Sort tails chosen from fixed texts; no value goes into them.
QString orderBy(Order o)
{
    // Every tail ends in c.AddrID, so changes with equal keys come out in change-number order. The
    // MapRef tail names m, which exists only when loadChanges adds its TCMaster join.
    switch (o) {
    case Order::MapRef: return QStringLiteral("m.MapRef, c.AddrID");
    case Order::Control: return QStringLiteral("c.Control, c.AddrID");
    case Order::Map: return QStringLiteral("c.Map3, c.Map4, c.Map5, c.AddrID");
    case Order::Name: return QStringLiteral("c.Name COLLATE NOCASE, c.AddrID");
    case Order::Bill: return QStringLiteral("c.BillNo, c.AddrID");
    }
    return {};
}

QString rule() { return QString(kWidth, QLatin1Char('-')); }

} // namespace

QString orderCaption(Order order)
{
    switch (order) {
    case Order::MapRef: return QStringLiteral("Map Ref. Number Order");
    case Order::Control: return QStringLiteral("Control Nummber Order");
    case Order::Map: return QStringLiteral("Map Number Order");
    case Order::Name: return QStringLiteral("Name Order");
    case Order::Bill: return QStringLiteral("Bill Nummber Order");
    }
    return {};
}

// Example: city "Town ", state "PA", zip "12345 " and extension "6789" give "Town, PA.
// 12345-6789". With a blank extension the zip's trailing blanks are kept.
QString cityLine(const Address &a)
{
    QString line = a.city.trimmed() + QStringLiteral(", ") + a.state + QStringLiteral(".  ") + a.zipCode;
    if (!a.zipCode2.trimmed().isEmpty()) {
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
        line += QLatin1Char('-') + a.zipCode2;
    }
    return line;
}

// Only the first ten characters of ADate are compared, so a value with a time after its date still
// matches. Both bounds are inclusive.
std::vector<Change> loadChanges(const QDate &from, const QDate &to, Order order, bool reportableOnly)
{
    // Only the map reference order needs the bill to sort by, and so leaves
    // out a change without one.
    const QString join = order == Order::MapRef ? QStringLiteral(" INNER JOIN TCMaster m ON m.Control = c.Control")
                                                : QString();
    // %1 is the optional join, %2 the optional reportable filter and %3 the sort tail. The two
    // dates are bound as parameters.
    QSqlQuery q = runQuery(
        QStringLiteral("SELECT c.Control, c.BillNo, c.AddrID, c.Map3, c.Map4, c.Map5, c.Name, c.CoOwner, c.Addr1, "
                       "c.Addr2, c.City, c.State, c.ZipCode, c.ZipCode2, c.ADate, c.Reason FROM TCAddress c%1 "
                       "WHERE substr(c.ADate, 1, 10) >= ? AND substr(c.ADate, 1, 10) <= ?%2 ORDER BY %3")
            .arg(join, reportableOnly ? QStringLiteral(" AND TRIM(c.Reportable) = '1'") : QString(), orderBy(order)),
        {toIsoDate(from), toIsoDate(to)});
    std::vector<Change> out;
    while (q.next()) {
        Change c;
        c.control = text(q, "Control");
        c.billNo = text(q, "BillNo");
        c.addrId = q.value(QStringLiteral("AddrID")).toInt();
        c.map3 = text(q, "Map3");
        c.map4 = text(q, "Map4");
        c.map5 = text(q, "Map5");
        c.address = addressOf(q);
        c.date = fromIsoDate(text(q, "ADate")).value_or(QDate());
        c.reason = text(q, "Reason");
        QSqlQuery m = runQuery(
            QStringLiteral("SELECT Control, Map3, Map4, Map5, MapRef, %1 FROM TCMaster WHERE Control = ?").arg(kAddressColumns),
            {c.control});
        if (m.next()) c.bill = Bill{text(m, "Control"), text(m, "Map3"), text(m, "Map4"), text(m, "Map5"),
                                    text(m, "MapRef"), addressOf(m)};
        // Only the validity of the result is tested: any TCAdds row for the control number sets
        // the flag.
        c.billAdded = scalar(QStringLiteral("SELECT 1 FROM TCAdds WHERE Control = ? LIMIT 1"), {c.control}).isValid();
        out.push_back(std::move(c));
    }
    return out;
}

// Six lines: the date, title and page number; the place, range and order caption; a rule; the
// before and after captions; another rule; and a blank line.
QStringList pageHeading(const HeadingData &h, int page, const QDate &today)
{
    return {QStringLiteral("Date: ") + toScreenDate(today)
                + QStringLiteral("                 Tax Collector Real Estate Address Change Report             Page: ")
                + FormatRightJustified(page, QStringLiteral("###0")),
            h.district + QLatin1Char('-') + h.ward + blanks(1) + fixedText(h.municipality, 30)
                + QStringLiteral(" Transactions From ") + h.startText.trimmed() + QStringLiteral(" To ")
                + h.endText.trimmed() + blanks(4) + rightFixed(orderCaption(h.order), 21),
            rule(),
            QStringLiteral("    B E F O R E   C H A N G E                           A F T E R    C H A N G E"),
            rule(),
            QString()};
}

// Example: two changes of control 000123 in a row. The first prints the control, map and map
// reference lines and the bill's address on the left. The second finds lastControl already equal
// and leaves those lines and the left column blank.
QStringList changeBlock(const Change &c, QString &lastControl)
{
    QString control, map, mapRef;
    Address before;
    bool filled = false;
    // The comparison uses the control cut to six columns, the same form stored in lastControl.
    // lastControl is updated whether or not the bill was found.
    if (fixedText(c.control, 6) != lastControl) {
        // A change without its bill shows its own keys and no first-billed address.
        const Bill bill = c.bill.value_or(Bill{c.control, c.map3, c.map4, c.map5, {}, {}});
        control = QStringLiteral("Control #: ") + bill.control;
        map = QStringLiteral("Map #: ") + bill.map3 + QLatin1Char('-') + bill.map4 + QLatin1Char('-') + bill.map5;
        mapRef = QStringLiteral("Map Ref #: ") + bill.mapRef;
        before = bill.address;
        filled = c.bill.has_value();
        lastControl = fixedText(c.control, 6);
    }
    // The first change of a bill added during the year has no address before it.
    if (c.billAdded && c.addrId == 1) {
        before = Address{};
        filled = false;
    }
    // Without this guard, an empty address would still print its ", " and ".  " separators.
    const QString beforeCity = filled ? cityLine(before) : QString();

    // The left column is 50 wide after four blanks, and the right column starts after a two-blank
    // gap.
    const auto pair = [](const QString &left, const QString &right) {
        return blanks(4) + fixedText(left, 50) + blanks(2) + right;
    };
    QStringList out;
    out << blanks(4) + fixedText(control, 30) + QStringLiteral("                      Change #: ")
               + QString::number(c.addrId);
    out << blanks(4) + fixedText(map, 30);
    out << blanks(4) + fixedText(mapRef, 50);
    out << pair(before.name, c.address.name);
    // The co-owner and both address lines print only where either side has text, so a block runs
    // from nine to twelve lines.
    const std::pair<QString, QString> optional[] = {{before.coOwner, c.address.coOwner},
                                                    {before.addr1, c.address.addr1},
                                                    {before.addr2, c.address.addr2}};
    for (const auto &[left, right] : optional)
        if (!left.trimmed().isEmpty() || !right.trimmed().isEmpty()) out << pair(left, right);
    out << pair(beforeCity, fixedText(cityLine(c.address), 50));
    out << QStringLiteral("    Change Date: ") + toScreenDate(c.date)
               + QStringLiteral("                             Reason: ") + c.reason;
    out << QString() << rule() << QString();
    return out;
}

void drawAddressReport(PrintSurface &s, const HeadingData &h, const std::vector<Change> &changes, bool preview,
                       const Progress &progress)
{
    setReportFont(s, QStringLiteral("Courier New"), 9, true);
    if (preview) appState().ReportPageNo = 1;
    // The heading callback runs on each new page. On the preview it takes the page number from
    // ReportPageNo, reset to 1 above; otherwise it takes the surface's own number.
    ReportPages pages(s, 2000, [&] {
        reportfields::drawLines(s, pageHeading(h, preview ? appState().ReportPageNo : s.page(), Clock::today()));
    }, preview);
    pages.start();
    // Six blanks start the comparison, so the first change with a non-blank control shows its
    // bill's keys.
    QString lastControl = blanks(6);
    for (const Change &c : changes) {
        if (progress) progress(c);
        const QStringList block = changeBlock(c, lastControl);
        // The page break is decided from the whole block's line count before any of the block is
        // drawn.
        breakBeforeBlock(pages, s, block.size(), 2000);
        reportfields::drawLines(s, block);
    }
}

} // namespace addrreport
