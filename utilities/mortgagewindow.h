#pragma once
// frmREMortgageCompanies: opening it runs the whole import of a mortgage
// company's payment file and closes it at the end.
#include <QWidget>

class QLineEdit;
class PrintSurface;
struct BillRow;
struct MortgageLine;

class frmREMortgageCompanies : public QWidget {
    Q_OBJECT
public:
    frmREMortgageCompanies();
    // Shows the bill's property, owner and assessment, and its amounts due in
    // the period ('D', 'F' or 'P').
    void showBill(const QString &billNo, QChar period);
    void showBill(const BillRow &bill, QChar period);

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The county special, municipal and special-tax labels of this collector;
    // the special boxes are shown only for the taxes levied.
    void showTaxLabels();
    void importPayments();
    void showLine(const MortgageLine &line);
    QLineEdit *box(const QString &name) const;

    bool started_ = false;
};
