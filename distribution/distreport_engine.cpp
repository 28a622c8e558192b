/*
 * Reads one taxing body's distribution rows from the receipt and void tables, decides which are
 * printed, and draws a report through a DistributionReport's headings, lines and totals. Rows come
 * either fully loaded (loadDistributionRows, then feedOf) or streamed (streamDistributionRows);
 * both end as a RowFeed. The streamed feed's receipts callable fills a set that its voids callable
 * reads, so receipts must be visited first, which drawDistributionReport does. The run draws
 * headings, the receipts section, the void section, then the grand totals page, passing each row
 * through a page break check, progress, detailLine and addToTotals. The distribution number check,
 * period dates, fixed-width fields and summary captions live here too.
 */
#include "distreport_engine.h"

#include <QSet>
#include <QSqlQuery>
#include <cmath>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "printsurface.h"
#include "reportoutput.h"

namespace distreport {

// Looks the name up in Funds::columns() on every call, so the name must be one of those columns.
Money DetailRow::fund(const char *column) const
{
    const int i = static_cast<int>(Funds::columns().indexOf(QLatin1String(column)));
    Q_ASSERT(i >= 0);
    return funds[i];
}

namespace {

// Names the column that forEachRow compares with disbId; any body other than 'C' or 'T' is taken
// as the school.
QString idColumn(QChar body)
{
    // A column name chosen from three, never a value.
    switch (body.unicode()) {
    case 'C': return QStringLiteral("CDisbNum");
    case 'T': return QStringLiteral("TDisbNum");
    default: return QStringLiteral("SDisbNum");
    }
}

// The body's own amount columns, as a range of Funds::columns(): the other
// bodies' columns of its rows are zero.
std::pair<int, int> fundRange(QChar body)
{
    // The ranges split the 27 columns with no overlap: 'C' has indexes 0 to 8, 'T' has 9 to 20 and
    // the school has 21 to 26.
    switch (body.unicode()) {
    case 'C': return {0, 9};  // County ... PC1Face
    case 'T': return {9, 12}; // Twp ... PS3Face
    default: return {21, 6};  // School ... PSch1Face
    }
}

const QString kVoidTable = QStringLiteral("TCVoidDistribution");

// The column order must match the reads in forEachRow: eight key columns, the body's funds, the
// installment columns (read as three payments, then three penalty payments), three body flags and
// three Pay flags.
QString rowColumns(const QString &table, QChar body)
{
    const auto [first, count] = fundRange(body);
    QStringList c = {QStringLiteral("BillNo"), QStringLiteral("AdjNo"), QStringLiteral("Control"),
                     QStringLiteral("Recnum"), QStringLiteral("Name"),  QStringLiteral("Map3"),
                     QStringLiteral("Map4"),   QStringLiteral("Map5")};
    c << Funds::columns().mid(first, count) << Funds::installmentColumns();
    c << QStringLiteral("CPayFlag") << QStringLiteral("TPayFlag") << QStringLiteral("SPayFlag");
    for (int n = 1; n <= 3; ++n) {
        // For n = 2 this gives "Pay2Flag"; in the void query below, %1 is the body letter, %2 this
        // flag and %3 the table.
        const QString flag = QStringLiteral("Pay%1Flag").arg(n);
        if (table != kVoidTable) {
            c << flag;
            continue;
        }
        // A municipal void row keeps its installments' amounts but not their
        // flags; the void it stands for has them, so the voided installment
        // nets out where its receipt was counted.
        c << QStringLiteral("CASE WHEN trim(ifnull(%1PayFlag, '')) = 'I' AND trim(ifnull(%2, '')) = '' "
                            "THEN (SELECT v.%2 FROM TCVoidReceipt v WHERE v.Recnum = %3.Recnum) ELSE %2 END")
                 .arg(body, flag, table);
    }
    return c.join(QStringLiteral(", "));
}

// The rows from `offset` on (at most `limit` of them when it is above 0).
// The order is total (rowid last), so a selection read in two parts is
// the selection read at once.
void forEachRow(const QString &table, QChar body, const QString &disbId,
                const std::function<bool(DetailRow &&)> &visit, int limit = 0, int offset = 0)
{
    // A limit of 0 is passed as -1, which the query takes as no upper bound, so the whole
    // selection from offset on is read.
    QSqlQuery q = runQuery(QStringLiteral("SELECT %1 FROM %2 WHERE CTS = ? AND %3 = ? ORDER BY BillNo, AdjNo, Recnum, "
                                          "rowid LIMIT ? OFFSET ?")
                               .arg(rowColumns(table, body), table, idColumn(body)),
                           {QString(body), disbId, limit > 0 ? limit : -1, offset});
    // Only the body's own slots of r.funds are filled; the other bodies' slots keep their default.
    const auto [first, count] = fundRange(body);
    while (q.next()) {
        DetailRow r;
        // A null text reads as empty.
        r.billNo = q.value(0).toString();
        r.adjNo = q.value(1).toInt();
        r.control = q.value(2).toString();
        r.recNum = q.value(3).toString();
        r.name = q.value(4).toString();
        r.map3 = q.value(5).toString();
        r.map4 = q.value(6).toString();
        r.map5 = q.value(7).toString();
        // Index 8 is the first column after the eight key columns.
        int i = 8;
        for (int k = 0; k < count; ++k) r.funds[first + k] = Money::fromDb(q.value(i++));
        for (int k = 0; k < 3; ++k) r.payment[k] = Money::fromDb(q.value(i++));
        for (int k = 0; k < 3; ++k) r.penPayment[k] = Money::fromDb(q.value(i++));
        r.cPayFlag = q.value(i++).toString();
        r.tPayFlag = q.value(i++).toString();
        r.sPayFlag = q.value(i++).toString();
        for (int k = 0; k < 3; ++k) r.payFlag[k] = q.value(i++).toString();
        // A false from the visitor stops the loop, so the remaining rows are never fetched.
        if (!visit(std::move(r))) return;
    }
}

std::vector<DetailRow> selectRows(const QString &table, QChar body, const QString &disbId)
{
    std::vector<DetailRow> rows;
    forEachRow(table, body, disbId, [&](DetailRow &&r) {
        rows.push_back(std::move(r));
        return true;
    });
    return rows;
}

QSet<QString> recnums(const std::vector<DetailRow> &rows)
{
    QSet<QString> s;
    s.reserve(static_cast<qsizetype>(rows.size()));
    for (const DetailRow &r : rows) s.insert(r.recNum);
    return s;
}

// Takes the vector by value, so a moved-in list is filtered in place and returned without a copy.
std::vector<DetailRow> without(std::vector<DetailRow> rows, const QSet<QString> &skip)
{
    if (skip.isEmpty()) return rows;
    std::erase_if(rows, [&](const DetailRow &r) { return skip.contains(r.recNum); });
    return rows;
}

} // namespace

DistributionRows printedRows(std::vector<DetailRow> receipts, std::vector<DetailRow> voids)
{
    DistributionRows out;
    // The flags are set before filtering, so a section whose rows all cancel out still counts as
    // selected and prints its totals.
    out.receiptsSelected = !receipts.empty();
    out.voidsSelected = !voids.empty();
    // A receipt paid and voided within one distribution is printed in neither section.
    const QSet<QString> voided = recnums(voids);
    const QSet<QString> received = recnums(receipts);
    out.receipts = without(std::move(receipts), voided);
    out.voids = without(std::move(voids), received);
    return out;
}

DistributionRows loadDistributionRows(QChar body, const QString &disbId)
{
    return printedRows(selectRows(QStringLiteral("TCDistribution"), body, disbId),
                       selectRows(kVoidTable, body, disbId));
}

// The lambdas keep references to rows.receipts and rows.voids, so rows must outlive the returned
// feed.
RowFeed feedOf(const DistributionRows &rows)
{
    const auto over = [](const std::vector<DetailRow> &list, bool selected) {
        return [&list, selected](const RowVisitor &visit) {
            for (const DetailRow &r : list)
                if (!visit(r)) break;
            return selected;
        };
    };
    return {over(rows.receipts, rows.receiptsSelected), over(rows.voids, rows.voidsSelected)};
}

RowFeed streamDistributionRows(QChar body, const QString &disbId)
{
    constexpr int kFirstRows = 200; // more than a page holds
    struct Read {
        std::vector<DetailRow> voids;
        QSet<QString> voided;       // the voids' receipt numbers
        QSet<QString> paidAndVoided; // those also among the receipts
    };
    // Shared by both callables: the voids lambda needs the paidAndVoided set that the receipts
    // lambda fills.
    auto read = std::make_shared<Read>();
    read->voids = selectRows(kVoidTable, body, disbId);
    read->voided = recnums(read->voids);
    RowFeed feed;
    // The same rows as printedRows: a receipt paid and voided within the
    // distribution is printed in neither section.
    feed.receipts = [read, body, disbId](const RowVisitor &visit) {
        // Counts every row read, skipped ones included, so a count of kFirstRows means the bounded
        // read was full and more rows may follow. With 150 rows, seen is 150 and no second read is
        // made.
        int seen = 0;
        bool stopped = false;
        const auto each = [&](DetailRow &&r) {
            ++seen;
            if (read->voided.contains(r.recNum)) {
                read->paidAndVoided.insert(r.recNum);
                return true;
            }
            stopped = !visit(r);
            return !stopped;
        };
        // The first page's rows come from a bounded sort, at once; the rest
        // wait for the whole selection to be sorted, the first page on screen.
        forEachRow(QStringLiteral("TCDistribution"), body, disbId, each, kFirstRows);
        if (seen == kFirstRows && !stopped)
            forEachRow(QStringLiteral("TCDistribution"), body, disbId, each, 0, kFirstRows);
        // True when the selection had any row, even if every one was skipped, as printedRows'
        // receiptsSelected is.
        return seen > 0;
    };
    feed.voids = [read](const RowVisitor &visit) {
        for (const DetailRow &v : read->voids)
            if (!read->paidAndVoided.contains(v.recNum) && !visit(v)) break;
        // Selected means the void table had rows, whether or not all were skipped as paid and
        // voided.
        return !read->voids.empty();
    };
    return feed;
}

std::vector<DistributionDate> distributionDates(QChar body)
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT DisbNum, DisbDate FROM tbl_DisbDates WHERE CTS = ? AND DisbType = 'RE' "
                                          "ORDER BY DisbNum"),
                           {QString(body)});
    std::vector<DistributionDate> out;
    // A date that does not parse is stored as a null QDate.
    while (q.next())
        out.push_back({q.value(0).toInt(), fromIsoDate(q.value(1).toString()).value_or(QDate())});
    return out;
}

// The dates must be in number order, as distributionDates returns them. With dates 1, 2 and 3 and
// number 2, the period runs from date 1 to date 2. Number 1 starts on 03/01 of the tax year. A
// number below the first gives an empty Period, and number 5 gives the period of 3.
Period distributionPeriod(const std::vector<DistributionDate> &dates, int number, const QString &taxYear)
{
    // The distributions up to the number: the last is the one reported, the
    // one before it closes the previous period.
    const DistributionDate *last = nullptr;
    const DistributionDate *previous = nullptr;
    for (const DistributionDate &d : dates) {
        if (d.number > number) break;
        previous = last;
        last = &d;
    }
    Period p;
    if (!last) return p;
    p.to = toScreenDate(last->date);
    p.from = previous ? toScreenDate(previous->date) : QStringLiteral("03/01/") + taxYear;
    return p;
}

CheckedNumber checkDistributionNumber(const QString &typed, int last)
{
    CheckedNumber c;
    bool numeric = false;
    // Leading and trailing blanks are dropped, so " 7 " reads as 7.
    const double value = typed.trimmed().toDouble(&numeric);
    if (!numeric || !std::isfinite(value)) return c;
    const double whole = std::nearbyint(value); // to the nearest, halves to even
    // With last = 5, "0.4" rounds to 0 and is out of range, while "2.5" rounds to 2 and passes.
    if (whole < 1 || whole > last) {
        c.result = NumberCheck::OutOfRange;
        return c;
    }
    c.result = NumberCheck::Ok;
    c.value = static_cast<int>(whole);
    return c;
}

QString numberMessage(NumberCheck result, int last)
{
    // Every result but NotNumeric gets the range text naming 1 to last.
    if (result == NumberCheck::NotNumeric) return QStringLiteral("Distribution Number Must Be Numeric");
    return QStringLiteral("Distribution Number Must Be A Valid Distribution Number between 1 and ")
           + QString::number(last);
}

// ---- fields ----

QString rule(int width) { return QString(width, QLatin1Char('-')); }

QString amountField(Money value) { return FormatRightJustified(value, QStringLiteral("#,###,###.00")); }
QString countField(qint64 value) { return FormatRightJustified(value, QStringLiteral("###,##0")); }
QString pageField(int page) { return FormatRightJustified(page, QStringLiteral("###0")); }

QString billField(const QString &billNo, int adjNo)
{
    // For bill "12345" with adjustment 3 this gives "12345-03"; an adjustment of 0 or less leaves
    // the bill number alone.
    const QString bill = adjNo > 0 ? billNo + QLatin1Char('-') + FormatRightJustified(adjNo, QStringLiteral("00")) : billNo;
    return fixedText(bill, 11);
}

QString mapField(const DetailRow &row)
{
    return fixedText(row.map3 + QLatin1Char('-') + row.map4 + QLatin1Char('-') + row.map5, 15);
}

// The fixed parts take 67 characters, so the 85 named in the header hold only when control and
// receipt number take 18 between them.
QString detailKeys(const DetailRow &row)
{
    // Control and receipt number go in as stored.
    return billField(row.billNo, row.adjNo) + blanks(2) + row.control + blanks(2) + mapField(row) + blanks(1)
           + row.recNum + blanks(3) + fixedText(row.name, 30) + blanks(3);
}

QString amounts(std::initializer_list<Money> values)
{
    QStringList fields;
    for (Money v : values) fields << amountField(v);
    return fields.join(QLatin1Char(' '));
}

QString fiveAmounts(Money a, Money b, Money c, Money d, Money e) { return amounts({a, b, c, d, e}); }

QStringList emptyLines(int n) { return QStringList(qMax(0, n), QString()); }

// Each tax line's third amount is face plus other; for example, face 100.00 and other 5.00 print
// 105.00.
QStringList periodBlock(int emptyBefore, const QString &title, int count, const QString &caps, const QString &capsRule,
                        const QList<PeriodLine> &lines, const QString &totalLabel, Money faceTotal, Money otherTotal)
{
    QStringList out = emptyLines(emptyBefore);
    out << countLine(title, count) << QString() << caps << capsRule;
    for (const PeriodLine &l : lines) out << l.label + amounts({l.face, l.other, l.face + l.other});
    // The total line uses the totals passed in, not a sum of the lines above it.
    out << summary::kThreeDashes << totalLabel + amounts({faceTotal, otherTotal, faceTotal + otherTotal});
    return out;
}

namespace summary {
// The captions and dash rules start their columns after 18 blanks, with 12-wide fields one blank
// apart, so the labels passed to periodBlock must be 18 wide for the columns to line up.
const QString kDiscFacePenTotal = QStringLiteral("                      Discount         Face      Penalty        Total");
const QString kDiscFacePenTotalRule = QStringLiteral("                      ========         ====      =======        =====");
const QString kFourDashes = QStringLiteral("                  ------------ ------------ ------------ ------------");
const QString kFace = QStringLiteral("                          Face");
const QString kFaceRule = QStringLiteral("                          ====");
const QString kOneDash = QStringLiteral("                  ------------");
const QString kFaceDiscTotal = QStringLiteral("                          Face     Discount        Total");
const QString kFaceDiscTotalRule = QStringLiteral("                          ====     ========        =====");
const QString kFacePenTotal = QStringLiteral("                          Face      Penalty        Total");
const QString kFacePenTotalRule = QStringLiteral("                          ====      =======        =====");
const QString kThreeDashes = QStringLiteral("                  ------------ ------------ ------------");
}

// A 23-wide label and a 7-wide count, so " Transactions" always starts at column 31.
QString countLine(const QString &label23, qint64 count)
{
    return label23 + countField(count) + QStringLiteral(" Transactions");
}

const QString kSectionTotalsLabel = QStringLiteral("               ***  Totals  ***      Number Of Transactions     ");
const QString kGrandTotalsLabel = QStringLiteral("        ***  Grand  Totals  ***      Number Of Transactions     ");

// 64 + 7 + 14 = 85 characters, the width of detailKeys, so the totals amounts line up under the
// detail amounts.
QString totalsLead(const QString &label64, qint64 count) { return label64 + countField(count) + blanks(14); }

// rule() draws the default width of 149 dashes.
QStringList totalsBlock(const QString &line) { return {QString(), rule(), QString(), line, QString(), rule()}; }

// ---- drawing ----

void drawTotalsPage(PrintSurface &s, const TotalsPage &page)
{
    writeWithinPage(s, page.top);
    // Kept so the right column starts at the height where the left one began.
    const double summaryTop = s.currentY();
    writeWithinPage(s, page.left);
    s.setCurrentY(summaryTop);
    for (const QString &l : page.right) {
        // An empty line is written without moving to rightX, so it only moves down.
        if (!l.isEmpty()) s.setCurrentX(page.rightX);
        writeWithinPage(s, l);
    }
}

void drawDistributionReport(PrintSurface &s, DistributionReport &report, const DistributionRows &rows,
                            const Progress &progress)
{
    drawDistributionReport(s, report, feedOf(rows), progress);
}

void drawDistributionReport(PrintSurface &s, DistributionReport &report, const RowFeed &feed, const Progress &progress)
{
    // A fixed-pitch font is needed because every column is placed by character count.
    setReportFont(s, QStringLiteral("Courier New"), 8, true);
    // Reset before the heading callback below first reads the page number.
    appState().ReportPageNo = 1;
    Section section = Section::Receipts;
    // The callback reads section by reference, so each later heading shows the section as set at
    // that moment.
    ReportPages pages(s, 1500, [&] { drawLines(s, report.heading(section, appState().ReportPageNo, Clock::today())); },
                      true);
    // Both totals start at zero before any row is added.
    report.clearSectionTotals();
    report.clearGrandTotals();

    // A surface that aborts (a preview closed) stops the reading.
    const auto drawSection = [&](const std::function<bool(const RowVisitor &)> &rows, bool voided,
                                 const QString &noneLine) {
        // rows returns whether its selection had rows; the visitor's false stops the reading.
        const bool selected = rows([&](const DetailRow &row) {
            // Checked before each row, so a full page is closed and a new heading drawn before the
            // row is written.
            pages.breakIfFull();
            if (progress) progress(row, voided);
            writeWithinPage(s, report.detailLine(row));
            report.addToTotals(row);
            return !s.isAborted();
        });
        // An aborted surface gets neither the none line nor the section totals.
        if (s.isAborted()) return;
        if (!selected) {
            s.writeLine(noneLine);
            return;
        }
        writeWithinPage(s, totalsBlock(report.sectionTotalsLine()));
    };

    pages.start();
    drawSection(feed.receipts, false, blanks(68) + QStringLiteral("***  NO RECEIPTS FOUND  ***"));
    if (s.isAborted()) return;
    // The void section's totals start from zero rather than from the receipts' totals.
    report.clearSectionTotals();
    // Set before pages.heading(), so the heading drawn next is the void section's.
    section = Section::Voided;
    pages.heading();
    drawSection(feed.voids, true, blanks(58) + QStringLiteral("***  NO VOIDED RECEIPTS FOUND  ***"));
    section = Section::GrandTotals;
    pages.heading();
    // The grand totals come from whatever addToTotals gathered over both sections.
    drawTotalsPage(s, report.grandTotals());
}

} // namespace distreport
