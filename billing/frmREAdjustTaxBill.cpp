/*
 * Adjusts a looked-up real estate tax bill or adds a new one. The action list picks the path:
 * entry 0 looks up a bill by number, entry 1 numbers a new bill from the added-bill counter.
 * Leaving an assessment box reworks every tax through computeFromAssessment, and leaving a face
 * amount box reworks the totals through computeFromFaces. eventFilter routes each focus change,
 * and settled_ keeps the texts last worked in, so a box left unchanged recomputes nothing. busy_
 * silences those reactions while the code itself fills boxes, and recompute turns the
 * computations' exceptions into messages.
 */
#include "frmREAdjustTaxBill.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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
#include "payments/payment_engine.h"
#include "payments/paymentinfo.h"
#include "reportoutput.h"
#include "twips.h"
#include "windows.h"

using namespace adjust;

namespace {
const char *const kTitle = "Adjust Tax Bill";
const QString kBoxPattern = QStringLiteral("$###,###,###.00");

// Used both as the window title and as the default caption of every message.
QString title() { return QString::fromLatin1(kTitle); }

// Shows an OK-only message, captioned with the window title unless another caption is given.
void tell(QWidget *parent, const QString &text, const QString &caption = title(), MsgIcon icon = MsgIcon::None)
{
    Messages::show(parent, text, caption, MsgButtons::Ok, icon);
}

// Reads a column as trimmed text, so a value of spaces only reads as empty.
QString column(const QSqlRecord &row, const char *name)
{
    return row.value(QString::fromLatin1(name)).toString().trimmed();
}

// A part is disabled whenever it is hidden, so it cannot take focus or be changed unseen. Showing
// it enables it.
void showPart(QWidget *label, QWidget *box, bool shown)
{
    label->setVisible(shown);
    box->setVisible(shown);
    box->setEnabled(shown);
}

} // namespace

// Throws rather than returning a flag, so it must be called inside a recompute run, which reports
// the box and sends the focus back to it. For example "" gives 0, while "abc" throws.
Money frmREAdjustTaxBill::amountIn(QLineEdit *box)
{
    // An empty box counts as zero, as the window shows it ("$.00").
    const std::optional<Money> m = parseTypedAmount(box->text(), Blank::IsZero);
    if (!m) throw UnreadableBox{box, QStringLiteral("Amounts must be numeric")};
    return *m;
}

std::array<QLineEdit *, kWholeBoxes> frmREAdjustTaxBill::wholeBoxes() const
{
    // The order must match the box indices that checkAssessment reports and that AssessmentCheck
    // values are read by.
    return {txtAssLand, txtAssImpr, txtHSExclusion, txtFSExclusion};
}

// Blank boxes other than the one being left are read as "0". The box being left keeps its own
// text, so a blank there is judged as typed. If boxLeft is none of the four, the land box is
// treated as the one left.
AssessmentCheck frmREAdjustTaxBill::assessmentTyped(const QLineEdit *boxLeft) const
{
    const std::array<QLineEdit *, kWholeBoxes> boxes = wholeBoxes();
    std::array<QString, kWholeBoxes> texts;
    int left = AssLandBox;
    for (int n = 0; n < kWholeBoxes; ++n) {
        texts[n] = boxes[n]->text();
        if (boxes[n] == boxLeft) left = n;
        else if (texts[n].trimmed().isEmpty()) texts[n] = QStringLiteral("0");
    }
    return checkAssessment(texts, left);
}

void frmREAdjustTaxBill::settle(std::initializer_list<QLineEdit *> boxes)
{
    // Records each box's text as worked into the current amounts, so that leaving it unchanged
    // recomputes nothing.
    for (QLineEdit *e : boxes) settled_[e] = e->text();
}

void frmREAdjustTaxBill::settleFaces()
{
    for (QLineEdit *e : faceBoxes) settled_[e] = e->text();
}

// A box with no record counts as changed. Identical text counts as unchanged. If both texts read
// as amounts, or else both as numbers, they are compared by value, so the same value typed in
// another form is not a change. Anything else counts as changed.
bool frmREAdjustTaxBill::changedSinceSettled(QLineEdit *box) const
{
    const auto it = settled_.constFind(box);
    if (it == settled_.constEnd()) return true;
    if (*it == box->text()) return false;
    if (const auto a = parseTypedAmount(*it), b = parseTypedAmount(box->text()); a && b) return *a != *b;
    if (const auto a = parseTypedNumber(*it), b = parseTypedNumber(box->text()); a && b) return *a != *b;
    return true;
}

bool frmREAdjustTaxBill::portionPaid(int body) const
{
    // Without a bill, no portion counts as paid.
    return bill_ && portionPaidInFull(bill_->master, static_cast<Body>(body));
}

bool frmREAdjustTaxBill::installmentBodyPartlyPaid() const
{
    // True only for a looked-up bill whose installment body is ticked and whose installments are
    // partly paid.
    return !addAction() && bill_ && portionBoxes[installmentBody(edition_)]->isChecked() &&
           installmentState().partlyPaid();
}

// mid(3) drops the three-letter prefix. The label's colon and ampersand are stripped too, so
// "&County:" gives "County". With no label the stripped object name is used, for example
// "Payment1".
QString frmREAdjustTaxBill::boxName(const QLineEdit *box) const
{
    // Each amount box has its label: lblCounty for txtCounty, lblPayment1 for txtPayment1.
    const QLabel *l = findChild<QLabel *>(QStringLiteral("lbl") + box->objectName().mid(3));
    QString name = l ? l->text().trimmed() : box->objectName().mid(3);
    if (name.endsWith(u':')) name.chop(1);
    return name.remove(u'&');
}

bool frmREAdjustTaxBill::refuseTooLarge(QLineEdit *box)
{
    // An unreadable amount is not refused here; that is left to the numeric checks. It returns
    // true only after telling the collector and sending the focus back.
    const std::optional<Money> m = parseTypedAmount(box->text());
    if (!m || payment::typedAmountFits(*m)) return false;
    tell(this, payment::typedAmountTooLargeText(boxName(box)));
    box->setFocus(Qt::OtherFocusReason);
    return true;
}

// Runs a computation and reports true only if it finished. Each handler clears busy_, because the
// run may have set it before throwing. Only UnreadableBox moves the focus; a too-large result or
// an overflow is just reported.
bool frmREAdjustTaxBill::recompute(const std::function<void()> &run)
{
    try {
        run();
        return true;
    } catch (const UnreadableBox &u) {
        busy_ = false;
        // The box the collector is being sent back to has said so already.
        if (u.box == QApplication::focusWidget()) return false;
        tell(this, u.message);
        u.box->setFocus(Qt::OtherFocusReason);
    } catch (const TooLargeForBox &t) {
        busy_ = false;
        tell(this, payment::typedAmountTooLargeText(boxName(t.box)));
    } catch (const MoneyOverflow &e) {
        busy_ = false;
        tell(this, QStringLiteral("The amounts could not be computed: ") + QString::fromUtf8(e.what()), title(),
             MsgIcon::Critical);
    }
    return false;
}

frmREAdjustTaxBill::frmREAdjustTaxBill(QWidget *parent) : frmREAdjustTaxBill(Edition::Main, parent) {}

frmREAdjustTaxBill::frmREAdjustTaxBill(Edition edition, QWidget *parent) : QWidget(parent), edition_(edition)
{
    setObjectName(QStringLiteral("frmREAdjustTaxBill"));
    setWindowTitle(title());
    // The window is 13000 twips wide. The school edition is 9360 twips tall and every other
    // edition 9180.
    resize(Twips::toPixels(13000, edition == Edition::School ? 9360 : 9180));
    // The controls must exist before load() sizes, labels and fills them.
    buildControls();
    load();
    formkit::riseAboveCentre(this, 390);
    // Rates saved in a millage window count from the next computation on;
    // the boxes shown stay as decided at opening.
    connect(&MillfileWatch::instance(), &MillfileWatch::saved, this, [this] {
        try {
            // The freshly loaded settings carry no edition, so edition_ is set again. Only the
            // rates and tax year are replaced, which leaves the lists and btFlag from opening.
            const WindowSettings fresh = loadWindowSettings();
            settings_.rates = fresh.rates;
            settings_.rates.edition = edition_;
            settings_.taxYear = fresh.taxYear;
            // New rates: leaving an assessment box works them in, changed or not.
            settled_.clear();
        } catch (const DbError &) {
            // keeps what it had; the next opening reports the failure
        }
    });
}

// ---------------------------------------------------------------------------
// Load

void frmREAdjustTaxBill::load()
{
    try {
        // On failure the window still opens, with whatever settings_ held, after the collector is
        // told.
        settings_ = loadWindowSettings();
    } catch (const DbError &e) {
        tell(this, QStringLiteral("The rates could not be read.\n\n%1").arg(QString::fromUtf8(e.what())), title(),
             MsgIcon::Critical);
    }
    // Settings as read carry no edition, and leviedBy depends on it through the rates.
    settings_.rates.edition = edition_;
    const Rates &r = settings_.rates;
    // levied_ decides which amount boxes exist for this collector. A body's total, its box and its
    // portion tick show only when the body is levied, and the tick starts set.
    levied_ = leviedBy(r);

    showPart(lblCounty, txtCounty, levied_.county);
    showPart(lblLibrary, txtLibrary, levied_.library);
    // The county special is the county's tax: its name comes from the county's row.
    if (levied_.countySpecial) lblC1Face->setText(r.countySpecialName + ':');
    showPart(lblC1Face, txtC1Face, levied_.countySpecial);
    for (QWidget *w : {static_cast<QWidget *>(lblCTotal), static_cast<QWidget *>(txtCTotal),
                       static_cast<QWidget *>(chkCounty)})
        w->setVisible(levied_.countyBody);
    chkCounty->setChecked(levied_.countyBody);

    // Only "T" gives Township and only "B" gives Borough. Any other flag, an empty one included,
    // gives City.
    lblTwp->setText(settings_.btFlag == QLatin1String("T")   ? QStringLiteral("Township:")
                    : settings_.btFlag == QLatin1String("B") ? QStringLiteral("Borough:")
                                                             : QStringLiteral("City:"));
    showPart(lblTwp, txtTwp, levied_.twp);
    for (int n = 0; n < 3; ++n) {
        if (levied_.special[n]) lblSpecFace[n]->setText(r.specialName[n].trimmed() + ':');
        showPart(lblSpecFace[n], txtSpecFace[n], levied_.special[n]);
    }
    for (QWidget *w : {static_cast<QWidget *>(lblTTotal), static_cast<QWidget *>(txtTTotal),
                       static_cast<QWidget *>(chkTwp)})
        w->setVisible(levied_.twpBody);
    chkTwp->setChecked(levied_.twpBody);

    showPart(lblSchool, txtSchool, levied_.school);
    if (levied_.schoolSpecial) lblSch1Face->setText(r.schoolSpecialName + ':');
    showPart(lblSch1Face, txtSch1Face, levied_.schoolSpecial);
    for (QWidget *w : {static_cast<QWidget *>(lblSTotal), static_cast<QWidget *>(txtSTotal),
                       static_cast<QWidget *>(chkSchool)})
        w->setVisible(levied_.schoolBody);
    chkSchool->setChecked(levied_.schoolBody);

    fraInstallments->setVisible(levied_.installments);
    cboState->addItems(settings_.states);
    cboLandUse->addItems(settings_.landUses);
    // Neither list shows a choice until a bill is looked up or one is picked.
    cboState->setCurrentIndex(-1);
    cboLandUse->setCurrentIndex(-1);

    // The clear below leaves busy_ set if an accept is under way. Opening forces it off and
    // forgets any earlier accept.
    busy_ = true;
    cmdClearScreen_Click();
    busy_ = false;
    acceptPressed_ = false;
}

// ---------------------------------------------------------------------------
// Clear Screen

void frmREAdjustTaxBill::cmdClearScreen_Click()
{
    // Set first so the box changes below start no recomputation or lookup.
    busy_ = true;
    createRefund_ = false;
    portionRefund_ = {};
    txtBillNo->clear();
    txtAdjNo->clear();
    for (QCheckBox *c : portionBoxes) c->setEnabled(false);
    txtControl->clear();
    // Unticking recomputes over the boxes still filled; they are emptied next.
    chkHFFlag->setChecked(false);
    // Set again because the unticking above ran computeTaxFromAssessment, whose run ends by
    // clearing busy_.
    busy_ = true;
    for (QLineEdit *e : {txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, txtZipCode, txtZipCode2, txtMap3, txtMap4,
                         txtMap5, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage, txtAcreage, txtAssLand,
                         txtAssImpr, txtAssTotal, txtHSExclusion, txtFSExclusion, txtExcFace, txtReason, txtCTotal,
                         txtTTotal, txtSTotal, txtTotal})
        e->clear();
    for (QLineEdit *e : faceBoxes) e->clear();
    for (QLineEdit *e : txtPayment) e->clear();
    // With no record for any box, leaving a box afterwards always counts as a change.
    settled_.clear();
    installmentsTyped_ = false;
    cboState->setEditText(QString());
    cboLandUse->setEditText(QString());
    landUseDesc_.clear();
    for (QCheckBox *c : {chkReportable, chkUSPS, chkPrintBillCT, chkPrintBillSC}) c->setChecked(false);

    cboAction->setEnabled(true);
    CmdQuery->setEnabled(true);
    // Everything but the action list and Query stays disabled until an action is picked.
    for (QWidget *w : std::initializer_list<QWidget *>{
             txtBillNo, txtControl, chkHFFlag, txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode,
             txtZipCode2, txtMap3, txtMap4, txtMap5, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage,
             cboLandUse, txtAcreage, txtAssLand, txtAssImpr, txtAssTotal, txtHSExclusion, txtFSExclusion, txtExcFace,
             txtReason, chkReportable, chkUSPS, chkPrintBillCT, chkPrintBillSC, cmdCalculate, cmdAccept,
             cmdPaymentInfo})
        w->setEnabled(false);
    for (QLineEdit *e : faceBoxes) e->setEnabled(false);
    for (QLineEdit *e : txtPayment) e->setEnabled(false);
    fraExclusion->hide();

    // The window's bill goes with its boxes: nothing of it can reach a later save.
    bill_.reset();
    billNumRead_.reset();
    nextAdjNo_ = 1;

    cboAction->setCurrentIndex(-1);
    // busy_ stays set while an accept is under way, so the window stays quiet until that accept
    // finishes.
    if (!acceptPressed_) busy_ = false;
    if (!appState().FilledByQuery) cboAction->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// The action list and the portion boxes

bool frmREAdjustTaxBill::addAction() const { return cboAction->currentIndex() == 1; }

// A body other than County or Twp is handled as the school. Its boxes include the three
// installment payments and the exclusion amount.
void frmREAdjustTaxBill::setAmountBoxesEnabled(int body, bool enabled)
{
    if (body == CountyBody) {
        for (QLineEdit *e : {txtCounty, txtLibrary, txtC1Face}) e->setEnabled(enabled);
    } else if (body == TwpBody) {
        for (QLineEdit *e : {txtTwp, txtSpecFace[0], txtSpecFace[1], txtSpecFace[2]}) e->setEnabled(enabled);
    } else {
        for (QLineEdit *e : {txtSchool, txtSch1Face, txtPayment[0], txtPayment[1], txtPayment[2], txtExcFace})
            e->setEnabled(enabled);
        // Unticking leaves the two exclusion boxes as they were.
        if (enabled)
            for (QLineEdit *e : {txtHSExclusion, txtFSExclusion}) e->setEnabled(true);
    }
}

// Ignored while a query fills the window or the code is busy, since both set the list themselves.
void frmREAdjustTaxBill::cboAction_Click()
{
    if (appState().FilledByQuery || busy_) return;
    if (cboAction->currentIndex() == 1) {
        // A new bill starts from an empty window: nothing of a bill looked
        // up before, its refund choice included, carries over.
        if (bill_) {
            cmdClearScreen_Click();
            // Clearing sets the list to no entry, so the add entry is picked again before going
            // on.
            cboAction->setCurrentIndex(1);
        }
        createRefund_ = false;
        portionRefund_ = {};
        totals_ = {};
        installments_ = {};
        schoolTotal_ = Money();
        try {
            // A read error shows its own message, followed by the counter message below, and then
            // clears the window.
            billNumRead_ = readBillCounter();
        } catch (const DbError &e) {
            billNumRead_.reset();
            tell(this, QString::fromUtf8(e.what()), title(), MsgIcon::Critical);
        }
        if (!billNumRead_) {
            tell(this, QStringLiteral("The added-bill counter (TCBillNum) could not be read; no bill can be added."),
                 title(), MsgIcon::Critical);
            cmdClearScreen_Click();
            return;
        }
        busy_ = true;
        txtBillNo->setText(addedBillNumber(*billNumRead_));
        // Every amount starts at 0 and is settled, so leaving an untouched box recomputes nothing.
        for (QLineEdit *e : {txtAssLand, txtAssImpr, txtAssTotal, txtHSExclusion, txtFSExclusion, txtExcFace, txtCTotal,
                             txtTTotal, txtSTotal, txtTotal})
            e->setText(QStringLiteral("0"));
        for (QLineEdit *e : faceBoxes) e->setText(QStringLiteral("0"));
        for (QLineEdit *e : txtPayment) e->setText(QStringLiteral("0"));
        settle({txtAssLand, txtAssImpr, txtHSExclusion, txtFSExclusion});
        settleFaces();
        installmentsTyped_ = false;
        busy_ = false;
        cboAction->setEnabled(false);
        txtBillNo->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{
                 txtControl, chkHFFlag, txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode,
                 txtZipCode2, txtMap3, txtMap4, txtMap5, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage,
                 cboLandUse, txtAcreage, txtAssLand, txtAssImpr, txtReason, chkReportable, chkUSPS, chkPrintBillCT,
                 chkPrintBillSC, cmdCalculate, cmdAccept})
            w->setEnabled(true);
        cmdPaymentInfo->setEnabled(false);
        CmdQuery->setEnabled(false);
        // Only levied bodies can be ticked. Each body's amount boxes follow its tick.
        const std::array<bool, 3> levied = {levied_.countyBody, levied_.twpBody, levied_.schoolBody};
        for (int body = 0; body < 3; ++body)
            if (levied[body]) portionBoxes[body]->setEnabled(true);
        for (QLineEdit *e : {txtCounty, txtLibrary, txtC1Face}) e->setEnabled(chkCounty->isChecked());
        for (QLineEdit *e : {txtTwp, txtSpecFace[0], txtSpecFace[1], txtSpecFace[2]}) e->setEnabled(chkTwp->isChecked());
        for (QLineEdit *e : {txtSchool, txtSch1Face, txtExcFace, txtHSExclusion, txtFSExclusion})
            e->setEnabled(chkSchool->isChecked());
        txtControl->setFocus(Qt::OtherFocusReason);
    } else if (cboAction->currentIndex() == 0) {
        cboAction->setEnabled(false);
        txtBillNo->setEnabled(true);
        txtBillNo->setFocus(Qt::OtherFocusReason);
        // A bill number already in the box is looked up at once, without waiting for the box to be
        // left.
        if (!txtBillNo->text().trimmed().isEmpty()) txtBillNo_LostFocus();
    }
}

// The body index is 0 for the county, 1 for the municipality and 2 for the school, matching
// words[].
void frmREAdjustTaxBill::portionClicked(int body)
{
    static const char *const words[] = {"COUNTY", "MUNICIPAL", "SCHOOL"};
    // Clears this body's refund. The window's refund flag goes off only when no other body still
    // has one.
    const auto dropRefund = [&] {
        portionRefund_[body] = false;
        bool other = false;
        for (int b = 0; b < 3; ++b) other = other || (b != body && portionRefund_[b]);
        if (!other) createRefund_ = false;
    };
    dropRefund();
    QCheckBox *box = portionBoxes[body];
    // A body partly paid by installments is not paid: it is adjusted without the question.
    if (portionPaid(body)) {
        if (!box->isChecked()) {
            dropRefund();
            return;
        }
        const QString word = QString::fromLatin1(words[body]);
        if (Messages::show(this,
                           QStringLiteral("The %1 portion of this account has already been paid in full. Do you want "
                                          "to continue and create a %1 refund?")
                               .arg(word),
                           QStringLiteral("Adjust A Tax Bill"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
            box->setChecked(false);
            return;
        }
        createRefund_ = true;
        portionRefund_[body] = true;
    }
    setAmountBoxesEnabled(body, box->isChecked());
}

// ---------------------------------------------------------------------------
// Recomputation

std::array<Money, kParts> frmREAdjustTaxBill::facesShown() const
{
    // Any unreadable face throws, so this is called only inside recompute runs.
    std::array<Money, kParts> faces{};
    for (int part = 0; part < kParts; ++part) faces[part] = amountIn(faceBoxes[part]);
    return faces;
}

// The school edition carries the installment amounts shown. An added bill or a window with no bill
// returns before any paid data is read.
InstallmentState frmREAdjustTaxBill::installmentState() const
{
    InstallmentState s;
    if (edition_ == Edition::School) {
        std::array<Money, 3> shown;
        for (int n = 0; n < 3; ++n) shown[n] = amountIn(txtPayment[n]);
        s.shown = shown;
    }
    if (addAction() || !bill_) return s;
    s.addedBill = false;
    const char *flags[] = {"Pay1Flag", "Pay2Flag", "Pay3Flag"};
    // A payment counts as made when its flag column is non-blank. The amounts paid come from the
    // bill's current row.
    for (int n = 0; n < 3; ++n) s.paid[n] = !column(bill_->master, flags[n]).isEmpty();
    s.paid1 = Money::fromDb(bill_->current().value(QStringLiteral("Payment1")));
    s.paid2 = Money::fromDb(bill_->current().value(QStringLiteral("Payment2")));
    s.paid3 = Money::fromDb(bill_->current().value(QStringLiteral("Payment3")));
    for (int n = 0; n < 3; ++n)
        s.paidWithPenalty[n] = Money::fromDb(bill_->current().value(QStringLiteral("PenPayment%1").arg(n + 1)));
    // The refund already made is looked up only for partly paid bills, where the split has to
    // allow for it.
    if (s.partlyPaid())
        s.refunded = refundedOnBill(bill_->master.value(QStringLiteral("BillNo")).toString(),
                                    bill_->master.value(QStringLiteral("Control")).toString(), installmentBody(edition_))
                         .face;
    return s;
}

bool frmREAdjustTaxBill::computeTaxFromFaceAmounts()
{
    return recompute([this] {
        busy_ = true;
        const std::array<Money, kParts> faces = facesShown();
        const InstallmentState state = installmentState();
        const FaceResult f = computeFromFaces(faces, settings_.rates, state);
        totals_ = f.totals;
        installments_ = f.installments;
        schoolTotal_ = f.schoolTotal;
        showAmounts(faces, f.sums);
        // Typed installments the run kept are still the collector's.
        installmentsTyped_ = installmentsTyped_ && state.shown && *state.shown == f.installments.amount;
        showInstallments(f.installments.amount);
        busy_ = false;
    });
}

bool frmREAdjustTaxBill::computeTaxFromAssessment()
{
    return recompute([this] {
        busy_ = true;
        // Blanks are made "0" first, so every box is judged as typed, and bad text throws with its
        // box for recompute to report.
        for (QLineEdit *e : {txtAssLand, txtAssImpr, txtHSExclusion, txtFSExclusion})
            if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
        const AssessmentCheck typed = assessmentTyped();
        if (!typed.ok()) throw UnreadableBox{wholeBoxes()[typed.box], typed.message};
        AssessmentInput in;
        in.land = typed.value[AssLandBox];
        in.impr = typed.value[AssImprBox];
        in.hsExclusion = typed.value[HSExclusionBox];
        in.fsExclusion = typed.value[FSExclusionBox];
        in.ticked = {chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()};
        in.homestead = chkHFFlag->isChecked();
        in.faces = facesShown();
        in.totals = totals_;
        in.excAmount = amountIn(txtExcFace);
        for (int n = 0; n < 3; ++n) in.installments.amount[n] = amountIn(txtPayment[n]);
        in.schoolTotal = schoolTotal_;
        in.state = installmentState();
        const AssessmentResult r = computeFromAssessment(in, settings_.rates);
        // A tax worked out from the rates must fit its box as a typed one does.
        for (int part = 0; part < kParts; ++part)
            if (!payment::typedAmountFits(r.faces[part])) throw TooLargeForBox{faceBoxes[part]};
        if (!payment::typedAmountFits(r.excAmount)) throw TooLargeForBox{txtExcFace};

        txtAssTotal->setText(QString::number(r.total));
        if (in.ticked[SchoolBody]) {
            // An exclusion is written back when the run changed it or homestead is unticked.
            if (r.hsExclusion != in.hsExclusion || !in.homestead) txtHSExclusion->setText(QString::number(r.hsExclusion));
            if (r.fsExclusion != in.fsExclusion || !in.homestead) txtFSExclusion->setText(QString::number(r.fsExclusion));
            formkit::setBoxText(txtExcFace, r.excAmount.toPlain());
            schoolTotal_ = r.schoolTotal;
        }
        totals_ = r.totals;
        showAmounts(r.faces, r.sums);
        const bool split = in.ticked[installmentBody(edition_)];
        // Installments are redone only when the edition's installment body is ticked. Otherwise
        // the amounts already shown are redisplayed.
        if (split) {
            installments_ = r.installments;
            installmentsTyped_ = false;
        }
        showInstallments(split ? r.installments.amount : in.installments.amount);
        settle({txtAssLand, txtAssImpr, txtHSExclusion, txtFSExclusion});
        busy_ = false;
    });
}

// Both ticking and unticking rework the taxes, since homestead changes how the exclusions are
// applied.
void frmREAdjustTaxBill::chkHFFlag_Click()
{
    fraExclusion->setVisible(chkHFFlag->isChecked());
    computeTaxFromAssessment();
}

// ---------------------------------------------------------------------------
// Leaving the boxes

frmREAdjustTaxBill::Pressing frmREAdjustTaxBill::pressing(const QFocusEvent *event) const
{
    QWidget *next = QApplication::focusWidget();
    if (event->reason() != Qt::MouseFocusReason || !next || !isAncestorOf(next)) return Pressing::Nothing;
    auto *button = qobject_cast<QPushButton *>(next);
    // Calculate has no mouse-down of its own: the box's checks run.
    if (!button || button == cmdCalculate) return Pressing::Nothing;
    return button == cmdAccept ? Pressing::Accept : Pressing::BusyButton;
}

bool frmREAdjustTaxBill::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus-outs are handled; every event still goes on to QWidget.
    if (event->type() != QEvent::FocusOut) return QWidget::eventFilter(watched, event);
    const auto *fe = static_cast<QFocusEvent *>(event);
    // A message box or another window taking the focus is not leaving the box.
    QWidget *next = QApplication::focusWidget();
    if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason || !next ||
        !isAncestorOf(next))
        return QWidget::eventFilter(watched, event);
    // Pressing Accept still runs the assessment check, in accepting mode. Any other button except
    // Calculate skips it.
    const Pressing p = pressing(fe);
    auto *box = static_cast<QLineEdit *>(watched);
    // Leaving a box the collector did not change recomputes nothing.
    const bool changed = changedSinceSettled(box);
    if (box == txtBillNo) {
        if (p == Pressing::Nothing) txtBillNo_LostFocus();
    } else if (box == txtAssLand) {
        // The four assessment boxes are handled alike: each recomputes from the assessment when
        // left changed.
        if (p != Pressing::BusyButton && changed) assessmentLeft(box, p == Pressing::Accept);
    } else if (box == txtAssImpr) {
        if (p != Pressing::BusyButton && changed) assessmentLeft(box, p == Pressing::Accept);
    } else if (box == txtHSExclusion) {
        if (p != Pressing::BusyButton && changed) assessmentLeft(box, p == Pressing::Accept);
    } else if (box == txtFSExclusion) {
        if (p != Pressing::BusyButton && changed) assessmentLeft(box, p == Pressing::Accept);
    } else {
        // Every other watched box is treated as a face amount. A face box is recomputed only when
        // no button is being clicked.
        if (box->text().trimmed().isEmpty()) box->setText(QStringLiteral("$.00"));
        if (p == Pressing::Nothing && changedSinceSettled(box)) faceLeft(box);
    }
    return QWidget::eventFilter(watched, event);
}

void frmREAdjustTaxBill::assessmentLeft(QLineEdit *box, bool accepting)
{
    // The box the collector is being sent back to takes the focus from another.
    if (appState().FilledByQuery || busy_ || sendingBack_) return;
    // Judges the boxes with the one being left taken as typed. Only a good result recomputes.
    const AssessmentCheck typed = assessmentTyped(box);
    if (typed.ok()) {
        computeTaxFromAssessment();
        return;
    }
    // ACCEPT checks the boxes again and says so itself.
    if (accepting) return;
    tell(this, typed.message);
    // sendingBack_ is held across the focus move, so the focus-out the move causes returns at the
    // guard above.
    const formkit::Holding back(sendingBack_);
    wholeBoxes()[typed.box]->setFocus(Qt::OtherFocusReason);
}

void frmREAdjustTaxBill::faceLeft(QLineEdit *box)
{
    if (appState().FilledByQuery || busy_) return;
    // A readable amount is recomputed unless it is too large. Unreadable text is reported, and the
    // focus goes back to the box.
    if (parseTypedAmount(box->text())) {
        if (!refuseTooLarge(box)) computeTaxFromFaceAmounts();
        return;
    }
    tell(this, QStringLiteral("Amounts must be numeric"));
    box->setFocus(Qt::OtherFocusReason);
}

void frmREAdjustTaxBill::installmentChanged(int n)
{
    QLineEdit *box = txtPayment[n];
    // A blank box becomes "$.00" even while busy, and this does not mark the installments as
    // typed.
    if (box->text().trimmed().isEmpty()) {
        box->setText(QStringLiteral("$.00"));
        return;
    }
    if (appState().FilledByQuery || busy_) return;
    // Typed installments are checked for size only; they are not recomputed here.
    installmentsTyped_ = true;
    if (parseTypedAmount(box->text())) {
        refuseTooLarge(box);
        return;
    }
    tell(this, QStringLiteral("Payment #%1 Amount must be numeric").arg(n + 1));
    box->setFocus(Qt::OtherFocusReason);
}

void frmREAdjustTaxBill::cmdCalculate_Click()
{
    const bool wasBusy = busy_;
    recompute([&] {
        std::array<Money, 3> p;
        for (int n = 0; n < 3; ++n) p[n] = amountIn(txtPayment[n]);
        // Without the school ticked, the installments shown are redisplayed. Otherwise the school
        // edition splits the school total, and other editions take thirds of the municipal total.
        if (chkSchool->isChecked()) {
            if (edition_ == Edition::School) {
                // The school total, a paid installment kept as it stands.
                installments_ = splitInstallments(amountIn(txtSTotal), installmentState(),
                                                  settings_.rates.installmentPenalty());
                p = installments_.amount;
            } else {
                p = thirds(amountIn(txtTTotal));
            }
        }
        busy_ = true;
        showInstallments(p);
        if (chkSchool->isChecked()) installmentsTyped_ = false;
        // busy_ returns to what it was before, not to false. If the run throws, recompute clears
        // it instead.
        busy_ = wasBusy;
    });
}

// ---------------------------------------------------------------------------
// Buttons

void frmREAdjustTaxBill::cmdPaymentInfo_Click()
{
    busy_ = true;
    // With no bill there is nothing to show, and the focus still moves to the reason box.
    if (bill_) showPaymentInfo(this, bill_->master.value(QStringLiteral("BillNo")).toString(), NoHistory::Tell);
    txtReason->setFocus(Qt::OtherFocusReason);
    busy_ = false;
}

void frmREAdjustTaxBill::cmdPrintScreen_Click()
{
    busy_ = true;
    // busy_ covers the print, so focus changes during it start no recomputation.
    printScreen(this);
    busy_ = false;
}

void frmREAdjustTaxBill::CmdQuery_Click()
{
    busy_ = true;
    // The query window is opened with busy_ set, which keeps focus changes during the opening from
    // starting a recomputation.
    openWindow(QStringLiteral("frmREQueryTC"));
    busy_ = false;
}

void frmREAdjustTaxBill::cmdExit_Click() { closeWindow(this); }
