#pragma once
// What the benchmarks on a sample year share: the year written once per run
// into a temporary folder, and opened as the program's connection.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include "db.h"
#include "sampledb.h"

namespace benchsupport {

// `name` in a temporary folder kept for the whole run.
inline QString runFile(const QString &name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

// The sample year written to `name`, then `more`, when given, run on it as
// the program's connection, which is closed again. Empty when the year could
// not be written or opened. Each benchmark keeps its own file, as some write
// to it.
// With ORV_BENCH_SAMPLES naming a folder, a year written there before under
// the same name is taken again instead (only for repeated runs of one build).
inline QString writeSample(const QString &name, const sampledb::SampleOptions &options,
                           const std::function<void()> &more = {})
{
    const QString kept = qEnvironmentVariable("ORV_BENCH_SAMPLES");
    const QString path = kept.isEmpty() ? runFile(name) : QDir(kept).filePath(name);
    if (!kept.isEmpty() && QFileInfo::exists(path)) return path;
    QString error;
    if (!sampledb::generate(path, options, &error)) return {};
    if (more) {
        if (!DbConnection::openFile(path, &error)) return {};
        more();
        DbConnection::close();
    }
    return path;
}

// Bill `n` of a sample year, numbered as the sample numbers its bills.
inline QString sampleBillNo(int n) { return QString::number(n).rightJustified(5, QLatin1Char(' ')); }

// Opens `path` as the program's connection; when it is empty or will not
// open, the benchmark is skipped with `why`.
inline bool openOrSkip(benchmark::State &state, const QString &path,
                       const char *why = "the sample year could not be written or opened")
{
    QString error;
    if (path.isEmpty() || !DbConnection::openFile(path, &error)) {
        state.SkipWithError(why);
        return false;
    }
    return true;
}

} // namespace benchsupport
