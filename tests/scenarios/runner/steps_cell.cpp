// One cell of a grid's current row: "expect cell frmName.ctlName "Caption" "text""
// passes when the current row's cell under the column captioned so holds
// exactly that text, blanks included.
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include "runner.h"

namespace {
QString quoted(const QString &s) { return '"' + s + '"'; }

const StepRegistrar steps[] = {
    {"expect cell",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 3, 3, "expect cell frmName.ctlName \"Caption\" \"text\"");
         auto *view = qobject_cast<QAbstractItemView *>(r.control(a[0].text));
         if (!view || !view->model()) r.error(QStringLiteral("%1 is not a grid").arg(a[0].text));
         const QAbstractItemModel *m = view->model();
         int column = -1;
         for (int c = 0; c < m->columnCount() && column < 0; ++c)
             if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == a[1].text) column = c;
         if (column < 0) r.error(QStringLiteral("%1 has no column %2").arg(a[0].text, quoted(a[1].text)));
         const QModelIndex at = view->selectionModel() ? view->selectionModel()->currentIndex() : QModelIndex();
         if (!at.isValid()) r.fail(quoted(a[2].text), QStringLiteral("no current row"));
         const QString seen = m->index(at.row(), column).data(Qt::DisplayRole).toString();
         if (seen != a[2].text) r.fail(quoted(a[2].text), QStringLiteral("%1 (row %2)").arg(quoted(seen)).arg(at.row() + 1));
     }},
};
} // namespace
