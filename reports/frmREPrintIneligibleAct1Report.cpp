/*
 * Runs the ineligible Act 1 report through the shared lfcform helpers. readRun loads the run data
 * and shows any read failure. draw shows the progress boxes and lets lfcform::drawRun run
 * drawIneligibleReport with this window's error prefix and title. The two buttons pair reading and
 * drawing through printRun and previewRun.
 */
#include "frmREPrintIneligibleAct1Report.h"

#include <QPushButton>
#include "db.h"
#include "formkit.h"
#include "frmPrintPreview.h"
#include "messages.h"
#include "reportform.h"
#include "reportoutput.h"

using namespace ineligible;

namespace {
const QString kTitle = QStringLiteral("Print Ineligible Act 1 List");
}

frmREPrintIneligibleAct1Report::frmREPrintIneligibleAct1Report(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("frmREPrintIneligibleAct1Report"), kTitle, 4800, 3690)
{
    const reportform::ReportButtons buttons = reportform::makeReportButtons(this, 840, 1140);
    cmdPrintPreview = buttons.preview;
    cmdPrint = buttons.print;
    cmdExit = buttons.exit;
    // The three buttons are placed again on one row, 1440 apart.
    formkit::at(cmdPrintPreview, 240, 840, 1140, 390);
    formkit::at(cmdPrint, 1680, 840, 1140, 390);
    formkit::at(cmdExit, 3120, 840, 1140, 390);
    progress_ = lfcform::makeProgress(this, 1440, 1800);

    connectButtons([this] { cmdPrintPreview_Click(); });
}

std::optional<RunData> frmREPrintIneligibleAct1Report::readRun()
{
    try {
        return loadRun();
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        showReadFailure(this, QStringLiteral("The installment bills"), e, kTitle);
        return std::nullopt;
    }
}

bool frmREPrintIneligibleAct1Report::draw(PrintSurface &s, const RunData &data, bool preview)
{
    progress_.show(this);
    return lfcform::drawRun(this, s, preview, QStringLiteral("The installment bills could not be read: "), kTitle, [&] {
        return drawIneligibleReport(s, data, preview, [this](const Bill &b) {
            // Each bill drawn fills the progress boxes.
            progress_.showRow(b.control, b.map3, b.map4, b.map5, b.name);
        });
    });
}

void frmREPrintIneligibleAct1Report::cmdPrint_Click()
{
    std::optional<RunData> data;
    // The read lambda fills data, so the draw lambda may dereference it only after that lambda has
    // returned true.
    lfcform::printRun(
        this, [&] { return (data = readRun()).has_value(); }, [&](PrintSurface &s) { return draw(s, *data, false); });
}

void frmREPrintIneligibleAct1Report::cmdPrintPreview_Click()
{
    std::optional<RunData> data;
    // A preview draw discards the bool result.
    lfcform::previewRun(
        this, [&] { return (data = readRun()).has_value(); }, [&](PrintSurface &s) { draw(s, *data, true); });
}
