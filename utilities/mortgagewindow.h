#pragma once
// frmREMortgageCompanies: opening it runs the whole import of a mortgage
// company's payment file and closes it at the end.
#include <QWidget>

class QLineEdit;
class PrintSurface;
struct MortgageLine;

class frmREMortgageCompanies : public QWidget {
    Q_OBJECT
public:
    frmREMortgageCompanies();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void importPayments();
    void showLine(const MortgageLine &line);
    QLineEdit *box(const QString &name) const;

    bool started_ = false;
};
