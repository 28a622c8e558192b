// The school edition's payment window waits, on the largest sample year
// (100,000 bills): looking a bill up with its amounts, installments and
// payment history (goal < 30 ms) and accepting a payment of the municipal part
// and the first school installment (goal < 20 ms).
#include <benchmark/benchmark.h>

#include "billrow.h"
#include "payment_engine.h"
#include "paymentinfo.h"
#include "sample_bench_support.h"
#include "startup.h"

namespace {

bool openSchoolSample(benchmark::State &state)
{
    // Static, so the sample is written once per process and both benchmarks reopen the same file.
    static const QString sample =
        benchsupport::writeSample(QStringLiteral("school-payments.db"), {sampledb::kMaxBills});
    if (!benchsupport::openOrSkip(state, sample)) return false;
    // Runs on each open, before any lookup or payment, so the receipt tables have the school
    // edition's layout.
    upgradeReceiptTables(Edition::School);
    return true;
}

// A fixed received date, so the pay periods and installments due are the same in every iteration.
const QDate kReceived(2015, 9, 15);

} // namespace

static void BM_SchoolLookUpBillAmountsAndHistory(benchmark::State &state)
{
    if (!openSchoolSample(state)) return;
    const payment::PaymentSettings settings = payment::loadPaymentSettings(Edition::School);
    int n = 1;
    for (auto _ : state) {
        // Steps through bills in a scattered order that stays within 1 to 90000: starting from 1
        // it gives 7920, then 78481.
        n = (n * 7919) % 90000 + 1;
        // The bill number is right-justified to five characters, so 7920 becomes " 7920".
        const BillLookupResult found = CurrentBillRow(benchsupport::sampleBillNo(n));
        // A missing bill ends the run with an error instead of timing a failed lookup.
        if (!found.found()) {
            state.SkipWithError("bill not found");
            break;
        }
        const payment::BillForPayment bill = payment::billForPayment(found.row);
        benchmark::DoNotOptimize(BuildPaymentInfo(bill.billNo, settings.btFlag, Edition::School));
        const payment::PayPeriods periods = payment::payPeriodsFor(kReceived, settings);
        const payment::AmountsDue due = payment::amountsDue(bill.amounts, periods);
        const payment::InstallmentsDue inst = payment::installmentsDue(kReceived, bill, settings);
        payment::Selection s;
        s.body = {true, true, true};
        // Starts with all three bodies selected, then adds the next installment from the
        // installments due.
        s = payment::withNextInstallment(s, inst);
        benchmark::DoNotOptimize(payment::amountToPay(bill, due, inst, s));
    }
    DbConnection::close();
}
BENCHMARK(BM_SchoolLookUpBillAmountsAndHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SchoolAcceptPayment(benchmark::State &state)
{
    if (!openSchoolSample(state)) return;
    const payment::PaymentSettings settings = payment::loadPaymentSettings(Edition::School);
    const payment::PayPeriods periods = payment::payPeriodsFor(kReceived, settings);
    int n = 0;
    for (auto _ : state) {
        // Only acceptPayment is timed; the bill lookup and the building of the request happen with
        // the clock paused.
        state.PauseTiming();
        // n goes up by one each iteration, so each payment is made on a different bill: 1, 2, 3
        // and so on.
        ++n;
        const BillLookupResult found = CurrentBillRow(benchsupport::sampleBillNo(n));
        const payment::BillForPayment bill = payment::billForPayment(found.row);
        const payment::AmountsDue due = payment::amountsDue(bill.amounts, periods);
        const payment::InstallmentsDue inst = payment::installmentsDue(kReceived, bill, settings);
        payment::PaymentRequest r;
        r.edition = Edition::School;
        r.billNo = bill.billNo;
        r.control = bill.control;
        r.name = bill.name;
        r.received = kReceived;
        // The entered date moves forward one day for every 5,000 payments: n = 4999 still falls on
        // the received date, and n = 5000 falls a day later.
        r.entered = kReceived.addDays(n / 5000);
        r.selection.body = {false, true, true};
        r.selection.inst = {inst.shown, false, false};
        r.selection = payment::afterChange(r.selection, payment::Box::Pay1, inst);
        r.lines = payment::receiptLinesFor(bill, due, inst, periods, r.selection, false);
        // The amount tendered equals the cash on the receipt lines, so every payment is exact.
        r.tendered = r.lines.cash();
        r.payor = bill.name;
        r.checkText = QStringLiteral("CASH");
        r.bankFlag = 'F';
        state.ResumeTiming();

        const payment::AcceptResult result = payment::acceptPayment(r);
        // The first payment that is refused stops the run, and its error text becomes the skip
        // message.
        if (!result.ok()) {
            state.SkipWithError(result.error.toStdString().c_str());
            break;
        }
    }
    DbConnection::close();
}
BENCHMARK(BM_SchoolAcceptPayment)->Unit(benchmark::kMillisecond)->UseRealTime();
