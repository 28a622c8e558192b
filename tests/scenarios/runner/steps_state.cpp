// "expect state frmName.ctlName visible|hidden|enabled|disabled|checked|unchecked":
// what a control shows beyond its text.
#include <QAbstractButton>
#include "runner.h"

namespace {
const StepRegistrar steps[] = {
    {"expect state",
     [](Runner &r, const Args &a) {
         // Takes exactly two arguments: the control and one state word.
         r.expectArgs(a, 2, 2, "expect state frmName.ctlName visible|hidden|enabled|disabled|checked|unchecked");
         QWidget *c = r.control(a[0].text);
         const QString want = a[1].text;
         QString seen;
         // Each word pair is judged on one property, so seen is either want or its opposite.
         // Asking "hidden" of a shown control reports "visible".
         if (want == QLatin1String("visible") || want == QLatin1String("hidden")) {
             seen = c->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden");
         } else if (want == QLatin1String("enabled") || want == QLatin1String("disabled")) {
             seen = c->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
         } else if (want == QLatin1String("checked") || want == QLatin1String("unchecked")) {
             // Checked state is read only from QAbstractButton subclasses. Any other widget gives
             // the error above.
             auto *b = qobject_cast<QAbstractButton *>(c);
             if (!b) r.error(QStringLiteral("%1 is not a check box or option button").arg(a[0].text));
             seen = b->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
         } else {
             r.error(QStringLiteral("usage: expect state frmName.ctlName visible|hidden|enabled|disabled|checked|unchecked"));
         }
         // The failure pairs the control name with each word, e.g. "frmA.chk1 checked" against
         // "frmA.chk1 unchecked".
         if (seen != want) r.fail(a[0].text + ' ' + want, a[0].text + ' ' + seen);
     }},
};
} // namespace
