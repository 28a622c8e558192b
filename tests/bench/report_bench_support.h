#pragma once
// What the report benchmarks share: the floor of drawing a report's lines
// straight onto a QPdfWriter, and the preview timed to its first paint.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include "frmPrintPreview.h"
#include "printjobs.h"
#include "printsurface.h"

namespace benchsupport {

// The texts of `doc`, at the same places on its paper, in one font, and
// nothing else.
inline void drawRawPdf(const RecordedDocument &doc, const QString &path, const FontSpec &font)
{
    const PageGeometry &page = doc.geometry;
    QPdfWriter writer(path);
    writer.setResolution(static_cast<int>(kTwipsPerInch));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), page.orientation, QMarginsF()));
    QPainter painter(&writer);
    const QFont qfont = twipFont(font);
    painter.setFont(qfont);
    const double ascent = QFontMetricsF(qfont).ascent();
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p > 0) writer.newPage();
        for (const PrintItem &it : doc.pages[p].items)
            if (it.kind == PrintItem::Kind::Text)
                painter.drawText(QPointF(page.marginLeft + it.pos.x(), page.marginTop + it.pos.y() + ascent), it.text);
    }
    painter.end();
}

// A field of /proc/self/status in kB (VmRSS, VmHWM), or 0.
inline long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Starts a new peak of the resident set from what is resident now.
inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Notes when the preview picture first paints a page.
class FirstPaint : public QObject {
public:
    QElapsedTimer clock;
    double ms = -1;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *picture = qobject_cast<PreviewPicture *>(watched);
        if (ms < 0 && event->type() == QEvent::Paint && picture && picture->pageCount() > 0)
            ms = clock.nsecsElapsed() / 1e6;
        return false;
    }
};

// One press of a report window's Preview.
struct PreviewRun {
    double firstPageMs = -1; // until the picture first painted a page
    double runMs = 0;        // until the picture was painted once the run gave the thread back
    int pages = 0;
};

// Presses Preview on the shown window `w`, with the preview window open
// before the run as after an earlier preview. The preview is left open.
template <class Window>
PreviewRun pressPreview(Window &w)
{
    frmPrintPreview::begin(&w, QString());
    FirstPaint watch;
    frmPrintPreview::instance()->picPreview->installEventFilter(&watch);
    QApplication::processEvents();
    watch.ms = -1;
    watch.clock.start();
    w.cmdPrintPreview_Click();
    frmPrintPreview *preview = frmPrintPreview::instance();
    preview->picPreview->repaint(); // what the screen shows once the run gives the thread back
    PreviewRun run;
    run.runMs = watch.clock.nsecsElapsed() / 1e6;
    run.firstPageMs = watch.ms;
    run.pages = preview->picPreview->pageCount();
    preview->picPreview->removeEventFilter(&watch);
    return run;
}

// Shows `w` and presses its Preview, with the growth of the resident set
// over the press in peakMb. The preview is left open.
template <class Window>
PreviewRun showAndPressPreview(Window &w, double &peakMb)
{
    w.show();
    QApplication::processEvents();
    resetPeak();
    const long before = statusKb("VmRSS:");
    const PreviewRun run = pressPreview(w);
    peakMb = (statusKb("VmHWM:") - before) / 1024.0;
    return run;
}

// Closes the preview and deletes `w`, letting the closes take effect.
inline void closePreview(QWidget *w)
{
    frmPrintPreview::instance()->close();
    w->close();
    delete w;
    QApplication::processEvents();
}

} // namespace benchsupport
