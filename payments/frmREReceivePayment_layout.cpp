// The payment window's controls and how they are laid out.
#include "frmREReceivePayment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <QVBoxLayout>
#include "formkit.h"
#include "twips.h"

using namespace payment;
using formkit::label;

namespace {
// Typed characters become upper case.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Called with the whole text after each edit; it rewrites the text in place to upper case and
    // always answers Acceptable, so no keystroke is refused and the cursor position argument is
    // left as it came. Length limits stay with the box's own maximum length.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

// Creates every child control, lays them out in one vertical stack (top line, property and amounts
// side by side, payment information, button row), sets the tab chain, installs the event filter
// and wires each button and tick box to its slot. The control pointers in the header have no
// initialisers, so nothing may touch them before this has run.
void frmREReceivePayment::buildControls()
{
    // Shown values stay readable in boxes that cannot be typed into.
    {
        // Set on the window, this palette reaches the child boxes that set none of their own;
        // locked boxes then show dark text on light grey instead of the faint default for disabled
        // text.
        QPalette p = palette();
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x20, 0x20, 0x20));
        p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xEE, 0xEE, 0xEE));
        setPalette(p);
    }
    QFont bold = font();
    bold.setBold(true);

    // Width grows with the character count: if 'W' is 10 px wide, 12 chars gives 10*12/2+16 = 76
    // px, fixed; 44 chars gives 236 px, and because that is 30 or more it becomes only a minimum
    // of 236*2/3 = 157 px, so long boxes can widen with the layout. A null parent falls back to
    // the window itself.
    const auto edit = [this](const QString &name, int maxLength, int chars, QWidget *parent) {
        QLineEdit *e = formkit::lineEdit(parent ? parent : this, name, maxLength);
        const int width = e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * chars / 2 + 16;
        if (chars >= 30) e->setMinimumWidth(width * 2 / 3);
        else e->setFixedWidth(width);
        return e;
    };
    // Owner and property boxes: shown, not typed into.
    const auto property = [&](const char *name, int maxLength, int chars, QWidget *parent) {
        // Disabled rather than read-only, so these boxes take no focus and pick up the disabled
        // colours set at the top of this method.
        QLineEdit *e = edit(QString::fromLatin1(name), maxLength, chars, parent);
        e->setFont(bold);
        e->setEnabled(false);
        return e;
    };
    // Amount boxes: right-aligned, locked, bold.
    const auto amountBox = [&](const QString &name, QWidget *parent) {
        // The width edit computes from 14 chars is replaced at once by a fixed 80 px, so every
        // amount column lines up whatever the font.
        QLineEdit *e = edit(name, 0, 14, parent);
        e->setFixedWidth(80);
        e->setAlignment(Qt::AlignRight);
        e->setFont(bold);
        formkit::showOnly(e);
        formkit::fitAmounts(e);
        return e;
    };
    // Enter presses the button that has the focus.
    const auto button = [this](const char *name, const QString &text) {
        // Every button is first parented to the window; those that belong in the payment frame are
        // moved there with setParent after this returns.
        QPushButton *b = formkit::button(this, QString::fromLatin1(name), text);
        b->setAutoDefault(true);
        return b;
    };
    const auto marker = [&](const char *name, const QString &text, QWidget *parent, const char *color) {
        // Markers start hidden; the colour argument is pasted as text into the style sheet, so it
        // must be a colour the style sheet syntax accepts, such as "#FFC0CB".
        QLabel *l = label(parent, name, text);
        QFont f = font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid black; padding: 2px; }")
                             .arg(QString::fromLatin1(color)));
        l->hide();
        return l;
    };
    const auto periodLabel = [&](const char *name, QWidget *parent) {
        // Period labels start empty and boxed, with a minimum height so the frame still shows
        // while they hold no text.
        QLabel *l = label(parent, name, QString());
        l->setAlignment(Qt::AlignCenter);
        l->setFont(bold);
        l->setFrameShape(QFrame::Box);
        l->setMinimumHeight(20);
        return l;
    };

    // --- top line
    lblDateReceived = label(this, "lblDateReceived", QStringLiteral("Date Received:"));
    // Both the date box and the bill box get the window as parent, since they sit on the top line
    // outside any frame.
    txtDate = edit(QStringLiteral("txtDate"), 10, 12, this);
    cmdDate = button("cmdDate", QStringLiteral("Change Date"));
    lblBill = label(this, "lblBill", QStringLiteral("Bill #:"));
    txtBillNo = edit(QStringLiteral("txtBillNo"), 5, 8, this);
    // The validator is parented to the box, so it is deleted with it; whatever is typed or pasted
    // shows and is read in upper case.
    txtBillNo->setValidator(new UpperCaseValidator(txtBillNo));
    txtBillNo->setFont(bold);
    lblAdjNo = label(this, "lblAdjNo", QStringLiteral("Adj #:"));
    txtAdjNo = edit(QStringLiteral("txtAdjNo"), 2, 4, this);
    // Adjustment number is shown only, never typed.
    txtAdjNo->setEnabled(false);
    // These labels paint their own background instead of letting whatever lies behind them show
    // through.
    for (QLabel *l : {lblDateReceived, lblBill, lblAdjNo}) l->setAutoFillBackground(true);

    // The two radio buttons share this frame as parent, so Qt keeps exactly one of them on.
    // Taxpayer starts on, matching bankFlag_'s starting 'T', and is set before the toggled
    // connection at the end is made, so building the window never calls chooseBank.
    fraBankPayments = new QGroupBox(this);
    fraBankPayments->setObjectName(QStringLiteral("fraBankPayments"));
    optTaxpayerPayment = new QRadioButton(QStringLiteral("Taxpayer Payment"), fraBankPayments);
    optTaxpayerPayment->setObjectName(QStringLiteral("optTaxpayerPayment"));
    optBankPayment = new QRadioButton(QStringLiteral("Bank Payment"), fraBankPayments);
    optBankPayment->setObjectName(QStringLiteral("optBankPayment"));
    optTaxpayerPayment->setChecked(true);
    fraBankPayments->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *bankLayout = new QHBoxLayout(fraBankPayments);
    bankLayout->setContentsMargins(6, 2, 6, 2);
    bankLayout->addWidget(optTaxpayerPayment);
    bankLayout->addWidget(optBankPayment);

    // Hidden at start; its minimum size is taken from the size hint only after the font and
    // padding are in place, so the label keeps its full size when later shown.
    lblBankPayments = label(this, "lblBankPayments", QStringLiteral("BANK PAYMENTS"));
    {
        QFont f(QStringLiteral("Arial Rounded MT Bold"), 12);
        f.setBold(true);
        lblBankPayments->setFont(f);
        lblBankPayments->setAlignment(Qt::AlignCenter);
        lblBankPayments->setStyleSheet(
            QStringLiteral("QLabel { background-color: #FFFFC0; border: 1px solid black; padding: 2px 10px; }"));
        lblBankPayments->setMinimumSize(lblBankPayments->sizeHint());
        lblBankPayments->hide();
    }

    // The stretch before the bank frame pushes that frame to the right edge of the top line.
    auto *top = new QHBoxLayout;
    top->addWidget(lblDateReceived);
    top->addWidget(txtDate);
    top->addWidget(cmdDate);
    top->addSpacing(24);
    top->addWidget(lblBill);
    top->addWidget(txtBillNo);
    top->addSpacing(12);
    top->addWidget(lblAdjNo);
    top->addWidget(txtAdjNo);
    top->addStretch(1);
    top->addWidget(fraBankPayments);

    // --- property description
    fraAddress = new QGroupBox(QStringLiteral("Property Description"), this);
    fraAddress->setObjectName(QStringLiteral("fraAddress"));
    // Grid columns: 0 holds labels, 1 fields, 2 a second label, 3 a second field; wide rows span
    // columns 1 to 3.
    auto *addr = new QGridLayout(fraAddress);
    addr->setVerticalSpacing(3);
    addr->setHorizontalSpacing(4);
    QWidget *fa = fraAddress;
    txtControl = property("txtControl", 6, 8, fa);
    chkHFFlag = formkit::checkBox(fa, "chkHFFlag", QStringLiteral("Homestead/Farmstead"));
    chkHFFlag->setEnabled(false);
    txtMap3 = property("txtMap3", 5, 6, fa);
    txtMap4 = property("txtMap4", 3, 4, fa);
    txtMap5 = property("txtMap5", 5, 6, fa);
    txtName = property("txtName", 50, 44, fa);
    txtCoOwner = property("txtCoOwner", 50, 44, fa);
    txtAddr1 = property("txtAddr1", 50, 44, fa);
    txtAddr2 = property("txtAddr2", 50, 44, fa);
    txtCity = property("txtCity", 35, 30, fa);
    cboState = new QComboBox(fa);
    cboState->setObjectName(QStringLiteral("cboState"));
    cboState->setEditable(true);
    cboState->setEnabled(false);
    cboState->setFont(bold);
    cboState->setFixedWidth(56);
    txtZipCode = property("txtZipCode", 5, 6, fa);
    txtZipCode2 = property("txtZipCode2", 4, 5, fa);
    txtDesc1 = property("txtDesc1", 50, 44, fa);
    txtDesc2 = property("txtDesc2", 50, 44, fa);
    txtDesc3 = property("txtDesc3", 50, 44, fa);
    txtDeedBook = property("txtDeedBook", 6, 6, fa);
    txtDeedPage = property("txtDeedPage", 4, 4, fa);
    cboLandUse = new QComboBox(fa);
    cboLandUse->setObjectName(QStringLiteral("cboLandUse"));
    cboLandUse->setEditable(true);
    cboLandUse->setEnabled(false);
    cboLandUse->setFont(bold);
    cboLandUse->setFixedWidth(70);
    txtAcreage = property("txtAcreage", 10, 9, fa);
    txtHSExclusion = property("txtHSExclusion", 12, 9, fa);
    txtFSExclusion = property("txtFSExclusion", 12, 9, fa);
    txtAssLand = property("txtAssLand", 10, 9, fa);
    txtAssImpr = property("txtAssImpr", 10, 9, fa);
    txtAssTotal = property("txtAssTotal", 12, 9, fa);
    formkit::fitNumbers(txtAcreage, QLatin1String(formkit::kLargestAcreage));
    for (QLineEdit *e : {txtHSExclusion, txtFSExclusion, txtAssLand, txtAssImpr, txtAssTotal})
        formkit::fitNumbers(e, QLatin1String(formkit::kLargestWhole));

    // Takes up to four widgets and skips null ones; the trailing stretch keeps them packed to the
    // left.
    const auto row = [&](QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr, QWidget *d = nullptr) {
        auto *h = new QHBoxLayout;
        h->setSpacing(3);
        for (QWidget *w : {a, b, c, d})
            if (w) h->addWidget(w);
        h->addStretch(1);
        return h;
    };
    int r = 0;
    addr->addWidget(label(fa, "lblControl", QStringLiteral("Control #:")), r, 0);
    addr->addLayout(row(txtControl, chkHFFlag), r++, 1, 1, 3);
    addr->addWidget(label(fa, "lblMap", QStringLiteral("Map #:")), r, 0);
    addr->addLayout(row(txtMap3, label(fa, QStringLiteral("-")), txtMap4, label(fa, QStringLiteral("-"))), r, 1, 1, 3);
    // row() takes only four widgets, so txtMap5 is inserted afterwards at index 4, after the
    // second dash and before the stretch. itemAtPosition reads row r before r++ moves on, and the
    // cast holds because that cell was just filled with an HBox layout.
    static_cast<QHBoxLayout *>(addr->itemAtPosition(r++, 1)->layout())->insertWidget(4, txtMap5);
    addr->addWidget(label(fa, "lblName", QStringLiteral("Name:")), r, 0);
    addr->addWidget(txtName, r++, 1, 1, 3);
    addr->addWidget(label(fa, "lblCoOwner", QStringLiteral("Co Owner:")), r, 0);
    addr->addWidget(txtCoOwner, r++, 1, 1, 3);
    addr->addWidget(label(fa, "lblAddr1", QStringLiteral("Address 1:")), r, 0);
    addr->addWidget(txtAddr1, r++, 1, 1, 3);
    addr->addWidget(label(fa, "lblAddr2", QStringLiteral("Address 2:")), r, 0);
    addr->addWidget(txtAddr2, r++, 1, 1, 3);
    addr->addWidget(label(fa, "lblCity", QStringLiteral("City:")), r, 0);
    addr->addWidget(txtCity, r++, 1, 1, 3);
    addr->addWidget(label(fa, "lblState", QStringLiteral("State:")), r, 0);
    addr->addLayout(row(cboState, label(fa, "lblZipCode", QStringLiteral("   Zipcode:")), txtZipCode,
                        label(fa, QStringLiteral("-"))),
                    r, 1, 1, 3);
    // Same trick as the map line: txtZipCode2 goes at index 4, after the dash and before the
    // stretch.
    static_cast<QHBoxLayout *>(addr->itemAtPosition(r++, 1)->layout())->insertWidget(4, txtZipCode2);
    addr->addWidget(label(fa, "lblDesc1", QStringLiteral("Description 1:")), r, 0);
    addr->addWidget(txtDesc1, r++, 1, 1, 3);
    addr->addWidget(label(fa, "lblDesc2", QStringLiteral("Description 2:")), r, 0);
    addr->addWidget(txtDesc2, r++, 1, 1, 3);
    addr->addWidget(label(fa, "lblDesc3", QStringLiteral("Description 3:")), r, 0);
    addr->addWidget(txtDesc3, r++, 1, 1, 3);
    addr->addWidget(label(fa, "lblDeedRef", QStringLiteral("Deed Ref:")), r, 0);
    // Deed book and page share column 1 only, so land use can take columns 2 and 3 on the same
    // row.
    addr->addLayout(row(txtDeedBook, label(fa, QStringLiteral("/")), txtDeedPage), r, 1);
    addr->addWidget(label(fa, "lblLandUse", QStringLiteral("Land Use:")), r, 2);
    addr->addWidget(cboLandUse, r++, 3);
    addr->addWidget(label(fa, "lblAcreage", QStringLiteral("Acreage:")), r, 0);
    addr->addWidget(txtAcreage, r, 1);
    addr->addWidget(label(fa, "lblHSExclusion", QStringLiteral("HS Exclusion:")), r, 2);
    addr->addWidget(txtHSExclusion, r++, 3);
    addr->addWidget(label(fa, "lblAssland", QStringLiteral("Assessed Land:")), r, 0);
    addr->addWidget(txtAssLand, r, 1);
    addr->addWidget(label(fa, "lblFSExclusion", QStringLiteral("FS Exclusion:")), r, 2);
    addr->addWidget(txtFSExclusion, r++, 3);
    addr->addWidget(label(fa, "lblAssImpr", QStringLiteral("Assessed Impr.:")), r, 0);
    addr->addWidget(txtAssImpr, r, 1);
    addr->addWidget(label(fa, "lblAssTotal", QStringLiteral("Assessed Total:")), r, 2);
    addr->addWidget(txtAssTotal, r++, 3);
    // The stretch on the row after the last one soaks up spare height, keeping the rows packed at
    // the top.
    addr->setRowStretch(r, 1);

    fraExclusion = new QGroupBox(QStringLiteral("Exclusion"), this);
    fraExclusion->setObjectName(QStringLiteral("fraExclusion"));
    txtExcFace = property("txtExcFace", 0, 12, fraExclusion);
    // Disabled by property() and read-only as well.
    txtExcFace->setReadOnly(true);
    formkit::fitAmounts(txtExcFace);
    {
        auto *h = new QHBoxLayout(fraExclusion);
        h->addWidget(label(fraExclusion, "lblExcFace", QStringLiteral("Exclusion:")));
        h->addWidget(txtExcFace);
        h->addStretch(1);
    }

    // --- amounts
    fraAmounts = new QGroupBox(this);
    fraAmounts->setObjectName(QStringLiteral("fraAmounts"));
    QWidget *fm = fraAmounts;
    auto *amt = new QGridLayout(fraAmounts);
    amt->setVerticalSpacing(3);
    amt->setHorizontalSpacing(4);
    // Period labels head the three amount columns at grid columns 1, 3 and 5.
    lblCPeriod = periodLabel("lblCPeriod", fm);
    lblTPeriod = periodLabel("lblTPeriod", fm);
    lblSPeriod = periodLabel("lblSPeriod", fm);
    lblCounty = label(fm, "lblCounty", QStringLiteral("County:"));
    txtCounty = amountBox(QStringLiteral("txtCounty"), fm);
    lblLibrary = label(fm, "lblLibrary", QStringLiteral("Library:"));
    txtLibrary = amountBox(QStringLiteral("txtLibrary"), fm);
    lblC1Face = label(fm, "lblC1Face", QStringLiteral("County Debt:"));
    txtC1Face = amountBox(QStringLiteral("txtC1Face"), fm);
    lblCTotal = label(fm, "lblCTotal", QStringLiteral("Tot County:"));
    txtCTotal = amountBox(QStringLiteral("txtCTotal"), fm);
    lblTwp = label(fm, "lblTwp", QStringLiteral("Twp/Boro:"));
    txtTwp = amountBox(QStringLiteral("txtTwp"), fm);
    // Object names are 1-based while the arrays are 0-based: lblSpecFace[0] is named
    // "lblSpecFace(1)" and labelled "Special 1:".
    for (int n = 0; n < 3; ++n) {
        lblSpecFace[n] =
            label(fm, QStringLiteral("lblSpecFace(%1)").arg(n + 1), QStringLiteral("Special %1:").arg(n + 1));
        txtSpecFace[n] = amountBox(QStringLiteral("txtSpecFace(%1)").arg(n + 1), fm);
    }
    lblTTotal = label(fm, "lblTTotal", QStringLiteral("Tot Twp:"));
    txtTTotal = amountBox(QStringLiteral("txtTTotal"), fm);
    lblTotal = label(fm, "lblTotal", QStringLiteral("Grand Total:"));
    txtTotal = amountBox(QStringLiteral("txtTotal"), fm);
    lblSchool = label(fm, "lblSchool", QStringLiteral("School:"));
    txtSchool = amountBox(QStringLiteral("txtSchool"), fm);
    lblSch1Face = label(fm, "lblSch1Face", QStringLiteral("School Debt:"));
    txtSch1Face = amountBox(QStringLiteral("txtSch1Face"), fm);
    lblSTotal = label(fm, "lblSTotal", QStringLiteral("Tot School:"));
    txtSTotal = amountBox(QStringLiteral("txtSTotal"), fm);
    lblAdjustment = marker("lblAdjustment", QStringLiteral("Adjusted Tax Bill"), fm, "#FFC0CB");
    lblAddressChange = marker("lblAddressChange", QStringLiteral("Address Changed"), fm, "#FFC0CB");
    // The four totals get a grey background of their own; the style sheet touches only the
    // background, so the bold font from amountBox stays.
    for (QLineEdit *e : {txtCTotal, txtTTotal, txtSTotal, txtTotal}) e->setStyleSheet(QStringLiteral("QLineEdit { background: #F0F0F0; }"));

    // Grid plan: columns 0/1 county, 2/3 township, 4/5 school. The three specials fill rows 2 to 4
    // of the township column, which is why every total sits on row 5 and the grand total on row 6.
    amt->addWidget(lblCPeriod, 0, 1);
    amt->addWidget(lblTPeriod, 0, 3);
    amt->addWidget(lblSPeriod, 0, 5);
    amt->addWidget(lblCounty, 1, 0);
    amt->addWidget(txtCounty, 1, 1);
    amt->addWidget(lblLibrary, 2, 0);
    amt->addWidget(txtLibrary, 2, 1);
    amt->addWidget(lblC1Face, 3, 0);
    amt->addWidget(txtC1Face, 3, 1);
    amt->addWidget(lblTwp, 1, 2);
    amt->addWidget(txtTwp, 1, 3);
    for (int n = 0; n < 3; ++n) {
        amt->addWidget(lblSpecFace[n], 2 + n, 2);
        amt->addWidget(txtSpecFace[n], 2 + n, 3);
    }
    amt->addWidget(lblSchool, 1, 4);
    amt->addWidget(txtSchool, 1, 5);
    amt->addWidget(lblSch1Face, 2, 4);
    amt->addWidget(txtSch1Face, 2, 5);
    amt->addWidget(lblCTotal, 5, 0);
    amt->addWidget(txtCTotal, 5, 1);
    amt->addWidget(lblTTotal, 5, 2);
    amt->addWidget(txtTTotal, 5, 3);
    amt->addWidget(lblSTotal, 5, 4);
    amt->addWidget(txtSTotal, 5, 5);
    {
        auto *markers = new QVBoxLayout;
        markers->addWidget(lblAdjustment);
        markers->addWidget(lblAddressChange);
        amt->addLayout(markers, 6, 0, 1, 2);
    }
    amt->addWidget(lblTotal, 6, 2);
    amt->addWidget(txtTotal, 6, 3);
    // The labels of the middle and right columns stand clear of the amounts
    // to their left, so "$852.93" and "Township:" never read as one.
    for (QLabel *l : {lblTwp, lblSpecFace[0], lblSpecFace[1], lblSpecFace[2], lblTTotal, lblTotal, lblSchool,
                      lblSch1Face, lblSTotal})
        l->setContentsMargins(Twips::toPixels(120), 0, 0, 0);

    // The installment frame is a child of the amounts frame and spans all six of its columns on
    // row 7; row 8 takes the spare height.
    fraInstallments = new QGroupBox(QStringLiteral("Installment Payments"), fraAmounts);
    fraInstallments->setObjectName(QStringLiteral("fraInstallments"));
    {
        QWidget *fi = fraInstallments;
        auto *g = new QGridLayout(fraInstallments);
        g->setVerticalSpacing(2);
        g->addWidget(label(fi, "Label1", QStringLiteral("Pay")), 0, 0);
        lblInstPeriod = periodLabel("lblInstPeriod", fi);
        g->addWidget(lblInstPeriod, 0, 2);
        g->addWidget(label(fi, "lblInstDFP", QStringLiteral("DFP")), 0, 3, Qt::AlignCenter);
        g->addWidget(label(fi, "Label2", QStringLiteral("Pd")), 0, 4, Qt::AlignCenter);
        for (int n = 0; n < 3; ++n) {
            // Installment n+1 gets chkPay[n], txtPayment[n], txtInstDFP[n] and txtPaymentPd[n];
            // note the paid box is named "txtPayment1Pd", not "txtPaymentPd1".
            chkPay[n] = formkit::checkBox(fi, QStringLiteral("chkPay%1").arg(n + 1), QString());
            txtPayment[n] = amountBox(QStringLiteral("txtPayment%1").arg(n + 1), fi);
            // The DFP and paid boxes hold one character each, centred and bold.
            txtInstDFP[n] = edit(QStringLiteral("txtInstDFP%1").arg(n + 1), 1, 3, fi);
            txtPaymentPd[n] = edit(QStringLiteral("txtPayment%1Pd").arg(n + 1), 1, 3, fi);
            for (QLineEdit *e : {txtInstDFP[n], txtPaymentPd[n]}) {
                e->setAlignment(Qt::AlignCenter);
                e->setFont(bold);
                formkit::showOnly(e);
            }
            g->addWidget(chkPay[n], n + 1, 0);
            g->addWidget(label(fi, QStringLiteral("lblPayment%1").arg(n + 1), QStringLiteral("Payment #%1:").arg(n + 1)),
                         n + 1, 1);
            g->addWidget(txtPayment[n], n + 1, 2);
            g->addWidget(txtInstDFP[n], n + 1, 3);
            g->addWidget(txtPaymentPd[n], n + 1, 4);
        }
        g->addWidget(label(fi, "lblDueOn", QStringLiteral("Payment Due:")), 4, 1);
        txtPaymentDate = edit(QStringLiteral("txtPaymentDate"), 10, 12, fi);
        formkit::showOnly(txtPaymentDate);
        g->addWidget(txtPaymentDate, 4, 2);
        // Column 5 is empty and stretches, keeping the installment columns packed to the left.
        g->setColumnStretch(5, 1);
    }
    amt->addWidget(fraInstallments, 7, 0, 1, 6);
    amt->setRowStretch(8, 1);

    // --- payment information
    fraPaymentInfo = new QGroupBox(QStringLiteral("Payment &Information"), this);
    fraPaymentInfo->setObjectName(QStringLiteral("fraPaymentInfo"));
    QWidget *fp = fraPaymentInfo;
    // Part tick boxes; each is wired below to boxChanged through clicked.
    chkCounty = formkit::checkBox(fp, "chkCounty", QStringLiteral("County Payment"));
    chkTwp = formkit::checkBox(fp, "chkTwp", QStringLiteral("Twp/Boro/City Payment"));
    chkSchool = formkit::checkBox(fp, "chkSchool", QStringLiteral("School Payment"));
    cmdPaymentInfo = button("cmdPaymentInfo", QStringLiteral("Payment &Info"));
    // Moves the button from the window into the payment frame, whose grid it is laid out in.
    cmdPaymentInfo->setParent(fp);
    // Starts hidden like the other markers.
    lblPaymentReceived = marker("lblPaymentReceived", QStringLiteral("Payment Received"), fp, "#FFC0CB");
    cmdPrevPayor = button("cmdPrevPayor", QStringLiteral("Previous Pa&yor Info"));
    cmdPrevPayor->setParent(fp);
    txtPayor = edit(QStringLiteral("txtPayor"), 50, 44, fp);
    txtPAddr1 = edit(QStringLiteral("txtPAddr1"), 50, 44, fp);
    txtPAddr2 = edit(QStringLiteral("txtPAddr2"), 50, 44, fp);
    txtPCity = edit(QStringLiteral("txtPCity"), 25, 29, fp);
    cboPState = new QComboBox(fp);
    cboPState->setObjectName(QStringLiteral("cboPState"));
    cboPState->setEditable(true);
    // The state box takes two characters at most.
    cboPState->lineEdit()->setMaxLength(2);
    formkit::keepWholeCharacters(cboPState->lineEdit());
    // The state stays as typed: a completion may finish a code, never change its case.
    if (cboPState->completer()) cboPState->completer()->setCaseSensitivity(Qt::CaseSensitive);
    // Pressing Enter after typing a state does not add that text to the list.
    cboPState->setInsertPolicy(QComboBox::NoInsert);
    cboPState->setFixedWidth(60);
    txtPZipCode = edit(QStringLiteral("txtPZipCode"), 5, 6, fp);
    txtPZipCode2 = edit(QStringLiteral("txtPZipCode2"), 4, 5, fp);
    // Accepts up to 80 characters though the box is sized for about 44.
    txtChecknum = edit(QStringLiteral("txtChecknum"), 80, 44, fp);
    cmdPrevComments = button("cmdPrevComments", QStringLiteral("Previous &Check #"));
    cmdPrevComments->setParent(fp);
    txtAmount = edit(QStringLiteral("txtAmount"), 20, 16, fp);
    txtAmount->setAlignment(Qt::AlignRight);
    txtAmount->setFont(bold);
    formkit::fitAmounts(txtAmount);
    {
        // Payment grid: column 0 holds the part boxes, Info button and marker across rows 0 to 6;
        // column 1 is a 16 px gap; column 2 the labels; columns 3 and 4 the entries; column 5
        // stretches.
        auto *g = new QGridLayout(fraPaymentInfo);
        g->setVerticalSpacing(3);
        auto *parts = new QVBoxLayout;
        parts->addWidget(chkCounty);
        parts->addWidget(chkTwp);
        parts->addWidget(chkSchool);
        parts->addSpacing(6);
        parts->addWidget(cmdPaymentInfo);
        parts->addWidget(lblPaymentReceived);
        parts->addStretch(1);
        g->addLayout(parts, 0, 0, 7, 1);
        g->setColumnMinimumWidth(1, 16);
        g->addWidget(cmdPrevPayor, 0, 3, Qt::AlignLeft);
        g->addWidget(label(fp, "lblPayor", QStringLiteral("Payor:")), 1, 2);
        g->addWidget(txtPayor, 1, 3, 1, 2);
        g->addWidget(label(fp, "lblPAddr1", QStringLiteral("Address 1:")), 2, 2);
        g->addWidget(txtPAddr1, 2, 3, 1, 2);
        g->addWidget(label(fp, "lblPAddr2", QStringLiteral("Address 2:")), 3, 2);
        g->addWidget(txtPAddr2, 3, 3, 1, 2);
        g->addWidget(label(fp, "lblPCity", QStringLiteral("City:")), 4, 2);
        auto *cityRow = new QHBoxLayout;
        cityRow->setSpacing(3);
        cityRow->addWidget(txtPCity);
        cityRow->addSpacing(8);
        cityRow->addWidget(label(fp, "lblPState", QStringLiteral("State:")));
        cityRow->addWidget(cboPState);
        cityRow->addSpacing(8);
        cityRow->addWidget(label(fp, "lblPZipCode", QStringLiteral("Zipcode:")));
        cityRow->addWidget(txtPZipCode);
        cityRow->addWidget(label(fp, QStringLiteral("-")));
        cityRow->addWidget(txtPZipCode2);
        cityRow->addStretch(1);
        g->addLayout(cityRow, 4, 3, 1, 2);
        g->addWidget(label(fp, "lblCheckCash", QStringLiteral("Check #/ Cash:")), 5, 2);
        g->addWidget(txtChecknum, 5, 3);
        g->addWidget(cmdPrevComments, 5, 4, Qt::AlignLeft);
        g->addWidget(label(fp, "lblAmount", QStringLiteral("Amount:")), 6, 2);
        g->addWidget(txtAmount, 6, 3, Qt::AlignLeft);
        g->setColumnStretch(5, 1);
    }

    // --- buttons
    cmdQuery = button("cmdQuery", QStringLiteral("&Query"));
    cmdClearScreen = button("cmdClearScreen", QStringLiteral("Clea&r Screen"));
    cmdComments = button("cmdComments", QStringLiteral("&Comments"));
    cmdPrintScreen = button("cmdPrintScreen", QStringLiteral("&Print Screen"));
    cmdExit = button("cmdExit", QStringLiteral("E&xit"));
    // Paints its own background, like the top-line labels.
    chkPrintReceipt = formkit::checkBox(this, "chkPrintReceipt", QStringLiteral("Print A Receipt"));
    chkPrintReceipt->setAutoFillBackground(true);
    cmdAccept = button("cmdAccept", QStringLiteral("&Accept"));
    {
        QFont f = font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        cmdAccept->setFont(f);
        // Accept is marked as the default button and drawn bolder and wider than the rest.
        cmdAccept->setDefault(true);
        cmdAccept->setMinimumWidth(110);
    }
    auto *buttons = new QHBoxLayout;
    // Left-hand buttons share a minimum width of 88 px so they line up.
    for (QPushButton *b : {cmdQuery, cmdClearScreen, cmdComments, cmdPrintScreen, cmdExit}) {
        b->setMinimumWidth(88);
        buttons->addWidget(b);
    }
    // Equal stretches on both sides keep the bank label centred in the gap between the left
    // buttons and the receipt and Accept controls.
    buttons->addStretch(1);
    buttons->addWidget(lblBankPayments);
    buttons->addStretch(1);
    buttons->addWidget(chkPrintReceipt);
    buttons->addSpacing(12);
    buttons->addWidget(cmdAccept);

    auto *left = new QVBoxLayout;
    left->addWidget(fraAddress, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(fraAmounts, 1);
    right->addWidget(fraExclusion);
    auto *middle = new QHBoxLayout;
    // Property and amounts share the middle band in a 2 to 3 ratio of width.
    middle->addLayout(left, 2);
    middle->addLayout(right, 3);

    // Only the middle band stretches; the top line, payment frame and buttons keep their natural
    // height.
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 6, 8, 6);
    main->addLayout(top);
    main->addLayout(middle, 1);
    main->addWidget(fraPaymentInfo);
    main->addLayout(buttons);

    // The frames keep their own colour when the window turns to a bank payment.
    for (QGroupBox *frame : {fraBankPayments, fraAddress, fraExclusion, fraAmounts, fraPaymentInfo}) {
        // Each frame paints its own background with the application's window colour, not the
        // window's own palette, so a colour chooseBank gives the window stays outside the frames.
        // fp here is a palette and hides the frame pointer of the same name above.
        frame->setAutoFillBackground(true);
        QPalette fp = frame->palette();
        fp.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        frame->setPalette(fp);
    }

    // Tab order: the bill, then the payor block, check and amount.
    setTabOrder(txtBillNo, txtPayor);
    setTabOrder(txtPayor, txtPAddr1);
    setTabOrder(txtPAddr1, txtPAddr2);
    setTabOrder(txtPAddr2, txtPCity);
    setTabOrder(txtPCity, cboPState);
    setTabOrder(cboPState, txtPZipCode);
    setTabOrder(txtPZipCode, txtPZipCode2);
    setTabOrder(txtPZipCode2, txtChecknum);
    setTabOrder(txtChecknum, txtAmount);
    setTabOrder(txtAmount, cmdAccept);

    // --- events
    for (QWidget *w : {static_cast<QWidget *>(txtBillNo), static_cast<QWidget *>(txtDate),
                       static_cast<QWidget *>(txtPayor), static_cast<QWidget *>(txtChecknum),
                       static_cast<QWidget *>(txtAmount), static_cast<QWidget *>(txtPCity),
                       static_cast<QWidget *>(txtPZipCode), static_cast<QWidget *>(txtPZipCode2)})
        w->installEventFilter(this);
    // A lone "*", spaces allowed, empties the box; clearing emits textChanged again with empty
    // text, which does not match, so it does not loop.
    connect(txtBillNo, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed() == QLatin1String("*")) txtBillNo->clear();
    });
    connect(cmdAccept, &QPushButton::clicked, this, &frmREReceivePayment::cmdAccept_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREReceivePayment::cmdClearScreen_Click);
    connect(cmdDate, &QPushButton::clicked, this, &frmREReceivePayment::cmdDate_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmREReceivePayment::cmdQuery_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREReceivePayment::cmdExit_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmREReceivePayment::cmdPrintScreen_Click);
    connect(cmdPaymentInfo, &QPushButton::clicked, this, &frmREReceivePayment::cmdPaymentInfo_Click);
    connect(cmdPrevPayor, &QPushButton::clicked, this, &frmREReceivePayment::cmdPrevPayor_Click);
    connect(cmdPrevComments, &QPushButton::clicked, this, &frmREReceivePayment::cmdPrevComments_Click);
    connect(cmdComments, &QPushButton::clicked, this, &frmREReceivePayment::cmdComments_Click);
    // Wired to clicked, not toggled, so only a user's click reaches boxChanged; setting a box's
    // state from code leaves it alone.
    connect(chkCounty, &QCheckBox::clicked, this, [this] { boxChanged(Box::County); });
    connect(chkTwp, &QCheckBox::clicked, this, [this] { boxChanged(Box::Twp); });
    connect(chkSchool, &QCheckBox::clicked, this, [this] { boxChanged(Box::School); });
    // The same rule holds for the installment boxes: setChecked from code does not call
    // boxChanged.
    connect(chkPay[0], &QCheckBox::clicked, this, [this] { boxChanged(Box::Pay1); });
    connect(chkPay[1], &QCheckBox::clicked, this, [this] { boxChanged(Box::Pay2); });
    connect(chkPay[2], &QCheckBox::clicked, this, [this] { boxChanged(Box::Pay3); });
    // Only the bank button is wired: turning the taxpayer button on turns this one off, which
    // fires toggled(false) and picks 'T'. toggled also fires when code calls setChecked, unlike
    // the clicked connections above.
    connect(optBankPayment, &QRadioButton::toggled, this, [this](bool on) { chooseBank(on ? 'B' : 'T'); });
}

