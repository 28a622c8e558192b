#pragma once
// The distribution windows place their controls where the collector has
// always found them: positions and sizes in twips. Where this machine's font
// is wider than the one the layout was drawn for, a label grows away from the
// box it names and a short box grows to show its whole value.
#include <QCheckBox>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace distribution::layout {

// The size the layout was drawn for (MS Sans Serif 8.25).
void layoutFont(QWidget *window);
void place(QWidget *w, int left, int top, int width, int height);
// A label nothing refers to by name; right-aligned unless `align` says. It
// grows to show its whole text (formkit::growToText).
QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height = 255,
              Qt::Alignment align = Qt::AlignRight);
QLineEdit *box(QWidget *parent, const QString &name, int left, int top, int width, int maxLength, int height = 285);
// Puts a text into a box whole, even when it is longer than the box takes
// from the keyboard (a proposal of 100 is shown as 100, not cut to 10).
void setBoxText(QLineEdit *box, const QString &text);
// The window's normal font for a control inside a frame with a bold caption.
void plainFont(QWidget *w);

// A check box whose caption wraps onto further lines within its width.
class WrappingCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace distribution::layout
