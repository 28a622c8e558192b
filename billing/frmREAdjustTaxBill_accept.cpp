// The adjustment window's ACCEPT: the checks, the one write, the refund of
// portions already paid, and what follows a save.
#include "frmREAdjustTaxBill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "handoff.h"
#include "messages.h"
#include "windows.h"

using namespace adjust;

namespace {
QString title() { return QStringLiteral("Adjust Tax Bill"); }

// Stops a check: the message, then the focus where the collector mends it.
bool refuse(QWidget *parent, const QString &text, const QString &caption, QWidget *focus, MsgIcon icon = MsgIcon::Warning)
{
    Messages::show(parent, text, caption, MsgButtons::Ok, icon);
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    return false;
}

// An added bill's empty box is written as one blank.
QString blankIfEmpty(const QString &t) { return t.isEmpty() ? QStringLiteral(" ") : t; }
} // namespace

bool frmREAdjustTaxBill::acceptChecks(SaveRequest &r)
{
    // 1. Blank assessment and exclusion boxes count as zero, and show it.
    for (QLineEdit *e : {txtAssLand, txtAssImpr, txtAssTotal, txtHSExclusion, txtFSExclusion, txtExcFace})
        if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
    // What is written must read: the whole-number boxes and the exclusion amount.
    const AssessmentCheck typed = assessmentTyped();
    if (!typed.ok()) return refuse(this, typed.message, title(), wholeBoxes()[typed.box], MsgIcon::None);
    r.land = typed.value[AssLandBox];
    r.impr = typed.value[AssImprBox];
    r.hsExclusion = typed.value[HSExclusionBox];
    r.fsExclusion = typed.value[FSExclusionBox];
    const std::optional<Money> exc = parseTypedAmount(txtExcFace->text());
    if (!exc) return refuse(this, QStringLiteral("Amounts must be numeric"), title(), txtExcFace, MsgIcon::None);
    if (refuseTooLarge(txtExcFace)) return false;
    r.excAmount = *exc;

    // 2. and 3. Faces and installments must read as amounts, and as amounts the boxes take.
    for (QLineEdit *e : {txtCounty, txtC1Face, txtLibrary, txtTwp, txtSpecFace[0], txtSpecFace[1], txtSpecFace[2],
                         txtSchool, txtSch1Face}) {
        if (!parseTypedAmount(e->text()))
            return refuse(this, QStringLiteral("Amounts must be numeric"), title(), e, MsgIcon::None);
        if (refuseTooLarge(e)) return false;
    }
    for (QLineEdit *e : txtPayment) {
        if (!parseTypedAmount(e->text()))
            return refuse(this, QStringLiteral("Installment Amounts must be numeric"), title(), e, MsgIcon::None);
        if (refuseTooLarge(e)) return false;
    }

    // The recomputation comes first, so the checks below see what will be stored.
    const bool recomputed = edition_ == Edition::School ? schoolAcceptRecompute() : computeTaxFromFaceAmounts();
    if (!recomputed) return false;
    busy_ = true;
    for (int n = 2; n >= 0; --n)
        if (installments_.amount[n] < Money())
            return refuse(this,
                          QStringLiteral("Installment Amounts cannot be less than zero. If an installment payment has "
                                         "already been received, you may have to void that receipt first before "
                                         "adjusting this tax bill."),
                          title(), nullptr);
    // The installments make the total of the body they belong to, or what
    // its paid installments already exceed it by.
    const Money sum = installments_.amount[0] + installments_.amount[1] + installments_.amount[2];
    const bool school = installmentBody(edition_) == SchoolBody;
    const std::optional<Money> totalShown = parseTypedAmount((school ? txtSTotal : txtTTotal)->text());
    if (!totalShown || sum != installmentsOwed(*totalShown, installmentState()))
        return refuse(this, QStringLiteral("Payment Amounts must equal Total School Amount."),
                      QStringLiteral("Enter Amounts"), school ? txtSchool : txtTwp);

    try {
        landUseDesc_ = landUseDescription(cboLandUse->currentText());
    } catch (const DbError &) {
        landUseDesc_.clear();
    }
    if (txtReason->text().trimmed().isEmpty())
        return refuse(this, QStringLiteral("Reason must be specified"), QStringLiteral("Enter Reason"), txtReason);

    if (chkHFFlag->isChecked()) {
        r.hfFlag = QStringLiteral("A");
        if (r.hsExclusion > 0) r.homesteadFlag = QStringLiteral("H");
        if (r.fsExclusion > 0) r.farmsteadFlag = QStringLiteral("F");
    }

    r.addBill = addAction();
    if (r.addBill) {
        if (txtControl->text().trimmed().isEmpty())
            return refuse(this, QStringLiteral("Control number must be specified"), QStringLiteral("Enter Control Number"),
                          txtControl);
        if (txtName->text().trimmed().isEmpty())
            return refuse(this, QStringLiteral("Name must be specified"), QStringLiteral("Enter Name"), txtName);
        bool exists = false;
        try {
            exists = controlExists(txtControl->text());
        } catch (const DbError &e) {
            return refuse(this, QString::fromUtf8(e.what()), title(), txtControl, MsgIcon::Critical);
        }
        if (exists)
            return refuse(this,
                          QStringLiteral("Control number already exists in the file. Please enter a different control "
                                         "number."),
                          QStringLiteral("Enter Control Number"), txtControl);
        const std::optional<Money> grandTotal = parseTypedAmount(txtTotal->text());
        if (grandTotal && grandTotal->isZero() &&
            Messages::show(this, QStringLiteral("Total Value is ZERO. Do you still want to add this bill with a ZERO value?."),
                           QStringLiteral("Add A Tax Bill"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
            return refuse(this, QStringLiteral("Adding tax bill has been aborted."), QStringLiteral("Add A Tax Bill"),
                          txtReason, MsgIcon::Critical);
        for (QLineEdit *e : {txtMap3, txtMap4, txtMap5, txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, txtZipCode,
                             txtZipCode2, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage})
            e->setText(blankIfEmpty(e->text()));
        for (QComboBox *c : {cboState, cboLandUse}) c->setEditText(blankIfEmpty(c->currentText()));
        if (txtAcreage->text().isEmpty()) txtAcreage->setText(QStringLiteral("0"));
    } else if (!bill_) {
        return false;
    }
    return true;
}

// The school edition stores installments the collector typed as typed;
// otherwise the installments are made from the faces being stored, as a
// face box left would make them. The period totals, the school total and
// the late amounts follow the faces and installments being stored, whatever
// an earlier recomputation left.
bool frmREAdjustTaxBill::schoolAcceptRecompute()
{
    return recompute([this] {
        busy_ = true;
        const std::array<Money, kParts> faces = facesShown();
        const FaceResult f = computeFromFaces(faces, settings_.rates, installmentState());
        std::array<Money, 3> typed;
        for (int n = 0; n < 3; ++n) typed[n] = amountIn(txtPayment[n]);
        totals_ = f.totals;
        schoolTotal_ = f.schoolTotal;
        installments_ = installmentsTyped_ ? withPenalties(typed, settings_.rates.installmentPenalty()) : f.installments;
        showAmounts(faces, f.sums);
        showInstallments(installments_.amount);
        busy_ = false;
    });
}

void frmREAdjustTaxBill::cmdAccept_Click()
{
    if (!cmdAccept->isEnabled()) return;
    acceptPressed_ = true;
    busy_ = true;
    // Whatever way the click ends, the window is free again afterwards.
    struct Release {
        bool &busy, &accept;
        ~Release() { busy = accept = false; }
    } release{busy_, acceptPressed_};

    SaveRequest r;
    if (!acceptChecks(r)) return;

    r.billNo = txtBillNo->text();
    r.control = txtControl->text();
    r.name = txtName->text();
    r.coOwner = txtCoOwner->text();
    r.addr1 = txtAddr1->text();
    r.addr2 = txtAddr2->text();
    r.city = txtCity->text();
    r.state = cboState->currentText();
    r.zip = txtZipCode->text();
    r.zip2 = txtZipCode2->text();
    r.map3 = txtMap3->text();
    r.map4 = txtMap4->text();
    r.map5 = txtMap5->text();
    r.desc1 = txtDesc1->text();
    r.desc2 = txtDesc2->text();
    r.desc3 = txtDesc3->text();
    r.deedBook = txtDeedBook->text();
    r.deedPage = txtDeedPage->text();
    r.landUse = cboLandUse->currentText();
    r.landUseDesc = landUseDesc_;
    r.acreage = txtAcreage->text();
    r.reason = txtReason->text();
    r.totals = totals_;
    r.installments = installments_;
    const bool computed = recompute([&] {
        r.faces = facesShown();
        // The exclusion's own totals are worked from what this save writes, never
        // left over from an earlier bill.
        r.excDiscount = exclusionDiscount(r.excAmount, settings_.rates);
        r.excPenalty = exclusionPenalty(r.excAmount, settings_.rates);
    });
    if (!computed) return;
    r.today = Clock::today();
    r.adjNo = nextAdjNo_;
    r.billNumRead = billNumRead_.value_or(0);
    r.district = settings_.rates.district;
    r.ward = settings_.rates.ward;
    r.taxYear = settings_.taxYear;

    const SaveResult saved = saveAdjustment(r);
    if (!saved.ok()) {
        Messages::show(this, QStringLiteral("The adjustment was NOT recorded. Nothing has been written.\n\n%1").arg(saved.error),
                       title(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    afterSave(r);
}

void frmREAdjustTaxBill::refundPaidPortions(const SaveRequest &r)
{
    RefundInput in;
    RefundResult refund;
    try {
        const QString billNo = bill_->master.value(QStringLiteral("BillNo")).toString();
        const QString control = bill_->master.value(QStringLiteral("Control")).toString();
        in.old = amountsOf(bill_->current());
        in.newFaces = r.faces;
        in.newTotals = r.totals;
        in.ticked = {chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()};
        in.receipts = paidReceipts(billNo, control);
        in.installmentBody = installmentBody(edition_);
        in.installmentsPaid = installmentFlags(bill_->master);
        const RefundedSoFar refunded = refundedOnBill(billNo, control, in.installmentBody);
        in.refundedFace = refunded.face;
        in.refundedPenalty = refunded.penalty;
        refund = computePaidRefunds(in);
    } catch (const std::runtime_error &e) { // DbError, MoneyOverflow
        Messages::show(this, QStringLiteral("The adjustment was recorded, but the receipts for its refund could not be "
                                            "read.\n\n%1").arg(QString::fromUtf8(e.what())),
                       title(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // Asked for by no question: a body partly paid by installments owes back
    // only what its paid installments exceed the new total by, when they do.
    if (!createRefund_ && (refund.receipt < 0 || refund.total() <= Money())) return;
    if (refund.receipt < 0) {
        Messages::show(this, QStringLiteral("No refund was created: no receipt of this bill that is not voided paid "
                                            "the portions that were adjusted."),
                       title(), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    if (refund.total() <= Money()) {
        Messages::show(this, QStringLiteral("No refund was created: the new amounts leave nothing to refund on the "
                                            "portions already paid."),
                       title(), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    AppState &s = appState();
    const PaidReceipt &paidBy = in.receipts[refund.receipt];
    s.RefundPaidAmounts = refund.inRefundPaidOrder();
    s.RefundPayorAddress = paidBy.payor;
    s.RefundRecNum = fixedText(paidBy.recNum, 12);
    s.RefundAmount = refund.total();
    s.RefundPaidPayFlag = fixedText(refund.payFlag, 1);
    // The refund window reads this window's boxes: the saved bill still shows.
    if (isWindowRegistered(QStringLiteral("frmRERefundPaid"))) openWindow(QStringLiteral("frmRERefundPaid"));
}

void frmREAdjustTaxBill::afterSave(const SaveRequest &r)
{
    // An added bill owes no refund, whatever was asked of a bill looked up before.
    if (!r.addBill && bill_ && (createRefund_ || installmentBodyPartlyPaid())) refundPaidPortions(r);
    if (appState().QueryTCLoaded) HandOff::call(findWindow(QStringLiteral("frmREQueryTC")), "Query_ReQuery");
    Messages::show(this, QStringLiteral("Adjustment Recorded"), title());

    // The tax-bill windows, when asked for and present, take the saved bill's number.
    QList<QPointer<QWidget>> billWindows;
    const struct {
        QCheckBox *box;
        const char *window;
    } bills[] = {{chkPrintBillCT, "frmREPrintTaxBillsCT"}, {chkPrintBillSC, "frmREPrintTaxBillsSC"}};
    for (const auto &b : bills) {
        const QString name = QString::fromLatin1(b.window);
        if (!b.box->isChecked() || !isWindowRegistered(name)) continue;
        QPointer<QWidget> w = openWindow(name);
        if (!w) continue;
        HandOff::setText(w, QStringLiteral("txtBillNo"), r.billNo);
        billWindows << w;
    }

    acceptPressed_ = true;
    cmdClearScreen_Click();
    acceptPressed_ = false;
    busy_ = false;
    cboAction->setFocus(Qt::OtherFocusReason);
    for (const QPointer<QWidget> &w : billWindows)
        if (w) HandOff::focus(w, QStringLiteral("cmdOK"));
}
