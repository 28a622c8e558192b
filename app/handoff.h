#pragma once
// How one window drives another: by calling its public handlers by name and
// writing into its controls, as a collector's own keystrokes would.
// Target windows declare the handlers a caller may run as public slots or
// Q_INVOKABLE methods (cmdClearScreen_Click, txtBillNo_LostFocus, ...).
#include <QString>

class QWidget;

namespace HandOff {
// Runs the window's public handler of that name inside the action guard;
// false when it has none, or when it failed (the collector has been told).
bool call(QWidget *window, const char *handler);
// Writes a text into the window's line edit or combo box of that object name;
// its change handler runs as for typed text. False when there is no such control.
bool setText(QWidget *window, const QString &control, const QString &text);
// Gives the focus to the window's control of that object name, bringing a
// window inside the main window forward as it does.
bool focus(QWidget *window, const QString &control);
// Whether the window's check box or option button of that name is ticked.
bool isChecked(QWidget *window, const QString &control);
}

// Sets FilledByQuery for the life of one hand-off and clears it again however
// the hand-off ends.
class FilledByQueryScope {
public:
    FilledByQueryScope();
    ~FilledByQueryScope();
    FilledByQueryScope(const FilledByQueryScope &) = delete;
    FilledByQueryScope &operator=(const FilledByQueryScope &) = delete;
};
