/*
 * Reads receipts, bills and refunds in order to void a receipt, and writes the void. lookUpReceipt
 * and voidReceipt use the same local readers and check in the same order: the receipt, an earlier
 * void, the bill, then the refunds. voidReceipt runs its checks again inside one Transaction
 * before it writes. The bill's pay flags come from flagResets, and the TCVoidReceipt row is copied
 * from TCReceipt by a single INSERT … SELECT that negates the amounts. voidAmounts and
 * tenderedText only compute values from a receipt already read.
 */
#include "void_engine.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include "db.h"
#include "format.h"

namespace voiding {

namespace {
// A NULL column becomes an empty QString, so a NULL flag or name is treated as blank.
QString text(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

QString trimmed(const QSqlRecord &r, const char *column) { return text(r, column).trimmed(); }

Money money(const QSqlRecord &r, const QString &column) { return Money::fromDb(r.value(column)); }

// A missing or unparsable date becomes an invalid QDate; VoidReceipt::vDate uses that to mean "not
// voided".
QDate isoDate(const QSqlRecord &r, const char *column)
{
    return fromIsoDate(text(r, column)).value_or(QDate());
}

std::optional<VoidReceipt> readReceipt(const QString &recnum)
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM TCReceipt WHERE Recnum = ?"), {recnum});
    if (!q.next()) return std::nullopt;
    const QSqlRecord r = q.record();
    VoidReceipt v;
    v.recnum = text(r, "Recnum");
    v.control = text(r, "Control");
    v.billNo = text(r, "BillNo");
    v.adjNo = r.value(QStringLiteral("AdjNo")).toInt();
    v.name = text(r, "Name");
    v.map3 = text(r, "Map3");
    v.map4 = text(r, "Map4");
    v.map5 = text(r, "Map5");
    v.rDate = isoDate(r, "RDate");
    v.vDate = isoDate(r, "VDate");
    // Copies all 27 fund columns in Funds::columns() order; voidAmounts later groups them in
    // threes.
    for (int i = 0; i < 27; ++i) v.amounts[i] = money(r, Funds::columns()[i]);
    // Of the six installment columns, the first three are the payments and the last three are the
    // penalty payments.
    for (int n = 0; n < 3; ++n) {
        v.payment[n] = money(r, Funds::installmentColumns()[n]);
        v.penPayment[n] = money(r, Funds::installmentColumns()[n + 3]);
    }
    v.overage = money(r, QStringLiteral("Overage"));
    v.refund = money(r, QStringLiteral("Refund"));
    v.payor = text(r, "Payor");
    v.checknum = text(r, "Checknum");
    v.cDisbNum = text(r, "CDisbNum");
    v.tDisbNum = text(r, "TDisbNum");
    v.sDisbNum = text(r, "SDisbNum");
    v.cPayFlag = trimmed(r, "CPayFlag");
    v.tPayFlag = trimmed(r, "TPayFlag");
    v.sPayFlag = trimmed(r, "SPayFlag");
    v.payFlag = {trimmed(r, "Pay1Flag"), trimmed(r, "Pay2Flag"), trimmed(r, "Pay3Flag")};
    return v;
}

// The void row's date, when the receipt has one.
std::optional<QDate> earlierVoid(const QString &recnum)
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT VDate FROM TCVoidReceipt WHERE Recnum = ?"), {recnum});
    if (!q.next()) return std::nullopt;
    // A void row whose VDate does not parse still counts as an earlier void; only the date shown
    // is invalid.
    return fromIsoDate(q.value(0).toString()).value_or(QDate());
}

struct BillRead {
    BillFlags flags;
    QString adjFlag;
};

std::optional<BillRead> readBill(const QString &billNo)
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag, AdjFlag "
                                          "FROM TCMaster WHERE BillNo = ?"),
                           {billNo});
    if (!q.next()) return std::nullopt;
    const auto flag = [&](int i) { return q.value(i).toString().trimmed(); };
    BillRead b;
    // The query's column order is the bill's C, T and S flags, then installments 1 to 3, then
    // AdjFlag at index 6.
    b.flags = {flag(0), flag(1), flag(2), {flag(3), flag(4), flag(5)}};
    b.adjFlag = flag(6);
    return b;
}

struct Refunds {
    int count = 0;
    bool distributed = false;
};

Refunds readRefunds(const QString &recnum, const QString &currentTaxYear)
{
    // A refund still undistributed carries the tax year followed by "00" as its DisbNum; any other
    // DisbNum marks it as paid out.
    const QString undistributed = currentTaxYear + QStringLiteral("00");
    QSqlQuery q = runQuery(QStringLiteral("SELECT DisbNum FROM TCRefund WHERE RecNum = ? ORDER BY RecNum, RecNumID"),
                           {recnum});
    Refunds r;
    while (q.next()) {
        ++r.count;
        // A single distributed refund is enough to set the flag; every row is still counted.
        if (q.value(0).toString() != undistributed) r.distributed = true;
    }
    return r;
}

bool blank(const QString &flag) { return flag.trimmed().isEmpty(); }
// Cleared flags are written as one space, not as an empty string.
const QString kBlank = QStringLiteral(" ");
} // namespace

// True only when all 27 amounts are zero; overage and refund are not checked.
bool VoidReceipt::paidNoTax() const
{
    for (const Money &m : amounts.values)
        if (!m.isZero()) return false;
    return true;
}

// Each query sits in its own block, so it is released before the next one runs.
VoidSettings loadVoidSettings()
{
    VoidSettings s;
    {
        QSqlQuery q = runQuery(QStringLiteral("SELECT District, Ward FROM tbl_District LIMIT 1"));
        if (!q.next()) throw DbError("tbl_District holds no district");
        s.district = q.value(0).toString();
        s.ward = q.value(1).toString();
    }
    {
        QSqlQuery q = runQuery(QStringLiteral("SELECT BTFlag FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                               {s.district, s.ward});
        if (q.next()) s.btFlag = q.value(0).toString().trimmed();
    }
    {
        QSqlQuery q = runQuery(QStringLiteral("SELECT S1TaxName FROM Millfile WHERE District = ? AND Ward = ?"),
                               {QStringLiteral("00"), QStringLiteral("0")});
        if (q.next()) s.countySpecialName = q.value(0).toString().trimmed();
    }
    {
        QSqlQuery q = runQuery(QStringLiteral("SELECT LMR, S1TaxName FROM Millfile WHERE District = ? AND Ward = ?"),
                               {s.district, s.ward});
        if (q.next()) {
            // The library is on only when LMR is both non-NULL and non-zero.
            s.library = !q.value(0).isNull() && q.value(0).toDouble() != 0;
            s.schoolSpecialName = q.value(1).toString().trimmed();
        }
    }
    {
        QSqlQuery q = runQuery(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                               {s.district, s.ward});
        // The window has three places; a fourth special tax has none.
        while (q.next() && s.specialTaxNames.size() < 3) s.specialTaxNames << q.value(0).toString().trimmed();
    }
    return s;
}

QString municipalityWord(const QString &btFlag)
{
    // Input is trimmed first, so "T " gives Township; any other value, lowercase "t" included,
    // gives City.
    const QString f = btFlag.trimmed();
    if (f == QLatin1String("T")) return QStringLiteral("Township");
    if (f == QLatin1String("B")) return QStringLiteral("Borough");
    return QStringLiteral("City");
}

VoidLookup lookUpReceipt(const QString &recnum, const QString &currentTaxYear)
{
    VoidLookup l;
    const std::optional<VoidReceipt> receipt = readReceipt(recnum);
    // With no receipt, the default status NotOnFile is returned and no other field is filled.
    if (!receipt) return l;
    l.receipt = *receipt;
    const std::optional<QDate> voided = earlierVoid(recnum);
    // Either a TCVoidReceipt row or the receipt's own VDate is enough; when both exist, the void
    // row's date is the one shown.
    if (voided || receipt->vDate.isValid()) {
        l.status = LookupStatus::AlreadyVoided;
        l.voidedOn = voided ? *voided : receipt->vDate;
        return l;
    }
    // A missing bill leaves l.bill empty and the look-up carries on to the refunds.
    if (const std::optional<BillRead> bill = readBill(receipt->billNo)) {
        l.bill = bill->flags;
        // A bill flagged "A" that has no TCAdjust rows stops the look-up, so its refunds are never
        // read.
        if (bill->adjFlag == QLatin1String("A")
            && scalar(QStringLiteral("SELECT COUNT(*) FROM TCAdjust WHERE BillNo = ?"), {receipt->billNo}).toInt() == 0) {
            l.status = LookupStatus::IncompleteAdjustment;
            return l;
        }
    }
    const Refunds refunds = readRefunds(recnum, currentTaxYear);
    l.refunds = refunds.count;
    l.refundsDistributed = refunds.distributed;
    l.status = LookupStatus::Found;
    return l;
}

VoidAmounts voidAmounts(const VoidReceipt &r)
{
    VoidAmounts a;
    // Each part adds face, discount and penalty: part 0 is amounts 0, 1 and 2.
    for (int p = 0; p < 9; ++p) a.part[p] = r.amounts[3 * p] + r.amounts[3 * p + 1] + r.amounts[3 * p + 2];
    a.countyTotal = a.part[0] + a.part[1] + a.part[2];
    // Parts 0–2 belong to the county, 3–6 to the municipality and 7–8 to the school.
    a.municipalTotal = a.part[3] + a.part[4] + a.part[5] + a.part[6];
    a.schoolTotal = a.part[7] + a.part[8];
    a.total = a.countyTotal + a.municipalTotal + a.schoolTotal;
    // The overage is added only to amount, not to the three totals.
    a.amount = a.total + r.overage;
    return a;
}

QString tenderedText(Money overage)
{
    if (overage.isZero()) return {};
    // The sign chooses the wording and the absolute value is formatted: an overage of -5 reads
    // "Underpayment of" followed by 5 formatted with two decimals.
    const QString amount = formatNumber(overage < Money() ? -overage : overage, QStringLiteral("#.00"));
    return (overage > Money() ? QStringLiteral("***  Overpayment of ") : QStringLiteral("***  Underpayment of ")) + amount
           + QStringLiteral(" tendered  ***");
}

QList<std::pair<QString, QString>> flagResets(const VoidReceipt &r, const BillFlags &bill)
{
    QList<std::pair<QString, QString>> out;
    // A receipt that paid no tax gets no resets at all, even when its flags are set.
    if (r.paidNoTax()) return out;
    const std::array<QString, 3> billFlag = {bill.cPayFlag, bill.tPayFlag, bill.sPayFlag};
    const std::array<QString, 3> receiptFlag = {r.cPayFlag, r.tPayFlag, r.sPayFlag};
    static const char *const columns[] = {"CPayFlag", "TPayFlag", "SPayFlag"};
    static const char *const installmentColumns[] = {"Pay1Flag", "Pay2Flag", "Pay3Flag"};
    for (int body = 0; body < 3; ++body) {
        // When a body flag is anything other than "I", it is reset only if this receipt set its
        // own copy of that flag.
        if (billFlag[body] != QLatin1String("I")) {
            if (!blank(receiptFlag[body])) out.append({QString::fromLatin1(columns[body]), kBlank});
            continue;
        }
        // The installments this receipt paid go back to unpaid; the flag
        // stays "I" while one of the others is still paid.
        bool stillPaid = false;
        // An installment paid on the bill but not by this receipt keeps the flag at "I". With Pay1
        // and Pay2 set on the bill and only Pay2 set on the receipt, the flag stays "I" and only
        // Pay2Flag is blanked.
        for (int n = 0; n < 3; ++n)
            if (!blank(bill.payFlag[n]) && blank(r.payFlag[n])) stillPaid = true;
        out.append({QString::fromLatin1(columns[body]), stillPaid ? QStringLiteral("I") : kBlank});
        for (int n = 0; n < 3; ++n)
            if (!blank(r.payFlag[n])) out.append({QString::fromLatin1(installmentColumns[n]), kBlank});
    }
    return out;
}

namespace {
// The void row: the receipt with every amount negated, its distribution
// ids kept as the ids it had, the void itself not yet distributed.
QString voidRowStatement()
{
    // into and from are built in parallel, so the column at position k of into takes the
    // expression at position k of from.
    QStringList into = {"Control", "BillNo", "AdjNo", "Recnum", "Name", "Map3", "Map4", "Map5", "RDate"};
    QStringList from = into;
    QStringList negated = Funds::columns();
    negated << Funds::installmentColumns() << QStringList{"Overage", "Refund"};
    into << negated;
    for (const QString &c : negated) from << QStringLiteral("-") + c;
    const QStringList copied = {"Payor", "PAddr1", "PAddr2", "PCity", "PState", "PZipCode", "PZipCode2", "Checknum",
                                "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag"};
    into << copied;
    from << copied;
    // The receipt's distribution ids are saved in the R* columns, while the void row's own ids
    // come from the placeholders.
    into << QStringList{"RCDisbNum", "RTDisbNum", "RSDisbNum"};
    from << QStringList{"CDisbNum", "TDisbNum", "SDisbNum"};
    into << QStringList{"VDate", "Reason", "CDisbNum", "TDisbNum", "SDisbNum", "SysDate", "BankFlag"};
    // Six placeholders, followed by Recnum in the WHERE clause: the values at the call site must
    // follow this order.
    from << QStringList{"?", "?", "?", "?", "?", "?", "BankFlag"};
    return QStringLiteral("INSERT INTO TCVoidReceipt (%1) SELECT %2 FROM TCReceipt WHERE Recnum = ?")
        .arg(into.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")));
}
} // namespace

VoidResult voidReceipt(const VoidRequest &q)
{
    VoidResult result;
    if (q.reason.trimmed().isEmpty()) {
        result.error = QStringLiteral("Reason must be specified");
        return result;
    }
    // The limit counts the characters of the reason as typed, surrounding spaces included.
    if (q.reason.size() > 50) {
        result.error = QStringLiteral("The reason is longer than 50 characters.");
        return result;
    }
    // Input is checked before the transaction opens, so bad input never touches the database.
    if (!q.voidDate.isValid() || !q.entered.isValid()) {
        result.error = QStringLiteral("Invalid Date Voided");
        return result;
    }
    try {
        Transaction t;
        const std::optional<VoidReceipt> receipt = readReceipt(q.recnum);
        if (!receipt) {
            // Nothing has been written yet when this return happens.
            result.error = QStringLiteral("Receipt Number Not On File");
            return result;
        }
        const std::optional<QDate> voided = earlierVoid(q.recnum);
        if (voided || receipt->vDate.isValid()) {
            result.error = QStringLiteral("Receipt Has Already Been Voided on ")
                           + toScreenDate(voided ? *voided : receipt->vDate);
            return result;
        }

        // 1. The bill's pay flags that this receipt set.
        if (const std::optional<BillRead> bill = readBill(receipt->billNo)) {
            const QList<std::pair<QString, QString>> resets = flagResets(*receipt, bill->flags);
            if (!resets.isEmpty()) {
                QStringList sets;
                QVariantList values;
                for (const auto &[column, value] : resets) {
                    sets << column + QStringLiteral(" = ?");
                    values << value;
                }
                // The bill number is bound last because it fills the WHERE placeholder that
                // follows the SET list.
                values << receipt->billNo;
                executeOneRow(QStringLiteral("UPDATE TCMaster SET %1 WHERE BillNo = ?").arg(sets.join(QStringLiteral(", "))),
                              values);
            }
        }

        // 2. The void row.
        const QString notDistributed(6, QLatin1Char(' '));
        // The entry day goes into SysDate, the receipt's VDate and the refunds' VDate; only the
        // void row's VDate uses the typed void date.
        const QString today = toIsoDate(q.entered);
        executeOneRow(voidRowStatement(), {toIsoDate(q.voidDate), q.reason, notDistributed, notDistributed,
                                           notDistributed, today, q.recnum});

        // 3. The receipt.
        executeOneRow(QStringLiteral("UPDATE TCReceipt SET VDate = ? WHERE Recnum = ?"), {today, q.recnum});

        // 4. Its refunds, unless one of them has been paid out already.
        const Refunds refunds = readRefunds(q.recnum, q.currentTaxYear);
        // Refunds are left as they are when there are none, or when any one of them is
        // distributed.
        if (refunds.count > 0 && !refunds.distributed) {
            const int changed =
                q.refunds == UndistributedRefunds::Delete
                    ? ExecuteSQL(QStringLiteral("DELETE FROM TCRefund WHERE RecNum = ?"), {q.recnum})
                    : ExecuteSQL(QStringLiteral("UPDATE TCRefund SET VDate = ? WHERE RecNum = ?"), {today, q.recnum});
            // Throwing a DbError means commit is never reached; the catch below turns the message
            // into the result's error.
            if (changed != refunds.count) throw DbError("The refunds of the receipt changed while it was voided.");
        }
        t.commit();
    } catch (const DbError &e) {
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

} // namespace voiding
