/*
 * Searches the receipts by one of five criteria, lists the matches in a grid and hands the current
 * receipt on to the payment-info, reprint and void windows. build lays out and connects the
 * controls, and load leaves only the receipt-number frame enabled, with the result buttons off.
 * cmdSearch_Click reads the search type from whichever criteria frame is enabled, runs search_,
 * binds model_ to it and locks the options until Clear Screen. Paging, grid clicks and
 * Query_ReQuery all move or refresh search_, and showGridPosition mirrors its position onto the
 * grid's selection. load sets appState().QueryReceiptsLoaded and the destructor clears it.
 */
#include "frmREQueryReceipts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include "appstate.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "handoff.h"
#include "messages.h"
#include "payments/paymentinfo.h"
#include "queryreceipts_model.h"
#include "reportoutput.h"
#include "twips.h"
#include "windows.h"

using formkit::boldFrame;
using formkit::button;
using formkit::Holding;
using formkit::label;
using formkit::lineEdit;
using formkit::option;

namespace {
// Caption of the error and warning boxes raised by a failed or empty search and by a failed
// re-read.
const char *const kTitle = "Query Receipts";

// A frame's own controls keep the window's regular type under its bold caption.
void regularType(QWidget *w, const QFont &regular)
{
    // findChildren is recursive, so every nested label and box takes the regular font while the
    // frame keeps its own caption font.
    for (QWidget *c : w->findChildren<QWidget *>()) c->setFont(regular);
}
} // namespace

// load sizes the window and sets the frames' enabled state, so it needs the widgets build has just
// made.
frmREQueryReceipts::frmREQueryReceipts(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREQueryReceipts"));
    setWindowTitle(QStringLiteral("Query Real Estate Tax Receipts"));
    build();
    load();
}

// Clears the flag that load set, so the application state no longer records this window as open.
frmREQueryReceipts::~frmREQueryReceipts() { appState().QueryReceiptsLoaded = false; }

void frmREQueryReceipts::build()
{
    // The window's font, taken before any frame is made, and pushed later onto each frame's
    // children.
    const QFont regular = font();

    fraSearchType = formkit::frame(this, "fraSearchType", "Search &Type");
    auto *types = new QHBoxLayout(fraSearchType);

    optRecNum = option(fraSearchType, "optRecNum", "Search By &Receipt #");
    optDate = option(fraSearchType, "optDate", "Search By &Date");
    optName = option(fraSearchType, "optName", "Search By &Name");
    optControl = option(fraSearchType, "optControl", "Search By C&ontrol #");
    optMap = option(fraSearchType, "optMap", "Search By &Map #");

    fraRecNum = boldFrame(fraSearchType, "fraRecNum", "Receipt Number");
    lblRecnum = label(fraRecNum, "lblRecnum", "Receipt #:");
    txtRecNum = lineEdit(fraRecNum, "txtRecNum", 12, "Enter Payment Date");
    fraDate = boldFrame(fraSearchType, "fraDate", "Date Received");
    lblDate = label(fraDate, "lblDate", "Date Received:");
    txtDate = lineEdit(fraDate, "txtDate", 10, "Enter Payment Date");
    fraName = boldFrame(fraSearchType, "fraName", "Name Criteria");
    lblName = label(fraName, "lblName", "Name:");
    txtName = lineEdit(fraName, "txtName", 50, "Enter Name");
    fraControl = boldFrame(fraSearchType, "fraControl", "Control # Criteria");
    lblControl = label(fraControl, "lblControl", "Control #:");
    txtControl = lineEdit(fraControl, "txtControl", 6, "Enter Control #");
    fraMap = boldFrame(fraSearchType, "fraMap", "Map # Criteria");
    lblMap = label(fraMap, "lblMap", "Map #:");
    txtMap3 = lineEdit(fraMap, "txtMap3", 5, "Enter Map #3");
    lblMapDash1 = label(fraMap, "lblMapDash1", "-");
    txtMap4 = lineEdit(fraMap, "txtMap4", 3, "Enter Map #4");
    lblMapDash2 = label(fraMap, "lblMapDash2", "-");
    txtMap5 = lineEdit(fraMap, "txtMap5", 5, "Enter Map #5");

    // Each box under its label, so that a date or a receipt number shows whole.
    auto oneBox = [](QGroupBox *frame, QLabel *l, QLineEdit *e) {
        auto *lay = new QVBoxLayout(frame);
        lay->setSpacing(2);
        lay->addWidget(l);
        lay->addWidget(e);
    };
    oneBox(fraRecNum, lblRecnum, txtRecNum);
    oneBox(fraDate, lblDate, txtDate);
    oneBox(fraName, lblName, txtName);
    oneBox(fraControl, lblControl, txtControl);
    {
        // The map frame is laid out by hand: three boxes on one row with stretch 5, 3 and 5,
        // matching the part lengths at which the text-changed handlers below move focus.
        auto *lay = new QVBoxLayout(fraMap);
        lay->setSpacing(2);
        lay->addWidget(lblMap);
        auto *parts = new QHBoxLayout;
        parts->setSpacing(2);
        parts->addWidget(txtMap3, 5);
        parts->addWidget(lblMapDash1);
        parts->addWidget(txtMap4, 3);
        parts->addWidget(lblMapDash2);
        parts->addWidget(txtMap5, 5);
        lay->addLayout(parts);
    }
    // Runs after every label and box exists, because findChildren only finds children already
    // created.
    for (QGroupBox *f : {fraRecNum, fraDate, fraName, fraControl, fraMap}) regularType(f, regular);

    // Each option sits above its own frame, and every column gets stretch 1, so the five criteria
    // share the frame's width equally.
    const std::pair<QRadioButton *, QGroupBox *> columns[] = {
        {optRecNum, fraRecNum}, {optDate, fraDate}, {optName, fraName}, {optControl, fraControl}, {optMap, fraMap}};
    for (const auto &[option, frame] : columns) {
        auto *col = new QVBoxLayout;
        col->addWidget(option);
        col->addWidget(frame);
        types->addLayout(col, 1);
    }

    cmdSearch = button(this, "cmdSearch", "&Search");
    const formkit::PagingControls pager = formkit::pagingControls(this);
    cmdBackward = pager.backward;
    cmdForward = pager.forward;
    txtSearch = pager.search;
    cmdClearScreen = button(this, "cmdClearScreen", "&Clear Screen");
    cmdPrintScreen = button(this, "cmdPrintScreen", "&Print Screen");
    cmdVoidReceipt = button(this, "cmdVoidReceipt", "V&oid Receipt");
    cmdReprintReceipt = button(this, "cmdReprintReceipt", "&Reprint Receipt");
    cmdPaymentInfo = button(this, "cmdPaymentInfo", "Payment &Info");
    cmdExit = button(this, "cmdExit", "E&xit");

    auto *paging = new QHBoxLayout;
    paging->setSpacing(2);
    paging->addWidget(cmdBackward);
    paging->addWidget(txtSearch, 1);
    paging->addWidget(cmdForward);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdSearch);
    buttons->addLayout(paging);
    for (QPushButton *b : {cmdClearScreen, cmdPrintScreen, cmdVoidReceipt, cmdReprintReceipt, cmdPaymentInfo, cmdExit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // 1800 twips is an inch and a quarter; every action button takes this one width so the column
    // lines up.
    const int buttonWidth = Twips::toPixels(1800);
    for (QPushButton *b : {cmdSearch, cmdClearScreen, cmdPrintScreen, cmdVoidReceipt, cmdReprintReceipt, cmdPaymentInfo, cmdExit})
        b->setFixedWidth(buttonWidth);
    // The arrow buttons are made square, as wide as they are tall, and the search box takes the
    // rest less the two 2-pixel gaps: a 120-pixel column with 24-pixel-high arrows leaves 120 - 48
    // - 4 = 68.
    txtSearch->setFixedWidth(buttonWidth - 2 * cmdBackward->sizeHint().height() - 4);
    cmdBackward->setFixedWidth(cmdBackward->sizeHint().height());
    cmdForward->setFixedWidth(cmdForward->sizeHint().height());

    lblGridCaption = new QLabel(QStringLiteral("Search Master File"), this);
    lblGridCaption->setObjectName(QStringLiteral("lblGridCaption"));
    lblGridCaption->setAlignment(Qt::AlignCenter);
    lblGridCaption->setAutoFillBackground(true);
    lblGridCaption->setFrameShape(QFrame::Panel);
    lblGridCaption->setFrameShadow(QFrame::Raised);

    // The model reads from search_, the same object that paging and grid clicks move, so the grid
    // and the current receipt share one position.
    model_ = new ReceiptGridModel(search_, this);
    dtgMasterList = new QTableView(this);
    dtgMasterList->setObjectName(QStringLiteral("dtgMasterList"));
    dtgMasterList->setModel(model_);
    dtgMasterList->setSelectionBehavior(QAbstractItemView::SelectRows);
    dtgMasterList->setSelectionMode(QAbstractItemView::SingleSelection);
    dtgMasterList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dtgMasterList->setAlternatingRowColors(true);
    dtgMasterList->verticalHeader()->setFixedWidth(Twips::toPixels(240));
    dtgMasterList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dtgMasterList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Each column at its designed width in twips, the narrow flag columns
    // too; the grid's type a point smaller and as narrow as the designed
    // grid's, so a date fits its column.
    QFont gridFont = dtgMasterList->font();
    // Only fonts above 8 points shrink: 9 becomes 8, while 8 stays 8.
    if (gridFont.pointSizeF() > 8) gridFont.setPointSizeF(gridFont.pointSizeF() - 1);
    gridFont.setFamily(QStringLiteral("Arial")); // Liberation Sans where Arial is not installed
    dtgMasterList->setFont(gridFont);
    dtgMasterList->horizontalHeader()->setFont(gridFont);
    // A minimum section size of 1 stops the header from widening the narrow flag columns past
    // their designed widths.
    dtgMasterList->horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < model_->columnCount(); ++c)
        dtgMasterList->setColumnWidth(c, Twips::toPixels(ReceiptGridModel::columnWidthTwips(c)));
    // Each row is one line of the grid font plus 4 pixels.
    dtgMasterList->verticalHeader()->setDefaultSectionSize(QFontMetrics(gridFont).height() + 4);

    auto *left = new QVBoxLayout;
    left->addWidget(fraSearchType);
    left->addSpacing(4);
    auto *grid = new QVBoxLayout;
    grid->setSpacing(0);
    grid->addWidget(lblGridCaption);
    grid->addWidget(dtgMasterList, 1);
    left->addLayout(grid, 1);
    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttons);

    // The searching notice is only placed over the grid and shown while a search runs.
    txtSearching = formkit::searchingNotice(this);

    connect(optRecNum, &QRadioButton::clicked, this, &frmREQueryReceipts::optRecNum_Click);
    connect(optDate, &QRadioButton::clicked, this, &frmREQueryReceipts::optDate_Click);
    connect(optName, &QRadioButton::clicked, this, &frmREQueryReceipts::optName_Click);
    connect(optControl, &QRadioButton::clicked, this, &frmREQueryReceipts::optControl_Click);
    connect(optMap, &QRadioButton::clicked, this, &frmREQueryReceipts::optMap_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmREQueryReceipts::cmdSearch_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREQueryReceipts::cmdClearScreen_Click);
    connect(cmdForward, &QPushButton::clicked, this, &frmREQueryReceipts::cmdForward_Click);
    connect(cmdBackward, &QPushButton::clicked, this, &frmREQueryReceipts::cmdBackward_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmREQueryReceipts::cmdPrintScreen_Click);
    connect(cmdPaymentInfo, &QPushButton::clicked, this, &frmREQueryReceipts::cmdPaymentInfo_Click);
    connect(cmdReprintReceipt, &QPushButton::clicked, this, &frmREQueryReceipts::cmdReprintReceipt_Click);
    connect(cmdVoidReceipt, &QPushButton::clicked, this, &frmREQueryReceipts::cmdVoidReceipt_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREQueryReceipts::cmdExit_Click);
    // Activating a row opens the payment information, exactly as the Payment Info button does.
    connect(dtgMasterList, &QTableView::activated, this, &frmREQueryReceipts::cmdPaymentInfo_Click);
    connect(dtgMasterList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) {
                // A click in the grid moves the current receipt; a reset of the grid does not.
                if (now.isValid() && model_->isBound()) search_.setPosition(now.row());
            });

    formkit::upperCaseAsTyped(txtControl);
    // A full five-character first part moves focus to the second; while busy_ is set, text put in
    // by code does not move focus.
    connect(txtMap3, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!busy_ && t.size() == 5) txtMap4->setFocus(Qt::OtherFocusReason);
    });
    connect(txtMap4, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!busy_ && t.size() == 3) txtMap5->setFocus(Qt::OtherFocusReason);
    });
}

// Starting state: receipt-number search, the other frames disabled, and the result buttons off
// until a search succeeds.
void frmREQueryReceipts::load()
{
    resize(Twips::toPixels(16000, 8070));
    fraRecNum->setEnabled(true);
    for (QGroupBox *f : {fraDate, fraName, fraControl, fraMap}) f->setEnabled(false);
    setResultButtons(false);
    appState().QueryReceiptsLoaded = true;
}

void frmREQueryReceipts::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // placed_ limits the positioning to the first show, so a later show keeps wherever the window
    // was moved.
    if (placed_) return;
    placed_ = true;
    formkit::riseAboveCentre(this, 390);
}

void frmREQueryReceipts::keyPressEvent(QKeyEvent *event)
{
    // Search is the window's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cmdSearch->isEnabled()) {
        cmdSearch->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Paging is in this set as well, because it needs an open search just as void, reprint and payment
// info need a current receipt.
void frmREQueryReceipts::setResultButtons(bool enabled)
{
    for (QPushButton *b : {cmdVoidReceipt, cmdPaymentInfo, cmdReprintReceipt, cmdBackward, cmdForward})
        b->setEnabled(enabled);
}

void frmREQueryReceipts::emptyCriteria()
{
    // Every criteria box is cleared, not only the active frame's, so stale text from another
    // search type cannot travel into the criteria.
    for (QLineEdit *e : {txtRecNum, txtDate, txtName, txtControl, txtMap3, txtMap4, txtMap5}) e->clear();
}

// Enabling exactly one frame is what picks the search type, since cmdSearch_Click reads the
// enabled frame and never the checked option; any option other than the first four falls to the
// map boxes.
void frmREQueryReceipts::chooseSearchType(QRadioButton *option)
{
    const std::pair<QRadioButton *, QGroupBox *> frames[] = {
        {optRecNum, fraRecNum}, {optDate, fraDate}, {optName, fraName}, {optControl, fraControl}, {optMap, fraMap}};
    QLineEdit *first = nullptr;
    for (const auto &[opt, frame] : frames) frame->setEnabled(opt == option);
    if (option == optRecNum) first = txtRecNum;
    else if (option == optDate) first = txtDate;
    else if (option == optName) first = txtName;
    else if (option == optControl) first = txtControl;
    else first = txtMap3;
    emptyCriteria();
    first->setFocus(Qt::OtherFocusReason);
}

void frmREQueryReceipts::optRecNum_Click() { chooseSearchType(optRecNum); }
void frmREQueryReceipts::optDate_Click() { chooseSearchType(optDate); }
void frmREQueryReceipts::optName_Click() { chooseSearchType(optName); }
void frmREQueryReceipts::optControl_Click() { chooseSearchType(optControl); }
void frmREQueryReceipts::optMap_Click() { chooseSearchType(optMap); }

void frmREQueryReceipts::cmdSearch_Click()
{
    // The slot can also be reached without a click, so it returns whenever Search is disabled,
    // which is from a successful search until Clear Screen.
    if (!cmdSearch->isEnabled()) return;
    Holding busy(busy_);
    ReceiptCriteria c;
    // The date is checked before anything else changes; a bad date shows its message, puts focus
    // back in the box and leaves the window as it was.
    if (fraDate->isEnabled()) {
        const auto typed = parseTypedDate(txtDate->text());
        if (!typed) {
            Messages::show(this, QStringLiteral("Invalid Date"), QStringLiteral("Search By Date"), MsgButtons::Ok,
                           MsgIcon::Critical);
            txtDate->setFocus(Qt::OtherFocusReason);
            return;
        }
        c.date = *typed;
    }
    // The search type is the first enabled criteria frame.
    ReceiptSearchType type = ReceiptSearchType::Map;
    // Map is the fallback when none of the first four frames is enabled; straight after load only
    // fraRecNum is enabled, so the type is RecNum.
    QGroupBox *frame = fraMap;
    if (fraRecNum->isEnabled()) type = ReceiptSearchType::RecNum, frame = fraRecNum;
    else if (fraDate->isEnabled()) type = ReceiptSearchType::Date, frame = fraDate;
    else if (fraName->isEnabled()) type = ReceiptSearchType::Name, frame = fraName;
    else if (fraControl->isEnabled()) type = ReceiptSearchType::Control, frame = fraControl;
    // All six criteria are copied whatever the type; because each type change empties every box,
    // the unused ones arrive blank.
    c.recNum = txtRecNum->text();
    c.name = txtName->text();
    c.control = txtControl->text();
    c.map3 = txtMap3->text();
    c.map4 = txtMap4->text();
    c.map5 = txtMap5->text();

    // The notice is inset 40 pixels from each edge of the grid, and repaint paints it at once,
    // since search_.run holds the event loop until it returns.
    txtSearching->setGeometry(dtgMasterList->geometry().adjusted(40, 40, -40, -40));
    txtSearching->raise();
    txtSearching->show();
    txtSearching->repaint();

    ReceiptSearch::Outcome outcome;
    // After a read error or an empty result the grid is detached, while the options and frames
    // stay enabled so the search can be changed and tried again.
    try {
        outcome = search_.run(type, c);
    } catch (const DbError &e) {
        txtSearching->hide();
        model_->detach();
        Messages::show(this, QStringLiteral("The receipts could not be read.\n\n%1").arg(QString::fromUtf8(e.what())),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    if (outcome.empty) {
        txtSearching->hide();
        model_->detach();
        Messages::show(this, QStringLiteral("There are no receipts in the receipts file."), QString::fromLatin1(kTitle),
                       MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // An inexact map match is only a warning: the results are still bound and shown.
    if (outcome.mapNotExact)
        Messages::show(this,
                       QStringLiteral("This map number is NOT an exact match of what you have entered in the map "
                                      "number criteria field."),
                       QStringLiteral("Query By Map Number"), MsgButtons::Ok, MsgIcon::Warning);
    // The criteria frame and, below, the options are disabled, so the criteria cannot change under
    // the listed results until Clear Screen.
    frame->setEnabled(false);

    txtSearching->hide();
    // Binding must come first, because showGridPosition returns early while the model is unbound.
    model_->bind();
    showGridPosition();
    for (QRadioButton *o : {optRecNum, optDate, optName, optControl, optMap}) o->setEnabled(false);
    setResultButtons(true);
    cmdSearch->setEnabled(false);
    dtgMasterList->setFocus(Qt::OtherFocusReason);
}

void frmREQueryReceipts::showGridPosition()
{
    if (!model_->isBound()) return;
    // The row is used only when there is a current receipt; otherwise the selection is cleared.
    if (const int row = search_.position(); search_.hasCurrent()) {
        const QModelIndex at = model_->index(row, 0);
        dtgMasterList->selectionModel()->setCurrentIndex(
            at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Scrolls so that the current receipt is the top visible row.
        dtgMasterList->scrollTo(at, QAbstractItemView::PositionAtTop);
    } else {
        // Past either end there is no current receipt.
        dtgMasterList->selectionModel()->clear();
    }
}

void frmREQueryReceipts::cmdClearScreen_Click()
{
    // Undoes what a successful search locked: the grid is detached, Search and the options are
    // enabled again, and the result buttons go off.
    Holding busy(busy_);
    model_->detach();
    setResultButtons(false);
    cmdSearch->setEnabled(true);
    for (QRadioButton *o : {optRecNum, optDate, optName, optControl, optMap}) o->setEnabled(true);
    // The selected option's frame, the map frame when none is selected; only
    // that frame is left enabled, so the next search is of the kind shown.
    QRadioButton *selected = optMap;
    for (QRadioButton *o : {optRecNum, optDate, optName, optControl, optMap})
        if (o->isChecked()) selected = o;
    chooseSearchType(selected);
}

void frmREQueryReceipts::cmdForward_Click()
{
    Holding busy(busy_);
    // Paging does nothing while no search is open, for example after a failed search.
    if (!search_.isOpen()) return;
    search_.pageForward();
    showGridPosition();
}

void frmREQueryReceipts::cmdBackward_Click()
{
    Holding busy(busy_);
    if (!search_.isOpen()) return;
    search_.pageBackward();
    showGridPosition();
}

void frmREQueryReceipts::cmdPrintScreen_Click()
{
    Holding busy(busy_);
    printScreen(this);
}

void frmREQueryReceipts::cmdPaymentInfo_Click()
{
    Holding busy(busy_);
    // With no current receipt (paging past an end, a cleared grid) there is no bill to tell about.
    const ReceiptListRow *row = model_->isBound() ? search_.current() : nullptr;
    if (!row) return;
    showPaymentInfo(this, row->billNo, NoHistory::Tell);
}

// Empty when the grid is detached or there is no current receipt; each caller treats empty as
// nothing to hand on.
QString frmREQueryReceipts::currentReceiptNumber() const
{
    const ReceiptListRow *row = model_->isBound() ? search_.current() : nullptr;
    return row ? row->recNum : QString();
}

void frmREQueryReceipts::cmdReprintReceipt_Click()
{
    const QString key = currentReceiptNumber();
    if (key.isEmpty()) return;
    FilledByQueryScope filling;
    // The QPointer turns null if the target window closes during any hand-off step, which is why
    // each later step checks it again.
    QPointer<QWidget> target = openWindow(QStringLiteral("frmREReprintReceipt"), OpenFocus::Leave);
    if (!target) return;
    // The target is cleared first so nothing left from an earlier use mixes with this receipt; the
    // lost-focus call then looks the number up as if it had been typed and left.
    HandOff::call(target, "cmdClearScreen_Click");
    if (target) HandOff::setText(target, QStringLiteral("txtRecnum"), key);
    if (target) HandOff::call(target, "txtRecnum_LostFocus");
}

void frmREQueryReceipts::cmdVoidReceipt_Click()
{
    const QString key = currentReceiptNumber();
    if (key.isEmpty()) return;
    FilledByQueryScope filling;
    QPointer<QWidget> target = openWindow(QStringLiteral("frmREVoidReceipt"), OpenFocus::Leave);
    if (!target) return;
    HandOff::call(target, "cmdClearScreen_Click");
    // At twelve characters the void window looks the receipt up itself; an
    // integrity stop there closes it.
    if (target) HandOff::setText(target, QStringLiteral("txtRecnum"), key);
    // No lookup call here, since typing the number already starts one; focus goes to the reason
    // box instead.
    if (target) HandOff::focus(target, QStringLiteral("txtReason"));
}

void frmREQueryReceipts::cmdExit_Click()
{
    // busy_ is set and never cleared because the window is closing; it stops the map boxes moving
    // focus during the close.
    busy_ = true;
    closeWindow(this);
}

// Reads the receipts again for the current search; on a read error the message is shown and the
// grid keeps what it had.
void frmREQueryReceipts::Query_ReQuery()
{
    bool reRead = false;
    try {
        reRead = search_.reQuery();
    } catch (const DbError &e) {
        Messages::show(this, QStringLiteral("The receipts could not be read.\n\n%1").arg(QString::fromUtf8(e.what())),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // A cleared grid stays empty: the receipts are read again for the next look only.
    if (!reRead || !model_->isBound()) return;
    // Binding again refreshes the grid from the re-read receipts, and the current row is selected
    // afresh.
    model_->bind();
    showGridPosition();
}
