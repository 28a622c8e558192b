#include "distreport_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "formkit.h"
#include "printsurface.h"
#include "twips.h"

namespace distform {

void at(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(QRect(Twips::pointToPixels(left, top), Twips::toPixels(width, height)));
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

void showRow(std::initializer_list<std::pair<QLineEdit *, QString>> boxes)
{
    for (const auto &[box, value] : boxes) {
        box->setText(value);
        box->repaint();
    }
}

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
