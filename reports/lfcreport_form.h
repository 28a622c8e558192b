#pragma once
// What the left-for-collection and ineligible Act 1 windows share: the five
// progress boxes of the bill being examined and the runs' integrity message.
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>
#include "billrow.h"
#include "frmPrintPreview.h"

class PrintSurface;
class QLineEdit;
class QWidget;

namespace lfcform {

// Control, map and name boxes with their labels, hidden and disabled until
// a run shows them. `left` and `top` place the control row's label; the
// other rows follow 360 twips apart.
struct Progress {
    QLineEdit *txtControl = nullptr, *txtMap3 = nullptr, *txtMap4 = nullptr, *txtMap5 = nullptr,
              *txtName = nullptr;
    QList<QWidget *> controls;

    void show(QWidget *window) const;
    void showRow(const QString &control, const QString &map3, const QString &map4, const QString &map5,
                 const QString &name) const;
};
Progress makeProgress(QWidget *window, int left, int top);

// After an integrity stop of a bill flagged as changed without its row: a
// printed job is aborted (half a report is not sent), the message shown and
// the window closed.
void stopRun(QWidget *window, PrintSurface &s, bool preview, BillLookup stop);
// After bills that could not be read or totalled (a database failure, an
// amount past the range of Money): the same, with `message` shown.
void failRun(QWidget *window, PrintSurface &s, bool preview, const QString &message, const QString &title);

// Runs `draw` (which returns its run's end: Complete, AddressStop or
// AdjustmentStop) and ends a run that did not complete as above: bills that
// could not be read or totalled with `failure` and the error's text. True
// when the run completed.
template <class Draw>
bool drawRun(QWidget *window, PrintSurface &s, bool preview, const QString &failure, const QString &title,
             const Draw &draw)
{
    decltype(draw()) end{};
    try {
        end = draw();
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        // The bills are read and totalled as they are drawn: half a report is not sent.
        failRun(window, s, preview, failure + QString::fromUtf8(e.what()), title);
        return false;
    }
    if (end == decltype(end)::Complete) return true;
    stopRun(window, s, preview,
            end == decltype(end)::AddressStop ? BillLookup::IncompleteAddress : BillLookup::IncompleteAdjustment);
    return false;
}

// The runs both windows make: `read` reads the report (false after its
// message), `draw` draws it (false after a stop that closed the window).
// Print opens the letter job first, ends it and shows the completion
// message, then closes the window; Preview draws on the print preview.
void printRun(QWidget *window, const std::function<bool()> &read, const std::function<bool(PrintSurface &)> &draw);
void previewRun(QWidget *window, const std::function<bool()> &read, const std::function<void(PrintSurface &)> &draw,
                CaptionMarks marks = CaptionMarks::Near);

} // namespace lfcform
