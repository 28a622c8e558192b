// The municipal distribution report of a 50,000-receipt distribution (about
// 1,000 pages): written to PDF through the report's own path, against the
// same lines drawn straight onto a QPdfWriter (goal: within 2 times); and its
// preview: first page on screen (goal < 1 s) and memory for 100 pages
// (goal < 200 MB).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "appstate.h"
#include "db.h"
#include "distreport_municipal.h"
#include "frmREPrintDistributionTwp.h"
#include "printjobs.h"
#include "printsurface.h"
#include "report_bench_support.h"
#include "sample_bench_support.h"

namespace {

constexpr int kReceipts = 50000;

// One distribution of `receipts` township rows (number 1) and one of 5,000
// (number 2, about 100 pages), with a void for every fiftieth receipt.
const QString &fixture()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("distreport.db"));
        QString error;
        if (!sampledb::createSchema(p, &error) || !DbConnection::openFile(p, &error)) return QString();
        Transaction t;
        runQuery(QStringLiteral("INSERT INTO tbl_District (District, Ward) VALUES ('12', '3')"));
        runQuery(QStringLiteral("INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('12', '3', '2015')"));
        runQuery(QStringLiteral("INSERT INTO tbl_Twpboro (District, Ward, Twpboro, BTFlag) VALUES ('12', '3', 'ELM TOWNSHIP', 'T')"));
        runQuery(QStringLiteral("INSERT INTO Spectax (District, Ward, TaxKey, Desc1) VALUES ('12', '3', '1', 'LIGHTS')"));
        runQuery(QStringLiteral("INSERT INTO tbl_DisbDates (DisbNum, DisbDate, CTS, DisbType) VALUES (1, '2015-04-15', 'T', 'RE')"));
        runQuery(QStringLiteral("INSERT INTO tbl_DisbDates (DisbNum, DisbDate, CTS, DisbType) VALUES (2, '2015-06-30', 'T', 'RE')"));
        QSqlQuery q(DbConnection::db());
        q.prepare(QStringLiteral("INSERT INTO TCDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, "
                                 "Twp, DTwp, PTwp, S1Face, DS1Face, TPayFlag, TDisbNum) VALUES "
                                 "('T', ?, ?, 0, ?, ?, '01001', '002', '00003', ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery v(DbConnection::db());
        v.prepare(QStringLiteral("INSERT INTO TCVoidDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, "
                                 "Map5, Twp, TPayFlag, TDisbNum) VALUES ('T', ?, ?, 0, ?, ?, '01001', '002', '00003', ?, "
                                 "'F', ?)"));
        const auto add = [&](int n, const QString &disb) {
            const QString bill = QString::number(n % 99999 + 1).rightJustified(5);
            const QString recnum = QStringLiteral("2015%1").arg(n, 8, 10, QLatin1Char('0'));
            const QString name = QStringLiteral("TAXPAYER NUMBER %1").arg(n);
            const qint64 face = 1000000 + (n % 997) * 1000;
            const char *flag = n % 3 == 0 ? "D" : (n % 3 == 1 ? "F" : "P");
            q.addBindValue(QString::number(100000 + n % 900000));
            q.addBindValue(bill);
            q.addBindValue(recnum);
            q.addBindValue(name);
            q.addBindValue(face);
            q.addBindValue(n % 3 == 0 ? -face / 50 : 0);
            q.addBindValue(n % 3 == 2 ? face / 10 : 0);
            q.addBindValue(face / 4);
            q.addBindValue(n % 3 == 0 ? -face / 200 : 0);
            q.addBindValue(QString::fromLatin1(flag));
            q.addBindValue(disb);
            if (!q.exec()) return false;
            if (n % 50 == 0) {
                // The void of an earlier receipt.
                v.addBindValue(QString::number(100000 + n % 900000));
                v.addBindValue(bill);
                v.addBindValue(QStringLiteral("2014%1").arg(n, 8, 10, QLatin1Char('0')));
                v.addBindValue(name);
                v.addBindValue(-face);
                v.addBindValue(disb);
                if (!v.exec()) return false;
            }
            return true;
        };
        for (int n = 1; n <= kReceipts; ++n)
            if (!add(n, QStringLiteral("201501"))) return QString();
        for (int n = kReceipts + 1; n <= kReceipts + 5000; ++n)
            if (!add(n, QStringLiteral("201502"))) return QString();
        t.commit();
        return p;
    }();
    return path;
}

bool openFixture(benchmark::State &state)
{
    return benchsupport::openOrSkip(state, fixture(), "the distribution could not be written or opened");
}

distreport::DistributionRows rowsOf(const QString &disbId)
{
    return distreport::loadDistributionRows(QLatin1Char('T'), disbId);
}

// The whole report as the window draws it: rows read, lines worked out and
// drawn, pages written to PDF.
std::shared_ptr<RecordedDocument> reportToPdf(const QString &pdfPath, const distreport::MunicipalRules &rules = {})
{
    using namespace distreport;
    const Collector c = loadCollector();
    const std::vector<DistributionDate> dates = distributionDates(QLatin1Char('T'));
    MunicipalReport report(Surface::Printer, {c, QStringLiteral("01"), distributionPeriod(dates, 1, c.taxYear)}, rules);
    RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape, kRecordedPrinterEdge));
    drawDistributionReport(s, report, rowsOf(c.taxYear + QStringLiteral("01")));
    s.newPage();
    s.endDoc();
    writePdf(*s.document(), pdfPath);
    return s.document();
}

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

static void BM_MunicipalReport50kToPdf(benchmark::State &state)
{
    if (!openFixture(state)) return;
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) pages = reportToPdf(dir.filePath(QStringLiteral("report.pdf")))->pageCount();
    state.counters["pages"] = pages;
}
BENCHMARK(BM_MunicipalReport50kToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The school edition's municipal report: no installment figures.
static void BM_SchoolMunicipalReport50kToPdf(benchmark::State &state)
{
    if (!openFixture(state)) return;
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state)
        pages = reportToPdf(dir.filePath(QStringLiteral("report.pdf")), distreport::MunicipalRules{false})->pageCount();
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SchoolMunicipalReport50kToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same lines, at the same places, drawn with QPainter on a QPdfWriter and
// nothing else: the floor for any report written to PDF.
static void BM_RawPdfDrawingOfTheSameLines(benchmark::State &state)
{
    if (!openFixture(state)) return;
    QTemporaryDir dir;
    const auto doc = reportToPdf(dir.filePath(QStringLiteral("lines.pdf")));
    for (auto _ : state)
        benchsupport::drawRawPdf(*doc, dir.filePath(QStringLiteral("raw.pdf")),
                                 FontSpec{QStringLiteral("Courier New"), 8, true});
    state.counters["pages"] = doc->pageCount();
}
BENCHMARK(BM_RawPdfDrawingOfTheSameLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// Where the time of the report to PDF goes, beside its floor in the same
// iteration: the rows read, the lines worked out and recorded, the pages
// written to PDF, and the same texts drawn raw onto a QPdfWriter.
static void BM_MunicipalReport50kToPdfPhases(benchmark::State &state)
{
    using namespace distreport;
    if (!openFixture(state)) return;
    QTemporaryDir dir;
    double readMs = 0, drawMs = 0, writeMs = 0, floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const Collector c = loadCollector();
        const std::vector<DistributionDate> dates = distributionDates(QLatin1Char('T'));
        MunicipalReport report(Surface::Printer, {c, QStringLiteral("01"), distributionPeriod(dates, 1, c.taxYear)});
        const DistributionRows rows = rowsOf(c.taxYear + QStringLiteral("01"));
        readMs += clock.nsecsElapsed() / 1e6;
        clock.restart();
        RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape, kRecordedPrinterEdge));
        drawDistributionReport(s, report, rows);
        s.newPage();
        s.endDoc();
        drawMs += clock.nsecsElapsed() / 1e6;
        clock.restart();
        writePdf(*s.document(), dir.filePath(QStringLiteral("report.pdf")));
        writeMs += clock.nsecsElapsed() / 1e6;
        clock.restart();
        benchsupport::drawRawPdf(*s.document(), dir.filePath(QStringLiteral("raw.pdf")),
                                 FontSpec{QStringLiteral("Courier New"), 8, true});
        floorMs += clock.nsecsElapsed() / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["read_ms"] = readMs / n;
    state.counters["draw_ms"] = drawMs / n;
    state.counters["write_ms"] = writeMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["total_to_floor"] = (readMs + drawMs + writeMs) / floorMs;
    state.counters["write_to_floor"] = writeMs / floorMs;
}
BENCHMARK(BM_MunicipalReport50kToPdfPhases)->Unit(benchmark::kMillisecond)->Iterations(3);

// Preview of distribution `number` in the window: the time until the
// picture has painted its first page, the whole run, and the memory held.
static void previewFirstPage(benchmark::State &state, int number)
{
    if (!openFixture(state)) return;
    PrintJobs::setRecording(false);
    appState().CurrentTaxYear = QStringLiteral("2015");
    benchsupport::PreviewRun run;
    long heldKb = 0;
    for (auto _ : state) {
        const long before = residentKb();
        auto *w = new frmREPrintDistributionTwp;
        w->show();
        w->txtPrintDisbNum->setText(QString::number(number));
        run = benchsupport::pressPreview(*w);
        heldKb = residentKb() - before;
        benchsupport::closePreview(w);
    }
    state.counters["first_page_ms"] = run.firstPageMs;
    state.counters["run_ms"] = run.runMs;
    state.counters["pages"] = run.pages;
    state.counters["held_MB"] = heldKb / 1024.0;
    state.counters["rss_MB"] = residentKb() / 1024.0;
}
static void BM_PreviewFirstPage100Pages(benchmark::State &state) { previewFirstPage(state, 2); }
static void BM_PreviewFirstPage1000Pages(benchmark::State &state) { previewFirstPage(state, 1); }
BENCHMARK(BM_PreviewFirstPage100Pages)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PreviewFirstPage1000Pages)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reading the 50,000 rows alone: what comes before the first line is drawn.
static void BM_ReadRows50k(benchmark::State &state)
{
    if (!openFixture(state)) return;
    size_t rows = 0;
    for (auto _ : state) rows = rowsOf(QStringLiteral("201501")).receipts.size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadRows50k)->Unit(benchmark::kMillisecond)->Iterations(3);
