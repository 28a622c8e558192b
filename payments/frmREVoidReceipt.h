#pragma once
// The void window "Void Receipt": finds a receipt by its number, shows it
// with its amounts per tax, warns about its refunds and voids it on Accept.
// What a void computes and writes lives in void_engine.h.
#include <QWidget>
#include <optional>
#include "amountsgroup.h"
#include "void_engine.h"

class QFocusEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmREVoidReceipt : public QWidget {
    Q_OBJECT
public:
    explicit frmREVoidReceipt(QWidget *parent = nullptr);
    // The school edition's window deletes the undistributed refunds of the
    // receipt it voids.
    explicit frmREVoidReceipt(voiding::UndistributedRefunds refunds, QWidget *parent = nullptr);

public slots:
    // Called by name by the receipt grid when it hands a receipt over.
    void cmdClearScreen_Click();
    void txtRecnum_LostFocus();

    void cmdAccept_Click();
    void cmdQuery_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void load();
    void txtRecnum_Change();
    void txtVDate_LostFocus();
    void enableAccept();
    bool checksMayRun(const QFocusEvent *event) const;

    voiding::UndistributedRefunds refunds_ = voiding::UndistributedRefunds::Stamp;
    voiding::VoidSettings settings_;
    std::optional<voiding::VoidLookup> shown_; // the receipt the last look-up found
    bool busy_ = false;
    bool placed_ = false;

public:
    QLabel *lblRecnum, *lblReason, *lblVDate;
    QLineEdit *txtRecnum, *txtReason, *txtVDate;
    QPushButton *cmdAccept, *cmdQuery, *cmdPrintScreen, *cmdClearScreen, *cmdExit;
    QGroupBox *fraAccountInfo, *fraPaymentInfo;
    QLineEdit *txtControl, *txtBillNo, *txtAdjNo, *txtMap3, *txtMap4, *txtMap5, *txtName;
    QLineEdit *txtDate, *txtAmount, *txtChecknum, *txtPayor, *txtCDisbnum, *txtTDisbnum, *txtSDisbnum;
    QLabel *lblTendered, *lblTDisbnum;
    AmountsGroup amounts;
};
