/*
 * Lays out the paid-refunds report window, which prints only, and runs the report. cmdPrint_Click
 * checks the dates, lets the user pick a letter printer and sets portrait. It then reads the
 * collector and the refunds, opens a job and draws through drawPaidRefunds, filling the control,
 * map and name boxes row by row. Read failures, printer refusals and money overflows while drawing
 * leave the window open; an empty result or a finished job closes it.
 */
#include "frmREPrintPaidRefunds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "db.h"
#include "reportfields.h"
#include "formkit.h"
#include "messages.h"
#include "money.h"
#include "printers.h"
#include "printjobs.h"
#include "reportform.h"
#include "reportoutput.h"
#include "windows.h"

using namespace refundpaid;
using formkit::at;
using formkit::label;

namespace {
const QString kTitle = QStringLiteral("Print Distributed Refunds");
}

frmREPrintPaidRefunds::frmREPrintPaidRefunds(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("frmREPrintPaidRefunds"), QStringLiteral("Print Paid Refunds"), 4800, 3600)
{
    const reportform::DateBoxes dates = reportform::makeDateBoxes(this, 1080, 2160, 240, 600);
    txtStartDate = dates.start;
    txtEndDate = dates.end;
    cmdPrint = formkit::button(this, "cmdPrint", "&Print");
    at(cmdPrint, 960, 1320, 1140, 390);
    cmdExit = formkit::button(this, "cmdExit", "&Exit");
    at(cmdExit, 2400, 1320, 1140, 390);

    QLabel *lblControl = label(this, "lblControl", "Control #:", Qt::AlignRight);
    at(lblControl, 1320, 2040, 735, 255);
    txtControl = formkit::lineEdit(this, "txtControl", 6, "Enter Control #");
    at(txtControl, 2160, 2040, 975, 285);
    QLabel *lblMap = label(this, "lblMap", "Map #:", Qt::AlignRight);
    at(lblMap, 480, 2400, 612, 252);
    txtMap3 = formkit::lineEdit(this, "txtMap3", 5, "Enter Map #3");
    at(txtMap3, 1200, 2400, 735, 285);
    QLabel *dash1 = label(this, "lblMapDash1", "-", Qt::AlignHCenter);
    at(dash1, 1920, 2400, 132, 252);
    txtMap4 = formkit::lineEdit(this, "txtMap4", 3, "Enter Map #4");
    at(txtMap4, 2040, 2400, 615, 285);
    QLabel *dash2 = label(this, "lblMapDash2", "-", Qt::AlignHCenter);
    at(dash2, 2640, 2400, 132, 252);
    txtMap5 = formkit::lineEdit(this, "txtMap5", 5, "Enter Map #5");
    at(txtMap5, 2760, 2400, 975, 285);
    QLabel *lblName = label(this, "lblName", "Name:", Qt::AlignRight);
    at(lblName, 240, 2760, 495, 255);
    txtName = formkit::lineEdit(this, "txtName", 30, "Enter Name");
    at(txtName, 840, 2760, 3255, 285);
    // Every progress control, labels included, is kept so that cmdPrint_Click can show them all
    // once drawing starts.
    progressControls_ = {lblControl, txtControl, lblMap, txtMap3, dash1, txtMap4, dash2, txtMap5, lblName, txtName};
    formkit::setUpProgress({txtControl, txtMap3, txtMap4, txtMap5, txtName}, progressControls_);

    connectButtons();
}

bool frmREPrintPaidRefunds::chooseReportPrinter()
{
    const std::optional<QVariant> device = assignedPrinter(PrinterType::Letter);
    // A Letter setting whose value is null means there is no report printer; with no setting or
    // with a real device, the user chooses a printer.
    if (device && device->isNull()) {
        Messages::show(this, QString::fromLatin1(PrinterMessages::NoReport), QString::fromLatin1(PrinterMessages::Title),
                       MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    return chooseLetterPrinter(this);
}

void frmREPrintPaidRefunds::progress(const RefundRow &r)
{
    // Fills the five boxes from one refund row.
    formkit::showRow(
        {{txtControl, r.control}, {txtMap3, r.map3}, {txtMap4, r.map4}, {txtMap5, r.map5}, {txtName, r.name}});
}

void frmREPrintPaidRefunds::cmdPrint_Click()
{
    // The dates are checked and rewritten before anything is read.
    const auto range = reportform::checkedDates(this, txtStartDate, txtEndDate);
    if (!range) return;
    if (!chooseReportPrinter()) return; // the window stays open for another try
    // Portrait is set on the current printer before the job is opened.
    PrintJobs::currentPrinter().orientation = QPageLayout::Portrait;
    HeadingData h;
    std::vector<RefundRow> rows;
    try {
        const reportfields::Collector c = reportfields::loadCollector();
        // The municipal word follows the collector's btFlag.
        h = {c.municipality, municipalWordFor(c.btFlag), txtStartDate->text(), txtEndDate->text()};
        rows = loadRefunds(range->first, range->second);
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        showReadFailure(this, QStringLiteral("The refunds"), e, kTitle);
        return;
    }
    // The job is opened only after the rows are known, so an empty result has nothing to abort.
    if (rows.empty()) {
        Messages::show(this, QStringLiteral("There are no refunds to print."), kTitle, MsgButtons::Ok,
                       MsgIcon::Warning);
        closeWindow(this);
        return;
    }
    std::unique_ptr<PrintSurface> job = PrintJobs::open(windowTitle());
    // Repaints around showing the boxes, so they appear before drawing starts.
    repaint();
    for (QWidget *w : progressControls_) w->show();
    repaint();
    try {
        drawPaidRefunds(*job, h, rows, [this](const RefundRow &r) { progress(r); });
    } catch (const MoneyOverflow &e) {
        // The totals are added up as the pages are drawn: half a report is not sent.
        job->abort();
        // The window stays open after the message.
        showReadFailure(this, QStringLiteral("The refunds"), e, kTitle);
        return;
    }
    endReportJob(this, *job);
    showCompletion(this, job.get(), QStringLiteral("Printing Complete"), kTitle);
    closeWindow(this);
}
