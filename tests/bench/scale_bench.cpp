// How every bulk path grows with the year: sample years of 10,000, 30,000 and
// 100,000 bills, nine in ten paid, with receipts added (copies of the season's
// receipts under later receipt numbers) to three per bill, 300,000 at the
// largest. Each path must grow linearly: its time per bill stays flat.
//   the generator (bills only, and its raw floor; the paid season),
//   the distribution run of all three bodies (and its raw floor),
//   the distribution report's read of the county distribution,
//   the summary figures, the receipt report's read of the whole season (and its floor: the
//   same rows streamed, nothing kept),
//   the returns workbook of the unpaid year.
// And on years of 10,000, 30,000 and 100,000 bills with a year of activity
// (85 in 100 paid, monthly distributions, adjustments): the monthly report's
// figures, the adjustment report's, the ineligible report's, the returns
// proof's and the left-for-collection report's reads.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <sys/resource.h>
#include "../act169/act169_year.h"
#include "act169_figures.h"
#include "adjreport_engine.h"
#include "ineligible_engine.h"
#include "lfcreport_engine.h"
#include "returnsproof_engine.h"
#include "bulkstatement.h"
#include "distreport_engine.h"
#include "distribution_engine.h"
#include "distribution_floor.h"
#include "generator_floor.h"
#include "receiptreport_data.h"
#include "returnsworkbook_engine.h"
#include "sample_bench_support.h"
#include "summary_floor.h"
#include "summary_page.h"
#include "summary_read.h"

using namespace distribution;

namespace {

constexpr int kReceiptsPerBill = 3;
const QDate kUpTo(2040, 12, 31); // past the added receipts' numbers

QTemporaryDir &folder()
{
    static QTemporaryDir d;
    return d;
}
QString fileOf(const char *what, int bills) { return folder().filePath(QStringLiteral("%1-%2.db").arg(what).arg(bills)); }

// Copies of the season's receipts, numbered from 2025, 2035, ... on, until
// the year holds `target` receipts.
void addReceipts(int target)
{
    QStringList columns;
    {
        BulkStatement q(QStringLiteral("SELECT name FROM pragma_table_info('TCReceipt')"));
        while (q.next()) columns << q.text(0);
    }
    QStringList copied = columns;
    copied[columns.indexOf(QStringLiteral("Recnum"))] = QStringLiteral("printf('%d', ? + 0) || substr(Recnum, 5)");
    Transaction t;
    for (int decade = 1;; ++decade) {
        const int have = scalar(QStringLiteral("SELECT count(*) FROM TCReceipt")).toInt();
        if (have >= target) break;
        ExecuteSQL(QStringLiteral("INSERT INTO TCReceipt (%1) SELECT %2 FROM TCReceipt WHERE Recnum < '2016' "
                                  "ORDER BY Recnum LIMIT ?")
                       .arg(columns.join(','), copied.join(',')),
                   {2015 + 10 * decade, target - have});
    }
    t.commit();
}

struct Year {
    QString paid;        // receipts to three per bill, nothing distributed
    QString distributed; // the same after the run of all three bodies
    double generateSeconds = 0; // the paid sample as the generator wrote it
};

RunRequest allBodies()
{
    RunRequest r;
    r.taxYear = QStringLiteral("2015");
    for (BodyPlan &p : r.bodies) p = BodyPlan{true, kUpTo, 1, kUpTo, std::nullopt};
    return r;
}

const Year &year(int bills)
{
    static std::map<int, Year> years;
    auto found = years.find(bills);
    if (found != years.end()) return found->second;
    Year &y = years[bills];
    QElapsedTimer timer;
    timer.start();
    const QString paid = benchsupport::writeSample(QStringLiteral("paid-%1.db").arg(bills), {bills, 0.9});
    y.generateSeconds = double(timer.nsecsElapsed()) / 1e9;
    QString error;
    if (paid.isEmpty() || !DbConnection::openFile(paid, &error)) return y;
    addReceipts(kReceiptsPerBill * bills);
    DbConnection::close();
    const QString distributed = fileOf("distributed", bills);
    QFile::remove(distributed);
    if (!QFile::copy(paid, distributed) || !DbConnection::openFile(distributed, &error)) return y;
    const bool ran = runDistribution(allBodies()).ok();
    DbConnection::close();
    if (!ran) return y;
    y.paid = paid;
    y.distributed = distributed;
    return y;
}

bool openCopy(benchmark::State &state, const QString &from, const QString &to)
{
    DbConnection::close();
    QFile::remove(to);
    QString error;
    if (from.isEmpty() || !QFile::copy(from, to) || !DbConnection::openFile(to, &error)) {
        state.SkipWithError("the year could not be written, copied or opened");
        return false;
    }
    return true;
}

int count(const char *table) { return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(); }

// The time per bill is read off the table: time / bills.
void perBill(benchmark::State &state, int bills) { state.counters["bills"] = bills; }

} // namespace

static void BM_ScaleGenerateBills(benchmark::State &state)
{
    const int bills = int(state.range(0));
    const QString path = fileOf("unpaid", bills);
    for (auto _ : state) {
        QString error;
        if (!sampledb::generate(path, bills, &error)) state.SkipWithError(error.toStdString().c_str());
    }
    perBill(state, bills);
}

static void BM_ScaleGeneratorFloor(benchmark::State &state)
{
    const int bills = int(state.range(0));
    QString error;
    if (!QFile::exists(fileOf("unpaid", bills)) && !sampledb::generate(fileOf("unpaid", bills), bills, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const rawsqlite::Rows rows = benchsupport::sampleBills(fileOf("unpaid", bills));
    for (auto _ : state) benchsupport::generatorFloor(fileOf("floor", bills), rows);
    perBill(state, bills);
}

// The paid year as the generator wrote it, timed once when it was written.
static void BM_ScaleGeneratePaidSeason(benchmark::State &state)
{
    const int bills = int(state.range(0));
    const Year &y = year(bills);
    if (y.paid.isEmpty()) {
        state.SkipWithError("the paid year could not be written");
        return;
    }
    for (auto _ : state) state.SetIterationTime(y.generateSeconds);
    perBill(state, bills);
}

static void BM_ScaleDistributionRun(benchmark::State &state)
{
    const int bills = int(state.range(0));
    const Year &y = year(bills);
    int receipts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!openCopy(state, y.paid, fileOf("run", bills))) return;
        receipts = count("TCReceipt");
        state.ResumeTiming();
        if (!runDistribution(allBodies()).ok()) state.SkipWithError("the run failed");
        state.PauseTiming();
        DbConnection::close();
        state.ResumeTiming();
    }
    state.counters["receipts"] = receipts;
    perBill(state, bills);
}

static void BM_ScaleDistributionFloor(benchmark::State &state)
{
    const int bills = int(state.range(0));
    const Year &y = year(bills);
    for (auto _ : state) {
        state.PauseTiming();
        DbConnection::close();
        QFile::remove(fileOf("floor-run", bills));
        if (y.paid.isEmpty() || !QFile::copy(y.paid, fileOf("floor-run", bills))) {
            state.SkipWithError("the year could not be copied");
            return;
        }
        state.ResumeTiming();
        benchsupport::distributionFloor(fileOf("floor-run", bills), kUpTo, QStringLiteral("2015"));
    }
    perBill(state, bills);
}

static void BM_ScaleDistributionReportRead(benchmark::State &state)
{
    const int bills = int(state.range(0));
    if (!benchsupport::openOrSkip(state, year(bills).distributed)) return;
    size_t rows = 0;
    for (auto _ : state) {
        const auto r = distreport::loadDistributionRows(QLatin1Char('C'), QStringLiteral("201501"));
        rows = r.receipts.size() + r.voids.size();
    }
    DbConnection::close();
    state.counters["rows"] = double(rows);
    perBill(state, bills);
}

static void BM_ScaleSummaryFigures(benchmark::State &state)
{
    const int bills = int(state.range(0));
    if (!benchsupport::openOrSkip(state, year(bills).distributed)) return;
    for (auto _ : state) {
        const summary::SummaryData data = summary::readSummaryData();
        size_t lines = 0;
        for (const summary::SummaryPage &p : summary::pagesOf(data.labels))
            lines += summary::pageLines(summary::pageFigures(data, p), data.labels, p.label, 1, QDate(2015, 7, 9))
                         .size();
        benchmark::DoNotOptimize(lines);
    }
    DbConnection::close();
    perBill(state, bills);
}

// The same reads through the sqlite3 C API, folded by their flags.
static void BM_ScaleSummaryFloor(benchmark::State &state)
{
    const int bills = int(state.range(0));
    const QString path = year(bills).distributed;
    if (path.isEmpty()) {
        state.SkipWithError("the year could not be written");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(benchsupport::summaryFloor(path));
    perBill(state, bills);
}

// The whole season's receipts, entered from the first of the year on.
receiptreport::Selection wholeSeason()
{
    receiptreport::Selection s;
    s.by = receiptreport::SelectBy::DateEntered;
    s.start = QDate(2015, 1, 1);
    s.end = kUpTo;
    return s;
}

// `read` once per iteration on the year of `bills`, with the receipts it
// counted, and the page faults and system time it took: the memory it
// touches afresh for every receipt kept.
template<typename Read>
void receiptRead(benchmark::State &state, Read read)
{
    const int bills = int(state.range(0));
    if (!benchsupport::openOrSkip(state, year(bills).distributed)) return;
    const receiptreport::Selection s = wholeSeason();
    int receipts = 0;
    rusage a{}, b{};
    getrusage(RUSAGE_SELF, &a);
    for (auto _ : state) receipts = read(s);
    getrusage(RUSAGE_SELF, &b);
    DbConnection::close();
    state.counters["page_faults"] = double(b.ru_minflt - a.ru_minflt);
    state.counters["sys_ms"] =
        double(b.ru_stime.tv_sec - a.ru_stime.tv_sec) * 1e3 + double(b.ru_stime.tv_usec - a.ru_stime.tv_usec) / 1e3;
    state.counters["receipts"] = receipts;
    perBill(state, bills);
}

static void BM_ScaleReceiptReportRead(benchmark::State &state)
{
    receiptRead(state, [](const receiptreport::Selection &s) { return int(receiptreport::readReport(s).receipts.size()); });
}

// The same rows read and handed on one at a time, nothing kept: the floor
// the whole report's read is measured against.
static void BM_ScaleReceiptRowsStreamed(benchmark::State &state)
{
    receiptRead(state, [](const receiptreport::Selection &s) {
        int receipts = 0;
        receiptreport::streamReport(s).receipts([&](const receiptreport::MoneyRow &) { return ++receipts > 0; });
        return receipts;
    });
}

static void BM_ScaleReturnsWorkbook(benchmark::State &state)
{
    const int bills = int(state.range(0));
    QString error;
    if (!QFile::exists(fileOf("unpaid", bills)) && !sampledb::generate(fileOf("unpaid", bills), bills, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    if (!benchsupport::openOrSkip(state, fileOf("unpaid", bills))) return;
    int written = 0;
    for (auto _ : state)
        written = returns::createReturnsWorkbook(returns::WorkbookOption::AllTaxes,
                                                 folder().filePath(QStringLiteral("book.xls")))
                      .written;
    DbConnection::close();
    state.counters["rows"] = written;
    perBill(state, bills);
}

// A year of activity; the largest is the preview benchmarks' year.
QString activeYear(int bills)
{
    const QString name = bills == sampledb::kMaxBills ? QStringLiteral("act169.db")
                                                      : QStringLiteral("act169-%1.db").arg(bills);
    return benchsupport::writeSample(name, {bills, 0.85}, act169test::addYearOfActivity);
}

static void BM_ScaleAct169Figures(benchmark::State &state)
{
    const int bills = int(state.range(0));
    if (!benchsupport::openOrSkip(state, activeYear(bills))) return;
    const act169::ReportMonth june = act169::reportMonth(6, QStringLiteral("2015"));
    for (auto _ : state) benchmark::DoNotOptimize(act169::computeFigures(june, QStringLiteral("2015")));
    DbConnection::close();
    perBill(state, bills);
}

static void BM_ScaleAdjustmentReportRead(benchmark::State &state)
{
    const int bills = int(state.range(0));
    if (!benchsupport::openOrSkip(state, activeYear(bills))) return;
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const adjreport::Section &s :
             adjreport::loadSections(QDate(2015, 1, 1), QDate(2015, 12, 31), adjreport::Order::Name))
            s.bills([&](adjreport::BillEntry &&) { return ++rows > 0; });
    }
    DbConnection::close();
    state.counters["rows"] = rows;
    perBill(state, bills);
}

static void BM_ScaleIneligibleRead(benchmark::State &state)
{
    const int bills = int(state.range(0));
    if (!benchsupport::openOrSkip(state, activeYear(bills))) return;
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        ineligible::loadRun().bills([&](const ineligible::Bill &) { return ++rows > 0; });
    }
    DbConnection::close();
    state.counters["rows"] = rows;
    perBill(state, bills);
}

static void BM_ScaleReturnsProofRead(benchmark::State &state)
{
    const int bills = int(state.range(0));
    if (!benchsupport::openOrSkip(state, activeYear(bills))) return;
    int rows = 0;
    for (auto _ : state) rows = int(returnsproof::loadWalk().size());
    DbConnection::close();
    state.counters["rows"] = rows;
    perBill(state, bills);
}

static void BM_ScaleLeftForCollectionRead(benchmark::State &state)
{
    const int bills = int(state.range(0));
    if (!benchsupport::openOrSkip(state, activeYear(bills))) return;
    lfcreport::normalisePayFlags();
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (lfcreport::Section s : {lfcreport::Section::FullPayments, lfcreport::Section::Installments})
            lfcreport::forEachBill(s, lfcreport::mainProfile(), [&](const lfcreport::Bill &) { return ++rows > 0; });
    }
    DbConnection::close();
    state.counters["rows"] = rows;
    perBill(state, bills);
}

static void BM_ScaleSummaryFiguresActiveYear(benchmark::State &state)
{
    const int bills = int(state.range(0));
    if (!benchsupport::openOrSkip(state, activeYear(bills))) return;
    for (auto _ : state) benchmark::DoNotOptimize(summary::readSummaryData());
    DbConnection::close();
    perBill(state, bills);
}

#define SCALE(name) BENCHMARK(name)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()
SCALE(BM_ScaleGenerateBills)->Iterations(1);
SCALE(BM_ScaleGeneratorFloor)->Iterations(1);
BENCHMARK(BM_ScaleGeneratePaidSeason)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(1);
SCALE(BM_ScaleDistributionRun)->Iterations(1);
SCALE(BM_ScaleDistributionFloor)->Iterations(1);
SCALE(BM_ScaleDistributionReportRead)->Iterations(1);
SCALE(BM_ScaleSummaryFigures)->Iterations(1);
SCALE(BM_ScaleSummaryFloor)->Iterations(1);
SCALE(BM_ScaleReceiptReportRead)->Iterations(1);
SCALE(BM_ScaleReceiptRowsStreamed)->Iterations(1);
SCALE(BM_ScaleReturnsWorkbook)->Iterations(1);
SCALE(BM_ScaleAct169Figures)->Iterations(1);
SCALE(BM_ScaleAdjustmentReportRead)->Iterations(1);
SCALE(BM_ScaleIneligibleRead)->Iterations(1);
SCALE(BM_ScaleReturnsProofRead)->Iterations(1);
SCALE(BM_ScaleLeftForCollectionRead)->Iterations(1);
SCALE(BM_ScaleSummaryFiguresActiveYear)->Iterations(1);
