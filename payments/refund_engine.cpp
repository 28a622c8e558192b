/*
 * Validates and writes refund rows. writeRefund and writePaidRefund run the shared checks and then
 * their own amount, flag and date checks, returning the first message without touching the
 * database. Otherwise insert takes the receipt's next RecNumID and inserts the row inside one
 * transaction. The row's values come from a callback that receives that id. A database failure
 * comes back as a Written error with id 0 instead of an exception.
 */
#include "refund_engine.h"

#include <QStringList>
#include <functional>
#include <QVariantList>
#include "db.h"
#include "format.h"

namespace refunds {

// Blank text reads as 0, and so does text that toInt cannot parse.
int adjNumber(const QString &adjNoText)
{
    const QString t = adjNoText.trimmed();
    return t.isEmpty() ? 0 : t.toInt();
}

std::optional<Money> readAmount(const QString &text) { return parseTypedAmount(text.trimmed()); }

// Only the first four characters are used, so tax year "2024" gives "202400".
QString undistributedId(const QString &taxYear) { return taxYear.left(4) + QStringLiteral("00"); }

const QStringList &paidRefundColumns()
{
    // This order must match the order of PaidBillRefund.amounts, since writePaidRefund appends
    // those values one by one after these columns.
    static const QStringList c = {"County", "DCounty", "PCounty", "C1Face", "DC1Face", "PC1Face", "Library",
                                  "DLibrary", "PLibrary", "Twp", "DTwp", "PTwp", "S1Face", "DS1Face", "PS1Face",
                                  "S2Face", "DS2Face", "PS2Face", "S3Face", "DS3Face", "PS3Face", "School",
                                  "DSchool", "PSchool", "Sch1Face", "DSch1Face", "PSch1Face"};
    return c;
}

namespace {
struct Limit {
    const char *what;
    const QString *text;
    int width;
};

// Returns the message for the first field over its width, in list order, or empty text when every
// field fits.
QString tooLong(std::initializer_list<Limit> limits)
{
    for (const Limit &l : limits)
        if (l.text->size() > l.width)
            return QStringLiteral("%1 is longer than %2 characters.").arg(QString::fromLatin1(l.what)).arg(l.width);
    return {};
}

// Blank receipt and reason are checked before lengths, so a blank reason is reported even when the
// name is also too long.
QString checkCommon(const QString &recnum, const RefundBill &b, const Payee &p, const QString &reason)
{
    if (recnum.trimmed().isEmpty()) return QStringLiteral("No receipt is named for the refund.");
    if (reason.trimmed().isEmpty()) return QStringLiteral("Reason for refund must be specified");
    return tooLong({{"Name", &p.name, 50}, {"Address 1", &p.addr1, 50}, {"Address 2", &p.addr2, 50},
                    {"City", &p.city, 25}, {"State", &p.state, 2}, {"Zipcode", &p.zip, 5},
                    {"Zipcode extension", &p.zip2, 4}, {"Reason for Refund", &reason, 50},
                    {"Control #", &b.control, 6}, {"Bill #", &b.billNo, 5}, {"Map #", &b.map3, 5},
                    {"Map #", &b.map4, 3}, {"Map #", &b.map5, 5}});
}

// A null QString is written as an empty string instead of as a null value.
QVariant textValue(const QString &t) { return t.isNull() ? QStringLiteral("") : t; }

// The receipt's next free refund number in `table`.
int nextId(const QString &table, const QString &recnum)
{
    // When the receipt has no rows, MAX is NULL, so COALESCE makes the first id 1; otherwise the
    // id is one past the highest.
    return scalar(QStringLiteral("SELECT COALESCE(MAX(RecNumID), 0) + 1 FROM %1 WHERE RecNum = ?").arg(table), {recnum})
        .toInt();
}

// These values must match kLeading column for column.
QVariantList leadingValues(const QString &recnum, int id, const RefundBill &b, const Payee &p, const QString &reason)
{
    return {textValue(b.control), textValue(b.billNo), adjNumber(b.adjNo), recnum, id,
            textValue(b.map3), textValue(b.map4), textValue(b.map5), textValue(p.name), textValue(p.addr1),
            textValue(p.addr2), textValue(p.city), textValue(p.state), textValue(p.zip), textValue(p.zip2),
            textValue(reason)};
}

const QStringList kLeading = {"Control", "BillNo", "AdjNo", "RecNum", "RecNumID", "Map3", "Map4", "Map5", "Name",
                              "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2", "Desc1"};

Written insert(const QString &table, const QString &recnum, const std::function<QVariantList(int)> &values,
               const QStringList &columns)
{
    Written w;
    try {
        // The id is read and the row inserted under one transaction; commit is reached only when
        // both succeed, and a failure resets the id to 0.
        Transaction t;
        w.recNumId = nextId(table, recnum);
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        executeOneRow(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values(w.recNumId));
        t.commit();
    } catch (const DbError &e) {
        w.recNumId = 0;
        w.error = QString::fromUtf8(e.what());
    }
    return w;
}
} // namespace

Written writeRefund(const OverpaymentRefund &r)
{
    Written w;
    w.error = checkCommon(r.recnum, r.bill, r.payee, r.reason);
    // The checks run in sequence, and the first message stops the rest.
    if (w.error.isEmpty() && r.amount <= Money()) w.error = QStringLiteral("Refund Amount Must Be Greater Than Zero");
    if (w.error.isEmpty() && !r.entered.isValid()) w.error = QStringLiteral("The day of the refund is not a date.");
    if (!w.error.isEmpty()) return w;
    QStringList columns = kLeading;
    columns << QStringList{"Refund", "DisbNum", "RDate"};
    return insert(QStringLiteral("TCRefund"), r.recnum, [&](int id) {
        QVariantList v = leadingValues(r.recnum, id, r.bill, r.payee, r.reason);
        // DisbNum gets the undistributed id, and RDate gets the ISO date.
        v << r.amount.toDb() << undistributedId(r.taxYear) << toIsoDate(r.entered);
        return v;
    }, columns);
}

Written writePaidRefund(const PaidBillRefund &r)
{
    Written w;
    Money total;
    for (const Money &m : r.amounts.values) total += m;
    w.error = checkCommon(r.recnum, r.bill, r.payee, r.reason);
    // Both the summed fund amounts and the whole refund must be above zero.
    if (w.error.isEmpty() && (total <= Money() || r.refund <= Money()))
        w.error = QStringLiteral("The refund is zero or less: there is nothing to refund.");
    if (w.error.isEmpty() && r.payFlag.size() > 1) w.error = QStringLiteral("The pay flag is longer than 1 character.");
    if (w.error.isEmpty() && !r.entered.isValid()) w.error = QStringLiteral("The day of the refund is not a date.");
    if (!w.error.isEmpty()) return w;
    QStringList columns = kLeading;
    columns << QStringLiteral("Refund") << paidRefundColumns() << QStringList{"DisbNum", "RDate", "DFP"};
    return insert(QStringLiteral("TCRefundPaid"), r.recnum, [&](int id) {
        QVariantList v = leadingValues(r.recnum, id, r.bill, r.payee, r.reason);
        v << r.refund.toDb();
        for (const Money &m : r.amounts.values) v << m.toDb();
        v << undistributedId(r.taxYear) << toIsoDate(r.entered) << textValue(r.payFlag);
        return v;
    }, columns);
}

} // namespace refunds
