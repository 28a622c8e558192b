#include "mortgageimport.h"

#include "billrow.h"
#include "format.h"
#include "payment_engine.h"

using namespace payment;

namespace {
constexpr int kPayorStart = 26; // 0-based: column 27
constexpr int kPayorWidth = 30;

bool allDigits(const QString &s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

MortgageLine readLine(int number, const QString &raw)
{
    MortgageLine l;
    l.number = number;
    l.raw = raw;
    if (raw.size() < kPayorStart || raw.size() > kPayorStart + kPayorWidth) return l;
    for (QChar c : raw)
        if (c.unicode() < 0x20) return l; // a stray line feed or tab would land on the receipt
    const QString amount = raw.mid(11, 9).trimmed();
    if (!allDigits(amount)) return l;
    l.control = raw.left(6);
    l.billNo = FormatRightJustified(raw.mid(6, 5).trimmed(), QStringLiteral("####0"));
    bool ok = false;
    const qint64 cents = amount.toLongLong(&ok);
    // Nine digits of cents stay well below what the payment window takes; a line past it is not read.
    if (!ok || !typedAmountFits(Money::fromCents(cents))) return l;
    l.amount = Money::fromCents(cents);
    l.checkNum = raw.mid(20, 6).leftJustified(10, ' ');
    l.payor = raw.mid(kPayorStart).leftJustified(50, ' ');
    l.readable = true;
    return l;
}
} // namespace

QList<MortgageLine> readMortgageFile(const QByteArray &data)
{
    const QString text = QString::fromLatin1(data);
    QList<MortgageLine> lines;
    qsizetype from = 0;
    int number = 0;
    while (from < text.size()) {
        // A line ends at its line feed, with the carriage return before it
        // or without (a file written with Unix line ends).
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        const bool last = end < 0;
        if (last) end = text.size();
        qsizetype length = end - from;
        if (!last && length > 0 && text.at(end - 1) == QLatin1Char('\r')) --length;
        lines.append(readLine(++number, text.mid(from, length)));
        from = last ? end : end + 1;
    }
    return lines;
}

MortgageResult importMortgageLine(const MortgageLine &line, const PaymentSettings &settings, const QDate &received)
{
    MortgageResult r;
    if (!line.readable) return r;
    const BillLookupResult found = CurrentBillRow(line.billNo);
    if (found.status == BillLookup::IncompleteAdjustment) {
        r.outcome = MortgageOutcome::IncompleteAdjustment;
        return r;
    }
    if (found.status == BillLookup::IncompleteAddress) {
        r.outcome = MortgageOutcome::IncompleteAddress;
        return r;
    }
    if (!found.found()) return r;
    r.bill = found.row;
    // The control number of the bill's current version, blanks and case counting.
    if (found.row.text(QStringLiteral("Control")) != line.control) return r;

    // A bill paid, partly paid or exonerated is listed as it stands. That it
    // is still unpaid when written is settled again inside the payment's own
    // transaction (unpaidOnly): a window may pay it between here and there.
    const BillForPayment bill = billForPayment(found.row);
    for (const QString *flag : {&bill.cPayFlag, &bill.tPayFlag, &bill.instFlag[0], &bill.instFlag[1], &bill.instFlag[2]})
        if (!flag->isEmpty()) return r;
    for (const QChar period : {QChar('D'), QChar('F'), QChar('P')}) {
        const PayPeriods periods{period, period, period};
        const AmountsDue due = amountsDue(bill.amounts, periods);
        if (due.bodyTotal[County] + due.bodyTotal[Municipal] != line.amount) continue;

        Selection s;
        s.body = {true, true, false};
        const InstallmentsDue inst = installmentsDue(received, bill, settings);
        PaymentRequest req = requestForBill(bill);
        req.received = received;
        req.entered = received;
        req.selection = s;
        req.lines = receiptLinesFor(bill, due, inst, periods, s, false);
        req.tendered = line.amount;
        req.payor = line.payor.trimmed();
        req.checkText = line.checkNum.trimmed();
        req.unpaidOnly = true;
        const AcceptResult accepted = acceptPayment(req);
        if (accepted.paidMeanwhile) return r; // a paid bill goes on the exception list
        if (!accepted.ok()) {
            r.error = accepted.error;
            return r;
        }
        r.outcome = MortgageOutcome::Posted;
        r.recnum = accepted.recnum;
        r.period = period;
        return r;
    }
    return r;
}

QString mortgageExceptionHeading()
{
    return QStringLiteral("Control #   Bill #          Amount                 Payor                   Check #");
}

QString mortgageExceptionLine(const MortgageLine &l)
{
    if (!l.readable) return QStringLiteral(" Line %1 cannot be read: ").arg(l.number) + l.raw;
    const QString five(5, ' ');
    return QStringLiteral(" ") + l.control + five + l.billNo + QString(4, ' ')
           + FormatRightJustified(l.amount, QStringLiteral("$#,###,###.00")) + five + l.payor + five + l.checkNum;
}
