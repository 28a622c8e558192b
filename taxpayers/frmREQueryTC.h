#pragma once
// The taxpayer grid "Query Tax Collector Master File", the window the program
// opens with: finds a bill by name, control, map or bill number, lists the
// whole duplicate in a grid and hands the current bill to the payment,
// adjustment, address, tax-bill and comments windows.
#include <QWidget>
#include "querytc_engine.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTextEdit;
class TaxpayerGridModel;

class frmREQueryTC : public QWidget {
    Q_OBJECT
public:
    explicit frmREQueryTC(QWidget *parent = nullptr);
    ~frmREQueryTC() override;

    const TaxpayerSearch &search() const { return search_; }

    // Refreshes the grid after a payment or an adjustment (called by name
    // while QueryTCLoaded).
    Q_INVOKABLE void Query_ReQuery();

public slots:
    void optName_Click();
    void optControl_Click();
    void optMap_Click();
    void optBill_Click();
    void cmdSearch_Click();
    void cmdClearScreen_Click();
    void cmdForward_Click();
    void cmdBackward_Click();
    void cmdPrintScreen_Click();
    void cmdPaymentInfo_Click();
    void cmdPayment_Click();
    void cmdAdjust_Click();
    void cmdAddress_Click();
    void cmdPrintTaxBillCT_Click();
    void cmdPrintTaxBillSC_Click();
    void cmdComments_Click();
    void cmdExit_Click();
    void txtBillNo_LostFocus();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void load();
    void firstActivation();
    void chooseSearchType(QRadioButton *option);
    QGroupBox *frameOf(QRadioButton *option) const;
    QLineEdit *firstBoxOf(QGroupBox *frame) const;
    void emptyCriteria();
    void showGridPosition();
    void updateBillButtons();
    QString currentKey() const;
    enum class LookUp { ByChange, ByLostFocus, ByLostFocusInBillMode };
    void handOffToBillWindow(const char *window, LookUp lookUp);
    void handOffToTaxBill(const char *window);

    TaxpayerSearch search_;
    TaxpayerGridModel *model_ = nullptr;
    bool busy_ = false;             // BusyFlag: the map boxes keep the focus
    bool firstActivation_ = false;  // FirstActivation
    bool resultShown_ = false;      // a search result is on the grid
    bool syncing_ = false;          // the grid is being moved to the row set's row
    bool placed_ = false;

public:
    QGroupBox *fraSearchType;
    QRadioButton *optName, *optControl, *optMap, *optBill;
    QGroupBox *fraName, *fraControl, *fraMap, *fraBill;
    QLabel *lblName, *lblControl, *lblMap, *lblMapDash1, *lblMapDash2, *lblBill;
    QLineEdit *txtName, *txtControl, *txtMap3, *txtMap4, *txtMap5, *txtBillNo;
    QPushButton *cmdSearch, *cmdClearScreen, *cmdPrintScreen;
    QPushButton *cmdBackward, *cmdForward;
    QLineEdit *txtSearch;
    QLabel *lblGridCaption;
    QTableView *dtgMasterList;
    QTextEdit *txtSearching;
    QPushButton *cmdPayment, *cmdAdjust, *cmdAddress, *cmdPrintTaxBillCT, *cmdPrintTaxBillSC, *cmdPaymentInfo,
        *cmdComments, *cmdExit;
};
