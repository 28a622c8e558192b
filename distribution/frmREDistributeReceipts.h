#pragma once
// Distribute Receipts: one frame per taxing body with its last distribution
// and the next one proposed; Distribute checks what was typed and runs the
// distribution (distribution_engine.h).
#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <array>
#include "distribution_engine.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmREDistributeReceipts : public QWidget {
    Q_OBJECT
public:
    // The edition's rules for the rows it writes.
    explicit frmREDistributeReceipts(distribution::RowRules rules = {}, QWidget *parent = nullptr);

public slots:
    void cmdDistribute_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct BodyFrame {
        QCheckBox *chk = nullptr;
        QGroupBox *fra = nullptr;
        QLineEdit *disbDate = nullptr, *disbNum = nullptr, *prevDisbDate = nullptr, *prevDisbNum = nullptr,
                  *depositDate = nullptr, *prevDepositDate = nullptr;
    };
    void buildControls();
    void Form_Load();
    void Form_Activate();
    void chk_Click(distribution::Body b);
    void txtDisbDate_Change(distribution::Body b);
    bool checkEntries();
    void showProgress(const QString &recnum, bool isVoid);

    std::array<BodyFrame, distribution::kBodies> frames_;
    QPushButton *cmdDistribute = nullptr, *cmdCancel = nullptr;
    QLineEdit *txtRecnum = nullptr, *txtVoid = nullptr;

    distribution::RowRules rules_;
    QString taxYear_; // of the collector's Millfile row
    bool IgnoreDateChange = false;
    bool placed_ = false;
    bool running_ = false;
    QElapsedTimer shown_; // since the progress boxes were last repainted
};
