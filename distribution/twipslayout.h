#pragma once
// The distribution windows place their controls where the collector has
// always found them: positions and sizes in twips.
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace distribution::layout {

void place(QWidget *w, int left, int top, int width, int height);
// A right-aligned label nothing refers to by name.
QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height = 255);
QLineEdit *box(QWidget *parent, const QString &name, int left, int top, int width, int maxLength, int height = 285);
// Puts a text into a box whole, even when it is longer than the box takes
// from the keyboard (a proposal of 100 is shown as 100, not cut to 10).
void setBoxText(QLineEdit *box, const QString &text);
// The window's normal font for a control inside a frame with a bold caption.
void plainFont(QWidget *w);

} // namespace distribution::layout
