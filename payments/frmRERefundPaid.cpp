/*
 * Records the single refund owed when a paid bill is adjusted, split per tax, to one payee with a
 * reason. The constructor copies the bill from the adjustment window and shows the refund total
 * read-only. It also sets the payee to the stored payor address, mirrors which tax places the
 * adjustment window shows and fills the per-tax boxes from the application state. Apply checks the
 * reason and the amounts, writes one paid-bill refund and closes the window.
 */
#include "frmRERefundPaid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "messages.h"
#include "twips.h"
#include "void_engine.h"
#include "windows.h"

using namespace refunds;

frmRERefundPaid::frmRERefundPaid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRERefundPaid"));
    setWindowTitle(QStringLiteral("Apply Refunds for Paid Reciepts"));
    resize(Twips::toPixels(9720, 8850));
    form = buildRefundForm(this, refundStates());
    // The amount comes from the application state and cannot be edited here; only the payee and
    // the reason are the user's to enter.
    form.txtRefund->setEnabled(false);
    cmdDisplayPayorsAddress = formkit::button(form.fraRefundInfo, QStringLiteral("cmdDisplayPayorsAddress"),
                                              QStringLiteral("Display Payor's Address"));
    amounts = buildAmountsGroup(this);
    layOutRefundForm(this, form, nullptr, nullptr, amounts.frame);
    connect(form.cmdApplyRefund, &QPushButton::clicked, this, &frmRERefundPaid::cmdApplyRefund_Click);
    connect(form.cmdDisplayOwnersAddress, &QPushButton::clicked, this, &frmRERefundPaid::cmdDisplayOwnersAddress_Click);
    connect(cmdDisplayPayorsAddress, &QPushButton::clicked, this, &frmRERefundPaid::cmdDisplayPayorsAddress_Click);

    // Set-up: the bill as the adjustment window shows it, the refund per tax
    // and the payor of the bill's last receipt as payee.
    adjustment_ = findWindow(QStringLiteral("frmREAdjustTaxBill"));
    form.copyBill(adjustment_);
    form.txtRefund->setText(formatNumber(appState().RefundAmount, QStringLiteral("$###,###,##0.00")));
    // The payee starts as the person who paid; Display Owner's Address replaces it with the owner
    // of the bill on the adjustment window.
    cmdDisplayPayorsAddress_Click();
    showPlaces();
    // Each of the nine boxes gets the sum of three stored amounts, as refundByPart works it out.
    amounts.fill(refundByPart(appState().RefundPaidAmounts), QStringLiteral("$###,###,###.00"));
}

// Sums three consecutive amounts from each part's first column. For example, part 1 (Library) is
// a[6]+a[7]+a[8] and part 2 (C1Face) is a[3]+a[4]+a[5]. Parts 3 to 8 take columns 9 to 26 in
// order, so each of the 27 amounts is used exactly once.
std::array<Money, 9> frmRERefundPaid::refundByPart(const FundAmounts &a)
{
    // TCRefundPaid keeps the county special tax (C1Face) ahead of the library.
    static const int firstColumn[9] = {0, 6, 3, 9, 12, 15, 18, 21, 24};
    std::array<Money, 9> parts{};
    for (int p = 0; p < 9; ++p) parts[p] = a[firstColumn[p]] + a[firstColumn[p] + 1] + a[firstColumn[p] + 2];
    return parts;
}

void frmRERefundPaid::showPlaces()
{
    // Object-name stems on the adjustment window: the label of each part is "lbl" plus the name
    // and its box is "txt" plus the name, listed in part order.
    static const char *const names[9] = {"County", "Library", "C1Face", "Twp", "SpecFace(1)",
                                         "SpecFace(2)", "SpecFace(3)", "School", "Sch1Face"};
    if (adjustment_) {
        // The places the adjustment window shows, label and box each as there.
        for (int p = 0; p < 9; ++p) {
            const QString n = QString::fromLatin1(names[p]);
            QWidget *l = adjustment_->findChild<QWidget *>(QStringLiteral("lbl") + n);
            QWidget *b = adjustment_->findChild<QWidget *>(QStringLiteral("txt") + n);
            // isVisibleTo judges a widget relative to the adjustment window, so the answer does
            // not depend on whether that window is itself on screen; a widget not found hides the
            // part.
            amounts.partLabel[p]->setVisible(l && l->isVisibleTo(adjustment_));
            amounts.partBox[p]->setVisible(b && b->isVisibleTo(adjustment_));
        }
        const auto mirror = [&](QWidget *mine, const char *name) {
            QWidget *theirs = adjustment_->findChild<QWidget *>(QString::fromLatin1(name));
            mine->setVisible(theirs && theirs->isVisibleTo(adjustment_));
        };
        // The three group totals follow the same rule as the parts.
        mirror(amounts.lblCTotal, "lblCTotal");
        mirror(amounts.lblTTotal, "lblTTotal");
        mirror(amounts.lblSTotal, "lblSTotal");
        mirror(amounts.txtCTotal, "txtCTotal");
        mirror(amounts.txtTTotal, "txtTTotal");
        mirror(amounts.txtSTotal, "txtSTotal");
        return;
    }
    // Opened on its own: the taxes the municipality has.
    try {
        const voiding::VoidSettings s = voiding::loadVoidSettings();
        amounts.showPart(1, s.library);
        amounts.showPart(2, !s.countySpecialName.isEmpty());
        for (int n = 0; n < 3; ++n) amounts.showPart(4 + n, n < s.specialTaxNames.size());
        amounts.showPart(8, !s.schoolSpecialName.isEmpty());
    } catch (const DbError &) {
        // Every place keeps its first state.
    }
}

// The reason is checked before anything else is read. The record then takes the bill and payee
// from the form, and the amounts, pay flag and receipt number from the application state.
void frmRERefundPaid::cmdApplyRefund_Click()
{
    if (form.txtDesc1->text().trimmed().isEmpty()) {
        Messages::show(this, QStringLiteral("Reason for refund must be specified"),
                       QStringLiteral("Enter Reason For Refund"), MsgButtons::Ok, MsgIcon::Warning);
        form.txtDesc1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const AppState &st = appState();
    PaidBillRefund r;
    r.recnum = st.RefundRecNum.trimmed();
    r.bill = form.bill();
    r.payee = form.payee();
    r.reason = form.txtDesc1->text();
    const std::optional<Money> refund = readAmount(form.txtRefund->text());
    if (!refund) {
        Messages::show(this, QStringLiteral("Invalid Refund Amount"), QStringLiteral("Enter Refund Amount"),
                       MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    r.refund = *refund;
    r.amounts = st.RefundPaidAmounts;
    r.payFlag = fixedText(st.RefundPaidPayFlag, 1);
    r.entered = Clock::today();
    r.taxYear = st.CurrentTaxYear;
    // total sums every stored per-tax amount; both it and the refund must be above zero, or
    // nothing is written.
    Money total;
    for (const Money &m : r.amounts.values) total += m;
    if (total <= Money() || r.refund <= Money()) {
        Messages::show(this,
                       QStringLiteral("There is nothing to refund: the refund total is %1. No refund was applied.")
                           .arg(formatNumber(total, QStringLiteral("$###,###,##0.00"))),
                       QStringLiteral("Apply Refund"), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // On failure nothing is written and the window stays open for a retry; on success one
    // confirmation comes before the close, since this window applies a single refund.
    const Written w = writePaidRefund(r);
    if (!w.ok()) {
        Messages::show(this, QStringLiteral("The refund was NOT applied. Nothing has been written.\n\n%1").arg(w.error),
                       QStringLiteral("Apply Refund"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    Messages::show(this, QStringLiteral("The refund has been applied."), QStringLiteral("Apply Refund"));
    close();
}

void frmRERefundPaid::cmdDisplayOwnersAddress_Click() { form.setPayee(ownerOf(adjustment_)); }

// Fills the payee from the payor address in the application state, passing each field through
// fixedText with its own width: 50 for the name and address lines, 25 for city, 2 for state, and 5
// and 4 for the zip parts.
void frmRERefundPaid::cmdDisplayPayorsAddress_Click()
{
    const PayorAddress &p = appState().RefundPayorAddress;
    form.setPayee({fixedText(p.payor, 50), fixedText(p.addr1, 50), fixedText(p.addr2, 50), fixedText(p.city, 25),
                   fixedText(p.state, 2), fixedText(p.zip, 5), fixedText(p.zip2, 4)});
}
