// The school edition's left-for-collection report of a 100,000-bill year with
// half its bills unpaid: written to PDF through the report's own path,
// against the same lines drawn straight onto a QPdfWriter (goal: within 2
// times); and its preview's first page on screen (goal < 1 s).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include "frmREPrintLeftForCollectionReport.h"
#include "lfcreport_engine.h"
#include "printjobs.h"
#include "printsurface.h"
#include "report_bench_support.h"
#include "sample_bench_support.h"
#include "schoollfc.h"

namespace {

bool openFixture(benchmark::State &state)
{
    static const QString sample = benchsupport::writeSample(QStringLiteral("lfc.db"), {sampledb::kMaxBills, 0.5});
    return benchsupport::openOrSkip(state, sample, "the sample could not be written or opened");
}

// The whole report as the window draws it: bills read, lines worked out and
// drawn, pages written to PDF.
std::shared_ptr<RecordedDocument> reportToPdf(const QString &pdfPath)
{
    using namespace lfcreport;
    const Profile &profile = schoollfc::profile();
    const RunData data{loadCollector(), QDate(2015, 7, 9), databaseBills(profile), &profile};
    RecordingSurface s(PageGeometry::letter(QPageLayout::Portrait, kRecordedPrinterEdge));
    drawLeftForCollection(s, data, false);
    s.newPage();
    s.endDoc();
    writePdf(*s.document(), pdfPath);
    return s.document();
}

} // namespace

static void BM_SchoolLfcReport100kToPdf(benchmark::State &state)
{
    if (!openFixture(state)) return;
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) pages = reportToPdf(dir.filePath(QStringLiteral("report.pdf")))->pageCount();
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SchoolLfcReport100kToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same lines, at the same places, drawn with QPainter on a QPdfWriter and
// nothing else: the floor for any report written to PDF.
static void BM_SchoolLfcRawPdfDrawing(benchmark::State &state)
{
    if (!openFixture(state)) return;
    QTemporaryDir dir;
    const auto doc = reportToPdf(dir.filePath(QStringLiteral("lines.pdf")));
    for (auto _ : state)
        benchsupport::drawRawPdf(*doc, dir.filePath(QStringLiteral("raw.pdf")), FontSpec{QStringLiteral("Arial"), 8, true});
    state.counters["pages"] = doc->pageCount();
}
BENCHMARK(BM_SchoolLfcRawPdfDrawing)->Unit(benchmark::kMillisecond)->Iterations(2);

// The preview from the window: the time until the picture has painted its
// first page, and the whole run.
static void BM_SchoolLfcPreviewFirstPage(benchmark::State &state)
{
    if (!openFixture(state)) return;
    PrintJobs::setRecording(false);
    benchsupport::PreviewRun run;
    for (auto _ : state) {
        auto *w = new frmREPrintLeftForCollectionReport(nullptr, schoollfc::profile());
        w->show();
        run = benchsupport::pressPreview(*w);
        benchsupport::closePreview(w);
    }
    state.counters["first_page_ms"] = run.firstPageMs;
    state.counters["run_ms"] = run.runMs;
    state.counters["pages"] = run.pages;
}
BENCHMARK(BM_SchoolLfcPreviewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reading the bills of both sections alone: what comes before the first line.
static void BM_SchoolLfcReadBills(benchmark::State &state)
{
    if (!openFixture(state)) return;
    std::size_t bills = 0;
    for (auto _ : state) {
        using namespace lfcreport;
        bills = loadSection(Section::FullPayments, schoollfc::profile()).size()
                + loadSection(Section::Installments, schoollfc::profile()).size();
    }
    state.counters["bills"] = static_cast<double>(bills);
}
BENCHMARK(BM_SchoolLfcReadBills)->Unit(benchmark::kMillisecond)->Iterations(2);

// Drawing the recorded pages alone, bills already read.
static void BM_SchoolLfcDrawOnly(benchmark::State &state)
{
    if (!openFixture(state)) return;
    using namespace lfcreport;
    const Profile &profile = schoollfc::profile();
    const std::vector<Bill> full = loadSection(Section::FullPayments, profile),
                            installments = loadSection(Section::Installments, profile);
    const RunData data{loadCollector(), QDate(2015, 7, 9),
                       [&](Section sec, const std::function<bool(const Bill &)> &visit) {
                           for (const Bill &b : sec == Section::FullPayments ? full : installments)
                               if (!visit(b)) return;
                       },
                       &profile};
    int pages = 0;
    for (auto _ : state) {
        RecordingSurface s(PageGeometry::letter(QPageLayout::Portrait, kRecordedPrinterEdge));
        drawLeftForCollection(s, data, false);
        s.newPage();
        s.endDoc();
        pages = s.document()->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SchoolLfcDrawOnly)->Unit(benchmark::kMillisecond)->Iterations(2);
