#pragma once
// The receipts-for-deposit window: the selection, the payment type, the
// deposit date and the deposit-slip choice; previews or prints the report
// (receiptreport_*) and the deposit slip (depositslip).
#include <QElapsedTimer>
#include <QWidget>
#include <optional>
#include "frmPrintPreview.h"
#include "receiptreport_engine.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// An option button of the payments frame and the kind of payment it lists.
struct PaymentOption {
    receiptreport::PaymentKind kind;
    QString name, caption;
    int left = 0, top = 0, width = 0, height = 0; // twips within the frame
};
// The payments frame as an edition lays it out; the first option is set
// when the window opens and every other shows the "BANK PAYMENTS" label.
// With it, the edition's form of the preview's caption label.
struct PaymentChoice {
    QList<PaymentOption> options;
    int frameHeight = 615; // twips; the controls below move down with it
    CaptionMarks previewMarks = CaptionMarks::Near; // the edition's preview label
};
// Taxpayer Payment and Bank Payment.
PaymentChoice mainEditionPaymentChoice();

class frmREPrintReceiptReport : public QWidget {
    Q_OBJECT
public:
    explicit frmREPrintReceiptReport(QWidget *parent = nullptr);
    frmREPrintReceiptReport(const PaymentChoice &payments, QWidget *parent = nullptr);

    QLabel *lblPrintBy, *lblDepositDate;
    QLineEdit *txtDepositDate;
    QRadioButton *optDateCredited, *optDateEntered, *optRecNum;
    QLabel *lblStartDateCredited, *lblEndDateCredited, *lblStatrDateEntered, *lblEndDateEntered;
    QLabel *lblStartRecNum, *lblEndRecNum;
    QLineEdit *txtStartDateCredited, *txtEndDateCredited, *txtStartDateEntered, *txtEndDateEntered;
    QLineEdit *txtStartRecNum, *txtEndRecNum;
    QCheckBox *chkPrintDepositSlip, *chkPrintDepositSlipOnly;
    QGroupBox *fraBankPayments;
    // optBankPayment: the main edition's bank option, null where the edition has others.
    QRadioButton *optTaxpayerPayment, *optBankPayment = nullptr;
    QList<QRadioButton *> paymentOptions;
    QLabel *lblBankPayments;
    QPushButton *cmdPrintPreview, *cmdPrint, *cmdExit;
    // The progress display.
    QLabel *lblRecnum, *lblControl, *lblMap, *lblMapDash1, *lblMapDash2, *lblName;
    QLineEdit *txtRecnum, *txtVoid, *txtControl, *txtMap3, *txtMap4, *txtMap5, *txtName;

    const QString &orderTitle() const { return orderTitle_; }

public slots:
    void cmdPrintPreview_Click();
    // Also run by the preview window's Print button.
    void cmdPrint_Click();
    void cmdExit_Click();
    void optDateCredited_Click();
    void optDateEntered_Click();
    void optRecNum_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls(const PaymentChoice &payments);
    // The payment kind of the option that is set.
    receiptreport::PaymentKind payment() const;
    void activated();
    // Checks the chosen option's boxes (rewriting dates as mm/dd/yyyy); says
    // what fails and puts the focus there.
    std::optional<receiptreport::Selection> checkedSelection();
    bool checkDate(QLineEdit *box, const QString &message, const QString &title, QDate *date);
    std::optional<receiptreport::Captions> captionsFor(const receiptreport::Selection &s);
    void showProgress();
    void progress(const receiptreport::MoneyRow &row, bool isVoid);
    void failed(const QString &what, const char *error);

    QList<receiptreport::PaymentKind> paymentKinds_;
    QString orderTitle_;
    CaptionMarks previewMarks_ = CaptionMarks::Near;
    QElapsedTimer lastPaint_;
    bool placed_ = false;
};
