/*
 * Builds the receipt report's payment choice for the school edition. It offers the taxpayer option
 * and two bank options, each a payment kind with a code letter, a heading text and a caption, plus
 * its radio button's name, caption and placement numbers.
 */
#include "schoolreceiptreport.h"

using receiptreport::PaymentKind;

PaymentChoice schoolPaymentChoice()
{
    // Leading spaces pad each bank's heading text.
    const QString blank(QLatin1Char(' '));
    const PaymentKind rivu{QLatin1Char('B'), blank.repeated(73) + QStringLiteral("RIVU Receipts"),
                           QStringLiteral("RIVU Receipts")};
    const PaymentKind razavudu{QLatin1Char('F'), blank.repeated(69) + QStringLiteral("Razavudu Vide Receipts"),
                               QStringLiteral("Razavudu Vide Receipts")};
    PaymentChoice c;
    c.options = {{receiptreport::taxpayerPayments(), QStringLiteral("optTaxpayerPayment"),
                  QStringLiteral("Taxpayer Payment"), 120, 240, 1695, 195},
                 {rivu, QStringLiteral("optBankRIVU"), QStringLiteral("RIVU"), 2040, 240, 1335, 195},
                 // Wide enough for its caption in this font; still within the frame.
                 {razavudu, QStringLiteral("optBankDedizozo"), QStringLiteral("Razavudu Vide"), 2040, 480, 1500, 195}};
    c.frameHeight = 855;
    c.previewMarks = CaptionMarks::Apart;
    return c;
}
