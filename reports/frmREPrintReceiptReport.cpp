/*
 * Runs the receipt report window: it checks the chosen range (credited dates, entered dates or
 * receipt numbers), reads the municipality for the captions, then either streams receipts onto the
 * preview or reads them all and prints the report, the deposit slip or both on the letter printer.
 * Both runs go checkedSelection, then captionsFor, then drawing. During drawing, progress() echoes
 * each row into the progress boxes that showProgress reveals. The payment options come from a
 * PaymentChoice, and payment() maps the checked option back to its kind by index. A read failure
 * ends a run with failed()'s critical message.
 */
#include "frmREPrintReceiptReport.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "depositslip.h"
#include "format.h"
#include "frmPrintPreview.h"
#include "messages.h"
#include "money.h"
#include "printers.h"
#include "printjobs.h"
#include "receiptreport_data.h"
#include "receiptreport_print.h"
#include "reportoutput.h"
#include "twips.h"
#include "windows.h"

using namespace receiptreport;

namespace {
// Caption of every critical message raised by failed() and of the completion message.
const QString kTitle = QStringLiteral("Print Receipt Report");

// A receipt number as typed: exactly twelve digits once trimmed.
bool isReceiptNumber(const QString &text)
{
    // Surrounding spaces are dropped first, so " 123456789012 " passes; eleven digits, or a letter
    // among twelve characters, fails.
    const QString t = text.trimmed();
    if (t.size() != 12) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace

PaymentChoice mainEditionPaymentChoice()
{
    PaymentChoice c;
    // The first option listed becomes optTaxpayerPayment and is checked at start; clicking any
    // later one shows the BANK PAYMENTS label. frameHeight and previewMarks keep their struct
    // defaults here.
    c.options = {{taxpayerPayments(), QStringLiteral("optTaxpayerPayment"), QStringLiteral("Taxpayer Payment"), 120, 240,
                  1695, 195},
                 {mainEditionBankPayments(), QStringLiteral("optBankPayment"), QStringLiteral("Bank Payment"), 2040, 240,
                  1335, 195}};
    return c;
}

// The main edition's window delegates to the general constructor with its two payment options.
frmREPrintReceiptReport::frmREPrintReceiptReport(QWidget *parent)
    : frmREPrintReceiptReport(mainEditionPaymentChoice(), parent)
{
}

frmREPrintReceiptReport::frmREPrintReceiptReport(const PaymentChoice &payments, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREPrintReceiptReport"));
    setWindowTitle(kTitle);
    // The window size is given in twips and converted to pixels.
    resize(Twips::toPixels(5685, 7700));
    // Must run before the following lines, which use txtDepositDate and the options that
    // buildControls creates.
    buildControls(payments);
    previewMarks_ = payments.previewMarks;
    // Twenty spaces are used when the saved order setting has no title; captionsFor falls back on
    // this value later.
    orderTitle_ = orderTitleFor(appState().ReceiptReportOrder).value_or(QString(20, QLatin1Char(' ')));
    // The deposit date starts as today in screen form.
    txtDepositDate->setText(toScreenDate(Clock::today()));
}

// ---- Activation: the focus goes to the start box of the chosen option ----

void frmREPrintReceiptReport::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show does the wiring, so later shows add no second connection.
    if (placed_) return;
    placed_ = true;
    // Queued so that it runs after the show completes and the sub-window parent is reachable. From
    // then on, each activation of this sub-window refocuses the start box, and the focus is also
    // set once now.
    QMetaObject::invokeMethod(this, [this] {
        auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
        if (sub && sub->mdiArea()) {
            connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *now) {
                if (now == sub) activated();
            });
        }
        activated();
    }, Qt::QueuedConnection);
}

void frmREPrintReceiptReport::activated()
{
    // The start box of whichever range option is checked gets the focus; the receipt-number box is
    // used when neither date option is checked.
    if (optDateCredited->isChecked()) txtStartDateCredited->setFocus();
    else if (optDateEntered->isChecked()) txtStartDateEntered->setFocus();
    else txtStartRecNum->setFocus();
}

void frmREPrintReceiptReport::keyPressEvent(QKeyEvent *event)
{
    // Escape acts as Exit and closes the window.
    if (event->key() == Qt::Key_Escape) {
        cmdExit->click();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses the button that has the focus, else Preview.
        if (auto *b = qobject_cast<QPushButton *>(focusWidget())) b->click();
        else cmdPrintPreview->click();
        return;
    }
    // Every other key gets the default handling.
    QWidget::keyPressEvent(event);
}

// ---- Options ----

namespace {
void enableRange(QLineEdit *start, QLineEdit *end, bool on)
{
    start->setEnabled(on);
    end->setEnabled(on);
}
} // namespace

void frmREPrintReceiptReport::optDateCredited_Click()
{
    // Each option click enables only its own pair of boxes and disables the other two pairs, so
    // only the chosen range can be typed.
    enableRange(txtStartDateCredited, txtEndDateCredited, true);
    enableRange(txtStartDateEntered, txtEndDateEntered, false);
    enableRange(txtStartRecNum, txtEndRecNum, false);
    txtStartDateCredited->setFocus();
}

void frmREPrintReceiptReport::optDateEntered_Click()
{
    enableRange(txtStartDateCredited, txtEndDateCredited, false);
    enableRange(txtStartDateEntered, txtEndDateEntered, true);
    enableRange(txtStartRecNum, txtEndRecNum, false);
    txtStartDateEntered->setFocus();
}

void frmREPrintReceiptReport::optRecNum_Click()
{
    enableRange(txtStartDateCredited, txtEndDateCredited, false);
    enableRange(txtStartDateEntered, txtEndDateEntered, false);
    enableRange(txtStartRecNum, txtEndRecNum, true);
    txtStartRecNum->setFocus();
}

void frmREPrintReceiptReport::cmdExit_Click() { closeWindow(this); }

// paymentOptions and paymentKinds_ are appended together in buildControls, so index i of one
// matches index i of the other. With nothing checked, the first kind is returned; with an empty
// list, value(0) gives a default-constructed kind.
PaymentKind frmREPrintReceiptReport::payment() const
{
    for (int i = 0; i < paymentOptions.size(); ++i)
        if (paymentOptions[i]->isChecked()) return paymentKinds_[i];
    return paymentKinds_.value(0);
}

// ---- Checks ----

bool frmREPrintReceiptReport::checkDate(QLineEdit *box, const QString &message, const QString &title, QDate *date)
{
    // A date that does not parse raises a warning with the given texts, focuses the box and leaves
    // both the box and *date untouched. A good date is rewritten in screen form and stored in
    // *date when a pointer is given.
    const std::optional<QDate> d = parseTypedDate(box->text());
    if (!d) {
        Messages::show(this, message, title, MsgButtons::Ok, MsgIcon::Warning);
        box->setFocus();
        return false;
    }
    box->setText(toScreenDate(*d));
    if (date) *date = *d;
    return true;
}

std::optional<Selection> frmREPrintReceiptReport::checkedSelection()
{
    Selection s;
    // The order comes from the saved setting and the bank flag from the checked payment option,
    // both before the range is checked.
    s.order = orderFor(appState().ReceiptReportOrder);
    s.bankFlag = payment().flag;
    const auto dates = [&](QLineEdit *start, QLineEdit *end) {
        // With &&, the start date is checked first; if both dates are bad, only the start message
        // appears and the focus lands on the start box.
        return checkDate(start, QStringLiteral("Start Date Must Be A Valid Date"), QStringLiteral("Enter Start Date"),
                         &s.start)
               && checkDate(end, QStringLiteral("End Date Must Be A Valid Date"), QStringLiteral("Enter End Date"),
                            &s.end);
    };
    if (optDateCredited->isChecked()) {
        s.by = SelectBy::DateCredited;
        if (!dates(txtStartDateCredited, txtEndDateCredited)) return std::nullopt;
    } else if (optDateEntered->isChecked()) {
        s.by = SelectBy::DateEntered;
        if (!dates(txtStartDateEntered, txtEndDateEntered)) return std::nullopt;
    } else {
        s.by = SelectBy::ReceiptNumber;
        const auto number = [&](QLineEdit *box, const QString &which) {
            // Each number is checked as text only, so the message names which box failed.
            if (isReceiptNumber(box->text())) return true;
            Messages::show(this, which + QStringLiteral(" Receipt Number Must Be A Valid Receipt Number"),
                           QStringLiteral("Enter %1 Receipt Number").arg(which), MsgButtons::Ok, MsgIcon::Warning);
            box->setFocus();
            return false;
        };
        if (!number(txtStartRecNum, QStringLiteral("Start")) || !number(txtEndRecNum, QStringLiteral("End")))
            return std::nullopt;
        // Stored trimmed, matching what isReceiptNumber accepted.
        s.startRecNum = txtStartRecNum->text().trimmed();
        s.endRecNum = txtEndRecNum->text().trimmed();
    }
    return s;
}

std::optional<Captions> frmREPrintReceiptReport::captionsFor(const Selection &s)
{
    Captions c;
    try {
        // A database error while reading the municipality ends the run with a critical message and
        // no captions.
        loadMunicipality(c);
    } catch (const DbError &e) {
        failed(QStringLiteral("The municipality could not be read."), e.what());
        return std::nullopt;
    }
    // The heading names the order the rows are in.
    orderTitle_ = orderTitleFor(appState().ReceiptReportOrder).value_or(orderTitle_);
    // orderTitle_ keeps its earlier value when the setting has no title, and orderTitle() hands
    // the same value to other code.
    c.orderTitle = orderTitle_;
    c.by = s.by;
    c.payment = payment();
    // The range captions are the texts of the chosen option's boxes as checkDate left them, so
    // dates already appear in screen form.
    const QLineEdit *start = s.by == SelectBy::DateCredited  ? txtStartDateCredited
                             : s.by == SelectBy::DateEntered ? txtStartDateEntered
                                                             : txtStartRecNum;
    const QLineEdit *end = s.by == SelectBy::DateCredited  ? txtEndDateCredited
                           : s.by == SelectBy::DateEntered ? txtEndDateEntered
                                                           : txtEndRecNum;
    c.rangeStart = start->text();
    c.rangeEnd = end->text();
    return c;
}

void frmREPrintReceiptReport::failed(const QString &what, const char *error)
{
    // The message shows the summary line, a blank line, then the exception text decoded as UTF-8.
    Messages::show(this, what + QStringLiteral("\n\n") + QString::fromUtf8(error), kTitle, MsgButtons::Ok,
                   MsgIcon::Critical);
}

// ---- Progress ----

void frmREPrintReceiptReport::showProgress()
{
    // Reveals the progress labels and boxes that buildControls hid. repaint() draws them at once,
    // before the run starts.
    for (QWidget *w : std::initializer_list<QWidget *>{lblRecnum, txtRecnum, txtVoid, lblControl, txtControl, lblMap,
                                                       txtMap3, lblMapDash1, txtMap4, lblMapDash2, txtMap5, lblName,
                                                       txtName})
        w->show();
    repaint();
}

void frmREPrintReceiptReport::progress(const MoneyRow &row, bool isVoid)
{
    // The texts are set for every row, but painting is throttled below. For example, rows arriving
    // 10 ms apart repaint about every fourth row, and the first row always paints because
    // lastPaint_ starts invalid.
    txtRecnum->setText(row.recNum);
    // V marks a voided receipt; a space clears the mark left by the previous row.
    txtVoid->setText(isVoid ? QStringLiteral("V") : QStringLiteral(" "));
    txtControl->setText(row.control);
    txtMap3->setText(row.map3);
    txtMap4->setText(row.map4);
    txtMap5->setText(row.map5);
    txtName->setText(row.name);
    // Thousands of rows: the boxes are painted at most 25 times a second.
    if (lastPaint_.isValid() && lastPaint_.elapsed() < 40) return;
    // repaint() paints immediately instead of scheduling an update.
    for (QLineEdit *e : {txtRecnum, txtVoid, txtControl, txtMap3, txtMap4, txtMap5, txtName}) e->repaint();
    // Restarted only after a paint, so the 40 ms always counts from the last actual paint.
    lastPaint_.start();
}

// ---- Runs ----

void frmREPrintReceiptReport::cmdPrintPreview_Click()
{
    // The selection is checked before the captions; either failing has already shown its message.
    const std::optional<Selection> s = checkedSelection();
    if (!s) return;
    const std::optional<Captions> c = captionsFor(*s);
    if (!c) return;
    // The receipts are read as the pages are drawn, so the first page shows
    // at once however long the report.
    ReportFeed feed;
    try {
        feed = streamReport(*s);
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        failed(QStringLiteral("The receipts could not be read."), e.what());
        return;
    }
    // The preview opens only after the selection, the captions and the start of reading have all
    // succeeded.
    std::unique_ptr<PrintSurface> picture = frmPrintPreview::begin(this, windowTitle(), 1.4, previewMarks_);
    showProgress();
    DrawOptions o;
    o.surface = Surface::Preview;
    o.now = Clock::now();
    o.progress = [this](const MoneyRow &r, bool v) { progress(r, v); };
    try {
        drawReport(*picture, feed, *c, o);
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        picture->abort(); // what was drawn stays in view; there is nothing to print
        failed(QStringLiteral("The receipts could not be read."), e.what());
    }
    // endDoc runs whether or not drawing failed, closing the preview document over what was drawn.
    picture->endDoc();
    if (QWidget *preview = frmPrintPreview::instance()) preview->raise();
}

void frmREPrintReceiptReport::cmdPrint_Click()
{
    // The deposit date is checked first, even when only the report is printed; then come the range
    // and the captions.
    QDate depositDate;
    if (!checkDate(txtDepositDate, QStringLiteral("Deposit Date Must Be A Valid Date"),
                   QStringLiteral("Enter Deposit Date"), &depositDate))
        return;
    const std::optional<Selection> s = checkedSelection();
    if (!s) return;
    const std::optional<Captions> c = captionsFor(*s);
    if (!c) return;
    // Declining the letter printer, or failing to choose it, closes the window.
    if (!chooseLetterPrinter(this)) {
        closeWindow(this);
        return;
    }
    showProgress();

    // Slip only gives report false and slip true; the slip box with the report gives both; neither
    // box gives the report alone.
    const bool report = !chkPrintDepositSlipOnly->isChecked();
    const bool slip = chkPrintDepositSlipOnly->isChecked() || chkPrintDepositSlip->isChecked();
    std::unique_ptr<PrintSurface> reportJob, slipJob;
    try {
        // Unlike the preview, all receipts and voids are read in full before any page, and the
        // same lists feed both the report and the slip.
        const QList<MoneyRow> receipts = selectReceipts(*s);
        const QList<MoneyRow> voids = selectVoids(*s);
        if (report) {
            // receiptOnFile is asked about each receipt number, using the same selection.
            const Report rep =
                buildReport(receipts, voids, [&](const QString &r) { return receiptOnFile(r, *s); });
            // Orientation is set before each job opens, because both jobs use the one current
            // printer.
            PrintJobs::currentPrinter().orientation = QPageLayout::Landscape;
            reportJob = PrintJobs::open(windowTitle());
            DrawOptions o;
            o.now = Clock::now();
            o.progress = [this](const MoneyRow &r, bool v) { progress(r, v); };
            drawReport(*reportJob, rep, *c, o);
            endReportJob(this, *reportJob);
        }
        // The slip is a print job of its own, portrait; a printer that
        // refused the report is not asked for it.
        if (slip && (!reportJob || reportJob->isWorking())) {
            PrintJobs::currentPrinter().orientation = QPageLayout::Portrait;
            slipJob = PrintJobs::open(QStringLiteral("Deposit Slip"));
            depositslip::draw(*slipJob, depositslip::group(slipReceipts(receipts, voids, [this](const MoneyRow &r) { progress(r, false); })),
                              {c->payment.slipTitle, c->municipalityName, txtDepositDate->text()});
            endReportJob(this, *slipJob);
        }
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        // Any job still open is aborted; a job that has already ended has gone to the printer.
        for (auto *job : {reportJob.get(), slipJob.get()})
            if (job && !job->isEnded()) job->abort();
        failed(QStringLiteral("The receipts could not be read. Nothing further was printed."), e.what());
        return;
    }
    // The completion message refers to the report job when it drew a page, else to the slip job,
    // which is null when no slip was asked for.
    const PrintSurface *printed = reportJob && reportJob->pagesDrawn() > 0 ? reportJob.get() : slipJob.get();
    // Either document refused by the printer has been told; no completion then.
    const bool refused = (reportJob && !reportJob->isWorking()) || (slipJob && !slipJob->isWorking());
    if (!refused) showCompletion(this, printed, QStringLiteral("Printing Complete."), kTitle);
    // The window closes after every print run that got this far, with or without the completion
    // message.
    closeWindow(this);
}
