#include "twipslayout.h"

#include <QLabel>
#include <QLineEdit>
#include "formkit.h"
#include "twips.h"

namespace distribution::layout {

void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width), Twips::toPixels(height));
}

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    QLabel *l = formkit::label(parent, text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(l, left, top, width, height);
    return l;
}

QLineEdit *box(QWidget *parent, const QString &name, int left, int top, int width, int maxLength, int height)
{
    QLineEdit *e = formkit::lineEdit(parent, name, maxLength);
    place(e, left, top, width, height);
    return e;
}

void setBoxText(QLineEdit *box, const QString &text)
{
    if (text.size() > box->maxLength()) box->setMaxLength(text.size());
    box->setText(text);
}

void plainFont(QWidget *w)
{
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}

} // namespace distribution::layout
