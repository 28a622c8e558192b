/*
 * Builds the school payment window by replacing the main window's single bank option with two bank
 * radio buttons. The buttons are set in a grid beside the taxpayer option, and each option is tied
 * to the base window's bank choice.
 */
#include "schoolreceivepayment.h"

#include <QGridLayout>
#include <QGroupBox>

SchoolReceivePayment::SchoolReceivePayment(QWidget *parent) : frmREReceivePayment(Edition::School, parent)
{
    // The bank frame holds the taxpayer and, stacked beside it, the two banks.
    delete optBankPayment;
    // Nulled after deletion so the member no longer points at the freed button.
    optBankPayment = nullptr;
    // A widget holds one layout, so the old one goes before the grid is installed.
    delete fraBankPayments->layout();
    optBankRIVU = new QRadioButton(QStringLiteral("RIVU"), fraBankPayments);
    optBankRIVU->setObjectName(QStringLiteral("optBankRIVU"));
    optBankDedizozo = new QRadioButton(QStringLiteral("Razavudu Vide"), fraBankPayments);
    optBankDedizozo->setObjectName(QStringLiteral("optBankDedizozo"));
    auto *grid = new QGridLayout(fraBankPayments);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(optTaxpayerPayment, 0, 0);
    grid->addWidget(optBankRIVU, 0, 1);
    grid->addWidget(optBankDedizozo, 1, 1);

    const std::pair<QRadioButton *, QChar> options[] = {
        {optTaxpayerPayment, 'T'}, {optBankRIVU, 'B'}, {optBankDedizozo, 'F'}};
    for (const auto &[option, code] : options) {
        const QChar c = code;
        connect(option, &QRadioButton::toggled, this, [this, c](bool on) {
            if (on) chooseBank(c);
        });
    }
}
