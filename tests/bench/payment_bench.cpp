// The payment window's two waits, on the largest sample year (100,000 bills):
// looking a bill up with its amounts for the date received (goal < 30 ms) and
// accepting a payment with every write committed (goal < 20 ms).
#include <benchmark/benchmark.h>

#include "billrow.h"
#include "payment_engine.h"
#include "sample_bench_support.h"
#include "startup.h"

namespace {

// The sample is written once for both benchmarks.
bool openSample(benchmark::State &state)
{
    static const QString sample = benchsupport::writeSample(QStringLiteral("payments.db"), {sampledb::kMaxBills});
    if (!benchsupport::openOrSkip(state, sample)) return false;
    // The upgrade runs on every open, so each benchmark sees upgraded receipt tables whichever one
    // wrote the sample.
    upgradeReceiptTables(Edition::Main);
    return true;
}

// The date every lookup and payment is priced for.
const QDate kReceived(2015, 6, 15);

} // namespace

static void BM_LookUpBillAndAmounts(benchmark::State &state)
{
    if (!openSample(state)) return;
    const payment::PaymentSettings settings = payment::loadPaymentSettings();
    int n = 1;
    for (auto _ : state) {
        // n stays in 1..90,000 and n * 7919 is at most about 713 million, inside int; from 1 the
        // steps go 7920, then 78481.
        n = (n * 7919) % 90000 + 1; // spread over the duplicate
        const BillLookupResult found = CurrentBillRow(benchsupport::sampleBillNo(n));
        if (!found.found()) {
            state.SkipWithError("bill not found");
            break;
        }
        // The whole chain is timed: row lookup, amounts, pay periods, installments and the amount
        // to pay.
        const payment::BillForPayment bill = payment::billForPayment(found.row);
        const payment::PayPeriods periods = payment::payPeriodsFor(kReceived, settings);
        const payment::AmountsDue due = payment::amountsDue(bill.amounts, periods);
        const payment::InstallmentsDue inst = payment::installmentsDue(kReceived, bill, settings);
        payment::Selection s;
        s.body = {true, true, true};
        benchmark::DoNotOptimize(payment::amountToPay(bill, due, inst, s));
    }
    DbConnection::close();
}
BENCHMARK(BM_LookUpBillAndAmounts)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only acceptPayment is timed; building the request for bill n is paused, and each iteration pays
// a different bill, numbered 1, 2, 3 and on.
static void BM_AcceptPayment(benchmark::State &state)
{
    if (!openSample(state)) return;
    const payment::PaymentSettings settings = payment::loadPaymentSettings();
    // Computed once, since the received date never changes.
    const payment::PayPeriods periods = payment::payPeriodsFor(kReceived, settings);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++n;
        const BillLookupResult found = CurrentBillRow(benchsupport::sampleBillNo(n));
        const payment::BillForPayment bill = payment::billForPayment(found.row);
        const payment::AmountsDue due = payment::amountsDue(bill.amounts, periods);
        const payment::InstallmentsDue inst = payment::installmentsDue(kReceived, bill, settings);
        payment::PaymentRequest r = payment::requestForBill(bill);
        r.received = kReceived;
        // The entry date moves one day per 5,000 payments: n = 4999 is entered on the received
        // day, n = 5000 on the day after.
        r.entered = kReceived.addDays(n / 5000); // under 10,000 receipts a day
        r.selection.body = {true, true, true};
        r.lines = payment::receiptLinesFor(bill, due, inst, periods, r.selection, false);
        // Tendered exactly the cash of the receipt lines.
        r.tendered = r.lines.cash();
        r.payor = bill.name;
        r.checkText = QStringLiteral("CASH");
        state.ResumeTiming();

        const payment::AcceptResult result = payment::acceptPayment(r);
        // A failed payment marks the run skipped with its error and ends the loop.
        if (!result.ok()) {
            state.SkipWithError(result.error.toStdString().c_str());
            break;
        }
    }
    DbConnection::close();
}
BENCHMARK(BM_AcceptPayment)->Unit(benchmark::kMillisecond)->UseRealTime();
