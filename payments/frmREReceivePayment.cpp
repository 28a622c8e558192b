/*
 * Runs the window where a collector receives a tax payment on one bill. load() reads the edition's
 * settings and shows only the columns and boxes of the bodies levied. When focus leaves the bill
 * number, the bill is looked up, the owner and the amounts due for the received date's periods are
 * filled in, and the payor, check and amount boxes open. The body and installment tick boxes feed
 * calculateAmountDue, which fills in the amount to pay. Accept checks the entries again, judges
 * the tendered amount against the total due and the tolerance, writes the payment through
 * acceptPayment, may print receipts or open the refund window, and then clears the screen. The
 * busy_ flag, held by each handler while it runs, keeps focus-loss checks from running inside
 * another handler.
 */
#include "frmREReceivePayment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include "appstate.h"
#include "billrow.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "handoff.h"
#include "messages.h"
#include "millfile.h"
#include "paymentinfo.h"
#include "receiptprint.h"
#include "reportoutput.h"
#include "twips.h"
#include "windows.h"

using namespace payment;
using formkit::Holding;

namespace {
const char *const kTitle = "Receive Payment";
// The amount and question patterns force a digit before the decimal point; the box pattern does
// not.
const QString kBoxPattern = QStringLiteral("$###,###,###.00");
const QString kAmountPattern = QStringLiteral("$###,###,##0.00");
const QString kQuestionPattern = QStringLiteral("$##,###,##0.00");

void warn(QWidget *parent, const QString &text, const QString &title)
{
    Messages::show(parent, text, title, MsgButtons::Ok, MsgIcon::Warning);
}

QString moneyText(Money m, const QString &pattern = kBoxPattern) { return formatNumber(m, pattern); }

// A stored number shown as text, without a pattern: 1500 and 123.4.
QString plainNumber(const QVariant &v)
{
    if (v.isNull()) return {};
    // Four decimals are written, then trailing zeros and a bare point are chopped: 123.4000
    // becomes 123.4 and 1500.0000 becomes 1500. A value with more decimals is rounded to four
    // first. A null value gives an empty box rather than 0.
    QString s = QString::number(v.toDouble(), 'f', 4);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) s.chop(1);
    return s;
}
} // namespace

// The one-argument constructor opens the Main edition.
frmREReceivePayment::frmREReceivePayment(QWidget *parent) : frmREReceivePayment(Edition::Main, parent) {}

frmREReceivePayment::frmREReceivePayment(Edition edition, QWidget *parent) : QWidget(parent), edition_(edition)
{
    setObjectName(QStringLiteral("frmREReceivePayment"));
    setWindowTitle(QString::fromLatin1(kTitle));
    resize(Twips::toPixels(13845, 10170));
    // buildControls must run before load, which sets the controls' visibility, captions and
    // enabled state.
    buildControls();
    load();
    // Dates, rates and the tolerance saved in a millage window count from now
    // on; the periods and amounts shown follow when they change.
    connect(&MillfileWatch::instance(), &MillfileWatch::saved, this, [this] {
        try {
            settings_ = loadPaymentSettings(edition_);
        } catch (const DbError &) {
            return; // keeps what it had; the next opening reports the failure
        }
        // Amounts are worked out again only when the new settings change the periods for the
        // received date or, with a bill shown, its installments due. applyDate then redoes both.
        if (payPeriodsFor(receivedDate_, settings_) != periods_ ||
            (bill_ && installmentsDue(receivedDate_, *bill_, settings_) != inst_))
            applyDate(receivedDate_);
    });
}

// ---------------------------------------------------------------------------
// Load

void frmREReceivePayment::load()
{
    // A failed read is reported, but load carries on with whatever settings_ held before, so the
    // window still opens.
    try {
        settings_ = loadPaymentSettings(edition_);
    } catch (const DbError &e) {
        Messages::show(this,
                       QStringLiteral("The collector's rates and billing dates could not be read.\n\n%1")
                           .arg(QString::fromUtf8(e.what())),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
    }
    // levied_ decides which columns show below. inst_.body is set here and again after each clear,
    // so the installment rules know the edition's body.
    levied_ = bodiesLevied(settings_);
    inst_.body = editionRules(edition_).installmentBody;

    // County column.
    lblCounty->setVisible(settings_.countyMills != 0);
    txtCounty->setVisible(settings_.countyMills != 0);
    lblLibrary->setVisible(levied_.library);
    txtLibrary->setVisible(levied_.library);
    // A special's caption is the name from the settings plus a colon. When the special is not
    // levied, the caption keeps its built text.
    if (levied_.countySpecial) lblC1Face->setText(settings_.countySpecialName + ':');
    lblC1Face->setVisible(levied_.countySpecial);
    txtC1Face->setVisible(levied_.countySpecial);
    // The period, total and tick box follow levied_.county, while the base county box above
    // follows the county mill rate alone. A county column can therefore show without its base box.
    for (QWidget *w : {static_cast<QWidget *>(lblCPeriod), static_cast<QWidget *>(lblCTotal),
                       static_cast<QWidget *>(txtCTotal), static_cast<QWidget *>(chkCounty)})
        w->setVisible(levied_.county);

    // Municipal column.
    if (settings_.btFlag == QLatin1String("T")) lblTwp->setText(QStringLiteral("Township:"));
    else if (settings_.btFlag == QLatin1String("B")) lblTwp->setText(QStringLiteral("Borough:"));
    else if (settings_.btFlag == QLatin1String("C")) lblTwp->setText(QStringLiteral("City:"));
    // A btFlag other than T, B or C leaves the caption as built. Each special box shows only when
    // the settings name that many specials; for example, two names show specials 0 and 1 and hide
    // 2.
    for (int n = 0; n < 3; ++n) {
        const bool shown = n < settings_.specialTaxNames.size();
        if (shown) lblSpecFace[n]->setText(settings_.specialTaxNames[n] + ':');
        lblSpecFace[n]->setVisible(shown);
        txtSpecFace[n]->setVisible(shown);
    }
    // The base municipal box follows levied_.municipal, not a mill rate as the county and school
    // boxes do.
    lblTwp->setVisible(levied_.municipal);
    txtTwp->setVisible(levied_.municipal);
    for (QWidget *w : {static_cast<QWidget *>(lblTPeriod), static_cast<QWidget *>(lblTTotal),
                       static_cast<QWidget *>(txtTTotal), static_cast<QWidget *>(chkTwp)})
        w->setVisible(levied_.municipal);

    // School column.
    lblSchool->setVisible(settings_.schoolMills != 0);
    txtSchool->setVisible(settings_.schoolMills != 0);
    if (levied_.schoolSpecial) lblSch1Face->setText(settings_.schoolSpecialName + ':');
    lblSch1Face->setVisible(levied_.schoolSpecial);
    txtSch1Face->setVisible(levied_.schoolSpecial);
    for (QWidget *w : {static_cast<QWidget *>(lblSPeriod), static_cast<QWidget *>(lblSTotal),
                       static_cast<QWidget *>(txtSTotal), static_cast<QWidget *>(chkSchool)})
        w->setVisible(levied_.school);

    // The installment frame shows only when levied_ says the edition has installments.
    fraInstallments->setVisible(levied_.installments);

    cboPState->addItems(settings_.states);
    // The state list is filled but nothing is chosen, so the box stays blank until the owner, the
    // previous payor or typing fills it.
    cboPState->setCurrentIndex(-1);
    cboPState->setEditText(QString());

    // The default ticks are the levied bodies. calculateAmountDue later replaces them with the
    // last choice used, and a clear restores them.
    defaultBody_ = {levied_.county, levied_.municipal, levied_.school};
    Selection s;
    s.body = defaultBody_;
    setSelection(s);

    // These stay disabled until a bill is found. The bill number box is left enabled for the first
    // entry.
    for (QWidget *w : std::initializer_list<QWidget *>{txtDate, chkCounty, chkTwp, chkSchool, txtPayor, txtPAddr1,
                                                       txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2,
                                                       txtChecknum, txtAmount, cmdPrevPayor, cmdPrevComments,
                                                       cmdAccept, cmdPaymentInfo})
        w->setEnabled(false);

    // Accept compares each box against these last-checked texts, so they start empty, as do the
    // previous payor and check text.
    busy_ = false;
    clearingAfterAccept_ = false;
    lastDateText_.clear();
    lastPayorText_.clear();
    lastChecknumText_.clear();
    lastAmountText_.clear();
    previousPayor_ = {};
    previousChecknum_.clear();

    // The box and receivedDate_ both start at today, and periods_ is taken from that date before
    // the captions are shown.
    txtDate->setText(toScreenDate(Clock::today()));
    receivedDate_ = Clock::today();
    periods_ = payPeriodsFor(receivedDate_, settings_);
    showPeriods();

    refundRequested_ = false;
    // 'T' is the code chooseBank treats as no bank.
    bankFlag_ = 'T';
    txtBillNo->setFocus(Qt::OtherFocusReason);
}

void frmREReceivePayment::showPeriods()
{
    lblCPeriod->setText(periodCaption(periods_[County]));
    lblTPeriod->setText(periodCaption(periods_[Municipal]));
    lblSPeriod->setText(periodCaption(periods_[School]));
}

QColor frmREReceivePayment::bankColor(QChar code)
{
    if (code == 'B') return QColor(0, 255, 255); // cyan: the (first) bank
    if (code == 'F') return QColor(255, 255, 0); // yellow: the school edition's second bank
    // Any other code, 'T' included, gives the application's normal window colour.
    return QApplication::palette().color(QPalette::Window);
}

void frmREReceivePayment::chooseBank(QChar code)
{
    // Any code but 'T' counts as a bank: the bank caption shows and the window is filled with the
    // code's colour. The listed labels and check box are given the same palette explicitly.
    const bool bank = code != 'T';
    bankFlag_ = code;
    lblBankPayments->setVisible(bank);
    setAutoFillBackground(bank);
    QPalette p = palette();
    p.setColor(QPalette::Window, bankColor(code));
    setPalette(p);
    for (QWidget *w : {static_cast<QWidget *>(lblDateReceived), static_cast<QWidget *>(lblBill),
                       static_cast<QWidget *>(lblAdjNo), static_cast<QWidget *>(chkPrintReceipt)})
        w->setPalette(p);
}

// ---------------------------------------------------------------------------
// Part boxes

Selection frmREReceivePayment::selection() const
{
    Selection s;
    s.body = {chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()};
    for (int n = 0; n < 3; ++n) s.inst[n] = chkPay[n]->isChecked();
    return s;
}

void frmREReceivePayment::setSelection(const Selection &s)
{
    QCheckBox *boxes[] = {chkCounty, chkTwp, chkSchool, chkPay[0], chkPay[1], chkPay[2]};
    const bool values[] = {s.body[0], s.body[1], s.body[2], s.inst[0], s.inst[1], s.inst[2]};
    for (int i = 0; i < 6; ++i) {
        // Signals are blocked while the boxes are set, so setting one box does not start
        // boxChanged and its recalculation. followTicks then matches the amount boxes by hand.
        const QSignalBlocker block(boxes[i]);
        boxes[i]->setChecked(values[i]);
    }
    followTicks();
}

// The amount boxes of a part are enabled while its box is ticked.
void frmREReceivePayment::followTicks()
{
    for (QLineEdit *e : {txtCounty, txtLibrary, txtC1Face}) e->setEnabled(chkCounty->isChecked());
    for (QLineEdit *e : {txtTwp, txtSpecFace[0], txtSpecFace[1], txtSpecFace[2]}) e->setEnabled(chkTwp->isChecked());
    for (QLineEdit *e : {txtSchool, txtSch1Face}) e->setEnabled(chkSchool->isChecked());
}

void frmREReceivePayment::boxChanged(Box box)
{
    // While another handler holds busy_, tick changes are ignored, except during the clear that
    // follows Accept.
    if (busy_ && !clearingAfterAccept_) return;
    setSelection(afterChange(selection(), box, inst_));
    // afterChange adjusts the other boxes for the one that changed, given the installments. An
    // overflow in the new amount puts the bill away through amountsOutOfRange.
    try {
        calculateAmountDue();
    } catch (const MoneyOverflow &) {
        amountsOutOfRange(); // installments no sum can hold
    }
}

void frmREReceivePayment::untickPart(Box box)
{
    // Does nothing when the body's box is already clear. Otherwise only that body is cleared and
    // afterChange settles the rest.
    QCheckBox *b = box == Box::County ? chkCounty : box == Box::Twp ? chkTwp : chkSchool;
    if (!b->isChecked()) return;
    Selection s = selection();
    s.body[box == Box::County ? County : box == Box::Twp ? Municipal : School] = false;
    setSelection(afterChange(s, box, inst_));
    calculateAmountDue();
}

void frmREReceivePayment::calculateAmountDue()
{
    if (!bill_) return;
    // withNextInstallment may tick the next installment due; the boxes are set only when it
    // changed something.
    const Selection s = withNextInstallment(selection(), inst_);
    if (s != selection()) setSelection(s);
    txtAmount->setText(moneyText(amountToPay(*bill_, due_, inst_, s), kAmountPattern));
    // The ticks used here become the default after a clear. For example, unticking school on one
    // bill leaves school unticked once the screen is cleared.
    defaultBody_ = s.body;
}

// ---------------------------------------------------------------------------
// The bill

void frmREReceivePayment::showBillDetails(const BillRow &row)
{
    // Text columns of the current row are shown trimmed; Control alone is shown as stored.
    const auto text = [&](const char *c) { return row.current.value(QString::fromLatin1(c)).toString().trimmed(); };
    txtControl->setText(row.current.value(QStringLiteral("Control")).toString());
    txtName->setText(text("Name"));
    txtCoOwner->setText(text("CoOwner"));
    txtAddr1->setText(text("Addr1"));
    txtAddr2->setText(text("Addr2"));
    txtCity->setText(text("City"));
    cboState->setEditText(text("State"));
    txtZipCode->setText(text("ZipCode"));
    txtZipCode2->setText(text("ZipCode2"));
    txtMap3->setText(text("Map3"));
    txtMap4->setText(text("Map4"));
    txtMap5->setText(text("Map5"));
    txtDesc1->setText(text("Desc1"));
    txtDesc2->setText(text("Desc2"));
    txtDesc3->setText(text("Desc3"));
    txtDeedBook->setText(text("DeedBook"));
    txtDeedPage->setText(text("DeedPage"));
    cboLandUse->setEditText(text("LandUse"));
    txtAcreage->setText(text("Acreage"));
    // The assessments and exclusions go through plainNumber, so they show without a currency
    // pattern.
    txtAssLand->setText(plainNumber(row.current.value(QStringLiteral("Assland"))));
    txtAssImpr->setText(plainNumber(row.current.value(QStringLiteral("AssImpr"))));
    txtAssTotal->setText(plainNumber(row.current.value(QStringLiteral("AssTotal"))));
    txtHSExclusion->setText(plainNumber(row.current.value(QStringLiteral("HSExclusion"))));
    txtFSExclusion->setText(plainNumber(row.current.value(QStringLiteral("FSExclusion"))));
    // The excluded face is read as Money and shown without a pattern.
    txtExcFace->setText(Money::fromDb(row.current.value(QStringLiteral("ExcFace"))).toPlain());
    // The latest version's homestead flag alone.
    chkHFFlag->setChecked(text("HFFlag") == QLatin1String("A"));
    // An adjustment number shows only when it is positive; otherwise the box keeps what it had.
    if (row.adjNo > 0) txtAdjNo->setText(QString::number(row.adjNo));
    // Amounts are shown before the amount to pay is worked out, because calculateAmountDue uses
    // the due_ and inst_ that showAmountsDue sets.
    showAmountsDue();
    calculateAmountDue();
    formkit::showStarts(this);
}

void frmREReceivePayment::showAmountsDue()
{
    if (!bill_) return;
    // due_ is recomputed from the bill's amounts and the current periods, and each part box and
    // total is shown with the box pattern.
    due_ = amountsDue(bill_->amounts, periods_);
    QLineEdit *parts[] = {txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[0], txtSpecFace[1], txtSpecFace[2],
                          txtSchool, txtSch1Face};
    for (int part = 0; part < kParts; ++part) parts[part]->setText(moneyText(due_.shown[part]));
    txtCTotal->setText(moneyText(due_.bodyTotal[County]));
    txtTTotal->setText(moneyText(due_.bodyTotal[Municipal]));
    txtSTotal->setText(moneyText(due_.bodyTotal[School]));
    txtTotal->setText(moneyText(due_.total));

    // inst_ is recomputed for the received date. For a bill without installments, the installment
    // boxes keep their text.
    inst_ = installmentsDue(receivedDate_, *bill_, settings_);
    // Inside this loop a pay box can be disabled but is never enabled again; only
    // cmdClearScreen_Click does that.
    for (int n = 0; n < 3; ++n) {
        if (inst_.shown) {
            txtPayment[n]->setText(moneyText(inst_.amount[n]));
            txtInstDFP[n]->setText(QString(inst_.period[n]));
            txtPaymentPd[n]->setText(inst_.paidFlag[n]);
        }
        QString color = QStringLiteral("white");
        // Only the next installment is coloured, one colour when it is late and another when it is
        // not; the rest are white.
        if (inst_.shown && n == inst_.next) color = inst_.nextLate ? QStringLiteral("#FFFF00") : QStringLiteral("#00FF00");
        txtPayment[n]->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(color));
        // A bill without installments, or a paid installment, cannot be chosen.
        if (!inst_.shown || inst_.paid[n]) chkPay[n]->setEnabled(false);
    }
    if (inst_.shown) {
        lblInstPeriod->setText(inst_.caption);
        // The due date shows only when an installment is next, and an empty due date clears the
        // box.
        if (inst_.next >= 0) txtPaymentDate->setText(inst_.dueDate ? toScreenDate(*inst_.dueDate) : QString());
    }
    // Choices the new amounts no longer allow are dropped.
    const Selection s = afterChange(selection(), Box::Pay1, inst_);
    if (s != selection()) setSelection(s);
}

void frmREReceivePayment::txtBillNo_LostFocus()
{
    // Nothing is looked up for a blank box or while a handler is running. From the Holding on, the
    // messages below cannot start other boxes' checks.
    if (busy_) return;
    if (txtBillNo->text().trimmed().isEmpty()) return;
    Holding busy(busy_);

    // The typed number is right-justified with the ####0 pattern and written back, so the box
    // shows the form used for the lookup.
    const QString billNo = FormatRightJustified(txtBillNo->text().trimmed(), QStringLiteral("####0"));
    txtBillNo->setText(billNo);
    BillLookupResult found;
    QString history;
    try {
        found = CurrentBillRow(billNo);
        // Payment history is built only for a bill that was found.
        if (found.found()) history = BuildPaymentInfo(billNo, settings_.btFlag, edition_);
    } catch (const DbError &e) {
        Messages::show(this, QStringLiteral("The bill could not be read.\n\n%1").arg(QString::fromUtf8(e.what())),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // Not found is only a warning, and the box stays open for another number. Any other failed
    // status shows an integrity message and closes the window.
    if (found.status == BillLookup::NotFound) {
        warn(this, QStringLiteral("Bill Number Not On File"), QString::fromLatin1(kTitle));
        return;
    }
    if (!found.found()) {
        showIntegrityStop(this, found.status);
        // Closing is queued on a zero timer, so it happens after this focus handler has returned.
        QTimer::singleShot(0, this, [this] { closeWindow(this); });
        return;
    }

    try {
        // An overflow while building or showing the bill clears the screen through
        // amountsOutOfRange.
        bill_ = billForPayment(found.row);
        showBillDetails(found.row);
    } catch (const MoneyOverflow &) {
        amountsOutOfRange();
        return;
    }
    // An adjusted bill shows its adjustment label; the address change label shows only when the
    // bill is not adjusted.
    const QString adjFlag = found.row.master.value(QStringLiteral("AdjFlag")).toString().trimmed();
    const QString addrFlag = found.row.master.value(QStringLiteral("CAddrFlag")).toString().trimmed();
    if (adjFlag == QLatin1String("A")) lblAdjustment->show();
    else if (addrFlag == QLatin1String("A")) lblAddressChange->show();
    // The history goes to the shared app state, and its label shows when the history holds any
    // text.
    appState().PaymentInfoText = history;
    lblPaymentReceived->setVisible(!history.trimmed().isEmpty());

    refundRequested_ = false;
    const BillForPayment &b = *bill_;
    const Body installmentBody = editionRules(edition_).installmentBody;

    // An exonerated bill is told so before anything else is asked.
    const auto exonerated = [](bool levied, const QString &flag) { return !levied || flag == QLatin1String("X"); };
    // A body that is not levied counts as exonerated. A bill is refused when every levied body is
    // flagged X; for example, county and school levied and both flagged X.
    if (exonerated(levied_.county, b.cPayFlag) && exonerated(levied_.municipal, b.tPayFlag) &&
        exonerated(levied_.school, b.sPayFlag)) {
        txtAmount->clear();
        warn(this, QStringLiteral("This tax bill has been exonerated. You cannot receive a payment on this account."),
             QStringLiteral("Adjust Tax Bill"));
        cmdClearScreen_Click();
        return;
    }
    // A bill paid in full may still be taken for a refund. refundRequested_ then keeps paid bodies
    // tickable below and changes Accept's amount checks.
    if (paidInFull(b, levied_, installmentBody)) {
        const MsgResult answer =
            Messages::show(this,
                           QStringLiteral("This Account has already been paid in full. You cannot receive a payment on "
                                          "this account. Do you want to create a refund?"),
                           QStringLiteral("Adjust A Tax Bill"), MsgButtons::YesNo, MsgIcon::Question);
        if (answer != MsgResult::Yes) {
            cmdClearScreen_Click();
            return;
        }
        refundRequested_ = true;
    }

    // From here the bill is fixed: its number box and Query stay disabled until a clear.
    cmdAccept->setEnabled(true);
    cmdPaymentInfo->setEnabled(true);
    cmdQuery->setEnabled(false);
    txtBillNo->setEnabled(false);

    // For each levied body, a body closed on the bill is disabled and unticked unless a refund was
    // asked for. Bodies not levied keep the state load gave them.
    const auto decide = [&](bool levied, QCheckBox *box, Box which, bool paid) {
        if (!levied) return;
        if (!refundRequested_ && paid) {
            box->setEnabled(false);
            untickPart(which);
        } else {
            box->setEnabled(true);
        }
    };
    const std::array<bool, kBodies> closed = closedParts(b, installmentBody);
    decide(levied_.county, chkCounty, Box::County, closed[County]);
    decide(levied_.municipal, chkTwp, Box::Twp, closed[Municipal]);
    decide(levied_.school, chkSchool, Box::School, closed[School]);
    // followTicks runs once the tick boxes are settled, so the amount boxes of unticked bodies end
    // up disabled.
    followTicks();

    for (QWidget *w : std::initializer_list<QWidget *>{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState,
                                                       txtPZipCode, txtPZipCode2, txtChecknum, txtAmount,
                                                       cmdPrevPayor, cmdPrevComments})
        w->setEnabled(true);
    txtPayor->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Entry boxes

bool frmREReceivePayment::checksMayRun(const QFocusEvent *event) const
{
    // No check runs inside another handler, for example while its message box takes the focus.
    if (busy_) return false;
    QWidget *next = QApplication::focusWidget();
    // The window itself lost the focus (another window, a message box).
    if (!next || !isAncestorOf(next)) return false;
    // A button pressed with the mouse: its own handler decides.
    if (event->reason() == Qt::MouseFocusReason && qobject_cast<QPushButton *>(next) && next != cmdComments)
        return false;
    return true;
}

bool frmREReceivePayment::eventFilter(QObject *watched, QEvent *event)
{
    // Focus losses become the LostFocus checks of the bill number and four entry boxes. The entry
    // boxes' checks are skipped while appState().FilledByQuery is set.
    if (event->type() == QEvent::FocusOut) {
        const auto *fe = static_cast<QFocusEvent *>(event);
        if (watched == txtBillNo) {
            if (checksMayRun(fe)) txtBillNo_LostFocus();
        } else if (watched == txtDate || watched == txtPayor || watched == txtChecknum || watched == txtAmount) {
            if (checksMayRun(fe) && !appState().FilledByQuery) {
                if (watched == txtDate) txtDate_LostFocus();
                else if (watched == txtPayor) txtPayor_LostFocus();
                else if (watched == txtChecknum) txtChecknum_LostFocus();
                else txtAmount_LostFocus();
            }
        }
    } else if (event->type() == QEvent::FocusIn &&
               (watched == txtPayor || watched == txtPCity || watched == txtPZipCode || watched == txtPZipCode2)) {
        // Typing replaces what the box holds.
        auto *e = static_cast<QLineEdit *>(watched);
        // The selection is deferred by a zero timer so it comes after the focus change completes,
        // and only if the box still has focus. Its length is that of the trimmed text, so trailing
        // spaces are not selected.
        QTimer::singleShot(0, e, [e] {
            if (e->hasFocus()) e->setSelection(0, static_cast<int>(e->text().trimmed().size()));
        });
    }
    // Every event is passed on, so the boxes still get their normal focus handling.
    return QWidget::eventFilter(watched, event);
}

void frmREReceivePayment::keyPressEvent(QKeyEvent *event)
{
    // Accept is the default button: Enter anywhere in the window runs it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // Enter is consumed even when Accept is disabled. Enter with a modifier goes to the normal
        // key handling.
        if (cmdAccept->isEnabled()) cmdAccept_Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmREReceivePayment::applyDate(const QDate &date)
{
    // The date and periods are set first. With a bill shown, the amounts and installments are
    // recomputed, and an overflow puts the bill away.
    receivedDate_ = date;
    periods_ = payPeriodsFor(date, settings_);
    showPeriods();
    if (bill_) {
        try {
            showAmountsDue();
            calculateAmountDue();
        } catch (const MoneyOverflow &) {
            amountsOutOfRange();
        }
    }
}

// A damaged amount (one no sum can hold) is told and the bill put away
// rather than shown with totals that wrapped around.
void frmREReceivePayment::amountsOutOfRange()
{
    // The bill number is read for the message before the clear empties its box.
    Messages::show(this,
                   QStringLiteral("The amounts of bill %1 are out of range and cannot be added up. No payment can be "
                                  "received on it until the bill is corrected.")
                       .arg(txtBillNo->text().trimmed()),
                   QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
    cmdClearScreen_Click();
}

void frmREReceivePayment::txtDate_LostFocus()
{
    Holding busy(busy_);
    const std::optional<QDate> date = parseTypedDate(txtDate->text());
    // An unreadable date keeps the focus in the box and leaves the old date in effect. A good date
    // is applied, remembered as checked, and the box locked until cmdDate opens it again.
    if (!date) {
        warn(this, QStringLiteral("Invalid Date Received"), QStringLiteral("Enter Date Received"));
        txtDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    applyDate(*date);
    lastDateText_ = txtDate->text();
    txtDate->setEnabled(false);
}

void frmREReceivePayment::copyOwnerToPayor()
{
    txtPayor->setText(txtName->text().trimmed());
    txtPAddr1->setText(txtAddr1->text().trimmed());
    txtPAddr2->setText(txtAddr2->text().trimmed());
    // The owner's city may be 35 long; the payor's box and column hold 25.
    txtPCity->setText(leftWhole(txtCity->text().trimmed(), txtPCity->maxLength()));
    cboPState->setEditText(cboState->currentText().trimmed());
    txtPZipCode->setText(txtZipCode->text().trimmed());
    txtPZipCode2->setText(txtZipCode2->text().trimmed());
    formkit::showStarts(this);
}

void frmREReceivePayment::txtPayor_LostFocus()
{
    Holding busy(busy_);
    // For the owner shortcut, the whole owner address is copied and the focus skips the address
    // boxes to the check number.
    if (isOwnerShortcut(txtPayor->text())) {
        copyOwnerToPayor();
        txtChecknum->setFocus(Qt::OtherFocusReason);
    }
    // The text is remembered even when blank; Accept still checks an empty payor, since it counts
    // an empty box as changed.
    lastPayorText_ = txtPayor->text();
}

void frmREReceivePayment::txtChecknum_LostFocus()
{
    Holding busy(busy_);
    // The box's own shortcut is applied here; Accept applies cashShortcut when the text has
    // changed since.
    txtChecknum->setText(checkShortcut(txtChecknum->text()));
    lastChecknumText_ = txtChecknum->text();
}

void frmREReceivePayment::txtAmount_LostFocus()
{
    Holding busy(busy_);
    const std::optional<Money> amount = parseTypedAmount(txtAmount->text());
    // A refused amount leaves lastAmountText_ as it was, so Accept checks the box again. Otherwise
    // the formatted text is what Accept compares later.
    if (!checkAmount(amount, false)) return;
    txtAmount->setText(moneyText(*amount, kAmountPattern));
    lastAmountText_ = txtAmount->text();
}

// ---------------------------------------------------------------------------
// Accept

// A date typed but not yet checked is checked here; when its periods change
// what is due, the new amounts are shown and the collector accepts again.
bool frmREReceivePayment::recheckDate()
{
    // Nothing is redone when the box holds the text last checked and it still parses to
    // receivedDate_.
    if (!txtDate->text().trimmed().isEmpty() && txtDate->text().trimmed() == lastDateText_.trimmed() &&
        parseTypedDate(txtDate->text()) == std::optional<QDate>(receivedDate_))
        return true;
    const std::optional<QDate> date = parseTypedDate(txtDate->text());
    if (!date) {
        warn(this, QStringLiteral("Invalid Date Received"), QStringLiteral("Enter Date Received"));
        txtDate->setEnabled(true);
        txtDate->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Periods, amounts due and installments are all compared for the new date. Any difference
    // shows the new amounts and makes the collector press Accept a second time.
    const PayPeriods periods = payPeriodsFor(*date, settings_);
    bool same = periods == periods_;
    if (bill_) {
        same = same && amountsDue(bill_->amounts, periods) == due_ &&
               installmentsDue(*date, *bill_, settings_) == inst_;
    }
    // Either way the date now counts as checked and its box is locked.
    lastDateText_ = txtDate->text();
    txtDate->setEnabled(false);
    if (same) {
        // With nothing changed, only the date itself is taken.
        receivedDate_ = *date;
        return true;
    }
    applyDate(*date);
    Messages::show(this,
                   QStringLiteral("The date received was changed to %1. The amounts due have been worked out again "
                                  "for that date; please check them and the amount, then accept again.")
                       .arg(toScreenDate(*date)),
                   QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

// Accept's own checks: a box is checked again only when its text, trimmed,
// is empty or differs from what its own check last passed; the shortcuts
// here are Accept's ("O" the owner's name only, "C" alone becomes "CASH").
bool frmREReceivePayment::acceptChecks()
{
    if (!bill_) return false;
    // The order matters: body ticks first, then the date, which may stop Accept to show new
    // amounts, then payor, check and amount.
    if (!selection().anyBody()) {
        warn(this, QStringLiteral("County, Twp/Boro/City and/or School Payment must be checked"), QString::fromLatin1(kTitle));
        return false;
    }
    if (!recheckDate()) return false;

    // An empty box counts as changed, so an empty box is always checked and refused.
    const auto changed = [](const QLineEdit *box, const QString &last) {
        const QString t = box->text().trimmed();
        return t.isEmpty() || t != last.trimmed();
    };
    if (changed(txtPayor, lastPayorText_)) {
        if (txtPayor->text().trimmed().isEmpty()) {
            warn(this, QStringLiteral("Payor Must Be Specified"), QStringLiteral("Enter Payor"));
            txtPayor->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // The owner shortcut here copies the owner's name alone, not the address as the box's own
        // check does.
        if (isOwnerShortcut(txtPayor->text())) txtPayor->setText(txtName->text().trimmed());
        lastPayorText_ = txtPayor->text();
    }

    if (changed(txtChecknum, lastChecknumText_)) {
        if (txtChecknum->text().trimmed().isEmpty()) {
            warn(this, QStringLiteral("Check Number/Cash Must Be Specified"), QStringLiteral("Enter Check Number"));
            txtChecknum->setFocus(Qt::OtherFocusReason);
            return false;
        }
        txtChecknum->setText(cashShortcut(txtChecknum->text()));
        lastChecknumText_ = txtChecknum->text();
    }

    // A changed amount is checked with zero refused and rewritten with the amount pattern.
    if (changed(txtAmount, lastAmountText_)) {
        const std::optional<Money> amount = parseTypedAmount(txtAmount->text());
        if (!checkAmount(amount, true)) return false;
        txtAmount->setText(moneyText(*amount, kAmountPattern));
    } else {
        // Unchanged since its own check, yet read again: nothing unread is ever taken as zero.
        const std::optional<Money> amount = parseTypedAmount(txtAmount->text());
        if (!amount) return checkAmount(amount, true);
        // A refund of nothing on a bill paid in full has nothing to record.
        if (refundRequested_ && amount->isZero()) return checkAmount(Money(), true);
    }
    return true;
}

// The amount box's refusals, with their messages. Zero passes the box's own
// check (a zero receipt marks an exonerated bill paid) but not Accept's.
bool frmREReceivePayment::checkAmount(const std::optional<Money> &amount, bool atAccept)
{
    QString refusal;
    // Refusals are tried in order: unreadable, negative (or zero at Accept), then too long for the
    // box's maxLength. The first that applies is shown, and the focus returns to the box.
    if (!amount) refusal = QStringLiteral("Invalid Payment Amount");
    else if (*amount < Money() || (atAccept && amount->isZero()))
        refusal = QStringLiteral("Payment Amount Must Be Greater Than Zero");
    else if (!amountFitsBox(*amount, txtAmount->maxLength())) refusal = amountTooLargeText(txtAmount->maxLength());
    if (refusal.isEmpty()) return true;
    warn(this, refusal, QStringLiteral("Enter Payment Amount"));
    txtAmount->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmREReceivePayment::cmdAccept_Click()
{
    // Runs only with Accept enabled and a bill loaded, whether reached by the button or by Enter.
    if (!cmdAccept->isEnabled() || !bill_) return;
    Holding busy(busy_);

    if (!acceptChecks()) return;

    // Declining is reported, and nothing has been written.
    if (Messages::show(this, QStringLiteral("Are you sure you want to receive this payment?"), QString::fromLatin1(kTitle),
                       MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
        warn(this, QStringLiteral("Payment NOT received."), QString::fromLatin1(kTitle));
        return;
    }

    // The payor and check text are saved for the previous-payor buttons as soon as the collector
    // confirms, before the amount is judged, so they are kept even if the payment is refused
    // below.
    previousPayor_ = {fixedText(txtPayor->text(), 50),      fixedText(txtPAddr1->text(), 50),
                      fixedText(txtPAddr2->text(), 50),     fixedText(txtPCity->text(), 35),
                      fixedText(cboPState->currentText(), 2), fixedText(txtPZipCode->text(), 5),
                      fixedText(txtPZipCode2->text(), 4)};
    previousChecknum_ = txtChecknum->text();

    // What is written comes from the bill and the periods, never from the
    // text of the boxes.
    const Selection s = selection();
    const std::optional<Money> typed = parseTypedAmount(txtAmount->text());
    if (!checkAmount(typed, false)) return;
    Money tendered;
    TenderJudgement j;
    ReceiptLines lines;
    try {
        // The tendered amount is rounded to cents before it is compared with the total due.
        tendered = typed->roundedToCents();
        // judgeTender compares the tender with the total due for the ticks, periods and
        // installments, using settings_.tolerance. receiptLinesFor splits what is written. An
        // overflow in either stops before anything is written.
        j = judgeTender(tendered, totalDue(*bill_, due_, inst_, periods_, s), settings_.tolerance, refundRequested_);
        lines = receiptLinesFor(*bill_, due_, inst_, periods_, s, refundRequested_);
    } catch (const MoneyOverflow &) {
        Messages::show(this,
                       QStringLiteral("An amount of this bill or payment is too large to be computed exactly. "
                                      "The payment was NOT received. Nothing has been written."),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }

    Money overage, refund;
    // An answer of No is reported and returns without writing.
    const auto ask = [&](const QString &text, const QString &title) {
        if (Messages::show(this, text, title, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) return true;
        warn(this, QStringLiteral("Payment NOT applied."), QString::fromLatin1(kTitle));
        return false;
    };
    switch (j.kind) {
    case Tender::Refund:
        if (!ask(QStringLiteral("Do you want to apply a refund of %1 ?").arg(moneyText(j.difference, kQuestionPattern)),
                 QStringLiteral("Apply Refund")))
            return;
        refund = j.difference;
        break;
    case Tender::Overage:
        if (!ask(QStringLiteral("Do you want to apply an overage of  %1 ?").arg(moneyText(j.difference, kQuestionPattern)),
                 QStringLiteral("Apply Overage")))
            return;
        overage = j.difference;
        break;
    case Tender::Underage:
        if (!ask(QStringLiteral("Do you want to apply an underage of  %1 ?").arg(moneyText(j.difference, kQuestionPattern)),
                 QStringLiteral("Apply Overage")))
            return;
        // An underage goes into the same overage field as an overage.
        overage = j.difference;
        break;
    case Tender::OutsideTolerance:
        // A negative tolerance is shown as zero in the message.
        warn(this,
             QStringLiteral("Payment must be within %1 of total due.")
                 .arg(moneyText(settings_.tolerance < Money() ? Money() : settings_.tolerance, QStringLiteral("$##.00"))),
             QString::fromLatin1(kTitle));
        return;
    case Tender::Exact:
        break;
    }

    // The request is built from the bill's shown fields, the checked payor entries and the amounts
    // judged above. The date written is receivedDate_, not the box's text.
    PaymentRequest r;
    r.billNo = txtBillNo->text();
    r.control = txtControl->text();
    // A blank adjustment box gives 0.
    r.adjNo = txtAdjNo->text().trimmed().isEmpty() ? 0 : txtAdjNo->text().trimmed().toInt();
    r.name = txtName->text();
    r.map3 = txtMap3->text();
    r.map4 = txtMap4->text();
    r.map5 = txtMap5->text();
    r.received = receivedDate_;
    r.entered = Clock::today();
    r.selection = s;
    r.lines = lines;
    r.tendered = tendered;
    r.overage = overage;
    r.refund = refund;
    r.payor = txtPayor->text();
    r.payorAddr1 = txtPAddr1->text();
    r.payorAddr2 = txtPAddr2->text();
    r.payorCity = txtPCity->text();
    r.payorState = cboPState->currentText();
    r.payorZip = txtPZipCode->text();
    r.payorZip2 = txtPZipCode2->text();
    r.checkText = txtChecknum->text();
    r.bankFlag = bankFlag_;
    r.edition = edition_;
    r.paidInFullRefund = refundRequested_;

    AcceptResult result;
    {
        const formkit::BusyCursor waiting; // a locked database is waited for
        result = acceptPayment(r);
    }
    // On failure the window keeps everything, so the collector can accept again.
    if (!result.ok()) {
        Messages::show(this, QStringLiteral("The payment was NOT received. Nothing has been written.\n\n%1").arg(result.error),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }

    // Receipts print only after the payment is written, using the receipt number acceptPayment
    // returned.
    if (chkPrintReceipt->isChecked()) printReceiptCopies(result.recnum);

    // A refund opens the refund window only when that window is registered; the receipt number and
    // amount are put in app state first.
    if (refund > Money() && isWindowRegistered(QStringLiteral("frmRERefund"))) {
        appState().RefundRecNum = fixedText(result.recnum, 12);
        appState().RefundAmount = refund;
        openWindow(QStringLiteral("frmRERefund"));
    }

    // A loaded query window is told to run Query_ReQuery.
    if (appState().QueryTCLoaded) HandOff::call(findWindow(QStringLiteral("frmREQueryTC")), "Query_ReQuery");

    Messages::show(this, QStringLiteral("Payment Received"), QString::fromLatin1(kTitle));

    // clearingAfterAccept_ lets boxChanged run during this clear despite busy_.
    clearingAfterAccept_ = true;
    cmdClearScreen_Click();
    clearingAfterAccept_ = false;
    txtBillNo->setFocus(Qt::OtherFocusReason);
}

void frmREReceivePayment::printReceiptCopies(const QString &recnum)
{
    // Asks again until readReceiptCopies accepts a count or the collector confirms cancelling.
    // Each reply, even a bad one, is stored in app state first.
    for (;;) {
        const QString reply = Messages::input(this, QStringLiteral("Enter the number of receipts to print:"),
                                              QStringLiteral("Print Receipt"), QStringLiteral("1"));
        appState().ReceiptCopiesInput = reply;
        const CopiesReply c = readReceiptCopies(reply);
        if (c.kind == CopiesReply::Empty) {
            if (Messages::show(this, QStringLiteral("Are you sure you want to cancel the printing of this receipt?"),
                               QStringLiteral("Cancel Print Receipt"), MsgButtons::YesNo,
                               MsgIcon::Question) == MsgResult::Yes) {
                warn(this, QStringLiteral("Receipt NOT printed."), QStringLiteral("Print Receipt"));
                return;
            }
            // Answering No to the cancel question asks for the count again.
            continue;
        }
        if (c.kind == CopiesReply::NotNumeric) {
            warn(this, QStringLiteral("Number Of Receipts Must Be Numeric."), QStringLiteral("Print Receipt"));
            continue;
        }
        if (c.kind == CopiesReply::OutOfRange) {
            warn(this, QStringLiteral("Invalid Number Of Receipts. Number must be between 0 and 9."),
                 QStringLiteral("Print Receipt"));
            continue;
        }
        appState().ReceiptCopies = c.copies;
        // A count of zero is accepted and prints nothing.
        if (c.copies == 0) return;
        const ReceiptPrintData data = receiptPrintDataFrom(this, recnum);
        try {
            PrintREReceipt(this, data, c.copies);
        } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
            // A print failure is reported, but the payment stays received.
            Messages::show(this,
                           QStringLiteral("The payment was received, but its receipt could not be printed.\n\n%1")
                               .arg(QString::fromUtf8(e.what())),
                           QStringLiteral("Print Receipt"), MsgButtons::Ok, MsgIcon::Critical);
        }
        return;
    }
}

// ---------------------------------------------------------------------------
// Buttons

void frmREReceivePayment::cmdClearScreen_Click()
{
    // Empties every entry and bill box, forgets the checked texts, and resets the installment
    // boxes and the bill state. The payment controls are disabled until the next bill; the date
    // box keeps its text and receivedDate_.
    Holding busy(busy_);
    for (QLineEdit *e : {txtBillNo, txtAdjNo, txtControl, txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity,
                         txtZipCode, txtZipCode2, txtMap3, txtMap4, txtMap5, txtDesc1, txtDesc2, txtDesc3,
                         txtDeedBook, txtDeedPage, txtAcreage, txtAssLand, txtAssImpr, txtAssTotal, txtHSExclusion,
                         txtFSExclusion, txtExcFace, txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[0],
                         txtSpecFace[1], txtSpecFace[2], txtSchool, txtSch1Face, txtCTotal, txtTTotal, txtSTotal,
                         txtTotal, txtPayor, txtPAddr1, txtPAddr2, txtPCity, txtPZipCode, txtPZipCode2, txtChecknum,
                         txtAmount})
        e->clear();
    chkHFFlag->setChecked(false);
    cboState->setEditText(QString());
    cboLandUse->setEditText(QString());
    cboPState->setCurrentIndex(-1);
    cboPState->setEditText(QString());
    lastDateText_.clear();
    lastPayorText_.clear();
    lastChecknumText_.clear();
    lastAmountText_.clear();

    lblInstPeriod->clear();
    for (int n = 0; n < 3; ++n) {
        txtPayment[n]->clear();
        txtInstDFP[n]->clear();
        txtPaymentPd[n]->clear();
        txtPayment[n]->setStyleSheet(QStringLiteral("QLineEdit { background-color: white; }"));
        // Pay boxes disabled for the last bill are enabled again here.
        chkPay[n]->setEnabled(true);
    }
    txtPaymentDate->clear();

    bill_.reset();
    due_ = {};
    inst_ = {};
    // inst_ is reset but keeps the edition's installment body.
    inst_.body = editionRules(edition_).installmentBody;
    txtBillNo->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{chkCounty, chkTwp, chkSchool, txtDate, txtPayor, txtPAddr1,
                                                       txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2,
                                                       txtChecknum, txtAmount, cmdPrevPayor, cmdPrevComments,
                                                       cmdAccept, cmdPaymentInfo})
        w->setEnabled(false);
    cmdQuery->setEnabled(true);

    Selection s;
    // The ticks return to defaultBody_: the last choice calculated, or else the levied bodies.
    s.body = defaultBody_;
    setSelection(s);

    lblAdjustment->hide();
    lblAddressChange->hide();
    lblPaymentReceived->hide();
    refundRequested_ = false;
    // The focus returns to the bill number unless appState().FilledByQuery is set.
    if (!appState().FilledByQuery) txtBillNo->setFocus(Qt::OtherFocusReason);
}

void frmREReceivePayment::cmdDate_Click()
{
    Holding busy(busy_);
    // Unlocks the date box; its own check or Accept locks it again.
    txtDate->setEnabled(true);
    txtDate->setFocus(Qt::OtherFocusReason);
    txtDate->selectAll();
}

void frmREReceivePayment::cmdQuery_Click()
{
    Holding busy(busy_);
    openWindow(QStringLiteral("frmREQueryTC"));
}

void frmREReceivePayment::cmdExit_Click() { closeWindow(this); }

void frmREReceivePayment::cmdPrintScreen_Click()
{
    Holding busy(busy_);
    printScreen(this);
}

void frmREReceivePayment::cmdPaymentInfo_Click()
{
    Holding busy(busy_);
    if (bill_) showPaymentInfo(this, bill_->billNo);
    txtPayor->setFocus(Qt::OtherFocusReason);
}

void frmREReceivePayment::cmdPrevPayor_Click()
{
    Holding busy(busy_);
    // Fills the payor boxes, trimmed, from the last confirmed payment; before any payment they are
    // empty.
    txtPayor->setText(previousPayor_.payor.trimmed());
    txtPAddr1->setText(previousPayor_.addr1.trimmed());
    txtPAddr2->setText(previousPayor_.addr2.trimmed());
    txtPCity->setText(previousPayor_.city.trimmed());
    cboPState->setEditText(previousPayor_.state.trimmed());
    txtPZipCode->setText(previousPayor_.zip.trimmed());
    txtPZipCode2->setText(previousPayor_.zip2.trimmed());
    formkit::showStarts(this);
}

void frmREReceivePayment::cmdPrevComments_Click()
{
    Holding busy(busy_);
    txtChecknum->setText(previousChecknum_);
}

void frmREReceivePayment::cmdComments_Click()
{
    AppState &st = appState();
    st.CommentsName = txtName->text();
    // The name, control and bill number are handed over through app state, and then the comments
    // window is told to start and look up the bill.
    st.CommentsControl = fixedText(txtControl->text(), 6);
    st.CommentsBillNo = fixedText(txtBillNo->text(), 5);
    QWidget *comments = openWindow(QStringLiteral("frmREComments"));
    // Nothing more happens if the comments window cannot be opened.
    if (!comments) return;
    HandOff::call(comments, "InitiateComments");
    HandOff::call(comments, "txtBillNo_LostFocus");
}
