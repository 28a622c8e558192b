// Writing the largest sample tax year: schema, settings and 100,000 bills.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include "sampledb.h"

static void BM_GenerateLargestSample(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sample.db");
    for (auto _ : state) {
        QString error;
        if (!sampledb::generate(path, sampledb::kMaxBills, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
    state.counters["bills"] = sampledb::kMaxBills;
}
BENCHMARK(BM_GenerateLargestSample)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same year with nine bills in ten paid: receipts, refunds and voids.
static void BM_GenerateLargestPaidSample(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("paid.db");
    for (auto _ : state) {
        QString error;
        if (!sampledb::generate(path, sampledb::SampleOptions{sampledb::kMaxBills, 0.9}, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
    state.counters["bills"] = sampledb::kMaxBills;
}
BENCHMARK(BM_GenerateLargestPaidSample)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
