#pragma once
// What the adjustment, address-change and paid-refund report windows share:
// the date range check, the order frame and the progress display of the bill
// being drawn.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include "reportorder.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace reportform {

// Both boxes must hold dates; each valid one is rewritten as mm/dd/yyyy. On
// a bad date: its message, the focus on its box, nothing returned (the start
// box keeps its rewritten text when only the end date is bad).
std::optional<std::pair<QDate, QDate>> checkedDates(QWidget *window, QLineEdit *start, QLineEdit *end);

// The "Print Order" frame: its five options one under the other from the
// top of the frame, in the order given; `initial` is selected.
struct OrderFrame {
    QRadioButton *optControl = nullptr, *optMap = nullptr, *optName = nullptr, *optBill = nullptr,
                 *optMapRef = nullptr;
    // The options are tested in this order; the first selected one decides.
    ReportOrder order() const;
};
OrderFrame makeOrderFrame(QWidget *window, int top, std::initializer_list<ReportOrder> topToBottom, ReportOrder initial);

// "Start Date:" and "End Date:" (right-aligned) with their boxes of ten
// characters, rows at `startTop` and `endTop`.
struct DateBoxes {
    QLineEdit *start = nullptr, *end = nullptr;
};
DateBoxes makeDateBoxes(QWidget *window, int labelLeft, int boxLeft, int startTop, int endTop);

// Preview (the default button, "Print Report"), Print and Exit in one row.
struct ReportButtons {
    QPushButton *preview = nullptr, *print = nullptr, *exit = nullptr;
};
ReportButtons makeReportButtons(QWidget *window, int top, int printWidth);

// The tenth character typed into `box` moves the focus to `next`.
void focusNextWhenFull(QLineEdit *box, QWidget *next);

// The bill being drawn: control, map, name and bill number boxes, hidden and
// disabled until a run shows them. Rows top, top + 360, top + 720, top + 1080.
struct BillProgress {
    QLineEdit *txtControl = nullptr, *txtMap3 = nullptr, *txtMap4 = nullptr, *txtMap5 = nullptr;
    QLineEdit *txtName = nullptr, *txtBillNo = nullptr;
    QList<QWidget *> controls;
    QList<QWidget *> mapControls;

    // Shows every control and repaints the window.
    void show(QWidget *window) const;
    void showRow(const QString &control, const QString &map3, const QString &map4, const QString &map5,
                 const QString &name, const QString &billNo) const;
};
BillProgress makeBillProgress(QWidget *window, int top);

} // namespace reportform
