/*
 * Lays out the adjustment report window and runs the report to the printer or the preview. readRun
 * checks the dates and loads the captions and sections. draw passes them to drawAdjustmentReport,
 * which returns a RunEnd or throws. Printing reads before it opens the job, aborts the job on a
 * failure or an integrity stop, and skips the completion message under Act169BatchPrint.
 */
#include "frmREPrintAdjustmentReport.h"

#include <QLineEdit>
#include <QPushButton>
#include "appstate.h"
#include "billrow.h"
#include "db.h"
#include "formkit.h"
#include "frmPrintPreview.h"
#include "messages.h"
#include "money.h"
#include "printjobs.h"
#include "reportoutput.h"
#include "windows.h"

using namespace adjreport;
using formkit::at;

namespace {
const QString kTitle = QStringLiteral("Print Adjustment Report");
}

frmREPrintAdjustmentReport::frmREPrintAdjustmentReport(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("frmREPrintAdjustmentReport"), kTitle, 4800, 4620)
{
    // Offers five orders, with Name chosen at the start.
    order_ = reportform::makeOrderFrame(
        this, 120, {ReportOrder::Control, ReportOrder::Map, ReportOrder::Name, ReportOrder::Bill, ReportOrder::MapRef},
        ReportOrder::Name);
    const reportform::DateBoxes dates = reportform::makeDateBoxes(this, 1920, 3000, 360, 840);
    txtStartDate = dates.start;
    txtEndDate = dates.end;
    const reportform::ReportButtons buttons = reportform::makeReportButtons(this, 2040, 1140);
    cmdPrintPreview = buttons.preview;
    cmdPrint = buttons.print;
    cmdExit = buttons.exit;
    progress_ = reportform::makeBillProgress(this, 2760);

    reportform::focusNextWhenFull(txtStartDate, txtEndDate);
    reportform::focusNextWhenFull(txtEndDate, cmdPrint);
    connectButtons([this] { cmdPrintPreview_Click(); });
}

std::optional<frmREPrintAdjustmentReport::Run> frmREPrintAdjustmentReport::readRun()
{
    // Unlike the address window, the date check sits inside readRun, so both buttons get it before
    // any surface is opened.
    const auto range = reportform::checkedDates(this, txtStartDate, txtEndDate);
    if (!range) return std::nullopt;
    try {
        Run r;
        r.heading = {loadCaptions(), txtStartDate->text(), txtEndDate->text(), order_.order()};
        r.sections = loadSections(range->first, range->second, r.heading.order);
        return r;
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        readFailed(e);
        return std::nullopt;
    }
}

void frmREPrintAdjustmentReport::readFailed(const std::exception &e)
{
    showReadFailure(this, QStringLiteral("The adjustments"), e, kTitle);
}

std::optional<RunEnd> frmREPrintAdjustmentReport::draw(PrintSurface &s, const Run &run, bool preview)
{
    progress_.show(this);
    try {
        // The callback forwards each bill to progress, so the boxes follow the drawing.
        return drawAdjustmentReport(s, run.heading, run.sections, preview, [this](const BillEntry &b) { progress(b); });
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        // The bills are read and totalled as the pages are drawn: half a report is not sent.
        if (!preview) s.abort();
        readFailed(e);
        return std::nullopt;
    }
}

void frmREPrintAdjustmentReport::progress(const BillEntry &b)
{
    progress_.showRow(b.rowControl, b.rowMap3, b.rowMap4, b.rowMap5, b.rowName, b.rowBillNo);
}

void frmREPrintAdjustmentReport::integrityStop()
{
    // The window closes after the message; cmdPrint_Click aborts its job before calling this.
    showIntegrityStop(this, BillLookup::IncompleteAddress);
    closeWindow(this);
}

void frmREPrintAdjustmentReport::cmdPrint_Click()
{
    // Reading before the job is opened means a bad date or a failed read leaves no job to abort
    // and keeps the window open.
    const std::optional<Run> run = readRun();
    if (!run) return;
    std::unique_ptr<PrintSurface> job = beginLetterJob(this, QPageLayout::Landscape);
    if (!job) {
        closeWindow(this);
        return;
    }
    const std::optional<RunEnd> end = draw(*job, *run, false);
    // No end means draw has already aborted the job and shown the failure; the window stays open.
    if (!end) return;
    if (*end == RunEnd::IntegrityStop) {
        // Half a report is not sent.
        job->abort();
        integrityStop();
        return;
    }
    endReportJob(this, *job);
    // Under Act169BatchPrint the batch caller gets no completion message for each report, but the
    // window still closes.
    if (!appState().Act169BatchPrint) showCompletion(this, job.get(), QStringLiteral("Printing complete."), kTitle);
    closeWindow(this);
}

void frmREPrintAdjustmentReport::cmdPrintPreview_Click()
{
    const std::optional<Run> run = readRun();
    if (!run) return;
    std::unique_ptr<PrintSurface> surface = frmPrintPreview::begin(this, windowTitle(), 1.4);
    // A nullopt end compares unequal to IntegrityStop, so a read failure already shown in draw
    // ends here with the preview window open.
    if (draw(*surface, *run, true) == RunEnd::IntegrityStop) integrityStop();
}
