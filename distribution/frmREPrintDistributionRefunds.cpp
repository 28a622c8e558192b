/*
 * Window that prints or previews the refunds of one refund distribution. The user types the
 * distribution number, and both buttons read the collector heading and that distribution's refunds
 * through readRun, then draw the report with drawRefundReport. While drawing, the receipt,
 * control, map and name boxes are shown and updated with the row being drawn. A read failure, an
 * empty result or a money overflow shows a message and closes the window. Printing also closes the
 * window when done, while preview leaves it open.
 */
#include "frmREPrintDistributionRefunds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "appstate.h"
#include "db.h"
#include "distreport_engine.h"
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
using formkit::label;

namespace {
const QString kTitle = QStringLiteral("Print Distributed Refunds");
} // namespace

frmREPrintDistributionRefunds::frmREPrintDistributionRefunds(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("frmREPrintDistributionRefunds"),
                   QStringLiteral("Print Distributed Refunds"), 4800, 3600)
{
    at(label(this, "lblDisbNum", "Refund Distribution Number:", Qt::AlignRight), 960, 240, 2055, 255);
    txtDisbNum = formkit::lineEdit(this, "txtDisbNum", 2);
    at(txtDisbNum, 3120, 240, 495, 285);
    cmdPrintPreview = formkit::button(this, "cmdPrintPreview", "Pre&view");
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    at(cmdPrintPreview, 360, 840, 1215, 390);
    cmdPrint = formkit::button(this, "cmdPrint", "&Print");
    at(cmdPrint, 1800, 840, 1215, 390);
    cmdExit = formkit::button(this, "cmdExit", "E&xit");
    at(cmdExit, 3240, 840, 1140, 390);

    QLabel *lblRecnum = label(this, "lblRecnum", "Receipt #:", Qt::AlignRight);
    at(lblRecnum, 960, 1680, 855, 255);
    txtRecnum = formkit::lineEdit(this, "txtRecnum", 12, "Enter Payment Date");
    at(txtRecnum, 1920, 1680, 1455, 285);
    txtRecNumID = formkit::lineEdit(this, "txtRecNumID", 1);
    at(txtRecNumID, 3480, 1680, 255, 285);
    QLabel *lblControl = label(this, "lblControl", "Control #:", Qt::AlignRight);
    at(lblControl, 1440, 2040, 735, 255);
    txtControl = formkit::lineEdit(this, "txtControl", 6, "Enter Control #");
    at(txtControl, 2280, 2040, 735, 285);
    QLabel *lblMap = label(this, "lblMap", "Map #:", Qt::AlignLeft);
    at(lblMap, 600, 2400, 615, 255);
    txtMap3 = formkit::lineEdit(this, "txtMap3", 5, "Enter Map #3");
    at(txtMap3, 1200, 2400, 975, 285);
    QLabel *lblMapDash1 = label(this, "lblMapDash1", "-", Qt::AlignHCenter);
    at(lblMapDash1, 2160, 2400, 135, 255);
    txtMap4 = formkit::lineEdit(this, "txtMap4", 3, "Enter Map #4");
    at(txtMap4, 2280, 2400, 615, 285);
    QLabel *lblMapDash2 = label(this, "lblMapDash2", "-", Qt::AlignHCenter);
    at(lblMapDash2, 2880, 2400, 135, 255);
    txtMap5 = formkit::lineEdit(this, "txtMap5", 5, "Enter Map #5");
    at(txtMap5, 3000, 2400, 975, 285);
    QLabel *lblName = label(this, "lblName", "Name:", Qt::AlignRight);
    at(lblName, 240, 2760, 495, 255);
    txtName = formkit::lineEdit(this, "txtName", 30, "Enter Name");
    at(txtName, 840, 2760, 3255, 285);

    // These controls make up the progress display, and showProgress shows all of them when a run
    // starts.
    progressControls_ = {lblRecnum, txtRecnum, txtRecNumID, lblControl, txtControl, lblMap, txtMap3,
                         lblMapDash1, txtMap4, lblMapDash2, txtMap5, lblName, txtName};
    formkit::setUpProgress({txtRecnum, txtRecNumID, txtControl, txtMap3, txtMap4, txtMap5, txtName},
                            progressControls_);

    // Tab order runs from the number box through Preview and Print to Exit.
    setTabOrder(txtDisbNum, cmdPrintPreview);
    setTabOrder(cmdPrintPreview, cmdPrint);
    setTabOrder(cmdPrint, cmdExit);
    connectButtons([this] { cmdPrintPreview_Click(); });
    // The window stands 390 twips above the centre of the main window.
    formkit::riseAboveCentre(this, 390);
}

bool frmREPrintDistributionRefunds::readRun(RefundHeading &heading, std::vector<RefundRow> &refunds)
{
    // refunds is cleared first, so a caller never gets rows from an earlier run.
    refunds.clear();
    try {
        const Collector c = loadCollector();
        // The fourth heading field stays empty unless the typed number is accepted.
        heading = {c.district, c.ward, c.municipality, QString()};
        // Only a whole number from 0 to 99 names a refund distribution.
        if (const std::optional<QString> number = refundDistributionNumber(txtDisbNum->text())) {
            heading.number2 = *number;
            refunds = loadRefunds(appState().CurrentTaxYear, *number);
        }
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        readFailed(e);
        return false;
    }
    if (refunds.empty()) {
        Messages::show(this, QStringLiteral("There are no refunds to print."), kTitle, MsgButtons::Ok, MsgIcon::Warning);
        closeWindow(this);
        return false;
    }
    return true;
}

void frmREPrintDistributionRefunds::showProgress()
{
    for (QWidget *w : progressControls_) w->show();
    // repaint paints at once, so the progress boxes appear before drawing starts without a return
    // to the event loop.
    repaint();
}

void frmREPrintDistributionRefunds::progress(const RefundRow &row)
{
    formkit::showRow({{txtRecnum, row.recNum},
                       {txtRecNumID, QString::number(row.recNumId)},
                       {txtControl, row.control},
                       {txtMap3, row.map3},
                       {txtMap4, row.map4},
                       {txtMap5, row.map5},
                       {txtName, row.name}});
}

void frmREPrintDistributionRefunds::cmdPrint_Click()
{
    // When chooseLetterPrinter returns false, the window closes before any data is read.
    if (!chooseLetterPrinter(this)) {
        closeWindow(this);
        return;
    }
    RefundHeading heading;
    std::vector<RefundRow> refunds;
    if (!readRun(heading, refunds)) return;
    // Landscape is set on the current printer before the job is opened, so the job is opened with
    // it.
    PrintJobs::currentPrinter().orientation = QPageLayout::Landscape;
    std::unique_ptr<PrintSurface> job = PrintJobs::open(windowTitle());
    showProgress();
    // On a money overflow, draw has already aborted the job and closed the window.
    if (!draw(*job, heading, refunds, false)) return;
    endReportJob(this, *job);
    showCompletion(this, job.get(), QStringLiteral("Printing Complete"), kTitle);
    closeWindow(this);
}

void frmREPrintDistributionRefunds::cmdPrintPreview_Click()
{
    // The preview surface is begun before any data is read. If readRun fails, the window closes
    // and nothing is drawn on the surface.
    std::unique_ptr<PrintSurface> surface = frmPrintPreview::begin(this, windowTitle());
    RefundHeading heading;
    std::vector<RefundRow> refunds;
    if (!readRun(heading, refunds)) return;
    showProgress();
    draw(*surface, heading, refunds, true);
}

void frmREPrintDistributionRefunds::readFailed(const std::exception &e)
{
    showReadFailure(this, QStringLiteral("The refunds"), e, kTitle);
    closeWindow(this);
}

bool frmREPrintDistributionRefunds::draw(PrintSurface &s, const RefundHeading &heading,
                                         const std::vector<RefundRow> &refunds, bool preview)
{
    try {
        // The callback updates the progress boxes with each row as it is drawn.
        drawRefundReport(s, heading, refunds, preview, [this](const RefundRow &r) { progress(r); });
        return true;
    } catch (const MoneyOverflow &e) {
        // The totals are added up as the pages are drawn: half a report is not sent.
        if (!preview) s.abort();
        readFailed(e);
        return false;
    }
}
