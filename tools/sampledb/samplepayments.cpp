#include "samplepayments.h"

#include <algorithm>
#include <map>
#include <vector>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include "db.h"
#include "format.h"
#include "payment_engine.h"
#include "samplerandom.h"
#include "samplewriter.h"
#include "sampleyear.h"

namespace sampledb {

namespace {

using namespace payment;

const std::uint64_t kSeed = 0x9A1D5EA5050A1E55ULL;
const QString kNotDistributed(6, QLatin1Char(' '));
const QString kBlank = QStringLiteral(" ");

const char *const kLenders[] = {"FIRST KEYSTONE MORTGAGE CO", "SUSQUEHANNA VALLEY BANK ESCROW",
                                "PELLISFORD NATIONAL BANK", "CORELOGIC TAX SERVICES"};
const char *const kVoidReasons[] = {"CHECK RETURNED NSF", "ENTERED ON WRONG BILL", "WRONG DATE RECEIVED",
                                    "PAYMENT ENTERED TWICE", "TAXPAYER STOPPED PAYMENT ON CHECK"};
const char *const kRefundReasons[] = {"OVERPAYMENT", "PAID TWICE", "OVERPAYMENT BY MORTGAGE COMPANY",
                                      "PAID BY TAXPAYER AND BANK"};

struct Bill {
    qint64 rowid = 0;
    BillForPayment bill;
    QString addr1, addr2, city, state, zip, zip2;
    bool flagsChanged = false;
};

struct Payee {
    QString name, addr1, addr2, city, state, zip, zip2;
};

struct RefundRow {
    Money amount;
    Payee payee;
    QString reason;
};

struct Receipt {
    int bill = 0;
    QDate received, entered;
    Selection selection;
    ReceiptLines lines;
    Money overage, refund;
    Payee payor;
    QString check;
    QChar bankFlag = 'T';
    bool paidInFullRefund = false;
    QList<RefundRow> refunds;
    QDate voided; // invalid while standing
    QString reason;
    QString recnum;
};

std::optional<QDate> dateOf(const QSqlRecord &r, const char *column)
{
    return fromIsoDate(r.value(QString::fromLatin1(column)).toString());
}

PaymentSettings readSettings(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"));
    q.addBindValue(QString::fromLatin1(kDistrict));
    q.addBindValue(QString::fromLatin1(kWard));
    if (!q.exec() || !q.next()) throw DbError("The collector's Millfile row is missing");
    const QSqlRecord r = q.record();
    PaymentSettings s;
    s.billingTimeFrame = {r.value("BillCounty").toString().trimmed(), r.value("BillTwp").toString().trimmed(),
                          r.value("BillSchool").toString().trimmed()};
    s.discDate = dateOf(r, "DiscDate");
    s.penDate = dateOf(r, "PenDate");
    s.lateDiscDate = dateOf(r, "LateDiscDate");
    s.latePenDate = dateOf(r, "LatePenDate");
    s.installmentDue = {dateOf(r, "Payment1Date"), dateOf(r, "Payment2Date"), dateOf(r, "Payment3Date")};
    s.tolerance = Money::fromDb(r.value("Tolerance"));
    return s;
}

std::vector<Bill> readBills(const QSqlDatabase &db)
{
    QStringList columns = {"rowid", "BillNo", "Control", "Name", "Map3", "Map4", "Map5",
                           "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2"};
    columns << Funds::columns() << Funds::installmentColumns();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Exonerated and non-taxable bills take no payment.
    if (!q.exec(QStringLiteral("SELECT %1 FROM TCMaster WHERE CPayFlag <> 'X' ORDER BY BillNo")
                    .arg(columns.join(QStringLiteral(", ")))))
        throw DbError(q.lastError().text().toStdString());
    std::vector<Bill> bills;
    while (q.next()) {
        Bill b;
        b.rowid = q.value(0).toLongLong();
        b.bill.billNo = q.value(1).toString();
        b.bill.control = q.value(2).toString();
        b.bill.name = q.value(3).toString();
        b.bill.map3 = q.value(4).toString();
        b.bill.map4 = q.value(5).toString();
        b.bill.map5 = q.value(6).toString();
        b.addr1 = q.value(7).toString();
        b.addr2 = q.value(8).toString();
        b.city = q.value(9).toString();
        b.state = q.value(10).toString();
        b.zip = q.value(11).toString();
        b.zip2 = q.value(12).toString();
        for (int i = 0; i < 27; ++i) b.bill.amounts[i] = Money::fromDb(q.value(13 + i));
        for (int n = 0; n < kInstallments; ++n) {
            b.bill.installment[n] = Money::fromDb(q.value(40 + n));
            b.bill.penInstallment[n] = Money::fromDb(q.value(43 + n));
        }
        bills.push_back(b);
    }
    return bills;
}

// A day in [from, to].
QDate dayBetween(SplitMix64 &rng, const QDate &from, const QDate &to)
{
    return from.addDays(rng.between(0, std::max<qint64>(0, from.daysTo(to))));
}

// Most pay in the discount period, some at face, a few late.
QDate receivedIn(SplitMix64 &rng, const QDate &mail, const QDate &disc, const QDate &pen, const QDate &last)
{
    const int p = static_cast<int>(rng.below(100));
    if (p < 75) return dayBetween(rng, mail, disc);
    if (p < 93) return dayBetween(rng, disc.addDays(1), pen.addDays(-1));
    return dayBetween(rng, pen, last);
}

class Season {
public:
    Season(std::vector<Bill> &bills, const PaymentSettings &s) : bills_(bills), s_(s), rng_(kSeed) {}

    void payBill(int index, double paidFraction);
    std::vector<Receipt> &receipts() { return receipts_; }

private:
    Receipt &take(int index, const QDate &received, Selection sel, bool paidInFullRefund = false);
    void tender(Receipt &r);
    void book(Bill &b, const Receipt &r);
    void maybeVoid(size_t receipt);
    Payee payorFor(const Bill &b, bool lender) const;

    std::vector<Bill> &bills_;
    const PaymentSettings &s_;
    SplitMix64 rng_;
    std::vector<Receipt> receipts_;
    int checkNo_ = 1000;
};

Payee Season::payorFor(const Bill &b, bool lender) const
{
    if (lender) {
        Payee p;
        p.name = QString::fromLatin1(kLenders[b.rowid % static_cast<qint64>(std::size(kLenders))]);
        p.addr1 = QStringLiteral("PO BOX %1").arg(1000 + b.rowid % 900);
        p.city = QStringLiteral("HARRISBURG");
        p.state = QStringLiteral("PA");
        p.zip = QStringLiteral("17109");
        return p;
    }
    // The owner as typed into the payor boxes; the city box holds 25 characters.
    return {b.bill.name.trimmed(), b.addr1.trimmed(), b.addr2.trimmed(), b.city.trimmed().left(25),
            b.state.trimmed(), b.zip.trimmed(), b.zip2.trimmed()};
}

Receipt &Season::take(int index, const QDate &received, Selection sel, bool paidInFullRefund)
{
    Bill &b = bills_[static_cast<size_t>(index)];
    const PayPeriods periods = payPeriodsFor(received, s_);
    const AmountsDue due = amountsDue(b.bill.amounts, periods);
    const InstallmentsDue inst = installmentsDue(received, b.bill, s_);
    Receipt r;
    r.bill = index;
    r.received = received;
    // Mail is entered on the day it arrives or a day or two later.
    r.entered = received.addDays(rng_.between(0, 2));
    r.selection = sel;
    r.paidInFullRefund = paidInFullRefund;
    r.lines = receiptLinesFor(b.bill, due, inst, periods, sel, paidInFullRefund);
    const bool lender = rng_.percent(6);
    r.payor = payorFor(b, lender);
    r.bankFlag = lender && rng_.percent(50) ? 'B' : 'T';
    const int kind = static_cast<int>(rng_.below(100));
    if (kind < 9 && !lender) r.check = QStringLiteral("CASH");
    else if (kind < 17 && !lender) r.check = QStringLiteral("MONEY ORDER %1").arg(rng_.between(10000000, 99999999));
    else r.check = QStringLiteral("CHECK # %1").arg(++checkNo_);
    receipts_.push_back(r);
    return receipts_.back();
}

// The amount tendered: mostly exact, a few within the tolerance either way,
// a few far enough over to be refunded to one or two payees.
void Season::tender(Receipt &r)
{
    const Bill &b = bills_[static_cast<size_t>(r.bill)];
    const int kind = static_cast<int>(rng_.below(1000));
    const qint64 toleranceCents = std::max<qint64>(1, s_.tolerance.raw() / 100);
    if (kind < 20) {
        r.overage = Money::fromCents(rng_.between(1, toleranceCents));
    } else if (kind < 30 && r.lines.cash() > s_.tolerance) {
        r.overage = -Money::fromCents(rng_.between(1, toleranceCents));
    } else if (kind < 40) {
        r.refund = Money::fromCents(toleranceCents + rng_.between(100, 30000));
        const Payee payor = r.payor;
        const QString reason = QString::fromLatin1(rng_.pick(kRefundReasons));
        if (rng_.percent(70)) {
            r.refunds.append({r.refund, payor, reason});
        } else {
            // Part back to the payor, the rest to the owner.
            const Money first = Money::fromCents(r.refund.raw() / 100 / 2);
            r.refunds.append({first, payor, reason});
            r.refunds.append({r.refund - first, payorFor(b, false), reason});
        }
    }
}

// The bill's pay flags as the accepted payment sets them.
void Season::book(Bill &b, const Receipt &r)
{
    if (r.paidInFullRefund) return;
    const Selection &s = r.selection;
    if (s.body[County]) b.bill.cPayFlag = QString(r.lines.cPayFlag);
    if (s.body[Municipal]) b.bill.tPayFlag = QString(r.lines.tPayFlag);
    if (s.body[School]) b.bill.sPayFlag = QString(r.lines.sPayFlag);
    for (int n = 0; n < kInstallments; ++n)
        if (s.inst[n]) b.bill.instFlag[n] = QString(r.lines.payFlag[n]);
    b.flagsChanged = true;
}

// About one receipt in a hundred is voided within two weeks; most of those
// are entered again on the day of the void.
void Season::maybeVoid(size_t receipt)
{
    if (!rng_.percent(1) || rng_.percent(15)) return;
    Receipt &r = receipts_[receipt];
    r.voided = r.entered.addDays(rng_.between(1, 14));
    r.reason = QString::fromLatin1(rng_.pick(kVoidReasons));
    Bill &b = bills_[static_cast<size_t>(r.bill)];
    // The flags of the parts this receipt paid go back to unpaid.
    if (r.lines.cPayFlag != ' ') b.bill.cPayFlag = kBlank;
    if (r.lines.tPayFlag != ' ') b.bill.tPayFlag = kBlank;
    if (r.lines.sPayFlag != ' ') b.bill.sPayFlag = kBlank;
    b.flagsChanged = true;
    if (!rng_.percent(60)) return;
    const QDate again = r.voided;
    const QDate received = r.received;
    const Selection sel = r.selection;
    Receipt &redo = take(r.bill, received, sel);
    redo.entered = again;
    book(b, redo);
}

void Season::payBill(int index, double paidFraction)
{
    if (static_cast<double>(rng_.below(1000000)) >= paidFraction * 1000000.0) return;
    Bill &b = bills_[static_cast<size_t>(index)];
    const int year = QString::fromLatin1(kTaxYear).toInt();
    const QDate mail(year, 3, 1), yearEnd(year, 12, 31);
    const QDate spring = receivedIn(rng_, mail, *s_.discDate, *s_.penDate, yearEnd);
    const QDate fall = receivedIn(rng_, QDate(year, 7, 1), *s_.lateDiscDate, *s_.latePenDate, yearEnd);

    const auto pay = [&](const QDate &received, Selection sel) {
        take(index, received, sel);
        Receipt &r = receipts_.back();
        tender(r);
        book(b, r);
        if (!sel.anyInstallment()) maybeVoid(receipts_.size() - 1);
    };

    const int kind = static_cast<int>(rng_.below(100));
    if (kind < 12) {
        // Everything at once in the spring.
        Selection all;
        all.body = {true, true, true};
        pay(spring, all);
    } else if (kind < 92) {
        // The county and municipal bill in the spring, the school bill in the fall.
        Selection ct;
        ct.body = {true, true, false};
        pay(spring, ct);
        if (rng_.percent(94)) {
            Selection sc;
            sc.body = {false, false, true};
            pay(fall, sc);
        }
    } else {
        // The county part, then one to three installments around their due dates.
        Selection c;
        c.body = {true, false, false};
        pay(spring, c);
        const int count = static_cast<int>(rng_.between(1, kInstallments));
        for (int n = 0; n < count; ++n) {
            const QDate due = *s_.installmentDue[n];
            const QDate received = rng_.percent(88) ? dayBetween(rng_, due.addDays(-30), due)
                                                    : dayBetween(rng_, due.addDays(1), due.addDays(30));
            Selection inst;
            inst.body = {false, true, false};
            inst.inst[n] = true;
            pay(received, inst);
        }
    }

    // A bill paid twice over: the second payment is taken as a refund.
    const bool paidInFull = !b.bill.cPayFlag.trimmed().isEmpty() && !b.bill.tPayFlag.trimmed().isEmpty()
                            && b.bill.tPayFlag != QLatin1String("I") && !b.bill.sPayFlag.trimmed().isEmpty();
    if (paidInFull && rng_.percent(2)) {
        Selection all;
        all.body = {true, true, true};
        Receipt &r = take(index, std::min(fall.addDays(rng_.between(10, 40)), yearEnd), all, true);
        r.refund = Money::fromCents(rng_.between(5000, 250000));
        r.refunds.append({r.refund, r.payor, QString::fromLatin1(kRefundReasons[1])});
    }
}

QVariant flag(QChar c) { return QString(c); }

QStringList receiptColumns()
{
    QStringList columns = {"Control", "BillNo", "AdjNo", "Recnum", "Name", "Map3", "Map4", "Map5", "RDate"};
    columns << Funds::columns();
    columns << QStringList{"Overage", "Refund", "Payor", "PAddr1", "PAddr2", "PCity", "PState", "PZipCode",
                           "PZipCode2", "Checknum", "CPayFlag", "TPayFlag", "SPayFlag", "CDisbNum", "TDisbNum",
                           "SDisbNum", "Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2",
                           "PenPayment3", "Pay1Flag", "Pay2Flag", "Pay3Flag", "BankFlag", "VDate"};
    return columns;
}

QVariantList receiptValues(const Receipt &r, const Bill &b)
{
    QVariantList v;
    v << b.bill.control << b.bill.billNo << 0 << r.recnum << b.bill.name << b.bill.map3 << b.bill.map4
      << b.bill.map5 << toIsoDate(r.received);
    for (const Money &m : r.lines.amounts.values) v << m.toDb();
    v << r.overage.toDb() << r.refund.toDb() << r.payor.name << r.payor.addr1 << r.payor.addr2 << r.payor.city
      << r.payor.state << r.payor.zip << r.payor.zip2 << r.check << flag(r.lines.cPayFlag) << flag(r.lines.tPayFlag)
      << flag(r.lines.sPayFlag) << kNotDistributed << kNotDistributed << kNotDistributed;
    for (const Money &m : r.lines.payment) v << m.toDb();
    for (const Money &m : r.lines.penPayment) v << m.toDb();
    for (QChar f : r.lines.payFlag) v << flag(f);
    // VDate stays NULL until a void stamps it.
    v << flag(r.bankFlag) << (r.voided.isValid() ? QVariant(toIsoDate(r.voided)) : QVariant());
    return v;
}

QStringList voidColumns()
{
    QStringList columns = {"Control", "BillNo", "AdjNo", "Recnum", "Name", "Map3", "Map4", "Map5", "RDate"};
    columns << Funds::columns() << Funds::installmentColumns();
    columns << QStringList{"Overage", "Refund", "Payor", "PAddr1", "PAddr2", "PCity", "PState", "PZipCode",
                           "PZipCode2", "Checknum", "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag",
                           "Pay3Flag", "RCDisbNum", "RTDisbNum", "RSDisbNum", "VDate", "Reason", "CDisbNum",
                           "TDisbNum", "SDisbNum", "SysDate", "BankFlag"};
    return columns;
}

// The receipt with every amount negated, as the void window writes it.
QVariantList voidValues(const Receipt &r, const Bill &b)
{
    QVariantList v;
    v << b.bill.control << b.bill.billNo << 0 << r.recnum << b.bill.name << b.bill.map3 << b.bill.map4
      << b.bill.map5 << toIsoDate(r.received);
    for (const Money &m : r.lines.amounts.values) v << (-m).toDb();
    for (const Money &m : r.lines.payment) v << (-m).toDb();
    for (const Money &m : r.lines.penPayment) v << (-m).toDb();
    v << (-r.overage).toDb() << (-r.refund).toDb() << r.payor.name << r.payor.addr1 << r.payor.addr2
      << r.payor.city << r.payor.state << r.payor.zip << r.payor.zip2 << r.check << flag(r.lines.cPayFlag)
      << flag(r.lines.tPayFlag) << flag(r.lines.sPayFlag);
    for (QChar f : r.lines.payFlag) v << flag(f);
    v << kNotDistributed << kNotDistributed << kNotDistributed << toIsoDate(r.voided) << r.reason
      << kNotDistributed << kNotDistributed << kNotDistributed << toIsoDate(r.voided) << flag(r.bankFlag);
    return v;
}

QStringList refundColumns()
{
    return {"Control", "BillNo", "AdjNo", "RecNum", "RecNumID", "Map3", "Map4", "Map5", "Name", "Addr1", "Addr2",
            "City", "State", "ZipCode", "ZipCode2", "Desc1", "Refund", "DisbNum", "RDate", "VDate"};
}

void addBankFlag(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    // The same column the program's start-up upgrade adds.
    if (!q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN BankFlag TEXT CHECK (length(BankFlag) <= 1)").arg(table)))
        throw DbError(q.lastError().text().toStdString());
}

} // namespace

void writePayments(const QSqlDatabase &db, double paidFraction)
{
    if (!(paidFraction >= 0.0 && paidFraction <= 1.0)) throw DbError("The paid share must be from 0 to 1");
    addBankFlag(db, QStringLiteral("TCReceipt"));
    addBankFlag(db, QStringLiteral("TCVoidReceipt"));

    const PaymentSettings settings = readSettings(db);
    if (!settings.discDate || !settings.penDate || !settings.lateDiscDate || !settings.latePenDate
        || !settings.installmentDue[0] || !settings.installmentDue[1] || !settings.installmentDue[2])
        throw DbError("The collector's billing dates are incomplete");
    std::vector<Bill> bills = readBills(db);
    Season season(bills, settings);
    for (int i = 0; i < static_cast<int>(bills.size()); ++i) season.payBill(i, paidFraction);
    std::vector<Receipt> &receipts = season.receipts();

    // Receipt numbers run in the order of entry: the day, then the running number.
    std::vector<size_t> order(receipts.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return receipts[a].entered < receipts[b].entered; });
    QSqlQuery counter(db);
    if (!counter.exec(QStringLiteral("SELECT ReceiptNum FROM TCReceiptNum")) || !counter.next())
        throw DbError("The receipt counter (TCReceiptNum) has no row");
    qint64 running = counter.value(0).toLongLong();
    counter.finish();
    std::map<QDate, int> perDay;
    for (size_t i : order) {
        if (++perDay[receipts[i].entered] > 9999) throw DbError("More than 9999 receipts on one day");
        receipts[i].recnum = receiptNumber(receipts[i].entered, running++);
    }

    RowWriter receiptRows(db, "TCReceipt", receiptColumns());
    RowWriter voidRows(db, "TCVoidReceipt", voidColumns());
    RowWriter refundRows(db, "TCRefund", refundColumns());
    const QString refundId = QString::fromLatin1(kTaxYear) + QStringLiteral("00");
    for (size_t i : order) {
        const Receipt &r = receipts[i];
        const Bill &b = bills[static_cast<size_t>(r.bill)];
        receiptRows.write(receiptValues(r, b));
        int id = 0;
        for (const RefundRow &f : r.refunds)
            refundRows.write({b.bill.control, b.bill.billNo, 0, r.recnum, ++id, b.bill.map3, b.bill.map4,
                              b.bill.map5, f.payee.name, f.payee.addr1, f.payee.addr2, f.payee.city, f.payee.state,
                              f.payee.zip, f.payee.zip2, f.reason, f.amount.toDb(), refundId,
                              toIsoDate(r.entered),
                              r.voided.isValid() ? QVariant(toIsoDate(r.voided)) : QVariant()});
        if (r.voided.isValid()) voidRows.write(voidValues(r, b));
    }

    QSqlQuery flags(db);
    if (!flags.prepare(QStringLiteral("UPDATE TCMaster SET CPayFlag = ?, TPayFlag = ?, SPayFlag = ?, Pay1Flag = ?, "
                                      "Pay2Flag = ?, Pay3Flag = ? WHERE rowid = ?")))
        throw DbError(flags.lastError().text().toStdString());
    const auto stored = [](const QString &f) { return f.isEmpty() ? kBlank : f; };
    for (const Bill &b : bills) {
        if (!b.flagsChanged) continue;
        flags.addBindValue(stored(b.bill.cPayFlag));
        flags.addBindValue(stored(b.bill.tPayFlag));
        flags.addBindValue(stored(b.bill.sPayFlag));
        for (const QString &f : b.bill.instFlag) flags.addBindValue(stored(f));
        flags.addBindValue(b.rowid);
        if (!flags.exec()) throw DbError(flags.lastError().text().toStdString());
    }
    QSqlQuery next(db);
    next.prepare(QStringLiteral("UPDATE TCReceiptNum SET ReceiptNum = ?"));
    next.addBindValue(running);
    if (!next.exec()) throw DbError(next.lastError().text().toStdString());
}

} // namespace sampledb
