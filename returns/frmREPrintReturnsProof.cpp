/*
 * A window that prints or previews the returns proof under the rules it is given. Construction
 * builds the buttons and the progress boxes, then sets every empty or null pay flag in TCMaster to
 * a blank in one transaction. Print and Preview both read the captions and start a walk through
 * readRun, then call draw, which shows the progress boxes, passes each drawn bill to progress and
 * adds into totals_. Read errors become a message and give no end. A print job is aborted whenever
 * the read fails, the draw fails or an integrity stop ends the run.
 */
#include "frmREPrintReturnsProof.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "billrow.h"
#include "db.h"
#include "formkit.h"
#include "frmPrintPreview.h"
#include "messages.h"
#include "reportoutput.h"
#include "windows.h"

using namespace returnsproof;
using formkit::at;

namespace {
const QString kTitle = QStringLiteral("Print Returns - Proof");
}

// rules_ is held by reference, so the Rules passed in must outlive the window; the default
// constructor passes mainRules().
frmREPrintReturnsProof::frmREPrintReturnsProof(const Rules &rules, CaptionMarks previewMarks, QWidget *parent)
    : ReportWindow(parent, QStringLiteral("frmREPrintReturnsProof"), kTitle, 4800, 3690), rules_(rules),
      previewMarks_(previewMarks)
{
    cmdPrintPreview = formkit::button(this, QStringLiteral("cmdPrintPreview"), QStringLiteral("Pre&view"));
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cmdPrintPreview->setDefault(true);
    at(cmdPrintPreview, 360, 1080, 1140, 390);
    cmdPrint = formkit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    at(cmdPrint, 1800, 1080, 1140, 390);
    cmdExit = formkit::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    at(cmdExit, 3240, 1080, 1140, 390);

    QLabel *lblControl = formkit::label(this, QStringLiteral("lblControl"), QStringLiteral("Control #:"),
                                         Qt::AlignRight | Qt::AlignVCenter);
    at(lblControl, 1560, 2040, 735, 255);
    txtControl = formkit::lineEdit(this, QStringLiteral("txtControl"), 0, QStringLiteral("Enter Control #"));
    at(txtControl, 2400, 2040, 735, 285);
    QLabel *lblMap = formkit::label(this, QStringLiteral("lblMap"), QStringLiteral("Map #:"), Qt::AlignLeft);
    at(lblMap, 840, 2400, 615, 255);
    txtMap3 = formkit::lineEdit(this, QStringLiteral("txtMap3"), 0, QStringLiteral("Enter Map #3"));
    at(txtMap3, 1440, 2400, 735, 285);
    QLabel *dash1 = formkit::label(this, QStringLiteral("lblMapDash1"), QStringLiteral("-"), Qt::AlignCenter);
    at(dash1, 2160, 2400, 135, 255);
    txtMap4 = formkit::lineEdit(this, QStringLiteral("txtMap4"), 0, QStringLiteral("Enter Map #4"));
    at(txtMap4, 2280, 2400, 615, 285);
    QLabel *dash2 = formkit::label(this, QStringLiteral("lblMapDash2"), QStringLiteral("-"), Qt::AlignCenter);
    at(dash2, 2880, 2400, 135, 255);
    txtMap5 = formkit::lineEdit(this, QStringLiteral("txtMap5"), 0, QStringLiteral("Enter Map #5"));
    at(txtMap5, 3000, 2400, 975, 285);
    QLabel *lblName = formkit::label(this, QStringLiteral("lblName"), QStringLiteral("Name:"),
                                      Qt::AlignRight | Qt::AlignVCenter);
    at(lblName, 360, 2760, 495, 255);
    txtName = formkit::lineEdit(this, QStringLiteral("txtName"), 0, QStringLiteral("Enter Name"));
    at(txtName, 960, 2760, 3255, 285);
    // These controls are shown each time a run is drawn, and setUpProgress gets the five boxes the
    // progress fills.
    progressControls_ = {lblControl, txtControl, lblMap, txtMap3, dash1, txtMap4, dash2, txtMap5, lblName, txtName};
    formkit::setUpProgress({txtControl, txtMap3, txtMap4, txtMap5, txtName}, progressControls_);

    connectButtons([this] { cmdPrintPreview_Click(); });
    // Run at construction, so every later print or preview reads the flags already set.
    normaliseFlags();
}

void frmREPrintReturnsProof::normaliseFlags()
{
    try {
        // The six updates are committed together after all of them succeed.
        Transaction t;
        // A null or empty flag in any of the six columns becomes a single blank.
        for (const char *column : {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag"})
            ExecuteSQL(QStringLiteral("UPDATE TCMaster SET %1=' ' WHERE %1 IS NULL OR %1=''").arg(QLatin1String(column)));
        t.commit();
    } catch (const DbError &e) {
        // The runs read an empty or null flag as a blank all the same.
        Messages::show(this, QStringLiteral("The pay flags could not be set: ") + QString::fromUtf8(e.what()), kTitle,
                       MsgButtons::Ok, MsgIcon::Warning);
    }
}

std::optional<frmREPrintReturnsProof::Run> frmREPrintReturnsProof::readRun()
{
    try {
        // Errors derived from std::runtime_error are reported here and give no run.
        return Run{loadCaptions(), streamWalk(rules_)};
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        readFailed(e);
        return std::nullopt;
    }
}

void frmREPrintReturnsProof::readFailed(const std::exception &e)
{
    showReadFailure(this, QStringLiteral("The returns"), e, kTitle);
}

void frmREPrintReturnsProof::progress(const ReturnBill &b)
{
    // Shows the control, the three map parts and the name of the bill being drawn.
    formkit::showRow({{txtControl, b.control}, {txtMap3, b.map3}, {txtMap4, b.map4}, {txtMap5, b.map5},
                       {txtName, b.name}});
}

std::optional<RunEnd> frmREPrintReturnsProof::draw(PrintSurface &s, const Run &run, bool preview)
{
    // The boxes are shown and painted before the draw starts so the progress is visible from the
    // first bill.
    for (QWidget *w : progressControls_) w->show();
    repaint();
    try {
        // totals_ is passed by reference so that totals() holds the figures of the last run
        // afterwards.
        return drawReturnsProof(s, run.captions, run.walk, preview, totals_,
                                [this](const ReturnBill &b) { progress(b); }, rules_);
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        // The bills are read and totalled as they are drawn: half a report is not sent.
        if (!preview) s.abort();
        readFailed(e);
        return std::nullopt;
    }
}

void frmREPrintReturnsProof::integrityStop()
{
    showIntegrityStop(this, BillLookup::IncompleteAdjustment);
    closeWindow(this);
}

void frmREPrintReturnsProof::cmdPrint_Click()
{
    std::unique_ptr<PrintSurface> job = beginLetterJob(this, QPageLayout::Landscape);
    // Without a job the window closes at once.
    if (!job) {
        closeWindow(this);
        return;
    }
    const std::optional<Run> run = readRun();
    if (!run) {
        // The read failed after the job was started, so the job is dropped.
        job->abort();
        return;
    }
    const std::optional<RunEnd> end = draw(*job, *run, false);
    // The draw has already aborted the job and told the collector.
    if (!end) return;
    if (*end == RunEnd::IntegrityStop) {
        // Half a report is not sent.
        job->abort();
        integrityStop();
        return;
    }
    // The job is ended before completion is shown, and the window then closes.
    endReportJob(this, *job);
    showCompletion(this, job.get(), QStringLiteral("Printing Complete."), QStringLiteral("Print Receipt Report"));
    closeWindow(this);
}

void frmREPrintReturnsProof::cmdPrintPreview_Click()
{
    const std::optional<Run> run = readRun();
    if (!run) return;
    // The preview surface is opened only after the read succeeds, so a failed read opens no
    // preview.
    std::unique_ptr<PrintSurface> surface = frmPrintPreview::begin(this, windowTitle(), 1.4, previewMarks_);
    // A failed draw gives an empty end, which does not equal IntegrityStop, so nothing more
    // happens.
    if (draw(*surface, *run, true) == RunEnd::IntegrityStop) integrityStop();
}
