#pragma once
// What the reprint window reads: the collector's rows that decide which tax
// places it shows, and one stored receipt with the owner block of its bill
// as first billed. Also the copies prompt the receipt printouts share.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include "money.h"

class QWidget;

namespace reprint {

struct ReprintSettings {
    QString district, ward, btFlag, twpboro;
    double countyMills = 0, countySpecialMills = 0, libraryMills = 0, twpMills = 0, schoolMills = 0;
    QString countySpecialName, schoolSpecialName;
    QStringList specialTaxNames; // Spectax of the collector, TaxKey order, at most 3
};
// Throws DbError when tbl_District is empty.
ReprintSettings loadReprintSettings();

struct ReprintReceipt {
    QString recnum;
    QString cPayFlag, tPayFlag, sPayFlag;   // as stored
    QString control, map3, map4, map5;
    QString payor, payorAddr1, payorAddr2, payorCity, payorState, payorZip, payorZip2, checknum;
    QString cDisbNum, tDisbNum, sDisbNum;
    std::array<Money, 9> part{};            // face + discount + penalty, Funds::parts() order
    // The bill's TCMaster row (empty when it has none).
    QString name, coOwner, addr1, addr2, city, state, zip, zip2, desc1, desc2, desc3, assLand, assImpr;
};
// The receipt by its number as typed, or none when it is not on file.
std::optional<ReprintReceipt> loadReprintReceipt(const QString &recnum);

// Asks "Enter the number of receipts to print:" until the reply is a number
// from 0 to 9 or the collector confirms the cancel ("Receipt NOT printed.").
// Keeps the reply and the number in the application state. None on cancel.
std::optional<int> askReceiptCopies(QWidget *parent);

} // namespace reprint
