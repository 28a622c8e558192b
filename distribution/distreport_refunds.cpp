/*
 * Produces the distributed refunds report. refundDistributionNumber turns typed text into the
 * two-digit number that loadRefunds joins to the tax year to select TCRefund rows.
 * drawRefundReport sets the font, draws the heading through ReportPages on each new page, then
 * draws one block per refund, and finally the count and sum.
 */
#include "distreport_refunds.h"

#include <QSqlQuery>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "distreport_engine.h"
#include "format.h"
#include "printsurface.h"
#include "reportoutput.h"

namespace distreport {

// " 7 " gives "07" and "12" gives "12". "123", "-1" and "" give nothing. The check above '9' also
// rejects digits from other scripts, which isDigit accepts.
std::optional<QString> refundDistributionNumber(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty() || t.size() > 2) return std::nullopt;
    for (QChar ch : t)
        if (!ch.isDigit() || ch.unicode() > '9') return std::nullopt;
    return QStringLiteral("%1").arg(t.toInt(), 2, 10, QLatin1Char('0'));
}

std::vector<RefundRow> loadRefunds(const QString &taxYear, const QString &number2)
{
    // DisbNum is the tax-year text followed directly by the two digits.
    QSqlQuery q = runQuery(QStringLiteral("SELECT RecNum, RecNumID, Control, BillNo, AdjNo, Map3, Map4, Map5, Name, Addr1, "
                                          "Addr2, City, State, ZipCode, ZipCode2, Desc1, Refund, RDate FROM TCRefund "
                                          "WHERE DisbNum = ? ORDER BY RecNum, RecNumID"),
                           {taxYear + number2});
    std::vector<RefundRow> out;
    while (q.next()) {
        RefundRow r;
        // Null text columns become empty strings; the integer columns read 0 when null.
        const auto t = [&](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
        r.recNum = t(0);
        r.recNumId = q.value(1).toInt();
        r.control = t(2);
        r.billNo = t(3);
        r.adjNo = q.value(4).toInt();
        r.map3 = t(5);
        r.map4 = t(6);
        r.map5 = t(7);
        r.name = t(8);
        r.addr1 = t(9);
        r.addr2 = t(10);
        r.city = t(11);
        r.state = t(12);
        r.zipCode = t(13);
        r.zipCode2 = t(14);
        r.reason = t(15);
        r.refund = Money::fromDb(q.value(16));
        // A date that does not parse is left as a null QDate.
        r.refundDate = fromIsoDate(t(17)).value_or(QDate());
        out.push_back(std::move(r));
    }
    return out;
}

// Four lines: date, title and page; district, ward, municipality and distribution number; a
// 100-wide rule; and a blank line.
QStringList refundHeading(const RefundHeading &h, int page, const QDate &today)
{
    return {QStringLiteral("Date: ") + formatDate(today, QStringLiteral("mm/dd/yyyy"))
                + QStringLiteral("            Tax Collector Real Estate Distributed Refunds                 Page: ")
                + pageField(page),
            fixedText(h.district, 2) + QLatin1Char('-') + fixedText(h.ward, 1) + QLatin1Char(' ')
                + fixedText(h.municipality, 30) + QStringLiteral("      Distribution # ") + h.number2,
            rule(100), QString()};
}

// The bill number gets a dash and the adjustment number only when that number is positive. The
// left 50 columns hold the name and address; the labelled fields follow on the right.
QStringList refundBlock(const RefundRow &r)
{
    QString bill = FormatRightJustified(r.billNo, QStringLiteral("####0"));
    if (r.adjNo > 0) bill += QLatin1Char('-') + formatNumber(r.adjNo, QStringLiteral("##0"));
    const auto left = [](const QString &t) { return fixedText(t, 50); };
    return {left(r.name) + QStringLiteral("Bill #: ") + fixedText(bill, 9) + QStringLiteral("     Control #: ")
                + r.control,
            left(r.addr1) + QStringLiteral("Receipt #: ") + r.recNum,
            left(r.addr2) + QStringLiteral("Refund: ") + formatNumber(r.refund, QStringLiteral("$###,###,###.00")),
            left(r.city + QLatin1Char(' ') + r.state + QLatin1Char(' ') + r.zipCode + QLatin1Char(' ') + r.zipCode2)
                + QStringLiteral("Reason: ") + r.reason,
            QStringLiteral("Refund Date: ") + toScreenDate(r.refundDate), rule(100)};
}

QStringList refundTotals(int count, Money total)
{
    return {QString(),
            QStringLiteral("Total Refunds Printed: ") + FormatRightJustified(count, QStringLiteral("###,###,###,##0")),
            QStringLiteral("  Total Refund Amount: ") + FormatRightJustified(total, QStringLiteral("$###,###,###.00"))};
}

// On the preview the page number restarts from ReportPageNo = 1, which is set before the pages
// start. The progress callback runs before each block is drawn. The totals follow the last block
// without a page-break check.
void drawRefundReport(PrintSurface &s, const RefundHeading &h, const std::vector<RefundRow> &refunds, bool preview,
                      const RefundProgress &progress)
{
    setReportFont(s, QStringLiteral("Courier New"), 9, true);
    if (preview) appState().ReportPageNo = 1;
    ReportPages pages(s, 1000, [&] {
        drawLines(s, refundHeading(h, preview ? appState().ReportPageNo : s.page(), Clock::today()));
    }, preview);
    pages.start();
    int count = 0;
    Money total;
    for (const RefundRow &r : refunds) {
        pages.breakIfFull();
        if (progress) progress(r);
        drawLines(s, refundBlock(r));
        ++count;
        total += r.refund;
    }
    drawLines(s, refundTotals(count, total));
}

} // namespace distreport
