// Expectations. More (e.g. "expect printed", "expect page-count") are added
// by registering them in a file of their own in this folder.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include "db.h"
#include "mainwindow.h"
#include "runner.h"
#include "scripted_messages.h"
#include "windows.h"

namespace {
// Wraps the text in double quotes for failure messages. Quotes inside the text are left as they
// are.
QString quoted(const QString &s) { return '"' + s + '"'; }

// Returns the text a user would read from the control, chosen by widget type and testing the types
// in this order. A list widget gives its current item's text, or an empty string when it has no
// current item. A widget of none of these types is a script error that names the control.
QString controlText(Runner &r, QWidget *c, const QString &name)
{
    if (auto *e = qobject_cast<QLineEdit *>(c)) return e->text();
    if (auto *cb = qobject_cast<QComboBox *>(c)) return cb->currentText();
    if (auto *l = qobject_cast<QLabel *>(c)) return l->text();
    if (auto *t = qobject_cast<QTextEdit *>(c)) return t->toPlainText();
    if (auto *p = qobject_cast<QPlainTextEdit *>(c)) return p->toPlainText();
    // For spin boxes and date edits this is the displayed text, prefix and suffix included, not
    // the numeric value.
    if (auto *s = qobject_cast<QAbstractSpinBox *>(c)) return s->text();
    if (auto *lw = qobject_cast<QListWidget *>(c)) return lw->currentItem() ? lw->currentItem()->text() : QString();
    if (auto *b = qobject_cast<QAbstractButton *>(c)) return b->text();
    r.error(QStringLiteral("%1 has no text to compare").arg(name));
}

const StepRegistrar steps[] = {
    {"expect message",
     [](Runner &r, const Args &a) {
         // Accepts either one quoted text alone, or the text followed by the word title and a
         // title. Only the message text must be quoted.
         if (!(a.size() == 1 || (a.size() == 3 && Runner::isWord(a[1], "title"))) || !a[0].quoted)
             r.error(QStringLiteral("usage: expect message \"text\" [title \"title\"]"));
         // Takes the next recorded message, so a run of expect message steps checks messages in
         // the order the program showed them.
         const ShownMessage *m = r.messages->takeNext();
         if (!m) r.fail(QStringLiteral("message ") + quoted(a[0].text), QStringLiteral("no further message"));
         // {tmp} stands for the script's folder, where its database lies.
         const QString want = r.expandText(a[0].text);
         // The text must match exactly after expansion. The title on the next line is compared
         // literally, with no expansion.
         if (m->text != want) r.fail(QStringLiteral("message ") + quoted(want), QStringLiteral("message ") + quoted(m->text));
         if (a.size() == 3 && m->title != a[2].text)
             r.fail(QStringLiteral("title ") + quoted(a[2].text), QStringLiteral("title ") + quoted(m->title));
     }},
    {"expect no",
     [](Runner &r, const Args &a) {
         // Passes only when no message is left. Any leftover message is taken and reported by its
         // text.
         if (a.size() != 1 || !Runner::isWord(a[0], "message")) r.error(QStringLiteral("usage: expect no message"));
         if (const ShownMessage *m = r.messages->takeNext())
             r.fail(QStringLiteral("no further message"), QStringLiteral("message ") + quoted(m->text));
     }},
    {"expect text",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 2, 2, "expect text frmName.ctlName \"text\"");
         const QString seen = controlText(r, r.control(a[0].text), a[0].text);
         // Exact comparison, with no trimming and no placeholder expansion, unlike expect message.
         if (seen != a[1].text) r.fail(quoted(a[1].text), quoted(seen));
     }},
    {"expect sql",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 2, 2, "expect sql \"query\" \"value\"");
         // Needs the program's database to be open. The query's value is read through scalar, and
         // a null value is compared as an empty string, so "" matches NULL.
         if (!DbConnection::isOpen()) r.error(QStringLiteral("no database is open"));
         const QVariant v = scalar(a[0].text);
         const QString seen = v.isNull() ? QString() : v.toString();
         if (seen != a[1].text) r.fail(quoted(a[1].text), quoted(seen));
     }},
    {"expect caption",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 1, "expect caption \"text\"");
         // A program that has already ended is reported as a failed expectation rather than a
         // script error.
         if (!r.programRunning()) r.fail(QStringLiteral("caption ") + quoted(a[0].text), QStringLiteral("the program has ended"));
         const QString seen = r.mainWindow->windowTitle();
         if (seen != a[0].text) r.fail(quoted(a[0].text), quoted(seen));
     }},
    {"expect window",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 2, 2, "expect window frmName open|closed");
         // Any word other than open or closed is a script error. The window is looked up only
         // after that check.
         const bool wantOpen = Runner::isWord(a[1], "open");
         if (!wantOpen && !Runner::isWord(a[1], "closed")) r.error(QStringLiteral("usage: expect window frmName open|closed"));
         QWidget *w = findWindow(a[0].text);
         // A window counts as open only if it is found and visible. The failure text tells apart a
         // window that exists but is hidden ("loaded but hidden") from one that was not found.
         const bool open = w && w->isVisible();
         if (open != wantOpen)
             r.fail(a[0].text + (wantOpen ? QStringLiteral(" open") : QStringLiteral(" closed")),
                    a[0].text + (open ? QStringLiteral(" open") : w ? QStringLiteral(" loaded but hidden") : QStringLiteral(" closed")));
     }},
    {"expect ended",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 0, 0, "expect ended");
         // A script that never started the program is a script error, while a program that is
         // still running is a failed check.
         if (!r.started) r.error(QStringLiteral("the program was never started"));
         if (r.programRunning()) r.fail(QStringLiteral("the program has ended"), QStringLiteral("it is running"));
     }},
};
} // namespace
