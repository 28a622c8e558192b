#pragma once
// Reading the left-for-collection report back from its recorded pages, and
// a database of bills to draw it from.
#include <QFontMetricsF>
#include <QRegularExpression>
#include <map>
#include "frmPrintPreview.h"
#include "frmREPrintLeftForCollectionReport.h"
#include "reports_testing.h"

namespace lfctest {

using namespace reptest;


inline double widthOf(const PrintItem &i)
{
    // The report uses a few sizes of one font: measure each once.
    static std::map<std::pair<double, bool>, std::unique_ptr<QFontMetricsF>> metrics;
    auto &m = metrics[{i.font.size, i.font.bold}];
    if (!m) m = std::make_unique<QFontMetricsF>(twipFont(i.font));
    return m->horizontalAdvance(i.text);
}

// The texts of one drawn line, left to right.
struct Line {
    double y = 0;
    QList<PrintItem> items;
    QString at(double x) const
    {
        for (const PrintItem &i : items)
            if (qAbs(i.pos.x() - x) < 0.5) return i.text;
        return {};
    }
    // The text whose right edge is at x.
    QString endingAt(double x) const
    {
        for (const PrintItem &i : items)
            if (qAbs(i.pos.x() + widthOf(i) - x) < 1.5) return i.text;
        return {};
    }
    bool has(const QString &text) const
    {
        for (const PrintItem &i : items)
            if (i.text.startsWith(text)) return true;
        return false;
    }
};

inline std::vector<Line> linesOf(const RecordedDocument &doc, int page)
{
    std::map<double, Line> byY;
    for (const PrintItem &i : doc.pages[page - 1].items) {
        if (i.kind != PrintItem::Kind::Text) continue;
        Line &l = byY[i.pos.y()];
        l.y = i.pos.y();
        l.items.append(i);
    }
    std::vector<Line> out;
    for (auto &[y, l] : byY) out.push_back(l);
    return out;
}

inline Money amount(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return Money::parse(t.startsWith('.') ? "0" + t : t).value_or(Money::fromRaw(-1));
}

// The face and penalty columns of a line at 9000 and 10000, with the check
// that the total column at 11000 is their sum.
inline std::pair<Money, Money> figures(const Line &l)
{
    const Money face = amount(l.endingAt(9000)), penalty = amount(l.endingAt(10000));
    EXPECT_EQ(amount(l.endingAt(11000)), face + penalty) << l.endingAt(11000).toStdString();
    return {face, penalty};
}

// Per page: the bill lines' figures and what its page totals say.
struct PageSums {
    Money billFace, billPenalty, totalFace, totalPenalty;
    int billBlocks = 0, totalCount = -1;
    QString section;
};

inline PageSums sumsOf(const RecordedDocument &doc, int page)
{
    PageSums p;
    bool inTotals = false;
    for (const Line &l : linesOf(doc, page)) {
        for (const char *name : {"FULL PAYMENTS", "INSTALLMENT PAYMENTS", "ALL PAYMENTS - TOTALS"})
            if (l.has(QLatin1String(name))) p.section = QLatin1String(name);
        const QString lead = l.at(500);
        if (lead.startsWith("Page Totals: ")) {
            inTotals = true;
            p.totalCount = lead.mid(13).trimmed().toInt();
        }
        // A bill block's first line carries district-ward-control at 3500.
        if (!inTotals && QRegularExpression("^\\d\\d-\\d-").match(l.at(3500)).hasMatch()) ++p.billBlocks;
        if (l.endingAt(9000).isEmpty() || l.has("Unpaid") || l.has("Face")) continue;
        const auto [face, penalty] = figures(l);
        (inTotals ? p.totalFace : p.billFace) += face;
        (inTotals ? p.totalPenalty : p.billPenalty) += penalty;
    }
    return p;
}

class LfcDb : public ReportDb {
protected:
    LfcDb()
    {
        insertRow("tbl_County", {{"County", "York County"}});
        ExecuteSQL("UPDATE Millfile SET Line1 = 'JANE DOE, TAX COLLECTOR'");
    }
    // An unpaid bill: county 100.00 (110.00 in penalty), its special 5.00
    // (5.50), municipal 50.00 (55.00), installments of 100.00 (105.00 late).
    static void addUnpaid(const QString &bill, Columns flags, Columns more = {})
    {
        const QString control = "1" + bill.trimmed().rightJustified(5, '0');
        for (auto &m : more) flags.push_back(std::move(m));
        addBill(bill, control, "OWNER " + bill.trimmed(), 1000, 2000,
                {{"County", 10000},
                 {"PCounty", 11000},
                 {"C1Face", 500},
                 {"PC1Face", 550},
                 {"Library", 700},
                 {"Twp", 5000},
                 {"PTwp", 5500},
                 {"Payment1", 10000},
                 {"Payment2", 10000},
                 {"Payment3", 10000},
                 {"PenPayment1", 10500},
                 {"PenPayment2", 10500},
                 {"PenPayment3", 10500}},
                flags);
        ExecuteSQL("UPDATE TCMaster SET AssTotal = 3000, Desc1 = 'LOT 1', Desc2 = 'HOUSE' WHERE BillNo = ?", {bill});
    }
    std::shared_ptr<const RecordedDocument> print(bool preview = false)
    {
        PrintJobs::clear();
        auto *w = new frmREPrintLeftForCollectionReport(nullptr, *profile);
        window = w;
        show(*w);
        if (preview) w->cmdPrintPreview_Click();
        else w->cmdPrint_Click();
        return PrintJobs::last();
    }
    ~LfcDb() override
    {
        if (frmPrintPreview::instance()) frmPrintPreview::instance()->close();
        delete window.data();
    }
    // The first line of the bill numbered `n`: its control is 1 and n in five digits.
    static std::size_t lineOf(const std::vector<Line> &lines, int n)
    {
        const QString control = "12-3-1" + QString::number(n).rightJustified(5, '0');
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].at(3500) == control) return i;
        ADD_FAILURE() << control.toStdString();
        return 0;
    }
    QPointer<QWidget> window;
    const lfcreport::Profile *profile = &lfcreport::mainProfile();
};

} // namespace lfctest
