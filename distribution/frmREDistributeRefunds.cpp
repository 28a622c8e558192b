/*
 * Refund-distribution window: on opening it looks up the next refund distribution id for the
 * current tax year and shows its number. Pressing the distribute button loads the undistributed
 * refunds once. For each refund it fills the display-only boxes and asks Yes, No or Cancel: Yes
 * distributes that refund under the id, No skips it and Cancel closes the window. A database error
 * while distributing stops the walk and leaves the window open; otherwise the window closes after
 * the last refund. RefundDisbID is set in Form_Load and read by the click handler, which stops
 * when it holds an error.
 */
#include "frmREDistributeRefunds.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "appstate.h"
#include "db.h"
#include "formkit.h"
#include "messages.h"
#include "twips.h"

using namespace distribution;

namespace {
const char *kTitle = "Distribute Refunds";

// The default is 8.25 points; the distribution number label and its box use 9.75.
QFont boldFont(const QWidget *w, double points = 8.25)
{
    QFont f = w->font();
    f.setBold(true);
    f.setPointSizeF(points);
    return f;
}
} // namespace

frmREDistributeRefunds::frmREDistributeRefunds(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREDistributeRefunds"));
    setWindowTitle(QString::fromLatin1(kTitle));
    resize(Twips::toPixels(9720, 5970));
    formkit::layoutFont(this);
    buildControls();
    formkit::riseAboveCentre(this, 390);
    Form_Load();
}

void frmREDistributeRefunds::buildControls()
{
    const QFont bold = boldFont(this);
    // Every box is built disabled, so the form only displays what showRefund puts in. A null tip
    // leaves the box without a tooltip.
    const auto shown = [](QWidget *parent, const char *name, int left, int top, int width, int maxLength,
                          const char *tip) {
        QLineEdit *e = formkit::box(parent, QString::fromLatin1(name), left, top, width, maxLength);
        if (tip) e->setToolTip(QString::fromLatin1(tip));
        e->setEnabled(false);
        return e;
    };
    formkit::label(this, QStringLiteral("Control #:"), 480, 240, 735)->setObjectName(QStringLiteral("lblControl"));
    txtControl = shown(this, "txtControl", 1320, 240, 735, 6, "Enter Control #");
    txtControl->setFont(bold);
    formkit::label(this, QStringLiteral("Map #:"), 2250, 240, 615, 255, Qt::AlignLeft)->setObjectName(QStringLiteral("lblMap"));
    txtMap3 = shown(this, "txtMap3", 2880, 240, 975, 5, "Enter Map #3");
    formkit::label(this, QStringLiteral("-"), 3840, 240, 135, 255, Qt::AlignHCenter);
    txtMap4 = shown(this, "txtMap4", 3960, 240, 615, 3, "Enter Map #4");
    formkit::label(this, QStringLiteral("-"), 4560, 240, 135, 255, Qt::AlignHCenter);
    txtMap5 = shown(this, "txtMap5", 4680, 240, 975, 5, "Enter Map #5");
    formkit::label(this, QStringLiteral("Bill #:"), 6000, 240, 495)->setObjectName(QStringLiteral("lblBillNo"));
    txtBillNo = shown(this, "txtBillNo", 6600, 240, 855, 20, "Enter Control #");
    formkit::label(this, QStringLiteral("Adj #:"), 7680, 240, 495)->setObjectName(QStringLiteral("lblAdjNo"));
    txtAdjNo = shown(this, "txtAdjNo", 8280, 240, 375, 2, "Enter Control #");
    QLabel *lblRecnum = formkit::label(this, QStringLiteral("Receipt #:"), 360, 720, 855);
    lblRecnum->setObjectName(QStringLiteral("lblRecnum"));
    // The receipt label and box are hidden but still receive each refund's receipt number in
    // showRefund. txtRecNumID next to them stays visible.
    lblRecnum->hide();
    txtRecnum = shown(this, "txtRecnum", 1320, 720, 1695, 12, "Enter Payment Date");
    txtRecnum->hide();
    txtRecNumID = shown(this, "txtRecNumID", 3120, 720, 375, 1, nullptr);
    for (QLineEdit *e : {txtBillNo, txtAdjNo, txtRecnum, txtRecNumID}) e->setFont(bold);

    fraRefundInfo = formkit::boldFrame(this, QStringLiteral("fraRefundInfo"), QStringLiteral("&Refund Information"));
    formkit::place(fraRefundInfo, 120, 1440, 9375, 3855);
    QWidget *f = fraRefundInfo;
    formkit::label(f, QStringLiteral("Refund Amount:"), 360, 480, 1320, 195)->setObjectName(QStringLiteral("lblRefund"));
    txtRefund = shown(f, "txtRefund", 1800, 480, 1215, 0, nullptr);
    formkit::fitAmounts(txtRefund);
    QLabel *lblDisbNum = new QLabel(QStringLiteral("REFUND DISTRIBUTION #:"), f);
    lblDisbNum->setObjectName(QStringLiteral("lblDisbNum"));
    lblDisbNum->setFont(boldFont(this, 9.75));
    formkit::place(lblDisbNum, 3960, 480, 2895, 255);
    txtDisbNum = shown(f, "txtDisbNum", 6960, 450, 495, 0, nullptr);
    txtDisbNum->setFont(boldFont(this, 9.75));
    formkit::label(f, QStringLiteral("Name:"), 1680, 1200, 615)->setObjectName(QStringLiteral("lblName"));
    txtName = shown(f, "txtName", 2400, 1200, 3255, 50, "Enter Name");
    formkit::label(f, QStringLiteral("Address 1:"), 1440, 1560, 855)->setObjectName(QStringLiteral("lblAddr1"));
    txtAddr1 = shown(f, "txtAddr1", 2400, 1560, 3255, 50, "Enter Address Line 1");
    formkit::label(f, QStringLiteral("Address 2:"), 1440, 1920, 855)->setObjectName(QStringLiteral("lblAddr2"));
    txtAddr2 = shown(f, "txtAddr2", 2400, 1920, 3255, 50, "Enter Address Line 2");
    formkit::label(f, QStringLiteral("City:"), 1920, 2280, 375)->setObjectName(QStringLiteral("lblCity"));
    txtCity = shown(f, "txtCity", 2400, 2280, 2535, 35, "Enter City");
    formkit::label(f, QStringLiteral("State:"), 1800, 2640, 495)->setObjectName(QStringLiteral("lblState"));
    cboState = new QComboBox(f);
    cboState->setObjectName(QStringLiteral("cboState"));
    cboState->setEditable(true);
    cboState->setToolTip(QStringLiteral("Enter State"));
    cboState->setEnabled(false);
    formkit::place(cboState, 2400, 2640, 615, 315);
    // Starts after the state box and grows toward the zip box, clear of both.
    formkit::label(f, QStringLiteral("Zipcode:"), 3015, 2640, 735, 255, Qt::AlignLeft)->setObjectName(QStringLiteral("lblZipCode"));
    txtZipCode = shown(f, "txtZipCode", 3840, 2640, 735, 5, "Enter Zip Code");
    formkit::label(f, QStringLiteral("-"), 4560, 2640, 135, 255, Qt::AlignHCenter);
    txtZipCode2 = shown(f, "txtZipCode2", 4680, 2640, 615, 4, "Enter Zip Code Extension");
    formkit::label(f, QStringLiteral("Reason for Refund:"), 840, 3360, 1455)->setObjectName(QStringLiteral("lblDesc1"));
    txtDesc1 = shown(f, "txtDesc1", 2400, 3360, 3255, 50, "Enter Name");
    cmDistributeRefunds = formkit::button(f, QStringLiteral("cmDistributeRefunds"), QStringLiteral("DISTRIBUTE REFUNDS"));
    formkit::place(cmDistributeRefunds, 6600, 1920, 2055, 735);
    cmdCancel = formkit::button(f, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    formkit::place(cmdCancel, 7080, 2880, 1140, 390);
    // The distribution number label and box are skipped so they keep the 9.75-point bold font set
    // above.
    for (QWidget *w : f->findChildren<QWidget *>())
        if (w != lblDisbNum && w != txtDisbNum) formkit::plainFont(w);
    // This has to run after the plain-font pass, which would otherwise undo the bold on these two
    // boxes.
    for (QLineEdit *e : {txtRefund, txtDesc1}) e->setFont(bold);
    cmDistributeRefunds->setFont(font());
    // This comes after setFont, so any sizing works from the button's final font.
    formkit::growToText(cmDistributeRefunds);

    connect(cmDistributeRefunds, &QPushButton::clicked, this, [this] { cmDistributeRefunds_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmREDistributeRefunds::Form_Load()
{
    taxYear_ = appState().CurrentTaxYear;
    try {
        // If nextRefundDisbId throws DbError, the message is kept in RefundDisbID with an empty id
        // instead of being shown here. The distribute button reports it later.
        RefundDisbID = nextRefundDisbId(taxYear_);
    } catch (const DbError &e) {
        RefundDisbID = NextRefundId{QString(), QString::fromUtf8(e.what())};
    }
    // The shown number is the two characters from index 4 of the id. An empty id after a failed
    // lookup leaves the box empty.
    txtDisbNum->setText(RefundDisbID.id.mid(4, 2));
}

void frmREDistributeRefunds::keyPressEvent(QKeyEvent *event)
{
    // Only Escape is handled here, as Cancel; Enter and every other key go to QWidget.
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmREDistributeRefunds::cmdCancel_Click() { close(); }

// Fills every display box from one refund. adjNo and recnumId are numbers turned into text, the
// amount goes through toPlain, and the state is set as the editable combo's text.
void frmREDistributeRefunds::showRefund(const RefundToDistribute &r)
{
    txtControl->setText(r.control);
    txtMap3->setText(r.map3);
    txtMap4->setText(r.map4);
    txtMap5->setText(r.map5);
    txtBillNo->setText(r.billNo);
    txtAdjNo->setText(QString::number(r.adjNo));
    txtRecnum->setText(r.recnum);
    txtRecNumID->setText(QString::number(r.recnumId));
    txtRefund->setText(r.refund.toPlain());
    txtName->setText(r.name);
    txtAddr1->setText(r.addr1);
    txtAddr2->setText(r.addr2);
    txtCity->setText(r.city);
    cboState->setEditText(r.state);
    txtZipCode->setText(r.zip);
    txtZipCode2->setText(r.zip2);
    txtDesc1->setText(r.reason);
    formkit::showStarts(this);
}

void frmREDistributeRefunds::cmDistributeRefunds_Click()
{
    const QString title = QString::fromLatin1(kTitle);
    // A failed id lookup from Form_Load stops here, before any refunds are read.
    if (!RefundDisbID.ok()) {
        Messages::show(this, RefundDisbID.error, title, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    QList<RefundToDistribute> refunds;
    try {
        // The list is read once per click, and refunds are taken in the order it returns them.
        refunds = undistributedRefunds(taxYear_);
    } catch (const DbError &e) {
        Messages::show(this, QString::fromUtf8(e.what()), title, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // The same id and shown number serve every refund in this walk.
    const QString number = RefundDisbID.id.mid(4, 2);
    for (const RefundToDistribute &r : refunds) {
        // The boxes are filled before asking, so they show the refund the question is about.
        showRefund(r);
        const MsgResult answer =
            Messages::show(this, QStringLiteral("Do you want to distribute this refund?"), title, MsgButtons::YesNoCancel);
        if (answer == MsgResult::Yes) {
            try {
                // Each Yes writes at once. A later Cancel or error leaves refunds that were
                // already distributed as they are.
                distributeRefund(taxYear_, r.recnum, r.recnumId, RefundDisbID.id);
            } catch (const DbError &e) {
                Messages::show(this, QStringLiteral("The refund was NOT distributed. ") + QString::fromUtf8(e.what()),
                               title, MsgButtons::Ok, MsgIcon::Critical);
                // Returning here leaves the window open, and no refunds after this one are
                // offered.
                return;
            }
            Messages::show(this, QStringLiteral("Refund Distributed in Refund Distribution # ") + number + '.', title);
        } else if (answer == MsgResult::No) {
            Messages::show(this, QStringLiteral("Refund NOT Distributed!"), title, MsgButtons::Ok, MsgIcon::Warning);
        } else {
            Messages::show(this, QStringLiteral("Refund Distribution CANCELLED!"), title, MsgButtons::Ok,
                           MsgIcon::Warning);
            // Cancel ends the walk and closes the window, while No only skips this refund.
            close();
            return;
        }
    }
    // This message also appears at once when the list came back empty.
    Messages::show(this, QStringLiteral("There are no more refunds to distribute."), title);
    close();
}
