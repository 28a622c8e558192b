#include "samplepayments.h"

#include <algorithm>
#include <vector>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include "bulkstatement.h"
#include "db.h"
#include "format.h"
#include "payment_engine.h"
#include "samplerandom.h"
#include "sampleyear.h"
#include "void_engine.h"

namespace sampledb {

namespace {

using namespace payment;

const std::uint64_t kSeed = 0x9A1D5EA5050A1E55ULL;

const char *const kLenders[] = {"FIRST KEYSTONE MORTGAGE CO", "SUSQUEHANNA VALLEY BANK ESCROW",
                                "PELLISFORD NATIONAL BANK", "CORELOGIC TAX SERVICES"};
const char *const kVoidReasons[] = {"CHECK RETURNED NSF", "ENTERED ON WRONG BILL", "WRONG DATE RECEIVED",
                                    "PAYMENT ENTERED TWICE", "TAXPAYER STOPPED PAYMENT ON CHECK"};
const char *const kRefundReasons[] = {"OVERPAYMENT", "PAID TWICE", "OVERPAYMENT BY MORTGAGE COMPANY",
                                      "PAID BY TAXPAYER AND BANK"};

struct Bill {
    BillForPayment bill; // its pay flags as they stand, trimmed
    QString addr1, addr2, city, state, zip, zip2;
    qint64 rowid = 0;
};

struct Payee {
    QString name, addr1, addr2, city, state, zip, zip2;
};

// What the amount tendered will be, drawn when the season is planned and
// worked out on the amount due when the payment is booked.
struct TenderPlan {
    int kind = 1000;         // below 20 overage, below 30 underage, below 40 refund, else exact
    qint64 withinTolerance = 0; // cents, from 1 up to the tolerance
    qint64 beyondTolerance = 0; // cents past the tolerance of a refund
    bool splitRefund = false;   // part back to the payor, the rest to the owner
    QString reason;
};

struct Event {
    enum Kind { Pay, Void, PaidInFullRefund } kind = Pay;
    int bill = 0;
    QDate received, entered;
    Selection selection;
    Payee payor;
    QString check;
    QChar bankFlag = 'T';
    TenderPlan tender;
    Money refund;            // PaidInFullRefund: the whole amount received, refunded
    QString reason;          // Void
    int target = -1;         // Void: the payment voided; a re-entry: its void
    QString recnum;          // once booked
    bool done = false;       // booked (or, for a void, written)
};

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

std::vector<Bill> readBills()
{
    QStringList columns = {"rowid", "BillNo", "Control", "Name", "Map3", "Map4", "Map5",
                           "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2"};
    columns << Funds::columns() << Funds::installmentColumns();
    // Exonerated and non-taxable bills take no payment.
    BulkStatement q(QStringLiteral("SELECT %1 FROM TCMaster WHERE CPayFlag <> 'X' ORDER BY BillNo")
                        .arg(columns.join(QStringLiteral(", "))));
    std::vector<Bill> bills;
    while (q.next()) {
        Bill b;
        b.rowid = q.int64(0);
        b.bill.billNo = q.text(1);
        b.bill.control = q.text(2);
        b.bill.name = q.text(3);
        b.bill.map3 = q.text(4);
        b.bill.map4 = q.text(5);
        b.bill.map5 = q.text(6);
        b.addr1 = q.text(7);
        b.addr2 = q.text(8);
        b.city = q.text(9);
        b.state = q.text(10);
        b.zip = q.text(11);
        b.zip2 = q.text(12);
        for (int i = 0; i < 27; ++i) b.bill.amounts[i] = q.money(13 + i);
        for (int n = 0; n < kInstallments; ++n) {
            b.bill.installment[n] = q.money(40 + n);
            b.bill.penInstallment[n] = q.money(43 + n);
        }
        bills.push_back(b);
    }
    return bills;
}

// The season as the collector's office lives it: who pays what and when,
// planned bill by bill, then booked in the order the payments were entered.
class Season {
public:
    Season(std::vector<Bill> &bills, const PaymentSettings &s) : bills_(bills), s_(s), rng_(kSeed) {}

    void planBill(int index, double paidFraction);
    void book();

private:
    Event &plan(int index, const QDate &received, Selection sel, Event::Kind kind = Event::Pay);
    void planTender(Event &e);
    void maybeVoid(size_t payment);
    Payee payorFor(const Bill &b, bool lender) const;

    void bookPayment(Event &e);
    void bookVoid(Event &e);
    void writeRefund(const Event &e, int id, Money amount, const Payee &payee, const QString &reason);
    void readFlags(Bill &b);

    std::vector<Bill> &bills_;
    const PaymentSettings &s_;
    SplitMix64 rng_;
    std::vector<Event> events_;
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

Event &Season::plan(int index, const QDate &received, Selection sel, Event::Kind kind)
{
    const Bill &b = bills_[static_cast<size_t>(index)];
    Event e;
    e.kind = kind;
    e.bill = index;
    e.received = received;
    // Mail is entered on the day it arrives or a day or two later.
    e.entered = received.addDays(rng_.between(0, 2));
    e.selection = sel;
    const bool lender = rng_.percent(6);
    e.payor = payorFor(b, lender);
    e.bankFlag = lender && rng_.percent(50) ? 'B' : 'T';
    const int kind100 = static_cast<int>(rng_.below(100));
    if (kind100 < 9 && !lender) e.check = QStringLiteral("CASH");
    else if (kind100 < 17 && !lender) e.check = QStringLiteral("MONEY ORDER %1").arg(rng_.between(10000000, 99999999));
    else e.check = QStringLiteral("CHECK # %1").arg(++checkNo_);
    events_.push_back(e);
    return events_.back();
}

// The amount tendered: mostly exact, a few within the tolerance either way,
// a few far enough over to be refunded to one or two payees.
void Season::planTender(Event &e)
{
    const qint64 toleranceCents = std::max<qint64>(1, s_.tolerance.raw() / 100);
    e.tender.kind = static_cast<int>(rng_.below(1000));
    e.tender.withinTolerance = rng_.between(1, toleranceCents);
    if (e.tender.kind >= 30 && e.tender.kind < 40) {
        e.tender.beyondTolerance = toleranceCents + rng_.between(100, 30000);
        e.tender.reason = QString::fromLatin1(rng_.pick(kRefundReasons));
        e.tender.splitRefund = !rng_.percent(70);
    }
}

// About one payment in a hundred is voided within two weeks; most of those
// are entered again on the day of the void, as received.
void Season::maybeVoid(size_t payment)
{
    if (!rng_.percent(1) || rng_.percent(15)) return;
    const Event paid = events_[payment];
    Event v;
    v.kind = Event::Void;
    v.bill = paid.bill;
    v.entered = paid.entered.addDays(rng_.between(1, 14));
    v.reason = QString::fromLatin1(rng_.pick(kVoidReasons));
    v.target = int(payment);
    events_.push_back(v);
    const int voidEvent = int(events_.size()) - 1;
    if (!rng_.percent(60)) return;
    Event &again = plan(paid.bill, paid.received, paid.selection);
    again.entered = events_[size_t(voidEvent)].entered;
    again.target = voidEvent;
}

void Season::planBill(int index, double paidFraction)
{
    if (static_cast<double>(rng_.below(1000000)) >= paidFraction * 1000000.0) return;
    const int year = QString::fromLatin1(kTaxYear).toInt();
    const QDate mail(year, 3, 1), yearEnd(year, 12, 31);
    const QDate spring = receivedIn(rng_, mail, *s_.discDate, *s_.penDate, yearEnd);
    const QDate fall = receivedIn(rng_, QDate(year, 7, 1), *s_.lateDiscDate, *s_.latePenDate, yearEnd);
    QDate lastReceived, lastEntered;

    const auto pay = [&](const QDate &received, Selection sel) {
        Event &e = plan(index, received, sel);
        // One bill's payments are entered in the order they came.
        if (lastEntered.isValid() && e.entered < lastEntered) e.entered = lastEntered;
        if (!lastReceived.isValid() || lastReceived < e.received) lastReceived = e.received;
        lastEntered = e.entered;
        planTender(e);
        if (!sel.anyInstallment()) maybeVoid(events_.size() - 1);
    };
    const Body installmentBody = editionRules(s_.edition).installmentBody;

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
        // The other parts at once, then one to three installments of the
        // edition's installment part around their due dates.
        Selection rest;
        rest.body = {true, installmentBody != Municipal, installmentBody != School};
        pay(spring, rest);
        const int count = static_cast<int>(rng_.between(1, kInstallments));
        for (int n = 0; n < count; ++n) {
            const QDate due = *s_.installmentDue[n];
            const QDate received = rng_.percent(88) ? dayBetween(rng_, due.addDays(-30), due)
                                                    : dayBetween(rng_, due.addDays(1), due.addDays(30));
            Selection inst;
            inst.body[installmentBody] = true;
            inst.inst[n] = true;
            pay(std::min(received, yearEnd), inst);
        }
    }

    // Now and then a bill paid in full is paid again: the second payment is
    // taken as a refund, once the bill is in fact paid in full.
    if (rng_.percent(2)) {
        Selection all;
        all.body = {true, true, true};
        Event &e = plan(index, std::min(fall.addDays(rng_.between(10, 40)), yearEnd), all, Event::PaidInFullRefund);
        // Never received nor entered before the payments it comes after.
        if (lastReceived.isValid() && e.received < lastReceived) {
            e.entered = e.entered.addDays(e.received.daysTo(lastReceived));
            e.received = lastReceived;
        }
        if (e.entered < lastEntered) e.entered = lastEntered;
        e.refund = Money::fromCents(rng_.between(5000, 250000));
    }
}

void Season::readFlags(Bill &b)
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag "
                                          "FROM TCMaster WHERE BillNo = ?"),
                           {b.bill.billNo});
    if (!q.next()) throw DbError("A sample bill is gone");
    b.bill.cPayFlag = q.value(0).toString().trimmed();
    b.bill.tPayFlag = q.value(1).toString().trimmed();
    b.bill.sPayFlag = q.value(2).toString().trimmed();
    for (int n = 0; n < kInstallments; ++n) b.bill.instFlag[n] = q.value(3 + n).toString().trimmed();
}

void Season::writeRefund(const Event &e, int id, Money amount, const Payee &payee, const QString &reason)
{
    const Bill &b = bills_[static_cast<size_t>(e.bill)];
    executePrepared(QStringLiteral("INSERT INTO TCRefund (Control, BillNo, AdjNo, RecNum, RecNumID, Map3, Map4, Map5, "
                                   "Name, Addr1, Addr2, City, State, ZipCode, ZipCode2, Desc1, Refund, DisbNum, RDate) "
                                   "VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {b.bill.control, b.bill.billNo, e.recnum, id, b.bill.map3, b.bill.map4, b.bill.map5, payee.name,
                     payee.addr1, payee.addr2, payee.city, payee.state, payee.zip, payee.zip2, reason, amount.toDb(),
                     QString::fromLatin1(kTaxYear) + QStringLiteral("00"), toIsoDate(e.entered)});
}

void Season::bookPayment(Event &e)
{
    Bill &b = bills_[static_cast<size_t>(e.bill)];
    const bool refundOnPaid = e.kind == Event::PaidInFullRefund;
    if (refundOnPaid) {
        const Body installmentBody = editionRules(s_.edition).installmentBody;
        const QString &instFlag = installmentBody == School ? b.bill.sPayFlag : b.bill.tPayFlag;
        if (b.bill.cPayFlag.isEmpty() || b.bill.tPayFlag.isEmpty() || b.bill.sPayFlag.isEmpty()
            || instFlag == QLatin1String("I"))
            return; // not paid in full when it came: no second payment
    }
    const PayPeriods periods = payPeriodsFor(e.received, s_);
    const AmountsDue due = amountsDue(b.bill.amounts, periods);
    const InstallmentsDue inst = installmentsDue(e.received, b.bill, s_);
    // What the window lets the collector tick now; a payment the bill no
    // longer takes is not made.
    const Selection sel = afterChange(e.selection, Box::County, inst);
    if (sel != e.selection) return;

    PaymentRequest r = requestForBill(b.bill);
    r.received = e.received;
    r.entered = e.entered;
    r.selection = sel;
    r.lines = receiptLinesFor(b.bill, due, inst, periods, sel, refundOnPaid);
    r.payor = e.payor.name;
    r.payorAddr1 = e.payor.addr1;
    r.payorAddr2 = e.payor.addr2;
    r.payorCity = e.payor.city;
    r.payorState = e.payor.state;
    r.payorZip = e.payor.zip;
    r.payorZip2 = e.payor.zip2;
    r.checkText = e.check;
    r.bankFlag = e.bankFlag;
    r.edition = s_.edition;
    r.paidInFullRefund = refundOnPaid;
    QList<std::pair<Money, Payee>> refunds;
    QString reason = QString::fromLatin1(kRefundReasons[1]);
    if (refundOnPaid) {
        r.tendered = r.refund = e.refund;
        refunds.append({e.refund, e.payor});
    } else {
        const Money cash = r.lines.cash();
        if (cash <= Money()) return; // nothing owed: no payment
        const TenderPlan &t = e.tender;
        if (t.kind < 20) {
            r.overage = Money::fromCents(t.withinTolerance);
        } else if (t.kind < 30 && cash > s_.tolerance) {
            r.overage = -Money::fromCents(t.withinTolerance);
        } else if (t.kind >= 30 && t.kind < 40) {
            r.refund = Money::fromCents(t.beyondTolerance);
            reason = t.reason;
            if (!t.splitRefund) {
                refunds.append({r.refund, e.payor});
            } else {
                const Money first = Money::fromCents(r.refund.raw() / 100 / 2);
                refunds.append({first, e.payor});
                refunds.append({r.refund - first, payorFor(b, false)});
            }
        }
        r.tendered = cash + r.overage + r.refund;
    }

    const AcceptResult accepted = acceptPayment(r);
    if (!accepted.ok()) throw DbError(QStringLiteral("Bill %1: %2").arg(b.bill.billNo, accepted.error).toStdString());
    e.recnum = accepted.recnum;
    e.done = true;
    int id = 0;
    for (const auto &[amount, payee] : refunds) writeRefund(e, ++id, amount, payee, reason);

    // The bill's flags as the accept set them.
    if (refundOnPaid) return;
    if (sel.body[County]) b.bill.cPayFlag = QString(r.lines.cPayFlag).trimmed();
    if (sel.body[Municipal]) b.bill.tPayFlag = QString(r.lines.tPayFlag).trimmed();
    if (sel.body[School]) b.bill.sPayFlag = QString(r.lines.sPayFlag).trimmed();
    for (int n = 0; n < kInstallments; ++n)
        if (sel.inst[n]) b.bill.instFlag[n] = QString(r.lines.payFlag[n]).trimmed();
}

void Season::bookVoid(Event &e)
{
    const Event &paid = events_[size_t(e.target)];
    if (!paid.done) return;
    voiding::VoidRequest v;
    v.recnum = paid.recnum;
    v.reason = e.reason;
    v.voidDate = e.entered;
    v.entered = e.entered;
    v.currentTaxYear = QString::fromLatin1(kTaxYear);
    // The school edition's void deletes the receipt's undistributed refunds.
    v.refunds = s_.edition == Edition::School ? voiding::UndistributedRefunds::Delete
                                              : voiding::UndistributedRefunds::Stamp;
    const voiding::VoidResult result = voiding::voidReceipt(v);
    if (!result.ok()) throw DbError(QStringLiteral("Void of %1: %2").arg(paid.recnum, result.error).toStdString());
    e.done = true;
    readFlags(bills_[static_cast<size_t>(e.bill)]);
}

void Season::book()
{
    // In the order of entry; one day's in the order they were planned, so a
    // void comes before the payment entered again after it.
    std::vector<size_t> order(events_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return events_[a].entered < events_[b].entered; });
    for (size_t i : order) {
        Event &e = events_[i];
        if (e.kind == Event::Void) {
            bookVoid(e);
            continue;
        }
        // A payment entered again after its void only when the void was made.
        if (e.target >= 0 && !events_[size_t(e.target)].done) continue;
        bookPayment(e);
    }
}

} // namespace

void addBankFlagColumns(const QSqlDatabase &db)
{
    for (const char *table : {"TCReceipt", "TCVoidReceipt"}) {
        QSqlQuery q(db);
        // The same column the program's start-up upgrade adds.
        if (!q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN BankFlag TEXT CHECK (length(BankFlag) <= 1)")
                        .arg(QString::fromLatin1(table))))
            throw DbError(q.lastError().text().toStdString());
    }
}

void writePayments(double paidFraction, Edition edition)
{
    if (!(paidFraction >= 0.0 && paidFraction <= 1.0)) throw DbError("The paid share must be from 0 to 1");
    const PaymentSettings settings = loadPaymentSettings(edition);
    if (!settings.discDate || !settings.penDate || !settings.lateDiscDate || !settings.latePenDate
        || !settings.installmentDue[0] || !settings.installmentDue[1] || !settings.installmentDue[2])
        throw DbError("The collector's billing dates are incomplete");
    std::vector<Bill> bills = readBills();
    Season season(bills, settings);
    for (int i = 0; i < static_cast<int>(bills.size()); ++i) season.planBill(i, paidFraction);
    season.book();
}

} // namespace sampledb
