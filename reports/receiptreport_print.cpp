#include "receiptreport_print.h"

#include "appstate.h"
#include "printsurface.h"
#include "reportfields.h"
#include "reportoutput.h"

using reportfields::breakBeforeBlock;
using reportfields::writeWithinPage;

namespace receiptreport {

namespace {

// Past this distance from the page's foot a block starts a new page.
constexpr double kMargin = 1000;

class ReportDrawing {
public:
    ReportDrawing(PrintSurface &s, const Captions &c, const DrawOptions &o)
        : s_(s), c_(c), o_(o),
          pages_(s, kMargin, [this] { headingLines(); }, o.surface == Surface::Preview)
    {
    }

    void draw(const Report &rep)
    {
        start();
        receiptsPass(rep);
        current_ = Heading::Voids;
        pages_.heading();
        voidsPass(rep);
        grandTotals(rep.grandTotals);
    }

    // The same pages, each receipt drawn as it is read. A surface that
    // aborts (a preview closed) stops the reading.
    void draw(const ReportFeed &feed)
    {
        Passes passes(feed.voids);
        start();
        bool any = false;
        feed.receipts([&](const MoneyRow &r) {
            any = true;
            receiptBlock(passes.receipt(r));
            return !s_.isAborted();
        });
        if (s_.isAborted()) return;
        if (any)
            sectionTotals(passes.receiptTotals);
        else
            s_.writeLine(noReceiptsLine());
        current_ = Heading::Voids;
        pages_.heading();
        if (passes.voidsSelected()) {
            for (const VoidEntry &e : passes.voidsPass(feed.receiptExists)) voidBlock(e);
            sectionTotals(passes.voidTotals);
        } else {
            s_.writeLine(noVoidsLine());
        }
        grandTotals(passes.grandTotals);
    }

private:
    PrintSurface &s_;
    const Captions &c_;
    const DrawOptions &o_;
    ReportPages pages_;
    Heading current_ = Heading::Receipts;

    void lines(const QStringList &texts)
    {
        writeWithinPage(s_, texts);
    }

    int pageNumber() const
    {
        // The printer counts its own pages; the preview counts ReportPageNo.
        return o_.surface == Surface::Printer ? s_.page() : appState().ReportPageNo;
    }

    void headingLines() { lines(receiptreport::headingLines(current_, c_, pageNumber(), o_.now, o_.surface)); }

    void progress(const MoneyRow &r, bool isVoid)
    {
        if (o_.progress) o_.progress(r, isVoid);
    }

    // A group of lines that would run below the drawing area starts a new
    // page whatever the report's margin says; lines off the sheet are lost.
    void keepTogether(int lineCount, bool marginTest = true)
    {
        breakBeforeBlock(pages_, s_, lineCount, marginTest ? kMargin : 0);
    }

    // The printed page tests the foot before a section's totals; the
    // preview draws them at once, when they fit.
    void sectionTotals(const Totals &t)
    {
        const QStringList l = sectionTotalsLines(t, o_.surface);
        keepTogether(static_cast<int>(l.size()), o_.surface == Surface::Printer);
        lines(l);
    }

    void start()
    {
        setReportFont(s_, QStringLiteral("Courier New"), 8, true);
        current_ = Heading::Receipts;
        pages_.start();
    }

    void grandTotals(const Totals &t)
    {
        current_ = Heading::GrandTotals;
        pages_.heading();
        lines(grandTotalsLines(t, c_, o_.surface));
    }

    void receiptBlock(const ReceiptEntry &e)
    {
        // A receipt and its void in the period stay on one page.
        keepTogether(e.voidRow ? 7 : 3); // the lines that carry text
        progress(e.receipt, false);
        lines(blockLines(e.receipt, false));
        // A void in the period follows its receipt on the same page.
        if (e.voidRow) lines(blockLines(*e.voidRow, true));
    }

    void voidBlock(const VoidEntry &e)
    {
        keepTogether(e.receiptFound ? 3 : 0);
        progress(e.row, true);
        if (e.receiptFound) lines(blockLines(e.row, true));
    }

    void receiptsPass(const Report &rep)
    {
        if (rep.receipts.isEmpty()) {
            s_.writeLine(noReceiptsLine());
            return;
        }
        for (const ReceiptEntry &e : rep.receipts) receiptBlock(e);
        sectionTotals(rep.receiptTotals);
    }

    void voidsPass(const Report &rep)
    {
        if (!rep.voidsSelected) {
            s_.writeLine(noVoidsLine());
            return;
        }
        for (const VoidEntry &e : rep.voids) voidBlock(e);
        sectionTotals(rep.voidTotals);
    }
};

} // namespace

void drawReport(PrintSurface &s, const Report &rep, const Captions &c, const DrawOptions &o)
{
    ReportDrawing(s, c, o).draw(rep);
}

void drawReport(PrintSurface &s, const ReportFeed &feed, const Captions &c, const DrawOptions &o)
{
    ReportDrawing(s, c, o).draw(feed);
}

} // namespace receiptreport
