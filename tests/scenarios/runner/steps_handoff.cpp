// Steps that set the values one window leaves for another in the application
// state, as the window that would open the next one does:
//   handoff RefundRecNum "201506150001"
//   handoff RefundAmount "12.50"
//   handoff RefundPaidPayFlag "D"
//   handoff RefundPaidAmount County "12.50"      (a TCRefundPaid amount column)
//   handoff RefundPayor "NAME" "ADDR1" "ADDR2" "CITY" "ST" "ZIP" "ZIP2"
#include "appstate.h"
#include "money.h"
#include "refund_engine.h"
#include "runner.h"

namespace {
Money amount(Runner &r, const Token &t)
{
    const std::optional<Money> m = Money::parse(t.text);
    if (!m) r.error(QStringLiteral("%1 is not an amount").arg(t.text));
    return *m;
}

const StepRegistrar steps[] = {
    {"handoff",
     [](Runner &r, const Args &a) {
         if (a.isEmpty()) r.error(QStringLiteral("usage: handoff Name values..."));
         AppState &s = appState();
         const QString name = a[0].text;
         if (name == QLatin1String("RefundRecNum")) {
             r.expectArgs(a, 2, 2, "handoff RefundRecNum \"recnum\"");
             s.RefundRecNum = fixedText(a[1].text, 12);
         } else if (name == QLatin1String("RefundAmount")) {
             r.expectArgs(a, 2, 2, "handoff RefundAmount \"amount\"");
             s.RefundAmount = amount(r, a[1]);
         } else if (name == QLatin1String("RefundPaidPayFlag")) {
             r.expectArgs(a, 2, 2, "handoff RefundPaidPayFlag \"D\"");
             s.RefundPaidPayFlag = fixedText(a[1].text, 1);
         } else if (name == QLatin1String("RefundPaidAmount")) {
             r.expectArgs(a, 3, 3, "handoff RefundPaidAmount Column \"amount\"");
             const qsizetype i = refunds::paidRefundColumns().indexOf(a[1].text);
             if (i < 0) r.error(QStringLiteral("%1 is not an amount column of TCRefundPaid").arg(a[1].text));
             s.RefundPaidAmounts[static_cast<int>(i)] = amount(r, a[2]);
         } else if (name == QLatin1String("RefundPayor")) {
             r.expectArgs(a, 8, 8, "handoff RefundPayor name addr1 addr2 city state zip zip2");
             s.RefundPayorAddress = {fixedText(a[1].text, 50), fixedText(a[2].text, 50), fixedText(a[3].text, 50),
                                     fixedText(a[4].text, 25), fixedText(a[5].text, 2), fixedText(a[6].text, 5),
                                     fixedText(a[7].text, 4)};
         } else {
             r.error(QStringLiteral("no hand-off value %1").arg(name));
         }
     }},
};
} // namespace
