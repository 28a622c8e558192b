#pragma once
// "Reprint A Receipt": finds a stored receipt by its number, shows it
// read-only and prints copies of it marked "DUPLICATE RECEIPT".
#include <QWidget>
#include <optional>
#include "amountsgroup.h"
#include "reprint.h"

class QComboBox;
class QFocusEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmREReprintReceipt : public QWidget {
    Q_OBJECT
public:
    explicit frmREReprintReceipt(QWidget *parent = nullptr);

public slots:
    // Called by name by the receipt grid when it hands a receipt over.
    void cmdClearScreen_Click();
    void txtRecnum_LostFocus();

    void cmdPrint_Click();
    void cmdPrintScreen_Click();
    void cmdQuery_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void load();
    void txtRecnum_Change();
    void showReceipt(const reprint::ReprintReceipt &r);

    reprint::ReprintSettings settings_;
    std::optional<QString> shown_; // the receipt number the last look-up found
    bool busy_ = false;

public:
    QLineEdit *txtRecnum, *txtCPayFlag, *txtTPayFlag, *txtSPayFlag;
    QGroupBox *fraAccountInfo, *fraAddress, *fraPaymentInfo;
    QLineEdit *txtControl, *txtMap3, *txtMap4, *txtMap5;
    QLabel *lblTwpBoro, *lblTendered;
    QLineEdit *txtName, *txtCoOwner, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2;
    QComboBox *cboState, *cboPState;
    QLineEdit *txtDesc1, *txtDesc2, *txtDesc3, *txtAssLand, *txtAssImpr;
    QLineEdit *txtPayor, *txtPAddr1, *txtPAddr2, *txtPCity, *txtPZipCode, *txtPZipCode2, *txtChecknum, *txtAmount;
    QLineEdit *txtCDisbnum, *txtTDisbnum, *txtSDisbnum;
    QPushButton *cmdPrint, *cmdPrintScreen, *cmdQuery, *cmdClearScreen, *cmdExit;
    AmountsGroup amounts;
};
