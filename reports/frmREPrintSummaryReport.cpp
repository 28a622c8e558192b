/*
 * Drives the tax summary report window: three buttons placed in twips, with Preview as the default
 * action. Both runs read the figures afresh through readFigures, which turns a database error or a
 * money overflow into a message and an empty result. Print opens the landscape letter job before
 * reading, aborts it when the read fails, and closes the window after printing. Preview draws the
 * same pages, dated today, onto the preview surface.
 */
#include "frmREPrintSummaryReport.h"

#include <QPushButton>
#include "clock.h"
#include "db.h"
#include "formkit.h"
#include "frmPrintPreview.h"
#include "messages.h"
#include "reportoutput.h"
#include "summary_page.h"
#include "summary_read.h"
#include "windows.h"

using formkit::at;

namespace {
const QString kTitle = QStringLiteral("Print Tax Summary Report");
}

frmREPrintSummaryReport::frmREPrintSummaryReport(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("frmREPrintSummaryReport"), kTitle, 4800, 3600)
{
    cmdPrintPreview = formkit::button(this, QStringLiteral("cmdPrintPreview"), QStringLiteral("Pre&view"));
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cmdPrintPreview->setDefault(true);
    at(cmdPrintPreview, 360, 1320, 1140, 510);
    cmdPrint = formkit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    at(cmdPrint, 1800, 1320, 1140, 495);
    cmdExit = formkit::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    at(cmdExit, 3240, 1320, 1140, 495);

    connectButtons([this] { cmdPrintPreview_Click(); });
}

std::optional<summary::SummaryData> frmREPrintSummaryReport::readFigures()
{
    try {
        return summary::readSummaryData();
    } catch (const DbError &e) {
        showReadFailure(this, QStringLiteral("The summary figures"), e, kTitle);
    } catch (const MoneyOverflow &e) {
        Messages::show(this, QString::fromUtf8(e.what()), kTitle, MsgButtons::Ok, MsgIcon::Critical);
    }
    return std::nullopt;
}

void frmREPrintSummaryReport::cmdPrint_Click()
{
    std::unique_ptr<PrintSurface> job = beginLetterJob(this, QPageLayout::Landscape);
    // With no job, the window closes without reading any figures.
    if (!job) {
        closeWindow(this);
        return;
    }
    const std::optional<summary::SummaryData> data = readFigures();
    if (!data) {
        // After a failed read the job is dropped but the window stays open.
        job->abort();
        return;
    }
    summary::drawSummaryReport(*job, *data, Clock::today());
    endReportJob(this, *job);
    showCompletion(this, job.get(), QStringLiteral("Printing Complete."), QStringLiteral("Print Receipt Report"));
    closeWindow(this);
}

void frmREPrintSummaryReport::cmdPrintPreview_Click()
{
    const std::optional<summary::SummaryData> data = readFigures();
    if (!data) return;
    std::unique_ptr<PrintSurface> surface = frmPrintPreview::begin(this, windowTitle(), 1.4, CaptionMarks::Apart);
    summary::drawSummaryReport(*surface, *data, Clock::today());
}
