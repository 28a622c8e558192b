// The balance summary's figures for every tax on 100,000 bills with a year of
// activity: half the bills paid (with voids), every receipt distributed, every
// tenth bill adjusted, every twentieth twice and every fiftieth exonerated
// (goal < 2 s).
#include <benchmark/benchmark.h>

#include "fundamounts.h"
#include "sample_bench_support.h"
#include "summary_page.h"
#include "summary_read.h"

namespace {

QString columnList()
{
    QStringList c = Funds::columns() + Funds::installmentColumns();
    c << "BillNo" << "Recnum" << "CPayFlag" << "TPayFlag" << "SPayFlag" << "Pay1Flag" << "Pay2Flag" << "Pay3Flag";
    return c.join(QLatin1Char(','));
}

// Versions of every `every`-th bill with its faces times `factor`.
QString versionOf(int adjNo, const QString &flag, const QString &factor, int every)
{
    QStringList faces;
    for (const QString &p : Funds::parts()) faces << p + QStringLiteral(" * ") + factor;
    return QStringLiteral("INSERT INTO TCAdjust (BillNo, Control, AdjNo, AdjFlag, ") + Funds::parts().join(',')
           + QStringLiteral(") SELECT BillNo, Control, ") + QString::number(adjNo) + QStringLiteral(", '") + flag
           + QStringLiteral("', ") + faces.join(',') + QStringLiteral(" FROM TCMaster WHERE rowid % ")
           + QString::number(every) + QStringLiteral(" = 0");
}

// The versions above, and every receipt and void distributed.
void addVersionsAndDistributions()
{
    Transaction t;
    ExecuteSQL(versionOf(1, "A", "9 / 10", 10));
    ExecuteSQL(versionOf(2, "A", "8 / 10", 20));
    ExecuteSQL(versionOf(3, "X", "0", 50));
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET AdjFlag = 'A' WHERE rowid % 10 = 0"));
    const QString cols = columnList();
    ExecuteSQL(QStringLiteral("INSERT INTO TCDistribution (%1) SELECT %1 FROM TCReceipt").arg(cols));
    ExecuteSQL(QStringLiteral("INSERT INTO TCVoidDistribution (%1) SELECT %1 FROM TCVoidReceipt").arg(cols));
    t.commit();
}

void BM_SummaryFigures100k(benchmark::State &state)
{
    static const QString sample =
        benchsupport::writeSample(QStringLiteral("summary.db"), {sampledb::kMaxBills, 0.5}, addVersionsAndDistributions);
    if (!benchsupport::openOrSkip(state, sample, "no fixture")) return;
    int lines = 0;
    for (auto _ : state) {
        const summary::SummaryData data = summary::readSummaryData();
        lines = 0;
        for (const summary::SummaryPage &p : summary::pagesOf(data.labels))
            lines += summary::pageLines(summary::pageFigures(data, p), data.labels, p.label, 1, QDate(2015, 7, 9))
                         .size();
        state.counters["versions"] = data.adjustments.versionCount;
        state.counters["bills"] = data.duplicate.taxable.bills + data.duplicate.added.bills;
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_SummaryFigures100k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

