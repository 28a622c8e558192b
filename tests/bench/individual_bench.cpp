// Stepping the one-bill view through the largest sample year (100,000 bills):
// the engine alone, and the window as the collector clicks Forward.
#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QTemporaryDir>
#include "clock.h"
#include "db.h"
#include "frmREQueryIndividual.h"
#include "individual_engine.h"
#include "sampledb.h"

namespace {
// The sample is written once per run and opened as the program's connection.
bool openLargestSample(benchmark::State &state)
{
    static QTemporaryDir dir;
    static QString error;
    static const bool ready = [] {
        const QString path = dir.filePath(QStringLiteral("largest.db"));
        return sampledb::generate(path, sampledb::kMaxBills, &error) && DbConnection::openFile(path, &error);
    }();
    if (!ready) state.SkipWithError(error.toStdString().c_str());
    return ready;
}
} // namespace

static void BM_IndividualStepEngine(benchmark::State &state)
{
    if (!openLargestSample(state)) return;
    BillStepper stepper;
    stepper.search(BillSearchBy::Name, QString());
    for (auto _ : state) {
        stepper.next();
        if (stepper.pastLast()) stepper.search(BillSearchBy::Name, QString());
        const BillLookupResult bill = stepper.current();
        benchmark::DoNotOptimize(periodAmounts(bill.row.current, PayPeriod::Face));
    }
}
BENCHMARK(BM_IndividualStepEngine)->Unit(benchmark::kMillisecond)->Iterations(2000);

static void BM_IndividualStepWindow(benchmark::State &state)
{
    if (!openLargestSample(state)) return;
    Clock::setNow(QDateTime(QDate(2015, 5, 15), QTime(9, 0)));
    frmREQueryIndividual w;
    w.show();
    w.cmdSearch_Click();   // every bill, in name order
    for (auto _ : state) {
        w.cmdForward_Click();
        w.repaint();
    }
    state.counters["bills"] = double(state.iterations());
    Clock::setNow(QDateTime());
}
BENCHMARK(BM_IndividualStepWindow)->Unit(benchmark::kMillisecond)->Iterations(2000)->UseRealTime();

// The search that comes before the stepping: every bill in name order.
static void BM_IndividualSearchAllByName(benchmark::State &state)
{
    if (!openLargestSample(state)) return;
    BillStepper stepper;
    for (auto _ : state) stepper.search(BillSearchBy::Name, QString());
}
BENCHMARK(BM_IndividualSearchAllByName)->Unit(benchmark::kMillisecond)->Iterations(5);

// A map search as typed in full, part way into the map order and near its
// end, and one from the first map on: the index on the map parts and the bill
// number serves the filter and the order, and only the first chunk is read.
static void BM_IndividualSearchByMap(benchmark::State &state)
{
    if (!openLargestSample(state)) return;
    // Half the year at or after the key; the last few bills; every bill.
    static const char *const keys[] = {"130014500001", "130018900001", "13001"};
    const QString key = QString::fromLatin1(keys[state.range(0)]);
    BillStepper stepper;
    for (auto _ : state) stepper.search(BillSearchBy::Map, key);
}
BENCHMARK(BM_IndividualSearchByMap)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
