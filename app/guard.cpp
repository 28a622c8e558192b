/*
 * Runs window actions inside one guard. guarded() notes the count of print jobs made so far, runs
 * the action and catches any exception. recover() then drops the jobs made after that mark, rolls
 * back abandoned transactions, hides the wait message and shows a single critical message.
 * GuardedApplication::notify wraps every event delivery the same way. failureText() builds the
 * message from the action's name and reasonOf(). windowOf(), actionName() and handlerName() find
 * the window and the name the message uses.
 */
#include "guard.h"

#include <QAbstractButton>
#include <QMdiSubWindow>
#include <QPointer>
#include "db.h"
#include "mainwindow.h"
#include "messages.h"
#include "money.h"
#include "printsurface.h"
#include "waitmessage.h"
#include "windows.h"

namespace {

// Example: "Save && E&xit" becomes "Save \x1 E&xit", then "Save \x1 Exit", then "Save & Exit".
// simplified() then trims and collapses the spaces.
QString withoutAccessKey(QString caption)
{
    // "&&" is a written ampersand; a lone "&" marks the access key.
    caption.replace(QLatin1String("&&"), QString(QChar(0x1)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(0x1), QLatin1Char('&'));
    return caption.simplified();
}

// DbError and MoneyOverflow texts are shown as they are. Any other standard exception is wrapped
// in a sentence saying it was unexpected, and a non-standard one gets that sentence with no
// detail.
QString reasonOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DbError &e) {
        return QString::fromUtf8(e.what());
    } catch (const MoneyOverflow &e) {
        return QString::fromUtf8(e.what());
    } catch (const std::exception &e) {
        return QStringLiteral("The program met an error it did not expect (%1).").arg(QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("The program met an error it did not expect.");
    }
}

// Puts things right after a failed action and tells the collector once.
void recover(QWidget *window, const QString &what, bool opening, std::exception_ptr error, std::uint64_t jobsMark)
{
    // Jobs made up to the mark existed before the action and are left alone.
    PrintSurface::abortJobsMadeAfter(jobsMark);
    Transaction::rollBackAbandoned();
    // No "Please Wait" stays standing over the failure.
    frmMessage::hideMessage();
    // With no window, or an untitled one, the main window's title is used when there is a main
    // window.
    QString title = window ? window->windowTitle() : QString();
    if (title.isEmpty() && mainWindow()) title = mainWindow()->windowTitle();
    Messages::show(window, ActionGuard::failureText(what, opening, error), title, MsgButtons::Ok, MsgIcon::Critical);
}

bool guarded(QWidget *window, const QString &what, bool opening, const std::function<void()> &action)
{
    // The mark is taken before the action, so only the jobs the action itself made count as made
    // after it.
    const std::uint64_t jobsMark = PrintSurface::jobsMade();
    // If the action destroys its own window, this pointer becomes null instead of dangling, and
    // the message then has no parent.
    QPointer<QWidget> alive(window);
    std::exception_ptr error;
    try {
        action();
    } catch (...) {
        error = std::current_exception();
    }
    // The message is shown once the failed action has fully unwound.
    if (!error) return true;
    recover(alive.data(), what, opening, error, jobsMark);
    return false;
}

} // namespace

bool ActionGuard::run(QWidget *window, const QString &what, const std::function<void()> &action)
{
    return guarded(window, what, false, action);
}

bool ActionGuard::runOpening(QWidget *window, const QString &what, const std::function<void()> &action)
{
    return guarded(window, what, true, action);
}

QString ActionGuard::failureText(const QString &what, bool opening, std::exception_ptr error)
{
    QString name = QLatin1Char('"') + what + QLatin1Char('"');
    // Example: what "Print", not opening, gives "\"Print\" could not be finished." followed by a
    // blank line and the reason. An empty what gives "The window could not be opened." or "The
    // last step could not be finished."
    if (what.isEmpty()) name = opening ? QStringLiteral("The window") : QStringLiteral("The last step");
    return QStringLiteral("%1 could not be %2.\n\n%3")
        .arg(name, opening ? QStringLiteral("opened") : QStringLiteral("finished"), reasonOf(error));
}

// Walks up from the receiver and stops at the first registered window, the widget an MDI
// sub-window holds directly, or a top-level widget. A receiver that is not a widget gives null.
QWidget *ActionGuard::windowOf(QObject *receiver)
{
    QWidget *w = qobject_cast<QWidget *>(receiver);
    if (!w) return nullptr;
    const QList<QWidget *> windows = loadedWindows();
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (windows.contains(p)) return p;
        // A window inside the main window is the widget its sub-window holds.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p->parentWidget()); sub && sub->widget() == p) return p;
        if (p->isWindow()) return p;
    }
    return w->window();
}

QString ActionGuard::actionName(QObject *receiver)
{
    // A button's own caption wins. A button whose caption is empty once the access key is taken
    // out falls back to its window's title.
    if (auto *b = qobject_cast<QAbstractButton *>(receiver)) {
        const QString caption = withoutAccessKey(b->text());
        if (!caption.isEmpty()) return caption;
    }
    QWidget *w = windowOf(receiver);
    return w ? w->windowTitle().simplified() : QString();
}

QString ActionGuard::handlerName(QWidget *window, const char *handler)
{
    // Example: "cmdPrint_Click" loses its 6-character suffix and looks up the button "cmdPrint".
    // Any other handler, or a button not found, is named by the window.
    QString control = QString::fromLatin1(handler);
    if (control.endsWith(QLatin1String("_Click"))) {
        control.chop(6);
        if (auto *b = window->findChild<QAbstractButton *>(control)) return actionName(b);
    }
    return actionName(window);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // The mark is taken before delivery, so only jobs opened while handling this event are
    // dropped.
    const std::uint64_t jobsMark = PrintSurface::jobsMade();
    // A widget may be gone once its event has failed: it is named only while it lives.
    QPointer<QObject> widget(receiver && receiver->isWidgetType() ? receiver : nullptr);
    std::exception_ptr error;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        error = std::current_exception();
    }
    // After a failure the event counts as handled, and the window and name are taken only from a
    // receiver that is still alive.
    QWidget *window = widget ? ActionGuard::windowOf(widget) : nullptr;
    const QString what = widget ? ActionGuard::actionName(widget) : QString();
    recover(window, what, false, error, jobsMark);
    return true;
}
