#pragma once
// The program's windows by name. Each folder registers the windows it builds
// (e.g. registerTaxpayerWindows(), called from the programs' main), so the
// shell opens them from its menus without depending on those folders.
//
// Every window is single-instance: opening a window that is already loaded
// brings that same window to the front. A closed window is destroyed; the next
// opening loads it afresh.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

enum class WindowKind {
    Child,           // inside the main window; shown, drawn and given the focus
    ChildNoFocus,    // inside the main window; shown and drawn, focus left alone
    TopLevel,        // a window of its own; shown, drawn and given the focus
    TopLevelNoFocus, // a window of its own; shown and drawn, focus left alone
    TopLevelModal,   // a window of its own; the opener waits until it closes
};

// Builds a new window (no parent; the registry places it). The window sets its
// own size (Twips helpers) in its constructor; the registry centres it on the
// main window when it is first shown.
using WindowFactory = std::function<QWidget *()>;

void registerWindow(const QString &name, WindowFactory factory, WindowKind kind);
// Registers with the kind the main window gives that window (Child for a name
// it does not know).
void registerWindow(const QString &name, WindowFactory factory);
bool isWindowRegistered(const QString &name);
// Every registered name, sorted.
QStringList registeredWindowNames();
// How the main window shows a window of that name.
WindowKind defaultWindowKind(const QString &name);

// Whether an opening gives the window the focus: as its kind says, or not
// at all (a hand-off that shows a window and fills it without focusing it).
enum class OpenFocus { AsRegistered, Leave };

// Opens the window as its kind says. Returns the window, or null when the name
// is not registered, and after a modal window has closed.
QWidget *openWindow(const QString &name, OpenFocus focus = OpenFocus::AsRegistered);
// The loaded window of that name (hidden ones too), or null.
QWidget *findWindow(const QString &name);
template <class T>
T *findWindowAs(const QString &name)
{
    return qobject_cast<T *>(findWindow(name));
}
// Every loaded window, in the order they were loaded; the main window first.
QList<QWidget *> loadedWindows();
// Closes a loaded window as the user would (its close handling runs).
void closeWindow(QWidget *window);

// Windows the shell opens itself (main, background, wait message) are known
// by name too.
void adoptWindow(const QString &name, QWidget *window);

// Centres a window (or the sub-window holding it) on the main window, kept
// inside the work area (a sub-window) or the screen's free area (a window of
// its own); one larger than that opens at its top left.
void centreOnMainWindow(QWidget *window);

// How an opener waits for a modal window: the default runs an event loop until
// the window is closed or hidden. Scripted runs replace it; null restores it.
void setModalWait(std::function<void(QWidget *)> wait);

// Tests: forget every registration (loaded windows stay as they are).
void clearWindowRegistrations();
