// Writing the largest sample tax year: schema, settings and 100,000 bills
// (goal: within 1.3 times its raw floor, the schema and the same bills through
// the sqlite3 C API, measured in the same run); and the same year with its
// season of receipts booked through the payment and void engines.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include "generator_floor.h"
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

// The floor: the schema and the same 100,000 bills, nothing worked out.
static void BM_GeneratorRawFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    QString error;
    if (!sampledb::generate(dir.filePath("sample.db"), sampledb::kMaxBills, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const rawsqlite::Rows bills = benchsupport::sampleBills(dir.filePath("sample.db"));
    for (auto _ : state) {
        try {
            benchsupport::generatorFloor(dir.filePath("floor.db"), bills);
        } catch (const rawsqlite::Error &e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.counters["bills"] = static_cast<double>(bills.count());
}
BENCHMARK(BM_GeneratorRawFloor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
