// The adjustment window's controls and how they are laid out.
#include "frmREAdjustTaxBill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>
#include "formkit.h"

using formkit::label;

namespace {
// Letters become capitals before they reach the box.
class CapitalsValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Upper-cases the whole input on every edit and accepts any text. Length is left to the box's
    // own maximum length.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

void frmREAdjustTaxBill::buildControls()
{
    {
        // Disabled boxes keep their text near black on a light grey base, so amounts in boxes that
        // are turned off stay readable.
        QPalette p = palette();
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x20, 0x20, 0x20));
        p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xEE, 0xEE, 0xEE));
        setPalette(p);
    }
    QFont bold = font();
    bold.setBold(true);

    // Width comes from the advance of a capital W: half of it per character, plus 14 pixels of
    // margin. With a 12-pixel W and widthChars 8, the width is 12*8/2+14 = 62, fixed. Boxes of 30
    // or more characters only get a minimum of two thirds of that (36 characters: 230, minimum
    // 153), so the layout can stretch them.
    const auto edit = [](QWidget *parent, const char *name, int maxLength, int widthChars) {
        QLineEdit *e = formkit::lineEdit(parent, QString::fromLatin1(name), maxLength);
        const int w = e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * widthChars / 2 + 14;
        if (widthChars >= 30) e->setMinimumWidth(w * 2 / 3);
        else e->setFixedWidth(w);
        return e;
    };
    // Editable combos whose typed text is never added to the list. acceptChecks writes a blank
    // into them through setEditText, which needs the combo to be editable.
    const auto combo = [&](QWidget *parent, const char *name, int width) {
        auto *c = new QComboBox(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setFixedWidth(width);
        return c;
    };
    // Every face, total and installment box is built here the same way: 92 pixels wide,
    // right-aligned, bold, and sized for amounts by formkit.
    const auto amountBox = [&](QWidget *parent, const QString &name) {
        QLineEdit *e = formkit::lineEdit(parent, name);
        e->setFixedWidth(92);
        e->setAlignment(Qt::AlignRight);
        e->setFont(bold);
        formkit::fitAmounts(e);
        return e;
    };

    // --- top line: the action, the bill, the portions
    cboAction = new QComboBox(this);
    cboAction->setObjectName(QStringLiteral("cboAction"));
    // Item 0 is adjusting and item 1 is adding. Anything that tells the action from the index
    // depends on this order.
    cboAction->addItems({QStringLiteral("Adjust An Existing Tax Bill"), QStringLiteral("Add A New Tax Bill To The Duplicate")});
    // No action is chosen when the window opens, so the collector must pick one.
    cboAction->setCurrentIndex(-1);
    cboAction->setMinimumWidth(260);
    // Five characters at most. The textChanged handler below treats a fifth character as leaving
    // the box.
    txtBillNo = edit(this, "txtBillNo", 5, 8);
    txtBillNo->setValidator(new CapitalsValidator(txtBillNo));
    txtBillNo->setFont(bold);
    txtAdjNo = edit(this, "txtAdjNo", 2, 4);
    formkit::showOnly(txtAdjNo);
    fraAdjustCTS = formkit::frame(this, QStringLiteral("fraAdjustCTS"), QStringLiteral("Adjust Tax Amounts For: "));
    chkCounty = formkit::checkBox(fraAdjustCTS, QStringLiteral("chkCounty"), QStringLiteral("County Payment"));
    chkTwp = formkit::checkBox(fraAdjustCTS, QStringLiteral("chkTwp"), QStringLiteral("Twp/Boro/City Payment"));
    chkSchool = formkit::checkBox(fraAdjustCTS, QStringLiteral("chkSchool"), QStringLiteral("School Payment"));
    // The index of each box in portionBoxes is the body number passed to portionClicked. The
    // refund's ticked flags are read in the same county, township, school order.
    portionBoxes = {chkCounty, chkTwp, chkSchool};
    {
        // County and School share the first row; the township box spans both columns of the second
        // row.
        auto *h = new QGridLayout(fraAdjustCTS);
        h->setContentsMargins(6, 2, 6, 2);
        h->setVerticalSpacing(0);
        h->addWidget(chkCounty, 0, 0);
        h->addWidget(chkSchool, 0, 1);
        h->addWidget(chkTwp, 1, 0, 1, 2);
    }
    auto *top = new QHBoxLayout;
    top->addWidget(cboAction);
    top->addSpacing(16);
    top->addWidget(label(this, "lblBillNo", QStringLiteral("Bill #:")));
    top->addWidget(txtBillNo);
    top->addSpacing(8);
    top->addWidget(label(this, "lblAdjNo", QStringLiteral("Adj #:")));
    top->addWidget(txtAdjNo);
    top->addStretch(1);

    // --- the property
    auto *fraProperty = formkit::frame(this, QStringLiteral("fraProperty"), QString());
    QWidget *fp = fraProperty;
    txtControl = edit(fp, "txtControl", 6, 8);
    txtControl->setValidator(new CapitalsValidator(txtControl));
    chkHFFlag = formkit::checkBox(fp, QStringLiteral("chkHFFlag"), QStringLiteral("Homestead/Farmstead"));
    txtMap3 = edit(fp, "txtMap3", 5, 6);
    txtMap4 = edit(fp, "txtMap4", 3, 4);
    txtMap5 = edit(fp, "txtMap5", 5, 6);
    txtName = edit(fp, "txtName", 50, 36);
    txtCoOwner = edit(fp, "txtCoOwner", 50, 36);
    txtAddr1 = edit(fp, "txtAddr1", 50, 36);
    txtAddr2 = edit(fp, "txtAddr2", 50, 36);
    txtCity = edit(fp, "txtCity", 35, 32);
    cboState = combo(fp, "cboState", 56);
    // The state is two capital letters; the validator sits on the combo's own line edit.
    cboState->lineEdit()->setMaxLength(2);
    cboState->lineEdit()->setValidator(new CapitalsValidator(cboState));
    txtZipCode = edit(fp, "txtZipCode", 5, 6);
    txtZipCode2 = edit(fp, "txtZipCode2", 4, 5);
    txtDesc1 = edit(fp, "txtDesc1", 50, 36);
    txtDesc2 = edit(fp, "txtDesc2", 50, 36);
    txtDesc3 = edit(fp, "txtDesc3", 50, 36);
    txtDeedBook = edit(fp, "txtDeedBook", 6, 7);
    txtDeedPage = edit(fp, "txtDeedPage", 4, 5);
    cboLandUse = combo(fp, "cboLandUse", 70);
    txtAcreage = edit(fp, "txtAcreage", 10, 10);
    chkReportable = formkit::checkBox(fp, QStringLiteral("chkReportable"), QStringLiteral("Reportable to Assessment"));
    chkUSPS = formkit::checkBox(fp, QStringLiteral("chkUSPS"), QStringLiteral("USPS Address Change"));
    txtAssLand = edit(fp, "txtAssLand", 10, 10);
    txtAssImpr = edit(fp, "txtAssImpr", 10, 10);
    txtAssTotal = edit(fp, "txtAssTotal", 12, 11);
    // Acreage and the assessment boxes are sized to fit the largest value formkit allows for each.
    formkit::fitNumbers(txtAcreage, QLatin1String(formkit::kLargestAcreage));
    for (QLineEdit *e : {txtAssLand, txtAssImpr, txtAssTotal}) formkit::fitNumbers(e, QLatin1String(formkit::kLargestWhole));
    txtReason = edit(fp, "txtReason", 30, 30);
    chkPrintBillCT = formkit::checkBox(fp, QStringLiteral("chkPrintBillCT"), QStringLiteral("Print A New C/T Tax Bill"));
    chkPrintBillSC = formkit::checkBox(fp, QStringLiteral("chkPrintBillSC"), QStringLiteral("Print A New SC Tax Bill"));

    // The stretch after the widgets keeps each row's boxes at their set widths and pushed to the
    // left.
    const auto row = [](std::initializer_list<QWidget *> widgets) {
        auto *h = new QHBoxLayout;
        h->setSpacing(3);
        for (QWidget *w : widgets) h->addWidget(w);
        h->addStretch(1);
        return h;
    };
    auto *g = new QGridLayout(fraProperty);
    g->setVerticalSpacing(3);
    int r = 0;
    // Adds a caption in column 0 and its row in column 1, then moves r down. Rows without a
    // caption call g->addLayout directly and advance r themselves.
    const auto line = [&](const char *name, const QString &caption, QLayout *content) {
        g->addWidget(label(fp, name, caption), r, 0);
        g->addLayout(content, r++, 1);
    };
    line("lblControl", QStringLiteral("Control #:"), row({txtControl, chkHFFlag}));
    line("lblMap", QStringLiteral("Map #:"), row({txtMap3, label(fp, QStringLiteral("-")), txtMap4,
                                                  label(fp, QStringLiteral("-")), txtMap5}));
    line("lblName", QStringLiteral("Name:"), row({txtName}));
    line("lblCoOwner", QStringLiteral("Co Owner:"), row({txtCoOwner}));
    line("lblAddr1", QStringLiteral("Address 1:"), row({txtAddr1}));
    line("lblAddr2", QStringLiteral("Address 2:"), row({txtAddr2}));
    line("lblCity", QStringLiteral("City:"), row({txtCity}));
    line("lblState", QStringLiteral("State:"), row({cboState, label(fp, "lblZipCode", QStringLiteral("  Zipcode:")),
                                                    txtZipCode, label(fp, QStringLiteral("-")), txtZipCode2}));
    line("lblDesc1", QStringLiteral("Description 1:"), row({txtDesc1}));
    line("lblDesc2", QStringLiteral("Description 2:"), row({txtDesc2}));
    line("lblDesc3", QStringLiteral("Description 3:"), row({txtDesc3}));
    line("lblDeedRef", QStringLiteral("Deed Ref:"), row({txtDeedBook, label(fp, QStringLiteral("/")), txtDeedPage,
                                                         label(fp, "lblLandUse", QStringLiteral("  Land Use:")),
                                                         cboLandUse}));
    line("lblAcreage", QStringLiteral("Acreage:"), row({txtAcreage}));
    g->addLayout(row({chkReportable, chkUSPS}), r++, 1);
    line("lblAssLand", QStringLiteral("Assessed Land:"), row({txtAssLand}));
    line("lblAssImpr", QStringLiteral("Assessed Impr.:"), row({txtAssImpr}));
    line("lblAssTotal", QStringLiteral("Assessed Total:"), row({txtAssTotal}));
    line("lblReason", QStringLiteral("Reason:"), row({txtReason}));
    g->addLayout(row({chkPrintBillCT}), r++, 1);
    g->addLayout(row({chkPrintBillSC}), r++, 1);
    // The stretch below the last row keeps the property lines packed at the top of the frame.
    g->setRowStretch(r, 1);

    fraExclusion = formkit::frame(this, QStringLiteral("fraExclusion"), QStringLiteral("Exclusion"));
    txtHSExclusion = edit(fraExclusion, "txtHSExclusion", 10, 10);
    txtFSExclusion = edit(fraExclusion, "txtFSExclusion", 10, 10);
    // Land, improvement and the two exclusions are whole numbers, while the exclusion amount is a
    // money amount. This is why the exclusion amount is sized by fitAmounts and read by
    // acceptChecks with parseTypedAmount.
    txtExcFace = edit(fraExclusion, "txtExcFace", 10, 10);
    for (QLineEdit *e : {txtHSExclusion, txtFSExclusion}) formkit::fitNumbers(e, QLatin1String(formkit::kLargestWhole));
    formkit::fitAmounts(txtExcFace);
    {
        auto *h = new QGridLayout(fraExclusion);
        h->setVerticalSpacing(2);
        h->addWidget(label(fraExclusion, "lblHSExclusion", QStringLiteral("HS Exclusion:")), 0, 0);
        h->addWidget(txtHSExclusion, 0, 1);
        h->addWidget(label(fraExclusion, "lblFSExclusion", QStringLiteral("FS Exclusion:")), 0, 2);
        h->addWidget(txtFSExclusion, 0, 3);
        h->addWidget(label(fraExclusion, "lblExcFace", QStringLiteral("Exc. Amount:")), 1, 0);
        h->addWidget(txtExcFace, 1, 1);
        h->setColumnStretch(4, 1);
    }

    // --- the amounts
    fraAmounts = formkit::frame(this, QStringLiteral("fraAmounts"), QString());
    QWidget *fm = fraAmounts;
    lblCounty = label(fm, "lblCounty", QStringLiteral("County:"));
    txtCounty = amountBox(fm, QStringLiteral("txtCounty"));
    lblLibrary = label(fm, "lblLibrary", QStringLiteral("Library:"));
    txtLibrary = amountBox(fm, QStringLiteral("txtLibrary"));
    lblC1Face = label(fm, "lblC1Face", QStringLiteral("County Debt:"));
    txtC1Face = amountBox(fm, QStringLiteral("txtC1Face"));
    lblCTotal = label(fm, "lblCTotal", QStringLiteral("Tot County:"));
    txtCTotal = amountBox(fm, QStringLiteral("txtCTotal"));
    lblTwp = label(fm, "lblTwp", QStringLiteral("Twp/Boro:"));
    txtTwp = amountBox(fm, QStringLiteral("txtTwp"));
    // The three special faces get 1-based names with parentheses, such as txtSpecFace(1), and
    // captions Special 1 to 3.
    for (int n = 0; n < 3; ++n) {
        lblSpecFace[n] = label(fm, QStringLiteral("lblSpecFace(%1)").arg(n + 1), QStringLiteral("Special %1:").arg(n + 1));
        txtSpecFace[n] = amountBox(fm, QStringLiteral("txtSpecFace(%1)").arg(n + 1));
    }
    lblTTotal = label(fm, "lblTTotal", QStringLiteral("Tot Twp:"));
    txtTTotal = amountBox(fm, QStringLiteral("txtTTotal"));
    lblSchool = label(fm, "lblSchool", QStringLiteral("School:"));
    txtSchool = amountBox(fm, QStringLiteral("txtSchool"));
    lblSch1Face = label(fm, "lblSch1Face", QStringLiteral("School Debt:"));
    txtSch1Face = amountBox(fm, QStringLiteral("txtSch1Face"));
    lblSTotal = label(fm, "lblSTotal", QStringLiteral("Tot School:"));
    txtSTotal = amountBox(fm, QStringLiteral("txtSTotal"));
    txtTotal = amountBox(fm, QStringLiteral("txtTotal"));
    // The three body totals and the grand total only display results. acceptChecks still reads
    // txtTTotal or txtSTotal back as the total the installments must add up to.
    for (QLineEdit *e : {txtCTotal, txtTTotal, txtSTotal, txtTotal}) formkit::showOnly(e);
    // The nine face boxes that can be typed into, each of which gets the event filter below. The
    // totals are not among them.
    faceBoxes = {txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[0], txtSpecFace[1], txtSpecFace[2],
                 txtSchool, txtSch1Face};

    fraInstallments = formkit::frame(fm, QStringLiteral("fraInstallments"), QStringLiteral("Installment Payments"));
    {
        auto *gi = new QGridLayout(fraInstallments);
        gi->setVerticalSpacing(2);
        for (int n = 0; n < 3; ++n) {
            // Installment boxes are named txtPayment1 to txtPayment3, without the parentheses the
            // special faces use.
            txtPayment[n] = amountBox(fraInstallments, QStringLiteral("txtPayment%1").arg(n + 1));
            gi->addWidget(label(fraInstallments, QStringLiteral("lblPayment%1").arg(n + 1),
                                QStringLiteral("Payment #%1:").arg(n + 1)),
                          n, 0);
            gi->addWidget(txtPayment[n], n, 1);
        }
        gi->setColumnStretch(2, 1);
    }
    cmdCalculate = formkit::button(fm, QStringLiteral("cmdCalculate"), QStringLiteral("&Calculate Payment Amounts"));

    // Column pairs 0-1 hold county (rows 0-3) and school (rows 5-7). Pair 2-3 holds township (rows
    // 0-4) and the grand total, which sits beside the school total on row 7. Row 4 is an 8-pixel
    // gap on the left, and installments and Calculate span all four columns below.
    auto *ga = new QGridLayout(fraAmounts);
    ga->setVerticalSpacing(3);
    const auto put = [&](QLabel *l, QLineEdit *e, int rowAt, int col) {
        ga->addWidget(l, rowAt, col);
        ga->addWidget(e, rowAt, col + 1);
    };
    put(lblCounty, txtCounty, 0, 0);
    put(lblLibrary, txtLibrary, 1, 0);
    put(lblC1Face, txtC1Face, 2, 0);
    put(lblCTotal, txtCTotal, 3, 0);
    put(lblSchool, txtSchool, 5, 0);
    put(lblSch1Face, txtSch1Face, 6, 0);
    put(lblSTotal, txtSTotal, 7, 0);
    put(lblTwp, txtTwp, 0, 2);
    for (int n = 0; n < 3; ++n) put(lblSpecFace[n], txtSpecFace[n], 1 + n, 2);
    put(lblTTotal, txtTTotal, 4, 2);
    ga->addWidget(label(fm, "lblTotal", QStringLiteral("Grand Total:")), 7, 2);
    ga->addWidget(txtTotal, 7, 3);
    ga->setRowMinimumHeight(4, 8);
    ga->addWidget(fraInstallments, 8, 0, 1, 4);
    ga->addWidget(cmdCalculate, 9, 0, 1, 4, Qt::AlignRight);
    ga->setRowStretch(10, 1);

    // --- buttons
    cmdClearScreen = formkit::button(this, QStringLiteral("cmdClearScreen"), QStringLiteral("Clea&r Screen"));
    CmdQuery = formkit::button(this, QStringLiteral("CmdQuery"), QStringLiteral("&Query"));
    cmdPaymentInfo = formkit::button(this, QStringLiteral("cmdPaymentInfo"), QStringLiteral("Payment Info"));
    cmdPrintScreen = formkit::button(this, QStringLiteral("cmdPrintScreen"), QStringLiteral("&Print Screen"));
    cmdExit = formkit::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    cmdAccept = formkit::button(this, QStringLiteral("cmdAccept"), QStringLiteral("&ACCEPT"));
    cmdAccept->setFont(bold);
    auto *buttons = new QHBoxLayout;
    // The ordinary buttons share one minimum width on the left. ACCEPT is wider, bold, and pushed
    // to the far right by the stretch.
    for (QPushButton *b : {CmdQuery, cmdClearScreen, cmdPaymentInfo, cmdPrintScreen, cmdExit}) {
        b->setMinimumWidth(92);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    cmdAccept->setMinimumWidth(120);
    buttons->addWidget(cmdAccept);

    // The portion ticks, the amounts and the exclusion stack on the right. The property frame and
    // that stack split the middle evenly, between the top line and the button row.
    auto *right = new QVBoxLayout;
    right->addWidget(fraAdjustCTS);
    right->addWidget(fraAmounts, 1);
    right->addWidget(fraExclusion);
    auto *middle = new QHBoxLayout;
    middle->addWidget(fraProperty, 1);
    middle->addLayout(right, 1);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 6, 8, 6);
    main->addLayout(top);
    main->addLayout(middle, 1);
    main->addLayout(buttons);

    // --- events
    for (QLineEdit *e : faceBoxes) e->installEventFilter(this);
    for (QLineEdit *e : {txtBillNo, txtAssLand, txtAssImpr, txtHSExclusion, txtFSExclusion}) e->installEventFilter(this);
    // The validator has already upper-cased the text. A lone asterisk empties the box, and a fifth
    // character starts the same handling as leaving the box, so a full bill number needs no Tab.
    connect(txtBillNo, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed() == QLatin1String("*")) {
            txtBillNo->clear();
            return;
        }
        if (t.size() == 5) txtBillNo_LostFocus();
    });
    // textChanged fires for text the window writes with setText as well as for typing.
    // installmentChanged therefore runs when recomputed installments are shown, too.
    for (int n = 0; n < 3; ++n)
        connect(txtPayment[n], &QLineEdit::textChanged, this, [this, n] { installmentChanged(n); });
    // activated fires only when the user picks an item, not when setCurrentIndex changes the
    // choice in code.
    connect(cboAction, &QComboBox::activated, this, [this] { cboAction_Click(); });
    // toggled fires for setChecked calls as well as clicks, so ticking a portion in code also runs
    // portionClicked for that body.
    for (int body = 0; body < 3; ++body)
        connect(portionBoxes[body], &QCheckBox::toggled, this, [this, body] { portionClicked(body); });
    connect(chkHFFlag, &QCheckBox::toggled, this, [this] { chkHFFlag_Click(); });
    // Each button reaches its slot through clicked. cmdAccept_Click also checks that the button is
    // enabled before doing anything.
    connect(cmdAccept, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdAccept_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdClearScreen_Click);
    connect(cmdCalculate, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdCalculate_Click);
    connect(cmdPaymentInfo, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdPaymentInfo_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdPrintScreen_Click);
    connect(CmdQuery, &QPushButton::clicked, this, &frmREAdjustTaxBill::CmdQuery_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdExit_Click);
}
