// The payment history of a bill with ten receipts: payments in every period,
// installments, refunds, overages and voids. Budget: under 5 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include "db.h"
#include "money.h"
#include "paymentinfo.h"
#include "sampledb.h"

namespace {
// Amounts are given in cents and stored in the database form Money gives them.
QVariant cents(qint64 c) { return Money::fromCents(c).toDb(); }

// Every receipt belongs to bill '   42', dated 2015-03-05, with the same amounts; only the three
// flags, the refund and the overage vary. Recnum is 20150305 plus n in four digits, e.g. n = 7
// gives 201503050007.
void insertReceipt(int n, const QString &cFlag, const QString &tFlag, const QString &sFlag, qint64 refund,
                   qint64 overage)
{
    ExecuteSQL("INSERT INTO TCReceipt (BillNo, Recnum, RDate, Payor, Checknum, CPayFlag, TPayFlag, SPayFlag, "
               "Pay1Flag, Pay2Flag, County, DCounty, Library, Twp, PTwp, School, Sch1Face, Payment1, Payment2, "
               "PenPayment2, Refund, Overage) VALUES (?, ?, '2015-03-05', 'JANE DOE', '1001', ?, ?, ?, 'F', 'P', "
               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {"   42", QStringLiteral("20150305%1").arg(n, 4, 10, QLatin1Char('0')), cFlag, tFlag, sFlag,
                cents(123456), cents(-2469), cents(10000), cents(50000), cents(1000), cents(250000), cents(3000),
                cents(25000), cents(25000), cents(1000), cents(refund), cents(overage)});
}
} // namespace

static void BM_PaymentHistoryOfTenReceipts(benchmark::State &state)
{
    // The database lives in this folder, which is removed when the function returns, after the
    // close below.
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.db");
    QString error;
    if (!sampledb::createSchema(path, &error) || !DbConnection::openFile(path, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // Indexed by n % 5: receipts 1 to 10 get F, P, I, blank, D, F, P, I, blank, D.
    const char *flags[] = {"D", "F", "P", "I", " "};
    for (int n = 1; n <= 10; ++n) {
        const QString flag = QString::fromLatin1(flags[n % 5]);
        insertReceipt(n, flag, flag, n % 2 ? QStringLiteral("I") : flag, n % 3 == 0 ? 2500 : 0,
                      n % 4 == 0 ? -50 : 0);
        const QString recnum = QStringLiteral("20150305%1").arg(n, 4, 10, QLatin1Char('0'));
        // A refund row for each receipt that carries a refund, keyed by the same Recnum.
        if (n % 3 == 0)
            ExecuteSQL("INSERT INTO TCRefund (BillNo, RecNum, RecNumID, Name, Addr1, City, State, ZipCode, Desc1, "
                       "Refund) VALUES ('   42', ?, 1, 'JANE DOE', '12 ELM ST', 'SPRINGFIELD', 'PA', '17000', "
                       "'OVERPAYMENT', ?)",
                       {recnum, cents(2500)});
        // Receipts 5 and 10 are voided; neither is a multiple of 3, so both voids carry a zero
        // refund.
        if (n % 5 == 0)
            ExecuteSQL("INSERT INTO TCVoidReceipt (BillNo, Recnum, VDate, Reason, Refund) "
                       "VALUES ('   42', ?, '2015-04-01', 'CHECK RETURNED', ?)",
                       {recnum, cents(n % 3 == 0 ? -2500 : 0)});
    }
    // Kept outside the loop so the last history's length can be reported as the chars counter.
    qsizetype length = 0;
    for (auto _ : state) {
        const QString text = BuildPaymentInfo(QStringLiteral("   42"), QStringLiteral("T"));
        length = text.size();
        benchmark::DoNotOptimize(length);
    }
    DbConnection::close();
    state.counters["chars"] = double(length);
}
BENCHMARK(BM_PaymentHistoryOfTenReceipts)->Unit(benchmark::kMicrosecond);
