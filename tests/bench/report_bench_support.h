#pragma once
// What the report benchmarks share: the floor of drawing a report's lines
// straight onto a QPdfWriter, and a watch for the preview's first paint.
#include <QElapsedTimer>
#include <QEvent>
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

// Notes when the preview picture first paints a page.
class FirstPaint : public QObject {
public:
    QElapsedTimer clock;
    double ms = -1;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *picture = qobject_cast<PreviewPicture *>(watched);
        if (ms < 0 && event->type() == QEvent::Paint && picture && picture->document()
            && picture->document()->pageCount() > 0)
            ms = clock.nsecsElapsed() / 1e6;
        return false;
    }
};

} // namespace benchsupport
