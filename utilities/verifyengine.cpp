#include "verifyengine.h"

#include <QHash>
#include <algorithm>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <vector>
#include "db.h"
#include "fundamounts.h"
#include "money.h"
#include "paymentinfo.h"
#include "void_engine.h"

namespace {
const QString kProgramTitle = QStringLiteral("Ostervane County Tax Collector");
const QString kVerifyDataTitle = QStringLiteral("Verify Data");

// Null, empty and blanks alike mean "not set".
bool blank(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A pay flag that a receipt must stand behind. 'X' (exonerated) is set by
// no payment, so a bill without a receipt rightly keeps it.
bool paidFlag(const QVariant &v)
{
    const QString f = v.toString().trimmed();
    return f == QLatin1String("D") || f == QLatin1String("F") || f == QLatin1String("P") || f == QLatin1String("I");
}

// Rows read up front: a pass does not see its own repairs.
std::vector<QSqlRecord> readAll(const QString &sql, const QVariantList &params = {})
{
    std::vector<QSqlRecord> rows;
    QSqlQuery q = runQuery(sql, params);
    while (q.next()) rows.push_back(q.record());
    return rows;
}

bool exists(const QString &sql, const QVariantList &params) { return !scalar(sql, params).isNull(); }

// Amounts as stored; a Null on either side is no difference.
bool differs(const QSqlRecord &a, const QSqlRecord &b, const QStringList &columns)
{
    for (const QString &c : columns) {
        const QVariant x = a.value(c), y = b.value(c);
        if (x.isNull() || y.isNull()) continue;
        if (x.toLongLong() != y.toLongLong()) return true;
    }
    return false;
}

// Flags compared as text, blanks trimmed; a Null is no difference.
bool flagDiffers(const QSqlRecord &a, const QSqlRecord &b, const QString &column)
{
    const QVariant x = a.value(column), y = b.value(column);
    if (x.isNull() || y.isNull()) return false;
    return x.toString().trimmed() != y.toString().trimmed();
}

const QStringList kCountyFaces = {QStringLiteral("County"), QStringLiteral("Library"), QStringLiteral("C1Face")};
const QStringList kMunicipalFaces = {QStringLiteral("Twp"), QStringLiteral("S1Face"), QStringLiteral("S2Face"),
                                     QStringLiteral("S3Face")};
const QStringList kSchoolFaces = {QStringLiteral("School"), QStringLiteral("Sch1Face")};

void billsPass(VerifyObserver &o, const QString &word)
{
    const auto bills = readAll(QStringLiteral(
        "SELECT BillNo, AdjFlag, CAddrFlag, CPayFlag, TPayFlag, SPayFlag FROM TCMaster ORDER BY BillNo"));
    struct FlagRepair {
        const char *column;
        char entry;
    };
    static const FlagRepair kPayFlags[] = {{"CPayFlag", 'C'}, {"TPayFlag", 'D'}, {"SPayFlag", 'E'}};
    for (const QSqlRecord &b : bills) {
        const QString billNo = b.value(QStringLiteral("BillNo")).toString();
        o.advance(VerifyCounter::Bills);
        if (b.value(QStringLiteral("AdjFlag")).toString() == QLatin1String("A")) {
            o.advance(VerifyCounter::Adjustments);
            if (!exists(QStringLiteral("SELECT 1 FROM TCAdjust WHERE BillNo = ? LIMIT 1"), {billNo})) {
                ExecuteSQL(QStringLiteral("UPDATE TCMaster SET AdjFlag = ' ' WHERE BillNo = ?"), {billNo});
                o.advance(VerifyCounter::AdjCorrected);
                o.repaired(verifyLogEntry('A', billNo, word));
            }
        }
        if (b.value(QStringLiteral("CAddrFlag")).toString() == QLatin1String("A")) {
            o.advance(VerifyCounter::Addresses);
            if (!exists(QStringLiteral("SELECT 1 FROM TCAddress WHERE BillNo = ? LIMIT 1"), {billNo})) {
                ExecuteSQL(QStringLiteral("UPDATE TCMaster SET CAddrFlag = ' ' WHERE BillNo = ?"), {billNo});
                o.advance(VerifyCounter::AddrCorrected);
                o.repaired(verifyLogEntry('B', billNo, word));
            }
        }
        bool anyPaid = false;
        for (const FlagRepair &f : kPayFlags) anyPaid = anyPaid || !blank(b.value(QLatin1String(f.column)));
        if (!anyPaid) continue;
        o.advance(VerifyCounter::Receipts);
        for (const FlagRepair &f : kPayFlags) {
            const QString column = QLatin1String(f.column);
            if (!paidFlag(b.value(column))) continue;
            // A receipt whose flag for this body is blank paid nothing of it.
            const QString covered = QStringLiteral("SELECT 1 FROM TCReceipt WHERE BillNo = ? AND TRIM(COALESCE(%1, '')) <> '' LIMIT 1").arg(column);
            if (exists(covered, {billNo})) continue;
            ExecuteSQL(QStringLiteral("UPDATE TCMaster SET %1 = ' ' WHERE BillNo = ?").arg(column), {billNo});
            o.advance(VerifyCounter::RecCorrected);
            o.repaired(verifyLogEntry(f.entry, billNo, word));
        }
    }
}

// A receipt that paid some tax: one whose 27 amounts are all zero (a refund
// or an overage taken on a bill already paid) is no payment of the bill.
QString paidSomeTax(const QString &alias = QString())
{
    QStringList any;
    for (const QString &c : Funds::columns()) any << QStringLiteral("COALESCE(%1%2, 0) <> 0").arg(alias, c);
    return QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Whether the sequence of a bill's county receipts and their voids disagrees
// with its county pay flag.
bool countyReceiptsDisagree(const QString &billNo)
{
    const bool billPaid = !blank(scalar(QStringLiteral("SELECT CPayFlag FROM TCMaster WHERE BillNo = ?"), {billNo}));
    enum { NA, Standing, Voided } last = NA;
    bool mismatch = false;
    // Each county receipt with whether a void of it is on file.
    QSqlQuery q = runQuery(QStringLiteral("SELECT EXISTS (SELECT 1 FROM TCVoidReceipt v WHERE v.Recnum = r.Recnum) "
                                          "FROM TCReceipt r WHERE r.BillNo = ? AND TRIM(COALESCE(r.CPayFlag, '')) <> '' "
                                          "AND %1 ORDER BY r.Recnum")
                               .arg(paidSomeTax(QStringLiteral("r."))),
                           {billNo});
    while (q.next()) {
        if (last == Standing) mismatch = true;
        last = q.value(0).toBool() ? Voided : Standing;
    }
    if (last == Standing && !billPaid) mismatch = true;
    if (last == Voided && billPaid) mismatch = false;
    return mismatch;
}

void receiptsCrossCheck(VerifyObserver &o)
{
    const auto receipts = readAll(
        QStringLiteral("SELECT BillNo FROM TCReceipt WHERE TRIM(COALESCE(CPayFlag, '')) <> '' AND %1 ORDER BY BillNo, Recnum")
            .arg(paidSomeTax()));
    QHash<QString, bool> verdict; // the same for every receipt of one bill
    for (const QSqlRecord &r : receipts) {
        o.advance(VerifyCounter::Receipts2);
        const QString billNo = r.value(0).toString();
        auto it = verdict.find(billNo);
        if (it == verdict.end()) it = verdict.insert(billNo, countyReceiptsDisagree(billNo));
        if (*it)
            o.mismatch(QStringLiteral("Receipts for Bill # ") + billNo + QStringLiteral(" do not match. Call Support."),
                       kProgramTitle, MsgIcon::None);
    }
}

// An installment receipt holds on its body the faces of the installments it
// paid and the penalty of those paid late, as the version sizes them; the
// version's whole face is not what it paid.
bool installmentsDiffer(const QSqlRecord &p, const QSqlRecord &v, const QStringList &faces)
{
    Money face, penalty, owedFace, owedPenalty;
    for (const QString &c : faces) {
        const QVariant f = p.value(c), pen = p.value(QLatin1Char('P') + c);
        if (f.isNull() || pen.isNull()) return false;
        face += Money::fromDb(f);
        penalty += Money::fromDb(pen);
    }
    for (int n = 1; n <= 3; ++n) {
        const QString flag = p.value(QStringLiteral("Pay%1Flag").arg(n)).toString().trimmed();
        if (flag.isEmpty()) continue;
        const QVariant amount = v.value(QStringLiteral("Payment%1").arg(n));
        const QVariant late = v.value(QStringLiteral("PenPayment%1").arg(n));
        if (amount.isNull() || late.isNull()) return false;
        const Money due = Money::fromDb(amount);
        owedFace += due;
        // Late, the installment with its penalty, never less than its face.
        if (flag == QLatin1String("P")) owedPenalty += std::max(Money::fromDb(late), due) - due;
    }
    return face != owedFace || penalty != owedPenalty;
}

// The faces of one body that the paid refunds recorded on a bill gave back,
// from receipt `from` on (a refund is booked against the bill's last receipt;
// one booked before a receipt was taken gave back none of that receipt's money).
QHash<QString, Money> refundedFaces(const QString &billNo, const QString &from, const QStringList &faces)
{
    QStringList sums;
    for (const QString &c : faces) sums << QStringLiteral("COALESCE(SUM(%1), 0)").arg(c);
    QSqlQuery q = runQuery(QStringLiteral("SELECT %1 FROM TCRefundPaid WHERE BillNo = ? AND RecNum >= ?")
                               .arg(sums.join(QStringLiteral(", "))),
                           {billNo, from});
    QHash<QString, Money> out;
    if (!q.next()) return out;
    for (int i = 0; i < faces.size(); ++i) out.insert(faces[i], Money::fromDb(q.value(i)));
    return out;
}

Money sumOf(const QSqlRecord &r, const QStringList &faces)
{
    Money sum;
    for (const QString &c : faces) sum += Money::fromDb(r.value(c));
    return sum;
}

// What the bill's standing receipts paid on a body by installments, less the
// refunds recorded since, and whether all three installments are among them.
struct InstallmentsHeld {
    Money net;
    bool allPaid = false;
};
InstallmentsHeld installmentsHeld(const QString &billNo, const char *flagColumn, const QStringList &faces)
{
    const auto receipts = readAll(QStringLiteral("SELECT * FROM TCReceipt r WHERE r.BillNo = ? AND TRIM(COALESCE(r.%1, '')) = 'I' "
                                                 "AND NOT EXISTS (SELECT 1 FROM TCVoidReceipt v WHERE v.Recnum = r.Recnum) "
                                                 "ORDER BY r.Recnum")
                                      .arg(QLatin1String(flagColumn)),
                                  {billNo});
    InstallmentsHeld h;
    if (receipts.empty()) return h;
    bool paid[3] = {false, false, false};
    for (const QSqlRecord &r : receipts) {
        h.net += sumOf(r, faces);
        for (int n = 0; n < 3; ++n) paid[n] = paid[n] || !blank(r.value(QStringLiteral("Pay%1Flag").arg(n + 1)));
    }
    const auto refunded = refundedFaces(billNo, receipts.front().value(QStringLiteral("Recnum")).toString(), faces);
    for (const QString &c : faces) h.net -= refunded.value(c);
    h.allPaid = paid[0] && paid[1] && paid[2];
    return h;
}

// Whether receipt P's part of one body disagrees with version V. A body paid
// whole: each face P paid, less what paid refunds gave back of it, is the
// version's. A body paid by installments: P's installments are the version's
// (a bill partly paid keeps its paid installments as they were) and what the
// receipts hold, less refunds, is not above the version's total; once all
// three are paid and the version shares a new total afresh, what they hold
// less refunds is that total.
bool bodyDisagrees(const QSqlRecord &p, const QSqlRecord &v, const char *flagColumn, const QStringList &faces)
{
    const QString flag = p.value(QLatin1String(flagColumn)).toString().trimmed();
    if (flag.isEmpty()) return false;
    const QString billNo = p.value(QStringLiteral("BillNo")).toString();
    if (flag == QLatin1String("I")) {
        for (const QString &c : faces)
            if (v.value(c).isNull()) return installmentsDiffer(p, v, faces);
        const InstallmentsHeld held = installmentsHeld(billNo, flagColumn, faces);
        const Money total = sumOf(v, faces);
        if (installmentsDiffer(p, v, faces)) return !(held.allPaid && held.net == total);
        return held.net > total;
    }
    const auto refunded = refundedFaces(billNo, p.value(QStringLiteral("Recnum")).toString(), faces);
    for (const QString &c : faces) {
        const QVariant x = p.value(c), y = v.value(c);
        if (x.isNull() || y.isNull()) continue;
        if (Money::fromDb(x) - refunded.value(c) != Money::fromDb(y)) return true;
    }
    return false;
}

void adjustmentsCrossCheck(VerifyObserver &o, const QString &word)
{
    const auto rows = readAll(QStringLiteral("SELECT BillNo FROM TCAdjust ORDER BY BillNo, AdjNo"));
    for (const QSqlRecord &a : rows) {
        o.advance(VerifyCounter::Adjustments2);
        const QString billNo = a.value(0).toString();
        const auto bill = readAll(QStringLiteral("SELECT AdjFlag FROM TCMaster WHERE BillNo = ?"), {billNo});
        // Rows of a bill that is not on file are left for support to judge.
        if (!bill.empty() && blank(bill.front().value(0))) {
            ExecuteSQL(QStringLiteral("DELETE FROM TCAdjust WHERE BillNo = ?"), {billNo});
            o.advance(VerifyCounter::AdjCorrected2);
            o.repaired(verifyLogEntry('F', billNo, word));
        }
        const auto version =
            readAll(QStringLiteral("SELECT * FROM TCAdjust WHERE BillNo = ? ORDER BY AdjNo DESC LIMIT 1"), {billNo});
        if (version.empty()) continue;
        // The latest county receipt that paid some tax: a refund or overage
        // taken on a bill already paid keeps the flags but paid nothing.
        const auto receipt = readAll(QStringLiteral("SELECT * FROM TCReceipt WHERE BillNo = ? AND TRIM(COALESCE(CPayFlag, '')) <> '' "
                                                    "AND %1 ORDER BY Recnum DESC LIMIT 1")
                                         .arg(paidSomeTax()),
                                     {billNo});
        if (receipt.empty()) continue;
        const QSqlRecord &p = receipt.front(), &v = version.front();
        const bool disagree = bodyDisagrees(p, v, "CPayFlag", kCountyFaces)
            || bodyDisagrees(p, v, "TPayFlag", kMunicipalFaces) || bodyDisagrees(p, v, "SPayFlag", kSchoolFaces);
        if (disagree)
            o.mismatch(QStringLiteral("RE Receipts for Bill # ") + billNo
                           + QStringLiteral(" do not match adjusted amounts. Call Support."),
                       kProgramTitle, MsgIcon::None);
    }
}

void distributionsCrossCheck(VerifyObserver &o)
{
    const auto receipts = readAll(QStringLiteral("SELECT * FROM TCReceipt ORDER BY Recnum"));
    struct Body {
        const char *cts, *flag;
        const QStringList *faces;
    };
    static const Body kBodies[] = {
        {"C", "CPayFlag", &kCountyFaces}, {"T", "TPayFlag", &kMunicipalFaces}, {"S", "SPayFlag", &kSchoolFaces}};
    for (const QSqlRecord &r : receipts) {
        o.advance(VerifyCounter::Distributions);
        const bool distributed = !blank(r.value(QStringLiteral("CDisbNum"))) || !blank(r.value(QStringLiteral("TDisbNum")))
            || !blank(r.value(QStringLiteral("SDisbNum")));
        if (!distributed) continue;
        const QString recnum = r.value(QStringLiteral("Recnum")).toString();
        const auto rows = readAll(
            QStringLiteral("SELECT * FROM TCDistribution WHERE Recnum = ? ORDER BY Recnum, rowid LIMIT 1"), {recnum});
        if (rows.empty()) {
            o.mismatch(QStringLiteral("Real Estate Distribution Record for Receipt # ") + recnum
                           + QStringLiteral(" can not be found in the Distribution File. Call Support."),
                       kVerifyDataTitle, MsgIcon::Warning);
            continue;
        }
        const QSqlRecord &d = rows.front();
        const QString cts = d.value(QStringLiteral("CTS")).toString().trimmed();
        bool disagree = false;
        for (const Body &b : kBodies) {
            const QString flag = QLatin1String(b.flag);
            if (cts != QLatin1String(b.cts) || blank(r.value(flag))) continue;
            disagree = differs(r, d, *b.faces) || flagDiffers(r, d, flag);
        }
        if (disagree)
            o.mismatch(QStringLiteral("RE Receipts for Bill # ") + r.value(QStringLiteral("BillNo")).toString()
                           + QStringLiteral(" do not match distribution amounts. Call Support."),
                       kVerifyDataTitle, MsgIcon::Warning);
    }
}
} // namespace

VerifyLogEntry verifyLogEntry(char kind, const QString &billNo, const QString &word)
{
    const QString repaired = QStringLiteral("Status: REPAIRED");
    const QString action = QStringLiteral("Action required by user: ");
    const QString re = QStringLiteral("Real Estate Bill # ") + billNo;
    switch (kind) {
    case 'A':
        return {QStringLiteral("Bill # ") + billNo + QStringLiteral(" has an incomplete ADJUSTMENT."), repaired,
                action + QStringLiteral("Re-enter the adjustment.")};
    case 'B':
        return {re + QStringLiteral(" has an incomplete ADDRESS CHANGE."), repaired,
                action + QStringLiteral("Re-enter the address change.")};
    case 'C':
        return {re + QStringLiteral(" has an incomplete COUNTY RECEIPT."), repaired,
                action + QStringLiteral("Re-enter the county receipt.")};
    case 'D':
        return {re + QStringLiteral(" has an incomplete ") + word.toUpper() + QStringLiteral(" RECEIPT."), repaired,
                action + QStringLiteral("Re-enter the ") + word.toLower() + QStringLiteral(" receipt.")};
    case 'E':
        return {re + QStringLiteral(" has an incomplete SCHOOL RECEIPT."), repaired,
                action + QStringLiteral("Re-enter the school receipt.")};
    default:
        return {re + QStringLiteral(" has an incomplete ADJUSTMENT."), repaired,
                action + QStringLiteral("Re-enter the adjustment.")};
    }
}

QString collectorMunicipalityWord()
{
    return voiding::municipalityWord(collectorMunicipalityRow().value(QStringLiteral("BTFlag")).toString());
}

void runRepairsAndCrossChecks(VerifyObserver &observer)
{
    const QString word = collectorMunicipalityWord();
    billsPass(observer, word);
    receiptsCrossCheck(observer);
    adjustmentsCrossCheck(observer, word);
    distributionsCrossCheck(observer);
}
