// The left-for-collection report drawn on any surface: the page heading, the
// lines of one bill, the page, section and report totals, and the walk
// through the two sections.
#include <QtGlobal>
#include "addressfit.h"
#include "appstate.h"
#include "format.h"
#include "lfcreport_engine.h"
#include "lfcreport_place.h"
#include "printsurface.h"
#include "reportoutput.h"

using namespace lfcplace;

namespace lfcreport {

namespace {

constexpr double kMargin = 3000;
constexpr double kPrintedPageTotalsTop = 14000;
// A text too wide for its column is set smaller down to this size, then cut
// after a whole character; figures are only set smaller.
constexpr double kSmallestPoints = 6;
// The space kept between a text and the next column's.
constexpr double kGap = 60;

// Writes `text` at x, fitted short of `end`; stays on the line.
void writeFittedAt(PrintSurface &s, double x, double end, const QString &text)
{
    s.setCurrentX(x);
    writeFitted(s, text, end - x, kSmallestPoints);
}
// A line of an owner's mailing address: its numbers and ZIP code stay whole.
void writeAddressAt(PrintSurface &s, double x, double end, const QString &text)
{
    s.setCurrentX(x);
    writeAddressFitted(s, text, end - x, kSmallestPoints);
}
// Writes a figure ending at x, set smaller so it starts no further left than `start`.
void writeFigureAt(PrintSurface &s, double x, double start, const QString &text)
{
    const FittedText f = fitText(s, text, x - start, kSmallestPoints);
    const double normal = s.font().size;
    s.setFontSize(f.points);
    writeRightAt(s, x, text);
    s.setFontSize(normal);
}

class Drawer {
public:
    Drawer(PrintSurface &s, const RunData &d, bool preview)
        : s_(s), d_(d), p_(*d.profile), preview_(preview), pages_(s, kMargin, [this] { heading(); }, preview)
    {
    }

    RunEnd run(const Progress &progress)
    {
        setReportFont(s_, QStringLiteral("Arial"), 8, true);
        if (preview_) appState().ReportPageNo = 1;
        grand_ = {};
        for (const Section sec : {Section::FullPayments, Section::Installments}) {
            page_ = {};
            section_ = {};
            name_ = sectionName(sec);
            if (sec == Section::FullPayments) pages_.start();
            else pages_.heading();
            // The printer tests every row of the first section and only
            // listed rows of the second; the preview the other way round.
            const bool testEveryRow = (sec == Section::FullPayments) != preview_;
            RunEnd stop = RunEnd::Complete;
            d_.bills(sec, [&](const Bill &b) {
                if (s_.isAborted()) return false; // a preview closed: read no further
                if (testEveryRow) pageTest();
                if (progress) progress(b);
                if (!b.address) stop = RunEnd::AddressStop;
                else if (!b.amounts) stop = RunEnd::AdjustmentStop;
                if (stop != RunEnd::Complete) return false;
                if (!p_.listed(b, sec)) return true;
                if (!testEveryRow) pageTest();
                const std::vector<TaxEntry> entries = p_.taxEntries(b, sec, d_.collector.btFlag);
                billLines(b, entries);
                page_.add(entries);
                section_.add(entries);
                grand_.add(entries);
                return true;
            });
            if (stop != RunEnd::Complete) return stop;
            if (page_.bills > 0) {
                pageTotals();
                pages_.heading();
            }
            totalsBlock(section_);
        }
        name_ = grandTotalsName();
        pages_.heading();
        totalsBlock(grand_);
        return RunEnd::Complete;
    }

private:
    void pageTest()
    {
        if (!pastPageEnd(s_.currentY(), s_.pageHeight(), kMargin)) return;
        pageTotals();
        pages_.heading();
    }

    void heading()
    {
        const Collector &c = d_.collector;
        s_.setFontSize(10);
        s_.endLine();
        const double top = s_.currentY();
        const QString centred[] = {c.county.toUpper(), QStringLiteral("REAL ESTATE"),
                                   QStringLiteral("LEFT FOR COLLECTION REPORT FOR TAX YEAR ") + c.taxYear, name_};
        // The collector's two lines on the left end short of the centred
        // lines they stand beside.
        const double h10 = s_.textHeight();
        s_.setFontSize(8);
        const double h8 = s_.textHeight();
        const auto leftEnd = [&](int row) {
            double end = kRight;
            s_.setFontSize(10);
            for (int i = 0; i < 4; ++i)
                if (i * h10 < (row + 1) * h8 && row * h8 < (i + 1) * h10 && !centred[i].trimmed().isEmpty())
                    end = qMin(end, kLeft + (kRight - kLeft - wholeWidth(s_, centred[i])) / 2 - kGap);
            s_.setFontSize(8);
            return end;
        };
        writeFittedAt(s_, kLeft, leftEnd(0), c.district + QLatin1Char('-') + c.ward + QLatin1Char(' ') + c.municipality);
        const int pageNo = preview_ ? appState().ReportPageNo : s_.page();
        writeRightAt(s_, kRight, QStringLiteral("Page: ") + QString::number(pageNo));
        s_.endLine();
        writeFittedAt(s_, kLeft, leftEnd(1), c.line1);
        writeRightAt(s_, kRight, d_.today.toString(QStringLiteral("MM/dd/yyyy")));
        s_.endLine();
        s_.setFontSize(10);
        s_.setCurrentY(top);
        for (const QString &line : centred) {
            writeCentred(s_, line);
            s_.endLine();
        }
        s_.setFontSize(8);
        s_.endLine();
        s_.endLine();
        dashRule(s_);
        writeAt(s_, kLeft, QStringLiteral("Map Number"));
        writeAt(s_, 3500, QStringLiteral("Control Number"));
        writeAt(s_, 6500, QStringLiteral("R/E"));
        writeRightAt(s_, 8000, QStringLiteral("Assessed"));
        writeRightAt(s_, 9000, QStringLiteral("Unpaid"));
        writeRightAt(s_, 10000, QStringLiteral("Unpaid"));
        s_.endLine();
        writeAt(s_, kLeft, QStringLiteral("Name and Address"));
        writeAt(s_, 3500, QStringLiteral("Property Description"));
        writeAt(s_, 6500, QStringLiteral("Tax"));
        writeRightAt(s_, 8000, QStringLiteral("Value"));
        writeRightAt(s_, 9000, QStringLiteral("Face"));
        writeRightAt(s_, 10000, QStringLiteral("Penalty"));
        writeRightAt(s_, kRight, QStringLiteral("Total"));
        s_.endLine();
        dashRule(s_);
    }

    // Face, penalty and total right-aligned at 9000, 10000 and 11000, each
    // clear of the figure before it.
    void figures(Money face, Money penalty)
    {
        writeFigureAt(s_, 9000, 8000 + kGap, amountText(face));
        writeFigureAt(s_, 10000, 9000 + kGap, amountText(penalty));
        writeFigureAt(s_, kRight, 10000 + kGap, amountText(face + penalty));
    }

    // Tax entry n of the bill on the current line: its label, and its
    // figures with the assessed value when `withFigures`.
    void entryColumns(const std::vector<TaxEntry> &entries, std::size_t n, const QString &assTotal, bool always)
    {
        const TaxEntry e = n < entries.size() ? entries[n] : TaxEntry{EntryKind::County, QString(), {}, {}};
        const bool show = always || e.face > Money();
        if (n != 2 || show) writeAt(s_, p_.labelX, e.label);
        if (!show) return;
        const double labelEnd = p_.labelX + s_.textWidth(e.label);
        writeFigureAt(s_, 8000, labelEnd + kGap, assTotal);
        figures(e.face, e.penalty);
    }

    void billLines(const Bill &b, const std::vector<TaxEntry> &entries)
    {
        const QString &ass = b.amounts->assTotal;
        const std::array<QString, 4> address = addressLines(*b.address);
        // Name and address end short of the description, the description
        // short of the tax labels.
        const double addressEnd = 3500 - kGap, descriptionEnd = p_.labelX - kGap;
        writeAt(s_, kLeft, mapNumberText(b));
        writeAt(s_, 3500, b.district + QLatin1Char('-') + b.ward + QLatin1Char('-') + b.control);
        entryColumns(entries, 0, ass, true);
        s_.endLine();
        writeAddressAt(s_, kLeft, addressEnd, b.address->name);
        writeFittedAt(s_, 3500, descriptionEnd, b.desc1);
        entryColumns(entries, 1, ass, false);
        s_.endLine();
        writeAddressAt(s_, kLeft, addressEnd, address[0]);
        entryColumns(entries, 2, ass, false);
        s_.endLine();
        writeAddressAt(s_, kLeft, addressEnd, address[1]);
        writeFittedAt(s_, 3500, descriptionEnd, b.desc2);
        s_.endLine();
        for (std::size_t i = 2; i < 4; ++i) {
            if (address[i].trimmed().isEmpty()) continue;
            writeAddressAt(s_, kLeft, addressEnd, address[i]);
            s_.endLine();
        }
        s_.endLine();
    }

    // The tax lines of a totals block, continuing the open line; a line
    // without face is left out.
    void taxLines(const Totals &t)
    {
        for (const TotalsLine &line : p_.totalsLines(d_.collector.btFlag)) {
            const Money face = t.faceOf(line.kinds);
            if (face <= Money()) continue;
            writeAt(s_, p_.labelX, line.label);
            figures(face, t.penaltyOf(line.kinds));
            s_.endLine();
        }
    }

    void pageTotals()
    {
        if (preview_) s_.endLine();
        // Never over the last bill's lines.
        else s_.setCurrentY(qMax(kPrintedPageTotalsTop, s_.currentY()));
        dashRule(s_);
        s_.endLine();
        writeAt(s_, kLeft, QStringLiteral("Page Totals: ") + bareNumber(page_.bills));
        taxLines(page_);
        if (s_.currentX() != 0) s_.endLine();
        page_ = {};
    }

    void totalsBlock(const Totals &t)
    {
        s_.endLine();
        writeAt(s_, kLeft, QStringLiteral("District Totals: ") + bareNumber(t.bills));
        taxLines(t);
        for (int i = 0; i < 15; ++i) s_.endLine();
        const TotalsLine summary = p_.returnsSummary(d_.collector.btFlag);
        writeRightAt(s_, 4000, summary.label);
        s_.endLine();
        s_.endLine();
        writeRightAt(s_, 2000, QStringLiteral("Number Of Returns:"));
        writeRightAt(s_, 4000, formatNumber(t.billsWithAny(summary.kinds), QStringLiteral("###,##0")));
        s_.endLine();
        s_.endLine();
        const auto row = [this](const QString &label, const QString &value) {
            if (!label.isEmpty()) writeRightAt(s_, 2000, label);
            writeRightAt(s_, 4000, value);
            s_.endLine();
        };
        const Money face = t.faceOf(summary.kinds), penalty = t.penaltyOf(summary.kinds);
        row(QStringLiteral("Face:"), amountText(face));
        row(QStringLiteral("Penalty:"), amountText(penalty));
        row(QString(), QStringLiteral("--------------------"));
        row(QStringLiteral("Totals:"), amountText(face + penalty));
    }

    PrintSurface &s_;
    const RunData &d_;
    const Profile &p_;
    bool preview_;
    ReportPages pages_;
    QString name_;
    Totals page_, section_, grand_;
};

} // namespace

RunEnd drawLeftForCollection(PrintSurface &s, const RunData &data, bool preview, const Progress &progress)
{
    Drawer d(s, data, preview);
    return d.run(progress);
}

} // namespace lfcreport
