/*
 * Looks up one bill by bill number or control number, shows its billed mailing address and then
 * each recorded address change in turn in the "Old Address" frame, and copies the address in force
 * into the "New Address" frame for editing. Leaving a key box, seen by the event filter as a
 * focus-out, runs lookUp and then ShowBillAddresses. Accept gathers the boxes into an
 * AddressChange, checks it, writes it and may open the tax-bill print windows. BusyFlag is shared
 * state: a mouse-down on a button or option sets it so that the checks and look-ups run by a box
 * losing focus are skipped, and most handlers clear it when they finish. shown_ holds the bill on
 * screen; Clear Screen resets it, and Accept does nothing without it.
 */
#include "frmREAddressChange.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include "appstate.h"
#include "billrow.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "handoff.h"
#include "messages.h"
#include "reportoutput.h"
#include "twips.h"
#include "windows.h"

using formkit::button;
using formkit::label;

namespace {
// Title of every message this window shows about looking up or writing an address.
const QString kTitle = QStringLiteral("Change Address");

// Both state boxes are editable combos with NoInsert, so a typed code is never added to the list;
// the text is read and set through the edit text, not the list index.
QComboBox *stateBox(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr); // a typed letter must not be completed into a code
    c->setFixedWidth(Twips::toPixels(1100));
    return c;
}

// A disabled box that is there to be read: dark text, bold when asked.
void readOnlyLook(QWidget *w, bool bold)
{
    // Copying the active text colour into the disabled group makes a switched-off box read like a
    // normal one; the box is disabled last, after its look is set.
    QPalette p = w->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, p.color(QPalette::Active, QPalette::Text));
    w->setPalette(p);
    if (bold) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    }
    w->setEnabled(false);
}

// The edit text is used rather than the selected item, so a state that is not in the list still
// shows and reads back as it stands.
QString comboText(const QComboBox *c) { return c->currentText(); }
void setComboText(QComboBox *c, const QString &text) { c->setEditText(text); }

// Name, co-owner, two address lines, the city, the state and the ZIP code
// with its extension, one row each.
void addAddressRows(QGridLayout *g, QWidget *parent, const QList<QLineEdit *> &lines, QComboBox *state,
                    QLineEdit *zip, QLineEdit *zip2)
{
    // There are five captions, and both callers pass exactly five boxes, so captions[i] stays in
    // range.
    const char *captions[] = {"Name:", "Co Owner:", "Address 1:", "Address 2:", "City:"};
    for (int i = 0; i < lines.size(); ++i) {
        g->addWidget(label(parent, captions[i]), i, 0);
        g->addWidget(lines[i], i, 1);
    }
    // With five lines r is 5: the state goes on row 5 and the ZIP pair on row 6, which leaves rows
    // 7 and 8 free for the callers' reason and date rows.
    const int r = int(lines.size());
    g->addWidget(label(parent, "State:"), r, 0);
    g->addWidget(state, r, 1, Qt::AlignLeft);
    auto *row = new QHBoxLayout;
    row->setSpacing(Twips::toPixels(60));
    zip->setFixedWidth(Twips::toPixels(950));
    zip2->setFixedWidth(Twips::toPixels(800));
    row->addWidget(zip);
    row->addWidget(label(parent, "-"));
    row->addWidget(zip2);
    row->addStretch();
    g->addWidget(label(parent, "Zipcode:"), r + 1, 0);
    g->addLayout(row, r + 1, 1);
}
} // namespace

frmREAddressChange::frmREAddressChange(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREAddressChange"));
    setWindowTitle(QStringLiteral("Change Taxpayer Address"));
    build();

    // Load.
    resize(Twips::toPixels(9780, 6780));
    // Cleared before anything is shown, so the first time the key box is left it can start a
    // look-up.
    BusyFlag = false;
    try {
        // If the codes cannot be read, the message is shown and states_ stays empty, so both the
        // list and the state checks get no codes.
        states_ = stateCodes();
    } catch (const DbError &e) {
        Messages::show(this, QString::fromUtf8(e.what()), kTitle, MsgButtons::Ok, MsgIcon::Critical);
    }
    cboNewState->addItems(states_);
    // Adding items to an empty combo selects the first one, so the edit text is cleared again and
    // the state box starts blank.
    setComboText(cboNewState, QString());
    // Starting state: the bill-number key is open, and the whole new-address side, Accept
    // included, stays off until a bill is shown.
    txtBillNo->setEnabled(true);
    enableNewAddress(false);
    CmdQuery->setEnabled(true);
}

void frmREAddressChange::build()
{
    // Key line.
    optBillNo = formkit::option(this, "optBillNo", "Bill #:");
    // Bill # is the default key, which is why the control box starts disabled.
    optBillNo->setChecked(true);
    optControl = formkit::option(this, "optControl", "Control #:");
    txtBillNo = formkit::lineEdit(this, "txtBillNo", 5);
    txtControl = formkit::lineEdit(this, "txtControl", 6);
    txtControl->setEnabled(false);
    txtBillNo->setMaximumWidth(Twips::toPixels(900));
    txtControl->setMaximumWidth(Twips::toPixels(1000));
    txtMap3 = formkit::lineEdit(this, "txtMap3", 5);
    txtMap4 = formkit::lineEdit(this, "txtMap4", 3);
    txtMap5 = formkit::lineEdit(this, "txtMap5", 5);
    txtMap3->setMaximumWidth(Twips::toPixels(800));
    txtMap4->setMaximumWidth(Twips::toPixels(600));
    txtMap5->setMaximumWidth(Twips::toPixels(800));
    // The map parts are filled only from the bill that was found and are never typed into.
    for (QLineEdit *e : {txtMap3, txtMap4, txtMap5}) readOnlyLook(e, false);

    auto *keys = new QHBoxLayout;
    keys->addWidget(optBillNo);
    keys->addWidget(txtBillNo);
    keys->addSpacing(Twips::toPixels(300));
    keys->addWidget(optControl);
    keys->addWidget(txtControl);
    keys->addSpacing(Twips::toPixels(300));
    keys->addWidget(label(this, "lblMap", "Map #:"));
    keys->addWidget(txtMap3);
    keys->addWidget(label(this, "-"));
    keys->addWidget(txtMap4);
    keys->addWidget(label(this, "-"));
    keys->addWidget(txtMap5);
    keys->addStretch();

    // Old address.
    fraAddress = formkit::frame(this, "fraAddress", "Old Address");
    txtName = formkit::lineEdit(fraAddress, "txtName", 50);
    txtCoOwner = formkit::lineEdit(fraAddress, "txtCoOwner", 50);
    txtAddr1 = formkit::lineEdit(fraAddress, "txtAddr1", 50);
    txtAddr2 = formkit::lineEdit(fraAddress, "txtAddr2", 50);
    txtCity = formkit::lineEdit(fraAddress, "txtCity", 35);
    cboState = stateBox(fraAddress, "cboState");
    txtZipCode = formkit::lineEdit(fraAddress, "txtZipCode", 5);
    txtZipCode2 = formkit::lineEdit(fraAddress, "txtZipCode2", 4);
    txtOldReason = formkit::lineEdit(fraAddress, "txtOldReason", 50);
    txtADate = formkit::lineEdit(fraAddress, "txtADate", 10);
    txtADate->setFixedWidth(Twips::toPixels(1500));
    // The billed or last-changed address shows in bold; the reason and change date of a change are
    // shown plain.
    for (QWidget *w : std::initializer_list<QWidget *>{txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState,
                                                       txtZipCode, txtZipCode2})
        readOnlyLook(w, true);
    readOnlyLook(txtOldReason, false);
    readOnlyLook(txtADate, false);
    auto *oldGrid = new QGridLayout(fraAddress);
    addAddressRows(oldGrid, fraAddress, {txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity}, cboState, txtZipCode,
                   txtZipCode2);
    // Rows 7 and 8 follow the seven rows that addAddressRows fills (five lines, the state and the
    // ZIP code).
    oldGrid->addWidget(label(fraAddress, "lblOldReason", "Reason:"), 7, 0);
    oldGrid->addWidget(txtOldReason, 7, 1);
    oldGrid->addWidget(label(fraAddress, "lblChangeDate", "Change Date:"), 8, 0);
    oldGrid->addWidget(txtADate, 8, 1, Qt::AlignLeft);
    // The stretch on the empty row 9 keeps the rows packed at the top of the frame.
    oldGrid->setRowStretch(9, 1);

    // New address.
    fraNewAddress = formkit::frame(this, "fraNewAddress", "New Address");
    txtNewName = formkit::lineEdit(fraNewAddress, "txtNewName", 50);
    txtNewCoOwner = formkit::lineEdit(fraNewAddress, "txtNewCoOwner", 50);
    txtNewAddr1 = formkit::lineEdit(fraNewAddress, "txtNewAddr1", 50);
    txtNewAddr2 = formkit::lineEdit(fraNewAddress, "txtNewAddr2", 50);
    txtNewCity = formkit::lineEdit(fraNewAddress, "txtNewCity", 35);
    cboNewState = stateBox(fraNewAddress, "cboNewState");
    txtNewZipCode = formkit::lineEdit(fraNewAddress, "txtNewZipCode", 5);
    txtNewZipCode2 = formkit::lineEdit(fraNewAddress, "txtNewZipCode2", 4);
    txtReason = formkit::lineEdit(fraNewAddress, "txtReason", kReasonLength);
    chkReportable = formkit::checkBox(fraNewAddress, "chkReportable", "Reportable to Assessment");
    chkUSPS = formkit::checkBox(fraNewAddress, "chkUSPS", "USPS Address Change");
    chkPrintBillCT = formkit::checkBox(fraNewAddress, "chkPrintBillCT", "Print A New C/T Tax Bill");
    chkPrintBillSC = formkit::checkBox(fraNewAddress, "chkPrintBillSC", "Print A New SC Tax Bill");
    cmdClearAddress = button(fraNewAddress, "cmdClearAddress", "Clear A&ddress");
    auto *newGrid = new QGridLayout(fraNewAddress);
    addAddressRows(newGrid, fraNewAddress, {txtNewName, txtNewCoOwner, txtNewAddr1, txtNewAddr2, txtNewCity},
                   cboNewState, txtNewZipCode, txtNewZipCode2);
    newGrid->addWidget(label(fraNewAddress, "lblReason", "Reason:"), 7, 0);
    newGrid->addWidget(txtReason, 7, 1);
    auto *ticks = new QGridLayout;
    ticks->setVerticalSpacing(0);
    ticks->addWidget(chkReportable, 0, 0);
    ticks->addWidget(chkUSPS, 1, 0);
    ticks->addWidget(chkPrintBillCT, 2, 0);
    ticks->addWidget(chkPrintBillSC, 3, 0);
    // Clear Address shares the last tick-box row, pushed to the right and bottom.
    ticks->addWidget(cmdClearAddress, 3, 1, Qt::AlignRight | Qt::AlignBottom);
    ticks->setColumnStretch(0, 1);
    newGrid->addLayout(ticks, 8, 0, 1, 2);
    newGrid->setRowStretch(9, 1);

    // The old and new frames get the same spacing, so their rows line up side by side.
    for (QGridLayout *g : {oldGrid, newGrid}) {
        g->setVerticalSpacing(Twips::toPixels(45));
        g->setContentsMargins(Twips::toPixels(90), Twips::toPixels(60), Twips::toPixels(90), Twips::toPixels(60));
    }
    auto *frames = new QHBoxLayout;
    frames->addWidget(fraAddress, 1);
    frames->addWidget(fraNewAddress, 1);

    // Buttons.
    cmdAccept = button(this, "cmdAccept", "&Accept");
    CmdQuery = button(this, "CmdQuery", "&Query");
    cmdClearScreen = button(this, "cmdClearScreen", "Clea&r Screen");
    cmdPrintScreen = button(this, "cmdPrintScreen", "&Print Screen");
    cmdExit = button(this, "cmdExit", "E&xit");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdAccept, CmdQuery, cmdClearScreen, cmdPrintScreen, cmdExit}) {
        b->setMinimumWidth(Twips::toPixels(1400));
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(Twips::toPixels(120), Twips::toPixels(90), Twips::toPixels(120), Twips::toPixels(90));
    outer->setSpacing(Twips::toPixels(90));
    outer->addLayout(keys);
    outer->addLayout(frames, 1);
    outer->addLayout(buttons);

    // Events: lost focus and key presses of the boxes, mouse-down of the buttons.
    for (QWidget *w : std::initializer_list<QWidget *>{txtBillNo, txtControl, txtNewName, txtNewCity, cboNewState,
                                                       txtNewZipCode, txtNewZipCode2})
        w->installEventFilter(this);
    // The buttons and option buttons are watched only for their mouse-down, which sets BusyFlag so
    // that the focus leaving a box for them starts no check or look-up.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdAccept, CmdQuery, cmdClearScreen, cmdPrintScreen, cmdExit,
                                                       cmdClearAddress, optBillNo, optControl})
        w->installEventFilter(this);

    // A lone "*" typed into a key box clears the box at once.
    connect(txtBillNo, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed() == QLatin1String("*")) txtBillNo->clear();
    });
    connect(txtControl, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed() == QLatin1String("*")) txtControl->clear();
    });
    // The remaining connections run the handlers below; the state box reacts to each edit of its
    // text, not only to a pick from the list.
    connect(cboNewState, &QComboBox::editTextChanged, this, [this] { cboNewState_Change(); });
    connect(chkUSPS, &QCheckBox::toggled, this, [this] { chkUSPS_Click(); });
    connect(optBillNo, &QRadioButton::clicked, this, [this] { optBillNo_Click(); });
    connect(optControl, &QRadioButton::clicked, this, [this] { optControl_Click(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(cmdClearAddress, &QPushButton::clicked, this, [this] { cmdClearAddress_Click(); });
    connect(cmdClearScreen, &QPushButton::clicked, this, [this] { cmdClearScreen_Click(); });
    connect(cmdPrintScreen, &QPushButton::clicked, this, [this] { cmdPrintScreen_Click(); });
    connect(CmdQuery, &QPushButton::clicked, this, [this] { CmdQuery_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    // Tab runs from the key boxes straight into the new address; the old-address boxes are
    // disabled and take no part.
    setTabOrder(optBillNo, txtBillNo);
    setTabOrder(txtBillNo, optControl);
    setTabOrder(optControl, txtControl);
    setTabOrder(txtControl, txtNewName);
    setTabOrder(txtNewName, txtNewCoOwner);
    setTabOrder(txtNewCoOwner, txtNewAddr1);
    setTabOrder(txtNewAddr1, txtNewAddr2);
    setTabOrder(txtNewAddr2, txtNewCity);
    setTabOrder(txtNewCity, cboNewState);
    setTabOrder(cboNewState, txtNewZipCode);
    setTabOrder(txtNewZipCode, txtNewZipCode2);
    setTabOrder(txtNewZipCode2, txtReason);
    setTabOrder(txtReason, chkReportable);
    setTabOrder(chkReportable, chkUSPS);
    setTabOrder(chkUSPS, chkPrintBillCT);
    setTabOrder(chkPrintBillCT, chkPrintBillSC);
    setTabOrder(chkPrintBillSC, cmdClearAddress);
    setTabOrder(cmdClearAddress, cmdAccept);
    setTabOrder(cmdAccept, CmdQuery);
    setTabOrder(CmdQuery, cmdClearScreen);
    setTabOrder(cmdClearScreen, cmdPrintScreen);
    setTabOrder(cmdPrintScreen, cmdExit);
    // Focusing the window puts the cursor in the bill-number box.
    setFocusProxy(txtBillNo);
}

void frmREAddressChange::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // placed_ limits the placement to the first showing, so a window that was moved keeps its
    // place when it is shown again.
    if (placed_) return;
    placed_ = true;
    // Centred across the main window, and 390 twips above its middle.
    formkit::riseAboveCentre(this, 390);
}

// Checks are skipped while a query window fills the boxes, while a button or option is being
// pressed, and while refuse shows its message and puts the focus back.
bool frmREAddressChange::checksSkipped() const { return appState().FilledByQuery || BusyFlag || checking_; }

bool frmREAddressChange::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Only push buttons and option buttons count; a press on a box leaves BusyFlag as it was.
        if (qobject_cast<QPushButton *>(watched) || qobject_cast<QRadioButton *>(watched)) BusyFlag = true;
        break;
    case QEvent::KeyPress: {
        // The key boxes and the state take capitals whatever is typed.
        auto *k = static_cast<QKeyEvent *>(event);
        const bool upper = watched == txtBillNo || watched == txtControl || watched == cboNewState;
        // Only a key whose text changes when capitalised is replaced: "a" is sent again as "A" and
        // the original is swallowed. The capital passes this filter a second time but is
        // unchanged, so it goes through instead of looping.
        if (upper && k->text() != k->text().toUpper()) {
            QKeyEvent capital(QEvent::KeyPress, k->key(), k->modifiers(), k->text().toUpper(), k->isAutoRepeat(),
                              ushort(k->count()));
            QCoreApplication::sendEvent(watched, &capital);
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        // When the focus is gained by a button or option of this window through the mouse or a
        // shortcut, BusyFlag is set here because that control's own mouse-down arrives after this
        // focus-out.
        auto *w = qobject_cast<QWidget *>(watched);
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *to = QApplication::focusWidget();
        // A button takes the focus before its own mouse-down is seen.
        if (to && isAncestorOf(to) && (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason)
            && (qobject_cast<QPushButton *>(to) || qobject_cast<QRadioButton *>(to)))
            BusyFlag = true;
        // A message or another window taking the focus is no leaving of the field;
        // neither is a box losing the focus because it was switched off.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || (to && !isAncestorOf(to))
            || !w || !w->isEnabled())
            break;
        // The two key boxes start a look-up; every other watched box goes to checkField, which
        // returns true for a box it does not check.
        if (watched == txtBillNo) txtBillNo_LostFocus();
        else if (watched == txtControl) txtControl_LostFocus();
        else checkField(w);
        break;
    }
    default:
        break;
    }
    // The event is passed on in every case except a replaced key, so each box still handles its
    // own keys and focus.
    return QWidget::eventFilter(watched, event);
}

void frmREAddressChange::txtBillNo_LostFocus()
{
    // An empty box or a button press starts no look-up. The number is put into the right-justified
    // "####0" form, which is also what the box then shows, before it is used as the key.
    if (BusyFlag || txtBillNo->text().trimmed().isEmpty()) return;
    txtBillNo->setText(FormatRightJustified(txtBillNo->text(), QStringLiteral("####0")));
    lookUp(txtBillNo->text(), AddressBillKey::BillNo);
}

void frmREAddressChange::txtControl_LostFocus()
{
    // The control number is used exactly as typed, with no reformatting.
    if (BusyFlag || txtControl->text().trimmed().isEmpty()) return;
    lookUp(txtControl->text(), AddressBillKey::Control);
}

void frmREAddressChange::lookUp(const QString &key, AddressBillKey kind)
{
    // lookingUp_ stops a second look-up from starting while this one shows messages or moves the
    // focus; every way out of this method clears it again.
    if (lookingUp_) return;
    lookingUp_ = true;
    AddressLookup found;
    try {
        found = lookUpAddressBill(key, kind);
    } catch (const DbError &e) {
        lookingUp_ = false;
        Messages::show(this, QString::fromUtf8(e.what()), kTitle, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // A key that was not found is reported, and the screen is cleared back to an empty key box.
    if (found.status == AddressLookupStatus::NotFound) {
        Messages::show(this, addressNotFoundText(kind), kTitle, MsgButtons::Ok, MsgIcon::Warning);
        lookingUp_ = false;
        cmdClearScreen_Click();
        return;
    }
    // The bill is shown as billed before the stop message, then the window closes without offering
    // a new address.
    if (found.status == AddressLookupStatus::IncompleteChange) {
        ShowBilledAddress(found.bill);
        Messages::show(this, QStringLiteral("Original Bill Before Address Change"), QStringLiteral("Address Change"));
        showIntegrityStop(this, BillLookup::IncompleteAddress);
        lookingUp_ = false;
        closeWindow(this);
        return;
    }
    // Only a complete bill reaches the editable state.
    ShowBillAddresses(found.bill);
    lookingUp_ = false;
}

void frmREAddressChange::ShowBillAddresses(const AddressBill &bill)
{
    // The old frame first shows the billed address. Each change then overwrites it in the order
    // given, with a message before each step, so after the loop it holds the last change.
    ShowBilledAddress(bill);
    if (bill.changed) {
        Messages::show(this, QStringLiteral("Original Bill Before Address Change"), QStringLiteral("Address Change"));
        for (const AddressVersion &v : bill.changes) {
            ShowAddressChange(v);
            // NextAddrID ends one above the addrId of the last change shown: with changes 1 and 2
            // it becomes 3, and with no changes it is 1.
            NextAddrID = v.addrId + 1;
            Messages::show(this, QStringLiteral("Address Change Encountered"), QStringLiteral("Address Change"));
        }
    } else {
        NextAddrID = 1;
    }
    // Accept takes the control and bill number from this copy, not from the boxes.
    shown_ = bill;

    // The new address starts as the one in force.
    txtNewName->setText(txtName->text());
    txtNewCoOwner->setText(txtCoOwner->text());
    txtNewAddr1->setText(txtAddr1->text());
    txtNewAddr2->setText(txtAddr2->text());
    txtNewCity->setText(txtCity->text());
    setComboText(cboNewState, comboText(cboState));
    txtNewZipCode->setText(txtZipCode->text());
    txtNewZipCode2->setText(txtZipCode2->text());

    // Long names and cities show from their beginning.
    formkit::showStarts(this);

    // The bill box is switched off, so leaving it again starts no second look-up.
    txtBillNo->setEnabled(false);
    enableNewAddress(true);
    CmdQuery->setEnabled(false);
    // OtherFocusReason is not one of the reasons that set BusyFlag, so leaving the name box later
    // runs its check as usual.
    txtNewName->setFocus(Qt::OtherFocusReason);
}

void frmREAddressChange::ShowBilledAddress(const AddressBill &bill)
{
    // The key boxes are overwritten with the bill's own values, so a look-up by control number
    // also shows the bill number, and the other way round.
    txtControl->setText(bill.control);
    txtBillNo->setText(bill.billNo);
    const MailingAddress &a = bill.billed;
    txtName->setText(a.name);
    txtCoOwner->setText(a.coOwner);
    txtAddr1->setText(a.addr1);
    txtAddr2->setText(a.addr2);
    txtCity->setText(a.city);
    setComboText(cboState, a.state);
    txtZipCode->setText(a.zipCode);
    txtZipCode2->setText(a.zipCode2);
    // The reason and change date boxes are not touched here; only ShowAddressChange fills them.
    txtMap3->setText(bill.map3);
    txtMap4->setText(bill.map4);
    txtMap5->setText(bill.map5);
}

void frmREAddressChange::ShowAddressChange(const AddressVersion &v)
{
    const MailingAddress &a = v.address;
    txtName->setText(a.name);
    txtCoOwner->setText(a.coOwner);
    txtAddr1->setText(a.addr1);
    txtAddr2->setText(a.addr2);
    txtCity->setText(a.city);
    setComboText(cboState, a.state);
    txtZipCode->setText(a.zipCode);
    txtZipCode2->setText(a.zipCode2);
    txtOldReason->setText(v.reason);
    // A stored date that parses as an ISO date shows in screen form; anything else shows as
    // stored.
    const auto day = fromIsoDate(v.aDate);
    txtADate->setText(day ? toScreenDate(*day) : v.aDate);
}

void frmREAddressChange::enableNewAddress(bool on)
{
    // The whole new frame and Accept go on or off together; Clear Address is not in the list and
    // keeps its own state.
    for (QWidget *w : std::initializer_list<QWidget *>{txtNewName, txtNewCoOwner, txtNewAddr1, txtNewAddr2, txtNewCity,
                                                       cboNewState, txtNewZipCode, txtNewZipCode2, txtReason,
                                                       chkReportable, chkUSPS, chkPrintBillCT, chkPrintBillSC,
                                                       cmdAccept})
        w->setEnabled(on);
    // "Reportable" stays fixed while the change is a USPS one.
    if (on && chkUSPS->isChecked()) chkReportable->setEnabled(false);
}

void frmREAddressChange::cboNewState_Change()
{
    // The jump is skipped while the box is off, while a query fills it, and during a button press
    // or a clear, so programmatic changes never move the focus.
    if (!cboNewState->isEnabled() || appState().FilledByQuery || BusyFlag) return;
    // A two-character code moves on to the ZIP code: "C" stays put, and "CT" jumps.
    if (comboText(cboNewState).size() == 2) txtNewZipCode->setFocus(Qt::OtherFocusReason);
}

bool frmREAddressChange::checkField(QWidget *field)
{
    // Returns true when the box passes or the checks are skipped, and false after the problem has
    // been shown.
    if (checksSkipped()) return true;
    FieldCheck p;
    if (field == txtNewName) p = checkNewName(txtNewName->text());
    else if (field == txtNewCity) p = checkNewCity(txtNewCity->text());
    else if (field == cboNewState) p = checkNewState(comboText(cboNewState), states_);
    else if (field == txtNewZipCode) p = checkNewZipCode(txtNewZipCode->text());
    else if (field == txtNewZipCode2) p = checkNewZipCode2(txtNewZipCode2->text());
    // Only the new name, city, state, ZIP code and its extension are checked; any other box leaves
    // p empty and passes.
    if (!p) return true;
    refuse(*p);
    return false;
}

void frmREAddressChange::refuse(const AddressFieldProblem &p)
{
    // While the message shows and the focus goes back, the boxes the focus
    // passes through run no checks of their own.
    checking_ = true;
    Messages::show(this, p.text, p.title, MsgButtons::Ok, MsgIcon::Warning);
    // The control named in the problem is found by its object name, which is why build names every
    // box.
    auto *w = findChild<QWidget *>(p.control);
    // The box is cleared only when the problem asks for it; the focus goes back to it either way.
    if (w && p.clearText) {
        if (auto *c = qobject_cast<QComboBox *>(w)) setComboText(c, QString());
        else if (auto *e = qobject_cast<QLineEdit *>(w)) e->clear();
    }
    if (w) w->setFocus(Qt::OtherFocusReason);
    checking_ = false;
}

void frmREAddressChange::chkUSPS_Click()
{
    // Ticking adds the USPS wording to the reason and locks Reportable on; unticking unlocks
    // Reportable and clears it.
    if (chkUSPS->isChecked()) {
        const std::optional<QString> reason = reasonWithUsps(txtReason->text());
        if (!reason) {
            // The words would not fit the reason: the box stays unticked.
            {
                // Signals are blocked so that unticking here does not run this handler again and
                // clear Reportable.
                const QSignalBlocker quiet(chkUSPS);
                chkUSPS->setChecked(false);
            }
            Messages::show(this, uspsReasonTooLongText(), QStringLiteral("Enter Reason"), MsgButtons::Ok,
                           MsgIcon::Warning);
            txtReason->setFocus(Qt::OtherFocusReason);
            return;
        }
        chkReportable->setChecked(true);
        chkReportable->setEnabled(false);
        txtReason->setText(*reason);
    } else {
        chkReportable->setChecked(false);
        chkReportable->setEnabled(true);
    }
}

void frmREAddressChange::cmdClearAddress_Click()
{
    // BusyFlag keeps the cleared state box from moving the focus and keeps the boxes from being
    // checked. The name is kept; the rest of the address is emptied.
    BusyFlag = true;
    for (QLineEdit *e : {txtNewCoOwner, txtNewAddr1, txtNewAddr2, txtNewCity, txtNewZipCode, txtNewZipCode2}) e->clear();
    setComboText(cboNewState, QString());
    BusyFlag = false;
}

AddressChange frmREAddressChange::changeFromBoxes() const
{
    AddressChange c;
    // With no bill shown, the control and bill number stay empty; Accept never calls this in that
    // case.
    if (shown_) {
        c.control = shown_->control;
        c.billNo = shown_->billNo;
    }
    c.map3 = txtMap3->text();
    c.map4 = txtMap4->text();
    c.map5 = txtMap5->text();
    c.address = MailingAddress{txtNewName->text(), txtNewCoOwner->text(), txtNewAddr1->text(),
                               txtNewAddr2->text(), txtNewCity->text(),   comboText(cboNewState),
                               txtNewZipCode->text(), txtNewZipCode2->text()};
    c.reason = txtReason->text();
    c.reportable = chkReportable->isChecked();
    c.usps = chkUSPS->isChecked();
    // The change is dated with the clock's today, not with anything typed.
    c.date = Clock::today();
    return c;
}

void frmREAddressChange::cmdAccept_Click()
{
    BusyFlag = true;
    // Without a shown bill there is nothing to change, and Accept does nothing.
    if (!shown_) {
        BusyFlag = false;
        return;
    }
    const AddressChange change = changeFromBoxes();
    // Every field is checked again here: leaving a box for this button ran no check.
    if (const FieldCheck p = checkAddressChange(change, states_)) {
        BusyFlag = false;
        refuse(*p);
        return;
    }
    try {
        // The busy cursor lasts only for the write, and it ends when the scope ends, whether the
        // write succeeds or throws.
        const formkit::BusyCursor waiting; // a locked database is waited for
        writeAddressChange(change);
    } catch (const DbError &e) {
        // On a database error nothing on screen is cleared, so the change can be accepted again.
        Messages::show(this, QStringLiteral("The address was not changed: ") + QString::fromUtf8(e.what()), kTitle,
                       MsgButtons::Ok, MsgIcon::Critical);
        BusyFlag = false;
        return;
    }
    Messages::show(this, QStringLiteral("Address Changed."), kTitle);

    // A new tax bill is printed from its own window, once it is there.
    TaxBillShown = false;
    QPointer<QWidget> ct, sc;
    // Each tick opens its own print window, but only when that window is registered; for example,
    // with just SC ticked only sc is set. A window that opens gets the bill number in its
    // txtBillNo box.
    for (auto [ticked, name, target] : {std::tuple{chkPrintBillCT->isChecked(), "frmREPrintTaxBillsCT", &ct},
                                        std::tuple{chkPrintBillSC->isChecked(), "frmREPrintTaxBillsSC", &sc}}) {
        if (!ticked || !isWindowRegistered(QString::fromLatin1(name))) continue;
        *target = openWindow(QString::fromLatin1(name));
        if (!*target) continue;
        HandOff::setText(*target, QStringLiteral("txtBillNo"), change.billNo);
        TaxBillShown = true;
    }
    // The screen is cleared before the print windows are focused, so the clear's move to the key
    // box does not take the focus back.
    cmdClearScreen_Click();
    BusyFlag = false;
    if (TaxBillShown) {
        // QPointer turns a window that has already closed into null, so only the print windows
        // still open get focused on their OK button.
        if (ct) HandOff::focus(ct, QStringLiteral("cmdOK"));
        if (sc) HandOff::focus(sc, QStringLiteral("cmdOK"));
    }
}

void frmREAddressChange::cmdClearScreen_Click()
{
    // BusyFlag keeps the clearing from starting look-ups, checks or the state box's jump.
    BusyFlag = true;
    for (QLineEdit *e : {txtBillNo, txtControl, txtMap3, txtMap4, txtMap5, txtName, txtCoOwner, txtAddr1, txtAddr2,
                         txtCity, txtZipCode, txtZipCode2, txtOldReason, txtADate, txtNewName, txtNewCoOwner,
                         txtNewAddr1, txtNewAddr2, txtNewCity, txtNewZipCode, txtNewZipCode2, txtReason})
        e->clear();
    setComboText(cboState, QString());
    setComboText(cboNewState, QString());
    for (QCheckBox *c : {chkReportable, chkUSPS, chkPrintBillCT, chkPrintBillSC}) c->setChecked(false);
    shown_.reset();

    // The open key box follows the option that is checked, so a clear keeps the chosen key.
    const bool byBill = optBillNo->isChecked();
    txtBillNo->setEnabled(byBill);
    txtControl->setEnabled(!byBill);
    enableNewAddress(false);
    CmdQuery->setEnabled(true);
    optBillNo->setEnabled(true);
    optControl->setEnabled(true);
    // While a query fills the screen, the focus is not moved.
    if (!appState().FilledByQuery) (byBill ? txtBillNo : txtControl)->setFocus(Qt::OtherFocusReason);
    BusyFlag = false;
}

void frmREAddressChange::optBillNo_Click()
{
    // BusyFlag is set around the focus change, so moving to the bill box checks nothing and looks
    // nothing up.
    BusyFlag = true;
    optBillNo->setChecked(true);
    optControl->setChecked(false);
    txtBillNo->setEnabled(true);
    txtControl->setEnabled(false);
    txtBillNo->setFocus(Qt::OtherFocusReason);
    BusyFlag = false;
}

void frmREAddressChange::optControl_Click()
{
    // The control-number option does the same as the bill-number one with the two key boxes
    // swapped.
    BusyFlag = true;
    optControl->setChecked(true);
    optBillNo->setChecked(false);
    txtControl->setEnabled(true);
    txtBillNo->setEnabled(false);
    txtControl->setFocus(Qt::OtherFocusReason);
    BusyFlag = false;
}

void frmREAddressChange::CmdQuery_Click()
{
    // BusyFlag stays as the button's mouse-down left it: leaving the key box
    // starts no look-up until Clear Screen, Clear Address, Accept, Print
    // Screen, an option button or a hand-off clears it.
    openWindow(QStringLiteral("frmREQueryTC"));
}

void frmREAddressChange::cmdPrintScreen_Click()
{
    // The window's own boxes must not be checked while the print takes the focus.
    BusyFlag = true;
    printScreen(this, ScreenPrintPrinter::Current);
    BusyFlag = false;
}

void frmREAddressChange::cmdExit_Click()
{
    // BusyFlag is never cleared here, so boxes losing focus while the window closes run no checks.
    BusyFlag = true;
    closeWindow(this);
}
