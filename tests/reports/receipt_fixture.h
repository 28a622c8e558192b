#pragma once
// Receipts and voids written straight into a fresh database, shaped as the
// payment window writes a receipt and as the void window writes its row.
#include <QDate>
#include <QString>
#include <map>
#include "appstate.h"
#include "db.h"
#include "fundamounts.h"
#include "money.h"
#include "startup.h"
#include "testdb.h"

namespace receipttest {

inline Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
inline QDate d(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// District 13-1, Elm Township with the given special taxes, and a letter printer.
inline void seedCollector(const QStringList &specialTaxes = {"FIRE TAX", "LIGHTS"}, const char *btFlag = "T")
{
    upgradeReceiptTables(Edition::Main);
    testdb::insertRow("tbl_District", {{"District", "13"}, {"Ward", "1"}});
    testdb::insertRow("tbl_Twpboro",
                      {{"District", "13"}, {"Ward", "1"}, {"Twpboro", "ELM TOWNSHIP"}, {"BTFlag", btFlag}});
    for (int i = 0; i < specialTaxes.size(); ++i)
        testdb::insertRow("Spectax", {{"District", "13"}, {"Ward", "1"}, {"TaxKey", QStringLiteral("13100%1").arg(i)},
                                      {"Desc1", specialTaxes[i]}});
    testdb::insertRow("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
}

struct Receipt {
    QString recNum;            // yyyymmdd of entry and the running number
    QString billNo = "  101";  // five characters, as stored
    int adjNo = 0;
    QDate credited;            // RDate
    QString checkNum = "CASH";
    QString payor = "PAYOR";
    QString name = "SMITH JOHN";
    char bank = 'T';
    std::map<QString, Money> funds; // by column name; the rest zero
    Money overage, refund;
};

// The TCReceipt row of an accepted payment.
inline void insertReceipt(const Receipt &r)
{
    testdb::Columns c = {{"Control", "1" + r.recNum.right(5)}, {"BillNo", r.billNo}, {"AdjNo", r.adjNo},
                         {"Recnum", r.recNum}, {"Name", r.name}, {"Map3", "13"}, {"Map4", "001"},
                         {"Map5", "0042"}, {"RDate", r.credited.toString(Qt::ISODate)}, {"Payor", r.payor},
                         {"Checknum", r.checkNum}, {"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"},
                         {"CDisbNum", "      "}, {"TDisbNum", "      "}, {"SDisbNum", "      "},
                         {"Overage", r.overage.toDb()}, {"Refund", r.refund.toDb()},
                         {"BankFlag", QString(QChar::fromLatin1(r.bank))}};
    for (const auto &[column, amount] : r.funds) c.emplace_back(column, amount.toDb());
    testdb::insertRow("TCReceipt", c);
}

// The void of a receipt: the receipt's amounts negated, the date typed and
// the day entered; the receipt itself stamped with the day entered.
inline void insertVoid(const Receipt &r, const QDate &typed, const QDate &entered)
{
    testdb::Columns c = {{"Control", "1" + r.recNum.right(5)}, {"BillNo", r.billNo}, {"AdjNo", r.adjNo},
                         {"Recnum", r.recNum}, {"Name", r.name}, {"Map3", "13"}, {"Map4", "001"},
                         {"Map5", "0042"}, {"RDate", r.credited.toString(Qt::ISODate)}, {"Payor", r.payor},
                         {"Checknum", r.checkNum}, {"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"},
                         {"RCDisbNum", "      "}, {"RTDisbNum", "      "}, {"RSDisbNum", "      "},
                         {"VDate", typed.toString(Qt::ISODate)}, {"Reason", "ENTERED IN ERROR"},
                         {"CDisbNum", "      "}, {"TDisbNum", "      "}, {"SDisbNum", "      "},
                         {"SysDate", entered.toString(Qt::ISODate)},
                         {"Overage", (-r.overage).toDb()}, {"Refund", (-r.refund).toDb()},
                         {"BankFlag", QString(QChar::fromLatin1(r.bank))}};
    for (const auto &[column, amount] : r.funds) c.emplace_back(column, (-amount).toDb());
    testdb::insertRow("TCVoidReceipt", c);
    ExecuteSQL(QStringLiteral("UPDATE TCReceipt SET VDate = ? WHERE Recnum = ?"),
               {entered.toString(Qt::ISODate), r.recNum});
}

} // namespace receipttest
