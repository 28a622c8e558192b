/*
 * Looks up one receipt by its number, fills read-only boxes with its account, payment and per-tax
 * amounts, and voids it on Accept through voidReceipt. Control runs from the receipt box, either
 * when it loses focus or when it reaches twelve characters, into txtRecnum_LostFocus. That method
 * stores the look-up in shown_ and enables Accept. cmdAccept_Click then builds a VoidRequest from
 * shown_, the typed reason and the void date. The busy_ flag, held by each button handler, keeps
 * the focus-out checks in eventFilter from running while a handler or its message boxes move the
 * focus. cmdClearScreen_Click empties every box and shown_, which returns the window to its
 * starting state.
 */
#include "frmREVoidReceipt.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "handoff.h"
#include "messages.h"
#include "reportoutput.h"
#include "twips.h"
#include "windows.h"

using formkit::Holding;
using namespace voiding;

namespace {
const char *const kTitle = "Void Receipt";
// The display format for the receipt's total and for every per-tax amount in the amounts group.
const QString kAmountPattern = QStringLiteral("$###,###,##0.00");

// Rewrites the text to capitals in place and accepts any input, so the receipt number box only
// ever holds upper case, whether the text is typed or pasted.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// One OK button; the window's title and a warning icon unless the caller passes others.
void warn(QWidget *w, const QString &text, const QString &title = QString::fromLatin1(kTitle),
          MsgIcon icon = MsgIcon::Warning)
{
    Messages::show(w, text, title, MsgButtons::Ok, icon);
}
} // namespace

// The one-argument form voids with UndistributedRefunds::Stamp, the same value refunds_ starts
// with.
frmREVoidReceipt::frmREVoidReceipt(QWidget *parent) : frmREVoidReceipt(UndistributedRefunds::Stamp, parent) {}

frmREVoidReceipt::frmREVoidReceipt(UndistributedRefunds refunds, QWidget *parent) : QWidget(parent), refunds_(refunds)
{
    setObjectName(QStringLiteral("frmREVoidReceipt"));
    setWindowTitle(QString::fromLatin1(kTitle));
    // Building must come first: load writes into lblTDisbnum and the amounts group, and sizeHint
    // only reflects controls that are already laid out.
    buildControls();
    // The window's own size, grown where the fonts need more room.
    resize(Twips::toPixels(9735, 7035).expandedTo(sizeHint()));
    // Reads the collector's settings and relabels the tax parts before the window is first shown.
    load();
}

void frmREVoidReceipt::buildControls()
{
    using formkit::label;
    readableShownBoxes(this);
    QFont bold = font();
    bold.setBold(true);
    // Builds a display-only box: bold, fixed width and disabled, so only a look-up can fill it and
    // the tab order skips it.
    const auto shownBox = [&](QWidget *parent, const char *name, int maxLength, int width) {
        QLineEdit *e = formkit::lineEdit(parent, QString::fromLatin1(name), maxLength);
        e->setFixedWidth(width);
        e->setFont(bold);
        e->setEnabled(false);
        return e;
    };

    lblRecnum = label(this, "lblRecnum", QStringLiteral("Receipt #:"));
    // Twelve characters matches the length at which txtRecnum_Change starts the look-up without
    // waiting for focus to leave.
    txtRecnum = formkit::lineEdit(this, QStringLiteral("txtRecnum"), 12);
    // The validator is parented to the box, so Qt deletes it along with the box.
    txtRecnum->setValidator(new UpperCase(txtRecnum));
    txtRecnum->setFixedWidth(110);
    lblReason = label(this, "lblReason", QStringLiteral("Reason:"));
    txtReason = formkit::lineEdit(this, QStringLiteral("txtReason"), 50);
    lblVDate = label(this, "lblVDate", QStringLiteral("Void Date:"));
    txtVDate = formkit::lineEdit(this, QStringLiteral("txtVDate"), 10);
    txtVDate->setFixedWidth(90);

    cmdAccept = formkit::button(this, QStringLiteral("cmdAccept"), QStringLiteral("&Accept"));
    {
        QFont f = cmdAccept->font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        cmdAccept->setFont(f);
    }
    cmdQuery = formkit::button(this, QStringLiteral("cmdQuery"), QStringLiteral("&Query"));
    cmdPrintScreen = formkit::button(this, QStringLiteral("cmdPrintScreen"), QStringLiteral("&Print Screen"));
    cmdClearScreen = formkit::button(this, QStringLiteral("cmdClearScreen"), QStringLiteral("Clea&r Screen"));
    cmdExit = formkit::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));

    fraAccountInfo = formkit::frame(this, QStringLiteral("fraAccountInfo"), QStringLiteral("Account Information"));
    txtControl = shownBox(fraAccountInfo, "txtControl", 6, 70);
    txtBillNo = shownBox(fraAccountInfo, "txtBillNo", 5, 60);
    txtAdjNo = shownBox(fraAccountInfo, "txtAdjNo", 2, 34);
    txtMap3 = shownBox(fraAccountInfo, "txtMap3", 5, 60);
    txtMap4 = shownBox(fraAccountInfo, "txtMap4", 3, 44);
    txtMap5 = shownBox(fraAccountInfo, "txtMap5", 5, 60);
    txtName = shownBox(fraAccountInfo, "txtName", 50, 330);
    {
        auto *g = new QGridLayout(fraAccountInfo);
        g->addWidget(label(fraAccountInfo, QStringLiteral("Control #:")), 0, 0);
        g->addWidget(txtControl, 0, 1);
        g->addWidget(label(fraAccountInfo, QStringLiteral("Bill #:")), 0, 2);
        g->addWidget(txtBillNo, 0, 3);
        g->addWidget(label(fraAccountInfo, QStringLiteral("Adj #:")), 0, 4);
        g->addWidget(txtAdjNo, 0, 5);
        auto *map = new QHBoxLayout;
        map->addWidget(txtMap3);
        map->addWidget(label(fraAccountInfo, QStringLiteral("-")));
        map->addWidget(txtMap4);
        map->addWidget(label(fraAccountInfo, QStringLiteral("-")));
        map->addWidget(txtMap5);
        map->addStretch();
        g->addWidget(label(fraAccountInfo, QStringLiteral("Map #:")), 1, 0);
        g->addLayout(map, 1, 1, 1, 5);
        g->addWidget(label(fraAccountInfo, QStringLiteral("Name:")), 2, 0);
        g->addWidget(txtName, 2, 1, 1, 5);
    }

    fraPaymentInfo = formkit::frame(this, QStringLiteral("fraPaymentInfo"), QStringLiteral("Payment Information"));
    txtDate = shownBox(fraPaymentInfo, "txtDate", 10, 90);
    // Right-aligned so that amounts of different lengths line up on their decimal points.
    txtAmount = shownBox(fraPaymentInfo, "txtAmount", 0, 110);
    txtAmount->setAlignment(Qt::AlignRight);
    formkit::fitAmounts(txtAmount);
    // Left empty here; a look-up fills it from tenderedText(overage).
    lblTendered = label(fraPaymentInfo, "lblTendered", QString());
    lblTendered->setFrameShape(QFrame::Box);
    lblTendered->setFont(bold);
    txtChecknum = shownBox(fraPaymentInfo, "txtChecknum", 80, 260);
    txtPayor = shownBox(fraPaymentInfo, "txtPayor", 50, 330);
    txtCDisbnum = shownBox(fraPaymentInfo, "txtCDisbnum", 6, 70);
    txtTDisbnum = shownBox(fraPaymentInfo, "txtTDisbnum", 6, 70);
    txtSDisbnum = shownBox(fraPaymentInfo, "txtSDisbnum", 6, 70);
    // Its caption is replaced in load by the municipality word from the settings.
    lblTDisbnum = label(fraPaymentInfo, "lblTDisbnum", QStringLiteral("Township Distribution #:"));
    {
        auto *g = new QGridLayout(fraPaymentInfo);
        g->addWidget(label(fraPaymentInfo, QStringLiteral("Date Received:")), 0, 0);
        g->addWidget(txtDate, 0, 1);
        g->addWidget(label(fraPaymentInfo, QStringLiteral("Amount:")), 0, 2);
        g->addWidget(txtAmount, 0, 3);
        g->addWidget(lblTendered, 1, 1, 1, 3);
        g->addWidget(label(fraPaymentInfo, QStringLiteral("Check #/ Cash:")), 2, 0);
        g->addWidget(txtChecknum, 2, 1, 1, 3);
        g->addWidget(label(fraPaymentInfo, QStringLiteral("Payor:")), 3, 0);
        g->addWidget(txtPayor, 3, 1, 1, 3);
        g->addWidget(label(fraPaymentInfo, QStringLiteral("County Distribution #:")), 4, 0);
        g->addWidget(txtCDisbnum, 4, 1);
        g->addWidget(label(fraPaymentInfo, QStringLiteral("School Distribution #:")), 4, 2);
        g->addWidget(txtSDisbnum, 4, 3);
        g->addWidget(lblTDisbnum, 5, 0);
        g->addWidget(txtTDisbnum, 5, 1);
    }

    amounts = buildAmountsGroup(this);

    auto *entry = new QHBoxLayout;
    entry->addWidget(lblRecnum);
    entry->addWidget(txtRecnum);
    entry->addWidget(lblReason);
    entry->addWidget(txtReason, 1);
    entry->addWidget(lblVDate);
    entry->addWidget(txtVDate);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdAccept, cmdQuery, cmdPrintScreen, cmdClearScreen, cmdExit}) buttons->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addLayout(entry);
    v->addWidget(fraAccountInfo);
    v->addWidget(fraPaymentInfo);
    v->addWidget(amounts.frame);
    v->addLayout(buttons);

    // Only the three entry boxes and Accept are chained; the display boxes are disabled and take
    // no focus.
    setTabOrder(txtRecnum, txtReason);
    setTabOrder(txtReason, txtVDate);
    setTabOrder(txtVDate, cmdAccept);
    // Only these two boxes have focus-out checks. eventFilter sends their FocusOut events to the
    // matching _LostFocus method.
    for (QLineEdit *e : {txtRecnum, txtVDate}) e->installEventFilter(this);
    // textChanged also fires on setText and clear, so programmatic changes to the box pass through
    // txtRecnum_Change too.
    connect(txtRecnum, &QLineEdit::textChanged, this, &frmREVoidReceipt::txtRecnum_Change);
    connect(cmdAccept, &QPushButton::clicked, this, &frmREVoidReceipt::cmdAccept_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmREVoidReceipt::cmdQuery_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmREVoidReceipt::cmdPrintScreen_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREVoidReceipt::cmdClearScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREVoidReceipt::cmdExit_Click);
}

void frmREVoidReceipt::load()
{
    // If reading fails, the window still opens with default-constructed settings_, and the labels
    // below use those defaults.
    try {
        settings_ = loadVoidSettings();
    } catch (const DbError &e) {
        warn(this, QStringLiteral("The collector's settings could not be read.\n\n%1").arg(QString::fromUtf8(e.what())),
             QString::fromLatin1(kTitle), MsgIcon::Critical);
    }
    // One word names the municipal body both in the distribution label and on tax part 3.
    const QString word = municipalityWord(settings_.btFlag);
    lblTDisbnum->setText(word + QStringLiteral(" Distribution #:"));
    // Part 2 is shown only when the county levies a named special tax; otherwise it stays as
    // buildAmountsGroup left it.
    if (!settings_.countySpecialName.isEmpty()) {
        amounts.partLabel[2]->setText(settings_.countySpecialName + QLatin1Char(':'));
        amounts.showPart(2, true);
    }
    amounts.showPart(1, settings_.library);
    if (!settings_.schoolSpecialName.isEmpty()) {
        amounts.partLabel[8]->setText(settings_.schoolSpecialName + QLatin1Char(':'));
        amounts.showPart(8, true);
    }
    amounts.partLabel[3]->setText(word + QLatin1Char(':'));
    // Special tax names fill the parts from 4 upward, in order: the first name goes to part 4, the
    // second to part 5.
    for (int n = 0; n < static_cast<int>(settings_.specialTaxNames.size()); ++n) {
        amounts.partLabel[4 + n]->setText(settings_.specialTaxNames[n] + QLatin1Char(':'));
        amounts.showPart(4 + n, true);
    }
    // Accept stays off until a look-up succeeds and enableAccept finds both the receipt number and
    // the void date filled.
    cmdAccept->setEnabled(false);
    busy_ = false;
}

void frmREVoidReceipt::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centres the window only on its first show; later shows keep wherever the user moved it.
    if (placed_) return;
    placed_ = true;
    formkit::riseAboveCentre(this, 390);
}

// Returns false in three cases: a handler holds busy_, the focus went outside this window, or a
// mouse click moved focus to a button. In the last case the button's own handler makes the same
// checks.
bool frmREVoidReceipt::checksMayRun(const QFocusEvent *event) const
{
    if (busy_) return false;
    QWidget *next = QApplication::focusWidget();
    // The window itself lost the focus (another window, a message box).
    if (!next || !isAncestorOf(next)) return false;
    // A button pressed with the mouse: its own handler decides.
    return !(event->reason() == Qt::MouseFocusReason && qobject_cast<QPushButton *>(next));
}

bool frmREVoidReceipt::eventFilter(QObject *watched, QEvent *event)
{
    // The filter never consumes the event. It only runs the check first and then passes the event
    // on unchanged.
    if (event->type() == QEvent::FocusOut && checksMayRun(static_cast<QFocusEvent *>(event))) {
        if (watched == txtRecnum) txtRecnum_LostFocus();
        else if (watched == txtVDate) txtVDate_LostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void frmREVoidReceipt::txtRecnum_Change()
{
    // A lone "*" empties the box. The clear fires textChanged again with empty text, and that
    // second call does nothing.
    if (txtRecnum->text().trimmed() == QLatin1String("*")) txtRecnum->clear();
    // Reaching the box's twelve-character limit starts the look-up at once, so a scanned or fully
    // typed number needs no Tab.
    if (txtRecnum->text().size() == 12) txtRecnum_LostFocus();
}

void frmREVoidReceipt::txtRecnum_LostFocus()
{
    // Skips the look-up while a handler is busy and when the box is blank, so tabbing through an
    // empty box shows no message.
    if (busy_ || txtRecnum->text().trimmed().isEmpty()) return;
    const QString title = QString::fromLatin1(kTitle);
    VoidLookup found;
    try {
        // The look-up is made for the application's current tax year.
        found = lookUpReceipt(txtRecnum->text(), appState().CurrentTaxYear);
    } catch (const DbError &e) {
        warn(this, QStringLiteral("The receipt could not be read.\n\n%1").arg(QString::fromUtf8(e.what())), title,
             MsgIcon::Critical);
        return;
    }
    // Every status other than Found warns and returns before shown_ is touched. NotOnFile and
    // AlreadyVoided clear the screen; IncompleteAdjustment closes the window.
    switch (found.status) {
    case LookupStatus::NotOnFile:
        warn(this, QStringLiteral("Receipt Number Not On File"));
        cmdClearScreen_Click();
        return;
    case LookupStatus::AlreadyVoided:
        warn(this, QStringLiteral("Receipt Has Already Been Voided on ") + toScreenDate(found.voidedOn));
        cmdClearScreen_Click();
        return;
    case LookupStatus::IncompleteAdjustment:
        warn(this,
             QStringLiteral("The system has detected an incomplete adjjustment change transaction. Please got to the "
                            "UTILITIES menu and run the VERIFY DATA INTEGRITY option to correct this issue."),
             QStringLiteral("Database Integrity Error"), MsgIcon::Critical);
        closeWindow(this);
        return;
    case LookupStatus::Found:
        break;
    }
    // The refund warnings are informational only: the look-up goes on and the receipt is shown
    // either way.
    if (found.refunds > 0) {
        if (found.refundsDistributed)
            warn(this, QStringLiteral("There are DISTRIBUTED REFUNDS with this receipt. Refunds will NOT be removed."),
                 title, MsgIcon::Critical);
        else
            warn(this, QStringLiteral("There are refunds with this receipt. Refunds will be removed."));
    }
    // shown_ is replaced only after a successful look-up, and cmdAccept_Click voids exactly this
    // receipt.
    shown_ = found;
    const VoidReceipt &r = found.receipt;
    txtControl->setText(r.control);
    txtBillNo->setText(r.billNo);
    txtAdjNo->setText(QString::number(r.adjNo));
    txtMap3->setText(r.map3);
    txtMap4->setText(r.map4);
    txtMap5->setText(r.map5);
    txtName->setText(r.name);
    txtDate->setText(toScreenDate(r.rDate));
    txtCDisbnum->setText(r.cDisbNum);
    txtTDisbnum->setText(r.tDisbNum);
    txtSDisbnum->setText(r.sDisbNum);
    txtPayor->setText(r.payor);
    txtChecknum->setText(r.checknum);
    // voidAmounts supplies both the receipt's total and its per-part amounts, so the total box and
    // the amounts group come from one calculation.
    const VoidAmounts a = voidAmounts(r);
    txtAmount->setText(formatNumber(a.amount, kAmountPattern));
    lblTendered->setText(tenderedText(r.overage));
    amounts.fill(a.part, kAmountPattern);
    // Accept follows the void-date box as it was before today's date goes in.
    enableAccept();
    txtVDate->setText(toScreenDate(Clock::today()));
    formkit::showStarts(this);
    // Focus moves to the reason box, which cmdAccept_Click requires to be non-blank.
    txtReason->setFocus(Qt::OtherFocusReason);
}

void frmREVoidReceipt::enableAccept()
{
    // Both boxes are trimmed first, so text made only of blanks leaves Accept disabled.
    cmdAccept->setEnabled(!txtVDate->text().trimmed().isEmpty() && !txtRecnum->text().trimmed().isEmpty());
}

void frmREVoidReceipt::txtVDate_LostFocus()
{
    if (busy_) return;
    // An unreadable date keeps the focus in the box, and Accept is not re-enabled until the date
    // parses.
    if (!parseTypedDate(txtVDate->text())) {
        warn(this, QStringLiteral("Invalid Date Voided"));
        txtVDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    enableAccept();
}

void frmREVoidReceipt::cmdAccept_Click()
{
    // Also guards calls made from outside the window, since this is a public slot: it does nothing
    // while Accept is off or before any look-up.
    if (!cmdAccept->isEnabled() || !shown_) return;
    Holding busy(busy_);
    // The reason and date are checked again here because a mouse click on Accept skips the
    // focus-out checks (see checksMayRun).
    if (txtReason->text().trimmed().isEmpty()) {
        warn(this, QStringLiteral("Reason must be specified"), QStringLiteral("Enter Reason"));
        txtReason->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::optional<QDate> voidDate = parseTypedDate(txtVDate->text());
    if (!voidDate) {
        warn(this, QStringLiteral("Invalid Date Voided"));
        txtVDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    VoidRequest request;
    // The number comes from the looked-up receipt, not from whatever the receipt box holds now.
    request.recnum = shown_->receipt.recnum;
    request.refunds = refunds_;
    request.reason = txtReason->text();
    request.voidDate = *voidDate;
    // The void date is the one typed in; the entry date is always today.
    request.entered = Clock::today();
    request.currentTaxYear = appState().CurrentTaxYear;
    const VoidResult result = voidReceipt(request);
    if (!result.ok()) {
        // Only an already-voided receipt clears the screen. For any other failure the screen stays
        // as it is, so the user can correct the input and press Accept again.
        if (result.error.startsWith(QStringLiteral("Receipt Has Already Been Voided"))) {
            warn(this, result.error);
            cmdClearScreen_Click();
        } else {
            warn(this, QStringLiteral("The receipt was NOT voided. Nothing has been written.\n\n%1").arg(result.error),
                 QString::fromLatin1(kTitle), MsgIcon::Critical);
        }
        return;
    }
    // Asks the query window, when it is loaded, to re-run its query so that it reflects the void.
    if (appState().QueryReceiptsLoaded) HandOff::call(findWindow(QStringLiteral("frmREQueryReceipts")), "Query_ReQuery");
    Messages::show(this, QStringLiteral("Receipt Voided"), QString::fromLatin1(kTitle));
    cmdClearScreen_Click();
}

void frmREVoidReceipt::cmdClearScreen_Click()
{
    // Holding busy_ keeps the focus moves below from running the void-date check on a now-empty
    // box.
    Holding busy(busy_);
    for (QLineEdit *e : {txtRecnum, txtReason, txtVDate, txtControl, txtBillNo, txtAdjNo, txtMap3, txtMap4, txtMap5,
                         txtName, txtDate, txtCDisbnum, txtTDisbnum, txtSDisbnum, txtPayor, txtChecknum, txtAmount})
        e->clear();
    lblTendered->clear();
    amounts.clear();
    // With shown_ empty, cmdAccept_Click does nothing until the next successful look-up.
    shown_.reset();
    cmdAccept->setEnabled(false);
    txtRecnum->setFocus(Qt::OtherFocusReason);
}

void frmREVoidReceipt::cmdQuery_Click()
{
    Holding busy(busy_);
    openWindow(QStringLiteral("frmREQueryReceipts"));
}

void frmREVoidReceipt::cmdPrintScreen_Click()
{
    Holding busy(busy_);
    printScreen(this);
}

void frmREVoidReceipt::cmdExit_Click()
{
    // busy_ is set here and never reset, so focus changes while the window closes run no checks.
    busy_ = true;
    closeWindow(this);
}
