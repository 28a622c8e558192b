#pragma once
// A new mailing address for one bill: the address as billed and its earlier
// changes on the left, the new one on the right.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include "addresschange_engine.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmREAddressChange : public QWidget {
    Q_OBJECT
public:
    explicit frmREAddressChange(QWidget *parent = nullptr);

public slots:
    // Hand-offs: empties the window; the focus stays where it is during one.
    void cmdClearScreen_Click();
    // Looks up the bill number in txtBillNo, whichever look-up mode is selected.
    void txtBillNo_LostFocus();
    void txtControl_LostFocus();
    void optBillNo_Click();
    void optControl_Click();
    void cmdAccept_Click();
    void cmdClearAddress_Click();
    void CmdQuery_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();
    void chkUSPS_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void lookUp(const QString &key, AddressBillKey kind);
    void ShowBillAddresses(const AddressBill &bill);
    void ShowBilledAddress(const AddressBill &bill);
    void ShowAddressChange(const AddressVersion &version);
    void enableNewAddress(bool on);
    void cboNewState_Change();
    // The field check of a box being left; false when it refused the text.
    bool checkField(QWidget *field);
    void refuse(const AddressFieldProblem &p);
    AddressChange changeFromBoxes() const;
    bool checksSkipped() const;

    // Key line.
    QRadioButton *optBillNo = nullptr;
    QRadioButton *optControl = nullptr;
    QLineEdit *txtBillNo = nullptr;
    QLineEdit *txtControl = nullptr;
    QLineEdit *txtMap3 = nullptr;
    QLineEdit *txtMap4 = nullptr;
    QLineEdit *txtMap5 = nullptr;
    // Buttons.
    QPushButton *cmdAccept = nullptr;
    QPushButton *CmdQuery = nullptr;
    QPushButton *cmdClearScreen = nullptr;
    QPushButton *cmdPrintScreen = nullptr;
    QPushButton *cmdExit = nullptr;
    QPushButton *cmdClearAddress = nullptr;
    // Old address.
    QGroupBox *fraAddress = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtCoOwner = nullptr;
    QLineEdit *txtAddr1 = nullptr;
    QLineEdit *txtAddr2 = nullptr;
    QLineEdit *txtCity = nullptr;
    QComboBox *cboState = nullptr;
    QLineEdit *txtZipCode = nullptr;
    QLineEdit *txtZipCode2 = nullptr;
    QLineEdit *txtOldReason = nullptr;
    QLineEdit *txtADate = nullptr;
    // New address.
    QGroupBox *fraNewAddress = nullptr;
    QLineEdit *txtNewName = nullptr;
    QLineEdit *txtNewCoOwner = nullptr;
    QLineEdit *txtNewAddr1 = nullptr;
    QLineEdit *txtNewAddr2 = nullptr;
    QLineEdit *txtNewCity = nullptr;
    QComboBox *cboNewState = nullptr;
    QLineEdit *txtNewZipCode = nullptr;
    QLineEdit *txtNewZipCode2 = nullptr;
    QLineEdit *txtReason = nullptr;
    QCheckBox *chkReportable = nullptr;
    QCheckBox *chkUSPS = nullptr;
    QCheckBox *chkPrintBillCT = nullptr;
    QCheckBox *chkPrintBillSC = nullptr;

    bool BusyFlag = false;
    bool TaxBillShown = false;
    int NextAddrID = 1;
    std::optional<AddressBill> shown_; // the bill on display
    QStringList states_;
    bool checking_ = false;   // a field check is showing its message
    bool lookingUp_ = false;
    bool placed_ = false;
};
