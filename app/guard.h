#pragma once
// Nothing a window does ends the program. Every window action (a click, a key,
// a menu item, a hand-off, a window opening) runs inside one guard: a
// DbError, a MoneyOverflow or any other exception is caught there, a
// transaction left open is rolled back, a print job the action opened and did
// not end is dropped unsent, and one message says what could not be done.
// Windows still catch what they can say better themselves (a report that must
// abort its job, a payment that was recorded but not printed).
#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

class QObject;
class QWidget;

namespace ActionGuard {

// Runs `action`; false when it failed and the collector has been told.
// `what` names the action as the collector knows it ("Print", the window's
// caption); `window` is the window it belongs to (the message's parent and title).
bool run(QWidget *window, const QString &what, const std::function<void()> &action);
// The same for opening a window: "... could not be opened."
bool runOpening(QWidget *window, const QString &what, const std::function<void()> &action);

// The text of the message for a failure caught while doing `what`: what
// could not be done, then why, in words.
QString failureText(const QString &what, bool opening, std::exception_ptr error);

// The name an action is known by: a button's caption (without its access
// key), else the caption of the window it belongs to.
QString actionName(QObject *receiver);
// The name of a window's handler called by name: the caption of the button
// a "..._Click" handler belongs to, else the window's caption.
QString handlerName(QWidget *window, const char *handler);
// The program's window a control belongs to (inside the main window too).
QWidget *windowOf(QObject *receiver);

} // namespace ActionGuard

// The program's application: every event (and so every click, key and
// queued call) is delivered inside the action guard.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};
