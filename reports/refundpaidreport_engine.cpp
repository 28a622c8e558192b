/*
 * Loads the paid real-estate refunds credited in a date range and draws them as a report, one
 * block per refund. loadRefunds reads TCRefundPaid into RefundRow values ordered by bill number,
 * and drawPaidRefunds lays them out in that order before closing with a count and a refund total.
 * ReportPages is handed heading as the routine for each page's top. A block has three columns: the
 * wrapped name and address on the left, the bill, receipt, refund and reason in the middle, and
 * the county, municipal, school and total fund sums on the right.
 */
#include "refundpaidreport_engine.h"

#include <QSqlQuery>
#include <functional>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "printsurface.h"
#include "reportoutput.h"

namespace refundpaid {

namespace {

// Between a name or address and the column beside it.
constexpr double kColumnGap = 100;

QString text(const QSqlQuery &q, const char *column) { return q.value(QLatin1String(column)).toString(); }

// Adds `count` fund amounts starting at index `first`; for example (f, 9, 12) covers indexes 9 to
// 20.
Money sum(const FundAmounts &f, int first, int count)
{
    Money m;
    for (int i = first; i < first + count; ++i) m += f[i];
    return m;
}

// Starts the text one text-width left of x, so it ends at x; x = printableWidth puts it flush with
// the right edge.
void rightAlignedAt(PrintSurface &s, double x, const QString &t)
{
    s.setCurrentX(x - s.textWidth(t));
    s.write(t);
}

// Half the width left over by the text goes on either side; writeLine then moves down a line.
void centred(PrintSurface &s, const QString &t)
{
    s.setCurrentX((s.printableWidth() - s.textWidth(t)) / 2);
    s.writeLine(t);
}

// Leaves Y alone and puts X back at the left edge for whatever is written next.
void ruleAt(PrintSurface &s, double y)
{
    s.setDrawWidth(5);
    s.line(0, y, s.printableWidth(), y);
    s.setCurrentX(0);
}

void heading(PrintSurface &s, const HeadingData &h)
{
    const double w = s.printableWidth();
    s.setFontSize(9);
    s.setBold(false);
    // The date and municipality lines, the page number and the two centred titles all start from
    // this same top.
    const double lineTop = s.currentY();
    s.setCurrentX(0);
    s.writeLine(QStringLiteral("Date: ") + toScreenDate(Clock::today()));
    s.writeLine(fixedText(h.municipality, 30));
    s.setCurrentY(lineTop);
    rightAlignedAt(s, w, QStringLiteral("Page: ") + FormatRightJustified(s.page(), QStringLiteral("###0")));
    s.endLine();
    // Back to the top again, so the centred 11-point titles share their lines with the date and
    // the municipality.
    s.setCurrentY(lineTop);
    s.setFontSize(11);
    s.setBold(true);
    centred(s, QStringLiteral("Tax Collector Paid Real Estate Refunds"));
    centred(s, QStringLiteral("Transactions From ") + h.startText.trimmed() + QStringLiteral(" To ")
                   + h.endText.trimmed());
    s.endLine();
    s.setFontSize(8);
    ruleAt(s, s.currentY());
    s.setCurrentY(s.currentY() + 25);
}

void block(PrintSurface &s, const HeadingData &h, const RefundRow &r)
{
    const double w = s.printableWidth();
    s.setFontSize(8);
    s.setBold(false);
    const double lineTop = s.currentY();
    const auto at = [&](double x, const QString &t, bool ends) {
        s.setCurrentX(x);
        if (ends) s.writeLine(t);
        else s.write(t);
    };
    // A name or address line longer than its column goes on over further
    // lines within it; what stands beside it stays beside its first line.
    const auto row = [&](const QString &leftText, const std::function<void()> &right) {
        const double top = s.currentY();
        // Each wrapped line starts at x = 100 and must end kColumnGap short of the middle column
        // at w / 3.
        const QStringList lines = wrapText(s, leftText, w / 3 - 100 - kColumnGap);
        for (const QString &l : lines) at(100, l, true);
        const double bottom = s.currentY();
        // The right-hand items are written from the row's first line; the wrapped left text alone
        // decides where the next row starts.
        s.setCurrentY(top);
        if (right) right();
        s.setCurrentX(0);
        s.setCurrentY(bottom);
    };
    row(r.name.trimmed(), [&] {
        at(w / 3, QStringLiteral("Bill #: ") + billText(r.billNo, r.adjNo), false);
        at(w / 3 + 1250, QStringLiteral("Control #: ") + r.control, false);
    });
    row(r.addr1.trimmed(), [&] { at(w / 3, QStringLiteral("Receipt #: ") + r.recNum, false); });
    row(r.addr2.trimmed(), [&] { at(w / 3, QStringLiteral("Refund: ") + amountText(r.refund), false); });
    row(r.city.trimmed() + QStringLiteral(", ") + r.state + QStringLiteral(".  ") + r.zipCode + QLatin1Char(' ')
            + r.zipCode2,
        [&] { at(w / 3, QStringLiteral("Reason: ") + r.reason.trimmed(), false); });
    at(100, QStringLiteral("Refund Date: ") + toScreenDate(r.refundDate), true);
    // The rule sits 25 below the Refund Date line, the last line of the left column.
    const double ruleY = s.currentY() + 25;
    ruleAt(s, ruleY);

    const BodySums b = bodySums(r.funds);
    // The fund sums are drawn from the block's top, beside the name and address rows.
    s.setCurrentY(lineTop);
    QString word = h.municipalWord;
    while (word.endsWith(QLatin1Char(' '))) word.chop(1);
    // The empty caption with no amount writes nothing but still ends a line, which leaves a blank
    // line before Total.
    const std::pair<QString, std::optional<Money>> lines[] = {{QStringLiteral("County: "), b.county},
                                                              {word + QStringLiteral(": "), b.municipal},
                                                              {QStringLiteral("School: "), b.school},
                                                              {QString(), std::nullopt},
                                                              {QStringLiteral("Total: "), b.total}};
    for (const auto &[caption, amount] : lines) {
        if (amount) {
            rightAlignedAt(s, w * 2 / 3, caption);
            // Each amount ends 1000 to the right of where its caption ends.
            rightAlignedAt(s, w * 2 / 3 + 1000, amountText(*amount));
        }
        s.endLine();
    }
    // The next block starts below the rule.
    s.setCurrentY(qMax(s.currentY(), ruleY + 25));
}

} // namespace

std::vector<RefundRow> loadRefunds(const QDate &from, const QDate &to)
{
    // Comparing only the first ten characters of RDate keeps both end dates in range whatever time
    // the stored value carries.
    QSqlQuery q = runQuery(QStringLiteral("SELECT Control, BillNo, AdjNo, RecNum, Map3, Map4, Map5, Name, Addr1, Addr2, "
                                          "City, State, ZipCode, ZipCode2, Desc1, Refund, RDate, %1 FROM TCRefundPaid "
                                          "WHERE substr(RDate, 1, 10) >= ? AND substr(RDate, 1, 10) <= ? ORDER BY BillNo")
                               .arg(Funds::columns().join(QStringLiteral(", "))),
                           {toIsoDate(from), toIsoDate(to)});
    std::vector<RefundRow> out;
    while (q.next()) {
        RefundRow r;
        r.control = text(q, "Control");
        r.billNo = text(q, "BillNo");
        r.adjNo = q.value(QStringLiteral("AdjNo")).toInt();
        r.recNum = text(q, "RecNum");
        r.map3 = text(q, "Map3");
        r.map4 = text(q, "Map4");
        r.map5 = text(q, "Map5");
        r.name = text(q, "Name");
        r.addr1 = text(q, "Addr1");
        r.addr2 = text(q, "Addr2");
        r.city = text(q, "City");
        r.state = text(q, "State");
        r.zipCode = text(q, "ZipCode");
        r.zipCode2 = text(q, "ZipCode2");
        r.reason = text(q, "Desc1");
        r.refund = Money::fromDb(q.value(QStringLiteral("Refund")));
        // An RDate that does not parse leaves a null date.
        r.refundDate = fromIsoDate(text(q, "RDate")).value_or(QDate());
        // The 27 amounts are stored in Funds::columns() order, the same order the query selected
        // them in and the order bodySums splits.
        for (int i = 0; i < 27; ++i) r.funds[i] = Money::fromDb(q.value(Funds::columns()[i]));
        out.push_back(std::move(r));
    }
    return out;
}

BodySums bodySums(const FundAmounts &f)
{
    // Funds::columns(): county, library and county special first (9), the
    // township and its specials next (12), the school last (6).
    return {sum(f, 0, 9), sum(f, 9, 12), sum(f, 21, 6), sum(f, 0, 27)};
}

// The adjustment number is added after a hyphen only when it is above zero; with adjNo 0 the bill
// number stands alone.
QString billText(const QString &billNo, int adjNo)
{
    QString t = FormatRightJustified(billNo, QStringLiteral("#####0"));
    if (adjNo > 0) t += QLatin1Char('-') + formatNumber(adjNo, QStringLiteral("#0"));
    return t;
}

QString amountText(Money value) { return formatNumber(value, QStringLiteral("$###,###,###.00")); }

QString municipalWordFor(const QString &btFlag)
{
    // Only "B" gives Borough; any other flag, empty included, gives Township.
    return btFlag == QLatin1String("B") ? QStringLiteral("Borough") : QStringLiteral("Township");
}

void drawPaidRefunds(PrintSurface &s, const HeadingData &h, const std::vector<RefundRow> &rows,
                     const Progress &progress)
{
    setReportFont(s, QStringLiteral("ARIAL"), 9, true);
    ReportPages pages(s, 1000, [&] { heading(s, h); });
    pages.start();
    int count = 0;
    Money total;
    for (const RefundRow &r : rows) {
        // The printable height, as the page is portrait with its own edges.
        if (s.currentY() > s.printableHeight() - 1000) pages.heading();
        if (progress) progress(r);
        block(s, h, r);
        ++count;
        total += r.refund;
    }
    // With no rows the footer still prints, showing a count of 0 and a zero total.
    s.setCurrentX(0);
    s.endLine();
    s.setCurrentX(100);
    s.writeLine(QStringLiteral("Total Refunds Printed: ") + QString::number(count));
    s.endLine();
    s.setCurrentX(100);
    s.writeLine(QStringLiteral("Total Refund Amount: ") + amountText(total));
}

} // namespace refundpaid
