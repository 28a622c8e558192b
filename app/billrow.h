#pragma once
// The current version of a bill: TCMaster overlaid by its last TCAdjust
// version and its last TCAddress row.
#include <QSqlRecord>
#include <QVariant>
#include <QString>

class QWidget;

enum class BillLookup { Found, NotFound, IncompleteAdjustment, IncompleteAddress };

struct BillRow {
    QSqlRecord master;   // as first billed; pay flags and tax year always come from here
    QSqlRecord current;  // what the bill is now
    int adjNo = 0;       // 0 when never adjusted
    int addrId = 0;      // 0 when the address is as billed
    QVariant value(const QString &column) const { return current.value(column); }
    QString text(const QString &column) const { return current.value(column).toString(); }
};

struct BillLookupResult {
    BillLookup status = BillLookup::NotFound;
    BillRow row;
    bool found() const { return status == BillLookup::Found; }
};

enum class BillKey { BillNo, Control };
// Latest: the name and address of the last TCAddress row (an address change
// without its row is an integrity stop). AsVersion: those of the version row,
// no TCAddress row read.
enum class BillAddress { Latest, AsVersion };

BillLookupResult CurrentBillRow(const QString &key, BillKey kind = BillKey::BillNo,
                                BillAddress address = BillAddress::Latest);

extern const char *const kIncompleteAdjustmentText;
extern const char *const kIncompleteAddressText;
extern const char *const kIntegrityTitle;
// Shows the integrity stop for an incomplete adjustment or address change.
void showIntegrityStop(QWidget *parent, BillLookup status);
