// The mortgage-company import of 5,000 lines of known bills (each posted)
// and of 50,000 lines of unknown bills (each listed), through the window as
// the collector runs it (goal: within 1.5 times the same lines through
// importMortgageLine alone, measured in the same run).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include "clock.h"
#include "bulkstatement.h"
#include "db.h"
#include "mortgageimport.h"
#include "mortgagewindow.h"
#include "payment_engine.h"
#include "printjobs.h"
#include "sample_bench_support.h"
#include "startup.h"
#include "scripted_messages.h"

namespace {

// The known file holds at most kKnown lines (the LIMIT in file()), and a known run is marked
// skipped unless the TCReceipt count afterwards is exactly kKnown; the unknown file always holds
// kUnknown lines.
constexpr int kKnown = 5000;
constexpr int kUnknown = 50000;
// The one received date for both paths: passed to importMortgageLine in throughEngine, and the day
// Office fixes the clock to, at 9:00, in throughWindow.
const QDate kReceived(2015, 4, 15);

// One temporary folder for the whole process, holding the two payment files and run.db; being
// static, the paths file() caches stay valid for all four benchmarks until the process exits.
QTemporaryDir &folder()
{
    static QTemporaryDir d;
    return d;
}

// Written on the first call only; an empty path means the sample could not be written, and both
// file() and openCopy() check for it.
const QString &sample()
{
    // Upgraded as the program's start-up upgrades it.
    static const QString path = benchsupport::writeSample(QStringLiteral("mortgage-upgraded.db"), {kKnown + 100, 0.0},
                                                          [] { upgradeReceiptTables(Edition::Main); });
    return path;
}

// One fixed-width line of 26 columns before the company name: control left-justified to 6, bill
// number right-justified to 5 (both cut if longer), cents as 9 zero-padded digits, n modulo
// 1,000,000 as 6 digits; e.g. ("100000", "90000", 12345, 0) gives 10000090000000012345000000FIRST
// MORTGAGE CO.
QString line(const QString &control, const QString &billNo, qint64 cents, int n)
{
    return control.leftJustified(6, QLatin1Char(' '), true) + billNo.rightJustified(5, QLatin1Char(' '), true)
           + QStringLiteral("%1").arg(cents, 9, 10, QLatin1Char('0'))
           + QStringLiteral("%1").arg(n % 1000000, 6, 10, QLatin1Char('0')) + QStringLiteral("FIRST MORTGAGE CO");
}

// The first bills' county and municipal totals at discount, or bill numbers
// the year does not hold.
const QString &file(bool known)
{
    static QString paths[2];
    QString &path = paths[known];
    // A cached path is returned at once; an empty sample path gives an empty result, which callers
    // treat as a skip.
    if (!path.isEmpty() || sample().isEmpty()) return path;
    QString error;
    // The sample itself is opened only to read bills; the benchmarks later work on copies of it.
    if (!DbConnection::openFile(sample(), &error)) return path;
    QByteArray text;
    if (known) {
        // The known lines are the first kKnown bills by bill number whose CPayFlag is not 'X',
        // each carrying the listed columns' sum divided by 100 as its amount.
        BulkStatement q(QStringLiteral(
            "SELECT Control, BillNo, (DCounty + DLibrary + DC1Face + DTwp + DS1Face + DS2Face + DS3Face) / 100 "
            "FROM TCMaster WHERE CPayFlag <> 'X' ORDER BY BillNo LIMIT ?"));
        q.bind(0, kKnown);
        int n = 0;
        while (q.next()) text += line(q.text(0), q.text(1).trimmed(), q.int64(2), ++n).toLatin1() + "\r\n";
    } else {
        // Controls run from 100000 up, bill numbers cycle from 90000 to 99998 (n % 9999), amounts
        // are 12345 + n; e.g. n = 10000 gives control 110000, bill 90001, amount 22345.
        for (int n = 0; n < kUnknown; ++n)
            text += line(QString::number(100000 + n), QString::number(90000 + n % 9999), 12345 + n, n).toLatin1()
                    + "\r\n";
    }
    // Closed before writing so no connection to the sample stays open; openCopy opens each run's
    // own copy.
    DbConnection::close();
    path = folder().filePath(known ? QStringLiteral("known.txt") : QStringLiteral("unknown.txt"));
    QFile f(path);
    // A failed open or short write clears the cached path, so callers skip and a later call tries
    // writing the file again.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) path.clear();
    return path;
}

// Each iteration starts from a fresh copy, so receipts posted in one run never reach the next; the
// connection is closed first because run.db is removed, and the removal is needed since
// QFile::copy does not overwrite an existing file.
bool openCopy(benchmark::State &state)
{
    const QString to = folder().filePath(QStringLiteral("run.db"));
    DbConnection::close();
    QFile::remove(to);
    QString error;
    if (sample().isEmpty() || !QFile::copy(sample(), to) || !DbConnection::openFile(to, &error)) {
        state.SkipWithError("the sample year could not be written, copied or opened");
        return false;
    }
    return true;
}

// Printing recorded, the messages answered, the day fixed; all put back.
struct Office {
    // The destructor undoes each setting in reverse order, so the fixed clock, recorded printing
    // and scripted answers last exactly as long as the Office.
    Office()
    {
        auto m = std::make_unique<testsupport::ScriptedMessages>();
        // The raw pointer is taken before the move, since m is empty afterwards; it is meant for
        // use only while this Office lives.
        messages = m.get();
        Messages::setService(std::move(m));
        PrintJobs::setSystemPrinters(QStringList{"Letter-Printer", "Receipt-Printer", "TaxBill-Printer"});
        PrintJobs::setRecording(true);
        PrintJobs::clear();
        Clock::setNow(QDateTime(kReceived, QTime(9, 0)));
    }
    ~Office()
    {
        Clock::setNow(QDateTime());
        PrintJobs::clear();
        PrintJobs::setRecording(false);
        PrintJobs::setSystemPrinters(std::nullopt);
        Messages::setService(nullptr);
    }
    testsupport::ScriptedMessages *messages = nullptr;
};

// Counts receipts on the open connection, so it must run before DbConnection::close().
int receipts() { return scalar(QStringLiteral("SELECT count(*) FROM TCReceipt")).toInt(); }

// Only the window's life is timed: construction, show and the event loop until it hides or is
// deleted; copying the sample, the Office, the deletion and the checks run with timing paused.
void throughWindow(benchmark::State &state, bool known)
{
    const QString path = file(known);
    if (path.isEmpty()) {
        state.SkipWithError("the payment file could not be written");
        return;
    }
    int posted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!openCopy(state)) return;
        Office office;
        office.messages->files.push_back(path);
        state.ResumeTiming();
        // QPointer turns null if the window deletes itself, so the loop below ends on either
        // hiding or deletion, and deleting the null data() is then a no-op.
        QPointer<frmREMortgageCompanies> w = new frmREMortgageCompanies;
        w->show();
        while (w && w->isVisible()) QApplication::processEvents();
        state.PauseTiming();
        delete w.data();
        posted = receipts();
        // Completion is judged by the Update Complete text among the messages shown; without it
        // the run is marked skipped, though the connection is still closed.
        if (!office.messages->texts().contains(QStringLiteral("Update Complete")))
            state.SkipWithError("the import did not complete");
        DbConnection::close();
        state.ResumeTiming();
    }
    state.counters["posted"] = posted;
    if (known && posted != kKnown) state.SkipWithError("the known lines were not all posted");
}

// The same file without the window: reading it from disk is untimed, and the timed part is
// parsing, loading the settings and importing every line for kReceived; no Office is set up here.
void throughEngine(benchmark::State &state, bool known)
{
    const QString path = file(known);
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the payment file could not be written");
        return;
    }
    const QByteArray data = f.readAll();
    int posted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!openCopy(state)) return;
        state.ResumeTiming();
        const QList<MortgageLine> lines = readMortgageFile(data);
        const payment::PaymentSettings settings = payment::loadPaymentSettings();
        for (const MortgageLine &l : lines) benchmark::DoNotOptimize(importMortgageLine(l, settings, kReceived));
        state.PauseTiming();
        posted = receipts();
        DbConnection::close();
        state.ResumeTiming();
    }
    state.counters["posted"] = posted;
    if (known && posted != kKnown) state.SkipWithError("the known lines were not all posted");
}

} // namespace

// Each benchmark runs once in real time, because the window run waits in the event loop and CPU
// time alone would leave that waiting out.
static void BM_MortgageWindowKnownLines(benchmark::State &state) { throughWindow(state, true); }
BENCHMARK(BM_MortgageWindowKnownLines)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
static void BM_MortgageEngineKnownLines(benchmark::State &state) { throughEngine(state, true); }
BENCHMARK(BM_MortgageEngineKnownLines)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
static void BM_MortgageWindowUnknownLines(benchmark::State &state) { throughWindow(state, false); }
BENCHMARK(BM_MortgageWindowUnknownLines)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
static void BM_MortgageEngineUnknownLines(benchmark::State &state) { throughEngine(state, false); }
BENCHMARK(BM_MortgageEngineUnknownLines)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
