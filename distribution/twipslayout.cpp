/*
 * Helpers that place distribution window controls at twip coordinates converted to pixels, then
 * let labels and short boxes widen to fit this machine's font. WrappingCheckBox reports a height
 * for a given width and paints its own indicator and wrapped caption. It uses one set of text
 * flags for both measuring and drawing, so the measured caption matches the one drawn.
 */
#include "twipslayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionButton>
#include "formkit.h"
#include "twips.h"

namespace distribution::layout {

void layoutFont(QWidget *window)
{
    QFont f = window->font();
    f.setPointSizeF(8.25);
    window->setFont(f);
}

void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width), Twips::toPixels(height));
}

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height, Qt::Alignment align)
{
    QLabel *l = formkit::label(parent, text);
    plainFont(l); // measured as drawn: a bold frame's caption font is not its controls'
    l->setAlignment(align | Qt::AlignVCenter);
    place(l, left, top, width, height);
    formkit::growToText(l);
    return l;
}

QLineEdit *box(QWidget *parent, const QString &name, int left, int top, int width, int maxLength, int height)
{
    QLineEdit *e = formkit::lineEdit(parent, name, maxLength);
    plainFont(e);
    place(e, left, top, width, height);
    // Only boxes of up to 12 characters grow. Such a box is widened to the width of that many
    // zeros plus 10 pixels when that is wider; for example, a 6-character box needs the width of
    // 000000 plus 10.
    if (maxLength > 0 && maxLength <= 12) {
        const int need = e->fontMetrics().horizontalAdvance(QString(maxLength, QLatin1Char('0'))) + 10;
        if (need > e->width()) e->resize(need, e->height());
    }
    return e;
}

void setBoxText(QLineEdit *box, const QString &text)
{
    // Raising the limit first keeps setText from cutting the text to the old maxLength.
    if (text.size() > box->maxLength()) box->setMaxLength(text.size());
    box->setText(text);
}

void plainFont(QWidget *w)
{
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}

namespace {
constexpr int kCaptionFlags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap | Qt::TextShowMnemonic;

QRect indicatorRect(const QCheckBox *box, QStyleOptionButton &opt)
{
    // Clearing the text makes the style report the indicator alone, whatever the caption.
    opt.text.clear();
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
}
} // namespace

int WrappingCheckBox::heightForWidth(int width) const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect indicator = indicatorRect(this, opt);
    // The caption gets the width left after the indicator and a 4-pixel gap, with a height of
    // 10000 as room enough. The result is never less than the indicator's own height.
    const QRect room(0, 0, width - indicator.width() - 4, 10000);
    return qMax(indicator.height(), fontMetrics().boundingRect(room, kCaptionFlags, text()).height());
}

void WrappingCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect indicator = indicatorRect(this, opt);
    // The indicator is moved to the vertical middle of the widget, since a wrapped caption makes
    // the widget taller than one line.
    opt.rect = indicator.translated(0, (height() - indicator.height()) / 2 - indicator.top());
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
    const QRect textRect = rect().adjusted(indicator.width() + 4, 0, 0, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(textRect, kCaptionFlags, text());
}

} // namespace distribution::layout
