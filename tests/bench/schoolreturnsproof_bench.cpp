// The school edition's returns proof of the 100,000-bill sample with half its
// bills paid: read, listed, totalled and written to PDF (goal: within twice
// raw QPainter drawing of the same lines), and the preview's first page
// (goal < 1 s).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include "printsurface.h"
#include "report_bench_support.h"
#include "sample_bench_support.h"
#include "schoolreturnsproof.h"

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

bool open(benchmark::State &state)
{
    static const QString sample = benchsupport::writeSample(QStringLiteral("school.db"), {sampledb::kMaxBills, 0.5});
    return benchsupport::openOrSkip(state, sample, "the sample could not be written");
}

std::shared_ptr<RecordedDocument> drawProof(bool preview, returnsproof::Totals &totals)
{
    auto doc = std::make_shared<RecordedDocument>();
    RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape), doc);
    returnsproof::drawReturnsProof(s, returnsproof::loadCaptions(), returnsproof::loadWalk(schoolproof::rules()),
                                   preview, totals, {}, schoolproof::rules());
    s.endDoc();
    return doc;
}

} // namespace

static void BM_SchoolReturnsProofToPdf(benchmark::State &state)
{
    if (!open(state)) return;
    const QString pdf = folder().filePath(QStringLiteral("proof.pdf"));
    returnsproof::Totals totals;
    int pages = 0;
    for (auto _ : state) {
        const auto doc = drawProof(false, totals);
        if (!writePdf(*doc, pdf)) state.SkipWithError("the PDF could not be written");
        pages = doc->pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["returns"] = totals.returns;
    DbConnection::close();
}
BENCHMARK(BM_SchoolReturnsProofToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same lines at the same places, painted straight into a PDF.
static void BM_RawPainterSameProofLinesToPdf(benchmark::State &state)
{
    if (!open(state)) return;
    returnsproof::Totals totals;
    const auto doc = drawProof(false, totals);
    DbConnection::close();
    const QString pdf = folder().filePath(QStringLiteral("raw.pdf"));
    for (auto _ : state) benchsupport::drawRawPdf(*doc, pdf, FontSpec{QStringLiteral("Courier New"), 9, true});
    state.counters["pages"] = doc->pageCount();
}
BENCHMARK(BM_RawPainterSameProofLinesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the press of Preview to the first page drawn: the reads, then the
// lines until the second page begins.
static void BM_SchoolReturnsProofPreviewFirstPage(benchmark::State &state)
{
    if (!open(state)) return;
    struct FirstPageDone {};
    for (auto _ : state) {
        auto doc = std::make_shared<RecordedDocument>();
        RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape), doc);
        returnsproof::Totals totals;
        try {
            returnsproof::drawReturnsProof(
                s, returnsproof::loadCaptions(), returnsproof::loadWalk(schoolproof::rules()), true, totals,
                [&](const returnsproof::ReturnBill &) {
                    if (doc->pageCount() > 1) throw FirstPageDone{};
                },
                schoolproof::rules());
        } catch (const FirstPageDone &) {
        }
    }
    DbConnection::close();
}
BENCHMARK(BM_SchoolReturnsProofPreviewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);
