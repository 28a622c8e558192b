/*
 * Finds a stored receipt by its number, shows its fields read-only and prints duplicate copies of
 * it. The constructor builds the boxes, all disabled except the receipt number, then loads the
 * collector's settings, which decide which tax parts appear and how they are labelled. A look-up
 * runs when the number reaches 12 characters, when focus moves from it to another control in this
 * window, or when txtRecnum_LostFocus is called. A receipt that is found fills the screen and
 * records its number in shown_, which is what enables PRINT. Handlers that move focus or clear
 * boxes hold busy_, and every look-up path skips while busy_ is true.
 */
#include "frmREReprintReceipt.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "messages.h"
#include "receiptprint.h"
#include "reportoutput.h"
#include "twips.h"
#include "void_engine.h"
#include "windows.h"

using formkit::Holding;
using namespace reprint;

namespace {
const QString kAmountPattern = QStringLiteral("$###,###,###.00");

// Turns typed letters to upper case in place and never rejects input, so typed receipt numbers
// appear in capitals.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The box is editable so setEditText can show any stored state without a list of items, and it is
// disabled because the screen is read-only.
QComboBox *stateBox(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setEnabled(false);
    c->setFixedWidth(60);
    return c;
}
} // namespace

frmREReprintReceipt::frmREReprintReceipt(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREReprintReceipt"));
    setWindowTitle(QStringLiteral("Reprint A Receipt"));
    resize(Twips::toPixels(11300, 9550));
    buildControls();
    load();
}

void frmREReprintReceipt::buildControls()
{
    using formkit::label;
    readableShownBoxes(this);
    // Each data box below is made through this helper and disabled; a width of 0 leaves the size
    // to the layout.
    const auto box = [](QWidget *parent, const char *name, int width) {
        QLineEdit *e = formkit::lineEdit(parent, QString::fromLatin1(name));
        e->setEnabled(false);
        if (width > 0) e->setFixedWidth(width);
        return e;
    };
    // The 12 here matches the length at which txtRecnum_Change runs the look-up by itself.
    txtRecnum = formkit::lineEdit(this, QStringLiteral("txtRecnum"), 12);
    txtRecnum->setValidator(new UpperCase(txtRecnum));
    txtRecnum->setFixedWidth(110);
    txtCPayFlag = box(this, "txtCPayFlag", 24);
    txtTPayFlag = box(this, "txtTPayFlag", 24);
    txtSPayFlag = box(this, "txtSPayFlag", 24);
    auto *top = new QHBoxLayout;
    top->addWidget(label(this, QStringLiteral("Receipt #:")));
    top->addWidget(txtRecnum);
    top->addSpacing(20);
    for (auto [caption, e] : {std::pair{"County Pd:", txtCPayFlag}, std::pair{"T/B/C Pd:", txtTPayFlag},
                              std::pair{"School Pd:", txtSPayFlag}}) {
        top->addWidget(label(this, QString::fromLatin1(caption)));
        top->addWidget(e);
    }
    top->addStretch();

    fraAccountInfo = formkit::frame(this, QStringLiteral("fraAccountInfo"), QStringLiteral("Account Information"));
    txtControl = box(fraAccountInfo, "txtControl", 70);
    lblTwpBoro = label(fraAccountInfo, "lblTwpBoro", QString());
    lblTwpBoro->setFrameShape(QFrame::Box);
    lblTwpBoro->setMinimumWidth(200);
    txtMap3 = box(fraAccountInfo, "txtMap3", 60);
    txtMap4 = box(fraAccountInfo, "txtMap4", 44);
    txtMap5 = box(fraAccountInfo, "txtMap5", 60);
    {
        auto *h = new QHBoxLayout(fraAccountInfo);
        h->addWidget(label(fraAccountInfo, QStringLiteral("Control #:")));
        h->addWidget(txtControl);
        h->addWidget(lblTwpBoro);
        h->addWidget(label(fraAccountInfo, QStringLiteral("Map #:")));
        h->addWidget(txtMap3);
        h->addWidget(label(fraAccountInfo, QStringLiteral("-")));
        h->addWidget(txtMap4);
        h->addWidget(label(fraAccountInfo, QStringLiteral("-")));
        h->addWidget(txtMap5);
        h->addStretch();
    }

    fraAddress = formkit::frame(this, QStringLiteral("fraAddress"), QStringLiteral("Property Description"));
    txtName = box(fraAddress, "txtName", 0);
    txtCoOwner = box(fraAddress, "txtCoOwner", 0);
    txtAddr1 = box(fraAddress, "txtAddr1", 0);
    txtAddr2 = box(fraAddress, "txtAddr2", 0);
    txtCity = box(fraAddress, "txtCity", 0);
    cboState = stateBox(fraAddress, "cboState");
    txtZipCode = box(fraAddress, "txtZipCode", 60);
    txtZipCode2 = box(fraAddress, "txtZipCode2", 50);
    txtDesc1 = box(fraAddress, "txtDesc1", 0);
    txtDesc2 = box(fraAddress, "txtDesc2", 0);
    txtDesc3 = box(fraAddress, "txtDesc3", 0);
    txtAssLand = box(fraAddress, "txtAssLand", 100);
    txtAssImpr = box(fraAddress, "txtAssImpr", 100);
    for (QLineEdit *e : {txtAssLand, txtAssImpr}) formkit::fitNumbers(e, QLatin1String(formkit::kLargestWhole));

    fraPaymentInfo = formkit::frame(this, QStringLiteral("fraPaymentInfo"), QStringLiteral("Payment &Information"));
    txtPayor = box(fraPaymentInfo, "txtPayor", 0);
    txtPAddr1 = box(fraPaymentInfo, "txtPAddr1", 0);
    txtPAddr2 = box(fraPaymentInfo, "txtPAddr2", 0);
    txtPCity = box(fraPaymentInfo, "txtPCity", 0);
    cboPState = stateBox(fraPaymentInfo, "cboPState");
    txtPZipCode = box(fraPaymentInfo, "txtPZipCode", 60);
    txtPZipCode2 = box(fraPaymentInfo, "txtPZipCode2", 50);
    txtChecknum = box(fraPaymentInfo, "txtChecknum", 0);
    txtAmount = box(fraPaymentInfo, "txtAmount", 110);
    txtAmount->setAlignment(Qt::AlignRight);
    formkit::fitAmounts(txtAmount);
    txtCDisbnum = box(fraPaymentInfo, "txtCDisbnum", 70);
    txtTDisbnum = box(fraPaymentInfo, "txtTDisbnum", 70);
    txtSDisbnum = box(fraPaymentInfo, "txtSDisbnum", 70);
    lblTendered = label(fraPaymentInfo, "lblTendered", QString());
    lblTendered->setFrameShape(QFrame::Box);

    // Builds a two-column grid of caption and widget, one row per pair in the given order, and
    // returns it so the caller can add rows below.
    const auto rows = [](QGroupBox *frame, std::initializer_list<std::pair<const char *, QWidget *>> items) {
        auto *g = new QGridLayout(frame);
        int row = 0;
        for (const auto &[caption, w] : items) {
            g->addWidget(formkit::label(frame, QString::fromLatin1(caption)), row, 0);
            g->addWidget(w, row++, 1);
        }
        return g;
    };
    // Puts state, zip and zip extension together so they fill the single "State:" row of the grid.
    const auto placeLine = [](QWidget *frame, QComboBox *state, QLineEdit *zip, QLineEdit *zip2) {
        auto *w = new QWidget(frame);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(state);
        h->addWidget(formkit::label(w, QStringLiteral("Zipcode:")));
        h->addWidget(zip);
        h->addWidget(formkit::label(w, QStringLiteral("-")));
        h->addWidget(zip2);
        h->addStretch();
        return w;
    };
    rows(fraAddress, {{"Name:", txtName}, {"Co Owner:", txtCoOwner}, {"Address 1:", txtAddr1}, {"Address 2:", txtAddr2},
                      {"City:", txtCity}, {"State:", placeLine(fraAddress, cboState, txtZipCode, txtZipCode2)},
                      {"Description 1:", txtDesc1}, {"Description 2:", txtDesc2}, {"Description 3:", txtDesc3},
                      {"Assessed Land:", txtAssLand}, {"Assessed Impr:", txtAssImpr}});
    QGridLayout *pay = rows(fraPaymentInfo, {{"Payor:", txtPayor}, {"Address 1:", txtPAddr1}, {"Address 2:", txtPAddr2},
                                             {"City:", txtPCity},
                                             {"State:", placeLine(fraPaymentInfo, cboPState, txtPZipCode, txtPZipCode2)},
                                             {"Check #/ Cash:", txtChecknum}, {"PAYMENT AMOUNT:", txtAmount},
                                             {"County Dist. #:", txtCDisbnum}, {"T/B/C Dist. #:", txtTDisbnum},
                                             {"School Dist. #:", txtSDisbnum}});
    // The tendered label takes a new row under the last pair, spanning both columns.
    pay->addWidget(lblTendered, pay->rowCount(), 0, 1, 2);

    amounts = buildAmountsGroup(this);
    // County, Twp and School start hidden; load() sets all three again from their mill rates, so
    // each shows only when its rate is non-zero.
    amounts.showPart(0, false);
    amounts.showPart(3, false);
    amounts.showPart(7, false);

    cmdPrint = formkit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&PRINT"));
    cmdPrintScreen = formkit::button(this, QStringLiteral("cmdPrintScreen"), QStringLiteral("Pr&int Screen"));
    cmdQuery = formkit::button(this, QStringLiteral("cmdQuery"), QStringLiteral("&Query"));
    cmdClearScreen = formkit::button(this, QStringLiteral("cmdClearScreen"), QStringLiteral("Clea&r Screen"));
    cmdExit = formkit::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdPrint, cmdPrintScreen, cmdQuery, cmdClearScreen, cmdExit}) buttons->addWidget(b);

    auto *middle = new QHBoxLayout;
    middle->addWidget(fraAddress);
    middle->addWidget(fraPaymentInfo);
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(fraAccountInfo);
    v->addLayout(middle);
    v->addWidget(amounts.frame);
    v->addLayout(buttons);

    // eventFilter receives txtRecnum's focus-out events; textChanged runs the look-up when the
    // number reaches full length.
    txtRecnum->installEventFilter(this);
    connect(txtRecnum, &QLineEdit::textChanged, this, &frmREReprintReceipt::txtRecnum_Change);
    connect(cmdPrint, &QPushButton::clicked, this, &frmREReprintReceipt::cmdPrint_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmREReprintReceipt::cmdPrintScreen_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmREReprintReceipt::cmdQuery_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREReprintReceipt::cmdClearScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREReprintReceipt::cmdExit_Click);
}

void frmREReprintReceipt::load()
{
    // If the settings cannot be read, the message is shown and the window carries on with
    // settings_ as it was.
    try {
        settings_ = loadReprintSettings();
    } catch (const DbError &e) {
        Messages::show(this, QStringLiteral("The collector's settings could not be read.\n\n%1").arg(QString::fromUtf8(e.what())),
                       QStringLiteral("Reprint Receipt"), MsgButtons::Ok, MsgIcon::Critical);
    }
    const ReprintSettings &s = settings_;
    amounts.showPart(0, s.countyMills != 0);
    amounts.showPart(1, s.libraryMills != 0);
    // A part is renamed only when it is in use, so an unused part keeps the caption it was built
    // with.
    if (s.countySpecialMills != 0) amounts.partLabel[2]->setText(s.countySpecialName + QLatin1Char(':'));
    amounts.showPart(2, s.countySpecialMills != 0);
    // The Twp caption is set even when that part stays hidden; showReceipt sets it again for each
    // receipt.
    amounts.partLabel[3]->setText(voiding::municipalityWord(s.btFlag) + QLatin1Char(':'));
    amounts.showPart(3, s.twpMills != 0);
    // Each special tax name labels and shows one part from 4 on, in stored order. With two names,
    // parts 4 and 5 show and part 6 is left as built.
    for (int n = 0; n < static_cast<int>(s.specialTaxNames.size()); ++n) {
        amounts.partLabel[4 + n]->setText(s.specialTaxNames[n] + QLatin1Char(':'));
        amounts.showPart(4 + n, true);
    }
    amounts.showPart(7, s.schoolMills != 0);
    if (!s.schoolSpecialName.isEmpty()) amounts.partLabel[8]->setText(s.schoolSpecialName + QLatin1Char(':'));
    amounts.showPart(8, !s.schoolSpecialName.isEmpty());
    // Until a receipt is shown only Query can be used, not PRINT.
    cmdQuery->setEnabled(true);
    cmdPrint->setEnabled(false);
    busy_ = false;
}

// Tabbing from the number to another box of this window runs the look-up. Clicking PRINT or Exit
// with the mouse, or switching to another window, does not, so the clicked button's handler acts
// alone. The event is then handed to the base filter.
bool frmREReprintReceipt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtRecnum && event->type() == QEvent::FocusOut && !busy_) {
        const auto *fe = static_cast<QFocusEvent *>(event);
        QWidget *next = QApplication::focusWidget();
        // The focus left for another window, or a button pressed with the
        // mouse runs its own handler: no look-up.
        const bool elsewhere = !next || !isAncestorOf(next);
        const bool button = fe->reason() == Qt::MouseFocusReason && qobject_cast<QPushButton *>(next);
        if (!elsewhere && !button) txtRecnum_LostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void frmREReprintReceipt::txtRecnum_Change()
{
    // A lone "*" is cleared from the box.
    if (txtRecnum->text().trimmed() == QLatin1String("*")) txtRecnum->clear();
    // PRINT prints only the receipt shown: a changed number must be looked up first.
    if (shown_ && txtRecnum->text() != *shown_) {
        // With shown_ dropped, returning to the same number later reads the receipt again.
        shown_.reset();
        cmdPrint->setEnabled(false);
    }
    // At 12 characters the look-up runs at once unless busy_ is held, with Query switched off
    // first. Focus moves to PRINT only when a receipt is shown for this number, since only
    // showReceipt enables it.
    if (txtRecnum->text().size() == 12 && !busy_) {
        cmdQuery->setEnabled(false);
        txtRecnum_LostFocus();
        if (cmdPrint->isEnabled()) cmdPrint->setFocus(Qt::OtherFocusReason);
    }
}

void frmREReprintReceipt::txtRecnum_LostFocus()
{
    // The read is skipped when busy, when the box is blank, or when the number is already shown,
    // so repeated focus changes do not read the same receipt again.
    if (busy_ || txtRecnum->text().trimmed().isEmpty()) return;
    if (shown_ && *shown_ == txtRecnum->text()) return; // already shown
    std::optional<ReprintReceipt> found;
    try {
        found = loadReprintReceipt(txtRecnum->text());
    } catch (const DbError &e) {
        Messages::show(this, QStringLiteral("The receipt could not be read.\n\n%1").arg(QString::fromUtf8(e.what())),
                       QStringLiteral("Reprint Receipt"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // An unknown number clears the whole screen, the typed number included, and puts focus back in
    // the receipt box.
    if (!found) {
        Messages::show(this, QStringLiteral("Receipt Number Not On File"), QStringLiteral("Void Receipt"), MsgButtons::Ok,
                       MsgIcon::Warning);
        cmdClearScreen_Click();
        return;
    }
    showReceipt(*found);
}

// The settings supply the municipality name and the Twp or Boro caption, and the receipt fills the
// other boxes. txtAmount copies the amounts group's total box after fill. shown_ takes the number
// exactly as typed, and txtRecnum_Change and txtRecnum_LostFocus compare against it.
void frmREReprintReceipt::showReceipt(const ReprintReceipt &r)
{
    lblTwpBoro->setText(settings_.twpboro);
    amounts.partLabel[3]->setText(settings_.btFlag == QLatin1String("T") ? QStringLiteral("Twp:") : QStringLiteral("Boro:"));
    txtCPayFlag->setText(r.cPayFlag);
    txtTPayFlag->setText(r.tPayFlag);
    txtSPayFlag->setText(r.sPayFlag);
    const std::pair<QLineEdit *, QString> texts[] = {
        {txtControl, r.control},   {txtMap3, r.map3},         {txtMap4, r.map4},         {txtMap5, r.map5},
        {txtPayor, r.payor},       {txtPAddr1, r.payorAddr1}, {txtPAddr2, r.payorAddr2}, {txtPCity, r.payorCity},
        {txtPZipCode, r.payorZip}, {txtPZipCode2, r.payorZip2}, {txtChecknum, r.checknum}, {txtCDisbnum, r.cDisbNum},
        {txtTDisbnum, r.tDisbNum}, {txtSDisbnum, r.sDisbNum},  {txtName, r.name},         {txtCoOwner, r.coOwner},
        {txtAddr1, r.addr1},       {txtAddr2, r.addr2},       {txtCity, r.city},         {txtZipCode, r.zip},
        {txtZipCode2, r.zip2},     {txtDesc1, r.desc1},       {txtDesc2, r.desc2},       {txtDesc3, r.desc3},
        {txtAssLand, r.assLand},   {txtAssImpr, r.assImpr}};
    for (const auto &[box, value] : texts) box->setText(value);
    cboState->setEditText(r.state);
    cboPState->setEditText(r.payorState);
    amounts.fill(r.part, kAmountPattern);
    txtAmount->setText(amounts.txtTotal->text());
    formkit::showStarts(this);
    shown_ = txtRecnum->text();
    cmdQuery->setEnabled(false);
    cmdPrint->setEnabled(true);
}

// Nothing happens unless a receipt is shown and PRINT is enabled. busy_ is held for the whole
// handler, so the focus moves and clearing below start no look-up. Cancelling the copies prompt
// leaves the screen as it is; choosing zero copies prints nothing and shows no message, but still
// clears the screen.
void frmREReprintReceipt::cmdPrint_Click()
{
    if (!shown_ || !cmdPrint->isEnabled()) return;
    Holding busy(busy_);
    const std::optional<int> copies = askReceiptCopies(this);
    if (!copies) return;
    bool printed = false;
    if (*copies > 0) {
        // The print data is built from this window and the receipt number in shown_.
        const ReceiptPrintData data = receiptPrintDataFrom(this, *shown_);
        try {
            printed = PrintREReceipt(this, data, *copies, true);
        } catch (const DbError &e) {
            Messages::show(this, QStringLiteral("The receipt could not be printed.\n\n%1").arg(QString::fromUtf8(e.what())),
                           QStringLiteral("Reprint Receipt"), MsgButtons::Ok, MsgIcon::Critical);
            return;
        }
    }
    if (printed) Messages::show(this, QStringLiteral("Receipt Printed"), QStringLiteral("Reprint Receipt"));
    // Reached after every print that was neither cancelled nor failed, whether or not the print
    // call reported success.
    cmdClearScreen_Click();
}

// Clears every QLineEdit anywhere under this window, the receipt number included, along with both
// state combos and the municipality label. busy_ is held so the textChanged and focus events this
// causes start no look-up. Focus ends in the receipt box, ready for the next number.
void frmREReprintReceipt::cmdClearScreen_Click()
{
    Holding busy(busy_);
    for (QLineEdit *e : findChildren<QLineEdit *>()) e->clear();
    cboState->setEditText(QString());
    cboPState->setEditText(QString());
    lblTwpBoro->clear();
    shown_.reset();
    cmdQuery->setEnabled(true);
    cmdPrint->setEnabled(false);
    txtRecnum->setFocus(Qt::OtherFocusReason);
}

void frmREReprintReceipt::cmdPrintScreen_Click()
{
    Holding busy(busy_);
    printScreen(this);
}

// busy_ is held while the query window opens, so focus leaving txtRecnum starts no look-up.
void frmREReprintReceipt::cmdQuery_Click()
{
    Holding busy(busy_);
    openWindow(QStringLiteral("frmREQueryReceipts"));
}

// busy_ is set and never released here, so the focus-out caused by closing cannot start a look-up
// on a window that is going away.
void frmREReprintReceipt::cmdExit_Click()
{
    busy_ = true;
    closeWindow(this);
}
