// Rows of a grid: "expect row frmName.ctlName "text" ..." passes when one row
// of the grid holds every text given, each as the whole (trimmed) text of a cell.
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include "runner.h"

namespace {
// Joins every column's trimmed display text for one row with " | ". It is used only to list the
// rows seen when no row matches.
QString rowText(const QAbstractItemModel *m, int row)
{
    QStringList cells;
    for (int c = 0; c < m->columnCount(); ++c) cells << m->index(row, c).data(Qt::DisplayRole).toString().trimmed();
    return cells.join(QStringLiteral(" | "));
}

const StepRegistrar steps[] = {
    {"expect row",
     [](Runner &r, const Args &a) {
         // Needs the control name plus at least one text. A control name alone, or nothing, gives
         // this usage error.
         if (a.size() < 2) r.error(QStringLiteral("usage: expect row frmName.ctlName \"text\" [\"text\" ...]"));
         auto *view = qobject_cast<QAbstractItemView *>(r.control(a[0].text));
         if (!view || !view->model()) r.error(QStringLiteral("%1 is not a grid").arg(a[0].text));
         const QAbstractItemModel *m = view->model();
         QStringList wanted;
         for (int i = 1; i < a.size(); ++i) wanted << a[i].text;
         // A row matches when each wanted text equals some cell's whole trimmed text, so a
         // substring does not count. One cell can satisfy repeated wanted texts: "A" "A" passes on
         // a row holding a single cell A. The first matching row ends the step.
         for (int row = 0; row < m->rowCount(); ++row) {
             QStringList cells;
             for (int c = 0; c < m->columnCount(); ++c)
                 cells << m->index(row, c).data(Qt::DisplayRole).toString().trimmed();
             bool all = true;
             for (const QString &w : wanted) all = all && cells.contains(w);
             if (all) return;
         }
         QStringList seen;
         // Only the first five rows go into the failure text. With 3 rows it reads "3 row(s),
         // first: a | b; c | d; e | f". An empty grid gives just "0 row(s)".
         for (int row = 0; row < m->rowCount() && row < 5; ++row) seen << rowText(m, row);
         r.fail(QStringLiteral("a row with \"%1\"").arg(wanted.join(QStringLiteral("\", \""))),
                QStringLiteral("%1 row(s)%2%3")
                    .arg(m->rowCount())
                    .arg(seen.isEmpty() ? QString() : QStringLiteral(", first: "))
                    .arg(seen.join(QStringLiteral("; "))));
     }},
};
} // namespace
