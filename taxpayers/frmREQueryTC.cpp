/*
 * Searches the taxpayer master file by name, control number, map number or bill number, lists the
 * rows found in a grid, and passes the current row's bill number to the payment, adjustment,
 * address, tax bill, payment info and comments windows. build() makes the widgets, layouts and
 * connections, load() sets the starting state, and the first show picks the Name search. The row
 * set and its current position live in search_; model_ reads from it, and the grid selection and
 * search_'s position follow each other. The syncing_ flag stops code-driven selection changes from
 * moving that position, and busy_ stops the map boxes from moving focus while a handler runs.
 * After a successful search the options and Search stay disabled until Clear Screen.
 */
#include "frmREQueryTC.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>
#include "appstate.h"
#include "db.h"
#include "handoff.h"
#include "messages.h"
#include "payments/paymentinfo.h"
#include "querytc_model.h"
#include "reportoutput.h"
#include "twips.h"
#include "formkit.h"
#include "windows.h"

namespace {
// Used as the window title and as the title of every error message box.
const char *const kCaption = "Query Tax Collector Master File";

using formkit::button;
using formkit::Holding;
using formkit::label;
using formkit::option;

// Gives every widget inside frame the given font with bold turned off. The frame's own font is
// left as it is. The font is taken by value, so the caller's copy keeps its boldness.
void regularType(QWidget *frame, QFont regular)
{
    // Said explicitly, or the children would take the frame's bold.
    regular.setBold(false);
    for (QWidget *c : frame->findChildren<QWidget *>()) c->setFont(regular);
}

// Draws cells with narrow margins, so the designed column widths hold what
// they were made for (a lettered lot such as 0032C, an amount in the ten
// thousands); a text that is still too wide ends in an ellipsis.
class NarrowCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Lets the style draw the background, selection and focus, then draws the text itself inside
    // the cell rectangle inset by 2 pixels on each side. For example, a 40-pixel-wide area holding
    // a text 55 pixels wide shows the text cut short with an ellipsis.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // With the text removed, the style paints everything but the text, so the text is not
        // drawn twice with the style's wider margins.
        opt.text.clear();
        const QWidget *view = opt.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);
        const QRect area = opt.rect.adjusted(2, 0, -2, 0);
        const QString shown = opt.fontMetrics.elidedText(text, Qt::ElideRight, area.width());
        painter->save();
        painter->setFont(opt.font);
        // Selected rows take the highlighted-text colour, and a disabled view takes the Disabled
        // colour group, so the hand-drawn text matches what the style would draw.
        const bool selected = opt.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        // Keeps the model's alignment for the cell; TextSingleLine stops a line break in the data
        // from wrapping the cell.
        painter->drawText(area, int(opt.displayAlignment) | Qt::TextSingleLine, shown);
        painter->restore();
    }
};

// The row selectors: every one is blank and of one height, so the width they
// need does not depend on how many rows there are. Qt measures rows by
// their contents again after every search (two hundred of them for the
// duplicate); measured once, the width is kept until the type or style
// changes.
class RowSelectors : public QHeaderView {
public:
    explicit RowSelectors(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
    {
        // As the table's own header: a click on a selector selects its row.
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    QSize sizeHint() const override
    {
        // The width is measured only once at least one row exists. With no rows, the live hint is
        // returned and nothing is cached, so an empty grid does not fix the width.
        if (width_ < 0 && count() > 0) width_ = QHeaderView::sizeHint().width();
        return {width_ < 0 ? QHeaderView::sizeHint().width() : width_, length()};
    }

protected:
    void changeEvent(QEvent *event) override
    {
        // A new font or style changes how wide the blank selectors must be, so the next sizeHint
        // measures again.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) width_ = -1;
        QHeaderView::changeEvent(event);
    }

private:
    // Mutable because sizeHint is const and stores the measurement; -1 means not yet measured.
    mutable int width_ = -1;
};

// Letters typed into a key box are turned to upper case as they are typed.
void upperCaseAsTyped(QLineEdit *e)
{
    // textEdited is emitted only for user edits, not for setText, so rewriting the text here does
    // not call this lambda again. Because setText moves the cursor to the end, the position is
    // restored. Typing "a" after "1" in "1b" gives "1ab", which becomes "1AB" with the cursor left
    // at 2.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString upper = t.toUpper();
        // Text that is already upper case is left alone, so the box is not rewritten on every
        // keystroke.
        if (upper == t) return;
        const int at = e->cursorPosition();
        e->setText(upper);
        e->setCursorPosition(at);
    });
}
} // namespace

// build() must come first: load() enables frames and buttons that build() creates.
frmREQueryTC::frmREQueryTC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREQueryTC"));
    setWindowTitle(QLatin1String(kCaption));
    build();
    load();
}

// Clears the open flag even when the widget is destroyed without an accepted close event.
frmREQueryTC::~frmREQueryTC() { appState().QueryTCLoaded = false; }

void frmREQueryTC::build()
{
    // Captured before any frame exists, so it is the window's regular font, which regularType
    // later applies inside the criteria frames.
    const QFont regular = font();

    fraSearchType = new QGroupBox(QStringLiteral("Search &Type"), this);
    fraSearchType->setObjectName(QStringLiteral("fraSearchType"));
    optName = option(fraSearchType, "optName", "&Name");
    optControl = option(fraSearchType, "optControl", "C&ontrol #");
    optMap = option(fraSearchType, "optMap", " &Map #");
    optBill = option(fraSearchType, "optBill", "&Bill #");

    // The four criteria frames are children of the search-type box and sit beside the options in
    // its layout.
    fraName = formkit::boldFrame(fraSearchType, "fraName", "Name Criteria");
    lblName = label(fraName, "lblName", "Name:");
    txtName = formkit::lineEdit(fraName, "txtName", 50, "Enter Name");
    fraControl = formkit::boldFrame(fraSearchType, "fraControl", "Control # Criteria");
    lblControl = label(fraControl, "lblControl", "Control #:");
    txtControl = formkit::lineEdit(fraControl, "txtControl", 6, "Enter Control #");
    fraMap = formkit::boldFrame(fraSearchType, "fraMap", "Map # Criteria");
    lblMap = label(fraMap, "lblMap", "Map #:");
    txtMap3 = formkit::lineEdit(fraMap, "txtMap3", 5, "Enter Map #3");
    lblMapDash1 = label(fraMap, "lblMapDash1", "-");
    txtMap4 = formkit::lineEdit(fraMap, "txtMap4", 3, "Enter Map #4");
    lblMapDash2 = label(fraMap, "lblMapDash2", "-");
    txtMap5 = formkit::lineEdit(fraMap, "txtMap5", 5, "Enter Map #5");
    fraBill = formkit::boldFrame(fraSearchType, "fraBill", "Bill # Criteria");
    lblBill = label(fraBill, "lblBill", "Bill #:");
    txtBillNo = formkit::lineEdit(fraBill, "txtBillNo", 6, "Enter Control #");

    // Puts the label before the box. With a positive width, the box is capped at that width and a
    // stretch takes the remaining space, so the box stays at the left. A width of 0, as for the
    // name, lets the box fill the frame.
    auto oneBox = [](QGroupBox *frame, QLabel *l, QLineEdit *e, int width) {
        auto *lay = new QHBoxLayout(frame);
        lay->addWidget(l);
        lay->addWidget(e, 1);
        if (width > 0) {
            e->setMaximumWidth(width);
            lay->addStretch(1);
        }
    };
    oneBox(fraName, lblName, txtName, 0);
    oneBox(fraControl, lblControl, txtControl, 80);
    oneBox(fraBill, lblBill, txtBillNo, 80);
    {
        auto *lay = new QHBoxLayout(fraMap);
        lay->setSpacing(3);
        lay->addWidget(lblMap);
        lay->addWidget(txtMap3);
        lay->addWidget(lblMapDash1);
        lay->addWidget(txtMap4);
        lay->addWidget(lblMapDash2);
        lay->addWidget(txtMap5);
        lay->addStretch(1);
        // Fixed widths sized for the three map parts, whose lengths are 5, 3 and 5 characters.
        txtMap3->setFixedWidth(60);
        txtMap4->setFixedWidth(44);
        txtMap5->setFixedWidth(60);
    }
    // Run after every child exists, because regularType only reaches the widgets already inside
    // each frame.
    for (QGroupBox *f : {fraName, fraControl, fraMap, fraBill}) regularType(f, regular);

    {
        auto *lay = new QHBoxLayout(fraSearchType);
        auto *options = new QVBoxLayout;
        for (QRadioButton *o : {optName, optControl, optMap, optBill}) options->addWidget(o);
        options->addStretch(1);
        lay->addLayout(options);
        auto *criteria = new QGridLayout;
        criteria->addWidget(fraName, 0, 0);
        criteria->addWidget(fraControl, 0, 1);
        criteria->addWidget(fraMap, 1, 0);
        criteria->addWidget(fraBill, 1, 1);
        // Column 0 (name and map) takes three parts of the spare width, and column 1 (control and
        // bill) takes two.
        criteria->setColumnStretch(0, 3);
        criteria->setColumnStretch(1, 2);
        lay->addLayout(criteria, 1);
    }

    cmdSearch = button(this, "cmdSearch", "&Search");
    cmdClearScreen = button(this, "cmdClearScreen", "&Clear Screen");
    cmdPrintScreen = button(this, "cmdPrintScreen", "&Print Screen");
    cmdBackward = button(this, "cmdBackward", "");
    cmdBackward->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    cmdBackward->setToolTip(QStringLiteral("Search Backward"));
    cmdForward = button(this, "cmdForward", "");
    cmdForward->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdForward->setToolTip(QStringLiteral("Search Forward"));
    // A read-only label between the paging arrows. With no focus, Tab passes over it.
    txtSearch = new QLineEdit(QStringLiteral("Search"), this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setReadOnly(true);
    txtSearch->setAlignment(Qt::AlignCenter);
    txtSearch->setFocusPolicy(Qt::NoFocus);

    auto *top = new QHBoxLayout;
    top->addWidget(fraSearchType, 1);
    {
        auto *side = new QVBoxLayout;
        side->addWidget(cmdSearch);
        side->addWidget(cmdClearScreen);
        side->addWidget(cmdPrintScreen);
        side->addStretch(1);
        auto *paging = new QHBoxLayout;
        paging->setSpacing(2);
        paging->addWidget(cmdBackward);
        paging->addWidget(txtSearch, 1);
        paging->addWidget(cmdForward);
        side->addLayout(paging);
        auto *holder = new QWidget(this);
        holder->setLayout(side);
        // The side column of buttons has a fixed width of 2400 twips, converted to pixels.
        holder->setFixedWidth(Twips::toPixels(2400));
        side->setContentsMargins(0, 6, 0, 0);
        top->addWidget(holder);
    }

    lblGridCaption = new QLabel(QStringLiteral("Search Master File"), this);
    lblGridCaption->setObjectName(QStringLiteral("lblGridCaption"));
    lblGridCaption->setAlignment(Qt::AlignCenter);
    lblGridCaption->setAutoFillBackground(true);
    {
        QPalette p = lblGridCaption->palette();
        // Takes the Active group's highlight colours, so the caption keeps the same colours
        // whether or not the window is active.
        p.setColor(QPalette::Window, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::WindowText, p.color(QPalette::Active, QPalette::HighlightedText));
        lblGridCaption->setPalette(p);
        QFont f = lblGridCaption->font();
        f.setBold(true);
        lblGridCaption->setFont(f);
        lblGridCaption->setContentsMargins(0, 2, 0, 2);
    }

    // The model reads its rows from search_, so it shares the row set and its position with this
    // window.
    model_ = new TaxpayerGridModel(search_, this);
    dtgMasterList = new QTableView(this);
    dtgMasterList->setObjectName(QStringLiteral("dtgMasterList"));
    dtgMasterList->setModel(model_);
    dtgMasterList->setSelectionBehavior(QAbstractItemView::SelectRows);
    dtgMasterList->setSelectionMode(QAbstractItemView::SingleSelection);
    dtgMasterList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of stepping from cell to cell.
    dtgMasterList->setTabKeyNavigation(false);
    dtgMasterList->setWordWrap(false);
    dtgMasterList->setAlternatingRowColors(false);
    dtgMasterList->horizontalHeader()->setStretchLastSection(false);
    dtgMasterList->horizontalHeader()->setHighlightSections(false);
    {
        // The columns' designed widths fit the grid's 8-point type.
        QFont small = dtgMasterList->font();
        small.setPointSize(8);
        dtgMasterList->setFont(small);
        dtgMasterList->horizontalHeader()->setFont(small);
        dtgMasterList->setItemDelegate(new NarrowCells(dtgMasterList));
    }
    // The table owns the new header. Rows are 18 pixels and cannot be resized, so every selector
    // has the same height, which the cached selector width relies on.
    dtgMasterList->setVerticalHeader(new RowSelectors(dtgMasterList));
    dtgMasterList->verticalHeader()->setDefaultSectionSize(18);
    dtgMasterList->verticalHeader()->setMinimumWidth(14);
    dtgMasterList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each column width comes from the model's column table, given in twips.
    for (int c = 0; c < TaxpayerGridModel::kColumns; ++c)
        dtgMasterList->setColumnWidth(c, Twips::toPixels(TaxpayerGridModel::column(c).widthTwips));

    cmdPayment = button(this, "cmdPayment", "&Receive Payment");
    cmdAdjust = button(this, "cmdAdjust", "&Adjust Amount");
    cmdAddress = button(this, "cmdAddress", "A&ddress Change");
    cmdPrintTaxBillCT = button(this, "cmdPrintTaxBillCT", "Print C/T &Tax Bill");
    cmdPrintTaxBillSC = button(this, "cmdPrintTaxBillSC", "Print SC &Tax Bill");
    cmdPaymentInfo = button(this, "cmdPaymentInfo", "Payment &Info");
    cmdComments = button(this, "cmdComments", "&Comments");
    cmdExit = button(this, "cmdExit", "E&xit");
    auto *bottom = new QHBoxLayout;
    for (QPushButton *b : {cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBillCT, cmdPrintTaxBillSC, cmdPaymentInfo,
                           cmdComments, cmdExit})
        bottom->addWidget(b);

    auto *grid = new QVBoxLayout;
    grid->setSpacing(0);
    grid->addWidget(lblGridCaption);
    grid->addWidget(dtgMasterList, 1);

    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(grid, 1);
    all->addLayout(bottom);

    txtSearching = new QTextEdit(this);
    txtSearching->setObjectName(QStringLiteral("txtSearching"));
    {
        QFont f = txtSearching->font();
        f.setPointSize(24);
        txtSearching->setFont(f);
    }
    txtSearching->setPlainText(QStringLiteral("***  SEARCHING  ***\nPlease Wait"));
    // Selecting all the text makes the centring apply to both lines. Putting a fresh cursor at the
    // document start then drops the selection.
    txtSearching->selectAll();
    txtSearching->setAlignment(Qt::AlignHCenter);
    txtSearching->setTextCursor(QTextCursor(txtSearching->document()));
    txtSearching->setReadOnly(true);
    txtSearching->setFocusPolicy(Qt::NoFocus);
    txtSearching->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtSearching->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Opaque: drawing the notice then draws nothing of the grid under it.
    txtSearching->setAutoFillBackground(true);
    // Shown only while cmdSearch_Click runs a search.
    txtSearching->hide();

    connect(optName, &QRadioButton::clicked, this, &frmREQueryTC::optName_Click);
    connect(optControl, &QRadioButton::clicked, this, &frmREQueryTC::optControl_Click);
    connect(optMap, &QRadioButton::clicked, this, &frmREQueryTC::optMap_Click);
    connect(optBill, &QRadioButton::clicked, this, &frmREQueryTC::optBill_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmREQueryTC::cmdSearch_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREQueryTC::cmdClearScreen_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmREQueryTC::cmdPrintScreen_Click);
    connect(cmdForward, &QPushButton::clicked, this, &frmREQueryTC::cmdForward_Click);
    connect(cmdBackward, &QPushButton::clicked, this, &frmREQueryTC::cmdBackward_Click);
    connect(cmdPaymentInfo, &QPushButton::clicked, this, &frmREQueryTC::cmdPaymentInfo_Click);
    connect(cmdPayment, &QPushButton::clicked, this, &frmREQueryTC::cmdPayment_Click);
    connect(cmdAdjust, &QPushButton::clicked, this, &frmREQueryTC::cmdAdjust_Click);
    connect(cmdAddress, &QPushButton::clicked, this, &frmREQueryTC::cmdAddress_Click);
    connect(cmdPrintTaxBillCT, &QPushButton::clicked, this, &frmREQueryTC::cmdPrintTaxBillCT_Click);
    connect(cmdPrintTaxBillSC, &QPushButton::clicked, this, &frmREQueryTC::cmdPrintTaxBillSC_Click);
    connect(cmdComments, &QPushButton::clicked, this, &frmREQueryTC::cmdComments_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREQueryTC::cmdExit_Click);

    // The bill box is watched for losing focus, so its number is rewritten when the user leaves
    // it; see eventFilter.
    upperCaseAsTyped(txtBillNo);
    upperCaseAsTyped(txtControl);
    txtBillNo->installEventFilter(this);
    // A full map part moves focus on: 5 characters in the first box go to the second, and 3 in the
    // second go to the third. textChanged also fires for setText and clear, so nothing moves while
    // busy_ is set.
    connect(txtMap3, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!busy_ && t.size() == 5) txtMap4->setFocus(Qt::OtherFocusReason);
    });
    connect(txtMap4, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!busy_ && t.size() == 3) txtMap5->setFocus(Qt::OtherFocusReason);
    });

    // The grid's current row is the row set's current row.
    connect(dtgMasterList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // While syncing_ is set, the code is moving the grid itself and search_ already
                // holds the right position. An invalid index comes from a cleared selection.
                if (syncing_ || !current.isValid()) return;
                search_.setPosition(current.row());
                updateBillButtons();
            });
    // A double-click opens Payment Info only when the row set has a current row.
    connect(dtgMasterList, &QTableView::doubleClicked, this, [this] {
        if (search_.hasCurrent()) cmdPaymentInfo_Click();
    });
}

void frmREQueryTC::load()
{
    // The window size is given in twips as 13850 by 8640.
    resize(Twips::toPixels(13850, 8640));
    fraName->setEnabled(true);
    fraBill->setEnabled(false);
    fraControl->setEnabled(false);
    fraMap->setEnabled(false);
    updateBillButtons();
    busy_ = false;
    // firstActivation_ makes the first showEvent choose the Name search; QueryTCLoaded reports the
    // window as open until close or destruction.
    appState().FilledByQuery = false;
    firstActivation_ = true;
    appState().QueryTCLoaded = true;
}

void frmREQueryTC::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // placed_ makes the move happen on the first show only.
    if (!placed_) {
        placed_ = true;
        // The registry centres the window once shown; it then rises 390 twips above the centre.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Queued, so it runs after the current event is handled. The sub-window rises 390
                // twips but never above y = 0.
                auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
                if (frame) frame->move(frame->x(), qMax(0, frame->y() - Twips::toPixels(390)));
            },
            Qt::QueuedConnection);
    }
    // Called on every show; the flag inside lets it act only once.
    firstActivation();
}

void frmREQueryTC::firstActivation()
{
    if (!firstActivation_) return;
    firstActivation_ = false;
    // Checks Name and runs its handler, which enables only the name frame, empties every box and
    // puts focus in txtName.
    optName->setChecked(true);
    optName_Click();
}

void frmREQueryTC::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // A refused close keeps the window open and the flag set.
    if (event->isAccepted()) appState().QueryTCLoaded = false;
}

void frmREQueryTC::keyPressEvent(QKeyEvent *event)
{
    // Search is the window's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cmdSearch->isEnabled()) {
        // Search is disabled after a successful search, so Enter then falls through to the base
        // class until Clear Screen.
        cmdSearch->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmREQueryTC::eventFilter(QObject *watched, QEvent *event)
{
    // Only the bill box's focus-out is handled; the base result is returned, so the event is still
    // delivered normally.
    if (watched == txtBillNo && event->type() == QEvent::FocusOut) txtBillNo_LostFocus();
    return QWidget::eventFilter(watched, event);
}

// ---- search options ----

QGroupBox *frmREQueryTC::frameOf(QRadioButton *option) const
{
    // Any other option, the map option included, maps to the map frame.
    if (option == optName) return fraName;
    if (option == optControl) return fraControl;
    if (option == optBill) return fraBill;
    return fraMap;
}

QLineEdit *frmREQueryTC::firstBoxOf(QGroupBox *frame) const
{
    // The map frame, and any other frame, starts at its first part, txtMap3.
    if (frame == fraName) return txtName;
    if (frame == fraControl) return txtControl;
    if (frame == fraBill) return txtBillNo;
    return txtMap3;
}

void frmREQueryTC::emptyCriteria()
{
    for (QLineEdit *e : {txtName, txtBillNo, txtControl, txtMap3, txtMap4, txtMap5}) e->clear();
}

void frmREQueryTC::chooseSearchType(QRadioButton *option)
{
    // Checked here as well, so the option is selected whoever calls this.
    option->setChecked(true);
    QGroupBox *mine = frameOf(option);
    // Only the chosen frame is enabled. All six boxes are then emptied, including those in frames
    // just disabled.
    for (QGroupBox *f : {fraName, fraControl, fraMap, fraBill}) f->setEnabled(f == mine);
    emptyCriteria();
    firstBoxOf(mine)->setFocus(Qt::OtherFocusReason);
}

void frmREQueryTC::optName_Click() { chooseSearchType(optName); }
void frmREQueryTC::optControl_Click() { chooseSearchType(optControl); }
void frmREQueryTC::optMap_Click() { chooseSearchType(optMap); }
void frmREQueryTC::optBill_Click() { chooseSearchType(optBill); }

void frmREQueryTC::txtBillNo_LostFocus()
{
    // A blank box is left as typed. Otherwise the text is replaced only when rewriteTaxpayerBillNo
    // changes it, so an unchanged box is not reset.
    if (txtBillNo->text().trimmed().isEmpty()) return;
    const QString rewritten = rewriteTaxpayerBillNo(txtBillNo->text());
    if (rewritten != txtBillNo->text()) txtBillNo->setText(rewritten);
}

// ---- search, paging and the grid ----

void frmREQueryTC::cmdSearch_Click()
{
    // busy_ is held for the whole handler, so the text changes made here do not move focus between
    // the map boxes.
    Holding busy(busy_);
    // The bill box is rewritten first, because a search started with Enter leaves focus in the box
    // and no focus-out happens.
    txtBillNo_LostFocus();

    QRadioButton *chosen = nullptr;
    TaxpayerSearchType type = TaxpayerSearchType::Name;
    // The first checked option in this order decides the type. With none checked, the handler
    // returns before anything is shown or changed.
    if (optName->isChecked()) chosen = optName, type = TaxpayerSearchType::Name;
    else if (optBill->isChecked()) chosen = optBill, type = TaxpayerSearchType::Bill;
    else if (optControl->isChecked()) chosen = optControl, type = TaxpayerSearchType::Control;
    else if (optMap->isChecked()) chosen = optMap, type = TaxpayerSearchType::Map;
    if (!chosen) return;

    // All six boxes are copied whatever the type; search_.run receives the type with them.
    TaxpayerCriteria typed;
    typed.name = txtName->text();
    typed.control = txtControl->text();
    typed.billNo = txtBillNo->text();
    typed.map3 = txtMap3->text();
    typed.map4 = txtMap4->text();
    typed.map5 = txtMap5->text();

    // The notice shows over the grid while the duplicate is read. It is drawn
    // at once only when there is reading to wait for: a search in the keys
    // already held ends before any drawing could show it.
    const QRect area = dtgMasterList->geometry();
    // The notice is at most 460 by 120 pixels and is centred on the grid. For a 800 by 300 grid at
    // (10,150), the centre is (409,299), so the notice spans 460 by 120 from (179,239).
    const QSize notice(qMin(area.width(), 460), qMin(area.height(), 120));
    txtSearching->setGeometry(QRect(area.center() - QPoint(notice.width() / 2, notice.height() / 2), notice));
    txtSearching->show();
    txtSearching->raise();

    {
        Holding syncing(syncing_);
        // The model is detached before the row set changes and syncing_ is held, so the selection
        // changes this causes leave search_'s position alone.
        model_->detach();
        resultShown_ = false;
        try {
            // repaint draws the notice at once, before run blocks on reading; show alone would
            // paint only after the handler returned.
            if (search_.mustRead(type)) txtSearching->repaint();
            search_.run(type, typed);
        } catch (const DbError &e) {
            // On a database error the notice is hidden, the bill buttons follow resultShown_ (now
            // false), and the handler returns. The grid stays detached while the options and
            // Search stay enabled.
            txtSearching->hide();
            updateBillButtons();
            Messages::show(this, QString::fromUtf8(e.what()), QLatin1String(kCaption), MsgButtons::Ok,
                           MsgIcon::Critical);
            return;
        }
    }
    // The used criteria frame is disabled until Clear Screen.
    frameOf(chosen)->setEnabled(false);

    txtSearching->hide();
    {
        Holding syncing(syncing_);
        // Bound under syncing_, so the reset does not move search_'s position.
        model_->bind();
    }
    resultShown_ = true;
    showGridPosition();
    // All options and Search stay disabled after a result; only Clear Screen enables them again.
    for (QRadioButton *o : {optName, optControl, optMap, optBill}) o->setEnabled(false);
    updateBillButtons();
    cmdSearch->setEnabled(false);
    dtgMasterList->setFocus(Qt::OtherFocusReason);
}

// Makes the grid show search_'s position by selecting that row and scrolling it to the top. With
// the model unbound or no current row, the selection and current index are cleared. syncing_ stops
// the resulting currentRowChanged from writing the position back.
void frmREQueryTC::showGridPosition()
{
    Holding syncing(syncing_);
    QItemSelectionModel *sel = dtgMasterList->selectionModel();
    if (!model_->isBound() || !search_.hasCurrent()) {
        sel->clearSelection();
        sel->clearCurrentIndex();
        return;
    }
    // Keeps the column the user was on; with no current index the column is -1, and qMax makes it
    // 0.
    const int column = qMax(0, dtgMasterList->currentIndex().column());
    const QModelIndex at = model_->index(search_.position(), column);
    sel->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    dtgMasterList->scrollTo(at, QAbstractItemView::PositionAtTop);
}

void frmREQueryTC::updateBillButtons()
{
    // A hand-off needs a bill: none before a search, after Clear Screen, or
    // when paging has left the row set past either end.
    const bool on = resultShown_ && search_.hasCurrent();
    // Search, Clear Screen, paging, Print Screen and Exit are not changed here.
    for (QPushButton *b : {cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBillCT, cmdPrintTaxBillSC, cmdPaymentInfo,
                           cmdComments})
        b->setEnabled(on);
}

void frmREQueryTC::cmdForward_Click()
{
    // Paging does nothing without an open row set. After pageForward or pageBackward the grid
    // follows the new position. If the position has left the rows, the selection is cleared and
    // the bill buttons are disabled.
    if (!search_.isOpen()) return;
    Holding busy(busy_);
    search_.pageForward();
    showGridPosition();
    updateBillButtons();
}

void frmREQueryTC::cmdBackward_Click()
{
    if (!search_.isOpen()) return;
    Holding busy(busy_);
    search_.pageBackward();
    showGridPosition();
    updateBillButtons();
}

void frmREQueryTC::cmdClearScreen_Click()
{
    Holding busy(busy_);
    {
        // The row set stays open; the grid keeps its columns and shows no rows.
        Holding syncing(syncing_);
        // Detached under syncing_, so clearing the grid leaves search_'s position unchanged.
        model_->detach();
    }
    resultShown_ = false;
    updateBillButtons();
    cmdSearch->setEnabled(true);
    for (QRadioButton *o : {optName, optControl, optMap, optBill}) o->setEnabled(true);

    // The map option is the fallback when none of the other three is checked.
    QRadioButton *chosen = optName->isChecked()      ? optName
                           : optControl->isChecked() ? optControl
                           : optBill->isChecked()    ? optBill
                                                     : optMap;
    QGroupBox *frame = frameOf(chosen);
    frame->setEnabled(true);
    firstBoxOf(frame)->setFocus(Qt::OtherFocusReason);
    // Emptying the boxes after setting focus leaves the focus in the frame's first box.
    emptyCriteria();
}

void frmREQueryTC::Query_ReQuery()
{
    // Does nothing without an open row set or when the position is at or past the row count, for
    // example after paging past the last row.
    if (!search_.isOpen() || search_.position() >= search_.rowCount()) return;
    // Only a grid that was showing rows is bound again, so a cleared grid stays empty after a
    // re-query.
    const bool shown = model_->isBound();
    {
        Holding syncing(syncing_);
        model_->detach();
        try {
            search_.reQuery();
        } catch (const DbError &e) {
            // The error is reported, but the grid is still rebound and the position shown with
            // whatever the row set holds.
            Messages::show(this, QString::fromUtf8(e.what()), QLatin1String(kCaption), MsgButtons::Ok,
                           MsgIcon::Critical);
        }
        // A cleared grid stays empty until the next search.
        if (shown) model_->bind();
    }
    showGridPosition();
    updateBillButtons();
}

void frmREQueryTC::cmdPrintScreen_Click()
{
    Holding busy(busy_);
    printScreen(this);
}

void frmREQueryTC::cmdPaymentInfo_Click()
{
    if (!search_.hasCurrent()) return;
    Holding busy(busy_);
    showPaymentInfo(this, currentKey(), NoHistory::Tell);
}

void frmREQueryTC::cmdExit_Click()
{
    // busy_ is set without a Holding, so it stays set while the window closes.
    busy_ = true;
    closeWindow(this);
}

// ---- hand-offs ----

QString frmREQueryTC::currentKey() const
{
    // Empty when there is no current row.
    return search_.hasCurrent() ? search_.billNoAt(search_.position()) : QString();
}

// Opens the named window and passes it the current bill number. target is a QPointer and is
// checked before each later step, so a window closed by one hand-off call is not used again. The
// target's screen is cleared first. For ByLostFocusInBillMode the bill option is clicked, unless
// the bill or control option is already checked. The bill box is then filled, and
// txtBillNo_LostFocus is called unless the mode is ByChange.
void frmREQueryTC::handOffToBillWindow(const char *window, LookUp lookUp)
{
    if (!search_.hasCurrent()) return;
    // The key is read before openWindow runs, while this window's row is still current.
    const QString key = currentKey();
    FilledByQueryScope filling;
    QPointer<QWidget> target = openWindow(QLatin1String(window));
    if (!target) return;
    HandOff::call(target, "cmdClearScreen_Click");
    if (lookUp == LookUp::ByLostFocusInBillMode && target && !HandOff::isChecked(target, QStringLiteral("optBillNo")) &&
        !HandOff::isChecked(target, QStringLiteral("optControl")))
        HandOff::call(target, "optBillNo_Click");
    if (!target) return;
    HandOff::setText(target, QStringLiteral("txtBillNo"), key);
    if (lookUp != LookUp::ByChange && target) HandOff::call(target, "txtBillNo_LostFocus");
}

// Receive Payment fills the bill box and calls its lost-focus handler.
void frmREQueryTC::cmdPayment_Click() { handOffToBillWindow("frmREReceivePayment", LookUp::ByLostFocus); }
// Adjust Amount only sets the bill box text; no lost-focus call follows.
void frmREQueryTC::cmdAdjust_Click() { handOffToBillWindow("frmREAdjustTaxBill", LookUp::ByChange); }
// Address Change is switched to the bill option first, unless it already has the bill or control
// option checked.
void frmREQueryTC::cmdAddress_Click() { handOffToBillWindow("frmREAddressChange", LookUp::ByLostFocusInBillMode); }

// Unlike handOffToBillWindow, the target's screen is not cleared. The bill box is filled and focus
// goes to cmdOK. busy_ is held for the duration.
void frmREQueryTC::handOffToTaxBill(const char *window)
{
    if (!search_.hasCurrent()) return;
    const QString key = currentKey();
    FilledByQueryScope filling;
    Holding busy(busy_);
    QPointer<QWidget> target = openWindow(QLatin1String(window));
    if (!target) return;
    HandOff::setText(target, QStringLiteral("txtBillNo"), key);
    if (target) HandOff::focus(target, QStringLiteral("cmdOK"));
}

void frmREQueryTC::cmdPrintTaxBillCT_Click() { handOffToTaxBill("frmREPrintTaxBillsCT"); }
void frmREQueryTC::cmdPrintTaxBillSC_Click() { handOffToTaxBill("frmREPrintTaxBillsSC"); }

void frmREQueryTC::cmdComments_Click()
{
    if (!search_.hasCurrent()) return;
    // The row is read from search_ rather than the grid, so a read failure is reported and nothing
    // is opened.
    TaxpayerGridRow row;
    try {
        row = search_.row(search_.position());
    } catch (const DbError &e) {
        Messages::show(this, QString::fromUtf8(e.what()), QLatin1String(kCaption), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    AppState &s = appState();
    // The name, control number and bill number are stored in appState before the comments window
    // opens. The control number and bill number pass through fixedText with widths 6 and 5.
    s.CommentsName = TaxpayerGridModel::cellText(row, TaxpayerGridModel::columnOf(QStringLiteral("Name")));
    s.CommentsControl = fixedText(TaxpayerGridModel::cellText(row, TaxpayerGridModel::columnOf(QStringLiteral("Control"))), 6);
    s.CommentsBillNo = fixedText(currentKey(), 5);
    QPointer<QWidget> target = openWindow(QStringLiteral("frmREComments"));
    if (!target) return;
    // InitiateComments runs before txtBillNo_LostFocus; target is checked again between the two
    // calls, in case the window has gone.
    HandOff::call(target, "InitiateComments");
    if (target) HandOff::call(target, "txtBillNo_LostFocus");
}
