/*
 * Runs the left-for-collection report for a given profile through the lfcform helpers.
 * Constructing the window also runs Form_Load, which normalises the pay flags before any report is
 * run. readRun builds RunData from the collector, today's date, the profile's bills and a pointer
 * to the profile. draw hands that data to drawLeftForCollection, and the buttons pair reading and
 * drawing through printRun and previewRun.
 */
#include "frmREPrintLeftForCollectionReport.h"

#include <QPushButton>
#include "clock.h"
#include "db.h"
#include "formkit.h"
#include "frmPrintPreview.h"
#include "messages.h"
#include "reportform.h"
#include "reportoutput.h"

using namespace lfcreport;

namespace {
const QString kTitle = QStringLiteral("Print Left For Collection Report");
}

frmREPrintLeftForCollectionReport::frmREPrintLeftForCollectionReport(QWidget *parent, const Profile &profile,
                                                                     CaptionMarks previewMarks)
    : ReportWindow(parent, QStringLiteral("frmREPrintLeftForCollectionReport"), kTitle, 4800, 3690), profile_(profile),
      previewMarks_(previewMarks)
{
    const reportform::ReportButtons buttons = reportform::makeReportButtons(this, 1080, 1140);
    cmdPrintPreview = buttons.preview;
    cmdPrint = buttons.print;
    cmdExit = buttons.exit;
    // Only Print is moved, to x 1800.
    formkit::at(cmdPrint, 1800, 1080, 1140, 390);
    progress_ = lfcform::makeProgress(this, 1560, 2040);

    connectButtons([this] { cmdPrintPreview_Click(); });
    // Runs last, once the buttons and progress boxes exist, so its message has a fully built
    // window as parent.
    Form_Load();
}

void frmREPrintLeftForCollectionReport::Form_Load()
{
    try {
        normalisePayFlags();
    } catch (const DbError &e) {
        Messages::show(this, QStringLiteral("The pay flags could not be set to a blank: ") + QString::fromUtf8(e.what()),
                       kTitle, MsgButtons::Ok, MsgIcon::Critical);
    }
}

std::optional<RunData> frmREPrintLeftForCollectionReport::readRun()
{
    try {
        // Today's date is read from Clock at each run.
        return RunData{loadCollector(), Clock::today(), databaseBills(profile_), &profile_};
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        showReadFailure(this, QStringLiteral("The bills"), e, kTitle);
        return std::nullopt;
    }
}

bool frmREPrintLeftForCollectionReport::draw(PrintSurface &s, const RunData &data, bool preview)
{
    progress_.show(this);
    return lfcform::drawRun(this, s, preview, QStringLiteral("The bills could not be read: "), kTitle, [&] {
        return drawLeftForCollection(s, data, preview, [this](const Bill &b) {
            progress_.showRow(b.control, b.map3, b.map4, b.map5, b.name);
        });
    });
}

void frmREPrintLeftForCollectionReport::cmdPrint_Click()
{
    std::optional<RunData> data;
    lfcform::printRun(
        this, [&] { return (data = readRun()).has_value(); }, [&](PrintSurface &s) { return draw(s, *data, false); });
}

void frmREPrintLeftForCollectionReport::cmdPrintPreview_Click()
{
    std::optional<RunData> data;
    lfcform::previewRun(
        this, [&] { return (data = readRun()).has_value(); }, [&](PrintSurface &s) { draw(s, *data, true); }, previewMarks_);
}
