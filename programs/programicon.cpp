/*
 * Draws the program icon in code and packs it into a QIcon at seven sizes from 16 to 256. Each
 * size is drawn separately from the same shapes on a 64-unit grid. The scale set in drawn is what
 * maps that grid onto the pixel size.
 */
#include "programicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {
// The shapes of desktop/orvantis.svg, on its 64 by 64 grid.
QPixmap drawn(int size)
{
    QPixmap pixmap(size, size);
    // A transparent fill lets the corners outside the rounded square show through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // For size 16 the factor is 0.25, so the 60-unit square covers 15 pixels.
    p.scale(size / 64.0, size / 64.0);
    const QColor blue(0x1f, 0x4e, 0x79), gold(0xe2, 0xa7, 0x2e);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(10, 31), QPointF(32, 11), QPointF(54, 31)}));
    p.drawRect(QRectF(16, 30, 32, 22));
    p.setBrush(blue);
    p.drawRect(QRectF(28, 38, 8, 14));
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(gold);
    p.drawEllipse(QPointF(47, 47), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(45.5, 41, 3, 12));
    return pixmap;
}
} // namespace

QIcon programIcon()
{
    QIcon icon;
    // Every size is painted fresh rather than scaled down from one large pixmap.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(drawn(size));
    return icon;
}
