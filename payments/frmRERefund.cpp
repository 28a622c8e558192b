/*
 * Pays an overpayment back as one or more refunds, each to its own payee with a reason, until
 * nothing is left to give out. The constructor builds the shared refund form and adds a read-only
 * box for the amount still to give out. It fills both amount boxes, the bill and the payee from
 * the payment window, found by name. Each Apply checks the typed amount against what is left,
 * writes one refund record and lowers left_. A close is refused while left_ is not zero.
 */
#include "frmRERefund.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "appstate.h"
#include "clock.h"
#include "format.h"
#include "formkit.h"
#include "messages.h"
#include "payment_engine.h"
#include "twips.h"
#include "windows.h"

using namespace refunds;

namespace {
// Used both for the starting amount and for each new remainder, so left_ and txtRefundLeft are
// shown in the same format.
const QString kAmountPattern = QStringLiteral("$###,###,##0.00");

void exclaim(QWidget *w, const QString &text, const QString &title)
{
    Messages::show(w, text, title, MsgButtons::Ok, MsgIcon::Warning);
}
} // namespace

frmRERefund::frmRERefund(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRERefund"));
    setWindowTitle(QStringLiteral("Apply Refunds"));
    resize(Twips::toPixels(9720, 5970));
    form = buildRefundForm(this, refundStates());
    txtRefundLeft = formkit::lineEdit(form.fraRefundInfo, QStringLiteral("txtRefundLeft"));
    txtRefundLeft->setFixedWidth(120);
    txtRefundLeft->setAlignment(Qt::AlignRight);
    txtRefundLeft->setEnabled(false);
    {
        QFont bold = txtRefundLeft->font();
        bold.setBold(true);
        txtRefundLeft->setFont(bold);
    }
    formkit::fitAmounts(txtRefundLeft);
    auto *leftRow = new QWidget(form.fraRefundInfo);
    auto *h = new QHBoxLayout(leftRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(formkit::label(leftRow, QStringLiteral("Refund Amount Left To Be Distributed:")));
    h->addWidget(txtRefundLeft);
    h->addStretch();
    layOutRefundForm(this, form, leftRow, nullptr, nullptr);
    connect(form.cmdApplyRefund, &QPushButton::clicked, this, &frmRERefund::cmdApplyRefund_Click);
    connect(form.cmdDisplayOwnersAddress, &QPushButton::clicked, this, &frmRERefund::cmdDisplayOwnersAddress_Click);

    // Set-up: the bill and the payor of the payment being received.
    payment_ = findWindow(QStringLiteral("frmREReceivePayment"));
    form.copyBill(payment_);
    // left_ is read back from this formatted text, so the cents the user sees are the cents that
    // must be applied; RefundAmount itself is used only if the text does not parse.
    const QString amount = formatNumber(appState().RefundAmount, kAmountPattern);
    left_ = readAmount(amount).value_or(appState().RefundAmount); // in cents, as the box shows it
    txtRefundLeft->setText(amount);
    form.txtRefund->setText(amount);
    // The payee starts as the payment window's payor, read box by box by object name in the order
    // name, two address lines, city, state, zip and zip extension.
    form.setPayee({boxText(payment_, "txtPayor"), boxText(payment_, "txtPAddr1"), boxText(payment_, "txtPAddr2"),
                   boxText(payment_, "txtPCity"), boxText(payment_, "cboPState"), boxText(payment_, "txtPZipCode"),
                   boxText(payment_, "txtPZipCode2")});
}

Money frmRERefund::amountLeft() const { return left_; }

// The checks run in order and stop at the first failure, putting focus back on the box at fault.
// For example, with $100.00 left a refund of $120.00 is refused as too large, while $60.00 is
// written and leaves $40.00.
void frmRERefund::cmdApplyRefund_Click()
{
    const QString amountTitle = QStringLiteral("Enter Refund Amount");
    const std::optional<Money> amount = readAmount(form.txtRefund->text());
    if (!amount) {
        exclaim(this, QStringLiteral("Invalid Refund Amount"), amountTitle);
        form.txtRefund->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!payment::typedAmountFits(*amount)) {
        exclaim(this, payment::typedAmountTooLargeText(QStringLiteral("Refund")), amountTitle);
        form.txtRefund->setFocus(Qt::OtherFocusReason);
        return;
    }
    const Money left = amountLeft();
    if (left - *amount < Money()) {
        exclaim(this, QStringLiteral("Refund Amount Cannot Be Greater Than Amount Left To Refund"), amountTitle);
        form.txtRefund->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (*amount <= Money()) {
        exclaim(this, QStringLiteral("Refund Amount Must Be Greater Than Zero"), amountTitle);
        form.txtRefund->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (form.txtDesc1->text().trimmed().isEmpty()) {
        exclaim(this, QStringLiteral("Reason for refund must be specified"), QStringLiteral("Enter Reason For Refund"));
        form.txtDesc1->setFocus(Qt::OtherFocusReason);
        return;
    }
    OverpaymentRefund r;
    r.recnum = appState().RefundRecNum.trimmed();
    r.bill = form.bill();
    r.payee = form.payee();
    r.reason = form.txtDesc1->text();
    r.amount = *amount;
    r.entered = Clock::today();
    r.taxYear = appState().CurrentTaxYear;
    // left_ is lowered only after a successful write, so a failed write keeps the remainder and
    // every box as typed for a retry.
    const Written w = writeRefund(r);
    if (!w.ok()) {
        Messages::show(this, QStringLiteral("The refund was NOT applied. Nothing has been written.\n\n%1").arg(w.error),
                       QStringLiteral("Apply Refund"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    left_ = left - *amount;
    txtRefundLeft->setText(formatNumber(left_, kAmountPattern));
    // While money remains, the amount and payee boxes are cleared for the next refund and the
    // window stays open. In the example, a second refund of $40.00 brings left_ to zero and
    // reaches the message below.
    if (!amountLeft().isZero()) {
        for (QLineEdit *e : {form.txtRefund, form.txtName, form.txtAddr1, form.txtAddr2, form.txtCity, form.txtZipCode,
                             form.txtZipCode2, form.txtDesc1})
            e->clear();
        form.cboState->setEditText(QString());
        form.txtRefund->setFocus(Qt::OtherFocusReason);
        return;
    }
    Messages::show(this, QStringLiteral("The total amount of the refund has been applied."), QStringLiteral("Apply Refund"));
    // done_ lets closeEvent accept the close that follows.
    done_ = true;
    close();
}

void frmRERefund::cmdDisplayOwnersAddress_Click() { form.setPayee(ownerOf(payment_)); }

// Whether close comes from close() or from the window frame, it is ignored while an amount is
// unapplied, and the message quotes the remainder box as shown.
void frmRERefund::closeEvent(QCloseEvent *event)
{
    // Money the receipt books as refunded must have a payee.
    if (!done_ && !amountLeft().isZero()) {
        Messages::show(this,
                       QStringLiteral("%1 of the refund has not been applied yet. Apply it to a payee before closing "
                                      "this window.")
                           .arg(txtRefundLeft->text().trimmed()),
                       QStringLiteral("Apply Refunds"), MsgButtons::Ok, MsgIcon::Warning);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
