#pragma once
// The school edition's payment window: the main edition's window over the
// school edition's rules (installments on the school part, the municipal
// part always paid whole, the school installment due dates), with two
// depository banks where the main edition has one "Bank Payment".
#include <QRadioButton>
#include "frmREReceivePayment.h"

class SchoolReceivePayment : public frmREReceivePayment {
    Q_OBJECT
public:
    explicit SchoolReceivePayment(QWidget *parent = nullptr);

private:
    QRadioButton *optBankRIVU, *optBankDedizozo;
};
