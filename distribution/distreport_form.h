#pragma once
// What the report windows share: places in twips, the progress display that
// shows the row being drawn, and the default and cancel keys.
#include <QList>
#include <QString>
#include <utility>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace distform {

// The windows' own font: MS Sans Serif 8.25, as the forms were drawn in.
void setFormFont(QWidget *window);
// Places a control at left, top, width, height in twips. A label whose text
// would not fit on its line grows away from its aligned edge, so nothing is
// cut; a label that wraps keeps its width.
void at(QWidget *w, int left, int top, int width, int height);
QLabel *label(QWidget *parent, const QString &name, const QString &text, int alignment);
// The progress boxes are disabled and in MS Sans Serif 8.25 bold; every
// progress control is hidden until a run shows it.
void setUpProgress(const QList<QLineEdit *> &boxes, const QList<QWidget *> &controls);
// Fills the boxes and repaints them, so the row shows while the run goes on.
void showRow(std::initializer_list<std::pair<QLineEdit *, QString>> boxes);
// Enter clicks the default button, Esc the cancel button; false for other keys.
bool defaultKeys(QKeyEvent *event, QPushButton *defaultButton, QPushButton *cancelButton);

} // namespace distform
