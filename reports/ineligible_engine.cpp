/*
 * Builds the school installment late-payer report. loadRun reads the collector's district,
 * municipality and tax year and the three due dates, and returns callables that read installment
 * bills one at a time and count eligible properties. Drawer walks the bills through those
 * callables, lists each bill that is late on two or more installments, draws page headings through
 * ReportPages and ends with a statistics box. A bill with no address on file, or flagged as
 * adjusted without an adjustment row, stops the run with its own RunEnd. drawIneligibleReport is
 * the entry point and also reports how many bills were listed.
 */
#include "ineligible_engine.h"

#include <QSqlQuery>
#include "db.h"
#include "format.h"
#include "lfcreport_place.h"
#include "millfile.h"
#include "printsurface.h"
#include "reportoutput.h"

using namespace lfcplace;

namespace ineligible {

namespace {

QString text(const QSqlQuery &q, const char *column) { return q.value(QLatin1String(column)).toString(); }
// Only the first ten characters are parsed as an ISO date; anything unparsable becomes an invalid
// QDate, which lateCount ignores.
QDate date(const QSqlQuery &q, const char *column)
{
    return fromIsoDate(text(q, column).left(10)).value_or(QDate());
}
// Compared after trimming, so "A " counts as A.
bool isA(const QString &flag) { return flag.trimmed() == QLatin1String("A"); }

std::vector<Receipt> receiptsOf(const QString &billNo)
{
    // Installments are booked under either pay flag.
    PreparedRead qRead(
        QStringLiteral("SELECT RDate, Pay1Flag, Pay2Flag, Pay3Flag FROM TCReceipt WHERE BillNo = ? "
                       "AND (trim(coalesce(SPayFlag, '')) <> '' OR trim(coalesce(TPayFlag, '')) <> '') "
                       "AND (VDate IS NULL OR VDate = '') ORDER BY Recnum"),
        {billNo});
    QSqlQuery &q = *qRead;
    // Rows come in receipt-number order; receipts with a void date are left out, and so are
    // receipts with both pay flags blank.
    std::vector<Receipt> out;
    while (q.next()) out.push_back({date(q, "RDate"), {text(q, "Pay1Flag"), text(q, "Pay2Flag"), text(q, "Pay3Flag")}});
    return out;
}

// One installment bill of the run's read, with its receipts and versions.
Bill billOf(const QSqlQuery &q)
{
    Bill b;
    b.billNo = text(q, "BillNo");
    b.control = text(q, "Control");
    b.map3 = text(q, "Map3");
    b.map4 = text(q, "Map4");
    b.map5 = text(q, "Map5");
    b.name = text(q, "Name");
    b.payFlag = {text(q, "Pay1Flag"), text(q, "Pay2Flag"), text(q, "Pay3Flag")};
    b.receipts = receiptsOf(b.billNo);
    // Only bills whose address flag is A are checked; addressMissing means that no TCAddress row
    // exists for the bill.
    if (isA(text(q, "CAddrFlag")))
        b.addressMissing =
            scalarPrepared(QStringLiteral("SELECT count(*) FROM TCAddress WHERE BillNo = ?"), {b.billNo}).toInt() == 0;
    // A version's installments figure is the sum of its three payments.
    const auto version = [](const QSqlQuery &row) {
        return Bill::Version{text(row, "Name"), Money::fromDb(row.value(QStringLiteral("Payment1")))
                                                    + Money::fromDb(row.value(QStringLiteral("Payment2")))
                                                    + Money::fromDb(row.value(QStringLiteral("Payment3")))};
    };
    // For an adjusted bill, the adjustment with the highest AdjNo is the current version. If there
    // is none, current stays empty and the run stops at this bill.
    if (isA(text(q, "AdjFlag"))) {
        PreparedRead aRead(QStringLiteral("SELECT Name, Payment1, Payment2, Payment3 FROM TCAdjust "
                                          "WHERE BillNo = ? ORDER BY AdjNo DESC LIMIT 1"),
                           {b.billNo});
        QSqlQuery &a = *aRead;
        if (a.next()) b.current = version(a);
    } else {
        b.current = version(q);
    }
    return b;
}

} // namespace

std::array<QDate, 3> dueDates(const MillfileDates &m)
{
    // Bills with school flag E use the payment dates, all others the late-payment dates. Each due
    // date is ten days later, and an invalid base date stays invalid.
    const std::array<QDate, 3> &base = m.billSchool.trimmed() == QLatin1String("E") ? m.payment : m.latePayment;
    return {base[0].addDays(10), base[1].addDays(10), base[2].addDays(10)};
}

int lateCount(const std::array<QString, 3> &billFlags, const std::vector<Receipt> &receipts,
              const std::array<QDate, 3> &due)
{
    int late = 0;
    for (std::size_t n = 0; n < 3; ++n) {
        // An installment whose bill flag is blank counts as late outright.
        bool isLate = billFlags[n].trimmed().isEmpty();
        // Otherwise a receipt flagged P for that installment and received after its due date makes
        // it late; invalid dates never do. For example, bill flags P, P and blank, with one
        // receipt paying installment 1 a day late, give a count of 2.
        for (const Receipt &r : receipts)
            if (r.payFlag[n].trimmed() == QLatin1String("P") && r.received.isValid() && due[n].isValid()
                && r.received > due[n])
                isLate = true;
        if (isLate) ++late;
    }
    return late;
}

RunData loadRun()
{
    RunData d;
    // Only the first district row is used; with none, district and ward stay empty.
    QSqlQuery dq = runQuery(QStringLiteral("SELECT District, Ward FROM tbl_District"));
    if (dq.next()) {
        d.collector.district = text(dq, "District");
        d.collector.ward = text(dq, "Ward");
    }
    QSqlQuery t = runQuery(QStringLiteral("SELECT Twpboro FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                           {d.collector.district, d.collector.ward});
    if (t.next()) d.collector.municipality = text(t, "Twpboro");
    MillfileDates dates;
    // Without a mill file row, the tax year stays empty and every due date is invalid, so only
    // blank bill flags make installments late.
    if (const std::optional<MillfileRow> m = millfile::readRow(d.collector.district, d.collector.ward)) {
        d.collector.taxYear = m->taxYear;
        dates.billSchool = m->billSchool;
        for (std::size_t n = 0; n < 3; ++n) {
            dates.payment[n] = m->payment[n].value_or(QDate());
            dates.latePayment[n] = m->latePayment[n].value_or(QDate());
        }
    }
    d.due = dueDates(dates);

    // Bills are read lazily: the query runs each time bills is called, and a visit returning false
    // ends it.
    d.bills = [](const std::function<bool(const Bill &)> &visit) {
        QSqlQuery q = runQuery(QStringLiteral("SELECT BillNo, Control, Map3, Map4, Map5, Name, Pay1Flag, Pay2Flag, "
                                              "Pay3Flag, CAddrFlag, AdjFlag, Payment1, Payment2, Payment3 FROM TCMaster "
                                              "WHERE trim(SPayFlag) = 'I' OR trim(TPayFlag) = 'I' ORDER BY BillNo"));
        while (q.next())
            if (!visit(billOf(q))) return;
    };
    // Counted only when statistics asks for it, after the listing.
    d.totEligible = [] {
        return scalar(QStringLiteral("SELECT count(*) FROM TCMaster WHERE trim(HFFlag) = 'A'")).toInt();
    };
    return d;
}

QString fiscalYear(const QString &taxYear)
{
    // The first year is the text as given; the second is the trimmed text parsed plus one, so an
    // unparsable year gives 1.
    return taxYear + QLatin1Char('-') + QString::number(taxYear.trimmed().toInt() + 1) + QStringLiteral(" Fiscal Year");
}

QString percentage(int part, int whole)
{
    // A zero whole gives 0% instead of dividing; for example, 3 of 40 passes 0.075 to
    // FormatPercentage.
    if (whole == 0) return QStringLiteral("0%");
    return FormatPercentage(static_cast<double>(part) / whole, QStringLiteral("0%"));
}

namespace {

class Drawer {
public:
    Drawer(PrintSurface &s, const RunData &d, bool preview)
        : s_(s), d_(d), preview_(preview), pages_(s, 3000, [this] { heading(); })
    {
    }

    RunEnd run(const Progress &progress)
    {
        // The report text is 8 on the preview and 10 on paper.
        setReportFont(s_, QStringLiteral("Arial"), preview_ ? 8 : 10, true);
        pages_.start();
        std::optional<RunEnd> stop;
        // A surface that aborts (a preview closed) stops the reading.
        d_.bills([&](const Bill &b) {
            // Every installment bill read counts as a payer, whether or not it is listed.
            ++payers_;
            // Bills late on fewer than two installments are skipped before any paging or progress.
            if (lateCount(b.payFlag, b.receipts, d_.due) < 2) return true;
            if (pastPageEnd(s_.currentY(), s_.pageHeight(), 3000)) pages_.heading();
            if (progress) progress(b);
            // A missing address is checked before a missing current version; either one stops the
            // reading after this bill, which is not listed. A bill whose current installments
            // total zero or less is counted but not listed.
            if (b.addressMissing) stop = RunEnd::AddressStop;
            else if (!b.current) stop = RunEnd::AdjustmentStop;
            else if (b.current->installments > Money()) line(b);
            // Returning false ends the bills query.
            return !stop && !s_.isAborted();
        });
        // A stop ends the run without the statistics box.
        if (stop) return *stop;
        // An aborted surface ends as Complete, also without statistics.
        if (s_.isAborted()) return RunEnd::Complete;
        // Only on paper does a new page start here when pastPageEnd reports too little room for
        // the statistics.
        if (!preview_ && pastPageEnd(s_.currentY(), s_.pageHeight(), 5500)) pages_.heading();
        statistics();
        return RunEnd::Complete;
    }

    int listed() const { return listed_; }

private:
    void heading()
    {
        // The preview numbers its pages itself from 1; on paper the surface's page number is used.
        const int pageNo = preview_ ? ++previewPageNo_ : s_.page();
        const Collector &c = d_.collector;
        s_.endLine();
        writeAt(s_, kLeft, QStringLiteral("District ") + c.district + QLatin1Char('-') + c.ward);
        writeCentred(s_, QStringLiteral("School Installment Late Payer Report"));
        writeRightAt(s_, kRight, QStringLiteral("Page: ") + QString::number(pageNo));
        s_.endLine();
        writeAt(s_, kLeft, c.municipality);
        writeCentred(s_, QStringLiteral("(Denial Of Priveleges For Next Year)"));
        writeRightAt(s_, kRight, fiscalYear(c.taxYear));
        s_.endLine();
        s_.endLine();
        s_.endLine();
        dashRule(s_);
        writeAt(s_, kLeft, QStringLiteral("Bill #"));
        writeAt(s_, 3500, QStringLiteral("Control #"));
        writeAt(s_, 6500, QStringLiteral("Name"));
        s_.endLine();
        dashRule(s_);
        s_.endLine();
    }

    void line(const Bill &b)
    {
        // The bill number ends where "Bill #" ends.
        writeAt(s_, kLeft + s_.textWidth(QStringLiteral("Bill #")) - wholeWidth(s_, b.billNo), b.billNo);
        writeAt(s_, 3500, b.control);
        // A long name goes on over a further line within its column.
        const QStringList name = wrapText(s_, b.current->name, kRight - 6500);
        // Each wrapped piece after the first starts a new line, and the row ends once after the
        // last piece.
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (i > 0) s_.endLine();
            writeAt(s_, 6500, name[i]);
        }
        s_.endLine();
        // listed_ feeds the Total Late Payers figure and listedCount.
        ++listed_;
    }

    void value(const QString &v)
    {
        s_.setBold(true);
        s_.write(v);
        s_.setBold(false);
    }

    void statistics()
    {
        // The eligible count is read now, after the listing.
        const int eligible = d_.totEligible();
        // The box starts 1000 below the last line, rounded to a whole unit, and is 2500 tall.
        const double top = std::nearbyint(s_.currentY() + 1000);
        s_.setDrawWidth(3);
        s_.box(kLeft, top, kLeft + 10550, top + 2500);
        s_.setCurrentY(top + 250);
        s_.setFontSize(12);
        s_.setBold(true);
        const Collector &c = d_.collector;
        writeCentred(s_, QStringLiteral("District ") + c.district + QLatin1Char('-') + c.ward
                             + QStringLiteral(" Act 1 Installment Payment Statistics"));
        s_.endLine();
        s_.setBold(false);
        s_.endLine();
        writeAt(s_, 600, QStringLiteral("Total Eligible Act 1 H/F Properties: "));
        value(bareNumber(eligible));
        writeAt(s_, 5775, QStringLiteral("Number Paying By Installment: "));
        value(bareNumber(payers_));
        s_.endLine();
        s_.endLine();
        writeAt(s_, 600, QStringLiteral("% Using Installments: "));
        // Installment payers as a share of eligible properties.
        value(percentage(payers_, eligible));
        s_.endLine();
        s_.endLine();
        writeAt(s_, 600, QStringLiteral("Total Late Payers: "));
        value(bareNumber(listed_));
        writeAt(s_, 5775, QStringLiteral("% Late Payers: "));
        // Late payers as a share of installment payers; zero payers gives 0%.
        value(percentage(listed_, payers_));
        s_.endLine();
    }

    PrintSurface &s_;
    const RunData &d_;
    bool preview_;
    ReportPages pages_;
    int previewPageNo_ = 0;
    int listed_ = 0;
    int payers_ = 0; // every installment bill read
};

} // namespace

RunEnd drawIneligibleReport(PrintSurface &s, const RunData &data, bool preview, const Progress &progress,
                            int *listedCount)
{
    Drawer d(s, data, preview);
    const RunEnd end = d.run(progress);
    // listedCount is optional, and null skips it.
    if (listedCount) *listedCount = d.listed();
    return end;
}

} // namespace ineligible
