/*
 * Builds the widgets the report windows share, each at a fixed position given in the window's
 * units, and reads their values back. checkedDates validates the start box before the end box.
 * makeOrderFrame fills the order frame from the caller's list, and order() reads the choice back.
 * makeBillProgress builds the progress boxes once; show() reveals them when a run begins, and
 * showRow() then receives each bill. Every maker returns a plain struct of widget pointers that
 * the calling window keeps.
 */
#include "reportform.h"

#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "format.h"
#include "formkit.h"
#include "messages.h"
#include <tuple>

namespace reportform {

namespace {
// Parses one box. On success the box is rewritten through toScreenDate, so the user sees the
// normalized form, and only then is `out` set. On failure `out` is left untouched, the warning is
// shown with this box's own message and title, and the focus returns to the box so the user can
// retype.
bool checkOne(QWidget *window, QLineEdit *box, const QString &message, const QString &title, QDate &out)
{
    const std::optional<QDate> d = parseTypedDate(box->text());
    if (!d) {
        Messages::show(window, message, title, MsgButtons::Ok, MsgIcon::Warning);
        box->setFocus();
        return false;
    }
    box->setText(toScreenDate(*d));
    out = *d;
    return true;
}
} // namespace

// The end box is checked only after the start box passes, so a call shows at most one warning:
// with both boxes bad, only the start message appears.
std::optional<std::pair<QDate, QDate>> checkedDates(QWidget *window, QLineEdit *start, QLineEdit *end)
{
    std::pair<QDate, QDate> range;
    if (!checkOne(window, start, QStringLiteral("Start Date Must Be A Valid Date"), QStringLiteral("Enter Start Date"),
                  range.first))
        return std::nullopt;
    if (!checkOne(window, end, QStringLiteral("End Date Must Be A Valid Date"), QStringLiteral("Enter End Date"),
                  range.second))
        return std::nullopt;
    return range;
}

// If none of the first four options is checked, the result falls through to MapRef. That includes
// the case where `initial` matched none of the built options.
ReportOrder OrderFrame::order() const
{
    if (optControl->isChecked()) return ReportOrder::Control;
    if (optMap->isChecked()) return ReportOrder::Map;
    if (optName->isChecked()) return ReportOrder::Name;
    if (optBill->isChecked()) return ReportOrder::Bill;
    return ReportOrder::MapRef;
}

// Options start 360 below the frame's top and step down by 240. The third option listed sits at
// 840, and the fifth ends at 1320 + 255 = 1575, inside the frame's height of 1695.
OrderFrame makeOrderFrame(QWidget *w, int top, std::initializer_list<ReportOrder> topToBottom, ReportOrder initial)
{
    QGroupBox *frame = formkit::frame(w, "fraPrintOrder", "Print Order");
    formkit::at(frame, 240, top, 1455, 1695);
    OrderFrame f;
    int y = 360;
    for (const ReportOrder o : topToBottom) {
        // Maps each order to the member that receives its button, plus its object name and
        // caption. MapRef breaks out of the switch to share the final return, which also serves
        // any value the switch does not name.
        const auto [slot, name, caption] = [&]() -> std::tuple<QRadioButton **, const char *, const char *> {
            switch (o) {
            case ReportOrder::Control: return {&f.optControl, "optControl", "Control #"};
            case ReportOrder::Map: return {&f.optMap, "optMap", "Map #"};
            case ReportOrder::Name: return {&f.optName, "optName", "Name"};
            case ReportOrder::Bill: return {&f.optBill, "optBill", "Bill #"};
            case ReportOrder::MapRef: break;
            }
            return {&f.optMapRef, "optMapRef", "Map Ref #"};
        }();
        *slot = formkit::option(frame, QLatin1String(name), QLatin1String(caption));
        formkit::at(*slot, 120, y, 1215, 255);
        (*slot)->setChecked(o == initial);
        y += 240;
    }
    return f;
}

DateBoxes makeDateBoxes(QWidget *w, int labelLeft, int boxLeft, int startTop, int endTop)
{
    DateBoxes d;
    formkit::at(formkit::label(w, "lblStartDate", "Start Date:", Qt::AlignRight), labelLeft, startTop, 975, 255);
    d.start = formkit::lineEdit(w, "txtStartDate", 10);
    formkit::at(d.start, boxLeft, startTop, 975, 285);
    formkit::at(formkit::label(w, "lblEndDate", "End Date:", Qt::AlignRight), labelLeft, endTop, 975, 255);
    d.end = formkit::lineEdit(w, "txtEndDate", 10);
    formkit::at(d.end, boxLeft, endTop, 975, 285);
    return d;
}

// The three buttons sit at 360, 1800 and 3240. Only Print takes its width from the caller, and it
// is 375 high against 390 for the other two.
ReportButtons makeReportButtons(QWidget *w, int top, int printWidth)
{
    ReportButtons b;
    b.preview = formkit::button(w, "cmdPrintPreview", "Pre&view");
    b.preview->setToolTip(QStringLiteral("Print Report"));
    formkit::at(b.preview, 360, top, 1140, 390);
    b.print = formkit::button(w, "cmdPrint", "&Print");
    formkit::at(b.print, 1800, top, printWidth, 375);
    b.exit = formkit::button(w, "cmdExit", "E&xit");
    formkit::at(b.exit, 3240, top, 1140, 390);
    return b;
}

// textChanged fires on setText as well as on typing. A programmatic rewrite that leaves ten
// characters, such as checkOne's, therefore also moves the focus. The box is the connection's
// context, so the connection ends when the box is destroyed.
void focusNextWhenFull(QLineEdit *box, QWidget *next)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [next](const QString &t) {
        if (t.size() == 10) next->setFocus();
    });
}

// repaint paints at once instead of queuing an update. The window is therefore drawn before the
// controls appear and again after, even if the run that follows keeps the event loop busy.
void BillProgress::show(QWidget *window) const
{
    window->repaint();
    for (QWidget *w : controls) w->show();
    window->repaint();
}

// Each box is paired with its value and handed to formkit::showRow in a single call.
void BillProgress::showRow(const QString &control, const QString &map3, const QString &map4, const QString &map5,
                           const QString &name, const QString &billNo) const
{
    formkit::showRow({{txtControl, control},
                       {txtMap3, map3},
                       {txtMap4, map4},
                       {txtMap5, map5},
                       {txtName, name},
                       {txtBillNo, billNo}});
}

BillProgress makeBillProgress(QWidget *w, int top)
{
    using formkit::at;
    const auto label = [w](const char *name, const char *text, int align) {
        return formkit::label(w, QLatin1String(name), QLatin1String(text), align);
    };
    BillProgress p;
    QLabel *lblControl = label("lblControl", "Control #:", Qt::AlignRight);
    at(lblControl, 1440, top, 735, 255);
    p.txtControl = formkit::lineEdit(w, "txtControl", 6, "Enter Control #");
    at(p.txtControl, 2280, top, 975, 285);
    QLabel *lblMap = label("lblMap", "Map #:", Qt::AlignLeft);
    // The map row sits 360 below the control row and reads map3 - map4 - map5 from left to right,
    // with a dash label between each pair of boxes.
    at(lblMap, 720, top + 360, 615, 255);
    p.txtMap3 = formkit::lineEdit(w, "txtMap3", 5, "Enter Map #3");
    at(p.txtMap3, 1320, top + 360, 975, 285);
    QLabel *dash1 = label("lblMapDash1", "-", Qt::AlignHCenter);
    at(dash1, 2280, top + 360, 135, 255);
    p.txtMap4 = formkit::lineEdit(w, "txtMap4", 3, "Enter Map #4");
    at(p.txtMap4, 2400, top + 360, 615, 285);
    QLabel *dash2 = label("lblMapDash2", "-", Qt::AlignHCenter);
    at(dash2, 3000, top + 360, 135, 255);
    p.txtMap5 = formkit::lineEdit(w, "txtMap5", 5, "Enter Map #5");
    at(p.txtMap5, 3120, top + 360, 975, 285);
    QLabel *lblName = label("lblName", "Name:", Qt::AlignRight);
    at(lblName, 360, top + 720, 495, 255);
    p.txtName = formkit::lineEdit(w, "txtName", 30, "Enter Name");
    at(p.txtName, 960, top + 720, 3255, 285);
    QLabel *lblBillNo = label("lblBillNo", "Bill #:", Qt::AlignRight);
    at(lblBillNo, 1560, top + 1080, 615, 255);
    p.txtBillNo = formkit::lineEdit(w, "txtBillNo", 6, "Enter Control #");
    at(p.txtBillNo, 2280, top + 1080, 615, 285);
    // The map row's widgets are kept as their own list and also inside `controls`. `controls` runs
    // top to bottom: control row, map row, name row, bill row.
    p.mapControls = {lblMap, p.txtMap3, dash1, p.txtMap4, dash2, p.txtMap5};
    p.controls = QList<QWidget *>{lblControl, p.txtControl} + p.mapControls
                 + QList<QWidget *>{lblName, p.txtName, lblBillNo, p.txtBillNo};
    formkit::setUpProgress({p.txtControl, p.txtMap3, p.txtMap4, p.txtMap5, p.txtName, p.txtBillNo}, p.controls);
    return p;
}

} // namespace reportform
