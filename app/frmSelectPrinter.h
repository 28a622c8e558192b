#pragma once
// The printer window: the collector picks the letter, receipt and tax-bill
// printers from the installed printers; OK rewrites tbl_Printers.
#include <QWidget>

class QComboBox;
class QPushButton;

class frmSelectPrinter : public QWidget {
    Q_OBJECT
public:
    explicit frmSelectPrinter(QWidget *parent = nullptr);

    QComboBox *cboLetter;
    QComboBox *cboReceipt;
    QComboBox *cboTaxBill;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void load();
};

// Makes the window registry know the printer window (frmSelectPrinter).
void registerPrintWindows();
