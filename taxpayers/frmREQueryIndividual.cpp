/*
 * Finds tax bills by name, control number, map number or bill number and steps through the matches
 * one bill at a time. For each bill it shows its identity, its pay flags and its amounts for a
 * chosen pay period. Search hands the key to stepper_, ShowCurrentBill fills the screen from
 * stepper_.current(), and the search controls stay locked until Clear Screen. The amounts are
 * computed from the bill's current version, so a period click redraws them without a new read. The
 * bill buttons pass the shown bill number to other windows through HandOff. settings_ sets the
 * amount layout at load and the default period at search, and is reread whenever MillfileWatch
 * reports a save.
 */
#include "frmREQueryIndividual.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "handoff.h"
#include "messages.h"
#include "millfile.h"
#include "payments/paymentinfo.h"
#include "reportoutput.h"
#include "twips.h"
#include "windows.h"

using formkit::button;
using formkit::frame;
using formkit::label;
using formkit::option;
using formkit::shownBox;

namespace {
const char *const kTitle = "Query Taxpayers";
const char *const kAmountPattern = "$###,###,###.00";

// Every amount box uses this one dollar pattern.
QString showAmount(Money m) { return formatNumber(m, QString::fromLatin1(kAmountPattern)); }
} // namespace

frmREQueryIndividual::frmREQueryIndividual(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREQueryIndividual"));
    setWindowTitle(QStringLiteral("Query Individual Taxpayers"));
    build();
    load();
    // The next bill shown takes its period from dates saved since.
    connect(&MillfileWatch::instance(), &MillfileWatch::saved, this, [this] {
        try {
            settings_ = loadIndividualSettings();
        } catch (const DbError &) {
            // keeps what it had
        }
    });
}

// Creates the widgets and layouts and connects each control to its handler. load() then decides
// which amount boxes are visible and sets the start state.
void frmREQueryIndividual::build()
{
    // --- search ---
    fraSearchType = frame(this, "fraSearchType", "Search &Type");
    optName = option(fraSearchType, "optName", "&Name");
    optControl = option(fraSearchType, "optControl", "C&ontrol #");
    optMap = option(fraSearchType, "optMap", " &Map #");
    optBill = option(fraSearchType, "optBill", "&Bill #");

    fraName = frame(fraSearchType, "fraName", "Name Criteria");
    txtName = formkit::lineEdit(fraName, "txtName", 50);
    fraControl = frame(fraSearchType, "fraControl", "Control # Criteria");
    txtControl = formkit::lineEdit(fraControl, "txtControl", 6);
    fraMap = frame(fraSearchType, "fraMap", "Map # Criteria");
    txtMap3 = formkit::lineEdit(fraMap, "txtMap3", 5);
    txtMap4 = formkit::lineEdit(fraMap, "txtMap4", 3);
    txtMap5 = formkit::lineEdit(fraMap, "txtMap5", 5);
    fraBill = frame(fraSearchType, "fraBill", "Bill # Criteria");
    txtBillNo = formkit::lineEdit(fraBill, "txtBillNo", 6);

    // Puts a caption and one stretched box into a criteria frame.
    auto oneBox = [](QGroupBox *f, const char *caption, QLineEdit *e) {
        auto *lay = new QHBoxLayout(f);
        lay->addWidget(label(f, QLatin1String(caption)));
        lay->addWidget(e, 1);
    };
    oneBox(fraName, "Name:", txtName);
    oneBox(fraControl, "Control #:", txtControl);
    oneBox(fraBill, "Bill #:", txtBillNo);
    {
        // The map number is three boxes separated by dashes, stretched in the ratio 5:3:5.
        auto *lay = new QHBoxLayout(fraMap);
        lay->setSpacing(2);
        lay->addWidget(label(fraMap, QStringLiteral("Map #:")));
        lay->addWidget(txtMap3, 5);
        lay->addWidget(label(fraMap, QStringLiteral("-")));
        lay->addWidget(txtMap4, 3);
        lay->addWidget(label(fraMap, QStringLiteral("-")));
        lay->addWidget(txtMap5, 5);
    }
    auto *searchLayout = new QGridLayout(fraSearchType);
    auto *options = new QVBoxLayout;
    for (QRadioButton *o : {optName, optControl, optMap, optBill}) options->addWidget(o);
    options->addStretch(1);
    searchLayout->addLayout(options, 0, 0, 2, 1);
    searchLayout->addWidget(fraName, 0, 1);
    searchLayout->addWidget(fraControl, 0, 2);
    searchLayout->addWidget(fraMap, 1, 1);
    searchLayout->addWidget(fraBill, 1, 2);
    searchLayout->setColumnStretch(1, 3);
    searchLayout->setColumnStretch(2, 2);

    cmdSearch = button(this, "cmdSearch", "&Search");
    cmdClearScreen = button(this, "cmdClearScreen", "&Clear Screen");
    cmdPrintScreen = button(this, "cmdPrintScreen", "&Print Screen");
    // The pager supplies the backward and forward arrows and the txtSearch box between them.
    const formkit::PagingControls pager = formkit::pagingControls(this);
    cmdBackward = pager.backward;
    cmdForward = pager.forward;
    txtSearch = pager.search;
    const int buttonWidth = Twips::toPixels(1700);
    for (QPushButton *b : {cmdSearch, cmdClearScreen, cmdPrintScreen}) b->setFixedWidth(buttonWidth);
    // The arrows are made square at the button height. The box between them takes the rest of the
    // column: buttonWidth minus two arrows minus 4 pixels, which are the two 2-pixel gaps of the
    // paging row.
    const int arrow = cmdBackward->sizeHint().height();
    cmdBackward->setFixedWidth(arrow);
    cmdForward->setFixedWidth(arrow);
    txtSearch->setFixedWidth(buttonWidth - 2 * arrow - 4);
    auto *paging = new QHBoxLayout;
    paging->setSpacing(2);
    paging->addWidget(cmdBackward);
    paging->addWidget(txtSearch);
    paging->addWidget(cmdForward);
    auto *searchButtons = new QVBoxLayout;
    searchButtons->addWidget(cmdSearch);
    searchButtons->addWidget(cmdClearScreen);
    searchButtons->addWidget(cmdPrintScreen);
    searchButtons->addLayout(paging);
    searchButtons->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addWidget(fraSearchType, 1);
    top->addLayout(searchButtons);

    // --- the bill on display ---
    fraPropertyDescription = frame(this, "fraPropertyDescription", "Property &Description");
    const int flagWidth = Twips::toPixels(360);
    txtPControl = shownBox(fraPropertyDescription, QStringLiteral("txtPControl"), Twips::toPixels(1000));
    txtPName = shownBox(fraPropertyDescription, QStringLiteral("txtPName"), Twips::toPixels(4400));
    txtPMap3 = shownBox(fraPropertyDescription, QStringLiteral("txtPMap3"), Twips::toPixels(760));
    txtPMap4 = shownBox(fraPropertyDescription, QStringLiteral("txtPMap4"), Twips::toPixels(560));
    txtPMap5 = shownBox(fraPropertyDescription, QStringLiteral("txtPMap5"), Twips::toPixels(760));
    txtPBillNo = shownBox(fraPropertyDescription, QStringLiteral("txtPBillNo"), Twips::toPixels(900));
    chkHFFlag = new QCheckBox(QStringLiteral("Homestead/Farmstead"), fraPropertyDescription);
    chkHFFlag->setObjectName(QStringLiteral("chkHFFlag"));
    // Shows the flag only; black on white like the boxes beside it.
    chkHFFlag->setAttribute(Qt::WA_TransparentForMouseEvents);
    chkHFFlag->setFocusPolicy(Qt::NoFocus);
    txtCPayFlag = shownBox(fraPropertyDescription, QStringLiteral("txtCPayFlag"), flagWidth);
    txtTPayFlag = shownBox(fraPropertyDescription, QStringLiteral("txtTPayFlag"), flagWidth);
    txtSPayFlag = shownBox(fraPropertyDescription, QStringLiteral("txtSPayFlag"), flagWidth);
    txtAdjFlag = shownBox(fraPropertyDescription, QStringLiteral("txtAdjFlag"), flagWidth);
    txtCAddrFlag = shownBox(fraPropertyDescription, QStringLiteral("txtCAddrFlag"), flagWidth);
    fraPayments = frame(fraPropertyDescription, "fraPayments", "");
    txtPayment1 = shownBox(fraPayments, QStringLiteral("txtPayment1"), flagWidth);
    txtPayment2 = shownBox(fraPayments, QStringLiteral("txtPayment2"), flagWidth);
    txtPayment3 = shownBox(fraPayments, QStringLiteral("txtPayment3"), flagWidth);
    for (QLineEdit *e : {txtCPayFlag, txtTPayFlag, txtSPayFlag, txtAdjFlag, txtCAddrFlag, txtPayment1, txtPayment2, txtPayment3})
        e->setAlignment(Qt::AlignCenter);
    {
        auto *lay = new QHBoxLayout(fraPayments);
        lay->setContentsMargins(6, 2, 6, 2);
        // Each installment gets a caption, its flag box and 6 pixels of space.
        const std::pair<const char *, QLineEdit *> installments[] = {
            {"Payment 1  ", txtPayment1}, {"Payment 2  ", txtPayment2}, {"Payment 3  ", txtPayment3}};
        for (const auto &[caption, e] : installments) {
            lay->addWidget(label(fraPayments, QLatin1String(caption)));
            lay->addWidget(e);
            lay->addSpacing(6);
        }
    }

    auto *identity = new QGridLayout;
    // Row 0 holds the control number, then the name spanning columns 3 and 4. Row 1 holds the map
    // number, the bill number, and the homestead box in column 4 under the second half of the
    // name.
    identity->addWidget(label(fraPropertyDescription, QStringLiteral("Control #:")), 0, 0, Qt::AlignRight);
    identity->addWidget(txtPControl, 0, 1);
    identity->addWidget(label(fraPropertyDescription, QStringLiteral("Name:")), 0, 2, Qt::AlignRight);
    identity->addWidget(txtPName, 0, 3, 1, 2);
    auto *map = new QHBoxLayout;
    map->setSpacing(2);
    map->addWidget(txtPMap3);
    map->addWidget(label(fraPropertyDescription, QStringLiteral("-")));
    map->addWidget(txtPMap4);
    map->addWidget(label(fraPropertyDescription, QStringLiteral("-")));
    map->addWidget(txtPMap5);
    map->addStretch(1);
    identity->addWidget(label(fraPropertyDescription, QStringLiteral("Map #:")), 1, 0, Qt::AlignRight);
    identity->addLayout(map, 1, 1);
    identity->addWidget(label(fraPropertyDescription, QStringLiteral("Bill #:")), 1, 2, Qt::AlignRight);
    identity->addWidget(txtPBillNo, 1, 3);
    identity->addWidget(chkHFFlag, 1, 4, Qt::AlignRight);
    identity->setColumnStretch(3, 1);

    auto *flags = new QHBoxLayout;
    // Each pay flag gets a caption and a narrow centred box, spaced 4 pixels apart.
    const std::pair<const char *, QLineEdit *> flagBoxes[] = {{"County Pd:", txtCPayFlag}, {"T/B/C Pd:", txtTPayFlag},
                                                              {"School Pd:", txtSPayFlag}, {"Adjusted:", txtAdjFlag},
                                                              {"Address:", txtCAddrFlag}};
    for (const auto &[caption, e] : flagBoxes) {
        flags->addWidget(label(fraPropertyDescription, QLatin1String(caption)));
        flags->addWidget(e);
        flags->addSpacing(4);
    }
    flags->addStretch(1);

    frmPayPeriod = frame(fraPropertyDescription, "frmPayPeriod", "");
    optDiscount = option(frmPayPeriod, "optDiscount", "Discount");
    optFace = option(frmPayPeriod, "optFace", "Face");
    optPenalty = option(frmPayPeriod, "optPenalty", "Penalty");
    {
        auto *lay = new QHBoxLayout(frmPayPeriod);
        lay->setContentsMargins(8, 2, 8, 2);
        for (QRadioButton *o : {optDiscount, optFace, optPenalty}) {
            lay->addWidget(o);
            lay->addSpacing(12);
        }
        lay->addStretch(1);
    }
    fraAmounts = buildAmounts();

    auto *description = new QVBoxLayout(fraPropertyDescription);
    description->addLayout(identity);
    description->addLayout(flags);
    auto *periodRow = new QHBoxLayout;
    periodRow->addWidget(frmPayPeriod, 1);
    periodRow->addWidget(fraPayments);
    description->addLayout(periodRow);
    description->addWidget(fraAmounts);

    // --- bill buttons ---
    cmdPayment = button(this, "cmdPayment", "&Receive Payment");
    cmdAdjust = button(this, "cmdAdjust", "&Adjust Amount");
    cmdAddress = button(this, "cmdAddress", "A&ddress Change");
    cmdPrintTaxBillCT = button(this, "cmdPrintTaxBillCT", "Print C/T &Tax Bill");
    cmdPrintTaxBillSC = button(this, "cmdPrintTaxBillSC", "Print SC &Tax Bill");
    cmdPaymentInfo = button(this, "cmdPaymentInfo", "Payment &Info");
    cmdExit = button(this, "cmdExit", "E&xit");
    auto *billButtons = new QGridLayout;
    // There are eight slots, filled as row i/4 and column i%4. cmdPrintTaxBillCT at index 4 starts
    // row 1, and the null at index 6 leaves row 1, column 2 empty, which puts Exit in the
    // far-right corner.
    QPushButton *const order[] = {cmdPayment, cmdAdjust, cmdAddress, cmdPaymentInfo,
                                  cmdPrintTaxBillCT, cmdPrintTaxBillSC, nullptr, cmdExit};
    for (int i = 0; i < 8; ++i)
        if (order[i]) billButtons->addWidget(order[i], i / 4, i % 4);

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(fraPropertyDescription, 1);
    main->addLayout(billButtons);

    // This notice is placed over the description frame during a search.
    txtSearching = formkit::searchingNotice(this);

    connect(optName, &QRadioButton::clicked, this, &frmREQueryIndividual::optName_Click);
    connect(optControl, &QRadioButton::clicked, this, &frmREQueryIndividual::optControl_Click);
    connect(optMap, &QRadioButton::clicked, this, &frmREQueryIndividual::optMap_Click);
    connect(optBill, &QRadioButton::clicked, this, &frmREQueryIndividual::optBill_Click);
    connect(optDiscount, &QRadioButton::clicked, this, &frmREQueryIndividual::optDiscount_Click);
    connect(optFace, &QRadioButton::clicked, this, &frmREQueryIndividual::optFace_Click);
    connect(optPenalty, &QRadioButton::clicked, this, &frmREQueryIndividual::optPenalty_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmREQueryIndividual::cmdSearch_Click);
    connect(cmdForward, &QPushButton::clicked, this, &frmREQueryIndividual::cmdForward_Click);
    connect(cmdBackward, &QPushButton::clicked, this, &frmREQueryIndividual::cmdBackward_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREQueryIndividual::cmdClearScreen_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmREQueryIndividual::cmdPrintScreen_Click);
    connect(cmdPaymentInfo, &QPushButton::clicked, this, &frmREQueryIndividual::cmdPaymentInfo_Click);
    connect(cmdPayment, &QPushButton::clicked, this, &frmREQueryIndividual::cmdPayment_Click);
    connect(cmdAdjust, &QPushButton::clicked, this, &frmREQueryIndividual::cmdAdjust_Click);
    connect(cmdAddress, &QPushButton::clicked, this, &frmREQueryIndividual::cmdAddress_Click);
    connect(cmdPrintTaxBillCT, &QPushButton::clicked, this, &frmREQueryIndividual::cmdPrintTaxBillCT_Click);
    connect(cmdPrintTaxBillSC, &QPushButton::clicked, this, &frmREQueryIndividual::cmdPrintTaxBillSC_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREQueryIndividual::cmdExit_Click);

    // Only the bill box is filtered, so that leaving it formats the number.
    formkit::upperCaseAsTyped(txtBillNo);
    formkit::upperCaseAsTyped(txtControl);
    txtBillNo->installEventFilter(this);
}

// Builds nine part boxes and four total boxes as bold, right-aligned amounts, each with its own
// label, inside one frame. load() later sets the labels' captions and visibility.
QGroupBox *frmREQueryIndividual::buildAmounts()
{
    auto *f = frame(fraPropertyDescription, "fraAmounts", "");
    const int width = Twips::toPixels(1500);
    auto amount = [&](const char *name) {
        QLineEdit *e = shownBox(f, QLatin1String(name), width);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = e->font();
        bold.setBold(true);
        e->setFont(bold);
        formkit::fitAmounts(e);
        return e;
    };
    lblCounty = label(f, "lblCounty", "County:");
    txtCounty = amount("txtCounty");
    lblLibrary = label(f, "lblLibrary", "Library:");
    txtLibrary = amount("txtLibrary");
    lblC1Face = label(f, "lblC1Face", "County Debt:");
    txtC1Face = amount("txtC1Face");
    lblCTotal = label(f, "lblCTotal", "Tot County:");
    txtCTotal = amount("txtCTotal");
    lblTwp = label(f, "lblTwp", "Twp/Boro:");
    txtTwp = amount("txtTwp");
    for (int n = 0; n < 3; ++n) {
        // The object names count from 1 to 3, as in txtSpecFace(1), while the arrays are indexed
        // from 0 to 2.
        lblSpecFace[size_t(n)] = label(f, QStringLiteral("lblSpecFace(%1)").arg(n + 1), QStringLiteral("Special %1:").arg(n + 1));
        // The temporary byte array lasts until the end of this statement, which is long enough for
        // amount() to use the name.
        txtSpecFace[size_t(n)] = amount(QStringLiteral("txtSpecFace(%1)").arg(n + 1).toLatin1().constData());
    }
    lblTTotal = label(f, "lblTTotal", "Tot Twp:");
    txtTTotal = amount("txtTTotal");
    lblSchool = label(f, "lblSchool", "School:");
    txtSchool = amount("txtSchool");
    lblSch1Face = label(f, "lblSch1Face", "School Debt:");
    txtSch1Face = amount("txtSch1Face");
    lblSTotal = label(f, "lblSTotal", "Tot School:");
    txtSTotal = amount("txtSTotal");
    lblTotal = label(f, "lblTotal", "Grand Total:");
    txtTotal = amount("txtTotal");

    auto *g = new QGridLayout(f);
    g->setHorizontalSpacing(6);
    // Each logical column is a label and box pair, so column c uses grid columns 2c and 2c+1; the
    // school column 2, for example, uses grid columns 4 and 5.
    auto put = [g](QLabel *l, QLineEdit *e, int row, int column) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(l, row, column * 2);
        g->addWidget(e, row, column * 2 + 1);
    };
    // County on the left, the municipality in the middle, the school on the
    // right; the totals on one line; the grand total under the municipal total.
    put(lblCounty, txtCounty, 0, 0);
    put(lblLibrary, txtLibrary, 1, 0);
    put(lblC1Face, txtC1Face, 2, 0);
    put(lblTwp, txtTwp, 0, 1);
    for (int n = 0; n < 3; ++n) put(lblSpecFace[size_t(n)], txtSpecFace[size_t(n)], n + 1, 1);
    put(lblSchool, txtSchool, 0, 2);
    put(lblSch1Face, txtSch1Face, 1, 2);
    // Row 4 stays empty and works as a 6-pixel gap between the parts and the totals.
    g->setRowMinimumHeight(4, 6);
    put(lblCTotal, txtCTotal, 5, 0);
    put(lblTTotal, txtTTotal, 5, 1);
    put(lblSTotal, txtSTotal, 5, 2);
    put(lblTotal, txtTotal, 6, 1);
    // Only the label columns stretch, so any extra width goes in front of each right-aligned label
    // and the boxes stay together with their captions.
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 1);
    return f;
}

// A read error is reported, and the layout is then worked out from settings_ as it stands.
void frmREQueryIndividual::load()
{
    resize(Twips::toPixels(10485, 9400));
    try {
        settings_ = loadIndividualSettings();
    } catch (const DbError &e) {
        Messages::show(this, QStringLiteral("The rates could not be read.\n\n%1").arg(QString::fromUtf8(e.what())),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
    }
    const AmountsLayout layout = amountsLayout(settings_);
    // This order must match the part indexes of amountsLayout and periodAmounts, from 0 to
    // PartCount-1. ShowPeriodAmounts lists its boxes in the same order.
    const std::pair<QLabel *, QLineEdit *> parts[PartCount] = {
        {lblCounty, txtCounty}, {lblLibrary, txtLibrary}, {lblC1Face, txtC1Face},
        {lblTwp, txtTwp}, {lblSpecFace[0], txtSpecFace[0]}, {lblSpecFace[1], txtSpecFace[1]},
        {lblSpecFace[2], txtSpecFace[2]}, {lblSchool, txtSchool}, {lblSch1Face, txtSch1Face}};
    for (int p = 0; p < PartCount; ++p) {
        const auto &[l, e] = parts[p];
        l->setText(layout.caption[size_t(p)]);
        l->setVisible(layout.shown[size_t(p)]);
        e->setVisible(layout.shown[size_t(p)]);
        // A hidden part is also disabled, so it cannot take the focus.
        e->setEnabled(layout.shown[size_t(p)]);
    }
    lblCTotal->setVisible(layout.countyTotal);
    txtCTotal->setVisible(layout.countyTotal);
    lblTTotal->setVisible(layout.twpTotal);
    txtTTotal->setVisible(layout.twpTotal);
    lblSTotal->setVisible(layout.schoolTotal);
    txtSTotal->setVisible(layout.schoolTotal);

    // At the start only the Name criteria are open, and the bill buttons and paging stay off until
    // a search shows a bill.
    fraName->setEnabled(true);
    for (QGroupBox *f : {fraBill, fraControl, fraMap}) f->setEnabled(false);
    setBillButtons(false);
    cmdForward->setEnabled(false);
    cmdBackward->setEnabled(false);
}

void frmREQueryIndividual::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // placed_ makes the placement run on the first show only.
    if (placed_) return;
    placed_ = true;
    // The placement is queued so it runs after the show has finished and the sub-window has its
    // position.
    QMetaObject::invokeMethod(this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            // The registry has centred the window; it rises 390 twips above the centre.
            sub->move(sub->x(), qMax(0, sub->y() - Twips::toPixels(390)));
            if (QMdiArea *area = sub->mdiArea()) {
                // Every later activation of this sub-window calls activated(). A sub-window that
                // is already active gets no signal, so it is called at once.
                connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *now) {
                    if (now == sub) activated();
                });
                if (area->activeSubWindow() == sub) activated();
            }
        } else if (isActiveWindow()) {
            activated();
        }
    }, Qt::QueuedConnection);
}

bool frmREQueryIndividual::event(QEvent *event)
{
    // A window of its own (outside the main window) learns of its activation here.
    if (event->type() == QEvent::WindowActivate && isWindow() && placed_) activated();
    return QWidget::event(event);
}

// Resets the search to Name whenever the window is activated, unless Name is already selected.
// setChecked does not emit clicked, so the handler that clears the criteria and focuses the name
// box is called directly.
void frmREQueryIndividual::activated()
{
    if (optName->isChecked()) return;
    optName->setChecked(true);
    optName_Click();
}

// A Tab or another non-mouse exit from the bill box still formats the number.
bool frmREQueryIndividual::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtBillNo && event->type() == QEvent::FocusOut) {
        // A click on a button does not run the box's lost-focus handler.
        const auto *fe = static_cast<QFocusEvent *>(event);
        const bool toButton = qobject_cast<QAbstractButton *>(QApplication::focusWidget()) != nullptr;
        if (!(fe->reason() == Qt::MouseFocusReason && toButton)) txtBillNo_LostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void frmREQueryIndividual::keyPressEvent(QKeyEvent *event)
{
    // Search is the window's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cmdSearch->isEnabled()) {
        // Once a bill is shown Search is disabled, and Return then reaches the normal key
        // handling.
        cmdSearch->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmREQueryIndividual::txtBillNo_LostFocus()
{
    // cmdSearch_Click calls this too, so a search started by a click, which skips the lost-focus
    // handler, still searches for the formatted number.
    txtBillNo->setText(FormatRightJustified(txtBillNo->text(), QStringLiteral("####0")));
}

void frmREQueryIndividual::setBillButtons(bool enabled)
{
    for (QPushButton *b : {cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBillCT, cmdPrintTaxBillSC, cmdPaymentInfo})
        b->setEnabled(enabled);
}

// Enables only the criteria frame of the chosen option and clears every criteria box, the other
// types' boxes included. It then focuses the first box of the chosen type, with the name box as
// the fallback.
void frmREQueryIndividual::chooseSearchType(QRadioButton *opt)
{
    const std::pair<QRadioButton *, QGroupBox *> frames[] = {
        {optName, fraName}, {optControl, fraControl}, {optMap, fraMap}, {optBill, fraBill}};
    for (const auto &[o, f] : frames) f->setEnabled(o == opt);
    for (QLineEdit *e : {txtName, txtBillNo, txtControl, txtMap3, txtMap4, txtMap5}) e->clear();
    QLineEdit *first = opt == optControl ? txtControl : opt == optMap ? txtMap3 : opt == optBill ? txtBillNo : txtName;
    first->setFocus(Qt::OtherFocusReason);
}

void frmREQueryIndividual::optName_Click() { chooseSearchType(optName); }
void frmREQueryIndividual::optControl_Click() { chooseSearchType(optControl); }
void frmREQueryIndividual::optMap_Click() { chooseSearchType(optMap); }
void frmREQueryIndividual::optBill_Click() { chooseSearchType(optBill); }

void frmREQueryIndividual::choosePeriod(PayPeriod p)
{
    // The period is kept even when no bill is shown; the first bill shown uses it.
    period_ = p;
    ShowPeriodAmounts();
}

void frmREQueryIndividual::optDiscount_Click() { choosePeriod(PayPeriod::Discount); }
void frmREQueryIndividual::optFace_Click() { choosePeriod(PayPeriod::Face); }
void frmREQueryIndividual::optPenalty_Click() { choosePeriod(PayPeriod::Penalty); }

void frmREQueryIndividual::ShowPeriodAmounts()
{
    // Before any bill is shown a period click only changes the selection.
    if (!billShown_ || version_.isEmpty() || !period_) return;
    PeriodAmounts a;
    try {
        // On an overflow the boxes keep their previous amounts.
        a = periodAmounts(version_, *period_);
    } catch (const MoneyOverflow &) {
        Messages::show(this, QStringLiteral("The amounts of this bill are out of range and cannot be added up."),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    QLineEdit *const boxes[PartCount] = {txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[0],
                                         txtSpecFace[1], txtSpecFace[2], txtSchool, txtSch1Face};
    for (int p = 0; p < PartCount; ++p) boxes[p]->setText(showAmount(a.part[size_t(p)]));
    txtCTotal->setText(showAmount(a.countyTotal));
    txtTTotal->setText(showAmount(a.twpTotal));
    txtSTotal->setText(showAmount(a.schoolTotal));
    txtTotal->setText(showAmount(a.grandTotal));
}

void frmREQueryIndividual::cmdSearch_Click()
{
    // Search is disabled while a bill is shown, so this also stops direct calls from searching
    // again.
    if (!cmdSearch->isEnabled()) return;
    const bool periodChosen = optDiscount->isChecked() || optFace->isChecked() || optPenalty->isChecked();
    // With no period option checked, a period for today is worked out from the discount date and
    // the second face date. The period options are only set to match it once a bill is shown.
    if (!periodChosen) period_ = periodForDay(Clock::today(), settings_.discDate, settings_.faceDate2);
    txtBillNo_LostFocus();

    // The notice covers the description frame, inset by 60 pixels on each side. repaint draws it
    // at once, because the search below runs before control returns to the event loop.
    txtSearching->setGeometry(fraPropertyDescription->geometry().adjusted(60, 60, -60, -60));
    txtSearching->raise();
    txtSearching->show();
    txtSearching->repaint();

    BillSearchBy by = BillSearchBy::Name;
    QString key = txtName->text();
    // The map key is the three boxes joined with no dashes.
    if (optControl->isChecked()) by = BillSearchBy::Control, key = txtControl->text();
    else if (optMap->isChecked()) by = BillSearchBy::Map, key = txtMap3->text() + txtMap4->text() + txtMap5->text();
    else if (optBill->isChecked()) by = BillSearchBy::Bill, key = txtBillNo->text();
    try {
        stepper_.search(by, key);
    } catch (const DbError &e) {
        txtSearching->hide();
        Messages::show(this, QStringLiteral("The bills could not be read.\n\n%1").arg(QString::fromUtf8(e.what())),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // ShowCurrentBill may close this window, so a guarded pointer confirms the window still exists
    // before any widget is touched.
    QPointer<frmREQueryIndividual> self(this);
    if (!ShowCurrentBill() || !self) return;

    if (!periodChosen) {
        // From now on the period the collector sees stays until he picks another.
        QRadioButton *o = *period_ == PayPeriod::Discount ? optDiscount : *period_ == PayPeriod::Face ? optFace : optPenalty;
        o->setChecked(true);
        choosePeriod(*period_);
    }
    // The arrows are enabled after any search that leaves the window open.
    cmdForward->setEnabled(true);
    cmdBackward->setEnabled(true);
}

// Shows the bill under stepper_'s cursor. It returns false only after closing the window for an
// incomplete adjustment. Past either end, on a read error, or when nothing is found, it hides the
// notice and returns true, leaving the previous bill on screen.
bool frmREQueryIndividual::ShowCurrentBill()
{
    if (stepper_.beforeFirst() || stepper_.pastLast()) {
        txtSearching->hide();
        txtSearching->repaint();
        Messages::show(this,
                       stepper_.beforeFirst() ? QStringLiteral("You have reached the beginning of the file")
                                              : QStringLiteral("You have reached the end of the file"),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Warning);
        return true;
    }
    BillLookupResult bill;
    try {
        bill = stepper_.current();
    } catch (const DbError &e) {
        txtSearching->hide();
        Messages::show(this, QStringLiteral("The bill could not be read.\n\n%1").arg(QString::fromUtf8(e.what())),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
        return true;
    }
    if (bill.status == BillLookup::IncompleteAdjustment) {
        txtSearching->hide();
        showIntegrityStop(this, bill.status);
        closeWindow(this);
        return false;
    }
    if (!bill.found()) {
        // Bills are never removed while the year runs; nothing to show.
        txtSearching->hide();
        return true;
    }
    // The current version row is kept, so later period clicks can recompute the amounts from it.
    version_ = bill.row.current;
    billShown_ = true;
    ShowPeriodAmounts();

    // chooseSearchType and load leave at most one criteria frame enabled, so the loop stops at the
    // first enabled frame it finds.
    for (QGroupBox *f : {fraName, fraBill, fraControl, fraMap})
        if (f->isEnabled()) {
            f->setEnabled(false);
            break;
        }
    const BillRow &r = bill.row;
    txtPControl->setText(r.text(QStringLiteral("Control")));
    // The homestead box is checked only for an HFFlag of exactly "A".
    chkHFFlag->setChecked(r.text(QStringLiteral("HFFlag")) == QLatin1String("A"));
    txtPName->setText(r.text(QStringLiteral("Name")));
    txtPMap3->setText(r.text(QStringLiteral("Map3")));
    txtPMap4->setText(r.text(QStringLiteral("Map4")));
    txtPMap5->setText(r.text(QStringLiteral("Map5")));
    txtPBillNo->setText(r.text(QStringLiteral("BillNo")));

    // The pay flags come from the bill's master row and are shown as text.
    auto master = [&r](const char *column) { return r.master.value(QLatin1String(column)).toString(); };
    txtCPayFlag->setText(master("CPayFlag"));
    txtTPayFlag->setText(master("TPayFlag"));
    txtSPayFlag->setText(master("SPayFlag"));
    txtPayment1->setText(master("Pay1Flag"));
    txtPayment2->setText(master("Pay2Flag"));
    txtPayment3->setText(master("Pay3Flag"));
    txtAdjFlag->setText(master("AdjFlag"));
    txtCAddrFlag->setText(master("CAddrFlag"));
    formkit::showStarts(fraPropertyDescription);

    // The search options and Search stay locked until Clear Screen, while the arrows keep stepping
    // through the matches.
    for (QRadioButton *o : {optName, optControl, optMap, optBill}) o->setEnabled(false);
    cmdSearch->setEnabled(false);
    setBillButtons(true);
    txtSearching->hide();
    txtSearching->repaint();
    return true;
}

void frmREQueryIndividual::cmdForward_Click()
{
    if (!stepper_.isOpen()) return;
    // The stepper moves first; ShowCurrentBill then either reports the end it reached or shows the
    // new bill.
    stepper_.next();
    ShowCurrentBill();
}

void frmREQueryIndividual::cmdBackward_Click()
{
    if (!stepper_.isOpen()) return;
    stepper_.previous();
    ShowCurrentBill();
}

void frmREQueryIndividual::cmdClearScreen_Click()
{
    cmdForward->setEnabled(false);
    cmdBackward->setEnabled(false);
    setBillButtons(false);
    cmdSearch->setEnabled(true);
    for (QRadioButton *o : {optName, optControl, optMap, optBill}) o->setEnabled(true);
    // The selected search type is kept, and its frame reopens through chooseSearchType, which also
    // clears the criteria and sets the focus.
    QRadioButton *selected = optName;
    for (QRadioButton *o : {optName, optControl, optMap, optBill})
        if (o->isChecked()) selected = o;
    chooseSearchType(selected);
    chkHFFlag->setChecked(false);
    for (QLineEdit *e : {txtPControl, txtPName, txtPMap3, txtPMap4, txtPMap5, txtPBillNo, txtCounty, txtLibrary,
                         txtC1Face, txtCTotal, txtTwp, txtSpecFace[0], txtSpecFace[1], txtSpecFace[2], txtTTotal,
                         txtSchool, txtSch1Face, txtSTotal, txtTotal})
        e->clear();
    // The pay flags stay as they were. The last bill shown stays the version
    // row: a period click writes its amounts into the boxes again.
}

void frmREQueryIndividual::cmdPrintScreen_Click() { printScreen(this); }

void frmREQueryIndividual::cmdPaymentInfo_Click()
{
    // Payment information is offered only when at least one of the county, T/B/C or school paid
    // flags is non-blank.
    if (txtCPayFlag->text().trimmed().isEmpty() && txtTPayFlag->text().trimmed().isEmpty() &&
        txtSPayFlag->text().trimmed().isEmpty()) {
        Messages::show(this, QStringLiteral("There Has Been No Payment Made On This Account."),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    showPaymentInfo(this, txtPBillNo->text(), NoHistory::Silent);
}

// Opens the named window, clears it, puts the shown bill number in its txtBillNo and, when asked,
// runs its txtBillNo_LostFocus look-up. The target is checked again after each call, because a
// called slot can close it. FilledByQueryScope lives for the whole hand-off.
void frmREQueryIndividual::handOffWithLookUp(const char *window, bool callLostFocus)
{
    const QString key = txtPBillNo->text();
    FilledByQueryScope filling;
    QPointer<QWidget> target = openWindow(QLatin1String(window));
    if (!target) return;
    HandOff::call(target, "cmdClearScreen_Click");
    if (target) HandOff::setText(target, QStringLiteral("txtBillNo"), key);
    if (target && callLostFocus) HandOff::call(target, "txtBillNo_LostFocus");
}

// Puts the shown bill number into the tax bill window; no clear and no look-up is called there.
// busy_ is raised only while that window is opened and filled.
void frmREQueryIndividual::handOffToTaxBill(const char *window)
{
    const QString key = txtPBillNo->text();
    busy_ = true;
    if (QPointer<QWidget> target = openWindow(QLatin1String(window))) {
        HandOff::setText(target, QStringLiteral("txtBillNo"), key);
        // Enter then prints the bill.
        if (target) HandOff::focus(target, QStringLiteral("cmdOK"));
    }
    busy_ = false;
}

// Payment and Address Change both run the target's look-up after filling the bill box.
void frmREQueryIndividual::cmdPayment_Click() { handOffWithLookUp("frmREReceivePayment", true); }
// The adjustment window looks the bill up itself once its box holds five characters.
void frmREQueryIndividual::cmdAdjust_Click() { handOffWithLookUp("frmREAdjustTaxBill", false); }
void frmREQueryIndividual::cmdAddress_Click() { handOffWithLookUp("frmREAddressChange", true); }
void frmREQueryIndividual::cmdPrintTaxBillCT_Click() { handOffToTaxBill("frmREPrintTaxBillsCT"); }
void frmREQueryIndividual::cmdPrintTaxBillSC_Click() { handOffToTaxBill("frmREPrintTaxBillsSC"); }

void frmREQueryIndividual::cmdExit_Click() { closeWindow(this); }
