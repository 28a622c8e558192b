#pragma once
// The payment window: looks a bill up, shows what each part costs for the
// date received, and turns an accepted payment into pay flags, a numbered
// receipt and printed copies. The computing lives in payment_engine.h.
#include <QColor>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include "appstate.h"
#include "payment_engine.h"

class QCheckBox;
class QComboBox;
class QFocusEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmREReceivePayment : public QWidget {
    Q_OBJECT
public:
    explicit frmREReceivePayment(QWidget *parent = nullptr);

protected:
    // The school edition's window: the same window over that edition's rules;
    // it lays its own bank choice into fraBankPayments.
    frmREReceivePayment(Edition edition, QWidget *parent);
    // 'T' the taxpayer, or a bank's code: the receipt's BankFlag, the
    // "BANK PAYMENTS" label and the bank's colour on the window.
    void chooseBank(QChar code);
    static QColor bankColor(QChar code);
    QGroupBox *fraBankPayments;
    QRadioButton *optTaxpayerPayment, *optBankPayment;

public slots:
    // Called by name by the query windows when they hand a bill over.
    void cmdClearScreen_Click();
    void txtBillNo_LostFocus();

    void cmdAccept_Click();
    void cmdDate_Click();
    void cmdQuery_Click();
    void cmdExit_Click();
    void cmdPrintScreen_Click();
    void cmdPaymentInfo_Click();
    void cmdPrevPayor_Click();
    void cmdPrevComments_Click();
    void cmdComments_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Lost-focus checks of the entry boxes.
    void txtDate_LostFocus();
    void txtPayor_LostFocus();
    void txtChecknum_LostFocus();
    void txtAmount_LostFocus();
    bool checksMayRun(const QFocusEvent *event) const;

    void buildControls();
    void load();
    void showBillDetails(const BillRow &row);
    void showAmountsDue();
    void calculateAmountDue();
    void boxChanged(payment::Box box);
    void applyDate(const QDate &date);
    void amountsOutOfRange();
    void showPeriods();
    void copyOwnerToPayor();

    payment::Selection selection() const;
    void setSelection(const payment::Selection &s);
    void followTicks();
    void untickPart(payment::Box box);

    bool acceptChecks();
    bool checkAmount(const std::optional<Money> &amount, bool atAccept);
    bool recheckDate();
    void printReceiptCopies(const QString &recnum);

    // Controls, named as the rest of the program knows them.
    QLabel *lblDateReceived, *lblBill, *lblAdjNo, *lblBankPayments;
    QLineEdit *txtDate, *txtBillNo, *txtAdjNo;
    QPushButton *cmdDate, *cmdQuery, *cmdClearScreen, *cmdExit, *cmdPrintScreen, *cmdAccept, *cmdComments;
    QCheckBox *chkPrintReceipt;
    QGroupBox *fraExclusion, *fraAddress, *fraAmounts, *fraInstallments, *fraPaymentInfo;
    QLineEdit *txtExcFace;
    QLineEdit *txtControl, *txtMap3, *txtMap4, *txtMap5, *txtName, *txtCoOwner, *txtAddr1, *txtAddr2, *txtCity;
    QComboBox *cboState, *cboLandUse;
    QLineEdit *txtZipCode, *txtZipCode2, *txtDesc1, *txtDesc2, *txtDesc3, *txtDeedBook, *txtDeedPage, *txtAcreage;
    QLineEdit *txtHSExclusion, *txtFSExclusion, *txtAssLand, *txtAssImpr, *txtAssTotal;
    QCheckBox *chkHFFlag;
    QLabel *lblCPeriod, *lblTPeriod, *lblSPeriod;
    QLabel *lblCounty, *lblLibrary, *lblC1Face, *lblCTotal, *lblTwp, *lblTTotal, *lblTotal, *lblSchool, *lblSch1Face,
        *lblSTotal;
    std::array<QLabel *, 3> lblSpecFace;
    QLineEdit *txtCounty, *txtLibrary, *txtC1Face, *txtCTotal, *txtTwp, *txtTTotal, *txtTotal, *txtSchool,
        *txtSch1Face, *txtSTotal;
    std::array<QLineEdit *, 3> txtSpecFace;
    QLabel *lblAdjustment, *lblAddressChange;
    QLabel *lblInstPeriod;
    std::array<QCheckBox *, 3> chkPay;
    std::array<QLineEdit *, 3> txtPayment, txtInstDFP, txtPaymentPd;
    QLineEdit *txtPaymentDate;
    QCheckBox *chkCounty, *chkTwp, *chkSchool;
    QPushButton *cmdPaymentInfo, *cmdPrevPayor, *cmdPrevComments;
    QLabel *lblPaymentReceived;
    QLineEdit *txtPayor, *txtPAddr1, *txtPAddr2, *txtPCity, *txtPZipCode, *txtPZipCode2, *txtChecknum, *txtAmount;
    QComboBox *cboPState;

    // Window state.
    Edition edition_ = Edition::Main;
    payment::PaymentSettings settings_;
    payment::BodiesLevied levied_;
    payment::PayPeriods periods_{QChar('F'), QChar('F'), QChar('F')};
    QDate receivedDate_;                        // the date the periods are for
    std::optional<payment::BillForPayment> bill_;
    payment::AmountsDue due_;
    payment::InstallmentsDue inst_;
    std::array<bool, 3> defaultBody_{};
    bool busy_ = false;
    bool clearingAfterAccept_ = false;
    bool refundRequested_ = false;
    QChar bankFlag_ = 'T';
    QString lastDateText_, lastPayorText_, lastChecknumText_, lastAmountText_;
    struct PreviousPayor {
        QString payor, addr1, addr2, city, state, zip, zip2;
    } previousPayor_;
    QString previousChecknum_;
};
