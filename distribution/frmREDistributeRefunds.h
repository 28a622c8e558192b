#pragma once
// Distribute Refunds: proposes the next refund distribution number and walks
// through the undistributed refunds, asking for each whether it belongs to
// this distribution (refunddist_engine.h).
#include <QString>
#include <QWidget>
#include "refunddist_engine.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmREDistributeRefunds : public QWidget {
    Q_OBJECT
public:
    explicit frmREDistributeRefunds(QWidget *parent = nullptr);

public slots:
    void cmDistributeRefunds_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void Form_Load();
    void showRefund(const distribution::RefundToDistribute &r);

    QLineEdit *txtControl, *txtMap3, *txtMap4, *txtMap5, *txtBillNo, *txtAdjNo, *txtRecnum, *txtRecNumID;
    QLineEdit *txtRefund, *txtDisbNum, *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtDesc1;
    QComboBox *cboState;
    QGroupBox *fraRefundInfo;
    QPushButton *cmDistributeRefunds, *cmdCancel;

    QString taxYear_;             // CurrentTaxYear
    distribution::NextRefundId RefundDisbID;
};
