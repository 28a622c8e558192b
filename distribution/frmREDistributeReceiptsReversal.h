#pragma once
// Reverse Distribution: undoes the last receipt distribution of the ticked
// taxing bodies after a backup warning and a question per body
// (reversal_engine.h).
#include <QString>
#include <QWidget>
#include <array>
#include "distribution_engine.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmREDistributeReceiptsReversal : public QWidget {
    Q_OBJECT
public:
    explicit frmREDistributeReceiptsReversal(QWidget *parent = nullptr);

public slots:
    void cmdDistribute_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct BodyFrame {
        QCheckBox *chk = nullptr;
        QGroupBox *fra = nullptr;
        QLineEdit *prevDisbDate = nullptr, *prevDisbNum = nullptr;
    };
    void buildControls();
    void Form_Load();

    std::array<BodyFrame, distribution::kBodies> frames_;
    QPushButton *cmdDistribute = nullptr, *cmdCancel = nullptr;
    QLineEdit *txtRecnum = nullptr, *txtVoid = nullptr;
    QString taxYear_;
};
