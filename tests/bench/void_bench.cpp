// The void and reprint windows' waits on the largest sample year (100,000
// bills, nine in ten paid): looking a receipt up (goal < 30 ms) and a void
// with every write committed (goal < 20 ms).
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QStringList>
#include "reprint.h"
#include "sample_bench_support.h"
#include "void_engine.h"

namespace {

// The standing receipts, spread over the year.
QStringList openSample(benchmark::State &state)
{
    // Written once per process and shared by both benchmarks below: 100,000 bills, nine in ten
    // paid.
    static const QString sample = benchsupport::writeSample(QStringLiteral("paid.db"), {sampledb::kMaxBills, 0.9});
    // A failed open returns an empty list, which each caller takes as its signal to stop.
    if (!benchsupport::openOrSkip(state, sample)) return {};
    QStringList receipts;
    // Only receipts whose VDate is null are taken, ordered by Recnum, so the same index gives the
    // same receipt on every run.
    QSqlQuery q = runQuery(QStringLiteral("SELECT Recnum FROM TCReceipt WHERE VDate IS NULL ORDER BY Recnum"));
    while (q.next()) receipts << q.value(0).toString();
    return receipts;
}

} // namespace

static void BM_LookUpReceipt(benchmark::State &state)
{
    const QStringList receipts = openSample(state);
    if (receipts.isEmpty()) return;
    qsizetype n = 0;
    for (auto _ : state) {
        // Jumps around the list instead of walking it: with 90,000 receipts, n goes 0 → 13 →
        // 102,960 % 90,000 = 12,960.
        n = (n * 7919 + 13) % receipts.size();
        const voiding::VoidLookup found = voiding::lookUpReceipt(receipts[n], QStringLiteral("2015"));
        if (found.status != voiding::LookupStatus::Found) {
            state.SkipWithError("receipt not found");
            break;
        }
        // Keeps the amounts and the reprint load from being optimized away, so the timing covers
        // all three lookups.
        benchmark::DoNotOptimize(voiding::voidAmounts(found.receipt));
        benchmark::DoNotOptimize(reprint::loadReprintReceipt(receipts[n]));
    }
    DbConnection::close();
}
BENCHMARK(BM_LookUpReceipt)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_VoidReceipt(benchmark::State &state)
{
    const QStringList receipts = openSample(state);
    if (receipts.isEmpty()) return;
    qsizetype n = 0;
    for (auto _ : state) {
        // The list is read once, before any void, and each iteration steps 97 receipts along it.
        n = (n + 97) % receipts.size();
        const voiding::VoidResult r = voiding::voidReceipt(
            {receipts[n], QStringLiteral("BENCHMARK"), QDate(2015, 12, 1), QDate(2015, 12, 1), QStringLiteral("2015")});
        if (!r.ok()) {
            state.SkipWithError(r.error.toStdString().c_str());
            break;
        }
    }
    DbConnection::close();
}
BENCHMARK(BM_VoidReceipt)->Unit(benchmark::kMillisecond)->UseRealTime();
