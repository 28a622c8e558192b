#pragma once
// What a printed receipt says: the rows it is read from, and every text of a
// copy worked out apart from the drawing so tests can check it directly.
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include "fundamounts.h"
#include "receiptprint.h"

// The columns of the TCReceipt row the printout uses.
struct ReceiptRow {
    QString recNum, billNo;
    QDate rDate;
    QDate vDate; // invalid while not voided
    QString cPayFlag, tPayFlag, sPayFlag;
    QString pay1Flag, pay2Flag, pay3Flag;
    FundAmounts amounts; // in Funds::columns() order
};

// The collector's municipality (tbl_Twpboro).
struct ReceiptMunicipality {
    QString district, ward, twpboro, btFlag;
};

// The collector's and the county's Millfile rows and the municipal special
// taxes, as they stand when the copy prints.
struct ReceiptRates {
    QString taxYear, line1, line2, line3;
    double countyMills = 0; // county row's SMR
    // The county special tax (C1Face), named and rated on the county row.
    QString countySpecialName;
    double countySpecialMills = 0;
    double lmr = 0, tmr = 0, smr = 0, s1mr = 0;
    QString s1TaxName;
    // Special taxes 1 to 3 (fund columns S1Face to S3Face), in TaxKey order.
    std::array<QString, 3> specialTaxNames;
    std::array<double, 3> specialTaxMills{};
};

struct ReceiptSource {
    ReceiptRow receipt;
    ReceiptMunicipality municipality;
    ReceiptRates rates;
};

// Reads the receipt by its number, the municipality of tbl_District's first
// row, its Millfile rows and its special taxes. A missing rate row reads as
// blanks and zeros. Throws DbError when the receipt is not on file.
ReceiptSource loadReceiptSource(const QString &recNum);

// One printed tax line: Year, Description, Mills, Face, Discount, Penalty,
// Total; a column that does not apply is empty.
struct TaxLineText {
    QString year, description, mills, face, discount, penalty, total;
    bool operator==(const TaxLineText &) const = default;
};

// Every text of one copy. Empty entries of the payor and owner lines are
// empty printed lines: the boxes keep the same height for every address.
struct ReceiptText {
    // Heading
    QString line1, collectorTitle, line2, line3;
    // Payor and owner boxes, left halves
    std::array<QString, 4> payorLines;
    std::array<QString, 5> ownerLines;
    QString checkLine;
    // Payor box, right half
    QString receiptNumber, paymentFor, dateLabel, printDate;
    // Owner box, right half
    QString controlLine, billLine, mapLine, municipalityName;
    std::array<QString, 3> description;
    QString land, impr, total; // assessment figures, right-justified in 15
    // Tax block
    QString taxTitle;
    QList<TaxLineText> taxLines;
    QString totalPayment;
    // Footer
    QString duplicate; // "DUPLICATE RECEIPT" or empty
    QString credited;
    QString voided;    // "VOIDED mm/dd/yyyy" or empty
};

// "City, ST.  12345" or "City, ST.  12345-6789"; trailing blanks of the city
// dropped, the whole trimmed before an extension. A part left empty takes
// its separator with it.
QString receiptCityLine(const QString &city, const QString &state, const QString &zip, const QString &zip2);

// The tax lines of a receipt in printing order.
QList<TaxLineText> receiptTaxLines(const ReceiptRow &r, const ReceiptMunicipality &m, const ReceiptRates &rates);

ReceiptText buildReceiptText(const ReceiptPrintData &data, const ReceiptSource &source, const QDate &printDate,
                             bool duplicate);
