/*
 * Runs a report job from start to end. ReportPages calls the heading routine once for the page
 * already open, and again after a new page whenever the current y passes the limit; it can also
 * add one to the shared ReportPageNo for each new page. Jobs open on the letter printer in the
 * orientation asked for and end with newPage and endDoc, followed by a refusal or completion
 * message. The copies prompt repeats until it gets a whole number from 0 to 9 or a confirmed
 * cancel. Print Screen prints a window's grabbed image, scaled down to fit the sheet.
 */
#include "reportoutput.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>
#include "appstate.h"
#include "messages.h"
#include "printers.h"
#include "printjobs.h"

ReportPages::ReportPages(PrintSurface &surface, double margin, std::function<void()> heading,
                         bool countsReportPageNo)
    : s_(surface), margin_(margin), heading_(std::move(heading)), counts_(countsReportPageNo)
{
}

void ReportPages::start()
{
    // Call start before breakIfFull: the flag makes the first heading draw on the page already
    // open instead of starting a new one.
    firstPage_ = true;
    heading();
}

void ReportPages::breakIfFull() { breakIfFull(margin_); }

void ReportPages::breakIfFull(double blockMargin)
{
    // The test is strictly greater, so a line whose y is exactly pageHeight - margin stays on this
    // page.
    if (pastPageEnd(s_.currentY(), s_.pageHeight(), blockMargin)) heading();
}

void ReportPages::heading()
{
    if (firstPage_) {
        firstPage_ = false;
    } else {
        s_.newPage();
        // Only pages after the first are counted; the first page keeps whatever number
        // ReportPageNo held before start.
        if (counts_) ++appState().ReportPageNo;
    }
    if (heading_) heading_();
}

void setReportFont(PrintSurface &s, const QString &name, double size, bool bold)
{
    // x goes back to 0 before the font changes. A fresh FontSpec also turns off italic, underline
    // and strike-through, whatever the surface had set.
    s.setCurrentX(0);
    FontSpec f;
    f.name = name;
    f.size = size;
    f.bold = bold;
    s.setFont(f);
}

std::unique_ptr<PrintSurface> beginLetterJob(QWidget *parent, QPageLayout::Orientation orientation)
{
    if (!chooseLetterPrinter(parent)) return nullptr;
    PrintJobs::currentPrinter().orientation = orientation;
    return PrintJobs::open(parent ? parent->windowTitle() : QString());
}

void endReportJob(QWidget *parent, PrintSurface &s, const QString &afterRefusal)
{
    // The final newPage adds no blank sheet, because a page only exists once something is drawn on
    // it. isWorking is checked after endDoc, so it catches a refusal at the start and one at the
    // end.
    s.newPage();
    s.endDoc();
    if (s.isWorking()) return;
    QString text = QStringLiteral("The printer did not accept the document.");
    if (!afterRefusal.isEmpty()) text += QStringLiteral("\n\n") + afterRefusal;
    Messages::show(parent, text, QString::fromLatin1(PrinterMessages::Title), MsgButtons::Ok, MsgIcon::Critical);
}

void showReadFailure(QWidget *parent, const QString &what, const QString &reason, const QString &title)
{
    Messages::show(parent, what + QStringLiteral(" could not be read: ") + reason, title, MsgButtons::Ok,
                   MsgIcon::Critical);
}

void showReadFailure(QWidget *parent, const QString &what, const std::exception &e, const QString &title)
{
    showReadFailure(parent, what, QString::fromUtf8(e.what()), title);
}

void showCompletion(QWidget *parent, const PrintSurface *job, const QString &text, const QString &title)
{
    // Nothing printed, nothing to announce.
    if (!job || job->pagesDrawn() == 0 || job->isAborted() || !job->isWorking()) return;
    Messages::show(parent, text, title, MsgButtons::Ok, MsgIcon::None);
}

std::optional<int> askDistributionCopies(QWidget *parent, const QString &defaultReply)
{
    const QString title = QStringLiteral("Print Distribution Report");
    for (;;) {
        const QString reply = Messages::input(
            parent, QStringLiteral("Enter the number of distribution reports to print:"), title, defaultReply);
        // An empty reply asks the user to confirm the cancel; answering No shows the prompt again.
        if (reply.isEmpty()) {
            if (Messages::show(parent, QStringLiteral("Are you sure you want to cancel the printing of this report?"),
                               QStringLiteral("Cancel Print Distribution Report"), MsgButtons::YesNo,
                               MsgIcon::Question)
                == MsgResult::Yes) {
                Messages::show(parent, QStringLiteral("Distribution Report NOT printed."), title, MsgButtons::Ok,
                               MsgIcon::Warning);
                return std::nullopt;
            }
            continue;
        }
        bool numeric = false;
        // Blanks around the number are ignored, so " 3 " reads as 3.
        const double value = reply.trimmed().toDouble(&numeric);
        if (!numeric) {
            Messages::show(parent, QStringLiteral("Number Of Receipts Must Be Numeric."),
                           QStringLiteral("Print Receipt"), MsgButtons::Ok, MsgIcon::Warning);
            continue;
        }
        // A count of copies is whole; 2.5 is refused with the range message.
        if (value < 0 || value > 9 || value != static_cast<int>(value)) {
            Messages::show(parent, QStringLiteral("Invalid Number Of Receipts. Number must be between 0 and 9."),
                           QStringLiteral("Print Receipt"), MsgButtons::Ok, MsgIcon::Warning);
            continue;
        }
        // value is now a whole number from 0 to 9, so the cast loses nothing.
        return static_cast<int>(value);
    }
}

ScreenPrintPrinter screenPrintPrinterFor(const QString &windowName)
{
    static const QHash<QString, ScreenPrintPrinter> chosen = {
        {QStringLiteral("frmREQueryTC"), ScreenPrintPrinter::LetterLandscape},
        {QStringLiteral("frmREQueryReceipts"), ScreenPrintPrinter::LetterLandscape},
        {QStringLiteral("frmREReceivePayment"), ScreenPrintPrinter::LetterLandscape},
        {QStringLiteral("frmMaintainMillagesTownship"), ScreenPrintPrinter::LetterLandscape},
        {QStringLiteral("frmMaintainMillagesCounty"), ScreenPrintPrinter::LetterPortrait},
        {QStringLiteral("frmMaintainMillagesSchool"), ScreenPrintPrinter::LetterPortrait},
        {QStringLiteral("frmREReprintReceipt"), ScreenPrintPrinter::LetterAsIs},
    };
    // A window name not in the table falls back to Current.
    return chosen.value(windowName, ScreenPrintPrinter::Current);
}

bool printScreen(QWidget *window)
{
    return window && printScreen(window, screenPrintPrinterFor(window->objectName()));
}

bool printScreen(QWidget *window, ScreenPrintPrinter how)
{
    if (!window) return false;
    // LetterAsIs chooses the letter printer but keeps its present orientation.
    if (how != ScreenPrintPrinter::Current) {
        if (!chooseLetterPrinter(window)) return false;
        if (how == ScreenPrintPrinter::LetterLandscape)
            PrintJobs::currentPrinter().orientation = QPageLayout::Landscape;
        else if (how == ScreenPrintPrinter::LetterPortrait)
            PrintJobs::currentPrinter().orientation = QPageLayout::Portrait;
    }
    const QPixmap shot = window->grab();
    std::unique_ptr<PrintSurface> job = PrintJobs::open(window->windowTitle());
    // The image at its size on the screen, shrunk to the sheet when larger.
    const double twipsPerPixel = kTwipsPerInch / qMax(1, window->logicalDpiX());
    double w = shot.deviceIndependentSize().width() * twipsPerPixel;
    double h = shot.deviceIndependentSize().height() * twipsPerPixel;
    // The image only shrinks. At 96 DPI a 1200-pixel-wide window is 18000 twips; with 10800 twips
    // of printable width the factor is 0.6, and both sides are scaled by it to keep the shape. A
    // smaller image keeps a factor of 1.
    const double fit = qMin(1.0, qMin(job->printableWidth() / qMax(1.0, w), job->printableHeight() / qMax(1.0, h)));
    w *= fit;
    h *= fit;
    job->image(0, 0, w, h, shot.toImage());
    job->endDoc();
    // Returns false after the message when the printer refused the job, and true otherwise.
    if (!job->isWorking()) {
        Messages::show(window, QStringLiteral("The printer did not accept the document."),
                       QString::fromLatin1(PrinterMessages::Title), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    return true;
}
