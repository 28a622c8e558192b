// Messages that end with a path or a date, checked by how they begin.
#include "runner.h"
#include "scripted_messages.h"

namespace {
const StepRegistrar steps[] = {
    {"expect message-start",
     [](Runner &r, const Args &a) {
         // Takes the same argument shapes as expect message: one quoted text, optionally followed
         // by title and a title.
         if (!(a.size() == 1 || (a.size() == 3 && Runner::isWord(a[1], "title"))) || !a[0].quoted)
             r.error(QStringLiteral("usage: expect message-start \"text\" [title \"title\"]"));
         const ShownMessage *m = r.messages->takeNext();
         const QString want = QStringLiteral("message starting \"") + a[0].text + '"';
         if (!m) r.fail(want, QStringLiteral("no further message"));
         // A case-sensitive prefix test against the literal text, with no expandText. The path or
         // date that ends the message never has to be known; only its start is checked.
         if (!m->text.startsWith(a[0].text)) r.fail(want, QStringLiteral("message \"") + m->text + '"');
         // The title, when given, must still match in full.
         if (a.size() == 3 && m->title != a[2].text)
             r.fail(QStringLiteral("title \"") + a[2].text + '"', QStringLiteral("title \"") + m->title + '"');
     }},
};
} // namespace
