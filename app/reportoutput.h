#pragma once
// The way every report prints: the letter printer set for the report, the
// page break with its heading routine, the copies prompt, the end of the job
// and the completion message; and the screen prints.
#include <QPageLayout>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include "printsurface.h"

class QWidget;

// True when a line at y no longer belongs on the page: strictly past the page
// height less the report's margin.
inline bool pastPageEnd(double y, double pageHeight, double margin) { return y > pageHeight - margin; }

// The page-break test and the first-page flag of a report's heading routine.
class ReportPages {
public:
    // `heading` draws the heading lines; `countsReportPageNo`: each new page
    // adds one to the shared ReportPageNo (previews, distribution reports).
    ReportPages(PrintSurface &surface, double margin, std::function<void()> heading,
                bool countsReportPageNo = false);

    // Sets the first-page flag and draws the first heading.
    void start();
    // Before each line: a new page with its heading when the line is past the limit.
    void breakIfFull();
    // Before a block that must stay together: tests a larger margin.
    void breakIfFull(double blockMargin);
    // The heading routine: the first call only clears the flag; later calls
    // start a new page first.
    void heading();
    bool firstPage() const { return firstPage_; }

private:
    PrintSurface &s_;
    double margin_;
    std::function<void()> heading_;
    bool counts_;
    bool firstPage_ = false;
};

// Sets a surface as every report does before drawing: x at 0, italic,
// strike-through and underline off, the report's font name, size and bold.
void setReportFont(PrintSurface &s, const QString &name, double size, bool bold);

// Print path: makes the letter printer current (its "Printer Error" message
// and a null result without a row), turns it to the orientation on letter
// paper and opens the job, named after the window's caption.
std::unique_ptr<PrintSurface> beginLetterJob(QWidget *parent, QPageLayout::Orientation orientation);
// (A job on the current printer as it stands is PrintJobs::open(title).)

// New page, then end of document. Says so when the printer could not take
// it (it could not start the job, or did not accept the document as it
// ended), followed by `afterRefusal` when given.
void endReportJob(QWidget *parent, PrintSurface &s, const QString &afterRefusal = QString());

// The completion message (OK, no icon), only when the job printed something:
// a path that produced nothing announces nothing.
void showCompletion(QWidget *parent, const PrintSurface *job, const QString &text, const QString &title);

// A report whose rows could not be read (a database failure, a sum past the
// range of money) says so once, naming what it was reading: "<what> could not
// be read: <reason>".
void showReadFailure(QWidget *parent, const QString &what, const QString &reason, const QString &title);
void showReadFailure(QWidget *parent, const QString &what, const std::exception &e, const QString &title);

// The number of distribution reports to print, 0 to 9; nullopt when the
// user cancels (after "Distribution Report NOT printed."). The prompt's box
// starts with `defaultReply`.
std::optional<int> askDistributionCopies(QWidget *parent, const QString &defaultReply = QStringLiteral("1"));

enum class ScreenPrintPrinter {
    LetterLandscape, // the letter printer, turned to landscape
    LetterPortrait,  // the letter printer, turned to portrait
    LetterAsIs,      // the letter printer in its present orientation
    Current          // the current printer as it stands
};
// The printer each window's Print Screen uses, by the window's name: the query
// grids, the payment window and the municipal millage window the letter
// printer in landscape; the county and school millage windows in portrait;
// the reprint window as it stands; every other window the current printer.
ScreenPrintPrinter screenPrintPrinterFor(const QString &windowName);
// Prints the window's own image; false when nothing was printed.
bool printScreen(QWidget *window, ScreenPrintPrinter how);
// The same with the printer its name gives (its objectName).
bool printScreen(QWidget *window);
