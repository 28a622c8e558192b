/*
 * Shared helpers for the report windows: the form font, placing controls by twip coordinates,
 * preparing and filling the progress boxes, and mapping Enter and Esc to buttons. at converts
 * twips to pixels through Twips and then widens a non-wrapping label until its text fits. showRow
 * always sets the box texts but throttles repainting with one timer that every caller shares.
 */
#include "distreport_form.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "formkit.h"
#include "printsurface.h"
#include "twips.h"

namespace distform {

void setFormFont(QWidget *window)
{
    QFont font(mappedFontFamily(QStringLiteral("MS Sans Serif")));
    font.setPointSizeF(8.25);
    window->setFont(font);
}

// Width needed is the text advance plus 2 pixels. For a centred label 50 wide that needs 81, the
// excess of 31 splits as 15 to the left and 16 to the right. A right-aligned label moves its left
// edge, but never past x = 0.
void at(QWidget *w, int left, int top, int width, int height)
{
    QRect r(Twips::pointToPixels(left, top), Twips::toPixels(width, height));
    if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap()) {
        const int need = l->fontMetrics().horizontalAdvance(l->text()) + 2;
        if (need > r.width()) {
            if (l->alignment() & Qt::AlignRight) r.setLeft(qMax(0, r.right() - need));
            else if (l->alignment() & Qt::AlignHCenter) r.adjust(-(need - r.width()) / 2, 0, (need - r.width() + 1) / 2, 0);
            else r.setWidth(need);
        }
    }
    w->setGeometry(r);
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, int alignment)
{
    QLabel *l = formkit::label(parent, name, text);
    l->setAlignment(Qt::Alignment(alignment) | Qt::AlignVCenter);
    return l;
}

void setUpProgress(const QList<QLineEdit *> &boxes, const QList<QWidget *> &controls)
{
    QFont font(mappedFontFamily(QStringLiteral("MS Sans Serif")));
    font.setPointSizeF(8.25);
    font.setBold(true);
    for (QLineEdit *e : boxes) {
        e->setEnabled(false);
        e->setFont(font);
    }
    for (QWidget *w : controls) w->hide();
}

// The timer is static, so all boxes in every window share one budget. The first call always paints
// because the timer is not yet valid. Skipped rows still set their text, so the next painted row
// shows the latest values.
void showRow(std::initializer_list<std::pair<QLineEdit *, QString>> boxes)
{
    // Painting seven boxes for each of thousands of rows would cost more than
    // the report: the boxes are painted at most 25 times a second.
    static QElapsedTimer lastPaint;
    const bool paint = !lastPaint.isValid() || lastPaint.elapsed() >= 40;
    for (const auto &[box, value] : boxes) {
        box->setText(value);
        if (paint) box->repaint();
    }
    if (paint) lastPaint.start();
}

// Returns true when the key was consumed, so the caller can stop handling it; any other key is
// left to the caller.
bool defaultKeys(QKeyEvent *event, QPushButton *defaultButton, QPushButton *cancelButton)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        defaultButton->click();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        cancelButton->click();
        return true;
    }
    return false;
}

} // namespace distform
