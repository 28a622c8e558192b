/*
 * Shared base of the two tax-bill print windows. It builds the same boxes at twip positions and
 * checks the bill number and margins in a fixed order. It reads the bill and county and shows the
 * bill's control, map and name, reports load failures, and runs the print job. A derived window's
 * cmdOK_Click is expected to call entriesPass, normaliseBillNumber, readBillShown and then
 * printSheet. A successful print clears the bill boxes so the next bill can be entered.
 */
#include "taxbill_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "billrow.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "messages.h"
#include "printjobs.h"
#include "reportoutput.h"
#include "twips.h"
#include "windows.h"

namespace {
// Positions and sizes a widget from twip values converted to pixels.
void place(QWidget *w, int x, int y, int width, int height)
{
    w->setGeometry(QRect(Twips::pointToPixels(x, y), Twips::toPixels(width, height)));
}

QLabel *rightLabel(QWidget *parent, const char *name, const char *caption, int x, int y, int w)
{
    QLabel *l = formkit::label(parent, QLatin1String(name), QLatin1String(caption));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every label is 255 twips high.
    place(l, x, y, w, 255);
    formkit::growToText(l); // to the left, into the window's free margin
    return l;
}

// Read-only bold box for the bill being printed; it stays hidden until showDisplayRows shows it.
QLineEdit *displayBox(QWidget *parent, const char *name, int maxLength, const char *tip, int x, int y, int w)
{
    QLineEdit *e = formkit::lineEdit(parent, QLatin1String(name), maxLength, QLatin1String(tip));
    e->setEnabled(false);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    e->setFont(f);
    e->hide();
    place(e, x, y, w, 285);
    return e;
}
} // namespace

TaxBillWindow::TaxBillWindow(const QString &name, const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    // The window is fixed at 4800 by 5000 twips.
    setFixedSize(Twips::toPixels(4800, 5000));

    lblYear = rightLabel(this, "lblYear", "Tax Year:", 1440, 360, 735);
    txtYear = formkit::lineEdit(this, QStringLiteral("txtYear"), 4);
    place(txtYear, 2280, 360, 735, 285);
    lblSBillNo = rightLabel(this, "lblSBillNo", "Bill #:", 1320, 720, 855);
    txtBillNo = formkit::lineEdit(this, QStringLiteral("txtBillNo"), 20, QStringLiteral("Enter Control #"));
    formkit::upperCaseAsTyped(txtBillNo);
    place(txtBillNo, 2280, 720, 975, 285);
    lblLeftMargin = rightLabel(this, "lblLeftMargin", "Left Margin:", 1200, 1200, 975);
    txtLeftMargin = formkit::lineEdit(this, QStringLiteral("txtLeftMargin"));
    place(txtLeftMargin, 2280, 1200, 735, 285);
    lblTopMargin = rightLabel(this, "lblTopMargin", "Top Margin:", 1200, 1560, 975);
    txtTopMargin = formkit::lineEdit(this, QStringLiteral("txtTopMargin"));
    place(txtTopMargin, 2280, 1560, 735, 285);
    // A margin runs to the paper's edge either way.
    formkit::fitNumbers(txtLeftMargin, QString::number(1 - taxbill::kPaperWidthTwips));
    formkit::fitNumbers(txtTopMargin, QString::number(1 - taxbill::kPaperHeightTwips));
    chkPrintAddress = formkit::checkBox(this, QStringLiteral("chkPrintAddress"), QStringLiteral("Print Address Page"));
    place(chkPrintAddress, 1560, 2040, 1695, 255);
    formkit::growToText(chkPrintAddress);
    cmdOK = formkit::button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    place(cmdOK, 1080, 2400, 1140, 390);
    cmdCancel = formkit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    place(cmdCancel, 2520, 2400, 1140, 390);

    lblControl = rightLabel(this, "lblControl", "Control #:", 1440, 3120, 735);
    // The display rows sit below OK and Cancel and start hidden.
    txtControl = displayBox(this, "txtControl", 6, "Enter Control #", 2280, 3120, 975);
    // Ends at its box rather than under it.
    lblMap = rightLabel(this, "lblMap", "Map #:", 720, 3480, 600);
    txtMap = displayBox(this, "txtMap", 25, "Enter Map #3", 1320, 3480, 2775);
    lblName = rightLabel(this, "lblName", "Name:", 360, 3840, 495);
    txtName = displayBox(this, "txtName", 30, "Enter Name", 960, 3840, 3255);
    // The labels are hidden with their boxes; showDisplayRows shows all six together.
    for (QLabel *l : {lblControl, lblMap, lblName}) l->hide();

    setTabOrder(txtYear, txtBillNo);
    setTabOrder(txtBillNo, txtLeftMargin);
    setTabOrder(txtLeftMargin, txtTopMargin);
    // Top to bottom as the window shows them: the address page tick above OK.
    setTabOrder(txtTopMargin, chkPrintAddress);
    setTabOrder(chkPrintAddress, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // The year defaults to the current year from Clock; both margins default to 0.
    txtYear->setText(formatDate(Clock::today(), QStringLiteral("yyyy")));
    txtLeftMargin->setText(QStringLiteral("0"));
    txtTopMargin->setText(QStringLiteral("0"));
    txtYear->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &TaxBillWindow::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &TaxBillWindow::cmdCancel_Click);
}

void TaxBillWindow::keyPressEvent(QKeyEvent *event)
{
    // OK is the default button and Cancel the cancel button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // Only an unmodified Return or Enter runs OK; Shift+Enter and others fall through to
        // QWidget.
        cmdOK_Click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TaxBillWindow::cmdCancel_Click() { closeWindow(this); }

// The county is read first. With NoBill the message shows and nothing is displayed. Any other
// status except Found still shows the bill, then reports and closes the window.
bool TaxBillWindow::readBillShown(const QString &billNo, TaxBill &bill)
{
    try {
        bill.county = taxbill::readCounty();
        const taxbill::LoadStatus status = taxbill::readBill(billNo, bill);
        if (status == taxbill::LoadStatus::NoBill) {
            reportLoadFailure(status);
            return false;
        }
        // The boxes show the bill as first billed.
        showBill(bill.parcel, bill.billedAddress.name);
        if (status != taxbill::LoadStatus::Found) {
            reportLoadFailure(status);
            closeWindow(this);
            return false;
        }
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        showDbFailure(e);
        return false;
    }
    return true;
}

bool TaxBillWindow::entriesPass()
{
    // Shows the warning, puts focus on the offending box and yields false so the case returns at
    // once.
    const auto refuse = [this](QLineEdit *box, const char *text, const char *title) {
        Messages::show(this, QLatin1String(text), QLatin1String(title), MsgButtons::Ok, MsgIcon::Warning);
        box->setFocus();
        return false;
    };
    // The first failing check stops the rest: bill number, then left margin, then top margin.
    switch (taxbill::checkBillNumber(txtBillNo->text())) {
    case taxbill::BillNumberCheck::Missing: return refuse(txtBillNo, "Bill Number Must Be Specified", "Select Bill Number");
    case taxbill::BillNumberCheck::NotNumeric: return refuse(txtBillNo, "Bill Number Must Be Numeric", "Select Bill Number");
    case taxbill::BillNumberCheck::Ok: break;
    }
    // A margin off the paper is refused as one that is no number: it could only print a blank sheet.
    switch (taxbill::checkMargin(txtLeftMargin->text(), taxbill::kPaperWidthTwips)) {
    case taxbill::MarginCheck::Missing: return refuse(txtLeftMargin, "Left Margin Must Be Specified", "Select Left Margin");
    case taxbill::MarginCheck::NotNumeric:
    case taxbill::MarginCheck::OffThePaper: return refuse(txtLeftMargin, "Left Margin Must Be Numeric", "Select Left Margin");
    case taxbill::MarginCheck::Ok: break;
    }
    switch (taxbill::checkMargin(txtTopMargin->text(), taxbill::kPaperHeightTwips)) {
    case taxbill::MarginCheck::Missing: return refuse(txtTopMargin, "Top Margin Must Be Specified", "Select Top Margin");
    case taxbill::MarginCheck::NotNumeric:
    case taxbill::MarginCheck::OffThePaper: return refuse(txtTopMargin, "Top Margin Must Be Numeric", "Select Top Margin");
    case taxbill::MarginCheck::Ok: break;
    }
    return true;
}

QString TaxBillWindow::normaliseBillNumber()
{
    // The box shows the normalised number straight away, before the bill is read.
    const QString billNo = taxbill::normalisedBillNumber(txtBillNo->text());
    txtBillNo->setText(billNo);
    txtBillNo->repaint();
    return billNo;
}

void TaxBillWindow::showDisplayRows()
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblControl, txtControl, lblMap, txtMap, lblName, txtName})
        w->show();
}

void TaxBillWindow::showBill(const TaxBillParcel &parcel, const QString &name)
{
    txtControl->setText(parcel.control);
    txtMap->setText(parcel.map);
    txtName->setText(name.toUpper());
    formkit::showStarts(this);
    // Repaints immediately so the values appear before the print run keeps the event loop busy.
    for (QWidget *w : std::initializer_list<QWidget *>{txtControl, txtMap, txtName}) w->repaint();
}

bool TaxBillWindow::reportLoadFailure(taxbill::LoadStatus status)
{
    // Only the two integrity stops return true; the missing bill and millage cases only warn.
    switch (status) {
    case taxbill::LoadStatus::NoBill:
        Messages::show(this, QLatin1String(kNoBills), QLatin1String(kRunTitle), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    case taxbill::LoadStatus::NoMillfile:
        Messages::show(this, QLatin1String(kNoMillage), QLatin1String(kRunTitle), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    case taxbill::LoadStatus::IncompleteAdjustment:
        showIntegrityStop(this, BillLookup::IncompleteAdjustment);
        return true;
    case taxbill::LoadStatus::IncompleteAddress:
        showIntegrityStop(this, BillLookup::IncompleteAddress);
        return true;
    case taxbill::LoadStatus::Found: break;
    }
    return false;
}

// Both margins come from their boxes' text through taxbill::marginTwips.
int TaxBillWindow::leftMargin() const { return taxbill::marginTwips(txtLeftMargin->text()); }
int TaxBillWindow::topMargin() const { return taxbill::marginTwips(txtTopMargin->text()); }

void TaxBillWindow::printSheet(const QString &billNo, const std::function<void(PrintSurface &)> &draw,
                               JobSides sides)
{
    repaint();
    // Forces portrait on the current printer before the job opens.
    PrintJobs::currentPrinter().orientation = QPageLayout::Portrait;
    // The job title uses the trimmed number, so "  123" gives "Tax Bill 123".
    std::unique_ptr<PrintSurface> job = PrintJobs::open(QStringLiteral("Tax Bill ") + billNo.trimmed(), sides);
    try {
        draw(*job);
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow: no half-printed bill
        job->abort();
        showDbFailure(e);
        return;
    } catch (...) {
        job->abort();
        throw;
    }
    // Reached only when draw completed.
    endReportJob(this, *job);
    showCompletion(this, job.get(), QStringLiteral("Printing Complete."), QLatin1String(kRunTitle));
    // The year and margins stay filled for the next bill; only the bill number and display boxes
    // are emptied.
    for (QLineEdit *e : {txtBillNo, txtControl, txtMap, txtName}) e->clear();
    txtBillNo->setFocus();
}

void TaxBillWindow::showDbFailure(const std::exception &e)
{
    showReadFailure(this, QStringLiteral("The tax bill"), e, QLatin1String(kRunTitle));
}
