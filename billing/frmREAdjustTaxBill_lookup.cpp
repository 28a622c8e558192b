// The adjustment window's look-up: a bill through its versions and address
// rows, and how a bill row shows.
#include "frmREAdjustTaxBill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include "appstate.h"
#include "billrow.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "messages.h"
#include "payments/paymentinfo.h"
#include "windows.h"

using namespace adjust;

namespace {
// Caption for this look-up's messages; the refund question uses its own caption instead.
const char *const kTitle = "Adjust Tax Bill";
const QString kBoxPattern = QStringLiteral("$###,###,###.00");

// Amount boxes show money with a dollar sign, grouped thousands and two decimals.
QString moneyText(Money m) { return formatNumber(m, kBoxPattern); }
QString title() { return QString::fromLatin1(kTitle); }

// Every call shows a single OK button; the caption defaults to the window title and the icon to
// none.
void tell(QWidget *parent, const QString &text, const QString &caption = title(), MsgIcon icon = MsgIcon::None)
{
    Messages::show(parent, text, caption, MsgButtons::Ok, icon);
}

// A stored number without a pattern: 1500 and 123.4.
QString plainNumber(const QVariant &v)
{
    // A null value gives an empty box. Four decimals are written, then trailing zeros and a bare
    // point are cut while a point remains: 1500 becomes "1500.0000" then "1500", and 123.4 becomes
    // "123.4000" then "123.4"; the zeros of "1500" stay because the point is already gone.
    if (v.isNull()) return {};
    QString s = QString::number(v.toDouble(), 'f', 4);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) s.chop(1);
    return s;
}

QString column(const QSqlRecord &row, const char *name)
{
    // Text of a named column with surrounding blanks removed; a column the row lacks gives an
    // empty string.
    return row.value(QString::fromLatin1(name)).toString().trimmed();
}

} // namespace

// ---------------------------------------------------------------------------
// Showing a bill

void frmREAdjustTaxBill::showBillRow(const QSqlRecord &row, bool version)
{
    showAddressRow(row); // the bill row carries the same owner columns
    // showAddressRow leaves busy_ false on return, so it is raised again for the rest of the
    // filling, which keeps txtBillNo_LostFocus, which tests it, from starting a look-up meanwhile.
    busy_ = true;
    txtControl->setText(row.value(QStringLiteral("Control")).toString());
    txtMap3->setText(column(row, "Map3"));
    txtMap4->setText(column(row, "Map4"));
    txtMap5->setText(column(row, "Map5"));
    txtDesc1->setText(column(row, "Desc1"));
    txtDesc2->setText(column(row, "Desc2"));
    txtDesc3->setText(column(row, "Desc3"));
    txtDeedBook->setText(column(row, "DeedBook"));
    txtDeedPage->setText(column(row, "DeedPage"));
    cboLandUse->setEditText(column(row, "LandUse"));
    landUseDesc_ = column(row, "LDesc");
    txtAcreage->setText(column(row, "Acreage"));

    const QVariant land = row.value(QStringLiteral("Assland")), impr = row.value(QStringLiteral("AssImpr")),
                   total = row.value(QStringLiteral("AssTotal"));
    // A row whose land and improvement sum to zero but whose total is nonzero shows that total in
    // the land box, e.g. land 0, improvement 0, total 8000 gives land "8000" and total "8000".
    const bool onlyTotal = land.toLongLong() + impr.toLongLong() == 0 && total.toLongLong() != 0;
    txtAssLand->setText(plainNumber(onlyTotal ? total : land));
    txtAssImpr->setText(plainNumber(impr));
    txtAssTotal->setText(plainNumber(total));
    txtHSExclusion->setText(plainNumber(row.value(QStringLiteral("HSExclusion"))));
    txtFSExclusion->setText(plainNumber(row.value(QStringLiteral("FSExclusion"))));
    // The exclusion face goes through Money rather than plainNumber, so it shows as plain money
    // text.
    formkit::setBoxText(txtExcFace, Money::fromDb(row.value(QStringLiteral("ExcFace"))).toPlain());
    settle({txtAssLand, txtAssImpr, txtHSExclusion, txtFSExclusion});
    // Only version rows fill the adjustment number; the master row leaves that box as it was.
    if (version) txtAdjNo->setText(row.value(QStringLiteral("AdjNo")).toString());
    showBillAmounts(row);
    // A change of the tick recomputes the ticked portions from the assessment.
    chkHFFlag->setChecked(column(row, "HFFlag") == QLatin1String("A"));
    formkit::showStarts(this);
    busy_ = false;
}

void frmREAdjustTaxBill::showAddressRow(const QSqlRecord &row)
{
    busy_ = true;
    txtName->setText(column(row, "Name"));
    txtCoOwner->setText(column(row, "CoOwner"));
    txtAddr1->setText(column(row, "Addr1"));
    txtAddr2->setText(column(row, "Addr2"));
    txtCity->setText(column(row, "City"));
    cboState->setEditText(column(row, "State"));
    txtZipCode->setText(column(row, "ZipCode"));
    txtZipCode2->setText(column(row, "ZipCode2"));
    formkit::showStarts(this);
    busy_ = false;
}

void frmREAdjustTaxBill::showBillAmounts(const QSqlRecord &row)
{
    // Each part takes three consecutive entries of the amounts; only the first of each, at index 3
    // × part, is shown as its face, so part 2 reads entry 6.
    const FundAmounts a = amountsOf(row);
    std::array<Money, kParts> faces{};
    for (int part = 0; part < kParts; ++part) faces[part] = a[3 * part];
    // The body and grand totals are worked from the faces, not read from stored total columns.
    showAmounts(faces, bodyTotals(faces));
    showInstallments({Money::fromDb(row.value(QStringLiteral("Payment1"))),
                      Money::fromDb(row.value(QStringLiteral("Payment2"))),
                      Money::fromDb(row.value(QStringLiteral("Payment3")))});
}

void frmREAdjustTaxBill::showAmounts(const std::array<Money, kParts> &faces, const BodyTotals &sums)
{
    for (int part = 0; part < kParts; ++part) faceBoxes[part]->setText(moneyText(faces[part]));
    txtCTotal->setText(moneyText(sums.county));
    txtTTotal->setText(moneyText(sums.twp));
    txtSTotal->setText(moneyText(sums.school));
    txtTotal->setText(moneyText(sums.grand));
    settleFaces();
}

void frmREAdjustTaxBill::showInstallments(const std::array<Money, 3> &amounts)
{
    // One box per installment, in column order Payment1 to Payment3.
    for (int n = 0; n < 3; ++n) txtPayment[n]->setText(moneyText(amounts[n]));
}

// ---------------------------------------------------------------------------
// The look-up

void frmREAdjustTaxBill::txtBillNo_LostFocus()
{
    // Does nothing while the window itself is filling boxes, and nothing for a blank bill number.
    if (busy_) return;
    if (txtBillNo->text().trimmed().isEmpty()) return;
    busy_ = true;
    // Reformatted to the "####0" pattern while busy_ is raised; lookUp's result is not used here.
    txtBillNo->setText(FormatRightJustified(txtBillNo->text().trimmed(), QStringLiteral("####0")));
    busy_ = false;
    lookUp();
}

bool frmREAdjustTaxBill::lookUp()
{
    // Reset on every look-up; each adjustment version found raises it to one past its AdjNo, so
    // versions 1 and 2 leave it at 3.
    nextAdjNo_ = 1;
    const QString billNo = txtBillNo->text();
    BillVersions found;
    try {
        found = lookUpBill(billNo);
    } catch (const DbError &e) {
        // A read failure leaves the screen and bill_ as they were.
        tell(this, QStringLiteral("The bill could not be read.\n\n%1").arg(QString::fromUtf8(e.what())), title(),
             MsgIcon::Critical);
        return false;
    }
    // An unknown bill number also clears the screen.
    if (found.status == Found::NotOnFile) {
        tell(this, QStringLiteral("Bill Number Not On File"), title(), MsgIcon::Warning);
        cmdClearScreen_Click();
        return false;
    }
    const bool adjusted = column(found.master, "AdjFlag") == QLatin1String("A");
    const bool readdressed = column(found.master, "CAddrFlag") == QLatin1String("A");
    // Stored amounts whose totals pass the range of Money: the bill is not shown.
    const auto cannotShow = [this](const MoneyOverflow &e) {
        tell(this, QStringLiteral("The bill could not be read.\n\n%1").arg(QString::fromUtf8(e.what())), title(),
             MsgIcon::Critical);
        bill_.reset();
        cmdClearScreen_Click();
        return false;
    };
    bill_ = found;
    try {
        showBillRow(found.master, false);
    } catch (const MoneyOverflow &e) {
        return cannotShow(e);
    }
    // Told after the master row is on screen, so the user first sees the bill as originally
    // issued.
    if (adjusted || readdressed)
        tell(this, adjusted ? QStringLiteral("Original Bill Before Adjustment")
                            : QStringLiteral("Original Bill Before Address Change"));
    // An inconsistent chain closes the window; the zero-delay timer defers the close until control
    // is back in the event loop, after lookUp has returned.
    const auto integrityStop = [this](BillLookup status) {
        showIntegrityStop(this, status);
        bill_.reset();
        QTimer::singleShot(0, this, [this] { closeWindow(this); });
        return false;
    };
    if (adjusted) {
        // The incomplete statuses are acted on only when the master's matching flag is "A".
        if (found.status == Found::IncompleteAdjustment) return integrityStop(BillLookup::IncompleteAdjustment);
        // Versions are shown one after another, each over the last with a message between, so the
        // final version is what stays on screen.
        for (const QSqlRecord &v : found.versions) {
            try {
                showBillRow(v, true);
            } catch (const MoneyOverflow &e) {
                return cannotShow(e);
            }
            nextAdjNo_ = v.value(QStringLiteral("AdjNo")).toInt() + 1;
            tell(this, QStringLiteral("Adjustment Encountered"));
        }
    }
    if (readdressed) {
        if (found.status == Found::IncompleteAddress) return integrityStop(BillLookup::IncompleteAddress);
        // Address rows replace only the name and address boxes, one at a time with a message after
        // each.
        for (const QSqlRecord &a : found.addresses) {
            showAddressRow(a);
            tell(this, QStringLiteral("Address Change Encountered"));
        }
    }
    showPaymentInfo(this, found.master.value(QStringLiteral("BillNo")).toString(), NoHistory::Silent);

    // Refund state is reset on every look-up before it is decided again.
    createRefund_ = false;
    portionRefund_ = {};
    const QSqlRecord &m = found.master;
    const std::array<QString, 3> flags = {column(m, "CPayFlag"), column(m, "TPayFlag"), column(m, "SPayFlag")};
    // A body paid by installments is paid in full only with all three paid.
    const std::array<bool, 3> paid = {portionPaidInFull(m, CountyBody), portionPaidInFull(m, TwpBody),
                                      portionPaidInFull(m, SchoolBody)};
    const std::array<bool, 3> levied = {levied_.countyBody, levied_.twpBody, levied_.schoolBody};
    // Settled when every levied body is paid in full; bodies not levied are ignored, so a bill
    // with no levied body also counts as settled. County levied and paid, township not levied,
    // school levied and unpaid gives false.
    bool settled = true;
    for (int body = 0; body < 3; ++body) settled = settled && (!levied[body] || paid[body]);
    if (settled) {
        if (Messages::show(this,
                           QStringLiteral("This account has already been paid in full. Do you want to continue and "
                                          "create a refund?"),
                           QStringLiteral("Adjust A Tax Bill"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
            cmdClearScreen_Click();
            return false;
        }
        createRefund_ = true;
        // Each body is marked for refund when its pay flag column is nonblank.
        for (int body = 0; body < 3; ++body) portionRefund_[body] = !flags[body].isEmpty();
    }
    installmentsTyped_ = false;

    busy_ = true;
    // Once a bill is on screen the bill number box and the query command are disabled.
    txtBillNo->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{txtAssLand, txtAssImpr, txtReason, chkPrintBillCT,
                                                       chkPrintBillSC, chkHFFlag})
        w->setEnabled(true);
    for (int body = 0; body < 3; ++body) {
        if (!levied[body]) continue;
        // Without a refund, a paid body's portion is unticked; the boxes of bodies not levied are
        // left as they are.
        if (!createRefund_ && paid[body]) portionBoxes[body]->setChecked(false);
        portionBoxes[body]->setEnabled(true);
    }
    // Amount boxes open for every ticked portion, including one ticked before this look-up.
    for (int body = 0; body < 3; ++body)
        if (portionBoxes[body]->isChecked()) setAmountBoxesEnabled(body, true);
    if (chkSchool->isChecked()) {
        // With the school portion ticked, an installment box is editable only while its pay flag
        // column is blank.
        const char *instFlags[] = {"Pay1Flag", "Pay2Flag", "Pay3Flag"};
        for (int n = 0; n < 3; ++n) txtPayment[n]->setEnabled(column(m, instFlags[n]).isEmpty());
    }
    for (QWidget *w : {static_cast<QWidget *>(cmdCalculate), static_cast<QWidget *>(cmdAccept),
                       static_cast<QWidget *>(cmdPaymentInfo)})
        w->setEnabled(true);
    CmdQuery->setEnabled(false);
    txtAssLand->setFocus(Qt::OtherFocusReason);
    busy_ = false;
    return true;
}

