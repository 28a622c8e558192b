#pragma once
// The receipt search "Query Real Estate Tax Receipts": finds a receipt by
// receipt number, date received, name, control or map number, lists every
// receipt in a grid and hands the current one to the void and reprint windows.
#include <QWidget>
#include "queryreceipts_engine.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class ReceiptGridModel;

class frmREQueryReceipts : public QWidget {
    Q_OBJECT
public:
    explicit frmREQueryReceipts(QWidget *parent = nullptr);
    ~frmREQueryReceipts() override;

    const ReceiptSearch &search() const { return search_; }

    // Refreshes the grid after a void (called by name while QueryReceiptsLoaded).
    Q_INVOKABLE void Query_ReQuery();

public slots:
    void optRecNum_Click();
    void optDate_Click();
    void optName_Click();
    void optControl_Click();
    void optMap_Click();
    void cmdSearch_Click();
    void cmdClearScreen_Click();
    void cmdForward_Click();
    void cmdBackward_Click();
    void cmdPrintScreen_Click();
    void cmdPaymentInfo_Click();
    void cmdReprintReceipt_Click();
    void cmdVoidReceipt_Click();
    void cmdExit_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void load();
    void chooseSearchType(QRadioButton *option);
    void emptyCriteria();
    void setResultButtons(bool enabled);
    void showGridPosition();
    QString currentReceiptNumber() const;

    ReceiptSearch search_;
    ReceiptGridModel *model_ = nullptr;
    bool busy_ = false;   // a button handler is running: the map boxes keep the focus
    bool placed_ = false;

public:
    QGroupBox *fraSearchType;
    QRadioButton *optRecNum, *optDate, *optName, *optControl, *optMap;
    QGroupBox *fraRecNum, *fraDate, *fraName, *fraControl, *fraMap;
    QLabel *lblRecnum, *lblDate, *lblName, *lblControl, *lblMap, *lblMapDash1, *lblMapDash2;
    QLineEdit *txtRecNum, *txtDate, *txtName, *txtControl, *txtMap3, *txtMap4, *txtMap5;
    QPushButton *cmdSearch, *cmdBackward, *cmdForward;
    QLineEdit *txtSearch;
    QPushButton *cmdClearScreen, *cmdPrintScreen, *cmdVoidReceipt, *cmdReprintReceipt, *cmdPaymentInfo, *cmdExit;
    QLabel *lblGridCaption;
    QTableView *dtgMasterList;
    QLabel *txtSearching;
};
