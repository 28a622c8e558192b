// The distribution run on the largest sample year (100,000 bills) with
// 50,000 undistributed receipts and 500 voids: the run for all three bodies
// (goal < 5 s, and within 1.3 times its raw floor, the same SQL through the
// sqlite3 C API, measured in the same run), and the reversal of the three
// distributions it made (goal < 2 s).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <vector>
#include "db.h"
#include "distribution_engine.h"
#include "distribution_floor.h"
#include "reversal_engine.h"
#include "sample_bench_support.h"

using namespace distribution;

namespace {

QTemporaryDir &dir()
{
    static QTemporaryDir d;
    return d;
}

const QDate kUpTo(2016, 12, 31);

RunRequest allBodies()
{
    RunRequest r;
    r.taxYear = QStringLiteral("2015");
    for (BodyPlan &p : r.bodies) p = BodyPlan{true, kUpTo, 1, kUpTo, std::nullopt};
    return r;
}

// The paid sample cut to 50,000 receipts (the first entered) and 500 voids.
const QString &undistributedSample()
{
    static const QString path =
        benchsupport::writeSample(QStringLiteral("undistributed.db"), {sampledb::kMaxBills, 0.5}, [] {
            ExecuteSQL("DELETE FROM TCReceipt WHERE Recnum NOT IN (SELECT Recnum FROM TCReceipt ORDER BY Recnum LIMIT 50000)");
            ExecuteSQL("DELETE FROM TCVoidReceipt WHERE Recnum NOT IN "
                       "(SELECT Recnum FROM TCVoidReceipt ORDER BY Recnum LIMIT 500)");
        });
    return path;
}

// A fresh copy of a file, opened as the program's connection.
bool openCopy(benchmark::State &state, const QString &from, const QString &name)
{
    const QString to = dir().filePath(name);
    DbConnection::close();
    QFile::remove(to);
    QString error;
    if (from.isEmpty() || !QFile::copy(from, to) || !DbConnection::openFile(to, &error)) {
        state.SkipWithError("the sample year could not be written, copied or opened");
        return false;
    }
    return true;
}

// The same sample after one run of all three bodies.
const QString &distributedSample()
{
    static const QString path = [] {
        const QString p = dir().filePath(QStringLiteral("distributed.db"));
        QString error;
        QFile::remove(p);
        if (undistributedSample().isEmpty() || !QFile::copy(undistributedSample(), p) ||
            !DbConnection::openFile(p, &error) || !runDistribution(allBodies()).ok())
            return QString();
        DbConnection::close();
        return p;
    }();
    return path;
}

struct Rows {
    std::vector<QVariantList> receipts, voids;
};
Rows readRows(const QString &table)
{
    Rows rows;
    for (const QString &t : {table, QStringLiteral("TCVoidDistribution")}) {
        QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM %1").arg(t));
        auto &out = t == table ? rows.receipts : rows.voids;
        while (q.next()) {
            QVariantList v;
            for (int i = 0; i < q.record().count(); ++i) v << q.value(i);
            out.push_back(v);
        }
    }
    return rows;
}

} // namespace

// The run for all three bodies with the edition's row rules.
static void runAllBodies(benchmark::State &state, const RowRules &rules)
{
    RunResult result;
    RunRequest request = allBodies();
    request.rules = rules;
    for (auto _ : state) {
        state.PauseTiming();
        if (!openCopy(state, undistributedSample(), QStringLiteral("run.db"))) return;
        int shown = 0;
        state.ResumeTiming();
        result = runDistribution(request, [&](const QString &, bool) { ++shown; });
        state.PauseTiming();
        if (!result.ok()) state.SkipWithError(result.error.toStdString().c_str());
        DbConnection::close();
        state.ResumeTiming();
    }
    int receipts = 0, voids = 0;
    for (const BodyOutcome &o : result.bodies) {
        receipts += o.receipts;
        voids += o.voids;
    }
    state.counters["receipt rows"] = receipts;
    state.counters["void rows"] = voids;
}
static void BM_DistributionRun(benchmark::State &state) { runAllBodies(state, {}); }
BENCHMARK(BM_DistributionRun)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
// The school edition's run: no installments on the municipal rows.
static void BM_SchoolDistributionRun(benchmark::State &state) { runAllBodies(state, RowRules{false}); }
BENCHMARK(BM_SchoolDistributionRun)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same rows inserted with one prepared statement in one
// transaction, nothing selected and nothing stamped.
static void BM_PreparedInsertOfTheSameRows(benchmark::State &state)
{
    Rows rows;
    {
        if (!openCopy(state, distributedSample(), QStringLiteral("rows.db"))) return;
        rows = readRows(QStringLiteral("TCDistribution"));
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!openCopy(state, undistributedSample(), QStringLiteral("insert.db"))) return;
        state.ResumeTiming();
        {
            Transaction t;
            for (const auto &[table, list] : {std::pair{QStringLiteral("TCDistribution"), &rows.receipts},
                                              std::pair{QStringLiteral("TCVoidDistribution"), &rows.voids}}) {
                if (list->empty()) continue;
                QStringList marks;
                for (int i = 0; i < list->front().size(); ++i) marks << QStringLiteral("?");
                const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(','));
                for (const QVariantList &v : *list) executePrepared(insert, v);
            }
            t.commit();
        }
        state.PauseTiming();
        DbConnection::close();
        state.ResumeTiming();
    }
    state.counters["receipt rows"] = static_cast<double>(rows.receipts.size());
    state.counters["void rows"] = static_cast<double>(rows.voids.size());
}
BENCHMARK(BM_PreparedInsertOfTheSameRows)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the run's own selects, inserts and stamps through the sqlite3
// C API. It must write what the run writes.
static void BM_DistributionRawFloor(benchmark::State &state)
{
    const QString to = dir().filePath(QStringLiteral("floor.db"));
    for (auto _ : state) {
        state.PauseTiming();
        DbConnection::close();
        QFile::remove(to);
        if (undistributedSample().isEmpty() || !QFile::copy(undistributedSample(), to)) {
            state.SkipWithError("the sample year could not be written or copied");
            return;
        }
        state.ResumeTiming();
        try {
            benchsupport::distributionFloor(to, kUpTo, QStringLiteral("2015"));
        } catch (const rawsqlite::Error &e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    if (distributedSample().isEmpty()
        || benchsupport::distributionDigest(to) != benchsupport::distributionDigest(distributedSample()))
        state.SkipWithError("the floor did not write what the run writes");
}
BENCHMARK(BM_DistributionRawFloor)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ReversalOfAllThree(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!openCopy(state, distributedSample(), QStringLiteral("reverse.db"))) return;
        state.ResumeTiming();
        const ReversalResult r = reverseLastDistributions(QStringLiteral("2015"), {1, 1, 1});
        state.PauseTiming();
        if (!r.ok()) state.SkipWithError(r.error.toStdString().c_str());
        DbConnection::close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReversalOfAllThree)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
