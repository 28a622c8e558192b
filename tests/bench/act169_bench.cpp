// The monthly report's figures of one month for the three bodies, on the
// 100,000-bill sample with a year of receipts, voids, adjustments and
// distributions (goal: under 1 second). The figures serve all three bodies.
#include <benchmark/benchmark.h>

#include "../act169/act169_year.h"
#include "act169_figures.h"
#include "sample_bench_support.h"

namespace {

void BM_Act169MonthFigures(benchmark::State &state)
{
    static const QString sample = benchsupport::writeSample(QStringLiteral("act169.db"), {sampledb::kMaxBills, 0.85},
                                                            act169test::addYearOfActivity);
    if (!benchsupport::openOrSkip(state, sample, "no sample")) return;
    const act169::ReportMonth month = act169::reportMonth(static_cast<int>(state.range(0)), QStringLiteral("2015"));
    size_t remittances = 0;
    for (auto _ : state) {
        const act169::ReportFigures f = act169::computeFigures(month, QStringLiteral("2015"));
        remittances = f.remittances[0].entries.size() + f.remittances[1].entries.size()
                      + f.remittances[2].entries.size();
        benchmark::DoNotOptimize(f);
    }
    state.counters["remittances"] = static_cast<double>(remittances);
    DbConnection::close();
}
BENCHMARK(BM_Act169MonthFigures)->Arg(6)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
