// Grids:
//   expect row frmName.ctlName "text" ...      some row holds every text given
//   expect current frmName.ctlName "text" ...  the current row holds every text given
//   expect current frmName.ctlName none        the grid has no current row
//   expect cell frmName.ctlName "Caption" "text"
//                                              the current row's cell under that
//                                              column holds exactly that text,
//                                              blanks included
// In "row" and "current" each text is the whole (trimmed) text of a cell.
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include "runner.h"

namespace {
QString quoted(const QString &s) { return '"' + s + '"'; }

// Resolves the dotted control name. Anything that is not an item view with a model is a script
// error naming the control.
QAbstractItemView *grid(Runner &r, const QString &dotted)
{
    auto *view = qobject_cast<QAbstractItemView *>(r.control(dotted));
    if (!view || !view->model()) r.error(QStringLiteral("%1 is not a grid").arg(dotted));
    return view;
}

// Collects the display text of every column of the row, trimmed, in column order. The index has no
// parent, so only top-level rows are read.
QStringList trimmedCells(const QAbstractItemModel *m, int row)
{
    QStringList cells;
    for (int c = 0; c < m->columnCount(); ++c) cells << m->index(row, c).data(Qt::DisplayRole).toString().trimmed();
    return cells;
}

// The texts after the grid's name.
QStringList wantedTexts(const Args &a)
{
    QStringList wanted;
    for (int i = 1; i < a.size(); ++i) wanted << a[i].text;
    return wanted;
}

// Each wanted text must equal one whole cell. Two identical wanted texts can match the same cell,
// so "x" "x" passes on a row with a single x. An empty list passes, but callers always pass at
// least one text.
bool holdsAll(const QStringList &cells, const QStringList &wanted)
{
    for (const QString &w : wanted)
        if (!cells.contains(w)) return false;
    return true;
}

// Gives an invalid index when the view has no selection model, which callers read as having no
// current row.
QModelIndex currentIndex(const QAbstractItemView *view)
{
    return view->selectionModel() ? view->selectionModel()->currentIndex() : QModelIndex();
}

const StepRegistrar steps[] = {
    {"expect row",
     [](Runner &r, const Args &a) {
         if (a.size() < 2) r.error(QStringLiteral("usage: expect row frmName.ctlName \"text\" [\"text\" ...]"));
         const QAbstractItemModel *m = grid(r, a[0].text)->model();
         const QStringList wanted = wantedTexts(a);
         // Scans the rows in order and passes at the first row that holds every text.
         for (int row = 0; row < m->rowCount(); ++row)
             if (holdsAll(trimmedCells(m, row), wanted)) return;
         // The failure lists the row count and at most the first five rows, for example "12
         // row(s), first: a | b; c | d". With no rows it reads just "0 row(s)".
         QStringList seen;
         for (int row = 0; row < m->rowCount() && row < 5; ++row)
             seen << trimmedCells(m, row).join(QStringLiteral(" | "));
         r.fail(QStringLiteral("a row with \"%1\"").arg(wanted.join(QStringLiteral("\", \""))),
                QStringLiteral("%1 row(s)%2%3")
                    .arg(m->rowCount())
                    .arg(seen.isEmpty() ? QString() : QStringLiteral(", first: "))
                    .arg(seen.join(QStringLiteral("; "))));
     }},
    {"expect current",
     [](Runner &r, const Args &a) {
         if (a.size() < 2) r.error(QStringLiteral("usage: expect current frmName.ctlName \"text\" ... | none"));
         const QAbstractItemView *view = grid(r, a[0].text);
         const QAbstractItemModel *m = view->model();
         const QModelIndex at = currentIndex(view);
         // A current index counts only if its row is also selected. A current cell left on an
         // unselected row therefore reads as "no current row".
         const bool selected = at.isValid() && view->selectionModel()->isRowSelected(at.row(), at.parent());
         const QStringList cells = selected ? trimmedCells(m, at.row()) : QStringList();
         // The row number shown is one-based: model row 0 appears as "row 1".
         const QString seen = selected ? QStringLiteral("row %1: %2").arg(at.row() + 1).arg(cells.join(QStringLiteral(" | ")))
                                       : QStringLiteral("no current row");
         // none is special only as the sole text after the grid. In "g none x" it is taken as a
         // wanted cell text.
         if (a.size() == 2 && Runner::isWord(a[1], "none")) {
             if (selected) r.fail(QStringLiteral("no current row"), seen);
             return;
         }
         const QStringList wanted = wantedTexts(a);
         // With no current row, cells is empty, so any wanted text fails.
         if (!holdsAll(cells, wanted))
             r.fail(QStringLiteral("current row with \"%1\"").arg(wanted.join(QStringLiteral("\", \""))), seen);
     }},
    {"expect cell",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 3, 3, "expect cell frmName.ctlName \"Caption\" \"text\"");
         const QAbstractItemView *view = grid(r, a[0].text);
         const QAbstractItemModel *m = view->model();
         // Takes the first column whose header display text equals the caption exactly. The column
         // < 0 condition stops the scan there; if nothing matches, the step is a script error.
         int column = -1;
         for (int c = 0; c < m->columnCount() && column < 0; ++c)
             if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == a[1].text) column = c;
         if (column < 0) r.error(QStringLiteral("%1 has no column %2").arg(a[0].text, quoted(a[1].text)));
         const QModelIndex at = currentIndex(view);
         // Unlike expect current, only a valid current index is needed here, not a selected row.
         // The cell text below is compared untrimmed, so leading and trailing blanks count.
         if (!at.isValid()) r.fail(quoted(a[2].text), QStringLiteral("no current row"));
         const QString seen = m->index(at.row(), column).data(Qt::DisplayRole).toString();
         if (seen != a[2].text) r.fail(quoted(a[2].text), QStringLiteral("%1 (row %2)").arg(quoted(seen)).arg(at.row() + 1));
     }},
};
} // namespace
