// The receipt report window's controls, placed in twips as the collector knows them.
#include "frmREPrintReceiptReport.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "formkit.h"
#include "printsurface.h"

namespace {

// A check box whose caption wraps within the box, as the window's two long
// captions must.
QCheckBox *wrappingCheckBox(const QString &name, const QString &caption, QWidget *parent)
{
    // The object name is set here so that the control can be found by name, as with the other
    // controls.
    auto *c = new formkit::WrappingCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

using formkit::place;

// The label is right-aligned and vertically centred against the box to its right; its position and
// size are in twips.
QLabel *rightLabel(QWidget *parent, const char *name, const char *text, int l, int t, int w, int h)
{
    QLabel *lbl = formkit::label(parent, QString::fromLatin1(name), QString::fromLatin1(text));
    lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lbl, l, t, w, h);
    return lbl;
}

// A line edit with a maximum length and a tooltip; a null toolTip gives an empty one.
QLineEdit *box(QWidget *parent, const char *name, int maxLength, int l, int t, int w, int h,
               const char *toolTip = nullptr)
{
    QLineEdit *e = formkit::lineEdit(parent, QString::fromLatin1(name), maxLength,
                                     toolTip ? QString::fromLatin1(toolTip) : QString());
    place(e, l, t, w, h);
    return e;
}

void rule(QWidget *parent, const char *name, int top)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // The line is 30 twips tall and starts 15 above top, so it is centred on top; for example, top
    // 600 spans 585 to 615.
    place(line, 600, top - 15, 4320, 30);
}

// A box of the progress display: shows, never typed into.
QLineEdit *progressBox(QWidget *parent, const char *name, int maxLength, int l, int t, int w,
                       const char *toolTip = nullptr)
{
    // Height is fixed at 285 twips like the typed boxes. The box is bold, disabled so it cannot be
    // typed into, and hidden until showProgress.
    QLineEdit *e = box(parent, name, maxLength, l, t, w, 285, toolTip);
    QFont bold = e->font();
    bold.setBold(true);
    e->setFont(bold);
    e->setEnabled(false);
    e->hide();
    return e;
}

} // namespace

void frmREPrintReceiptReport::buildControls(const PaymentChoice &payments)
{
    using formkit::option;
    // The window's controls in the small sans-serif of its design.
    QFont small(mappedFontFamily(QStringLiteral("MS Sans Serif")));
    // Sized in pixels, so the text keeps the same size whatever the screen's DPI.
    small.setPixelSize(11);
    setFont(small);
    lblPrintBy = formkit::label(this, QStringLiteral("lblPrintBy"), QStringLiteral("Print By:"));
    QFont underlined = lblPrintBy->font();
    underlined.setUnderline(true);
    lblPrintBy->setFont(underlined);
    place(lblPrintBy, 240, 240, 735, 255);
    lblDepositDate = rightLabel(this, "lblDepositDate", "Deposit Date:", 2760, 240, 1095, 255);
    txtDepositDate = box(this, "txtDepositDate", 10, 3960, 240, 975, 285);
    rule(this, "Line1", 600);

    optDateCredited = option(this, QStringLiteral("optDateCredited"), QStringLiteral("Date Credited"));
    place(optDateCredited, 600, 720, 1335, 255);
    lblStartDateCredited = rightLabel(this, "lblStartDateCredited", "Start Date:", 2880, 720, 975, 255);
    txtStartDateCredited = box(this, "txtStartDateCredited", 10, 3960, 720, 975, 285);
    lblEndDateCredited = rightLabel(this, "lblEndDateCredited", "End Date:", 2880, 1080, 975, 255);
    txtEndDateCredited = box(this, "txtEndDateCredited", 10, 3960, 1080, 975, 285);
    rule(this, "Line2", 1440);

    optDateEntered = option(this, QStringLiteral("optDateEntered"), QStringLiteral("Date Entered"));
    place(optDateEntered, 600, 1560, 1335, 255);
    lblStatrDateEntered = rightLabel(this, "lblStatrDateEntered", "Start Date:", 2880, 1560, 975, 255);
    txtStartDateEntered = box(this, "txtStartDateEntered", 10, 3960, 1560, 975, 285);
    lblEndDateEntered = rightLabel(this, "lblEndDateEntered", "End Date:", 2880, 1920, 975, 255);
    txtEndDateEntered = box(this, "txtEndDateEntered", 10, 3960, 1920, 975, 285);
    rule(this, "Line3", 2280);

    optRecNum = option(this, QStringLiteral("optRecNum"), QStringLiteral("Receipt #"));
    place(optRecNum, 600, 2400, 1095, 255);
    lblStartRecNum = rightLabel(this, "lblStartRecNum", "Start Receipt #:", 2160, 2400, 1215, 255);
    lblStartRecNum->setEnabled(false);
    txtStartRecNum = box(this, "txtStartRecNum", 12, 3480, 2400, 1455, 285, "Enter Payment Date");
    lblEndRecNum = rightLabel(this, "lblEndRecNum", "End Receipt #:", 2160, 2760, 1215, 255);
    lblEndRecNum->setEnabled(false);
    txtEndRecNum = box(this, "txtEndRecNum", 12, 3480, 2760, 1455, 285, "Enter Payment Date");
    rule(this, "Line4", 3120);

    chkPrintDepositSlip = wrappingCheckBox(QStringLiteral("chkPrintDepositSlip"),
                                               QStringLiteral("Print Deposit Slip with Receipt Report"), this);
    place(chkPrintDepositSlip, 720, 3360, 1935, 390); // two whole lines
    chkPrintDepositSlipOnly = wrappingCheckBox(QStringLiteral("chkPrintDepositSlipOnly"),
                                                   QStringLiteral("Print Deposit Slip only without Receipt Report"), this);
    place(chkPrintDepositSlipOnly, 2880, 3360, 2520, 390); // its caption in two lines

    fraBankPayments = formkit::frame(this, QStringLiteral("fraBankPayments"), QString());
    place(fraBankPayments, 960, 3840, 3615, payments.frameHeight);
    // paymentOptions and paymentKinds_ grow in the same order, which payment() relies on to map a
    // checked option to its kind by index.
    for (const PaymentOption &o : payments.options) {
        QRadioButton *b = option(fraBankPayments, o.name, o.caption);
        place(b, o.left, o.top, o.width, o.height);
        formkit::growToText(b);
        paymentOptions.append(b);
        paymentKinds_.append(o.kind);
        // Set only for an option with exactly this name, so optBankPayment stays null for editions
        // without one.
        if (o.name == QLatin1String("optBankPayment")) optBankPayment = b;
    }
    // The first option listed is treated as the taxpayer option throughout.
    optTaxpayerPayment = paymentOptions.value(0);
    // Everything below the frame moves down with its height.
    const int down = payments.frameHeight - 615;

    lblBankPayments = formkit::label(this, QStringLiteral("lblBankPayments"), QStringLiteral("BANK PAYMENTS"));
    lblBankPayments->setAlignment(Qt::AlignCenter);
    lblBankPayments->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblBankPayments->setAutoFillBackground(true);
    QPalette yellow = lblBankPayments->palette();
    yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x80));
    lblBankPayments->setPalette(yellow);
    QFont rounded(QStringLiteral("Arial Rounded MT Bold"));
    rounded.setPointSizeF(12);
    rounded.setBold(true);
    lblBankPayments->setFont(rounded);
    // Controls below the frame add down; for example, a frameHeight of 915 gives down 300 and
    // moves this label from 4560 to 4860 twips.
    place(lblBankPayments, 1560, 4560 + down, 2415, 375);
    // Hidden until an option other than the first is clicked.
    lblBankPayments->hide();

    cmdPrintPreview = formkit::button(this, QStringLiteral("cmdPrintPreview"), QStringLiteral("Pre&view"));
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    // Default button, so Enter triggers Preview; keyPressEvent does the same when no button has
    // the focus.
    cmdPrintPreview->setDefault(true);
    place(cmdPrintPreview, 720, 5040 + down, 1140, 390);
    cmdPrint = formkit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    place(cmdPrint, 2160, 5040 + down, 1140, 390);
    cmdExit = formkit::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    place(cmdExit, 3600, 5040 + down, 1140, 390);

    lblRecnum = rightLabel(this, "lblRecnum", "Receipt #:", 1560, 5640 + down, 855, 255);
    txtRecnum = progressBox(this, "txtRecnum", 12, 2520, 5640 + down, 1455, "Enter Payment Date");
    txtVoid = progressBox(this, "txtVoid", 1, 4080, 5640 + down, 255);
    lblControl = rightLabel(this, "lblControl", "Control #:", 1920, 6000 + down, 735, 255);
    txtControl = progressBox(this, "txtControl", 6, 2760, 6000 + down, 975, "Enter Control #");
    lblMap = formkit::label(this, QStringLiteral("lblMap"), QStringLiteral("Map #:"));
    place(lblMap, 1200, 6360 + down, 615, 255);
    txtMap3 = progressBox(this, "txtMap3", 5, 1800, 6360 + down, 975, "Enter Map #3");
    lblMapDash1 = formkit::label(this, QStringLiteral("lblMapDash1"), QStringLiteral("-"));
    lblMapDash1->setAlignment(Qt::AlignCenter);
    place(lblMapDash1, 2760, 6360 + down, 135, 255);
    txtMap4 = progressBox(this, "txtMap4", 3, 2880, 6360 + down, 615, "Enter Map #4");
    lblMapDash2 = formkit::label(this, QStringLiteral("lblMapDash2"), QStringLiteral("-"));
    lblMapDash2->setAlignment(Qt::AlignCenter);
    place(lblMapDash2, 3480, 6360 + down, 135, 255);
    txtMap5 = progressBox(this, "txtMap5", 5, 3600, 6360 + down, 975, "Enter Map #5");
    lblName = rightLabel(this, "lblName", "Name:", 840, 6720 + down, 495, 255);
    txtName = progressBox(this, "txtName", 30, 1440, 6720 + down, 3255, "Enter Name");
    // The progress labels start hidden along with the boxes, and showProgress reveals them all
    // together.
    for (QLabel *l : {lblRecnum, lblControl, lblMap, lblMapDash1, lblMapDash2, lblName}) l->hide();

    // The starting state matches optDateEntered_Click: only the entered-date pair stays enabled.
    optDateEntered->setChecked(true);
    optTaxpayerPayment->setChecked(true);
    chkPrintDepositSlip->setChecked(true);
    for (QLineEdit *e : {txtStartDateCredited, txtEndDateCredited, txtStartRecNum, txtEndRecNum}) e->setEnabled(false);

    connect(optDateCredited, &QRadioButton::clicked, this, &frmREPrintReceiptReport::optDateCredited_Click);
    connect(optDateEntered, &QRadioButton::clicked, this, &frmREPrintReceiptReport::optDateEntered_Click);
    connect(optRecNum, &QRadioButton::clicked, this, &frmREPrintReceiptReport::optRecNum_Click);
    for (QRadioButton *b : paymentOptions)
        connect(b, &QRadioButton::clicked, lblBankPayments, b == optTaxpayerPayment ? &QLabel::hide : &QLabel::show);
    // The twelfth character of a receipt number moves the focus on.
    connect(txtStartRecNum, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Acts only while the box is enabled; typing the twelfth digit jumps to the end box.
        if (txtStartRecNum->isEnabled() && t.size() == 12) txtEndRecNum->setFocus();
    });
    connect(txtEndRecNum, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Likewise, the twelfth digit of the end number moves the focus to Preview, so Enter then
        // runs it.
        if (txtEndRecNum->isEnabled() && t.size() == 12) cmdPrintPreview->setFocus();
    });
    connect(cmdPrintPreview, &QPushButton::clicked, this, &frmREPrintReceiptReport::cmdPrintPreview_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmREPrintReceiptReport::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREPrintReceiptReport::cmdExit_Click);
}
