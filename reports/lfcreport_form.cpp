/*
 * Builds the progress boxes that the left-for-collection and ineligible Act 1 windows show during
 * a run, and runs their print and preview jobs. makeProgress creates the labels and line edits,
 * places them all relative to one anchor and collects them so that show can reveal them together;
 * showRow then fills the boxes for each bill examined. printRun opens the letter job before
 * anything is read, aborts it when the read fails, and leaves the window alone when draw returns
 * false, because stopRun or failRun has already closed it. previewRun reads first, then opens a
 * preview surface and draws on it.
 */
#include "lfcreport_form.h"

#include <QLabel>
#include <QLineEdit>
#include "frmPrintPreview.h"
#include "messages.h"
#include "formkit.h"
#include "printsurface.h"
#include "reportoutput.h"
#include "windows.h"

namespace lfcform {

void Progress::show(QWidget *window) const
{
    for (QWidget *w : controls) w->show();
    // repaint paints at once instead of scheduling an update, so the boxes appear before the run
    // that follows starts.
    window->repaint();
}

void Progress::showRow(const QString &control, const QString &map3, const QString &map4, const QString &map5,
                       const QString &name) const
{
    formkit::showRow({{txtControl, control}, {txtMap3, map3}, {txtMap4, map4}, {txtMap5, map5}, {txtName, name}});
}

Progress makeProgress(QWidget *w, int left, int top)
{
    using formkit::at;
    // Places relative to the control label's, as both windows draw them.
    const auto place = [&](QWidget *c, int dx, int dy, int width, int height) {
        at(c, left + dx, top + dy, width, height);
    };
    Progress p;
    QLabel *lblControl = formkit::label(w, QStringLiteral("lblControl"), QStringLiteral("Control #:"), Qt::AlignRight);
    place(lblControl, 0, 0, 735, 255);
    p.txtControl = formkit::lineEdit(w, "txtControl", 6);
    place(p.txtControl, 840, 0, 735, 285);
    QLabel *lblMap = formkit::label(w, QStringLiteral("lblMap"), QStringLiteral("Map #:"), Qt::AlignLeft);
    place(lblMap, -720, 360, 615, 255);
    p.txtMap3 = formkit::lineEdit(w, "txtMap3", 4);
    place(p.txtMap3, -120, 360, 735, 285);
    QLabel *dash1 = formkit::label(w, QStringLiteral("lblMapDash1"), QStringLiteral("-"), Qt::AlignHCenter);
    place(dash1, 600, 360, 135, 255);
    p.txtMap4 = formkit::lineEdit(w, "txtMap4", 3);
    place(p.txtMap4, 720, 360, 615, 285);
    QLabel *dash2 = formkit::label(w, QStringLiteral("lblMapDash2"), QStringLiteral("-"), Qt::AlignHCenter);
    place(dash2, 1320, 360, 135, 255);
    p.txtMap5 = formkit::lineEdit(w, "txtMap5", 5);
    place(p.txtMap5, 1440, 360, 975, 285);
    QLabel *lblName = formkit::label(w, QStringLiteral("lblName"), QStringLiteral("Name:"), Qt::AlignRight);
    place(lblName, -1200, 720, 495, 255);
    p.txtName = formkit::lineEdit(w, "txtName", 30);
    place(p.txtName, -600, 720, 3255, 285);
    // The ten controls, labels and dashes included, are kept so that show reveals them all in one
    // pass.
    p.controls = {lblControl, p.txtControl, lblMap, p.txtMap3, dash1, p.txtMap4, dash2, p.txtMap5, lblName, p.txtName};
    formkit::setUpProgress({p.txtControl, p.txtMap3, p.txtMap4, p.txtMap5, p.txtName}, p.controls);
    return p;
}

void stopRun(QWidget *window, PrintSurface &s, bool preview, BillLookup stop)
{
    // Only a printed job is aborted; a preview has nothing to cancel. Both end with the message
    // shown and the window closed.
    if (!preview) s.abort();
    showIntegrityStop(window, stop);
    closeWindow(window);
}

void failRun(QWidget *window, PrintSurface &s, bool preview, const QString &message, const QString &title)
{
    if (!preview) s.abort();
    Messages::show(window, message, title, MsgButtons::Ok, MsgIcon::Critical);
    closeWindow(window);
}

void printRun(QWidget *window, const std::function<bool()> &read, const std::function<bool(PrintSurface &)> &draw)
{
    // The job is opened before the read, so a job that cannot be opened reads nothing and just
    // closes the window.
    std::unique_ptr<PrintSurface> job = beginLetterJob(window, QPageLayout::Portrait);
    if (!job) {
        closeWindow(window);
        return;
    }
    if (!read()) {
        job->abort();
        closeWindow(window);
        return;
    }
    // A false draw means stopRun or failRun has already aborted the job and closed the window, so
    // nothing else may touch them here.
    if (!draw(*job)) return;
    endReportJob(window, *job);
    showCompletion(window, job.get(), QStringLiteral("Printing Complete."), QStringLiteral("Print Receipt Report"));
    closeWindow(window);
}

void previewRun(QWidget *window, const std::function<bool()> &read, const std::function<void(PrintSurface &)> &draw,
                CaptionMarks marks)
{
    // Unlike printRun, a failed read here leaves the window open.
    if (!read()) return;
    std::unique_ptr<PrintSurface> surface = frmPrintPreview::begin(window, window->windowTitle(), 1.4, marks);
    draw(*surface);
}

} // namespace lfcform
