/*
 * Runs the Print Distribution Report dialog: it shows the last distribution, takes the number to
 * print, and draws the report to a printer or the preview. Form_Load reads the distribution dates
 * and tax year. On first show, Form_Activate runs through a queued call and closes the window when
 * there are none. Printing and preview both check the number, read the heading data, and draw
 * through makeReport and drawDistributionReport. Print reads all rows at once, while preview
 * streams them. The progress boxes show each row as it is drawn.
 */
#include "distreport_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "appstate.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "frmPrintPreview.h"
#include "messages.h"
#include "money.h"
#include "printers.h"
#include "printjobs.h"
#include "reportoutput.h"
#include "windows.h"

using namespace distreport;
using formkit::at;

namespace {
const QString kTitle = QStringLiteral("Print Distribution Report");

QLabel *rightLabel(QWidget *parent, const QString &name, const QString &text)
{
    return formkit::label(parent, name, text, Qt::AlignRight);
}
QLabel *centredLabel(QWidget *parent, const QString &name, const QString &text)
{
    return formkit::label(parent, name, text, Qt::AlignHCenter);
}
} // namespace

DistReportWindow::DistReportWindow(DistWindowSpec settings, QWidget *parent)
    : ReportWindow(parent, settings.name, settings.caption, 4800, 3690), spec_(std::move(settings))
{
    // Positions are in twips. The last-distribution boxes are disabled and only show what
    // Form_Load reads.
    at(rightLabel(this, "lblDisbDate", "Last Distribution:"), 240, 120, 1215, 255);
    txtDisbDate = formkit::lineEdit(this, "txtDisbDate", 10);
    at(txtDisbDate, 1560, 120, 975, 285);
    at(rightLabel(this, "lblDisbNum", "Last Dist. #:"), 2640, 120, 1095, 255);
    txtDisbNum = formkit::lineEdit(this, "txtDisbNum", 2, "Enter District");
    at(txtDisbNum, 3840, 120, 375, 285);
    for (QLineEdit *e : {txtDisbDate, txtDisbNum}) e->setEnabled(false);
    at(rightLabel(this, "lblPrintDisbNum", "Print Dist. #:"), 1440, 600, 1095, 255);
    txtPrintDisbNum = formkit::lineEdit(this, "txtPrintDisbNum", 2, "Enter District");
    at(txtPrintDisbNum, 2640, 600, 375, 285);
    if (spec_.upperCaseNumber) formkit::upperCaseAsTyped(txtPrintDisbNum);

    cmdPrintPreview = formkit::button(this, "cmdPrintPreview", "Pre&view");
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    at(cmdPrintPreview, 360, 1080, 1140, 390);
    cmdPrint = formkit::button(this, "cmdPrint", "&Print");
    at(cmdPrint, 1800, 1080, 1140, 390);
    cmdExit = formkit::button(this, "cmdExit", "E&xit");
    at(cmdExit, 3240, 1080, 1140, 390);
    if (spec_.body == QLatin1Char('T')) {
        cmdPrint->setToolTip(QStringLiteral("Print Report"));
        cmdExit->setToolTip(QStringLiteral("Exit"));
    }

    // The progress display: the receipt being drawn.
    QLabel *lblRecnum = rightLabel(this, "lblRecnum", "Receipt #:");
    at(lblRecnum, 1080, 1680, 855, 255);
    txtRecnum = formkit::lineEdit(this, "txtRecnum", 12, "Enter Payment Date");
    at(txtRecnum, 2040, 1680, 1455, 285);
    txtVoid = formkit::lineEdit(this, "txtVoid", 1);
    at(txtVoid, 3600, 1680, 255, 285);
    QLabel *lblControl = rightLabel(this, "lblControl", "Control #:");
    at(lblControl, 1560, 2040, 735, 255);
    txtControl = formkit::lineEdit(this, "txtControl", 6, "Enter Control #");
    at(txtControl, 2400, 2040, 735, 285);
    // The narrower first map box moves the map label right and the dashes and later boxes left by
    // 120 twips.
    const bool narrow = spec_.schoolMapBoxes;
    QLabel *lblMap = formkit::label(this, "lblMap", "Map #:");
    at(lblMap, narrow ? 840 : 720, 2400, 615, 255);
    txtMap3 = formkit::lineEdit(this, "txtMap3", narrow ? 4 : 5, "Enter Map #3");
    at(txtMap3, narrow ? 1440 : 1320, 2400, narrow ? 735 : 975, 285);
    QLabel *lblMapDash1 = centredLabel(this, "lblMapDash1", "-");
    at(lblMapDash1, narrow ? 2160 : 2280, 2400, 135, 255);
    txtMap4 = formkit::lineEdit(this, "txtMap4", 3, "Enter Map #4");
    at(txtMap4, narrow ? 2280 : 2400, 2400, 615, 285);
    QLabel *lblMapDash2 = centredLabel(this, "lblMapDash2", "-");
    at(lblMapDash2, narrow ? 2880 : 3000, 2400, 135, 255);
    txtMap5 = formkit::lineEdit(this, "txtMap5", 5, "Enter Map #5");
    at(txtMap5, narrow ? 3000 : 3120, 2400, 975, 285);
    QLabel *lblName = rightLabel(this, "lblName", "Name:");
    at(lblName, 360, 2760, 495, 255);
    txtName = formkit::lineEdit(this, "txtName", 30, "Enter Name");
    at(txtName, 960, 2760, 3255, 285);

    // Kept so showProgress can show them; setUpProgress hides them until a run starts.
    progressControls_ = {lblRecnum, txtRecnum, txtVoid, lblControl, txtControl, lblMap, lblMapDash1,
                         lblMapDash2, txtMap3, txtMap4, txtMap5, lblName, txtName};
    formkit::setUpProgress({txtRecnum, txtVoid, txtControl, txtMap3, txtMap4, txtMap5, txtName}, progressControls_);

    setTabOrder(txtPrintDisbNum, cmdPrintPreview);
    setTabOrder(cmdPrintPreview, cmdPrint);
    setTabOrder(cmdPrint, cmdExit);
    connectButtons([this] { cmdPrintPreview_Click(); });

    // Runs after every box exists, because it fills them.
    Form_Load();
}

// On a read error the dates are cleared, so the boxes stay empty and Form_Activate later closes
// the window. The last entry is taken as the latest distribution and becomes the default number to
// print.
void DistReportWindow::Form_Load()
{
    try {
        dates_ = distributionDates(spec_.body);
        taxYear_ = loadCollector().taxYear;
    } catch (const DbError &e) {
        dates_.clear();
        showReadError(QString::fromUtf8(e.what()));
    }
    if (dates_.empty()) return;
    const DistributionDate &last = dates_.back();
    lastNumber_ = last.number;
    txtDisbDate->setText(toScreenDate(last.date));
    txtDisbNum->setText(QString::number(last.number));
    txtPrintDisbNum->setText(QString::number(last.number));
}

// The activated_ flag makes this run once per window. The queued call lets the window appear
// before any message box shows.
void DistReportWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (activated_) return;
    activated_ = true;
    QMetaObject::invokeMethod(this, [this] { Form_Activate(); }, Qt::QueuedConnection);
}

void DistReportWindow::Form_Activate()
{
    // A print run may have closed the window already.
    if (!isVisible() || !dates_.empty()) return;
    Messages::show(this, QStringLiteral("There are no distributions to print."), kTitle, MsgButtons::Ok, MsgIcon::Warning);
    closeWindow(this);
}

// On success the box is rewritten with two digits, for example 7 becomes "07". On failure focus
// returns to the box and nothing is returned.
std::optional<int> DistReportWindow::checkedNumber()
{
    const CheckedNumber c = checkDistributionNumber(txtPrintDisbNum->text(), lastNumber_);
    if (c.result != NumberCheck::Ok) {
        Messages::show(this, numberMessage(c.result, lastNumber_), QStringLiteral("Enter Distribution Number"),
                       MsgButtons::Ok, MsgIcon::Warning);
        txtPrintDisbNum->setFocus();
        return std::nullopt;
    }
    txtPrintDisbNum->setText(QStringLiteral("%1").arg(c.value, 2, 10, QLatin1Char('0')));
    return c.value;
}

// Reads the distribution dates again to find the period for the chosen number.
DistReportWindow::RunData DistReportWindow::readHeading(int number) const
{
    RunData d;
    d.collector = loadCollector();
    d.number2 = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    d.period = distributionPeriod(distributionDates(spec_.body), number, d.collector.taxYear);
    return d;
}

// The rows are keyed by the tax year followed by the two-digit number.
DistReportWindow::RunData DistReportWindow::readRun(int number) const
{
    RunData d = readHeading(number);
    d.rows = loadDistributionRows(spec_.body, d.collector.taxYear + d.number2);
    return d;
}

// Repaints before and after showing the controls, so the window is drawn while the run keeps the
// event loop busy.
void DistReportWindow::showProgress()
{
    repaint();
    for (QWidget *w : progressControls_) w->show();
    repaint();
}

void DistReportWindow::progress(const DetailRow &row, bool voided)
{
    formkit::showRow({{txtRecnum, row.recNum},
                       {txtControl, row.control},
                       {txtMap3, row.map3},
                       {txtMap4, row.map4},
                       {txtMap5, row.map5},
                       {txtName, row.name}});
    // V is written only when the box does not already hold it, which spares a repaint on each
    // voided row.
    if (voided && txtVoid->text() != QLatin1String("V")) formkit::showRow({{txtVoid, QStringLiteral("V")}});
}

void DistReportWindow::showReadError(const QString &what)
{
    showReadFailure(this, QStringLiteral("The distribution"), what, kTitle);
}

// Batch printing skips the copies question and the completion message. Cancelling the printer
// choice closes the window, and every path after the printer choice closes it too.
void DistReportWindow::cmdPrint_Click()
{
    const std::optional<int> number = checkedNumber();
    if (!number) return;
    const bool batch = appState().Act169BatchPrint;
    int copies = 1;
    if (!batch) {
        const std::optional<int> asked = askDistributionCopies(this, spec_.copiesDefault);
        if (!asked) return;
        copies = *asked;
    }
    if (!chooseLetterPrinter(this)) {
        closeWindow(this);
        return;
    }
    showProgress();
    std::unique_ptr<PrintSurface> job;
    try {
        const RunData data = readRun(*number);
        // With jobPerCopy, each copy after the first ends the previous job and opens a new one.
        // Otherwise all copies share one job, and each later copy starts on a new page.
        for (int copy = 1; copy <= copies; ++copy) {
            if (!job || spec_.jobPerCopy) {
                if (job) {
                    endReportJob(this, *job);
                    if (!job->isWorking()) break; // told once; the printer takes no further copy
                }
                // Set before each open, so every job prints landscape.
                PrintJobs::currentPrinter().orientation = QPageLayout::Landscape;
                job = PrintJobs::open(windowTitle());
            } else {
                job->newPage(); // the next copy starts on a page of its own
            }
            std::unique_ptr<DistributionReport> report = makeReport(Surface::Printer, data);
            drawDistributionReport(*job, *report, data.rows,
                                   [this](const DetailRow &row, bool voided) { progress(row, voided); });
        }
        // Ends the last job unless the loop's break already ended it.
        if (job && !job->isEnded()) endReportJob(this, *job);
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        if (job) job->abort();
        showReadError(QString::fromUtf8(e.what()));
        closeWindow(this);
        return;
    }
    if (!batch) showCompletion(this, job.get(), QStringLiteral("Printing Complete."), kTitle);
    closeWindow(this);
}

// A read error before the preview opens leaves this window open for another number. A later error
// keeps the pages already drawn.
void DistReportWindow::cmdPrintPreview_Click()
{
    const std::optional<int> number = checkedNumber();
    if (!number) return;
    // The rows are read as the pages are drawn, so the first page shows at
    // once however long the report.
    RunData data;
    RowFeed feed;
    try {
        data = readHeading(*number);
        feed = streamDistributionRows(spec_.body, data.collector.taxYear + data.number2);
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        showReadError(QString::fromUtf8(e.what()));
        return;
    }
    std::unique_ptr<PrintSurface> surface = frmPrintPreview::begin(this, windowTitle(), 1.0, spec_.previewMarks);
    showProgress();
    try {
        std::unique_ptr<DistributionReport> report = makeReport(Surface::Preview, data);
        drawDistributionReport(*surface, *report, feed,
                               [this](const DetailRow &row, bool voided) { progress(row, voided); });
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        surface->abort(); // what was drawn stays in view; there is nothing to print
        showReadError(QString::fromUtf8(e.what()));
    }
}
