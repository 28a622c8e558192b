// The current row of a grid: "expect current frmName.ctlName "text" ..."
// passes when the grid's current row holds every text given, each as the
// whole (trimmed) text of a cell; "expect current frmName.ctlName none" when
// the grid has no current row.
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include "runner.h"

namespace {
const StepRegistrar steps[] = {
    {"expect current",
     [](Runner &r, const Args &a) {
         if (a.size() < 2) r.error(QStringLiteral("usage: expect current frmName.ctlName \"text\" ... | none"));
         auto *view = qobject_cast<QAbstractItemView *>(r.control(a[0].text));
         if (!view || !view->model()) r.error(QStringLiteral("%1 is not a grid").arg(a[0].text));
         const QAbstractItemModel *m = view->model();
         const QModelIndex at = view->selectionModel() ? view->selectionModel()->currentIndex() : QModelIndex();
         const bool selected = at.isValid() && view->selectionModel()->isRowSelected(at.row(), at.parent());
         QStringList cells;
         if (selected)
             for (int c = 0; c < m->columnCount(); ++c)
                 cells << m->index(at.row(), c).data(Qt::DisplayRole).toString().trimmed();
         const QString seen = selected ? QStringLiteral("row %1: %2").arg(at.row() + 1).arg(cells.join(QStringLiteral(" | ")))
                                       : QStringLiteral("no current row");
         if (a.size() == 2 && Runner::isWord(a[1], "none")) {
             if (selected) r.fail(QStringLiteral("no current row"), seen);
             return;
         }
         QStringList wanted;
         for (int i = 1; i < a.size(); ++i) wanted << a[i].text;
         for (const QString &w : wanted)
             if (!cells.contains(w)) r.fail(QStringLiteral("current row with \"%1\"").arg(wanted.join(QStringLiteral("\", \""))), seen);
     }},
};
} // namespace
