#include "backgroundwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMoveEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The picture: a soft evening-blue wash with the office's name, drawn to any size.
class ZorbPicture : public QWidget {
public:
    explicit ZorbPicture(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("imgZorbLarge")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        QLinearGradient sky(r.topLeft(), r.bottomLeft());
        sky.setColorAt(0.0, QColor(0x1f, 0x3b, 0x5c));
        sky.setColorAt(0.6, QColor(0x4a, 0x72, 0x96));
        sky.setColorAt(1.0, QColor(0xc9, 0xd6, 0xe3));
        p.fillRect(r, sky);

        QRadialGradient glow(QPointF(r.width() * 0.5, r.height() * 0.42), r.width() * 0.45);
        glow.setColorAt(0.0, QColor(255, 255, 255, 60));
        glow.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.fillRect(r, glow);

        // Rolling fields along the bottom.
        QPainterPath hills;
        hills.moveTo(0, r.height() * 0.82);
        hills.cubicTo(r.width() * 0.3, r.height() * 0.74, r.width() * 0.6, r.height() * 0.9, r.width(),
                      r.height() * 0.8);
        hills.lineTo(r.width(), r.height());
        hills.lineTo(0, r.height());
        hills.closeSubpath();
        p.fillPath(hills, QColor(0x5d, 0x7a, 0x52, 150));

        const QString name = QStringLiteral("Ostervane County Tax Collector");
        QFont title(QStringLiteral("Liberation Serif"));
        title.setBold(true);
        title.setPixelSize(qMax(18, int(r.height() / 14)));
        // Shrink to fit narrow windows.
        while (title.pixelSize() > 12 && QFontMetrics(title).horizontalAdvance(name) > r.width() * 0.8)
            title.setPixelSize(title.pixelSize() - 2);
        p.setFont(title);
        const QRectF titleBox(0, r.height() * 0.30, r.width(), r.height() * 0.14);
        p.setPen(QColor(0, 0, 0, 90));
        p.drawText(titleBox.translated(2, 2), Qt::AlignCenter, name);
        p.setPen(QColor(0xf4, 0xf1, 0xe8));
        p.drawText(titleBox, Qt::AlignCenter, name);

        QFont sub(QStringLiteral("Liberation Sans"));
        sub.setPixelSize(qMax(11, int(r.height() / 40)));
        p.setFont(sub);
        p.setPen(QColor(0xe0, 0xe6, 0xee));
        p.drawText(QRectF(0, r.height() * 0.44, r.width(), r.height() * 0.06), Qt::AlignCenter,
                   QStringLiteral("Real Estate Tax Collection"));
        p.setPen(QPen(QColor(0xf4, 0xf1, 0xe8, 120), 1));
        p.drawLine(QPointF(r.width() * 0.3, r.height() * 0.435), QPointF(r.width() * 0.7, r.height() * 0.435));
    }
};
} // namespace

frmZorb::frmZorb(QWidget *parent) : QWidget(parent), imgZorbLarge_(new ZorbPicture(this))
{
    setObjectName(QStringLiteral("frmZorb"));
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imgZorbLarge_);
}

void frmZorb::followArea(QMdiArea *area, QWidget *frame)
{
    area_ = area;
    frame_ = frame;
    area_->viewport()->installEventFilter(this);
    // Scrolling moves every window in the area, the picture too; it comes
    // back into view (after the area has moved them).
    for (QScrollBar *bar : {area_->horizontalScrollBar(), area_->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &frmZorb::fillArea);
}

void frmZorb::fillArea()
{
    if (frame_) frame_->setGeometry(QRect(QPoint(0, 0), area_->viewport()->size()));
}

void frmZorb::fitScrollBars()
{
    if (!frame_) return;
    // Counted where the area's scrolled content starts, the picture reaches
    // past nothing, so the scroll bars keep only what the windows left need.
    const QPoint origin(-area_->horizontalScrollBar()->value(), -area_->verticalScrollBar()->value());
    if (frame_->pos() != origin) {
        frame_->move(origin);
    } else {
        QMoveEvent unmoved(origin, origin);
        QCoreApplication::sendEvent(frame_, &unmoved);
    }
    fillArea();
}

bool frmZorb::eventFilter(QObject *watched, QEvent *event)
{
    if (area_ && watched == area_->viewport()) {
        // The main window may reach its final size after the background is shown.
        if (event->type() == QEvent::Resize) fillArea();
        // The area fits its scroll bars to its windows when one moves or
        // resizes, not when one goes.
        if (event->type() == QEvent::ChildRemoved)
            QMetaObject::invokeMethod(this, &frmZorb::fitScrollBars, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}
