/*
 * Builds a bill's current row by reading its TCMaster row and laying over it the last TCAdjust
 * version when the bill is flagged adjusted and, when asked, the name and address columns of its
 * last TCAddress row. A flag set without the row it promises ends the lookup with an integrity
 * status, which showIntegrityStop turns into a message.
 */
#include "billrow.h"

#include <QSqlField>
#include "db.h"
#include "messages.h"

const char *const kIncompleteAdjustmentText =
    "The system has detected an incomplete adjustment transaction. Please got to the UTILITIES menu "
    "and run the VERIFY DATA INTEGRITY option to correct this issue.";
const char *const kIncompleteAddressText =
    "The system has detected an incomplete address change transaction. Please got to the UTILITIES "
    "menu and run the VERIFY DATA INTEGRITY option to correct this issue.";
const char *const kIntegrityTitle = "Database Integrity Error";

namespace {
// Every column the version row shares with the bill replaces the bill's.
void overlay(QSqlRecord &target, const QSqlRecord &version, const QStringList &only = {})
{
    // Fields of the version that the bill lacks are skipped; with `only` given, just those names
    // count, matched without regard to case, so "ZIPCODE" still matches "ZipCode".
    for (int i = 0; i < version.count(); ++i) {
        const QString name = version.fieldName(i);
        if (!only.isEmpty() && !only.contains(name, Qt::CaseInsensitive)) continue;
        const int at = target.indexOf(name);
        if (at >= 0) target.setValue(at, version.value(i));
    }
}

QSqlRecord lastRow(const QString &sql, const QString &billNo)
{
    // The SQL sorts newest first with a limit of one, so the first row is the latest; no row gives
    // an empty record, which the caller takes as the missing row.
    QSqlQuery q = runQuery(sql, {billNo});
    if (!q.next()) return {};
    return q.record();
}
} // namespace

BillLookupResult CurrentBillRow(const QString &key, BillKey kind, BillAddress address)
{
    BillLookupResult r;
    QSqlQuery q = runQuery(kind == BillKey::BillNo ? QStringLiteral("SELECT * FROM TCMaster WHERE BillNo = ?")
                                                  : QStringLiteral("SELECT * FROM TCMaster WHERE Control = ?"),
                           {key});
    // An unknown key leaves the default NotFound status and empty records.
    if (!q.next()) return r;
    r.row.master = q.record();
    r.row.current = r.row.master;
    // Taken from the master row so the later lookups use the bill number even when the key was a
    // control number.
    const QString billNo = r.row.master.value("BillNo").toString();

    if (r.row.master.value("AdjFlag").toString().trimmed() == "A") {
        QSqlRecord v = lastRow(QStringLiteral("SELECT * FROM TCAdjust WHERE BillNo = ? ORDER BY AdjNo DESC LIMIT 1"), billNo);
        if (v.isEmpty()) { r.status = BillLookup::IncompleteAdjustment; return r; }
        // The version carries its own AdjFlag ("A"/"X"); the bill's flags stay the master's.
        v.remove(v.indexOf("AdjFlag"));
        overlay(r.row.current, v);
        r.row.adjNo = v.value("AdjNo").toInt();
    }
    if (address == BillAddress::Latest && r.row.master.value("CAddrFlag").toString().trimmed() == "A") {
        QSqlRecord a = lastRow(QStringLiteral("SELECT * FROM TCAddress WHERE BillNo = ? ORDER BY AddrID DESC LIMIT 1"), billNo);
        if (a.isEmpty()) { r.status = BillLookup::IncompleteAddress; return r; }
        overlay(r.row.current, a, {"Name", "CoOwner", "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2"});
        r.row.addrId = a.value("AddrID").toInt();
    }
    r.status = BillLookup::Found;
    return r;
}

void showIntegrityStop(QWidget *parent, BillLookup status)
{
    if (status == BillLookup::IncompleteAdjustment)
        Messages::show(parent, QString::fromLatin1(kIncompleteAdjustmentText), QString::fromLatin1(kIntegrityTitle),
                       MsgButtons::Ok, MsgIcon::Critical);
    else if (status == BillLookup::IncompleteAddress)
        Messages::show(parent, QString::fromLatin1(kIncompleteAddressText), QString::fromLatin1(kIntegrityTitle),
                       MsgButtons::Ok, MsgIcon::Critical);
}
