#pragma once
// The receipts-for-deposit window: the selection, the payment type, the
// deposit date and the deposit-slip choice; previews or prints the report
// (receiptreport_*) and the deposit slip (depositslip).
#include <QElapsedTimer>
#include <QWidget>
#include <optional>
#include "receiptreport_engine.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmREPrintReceiptReport : public QWidget {
    Q_OBJECT
public:
    explicit frmREPrintReceiptReport(QWidget *parent = nullptr);

    QLabel *lblPrintBy, *lblDepositDate;
    QLineEdit *txtDepositDate;
    QRadioButton *optDateCredited, *optDateEntered, *optRecNum;
    QLabel *lblStartDateCredited, *lblEndDateCredited, *lblStatrDateEntered, *lblEndDateEntered;
    QLabel *lblStartRecNum, *lblEndRecNum;
    QLineEdit *txtStartDateCredited, *txtEndDateCredited, *txtStartDateEntered, *txtEndDateEntered;
    QLineEdit *txtStartRecNum, *txtEndRecNum;
    QCheckBox *chkPrintDepositSlip, *chkPrintDepositSlipOnly;
    QGroupBox *fraBankPayments;
    QRadioButton *optTaxpayerPayment, *optBankPayment;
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
    void buildControls();
    void activated();
    // Checks the chosen option's boxes (rewriting dates as mm/dd/yyyy); says
    // what fails and puts the focus there.
    std::optional<receiptreport::Selection> checkedSelection();
    bool checkDate(QLineEdit *box, const QString &message, const QString &title, QDate *date);
    std::optional<receiptreport::Captions> captionsFor(const receiptreport::Selection &s);
    void showProgress();
    void progress(const receiptreport::MoneyRow &row, bool isVoid);
    void failed(const QString &what, const char *error);

    QString orderTitle_;
    QElapsedTimer lastPaint_;
    bool placed_ = false;
};
