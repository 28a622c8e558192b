#pragma once
// What the two refund windows share: the bill boxes along the top, the payee
// and reason boxes of "&Refund Information", and reading the boxes of the
// window that opened them by name.
#include <QString>
#include <QStringList>
#include "refund_engine.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

struct RefundForm {
    QLineEdit *txtControl = nullptr, *txtMap3 = nullptr, *txtMap4 = nullptr, *txtMap5 = nullptr;
    QLineEdit *txtBillNo = nullptr, *txtAdjNo = nullptr;
    QGroupBox *fraRefundInfo = nullptr;
    QLineEdit *txtRefund = nullptr;
    QLineEdit *txtName = nullptr, *txtAddr1 = nullptr, *txtAddr2 = nullptr, *txtCity = nullptr;
    QComboBox *cboState = nullptr;
    QLineEdit *txtZipCode = nullptr, *txtZipCode2 = nullptr, *txtDesc1 = nullptr;
    QPushButton *cmdDisplayOwnersAddress = nullptr, *cmdApplyRefund = nullptr;

    refunds::RefundBill bill() const;
    refunds::Payee payee() const;
    void setPayee(const refunds::Payee &p);
    // Copies the bill boxes of the opening window; an empty Adj # becomes "0".
    void copyBill(QWidget *opener);
};

// Builds the bill row and the refund group (without laying out the group:
// each window places its own rows). The state list is tbl_States' order.
RefundForm buildRefundForm(QWidget *window, const QStringList &states);
// Lays out the refund group: the rows given first (label, box), then the
// payee, the reason and the buttons.
void layOutRefundForm(QWidget *window, RefundForm &f, QWidget *firstRow, QWidget *secondRow, QWidget *below);

// The text of a window's line edit or combo box of that object name, "" when
// there is none.
QString boxText(QWidget *window, const QString &name);
// The owner's name and address as the opening window shows them.
refunds::Payee ownerOf(QWidget *opener);
// The states of tbl_States in the order returned.
QStringList refundStates();
