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
