/*
 * Lays out the change-of-address report window and runs the report to the printer or the preview.
 * Both buttons check the dates, open a surface and show the progress boxes. They then read the
 * heading and changes through readRun and pass them to drawAddressReport, whose callback fills the
 * progress boxes change by change. Once the dates pass, printing closes the window whatever
 * follows and aborts the job when nothing is drawn; preview leaves the window open.
 */
#include "frmREPrintAddressReport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include "db.h"
#include "reportfields.h"
#include "formkit.h"
#include "frmPrintPreview.h"
#include "messages.h"
#include "reportoutput.h"
#include "windows.h"

using namespace addrreport;
using formkit::at;

namespace {
const QString kTitle = QStringLiteral("Print Change Of Address Report");
}

frmREPrintAddressReport::frmREPrintAddressReport(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("frmREPrintAddressReport"), kTitle, 4800, 4750)
{
    // Offers five orders, with MapRef chosen at the start.
    order_ = reportform::makeOrderFrame(
        this, 240, {ReportOrder::MapRef, ReportOrder::Control, ReportOrder::Map, ReportOrder::Name, ReportOrder::Bill},
        ReportOrder::MapRef);
    const reportform::DateBoxes dates = reportform::makeDateBoxes(this, 1920, 3000, 360, 840);
    txtStartDate = dates.start;
    txtEndDate = dates.end;
    chkReportable = formkit::checkBox(this, "chkReportable", "Print Reportable Changes Only");
    at(chkReportable, 1920, 1440, 2535, 255);
    formkit::growToText(chkReportable);
    const reportform::ReportButtons buttons = reportform::makeReportButtons(this, 2160, 1215);
    cmdPrintPreview = buttons.preview;
    cmdPrint = buttons.print;
    cmdExit = buttons.exit;
    progress_ = reportform::makeBillProgress(this, 2880);
    // This window shows its (empty) map boxes from the start.
    for (QWidget *w : progress_.mapControls) w->show();

    // Filling a date box moves focus on: from start to end, then from end to Print.
    reportform::focusNextWhenFull(txtStartDate, txtEndDate);
    reportform::focusNextWhenFull(txtEndDate, cmdPrint);
    connectButtons([this] { cmdPrintPreview_Click(); });
}

std::optional<frmREPrintAddressReport::Run> frmREPrintAddressReport::readRun(const std::pair<QDate, QDate> &range)
{
    try {
        const reportfields::Collector c = reportfields::loadCollector();
        Run r;
        // The heading takes the date boxes' texts, and its order is the one passed to loadChanges,
        // so the rows and the heading agree.
        r.heading = {c.district, c.ward, c.municipality, txtStartDate->text(), txtEndDate->text(), order_.order()};
        r.changes = loadChanges(range.first, range.second, r.heading.order, chkReportable->isChecked());
        return r;
    } catch (const DbError &e) {
        showReadFailure(this, QStringLiteral("The address changes"), e, kTitle);
        return std::nullopt;
    }
}

void frmREPrintAddressReport::noChanges()
{
    Messages::show(this, QStringLiteral("There are no address changes made in this date range."), kTitle,
                   MsgButtons::Ok, MsgIcon::Warning);
}

void frmREPrintAddressReport::cmdPrint_Click()
{
    const auto range = reportform::checkedDates(this, txtStartDate, txtEndDate);
    if (!range) return;
    // The job is opened before the read, so every path that draws nothing must abort it.
    std::unique_ptr<PrintSurface> job = beginLetterJob(this, QPageLayout::Landscape);
    if (!job) {
        closeWindow(this);
        return;
    }
    progress_.show(this);
    const std::optional<Run> run = readRun(*range);
    // readRun has already shown any read failure, so only an empty result gets the no-changes
    // warning.
    if (!run || run->changes.empty()) {
        if (run) noChanges();
        job->abort();
        closeWindow(this);
        return;
    }
    drawAddressReport(*job, run->heading, run->changes, false, [this](const Change &c) {
        progress_.showRow(c.control, c.map3, c.map4, c.map5, c.address.name, c.billNo);
    });
    endReportJob(this, *job);
    showCompletion(this, job.get(), QStringLiteral("Printing complete."), kTitle);
    closeWindow(this);
}

void frmREPrintAddressReport::cmdPrintPreview_Click()
{
    const auto range = reportform::checkedDates(this, txtStartDate, txtEndDate);
    if (!range) return;
    // The preview surface is begun before reading; on a failure or when there are no changes, the
    // function returns and the window stays open for another range.
    std::unique_ptr<PrintSurface> surface = frmPrintPreview::begin(this, windowTitle());
    progress_.show(this);
    const std::optional<Run> run = readRun(*range);
    if (!run) return;
    if (run->changes.empty()) {
        noChanges();
        return;
    }
    drawAddressReport(*surface, run->heading, run->changes, true, [this](const Change &c) {
        progress_.showRow(c.control, c.map3, c.map4, c.map5, c.address.name, c.billNo);
    });
}
