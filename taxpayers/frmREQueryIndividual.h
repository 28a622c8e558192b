#pragma once
// The one-bill view "Query Individual Taxpayers": finds a bill by name,
// control, map or bill number, steps through the bills of that order one at
// a time, shows each bill's identity, pay state and amounts for one period,
// and hands the bill on display to the payment, adjustment, address and
// tax-bill windows.
#include <QWidget>
#include <array>
#include "individual_engine.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmREQueryIndividual : public QWidget {
    Q_OBJECT
public:
    explicit frmREQueryIndividual(QWidget *parent = nullptr);

    // The period the amounts are shown for; nullopt until one is chosen.
    std::optional<PayPeriod> period() const { return period_; }

public slots:
    void optName_Click();
    void optControl_Click();
    void optMap_Click();
    void optBill_Click();
    void optDiscount_Click();
    void optFace_Click();
    void optPenalty_Click();
    void cmdSearch_Click();
    void cmdForward_Click();
    void cmdBackward_Click();
    void cmdClearScreen_Click();
    void cmdPrintScreen_Click();
    void cmdPaymentInfo_Click();
    void cmdPayment_Click();
    void cmdAdjust_Click();
    void cmdAddress_Click();
    void cmdPrintTaxBillCT_Click();
    void cmdPrintTaxBillSC_Click();
    void cmdExit_Click();
    void txtBillNo_LostFocus();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QGroupBox *buildAmounts();
    void load();
    void activated();
    void chooseSearchType(QRadioButton *option);
    // Shows the bill at the stepper's position; false when the window closed.
    bool ShowCurrentBill();
    void ShowPeriodAmounts();
    void choosePeriod(PayPeriod p);
    void setBillButtons(bool enabled);
    void handOffWithLookUp(const char *window, bool callLostFocus);
    void handOffToTaxBill(const char *window);

    IndividualSettings settings_;
    BillStepper stepper_;
    QSqlRecord version_;         // the row whose description and amounts are shown
    bool billShown_ = false;     // a bill has been shown since the window opened
    std::optional<PayPeriod> period_;
    bool busy_ = false;          // set while a tax-bill window is being filled
    bool placed_ = false;

public:
    QGroupBox *fraSearchType;
    QRadioButton *optName, *optControl, *optMap, *optBill;
    QGroupBox *fraName, *fraControl, *fraMap, *fraBill;
    QLineEdit *txtName, *txtControl, *txtMap3, *txtMap4, *txtMap5, *txtBillNo;
    QPushButton *cmdSearch, *cmdClearScreen, *cmdPrintScreen, *cmdBackward, *cmdForward;
    QLineEdit *txtSearch;
    QLabel *txtSearching;

    QGroupBox *fraPropertyDescription;
    QLineEdit *txtPControl, *txtPName, *txtPMap3, *txtPMap4, *txtPMap5, *txtPBillNo;
    QCheckBox *chkHFFlag;
    QLineEdit *txtCPayFlag, *txtTPayFlag, *txtSPayFlag, *txtAdjFlag, *txtCAddrFlag;
    QGroupBox *fraPayments;
    QLineEdit *txtPayment1, *txtPayment2, *txtPayment3;

    QGroupBox *frmPayPeriod;
    QRadioButton *optDiscount, *optFace, *optPenalty;
    QGroupBox *fraAmounts;
    QLabel *lblCounty, *lblLibrary, *lblC1Face, *lblCTotal, *lblTwp, *lblTTotal, *lblSchool, *lblSch1Face, *lblSTotal,
        *lblTotal;
    std::array<QLabel *, 3> lblSpecFace;
    QLineEdit *txtCounty, *txtLibrary, *txtC1Face, *txtCTotal, *txtTwp, *txtTTotal, *txtSchool, *txtSch1Face, *txtSTotal,
        *txtTotal;
    std::array<QLineEdit *, 3> txtSpecFace;

    QPushButton *cmdPayment, *cmdAdjust, *cmdAddress, *cmdPrintTaxBillCT, *cmdPrintTaxBillSC, *cmdPaymentInfo, *cmdExit;
};
