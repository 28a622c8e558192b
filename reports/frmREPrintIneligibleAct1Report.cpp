#include "frmREPrintIneligibleAct1Report.h"

#include <QKeyEvent>
#include <QPushButton>
#include "db.h"
#include "formkit.h"
#include "frmPrintPreview.h"
#include "messages.h"
#include "reportform.h"
#include "reportoutput.h"
#include "twips.h"
#include "windows.h"

using namespace ineligible;

namespace {
const QString kTitle = QStringLiteral("Print Ineligible Act 1 List");
}

frmREPrintIneligibleAct1Report::frmREPrintIneligibleAct1Report(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREPrintIneligibleAct1Report"));
    setWindowTitle(kTitle);
    resize(Twips::toPixels(4800, 3690));
    formkit::setFormFont(this);

    const reportform::ReportButtons buttons = reportform::makeReportButtons(this, 840, 1140);
    cmdPrintPreview = buttons.preview;
    cmdPrint = buttons.print;
    cmdExit = buttons.exit;
    formkit::at(cmdPrintPreview, 240, 840, 1140, 390);
    formkit::at(cmdPrint, 1680, 840, 1140, 390);
    formkit::at(cmdExit, 3120, 840, 1140, 390);
    progress_ = lfcform::makeProgress(this, 1440, 1800);

    connect(cmdPrintPreview, &QPushButton::clicked, this, [this] { cmdPrintPreview_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void frmREPrintIneligibleAct1Report::keyPressEvent(QKeyEvent *event)
{
    if (!formkit::defaultKeys(event, cmdPrintPreview, cmdExit)) QWidget::keyPressEvent(event);
}

void frmREPrintIneligibleAct1Report::cmdExit_Click() { closeWindow(this); }

std::optional<RunData> frmREPrintIneligibleAct1Report::readRun()
{
    try {
        return loadRun();
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        Messages::show(this, QStringLiteral("The installment bills could not be read: ") + QString::fromUtf8(e.what()),
                       kTitle, MsgButtons::Ok, MsgIcon::Critical);
        return std::nullopt;
    }
}

bool frmREPrintIneligibleAct1Report::draw(PrintSurface &s, const RunData &data, bool preview)
{
    progress_.show(this);
    RunEnd end = RunEnd::Complete;
    try {
        end = drawIneligibleReport(s, data, preview, [this](const Bill &b) {
            progress_.showRow(b.control, b.map3, b.map4, b.map5, b.name);
        });
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        // The bills are read and totalled as they are drawn: half a report is not sent.
        lfcform::failRun(this, s, preview,
                         QStringLiteral("The installment bills could not be read: ") + QString::fromUtf8(e.what()),
                         kTitle);
        return false;
    }
    if (end == RunEnd::Complete) return true;
    lfcform::stopRun(this, s, preview,
                     end == RunEnd::AddressStop ? BillLookup::IncompleteAddress : BillLookup::IncompleteAdjustment);
    return false;
}

void frmREPrintIneligibleAct1Report::cmdPrint_Click()
{
    std::optional<RunData> data;
    lfcform::printRun(
        this, [&] { return (data = readRun()).has_value(); }, [&](PrintSurface &s) { return draw(s, *data, false); });
}

void frmREPrintIneligibleAct1Report::cmdPrintPreview_Click()
{
    std::optional<RunData> data;
    lfcform::previewRun(
        this, [&] { return (data = readRun()).has_value(); }, [&](PrintSurface &s) { draw(s, *data, true); });
}
