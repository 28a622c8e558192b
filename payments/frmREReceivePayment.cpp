#include "frmREReceivePayment.h"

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
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>
#include "appstate.h"
#include "billrow.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "handoff.h"
#include "messages.h"
#include "paymentinfo.h"
#include "receiptprint.h"
#include "reportoutput.h"
#include "twips.h"
#include "windows.h"

using namespace payment;

namespace {
const char *const kTitle = "Receive Payment";
const QString kBoxPattern = QStringLiteral("$###,###,###.00");
const QString kAmountPattern = QStringLiteral("$###,###,##0.00");
const QString kQuestionPattern = QStringLiteral("$##,###,##0.00");

// Restores the busy flag as it was when the handler began.
class BusyScope {
public:
    explicit BusyScope(bool &flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = was_; }

private:
    bool &flag_;
    bool was_;
};

// Typed characters become upper case.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

void warn(QWidget *parent, const QString &text, const QString &title)
{
    Messages::show(parent, text, title, MsgButtons::Ok, MsgIcon::Warning);
}

// Boxes filled by the program show their text from its start.
void showStarts(QWidget *window)
{
    for (QLineEdit *e : window->findChildren<QLineEdit *>())
        if (!e->hasFocus()) e->setCursorPosition(0);
}

QString moneyText(Money m, const QString &pattern = kBoxPattern) { return formatNumber(m, pattern); }

// A stored number shown as text, without a pattern: 1500 and 123.4.
QString plainNumber(const QVariant &v)
{
    if (v.isNull()) return {};
    QString s = QString::number(v.toDouble(), 'f', 4);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) s.chop(1);
    return s;
}
} // namespace

frmREReceivePayment::frmREReceivePayment(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREReceivePayment"));
    setWindowTitle(QString::fromLatin1(kTitle));
    resize(Twips::toPixels(13845, 10170));
    buildControls();
    load();
}

// ---------------------------------------------------------------------------
// Layout

void frmREReceivePayment::buildControls()
{
    // Shown values stay readable in boxes that cannot be typed into.
    {
        QPalette p = palette();
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x20, 0x20, 0x20));
        p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xEE, 0xEE, 0xEE));
        setPalette(p);
    }
    QFont bold = font();
    bold.setBold(true);

    const auto label = [this](const char *name, const QString &text, QWidget *parent = nullptr) {
        auto *l = new QLabel(text, parent ? parent : this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto edit = [this](const QString &name, int maxLength, int chars, QWidget *parent) {
        auto *e = new QLineEdit(parent ? parent : this);
        e->setObjectName(name);
        if (maxLength > 0) e->setMaxLength(maxLength);
        const int width = e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * chars / 2 + 16;
        if (chars >= 30) e->setMinimumWidth(width * 2 / 3);
        else e->setFixedWidth(width);
        return e;
    };
    // Owner and property boxes: shown, not typed into.
    const auto property = [&](const char *name, int maxLength, int chars, QWidget *parent) {
        QLineEdit *e = edit(QString::fromLatin1(name), maxLength, chars, parent);
        e->setFont(bold);
        e->setEnabled(false);
        return e;
    };
    // Amount boxes: right-aligned, locked, bold.
    const auto amountBox = [&](const QString &name, QWidget *parent) {
        QLineEdit *e = edit(name, 0, 14, parent);
        e->setFixedWidth(86);
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(true);
        e->setFont(bold);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(true);
        return b;
    };
    const auto check = [this](const char *name, const QString &text, QWidget *parent) {
        auto *c = new QCheckBox(text, parent);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    const auto marker = [&](const char *name, const QString &text, QWidget *parent, const char *color) {
        QLabel *l = label(name, text, parent);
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
        QLabel *l = label(name, QString(), parent);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(bold);
        l->setFrameShape(QFrame::Box);
        l->setMinimumHeight(20);
        return l;
    };
    const auto dash = [this](const QString &t, QWidget *parent) { return new QLabel(t, parent ? parent : this); };

    // --- top line
    lblDateReceived = label("lblDateReceived", QStringLiteral("Date Received:"));
    txtDate = edit(QStringLiteral("txtDate"), 10, 12, this);
    cmdDate = button("cmdDate", QStringLiteral("Change Date"));
    lblBill = label("lblBill", QStringLiteral("Bill #:"));
    txtBillNo = edit(QStringLiteral("txtBillNo"), 5, 8, this);
    txtBillNo->setValidator(new UpperCaseValidator(txtBillNo));
    txtBillNo->setFont(bold);
    lblAdjNo = label("lblAdjNo", QStringLiteral("Adj #:"));
    txtAdjNo = edit(QStringLiteral("txtAdjNo"), 2, 4, this);
    txtAdjNo->setEnabled(false);
    for (QLabel *l : {lblDateReceived, lblBill, lblAdjNo}) l->setAutoFillBackground(true);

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

    lblBankPayments = label("lblBankPayments", QStringLiteral("BANK PAYMENTS"));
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
    auto *addr = new QGridLayout(fraAddress);
    addr->setVerticalSpacing(3);
    addr->setHorizontalSpacing(4);
    QWidget *fa = fraAddress;
    txtControl = property("txtControl", 6, 8, fa);
    chkHFFlag = check("chkHFFlag", QStringLiteral("Homestead/Farmstead"), fa);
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

    const auto row = [&](QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr, QWidget *d = nullptr) {
        auto *h = new QHBoxLayout;
        h->setSpacing(3);
        for (QWidget *w : {a, b, c, d})
            if (w) h->addWidget(w);
        h->addStretch(1);
        return h;
    };
    int r = 0;
    addr->addWidget(label("lblControl", QStringLiteral("Control #:"), fa), r, 0);
    addr->addLayout(row(txtControl, chkHFFlag), r++, 1, 1, 3);
    addr->addWidget(label("lblMap", QStringLiteral("Map #:"), fa), r, 0);
    addr->addLayout(row(txtMap3, dash(QStringLiteral("-"), fa), txtMap4, dash(QStringLiteral("-"), fa)), r, 1, 1, 3);
    static_cast<QHBoxLayout *>(addr->itemAtPosition(r++, 1)->layout())->insertWidget(4, txtMap5);
    addr->addWidget(label("lblName", QStringLiteral("Name:"), fa), r, 0);
    addr->addWidget(txtName, r++, 1, 1, 3);
    addr->addWidget(label("lblCoOwner", QStringLiteral("Co Owner:"), fa), r, 0);
    addr->addWidget(txtCoOwner, r++, 1, 1, 3);
    addr->addWidget(label("lblAddr1", QStringLiteral("Address 1:"), fa), r, 0);
    addr->addWidget(txtAddr1, r++, 1, 1, 3);
    addr->addWidget(label("lblAddr2", QStringLiteral("Address 2:"), fa), r, 0);
    addr->addWidget(txtAddr2, r++, 1, 1, 3);
    addr->addWidget(label("lblCity", QStringLiteral("City:"), fa), r, 0);
    addr->addWidget(txtCity, r++, 1, 1, 3);
    addr->addWidget(label("lblState", QStringLiteral("State:"), fa), r, 0);
    addr->addLayout(row(cboState, label("lblZipCode", QStringLiteral("   Zipcode:"), fa), txtZipCode,
                        dash(QStringLiteral("-"), fa)),
                    r, 1, 1, 3);
    static_cast<QHBoxLayout *>(addr->itemAtPosition(r++, 1)->layout())->insertWidget(4, txtZipCode2);
    addr->addWidget(label("lblDesc1", QStringLiteral("Description 1:"), fa), r, 0);
    addr->addWidget(txtDesc1, r++, 1, 1, 3);
    addr->addWidget(label("lblDesc2", QStringLiteral("Description 2:"), fa), r, 0);
    addr->addWidget(txtDesc2, r++, 1, 1, 3);
    addr->addWidget(label("lblDesc3", QStringLiteral("Description 3:"), fa), r, 0);
    addr->addWidget(txtDesc3, r++, 1, 1, 3);
    addr->addWidget(label("lblDeedRef", QStringLiteral("Deed Ref:"), fa), r, 0);
    addr->addLayout(row(txtDeedBook, dash(QStringLiteral("/"), fa), txtDeedPage), r, 1);
    addr->addWidget(label("lblLandUse", QStringLiteral("Land Use:"), fa), r, 2);
    addr->addWidget(cboLandUse, r++, 3);
    addr->addWidget(label("lblAcreage", QStringLiteral("Acreage:"), fa), r, 0);
    addr->addWidget(txtAcreage, r, 1);
    addr->addWidget(label("lblHSExclusion", QStringLiteral("HS Exclusion:"), fa), r, 2);
    addr->addWidget(txtHSExclusion, r++, 3);
    addr->addWidget(label("lblAssland", QStringLiteral("Assessed Land:"), fa), r, 0);
    addr->addWidget(txtAssLand, r, 1);
    addr->addWidget(label("lblFSExclusion", QStringLiteral("FS Exclusion:"), fa), r, 2);
    addr->addWidget(txtFSExclusion, r++, 3);
    addr->addWidget(label("lblAssImpr", QStringLiteral("Assessed Impr.:"), fa), r, 0);
    addr->addWidget(txtAssImpr, r, 1);
    addr->addWidget(label("lblAssTotal", QStringLiteral("Assessed Total:"), fa), r, 2);
    addr->addWidget(txtAssTotal, r++, 3);
    addr->setRowStretch(r, 1);

    fraExclusion = new QGroupBox(QStringLiteral("Exclusion"), this);
    fraExclusion->setObjectName(QStringLiteral("fraExclusion"));
    txtExcFace = property("txtExcFace", 0, 12, fraExclusion);
    txtExcFace->setReadOnly(true);
    {
        auto *h = new QHBoxLayout(fraExclusion);
        h->addWidget(label("lblExcFace", QStringLiteral("Exclusion:"), fraExclusion));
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
    lblCPeriod = periodLabel("lblCPeriod", fm);
    lblTPeriod = periodLabel("lblTPeriod", fm);
    lblSPeriod = periodLabel("lblSPeriod", fm);
    lblCounty = label("lblCounty", QStringLiteral("County:"), fm);
    txtCounty = amountBox(QStringLiteral("txtCounty"), fm);
    lblLibrary = label("lblLibrary", QStringLiteral("Library:"), fm);
    txtLibrary = amountBox(QStringLiteral("txtLibrary"), fm);
    lblC1Face = label("lblC1Face", QStringLiteral("County Debt:"), fm);
    txtC1Face = amountBox(QStringLiteral("txtC1Face"), fm);
    lblCTotal = label("lblCTotal", QStringLiteral("Tot County:"), fm);
    txtCTotal = amountBox(QStringLiteral("txtCTotal"), fm);
    lblTwp = label("lblTwp", QStringLiteral("Twp/Boro:"), fm);
    txtTwp = amountBox(QStringLiteral("txtTwp"), fm);
    for (int n = 0; n < 3; ++n) {
        lblSpecFace[n] = label("lblSpecFace", QStringLiteral("Special %1:").arg(n + 1), fm);
        lblSpecFace[n]->setObjectName(QStringLiteral("lblSpecFace(%1)").arg(n + 1));
        txtSpecFace[n] = amountBox(QStringLiteral("txtSpecFace(%1)").arg(n + 1), fm);
    }
    lblTTotal = label("lblTTotal", QStringLiteral("Tot Twp:"), fm);
    txtTTotal = amountBox(QStringLiteral("txtTTotal"), fm);
    lblTotal = label("lblTotal", QStringLiteral("Grand Total:"), fm);
    txtTotal = amountBox(QStringLiteral("txtTotal"), fm);
    lblSchool = label("lblSchool", QStringLiteral("School:"), fm);
    txtSchool = amountBox(QStringLiteral("txtSchool"), fm);
    lblSch1Face = label("lblSch1Face", QStringLiteral("School Debt:"), fm);
    txtSch1Face = amountBox(QStringLiteral("txtSch1Face"), fm);
    lblSTotal = label("lblSTotal", QStringLiteral("Tot School:"), fm);
    txtSTotal = amountBox(QStringLiteral("txtSTotal"), fm);
    lblAdjustment = marker("lblAdjustment", QStringLiteral("Adjusted Tax Bill"), fm, "#FFC0CB");
    lblAddressChange = marker("lblAddressChange", QStringLiteral("Address Changed"), fm, "#FFC0CB");
    for (QLineEdit *e : {txtCTotal, txtTTotal, txtSTotal, txtTotal}) e->setStyleSheet(QStringLiteral("QLineEdit { background: #F0F0F0; }"));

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

    fraInstallments = new QGroupBox(QStringLiteral("Installment Payments"), fraAmounts);
    fraInstallments->setObjectName(QStringLiteral("fraInstallments"));
    {
        QWidget *fi = fraInstallments;
        auto *g = new QGridLayout(fraInstallments);
        g->setVerticalSpacing(2);
        g->addWidget(label("Label1", QStringLiteral("Pay"), fi), 0, 0);
        lblInstPeriod = periodLabel("lblInstPeriod", fi);
        g->addWidget(lblInstPeriod, 0, 2);
        g->addWidget(label("lblInstDFP", QStringLiteral("DFP"), fi), 0, 3, Qt::AlignCenter);
        g->addWidget(label("Label2", QStringLiteral("Pd"), fi), 0, 4, Qt::AlignCenter);
        for (int n = 0; n < 3; ++n) {
            chkPay[n] = check("chkPay", QString(), fi);
            chkPay[n]->setObjectName(QStringLiteral("chkPay%1").arg(n + 1));
            txtPayment[n] = amountBox(QStringLiteral("txtPayment%1").arg(n + 1), fi);
            txtInstDFP[n] = edit(QStringLiteral("txtInstDFP%1").arg(n + 1), 1, 3, fi);
            txtPaymentPd[n] = edit(QStringLiteral("txtPayment%1Pd").arg(n + 1), 1, 3, fi);
            for (QLineEdit *e : {txtInstDFP[n], txtPaymentPd[n]}) {
                e->setReadOnly(true);
                e->setAlignment(Qt::AlignCenter);
                e->setFont(bold);
                e->setFocusPolicy(Qt::NoFocus);
            }
            g->addWidget(chkPay[n], n + 1, 0);
            QLabel *l = label("lblPayment", QStringLiteral("Payment #%1:").arg(n + 1), fi);
            l->setObjectName(QStringLiteral("lblPayment%1").arg(n + 1));
            g->addWidget(l, n + 1, 1);
            g->addWidget(txtPayment[n], n + 1, 2);
            g->addWidget(txtInstDFP[n], n + 1, 3);
            g->addWidget(txtPaymentPd[n], n + 1, 4);
        }
        g->addWidget(label("lblDueOn", QStringLiteral("Payment Due:"), fi), 4, 1);
        txtPaymentDate = edit(QStringLiteral("txtPaymentDate"), 10, 12, fi);
        txtPaymentDate->setReadOnly(true);
        txtPaymentDate->setFocusPolicy(Qt::NoFocus);
        g->addWidget(txtPaymentDate, 4, 2);
        g->setColumnStretch(5, 1);
    }
    amt->addWidget(fraInstallments, 7, 0, 1, 6);
    amt->setRowStretch(8, 1);

    // --- payment information
    fraPaymentInfo = new QGroupBox(QStringLiteral("Payment &Information"), this);
    fraPaymentInfo->setObjectName(QStringLiteral("fraPaymentInfo"));
    QWidget *fp = fraPaymentInfo;
    chkCounty = check("chkCounty", QStringLiteral("County Payment"), fp);
    chkTwp = check("chkTwp", QStringLiteral("Twp/Boro/City Payment"), fp);
    chkSchool = check("chkSchool", QStringLiteral("School Payment"), fp);
    cmdPaymentInfo = button("cmdPaymentInfo", QStringLiteral("Payment &Info"));
    cmdPaymentInfo->setParent(fp);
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
    cboPState->lineEdit()->setMaxLength(2);
    cboPState->lineEdit()->setValidator(new UpperCaseValidator(cboPState));
    cboPState->setInsertPolicy(QComboBox::NoInsert);
    cboPState->setFixedWidth(60);
    txtPZipCode = edit(QStringLiteral("txtPZipCode"), 5, 6, fp);
    txtPZipCode2 = edit(QStringLiteral("txtPZipCode2"), 4, 5, fp);
    txtChecknum = edit(QStringLiteral("txtChecknum"), 80, 44, fp);
    cmdPrevComments = button("cmdPrevComments", QStringLiteral("Previous &Check #"));
    cmdPrevComments->setParent(fp);
    txtAmount = edit(QStringLiteral("txtAmount"), 20, 16, fp);
    txtAmount->setAlignment(Qt::AlignRight);
    txtAmount->setFont(bold);
    {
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
        g->addWidget(label("lblPayor", QStringLiteral("Payor:"), fp), 1, 2);
        g->addWidget(txtPayor, 1, 3, 1, 2);
        g->addWidget(label("lblPAddr1", QStringLiteral("Address 1:"), fp), 2, 2);
        g->addWidget(txtPAddr1, 2, 3, 1, 2);
        g->addWidget(label("lblPAddr2", QStringLiteral("Address 2:"), fp), 3, 2);
        g->addWidget(txtPAddr2, 3, 3, 1, 2);
        g->addWidget(label("lblPCity", QStringLiteral("City:"), fp), 4, 2);
        auto *cityRow = new QHBoxLayout;
        cityRow->setSpacing(3);
        cityRow->addWidget(txtPCity);
        cityRow->addSpacing(8);
        cityRow->addWidget(label("lblPState", QStringLiteral("State:"), fp));
        cityRow->addWidget(cboPState);
        cityRow->addSpacing(8);
        cityRow->addWidget(label("lblPZipCode", QStringLiteral("Zipcode:"), fp));
        cityRow->addWidget(txtPZipCode);
        cityRow->addWidget(dash(QStringLiteral("-"), fp));
        cityRow->addWidget(txtPZipCode2);
        cityRow->addStretch(1);
        g->addLayout(cityRow, 4, 3, 1, 2);
        g->addWidget(label("lblCheckCash", QStringLiteral("Check #/ Cash:"), fp), 5, 2);
        g->addWidget(txtChecknum, 5, 3);
        g->addWidget(cmdPrevComments, 5, 4, Qt::AlignLeft);
        g->addWidget(label("lblAmount", QStringLiteral("Amount:"), fp), 6, 2);
        g->addWidget(txtAmount, 6, 3, Qt::AlignLeft);
        g->setColumnStretch(5, 1);
    }

    // --- buttons
    cmdQuery = button("cmdQuery", QStringLiteral("&Query"));
    cmdClearScreen = button("cmdClearScreen", QStringLiteral("Clea&r Screen"));
    cmdComments = button("cmdComments", QStringLiteral("&Comments"));
    cmdPrintScreen = button("cmdPrintScreen", QStringLiteral("&Print Screen"));
    cmdExit = button("cmdExit", QStringLiteral("E&xit"));
    chkPrintReceipt = check("chkPrintReceipt", QStringLiteral("Print A Receipt"), this);
    chkPrintReceipt->setAutoFillBackground(true);
    cmdAccept = button("cmdAccept", QStringLiteral("&Accept"));
    {
        QFont f = font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        cmdAccept->setFont(f);
        cmdAccept->setDefault(true);
        cmdAccept->setMinimumWidth(110);
    }
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdQuery, cmdClearScreen, cmdComments, cmdPrintScreen, cmdExit}) {
        b->setMinimumWidth(88);
        buttons->addWidget(b);
    }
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
    middle->addLayout(left, 2);
    middle->addLayout(right, 3);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 6, 8, 6);
    main->addLayout(top);
    main->addLayout(middle, 1);
    main->addWidget(fraPaymentInfo);
    main->addLayout(buttons);

    // The frames keep their own colour when the window turns to a bank payment.
    for (QGroupBox *frame : {fraBankPayments, fraAddress, fraExclusion, fraAmounts, fraPaymentInfo}) {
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
    connect(chkCounty, &QCheckBox::clicked, this, [this] { boxChanged(Box::County); });
    connect(chkTwp, &QCheckBox::clicked, this, [this] { boxChanged(Box::Twp); });
    connect(chkSchool, &QCheckBox::clicked, this, [this] { boxChanged(Box::School); });
    connect(chkPay[0], &QCheckBox::clicked, this, [this] { boxChanged(Box::Pay1); });
    connect(chkPay[1], &QCheckBox::clicked, this, [this] { boxChanged(Box::Pay2); });
    connect(chkPay[2], &QCheckBox::clicked, this, [this] { boxChanged(Box::Pay3); });
    connect(optBankPayment, &QRadioButton::toggled, this, [this](bool on) { setBankPayment(on); });
}

// ---------------------------------------------------------------------------
// Load

void frmREReceivePayment::load()
{
    try {
        settings_ = loadPaymentSettings();
    } catch (const DbError &e) {
        Messages::show(this,
                       QStringLiteral("The collector's rates and billing dates could not be read.\n\n%1")
                           .arg(QString::fromUtf8(e.what())),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
    }
    levied_ = bodiesLevied(settings_);

    // County column.
    lblCounty->setVisible(settings_.countyMills != 0);
    txtCounty->setVisible(settings_.countyMills != 0);
    lblLibrary->setVisible(levied_.library);
    txtLibrary->setVisible(levied_.library);
    if (levied_.countySpecial) lblC1Face->setText(settings_.countySpecialName + ':');
    lblC1Face->setVisible(levied_.countySpecial);
    txtC1Face->setVisible(levied_.countySpecial);
    for (QWidget *w : {static_cast<QWidget *>(lblCPeriod), static_cast<QWidget *>(lblCTotal),
                       static_cast<QWidget *>(txtCTotal), static_cast<QWidget *>(chkCounty)})
        w->setVisible(levied_.county);

    // Municipal column.
    if (settings_.btFlag == QLatin1String("T")) lblTwp->setText(QStringLiteral("Township:"));
    else if (settings_.btFlag == QLatin1String("B")) lblTwp->setText(QStringLiteral("Borough:"));
    else if (settings_.btFlag == QLatin1String("C")) lblTwp->setText(QStringLiteral("City:"));
    for (int n = 0; n < 3; ++n) {
        const bool shown = n < settings_.specialTaxNames.size();
        if (shown) lblSpecFace[n]->setText(settings_.specialTaxNames[n] + ':');
        lblSpecFace[n]->setVisible(shown);
        txtSpecFace[n]->setVisible(shown);
    }
    lblTwp->setVisible(levied_.municipal);
    txtTwp->setVisible(levied_.municipal);
    for (QWidget *w : {static_cast<QWidget *>(lblTPeriod), static_cast<QWidget *>(lblTTotal),
                       static_cast<QWidget *>(txtTTotal), static_cast<QWidget *>(chkTwp)})
        w->setVisible(levied_.municipal);

    // School column.
    lblSchool->setVisible(settings_.schoolMills != 0);
    txtSchool->setVisible(settings_.schoolMills != 0);
    if (levied_.schoolSpecial) lblSch1Face->setText(settings_.schoolSpecialName + ':');
    lblSch1Face->setVisible(levied_.schoolSpecial);
    txtSch1Face->setVisible(levied_.schoolSpecial);
    for (QWidget *w : {static_cast<QWidget *>(lblSPeriod), static_cast<QWidget *>(lblSTotal),
                       static_cast<QWidget *>(txtSTotal), static_cast<QWidget *>(chkSchool)})
        w->setVisible(levied_.school);

    fraInstallments->setVisible(levied_.installments);

    cboPState->addItems(settings_.states);
    cboPState->setCurrentIndex(-1);
    cboPState->setEditText(QString());

    defaultBody_ = {levied_.county, levied_.municipal, levied_.school};
    Selection s;
    s.body = defaultBody_;
    setSelection(s);

    for (QWidget *w : std::initializer_list<QWidget *>{txtDate, chkCounty, chkTwp, chkSchool, txtPayor, txtPAddr1,
                                                       txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2,
                                                       txtChecknum, txtAmount, cmdPrevPayor, cmdPrevComments,
                                                       cmdAccept, cmdPaymentInfo})
        w->setEnabled(false);

    busy_ = false;
    clearingAfterAccept_ = false;
    lastDateText_.clear();
    lastPayorText_.clear();
    lastChecknumText_.clear();
    lastAmountText_.clear();
    previousPayor_ = {};
    previousChecknum_.clear();

    txtDate->setText(toScreenDate(Clock::today()));
    receivedDate_ = Clock::today();
    periods_ = payPeriodsFor(receivedDate_, settings_);
    showPeriods();

    refundRequested_ = false;
    bankFlag_ = 'T';
    txtBillNo->setFocus(Qt::OtherFocusReason);
}

void frmREReceivePayment::showPeriods()
{
    lblCPeriod->setText(periodCaption(periods_[County]));
    lblTPeriod->setText(periodCaption(periods_[Municipal]));
    lblSPeriod->setText(periodCaption(periods_[School]));
}

void frmREReceivePayment::setBankPayment(bool bank)
{
    bankFlag_ = bank ? 'B' : 'T';
    lblBankPayments->setVisible(bank);
    setAutoFillBackground(bank);
    QPalette p = palette();
    p.setColor(QPalette::Window, bank ? QColor(0, 255, 255) : QApplication::palette().color(QPalette::Window));
    setPalette(p);
    for (QWidget *w : {static_cast<QWidget *>(lblDateReceived), static_cast<QWidget *>(lblBill),
                       static_cast<QWidget *>(lblAdjNo), static_cast<QWidget *>(chkPrintReceipt)})
        w->setPalette(p);
}

// ---------------------------------------------------------------------------
// Part boxes

Selection frmREReceivePayment::selection() const
{
    Selection s;
    s.body = {chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()};
    for (int n = 0; n < 3; ++n) s.inst[n] = chkPay[n]->isChecked();
    return s;
}

void frmREReceivePayment::setSelection(const Selection &s)
{
    QCheckBox *boxes[] = {chkCounty, chkTwp, chkSchool, chkPay[0], chkPay[1], chkPay[2]};
    const bool values[] = {s.body[0], s.body[1], s.body[2], s.inst[0], s.inst[1], s.inst[2]};
    for (int i = 0; i < 6; ++i) {
        const QSignalBlocker block(boxes[i]);
        boxes[i]->setChecked(values[i]);
    }
    followTicks();
}

// The amount boxes of a part are enabled while its box is ticked.
void frmREReceivePayment::followTicks()
{
    for (QLineEdit *e : {txtCounty, txtLibrary, txtC1Face}) e->setEnabled(chkCounty->isChecked());
    for (QLineEdit *e : {txtTwp, txtSpecFace[0], txtSpecFace[1], txtSpecFace[2]}) e->setEnabled(chkTwp->isChecked());
    for (QLineEdit *e : {txtSchool, txtSch1Face}) e->setEnabled(chkSchool->isChecked());
}

void frmREReceivePayment::boxChanged(Box box)
{
    if (busy_ && !clearingAfterAccept_) return;
    setSelection(afterChange(selection(), box, inst_));
    calculateAmountDue();
}

void frmREReceivePayment::untickPart(Box box)
{
    QCheckBox *b = box == Box::County ? chkCounty : box == Box::Twp ? chkTwp : chkSchool;
    if (!b->isChecked()) return;
    Selection s = selection();
    s.body[box == Box::County ? County : box == Box::Twp ? Municipal : School] = false;
    setSelection(afterChange(s, box, inst_));
    calculateAmountDue();
}

void frmREReceivePayment::calculateAmountDue()
{
    if (!bill_) return;
    const Selection s = withNextInstallment(selection(), inst_);
    if (s != selection()) setSelection(s);
    txtAmount->setText(moneyText(amountToPay(*bill_, due_, inst_, s), kAmountPattern));
    defaultBody_ = s.body;
}

// ---------------------------------------------------------------------------
// The bill

void frmREReceivePayment::showBillDetails(const BillRow &row)
{
    const auto text = [&](const char *c) { return row.current.value(QString::fromLatin1(c)).toString().trimmed(); };
    txtControl->setText(row.current.value(QStringLiteral("Control")).toString());
    txtName->setText(text("Name"));
    txtCoOwner->setText(text("CoOwner"));
    txtAddr1->setText(text("Addr1"));
    txtAddr2->setText(text("Addr2"));
    txtCity->setText(text("City"));
    cboState->setEditText(text("State"));
    txtZipCode->setText(text("ZipCode"));
    txtZipCode2->setText(text("ZipCode2"));
    txtMap3->setText(text("Map3"));
    txtMap4->setText(text("Map4"));
    txtMap5->setText(text("Map5"));
    txtDesc1->setText(text("Desc1"));
    txtDesc2->setText(text("Desc2"));
    txtDesc3->setText(text("Desc3"));
    txtDeedBook->setText(text("DeedBook"));
    txtDeedPage->setText(text("DeedPage"));
    cboLandUse->setEditText(text("LandUse"));
    txtAcreage->setText(text("Acreage"));
    txtAssLand->setText(plainNumber(row.current.value(QStringLiteral("Assland"))));
    txtAssImpr->setText(plainNumber(row.current.value(QStringLiteral("AssImpr"))));
    txtAssTotal->setText(plainNumber(row.current.value(QStringLiteral("AssTotal"))));
    txtHSExclusion->setText(plainNumber(row.current.value(QStringLiteral("HSExclusion"))));
    txtFSExclusion->setText(plainNumber(row.current.value(QStringLiteral("FSExclusion"))));
    txtExcFace->setText(Money::fromDb(row.current.value(QStringLiteral("ExcFace"))).toPlain());
    // The latest version's homestead flag alone.
    chkHFFlag->setChecked(text("HFFlag") == QLatin1String("A"));
    if (row.adjNo > 0) txtAdjNo->setText(QString::number(row.adjNo));
    showAmountsDue();
    calculateAmountDue();
    showStarts(this);
}

void frmREReceivePayment::showAmountsDue()
{
    if (!bill_) return;
    due_ = amountsDue(bill_->amounts, periods_);
    QLineEdit *parts[] = {txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[0], txtSpecFace[1], txtSpecFace[2],
                          txtSchool, txtSch1Face};
    for (int part = 0; part < kParts; ++part) parts[part]->setText(moneyText(due_.shown[part]));
    txtCTotal->setText(moneyText(due_.bodyTotal[County]));
    txtTTotal->setText(moneyText(due_.bodyTotal[Municipal]));
    txtSTotal->setText(moneyText(due_.bodyTotal[School]));
    txtTotal->setText(moneyText(due_.total));

    inst_ = installmentsDue(receivedDate_, *bill_, settings_);
    for (int n = 0; n < 3; ++n) {
        if (inst_.shown) {
            txtPayment[n]->setText(moneyText(inst_.amount[n]));
            txtInstDFP[n]->setText(QString(inst_.period[n]));
            txtPaymentPd[n]->setText(inst_.paidFlag[n]);
        }
        QString color = QStringLiteral("white");
        if (inst_.shown && n == inst_.next) color = inst_.nextLate ? QStringLiteral("#FFFF00") : QStringLiteral("#00FF00");
        txtPayment[n]->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(color));
        // A bill without installments, or a paid installment, cannot be chosen.
        if (!inst_.shown || inst_.paid[n]) chkPay[n]->setEnabled(false);
    }
    if (inst_.shown) {
        lblInstPeriod->setText(inst_.caption);
        if (inst_.next >= 0) txtPaymentDate->setText(inst_.dueDate ? toScreenDate(*inst_.dueDate) : QString());
    }
    // Choices the new amounts no longer allow are dropped.
    const Selection s = afterChange(selection(), Box::Pay1, inst_);
    if (s != selection()) setSelection(s);
}

void frmREReceivePayment::txtBillNo_LostFocus()
{
    if (busy_) return;
    if (txtBillNo->text().trimmed().isEmpty()) return;
    BusyScope busy(busy_);

    const QString billNo = FormatRightJustified(txtBillNo->text().trimmed(), QStringLiteral("####0"));
    txtBillNo->setText(billNo);
    BillLookupResult found;
    QString history;
    try {
        found = CurrentBillRow(billNo);
        if (found.found()) history = BuildPaymentInfo(billNo, settings_.btFlag);
    } catch (const DbError &e) {
        Messages::show(this, QStringLiteral("The bill could not be read.\n\n%1").arg(QString::fromUtf8(e.what())),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    if (found.status == BillLookup::NotFound) {
        warn(this, QStringLiteral("Bill Number Not On File"), QString::fromLatin1(kTitle));
        return;
    }
    if (!found.found()) {
        showIntegrityStop(this, found.status);
        QTimer::singleShot(0, this, [this] { closeWindow(this); });
        return;
    }

    bill_ = billForPayment(found.row);
    showBillDetails(found.row);
    const QString &adjFlag = found.row.master.value(QStringLiteral("AdjFlag")).toString().trimmed();
    const QString &addrFlag = found.row.master.value(QStringLiteral("CAddrFlag")).toString().trimmed();
    if (adjFlag == QLatin1String("A")) lblAdjustment->show();
    else if (addrFlag == QLatin1String("A")) lblAddressChange->show();
    appState().PaymentInfoText = history;
    lblPaymentReceived->setVisible(!history.trimmed().isEmpty());

    refundRequested_ = false;
    const BillForPayment &b = *bill_;
    const bool allInstallmentsPaid = !b.instFlag[0].isEmpty() && !b.instFlag[1].isEmpty() && !b.instFlag[2].isEmpty();
    const auto settled = [&](const QString &flag) {
        return (!flag.isEmpty() && flag != QLatin1String("I")) || (flag == QLatin1String("I") && allInstallmentsPaid);
    };

    // An exonerated bill is told so before anything else is asked.
    const auto exonerated = [](bool levied, const QString &flag) { return !levied || flag == QLatin1String("X"); };
    if (exonerated(levied_.county, b.cPayFlag) && exonerated(levied_.municipal, b.tPayFlag) &&
        exonerated(levied_.school, b.sPayFlag)) {
        txtAmount->clear();
        warn(this, QStringLiteral("This tax bill has been exonerated. You cannot receive a payment on this account."),
             QStringLiteral("Adjust Tax Bill"));
        cmdClearScreen_Click();
        return;
    }
    const bool paidInFull = (!levied_.county || !b.cPayFlag.isEmpty()) && (!levied_.municipal || settled(b.tPayFlag)) &&
                            (!levied_.school || settled(b.sPayFlag));
    if (paidInFull) {
        const MsgResult answer =
            Messages::show(this,
                           QStringLiteral("This Account has already been paid in full. You cannot receive a payment on "
                                          "this account. Do you want to create a refund?"),
                           QStringLiteral("Adjust A Tax Bill"), MsgButtons::YesNo, MsgIcon::Question);
        if (answer != MsgResult::Yes) {
            cmdClearScreen_Click();
            return;
        }
        refundRequested_ = true;
    }

    cmdAccept->setEnabled(true);
    cmdPaymentInfo->setEnabled(true);
    cmdQuery->setEnabled(false);
    txtBillNo->setEnabled(false);

    const auto decide = [&](bool levied, QCheckBox *box, Box which, bool paid) {
        if (!levied) return;
        if (!refundRequested_ && paid) {
            box->setEnabled(false);
            untickPart(which);
        } else {
            box->setEnabled(true);
        }
    };
    decide(levied_.county, chkCounty, Box::County, !b.cPayFlag.isEmpty() && b.masterCountyTotal > Money());
    decide(levied_.municipal, chkTwp, Box::Twp,
           (!b.tPayFlag.isEmpty() && b.tPayFlag != QLatin1String("I")) ||
               (b.tPayFlag == QLatin1String("I") && allInstallmentsPaid && b.masterSchoolTotal > Money()));
    decide(levied_.school, chkSchool, Box::School,
           (!b.sPayFlag.isEmpty() && b.sPayFlag != QLatin1String("I")) ||
               (b.sPayFlag == QLatin1String("I") && allInstallmentsPaid && b.masterSchoolTotal > Money()));
    followTicks();

    for (QWidget *w : std::initializer_list<QWidget *>{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState,
                                                       txtPZipCode, txtPZipCode2, txtChecknum, txtAmount,
                                                       cmdPrevPayor, cmdPrevComments})
        w->setEnabled(true);
    txtPayor->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Entry boxes

bool frmREReceivePayment::checksMayRun(const QFocusEvent *event) const
{
    if (busy_) return false;
    QWidget *next = QApplication::focusWidget();
    // The window itself lost the focus (another window, a message box).
    if (!next || !isAncestorOf(next)) return false;
    // A button pressed with the mouse: its own handler decides.
    if (event->reason() == Qt::MouseFocusReason && qobject_cast<QPushButton *>(next) && next != cmdComments)
        return false;
    return true;
}

bool frmREReceivePayment::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto *fe = static_cast<QFocusEvent *>(event);
        if (watched == txtBillNo) {
            if (checksMayRun(fe)) txtBillNo_LostFocus();
        } else if (watched == txtDate || watched == txtPayor || watched == txtChecknum || watched == txtAmount) {
            if (checksMayRun(fe) && !appState().FilledByQuery) {
                if (watched == txtDate) txtDate_LostFocus();
                else if (watched == txtPayor) txtPayor_LostFocus();
                else if (watched == txtChecknum) txtChecknum_LostFocus();
                else txtAmount_LostFocus();
            }
        }
    } else if (event->type() == QEvent::FocusIn &&
               (watched == txtPayor || watched == txtPCity || watched == txtPZipCode || watched == txtPZipCode2)) {
        // Typing replaces what the box holds.
        auto *e = static_cast<QLineEdit *>(watched);
        QTimer::singleShot(0, e, [e] {
            if (e->hasFocus()) e->setSelection(0, static_cast<int>(e->text().trimmed().size()));
        });
    }
    return QWidget::eventFilter(watched, event);
}

void frmREReceivePayment::keyPressEvent(QKeyEvent *event)
{
    // Accept is the default button: Enter anywhere in the window runs it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (cmdAccept->isEnabled()) cmdAccept_Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmREReceivePayment::applyDate(const QDate &date)
{
    receivedDate_ = date;
    periods_ = payPeriodsFor(date, settings_);
    showPeriods();
    if (bill_) {
        showAmountsDue();
        calculateAmountDue();
    }
}

void frmREReceivePayment::txtDate_LostFocus()
{
    BusyScope busy(busy_);
    const std::optional<QDate> date = parseTypedDate(txtDate->text());
    if (!date) {
        warn(this, QStringLiteral("Invalid Date Received"), QStringLiteral("Enter Date Received"));
        txtDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    applyDate(*date);
    lastDateText_ = txtDate->text();
    txtDate->setEnabled(false);
}

void frmREReceivePayment::copyOwnerToPayor()
{
    txtPayor->setText(txtName->text().trimmed());
    txtPAddr1->setText(txtAddr1->text().trimmed());
    txtPAddr2->setText(txtAddr2->text().trimmed());
    // The owner's city may be 35 long; the payor's box and column hold 25.
    txtPCity->setText(txtCity->text().trimmed().left(txtPCity->maxLength()));
    cboPState->setEditText(cboState->currentText().trimmed());
    txtPZipCode->setText(txtZipCode->text().trimmed());
    txtPZipCode2->setText(txtZipCode2->text().trimmed());
    showStarts(this);
}

void frmREReceivePayment::txtPayor_LostFocus()
{
    BusyScope busy(busy_);
    if (isOwnerShortcut(txtPayor->text())) {
        copyOwnerToPayor();
        txtChecknum->setFocus(Qt::OtherFocusReason);
    }
    lastPayorText_ = txtPayor->text();
}

void frmREReceivePayment::txtChecknum_LostFocus()
{
    BusyScope busy(busy_);
    txtChecknum->setText(checkShortcut(txtChecknum->text()));
    lastChecknumText_ = txtChecknum->text();
}

void frmREReceivePayment::txtAmount_LostFocus()
{
    BusyScope busy(busy_);
    const std::optional<Money> amount = parseTypedAmount(txtAmount->text());
    if (!amount || *amount < Money()) {
        warn(this,
             amount ? QStringLiteral("Payment Amount Must Be Greater Than Zero") : QStringLiteral("Invalid Payment Amount"),
             QStringLiteral("Enter Payment Amount"));
        txtAmount->setFocus(Qt::OtherFocusReason);
        return;
    }
    txtAmount->setText(moneyText(*amount, kAmountPattern));
    lastAmountText_ = txtAmount->text();
}

// ---------------------------------------------------------------------------
// Accept

// A date typed but not yet checked is checked here; when its periods change
// what is due, the new amounts are shown and the collector accepts again.
bool frmREReceivePayment::recheckDate()
{
    if (!txtDate->text().trimmed().isEmpty() && txtDate->text().trimmed() == lastDateText_.trimmed() &&
        parseTypedDate(txtDate->text()) == std::optional<QDate>(receivedDate_))
        return true;
    const std::optional<QDate> date = parseTypedDate(txtDate->text());
    if (!date) {
        warn(this, QStringLiteral("Invalid Date Received"), QStringLiteral("Enter Date Received"));
        txtDate->setEnabled(true);
        txtDate->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const PayPeriods periods = payPeriodsFor(*date, settings_);
    bool same = periods == periods_;
    if (bill_) {
        same = same && amountsDue(bill_->amounts, periods) == due_ &&
               installmentsDue(*date, *bill_, settings_) == inst_;
    }
    lastDateText_ = txtDate->text();
    txtDate->setEnabled(false);
    if (same) {
        receivedDate_ = *date;
        return true;
    }
    applyDate(*date);
    Messages::show(this,
                   QStringLiteral("The date received was changed to %1. The amounts due have been worked out again "
                                  "for that date; please check them and the amount, then accept again.")
                       .arg(toScreenDate(*date)),
                   QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

bool frmREReceivePayment::acceptChecks()
{
    if (!bill_) return false;
    if (!selection().anyBody()) {
        warn(this, QStringLiteral("County, Twp/Boro/City and/or School Payment must be checked"), QString::fromLatin1(kTitle));
        return false;
    }
    if (!recheckDate()) return false;

    if (isOwnerShortcut(txtPayor->text())) copyOwnerToPayor();
    if (txtPayor->text().trimmed().isEmpty()) {
        warn(this, QStringLiteral("Payor Must Be Specified"), QStringLiteral("Enter Payor"));
        txtPayor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    lastPayorText_ = txtPayor->text();

    txtChecknum->setText(checkShortcut(txtChecknum->text()));
    if (txtChecknum->text().trimmed().isEmpty()) {
        warn(this, QStringLiteral("Check Number/Cash Must Be Specified"), QStringLiteral("Enter Check Number"));
        txtChecknum->setFocus(Qt::OtherFocusReason);
        return false;
    }
    lastChecknumText_ = txtChecknum->text();

    const std::optional<Money> amount = parseTypedAmount(txtAmount->text());
    if (!amount) {
        warn(this, QStringLiteral("Invalid Payment Amount"), QStringLiteral("Enter Payment Amount"));
        txtAmount->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Zero is a payment (a zero bill marked paid), except as a refund of nothing.
    if (*amount < Money() || (refundRequested_ && amount->isZero())) {
        warn(this, QStringLiteral("Payment Amount Must Be Greater Than Zero"), QStringLiteral("Enter Payment Amount"));
        txtAmount->setFocus(Qt::OtherFocusReason);
        return false;
    }
    txtAmount->setText(moneyText(*amount, kAmountPattern));
    return true;
}

void frmREReceivePayment::cmdAccept_Click()
{
    if (!cmdAccept->isEnabled() || !bill_) return;
    BusyScope busy(busy_);

    if (!acceptChecks()) return;

    if (Messages::show(this, QStringLiteral("Are you sure you want to receive this payment?"), QString::fromLatin1(kTitle),
                       MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
        warn(this, QStringLiteral("Payment NOT received."), QString::fromLatin1(kTitle));
        return;
    }

    previousPayor_ = {fixedText(txtPayor->text(), 50),      fixedText(txtPAddr1->text(), 50),
                      fixedText(txtPAddr2->text(), 50),     fixedText(txtPCity->text(), 35),
                      fixedText(cboPState->currentText(), 2), fixedText(txtPZipCode->text(), 5),
                      fixedText(txtPZipCode2->text(), 4)};
    previousChecknum_ = txtChecknum->text();

    // What is written comes from the bill and the periods, never from the
    // text of the boxes.
    const Selection s = selection();
    const Money tendered = parseTypedAmount(txtAmount->text()).value_or(Money()).roundedToCents();
    const Money due = totalDue(*bill_, due_, inst_, periods_, s);
    const TenderJudgement j = judgeTender(tendered, due, settings_.tolerance, refundRequested_);

    Money overage, refund;
    const auto ask = [&](const QString &text, const QString &title) {
        if (Messages::show(this, text, title, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) return true;
        warn(this, QStringLiteral("Payment NOT applied."), QString::fromLatin1(kTitle));
        return false;
    };
    switch (j.kind) {
    case Tender::Refund:
        if (!ask(QStringLiteral("Do you want to apply a refund of %1 ?").arg(moneyText(j.difference, kQuestionPattern)),
                 QStringLiteral("Apply Refund")))
            return;
        refund = j.difference;
        break;
    case Tender::Overage:
        if (!ask(QStringLiteral("Do you want to apply an overage of  %1 ?").arg(moneyText(j.difference, kQuestionPattern)),
                 QStringLiteral("Apply Overage")))
            return;
        overage = j.difference;
        break;
    case Tender::Underage:
        if (!ask(QStringLiteral("Do you want to apply an underage of  %1 ?").arg(moneyText(j.difference, kQuestionPattern)),
                 QStringLiteral("Apply Overage")))
            return;
        overage = j.difference;
        break;
    case Tender::OutsideTolerance:
        warn(this,
             QStringLiteral("Payment must be within %1 of total due.")
                 .arg(moneyText(settings_.tolerance < Money() ? Money() : settings_.tolerance, QStringLiteral("$##.00"))),
             QString::fromLatin1(kTitle));
        return;
    case Tender::Exact:
        break;
    }

    PaymentRequest r;
    r.billNo = txtBillNo->text();
    r.control = txtControl->text();
    r.adjNo = txtAdjNo->text().trimmed().isEmpty() ? 0 : txtAdjNo->text().trimmed().toInt();
    r.name = txtName->text();
    r.map3 = txtMap3->text();
    r.map4 = txtMap4->text();
    r.map5 = txtMap5->text();
    r.received = receivedDate_;
    r.entered = Clock::today();
    r.selection = s;
    r.lines = receiptLinesFor(*bill_, due_, inst_, periods_, s, refundRequested_);
    r.tendered = tendered;
    r.overage = overage;
    r.refund = refund;
    r.payor = txtPayor->text();
    r.payorAddr1 = txtPAddr1->text();
    r.payorAddr2 = txtPAddr2->text();
    r.payorCity = txtPCity->text();
    r.payorState = cboPState->currentText();
    r.payorZip = txtPZipCode->text();
    r.payorZip2 = txtPZipCode2->text();
    r.checkText = txtChecknum->text();
    r.bankFlag = bankFlag_;
    r.paidInFullRefund = refundRequested_;

    const AcceptResult result = acceptPayment(r);
    if (!result.ok()) {
        Messages::show(this, QStringLiteral("The payment was NOT received. Nothing has been written.\n\n%1").arg(result.error),
                       QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }

    if (chkPrintReceipt->isChecked()) printReceiptCopies(result.recnum);

    if (refund > Money() && isWindowRegistered(QStringLiteral("frmRERefund"))) {
        appState().RefundRecNum = fixedText(result.recnum, 12);
        appState().RefundAmount = refund;
        openWindow(QStringLiteral("frmRERefund"));
    }

    if (appState().QueryTCLoaded) HandOff::call(findWindow(QStringLiteral("frmREQueryTC")), "Query_ReQuery");

    Messages::show(this, QStringLiteral("Payment Received"), QString::fromLatin1(kTitle));

    clearingAfterAccept_ = true;
    cmdClearScreen_Click();
    clearingAfterAccept_ = false;
    txtBillNo->setFocus(Qt::OtherFocusReason);
}

void frmREReceivePayment::printReceiptCopies(const QString &recnum)
{
    for (;;) {
        const QString reply = Messages::input(this, QStringLiteral("Enter the number of receipts to print:"),
                                              QStringLiteral("Print Receipt"), QStringLiteral("1"));
        appState().ReceiptCopiesInput = reply;
        const CopiesReply c = readReceiptCopies(reply);
        if (c.kind == CopiesReply::Empty) {
            if (Messages::show(this, QStringLiteral("Are you sure you want to cancel the printing of this receipt?"),
                               QStringLiteral("Cancel Print Receipt"), MsgButtons::YesNo,
                               MsgIcon::Question) == MsgResult::Yes) {
                warn(this, QStringLiteral("Receipt NOT printed."), QStringLiteral("Print Receipt"));
                return;
            }
            continue;
        }
        if (c.kind == CopiesReply::NotNumeric) {
            warn(this, QStringLiteral("Number Of Receipts Must Be Numeric."), QStringLiteral("Print Receipt"));
            continue;
        }
        if (c.kind == CopiesReply::OutOfRange) {
            warn(this, QStringLiteral("Invalid Number Of Receipts. Number must be between 0 and 9."),
                 QStringLiteral("Print Receipt"));
            continue;
        }
        appState().ReceiptCopies = c.copies;
        if (c.copies == 0) return;
        ReceiptPrintData data;
        data.recNum = recnum;
        data.payor = txtPayor->text();
        data.payorAddr1 = txtPAddr1->text();
        data.payorAddr2 = txtPAddr2->text();
        data.payorCity = txtPCity->text();
        data.payorState = cboPState->currentText();
        data.payorZip = txtPZipCode->text();
        data.payorZip2 = txtPZipCode2->text();
        data.name = txtName->text();
        data.coOwner = txtCoOwner->text();
        data.addr1 = txtAddr1->text();
        data.addr2 = txtAddr2->text();
        data.city = txtCity->text();
        data.state = cboState->currentText();
        data.zip = txtZipCode->text();
        data.zip2 = txtZipCode2->text();
        data.checkText = txtChecknum->text();
        data.control = txtControl->text();
        data.map3 = txtMap3->text();
        data.map4 = txtMap4->text();
        data.map5 = txtMap5->text();
        data.desc1 = txtDesc1->text();
        data.desc2 = txtDesc2->text();
        data.desc3 = txtDesc3->text();
        data.assLand = txtAssLand->text();
        data.assImpr = txtAssImpr->text();
        try {
            PrintREReceipt(this, data, c.copies);
        } catch (const DbError &e) {
            Messages::show(this,
                           QStringLiteral("The payment was received, but its receipt could not be printed.\n\n%1")
                               .arg(QString::fromUtf8(e.what())),
                           QStringLiteral("Print Receipt"), MsgButtons::Ok, MsgIcon::Critical);
        }
        return;
    }
}

// ---------------------------------------------------------------------------
// Buttons

void frmREReceivePayment::cmdClearScreen_Click()
{
    BusyScope busy(busy_);
    for (QLineEdit *e : {txtBillNo, txtAdjNo, txtControl, txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity,
                         txtZipCode, txtZipCode2, txtMap3, txtMap4, txtMap5, txtDesc1, txtDesc2, txtDesc3,
                         txtDeedBook, txtDeedPage, txtAcreage, txtAssLand, txtAssImpr, txtAssTotal, txtHSExclusion,
                         txtFSExclusion, txtExcFace, txtCounty, txtLibrary, txtC1Face, txtTwp, txtSpecFace[0],
                         txtSpecFace[1], txtSpecFace[2], txtSchool, txtSch1Face, txtCTotal, txtTTotal, txtSTotal,
                         txtTotal, txtPayor, txtPAddr1, txtPAddr2, txtPCity, txtPZipCode, txtPZipCode2, txtChecknum,
                         txtAmount})
        e->clear();
    chkHFFlag->setChecked(false);
    cboState->setEditText(QString());
    cboLandUse->setEditText(QString());
    cboPState->setCurrentIndex(-1);
    cboPState->setEditText(QString());
    lastDateText_.clear();
    lastPayorText_.clear();
    lastChecknumText_.clear();
    lastAmountText_.clear();

    lblInstPeriod->clear();
    for (int n = 0; n < 3; ++n) {
        txtPayment[n]->clear();
        txtInstDFP[n]->clear();
        txtPaymentPd[n]->clear();
        txtPayment[n]->setStyleSheet(QStringLiteral("QLineEdit { background-color: white; }"));
        chkPay[n]->setEnabled(true);
    }
    txtPaymentDate->clear();

    bill_.reset();
    due_ = {};
    inst_ = {};
    txtBillNo->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{chkCounty, chkTwp, chkSchool, txtDate, txtPayor, txtPAddr1,
                                                       txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2,
                                                       txtChecknum, txtAmount, cmdPrevPayor, cmdPrevComments,
                                                       cmdAccept, cmdPaymentInfo})
        w->setEnabled(false);
    cmdQuery->setEnabled(true);

    Selection s;
    s.body = defaultBody_;
    setSelection(s);

    lblAdjustment->hide();
    lblAddressChange->hide();
    lblPaymentReceived->hide();
    refundRequested_ = false;
    if (!appState().FilledByQuery) txtBillNo->setFocus(Qt::OtherFocusReason);
}

void frmREReceivePayment::cmdDate_Click()
{
    BusyScope busy(busy_);
    txtDate->setEnabled(true);
    txtDate->setFocus(Qt::OtherFocusReason);
    txtDate->selectAll();
}

void frmREReceivePayment::cmdQuery_Click()
{
    BusyScope busy(busy_);
    openWindow(QStringLiteral("frmREQueryTC"));
}

void frmREReceivePayment::cmdExit_Click() { closeWindow(this); }

void frmREReceivePayment::cmdPrintScreen_Click()
{
    BusyScope busy(busy_);
    printScreen(this);
}

void frmREReceivePayment::cmdPaymentInfo_Click()
{
    BusyScope busy(busy_);
    if (bill_) showPaymentInfo(this, bill_->billNo);
    txtPayor->setFocus(Qt::OtherFocusReason);
}

void frmREReceivePayment::cmdPrevPayor_Click()
{
    BusyScope busy(busy_);
    txtPayor->setText(previousPayor_.payor.trimmed());
    txtPAddr1->setText(previousPayor_.addr1.trimmed());
    txtPAddr2->setText(previousPayor_.addr2.trimmed());
    txtPCity->setText(previousPayor_.city.trimmed());
    cboPState->setEditText(previousPayor_.state.trimmed());
    txtPZipCode->setText(previousPayor_.zip.trimmed());
    txtPZipCode2->setText(previousPayor_.zip2.trimmed());
    showStarts(this);
}

void frmREReceivePayment::cmdPrevComments_Click()
{
    BusyScope busy(busy_);
    txtChecknum->setText(previousChecknum_);
}

void frmREReceivePayment::cmdComments_Click()
{
    AppState &st = appState();
    st.CommentsName = txtName->text();
    st.CommentsControl = fixedText(txtControl->text(), 6);
    st.CommentsBillNo = fixedText(txtBillNo->text(), 5);
    QWidget *comments = openWindow(QStringLiteral("frmREComments"));
    if (!comments) return;
    HandOff::call(comments, "InitiateComments");
    HandOff::call(comments, "txtBillNo_LostFocus");
}
