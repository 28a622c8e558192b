/*
 * Lets one window drive another by name. call() invokes a named invokable method at once, inside
 * the action guard. setText(), focus() and isChecked() find a child control by its object name and
 * act on it as typing, clicking into it or reading it would. FilledByQueryScope raises the shared
 * FilledByQuery flag for as long as the scope lives.
 */
#include "handoff.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include "appstate.h"
#include "guard.h"

bool HandOff::call(QWidget *window, const char *handler)
{
    if (!window) return false;
    bool ran = false;
    // DirectConnection runs the handler now, in this thread. ran stays false both when there is no
    // such method and when the handler threw, because the assignment never happens in either case.
    ActionGuard::run(ActionGuard::windowOf(window), ActionGuard::handlerName(window, handler),
                     [&] { ran = QMetaObject::invokeMethod(window, handler, Qt::DirectConnection); });
    return ran;
}

bool HandOff::setText(QWidget *window, const QString &control, const QString &text)
{
    if (!window) return false;
    QWidget *w = window->findChild<QWidget *>(control);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
        return true;
    }
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->isEditable()) c->setEditText(text);
        else c->setCurrentIndex(c->findText(text));
        return true;
    }
    if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(text);
        return true;
    }
    if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->setPlainText(text);
        return true;
    }
    // A missing control, or a control of any other type, writes nothing.
    return false;
}

bool HandOff::focus(QWidget *window, const QString &control)
{
    if (!window) return false;
    QWidget *w = window->findChild<QWidget *>(control);
    if (!w) return false;
    // The control becomes the window's focus first, so bringing the window
    // forward does not pass the focus through (and out of) another control.
    w->setFocus(Qt::OtherFocusReason);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        if (QMdiArea *area = sub->mdiArea(); area && area->activeSubWindow() != sub) area->setActiveSubWindow(sub);
        // The focus is set again after the sub-window is activated, in case activation moved it
        // elsewhere.
        w->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

bool HandOff::isChecked(QWidget *window, const QString &control)
{
    if (!window) return false;
    auto *b = window->findChild<QAbstractButton *>(control);
    // A missing control, or one that is not a button, reads as not ticked.
    return b && b->isChecked();
}

// The destructor clears the flag unconditionally, so with nested scopes the innermost one to end
// already clears it for the outer ones.
FilledByQueryScope::FilledByQueryScope() { appState().FilledByQuery = true; }
FilledByQueryScope::~FilledByQueryScope() { appState().FilledByQuery = false; }
