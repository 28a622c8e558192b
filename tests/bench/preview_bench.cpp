// The preview of a long report: the time until its first page is painted and
// the peak memory it takes, at about 100, 1,000 and 3,600 pages, for the
// receipt report and the municipal distribution report; beside them the
// plain-PDF floor of the same lines (goal: first page < 0.3 s whatever the
// length, < 80 MB at 3,600 pages). The peak is the process's resident set
// from the press of Preview on, so run one size per process, e.g.
// --benchmark_filter=BM_ReceiptReportPreview/2/
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include "appstate.h"
#include "db.h"
#include "distreport_municipal.h"
#include "frmREPrintDistributionTwp.h"
#include "frmREPrintReceiptReport.h"
#include "printjobs.h"
#include "receiptreport_data.h"
#include "receiptreport_print.h"
#include "report_bench_support.h"
#include "sample_bench_support.h"
#include "startup.h"

namespace {

// Rows per size: a receipt block takes about a fourteenth of a page, a
// distribution line a fiftieth.
struct Size {
    // The nominal page count; the two row counts below are set from it.
    int pages;
    int receipts;      // receipts credited on the size's day
    int distributions; // township rows in the size's distribution
};
// Indexed by the benchmarks' range argument 0 to 2, which also picks the size's receipt day and
// disbursement number.
constexpr Size kSizes[] = {{100, 1400, 5000}, {1000, 14000, 50000}, {3600, 50400, 191000}};

// The size's receipt day: 0, 1 and 2 give 2015-06-15, 2015-06-16 and 2015-06-17.
QString dayOf(int i) { return QStringLiteral("2015-06-%1").arg(15 + i); }

// One day of receipts and one distribution per size, written once.
const QString &fixture()
{
    // Built once per process by this lambda; any failed step returns an empty path instead of the
    // file.
    static const QString path = [] {
        const QString p = benchsupport::runFile(QStringLiteral("preview.db"));
        QString error;
        if (!sampledb::createSchema(p, &error) || !DbConnection::openFile(p, &error)) {
            qWarning("%s", qPrintable(error));
            return QString();
        }
        upgradeReceiptTables(Edition::Main);
        // All rows go in under one transaction, committed only after every insert has succeeded.
        Transaction t;
        // One district and ward with a 2015 Millfile row; previewRun sets CurrentTaxYear to the
        // same 2015.
        ExecuteSQL(QStringLiteral("INSERT INTO tbl_District (District, Ward) VALUES ('12', '3')"));
        ExecuteSQL(QStringLiteral("INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('12', '3', '2015')"));
        ExecuteSQL(QStringLiteral("INSERT INTO tbl_Twpboro (District, Ward, Twpboro, BTFlag) VALUES ('12', '3', "
                                  "'ELM TOWNSHIP', 'T')"));
        ExecuteSQL(QStringLiteral("INSERT INTO Spectax (District, Ward, TaxKey, Desc1) VALUES ('12', '3', '1', 'LIGHTS')"));
        // Both inserts are prepared once and executed per row, with values bound in placeholder
        // order.
        QSqlQuery receipt(DbConnection::db());
        receipt.prepare(QStringLiteral(
            "INSERT INTO TCReceipt (Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, RDate, County, DCounty, "
            "Library, Twp, S1Face, School, DSchool, Overage, Payor, Checknum, CPayFlag, TPayFlag, SPayFlag, BankFlag) "
            "VALUES (?, ?, 0, ?, ?, '12', '001', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'D', 'D', 'D', 'T')"));
        QSqlQuery dist(DbConnection::db());
        dist.prepare(QStringLiteral("INSERT INTO TCDistribution (CTS, Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, "
                                    "Map5, Twp, DTwp, PTwp, S1Face, DS1Face, TPayFlag, TDisbNum) VALUES "
                                    "('T', ?, ?, 0, ?, ?, '01001', '002', '00003', ?, ?, ?, ?, ?, ?, ?)"));
        // n runs on across sizes and across receipts and distributions, so every row gets its own
        // Recnum (2015 followed by n in eight digits) and its own name; its largest value, about
        // 312,000, keeps n * 137 well inside int.
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            // Size i gets disbursement number i + 1, dated 2015-04-15, 2015-05-15 or 2015-06-15.
            ExecuteSQL(QStringLiteral("INSERT INTO tbl_DisbDates (DisbNum, DisbDate, CTS, DisbType) VALUES (?, ?, 'T', "
                                      "'RE')"),
                       {i + 1, QStringLiteral("2015-0%1-15").arg(4 + i)});
            for (int k = 0; k < kSizes[i].receipts; ++k, ++n) {
                // base ranges from 1,000,000 to 1,899,999: n = 10000 gives 1,370,000 % 900,000 =
                // 470,000, so base 1,470,000; the other amounts are fixed fractions or multiples
                // of it, and every third receipt is paid in cash, the rest by check 1000 + n / 2.
                const qint64 base = 1000000 + n * 137 % 900000;
                const QString name = QStringLiteral("TAXPAYER NUMBER %1").arg(n);
                for (const QVariant &v : QVariantList{
                         QString::number(100000 + n), QString::number(n % 99999 + 1).rightJustified(5),
                         QStringLiteral("2015%1").arg(n, 8, 10, QLatin1Char('0')), name,
                         QString::number(n % 99999).rightJustified(5, QLatin1Char('0')), dayOf(i), base, -base / 50,
                         base / 10, base / 2, base / 5, base * 10, -base / 5, name,
                         n % 3 == 0 ? QStringLiteral("CASH") : QStringLiteral("CHECK # %1").arg(1000 + n / 2)})
                    receipt.addBindValue(v);
                if (!receipt.exec()) {
                    qWarning("receipt %s", qPrintable(receipt.lastError().text()));
                    return QString();
                }
            }
            // Each row's TDisbNum is 20150 followed by i + 1, e.g. 201502 for size 1, the number
            // printedDistribution reads back.
            for (int k = 0; k < kSizes[i].distributions; ++k, ++n) {
                // face ranges from 1,000,000 to 1,996,000 in steps of 1,000; the pay flag follows
                // n % 3 (0 gives D, 1 gives F, 2 gives P), only D rows carry the negative amounts
                // and only P rows the face / 10 amount.
                const qint64 face = 1000000 + (n % 997) * 1000;
                for (const QVariant &v :
                     QVariantList{QString::number(100000 + n % 900000), QString::number(n % 99999 + 1).rightJustified(5),
                                  QStringLiteral("2015%1").arg(n, 8, 10, QLatin1Char('0')),
                                  QStringLiteral("TAXPAYER NUMBER %1").arg(n), face, n % 3 == 0 ? -face / 50 : 0,
                                  n % 3 == 2 ? face / 10 : 0, face / 4, n % 3 == 0 ? -face / 200 : 0,
                                  QString::fromLatin1(n % 3 == 0 ? "D" : (n % 3 == 1 ? "F" : "P")),
                                  QStringLiteral("20150%1").arg(i + 1)})
                    dist.addBindValue(v);
                if (!dist.exec()) {
                    qWarning("%s", qPrintable(dist.lastError().text()));
                    return QString();
                }
            }
        }
        // Closed after the commit so each benchmark opens the file itself through openOrSkip.
        t.commit();
        DbConnection::close();
        return p;
    }();
    return path;
}

// Shared by both preview benchmarks: each iteration makes a new window, presses Preview through
// showAndPressPreview, which also updates peakMb, and closes it; the counters report the last
// iteration.
template <class Window>
void previewRun(benchmark::State &state, const std::function<Window *()> &make)
{
    if (!benchsupport::openOrSkip(state, fixture())) return;
    PrintJobs::setRecording(false);
    appState().CurrentTaxYear = QStringLiteral("2015");
    benchsupport::PreviewRun run;
    double peakMb = 0;
    for (auto _ : state) {
        Window *w = make();
        run = benchsupport::showAndPressPreview(*w, peakMb);
        benchsupport::closePreview(w);
    }
    state.counters["first_page_ms"] = run.firstPageMs;
    state.counters["run_ms"] = run.runMs;
    state.counters["pages"] = run.pages;
    state.counters["peak_MB"] = peakMb;
    DbConnection::close();
}

// Credited-date selection with start and end both on the size's day, typed as MM/dd/yyyy; size 1
// gives 06/16/2015.
frmREPrintReceiptReport *receiptWindow(int size)
{
    auto *w = new frmREPrintReceiptReport;
    w->optDateCredited->setChecked(true);
    const QString day = QDate::fromString(dayOf(size), Qt::ISODate).toString(QStringLiteral("MM/dd/yyyy"));
    w->txtStartDateCredited->setText(day);
    w->txtEndDateCredited->setText(day);
    return w;
}

// The disbursement number typed is size + 1, the one the fixture dated for that size.
frmREPrintDistributionTwp *distributionWindow(int size)
{
    auto *w = new frmREPrintDistributionTwp;
    w->txtPrintDisbNum->setText(QString::number(size + 1));
    return w;
}

// The printed pages of each report, recorded, for the floor.
std::shared_ptr<RecordedDocument> printedReceipts(int size)
{
    using namespace receiptreport;
    // The same credited-date selection as receiptWindow, drawn onto a recording surface of
    // landscape letter pages instead of a preview.
    Selection s;
    s.by = SelectBy::DateCredited;
    s.start = s.end = QDate::fromString(dayOf(size), Qt::ISODate);
    Captions c;
    loadMunicipality(c);
    RecordingSurface surface(PageGeometry::letter(QPageLayout::Landscape, kRecordedPrinterEdge));
    DrawOptions o;
    // The print time is fixed so every run draws the same pages.
    o.now = QDateTime(QDate(2015, 6, 20), QTime(9, 0));
    drawReport(surface, readReport(s), c, o);
    surface.endDoc();
    return surface.document();
}

std::shared_ptr<RecordedDocument> printedDistribution(int size)
{
    using namespace distreport;
    const Collector c = loadCollector();
    const std::vector<DistributionDate> dates = distributionDates(QLatin1Char('T'));
    // The period comes from the T distribution dates for number size + 1, and the disbursement
    // text is 0 followed by that number, e.g. 02 for size 1.
    MunicipalReport report(Surface::Printer, {c, QStringLiteral("0%1").arg(size + 1), distributionPeriod(dates, size + 1, c.taxYear)});
    RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape, kRecordedPrinterEdge));
    drawDistributionReport(s, report, loadDistributionRows(QLatin1Char('T'), QStringLiteral("20150%1").arg(size + 1)));
    s.newPage();
    s.endDoc();
    return s.document();
}

// The floor: the printed pages' texts drawn straight onto a QPdfWriter, the
// first page alone and then the whole document, with the peak memory the
// writing takes.
void floorRun(benchmark::State &state, const std::function<std::shared_ptr<RecordedDocument>(int)> &record)
{
    // The document is read and recorded before the loop, so only the PDF writing is timed; the
    // connection is closed before any writing.
    if (!benchsupport::openOrSkip(state, fixture())) return;
    const auto doc = record(int(state.range(0)));
    DbConnection::close();
    // firstPage copies the geometry and page 0 only; value(0) yields a default page if the
    // document has none.
    RecordedDocument firstPage;
    firstPage.geometry = doc->geometry;
    firstPage.pages = {doc->pages.value(0)};
    const QString pdf = benchsupport::runFile(QStringLiteral("floor.pdf"));
    const FontSpec font{QStringLiteral("Courier New"), 8, true};
    double firstMs = 0, peakMb = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        benchsupport::drawRawPdf(firstPage, pdf, font);
        firstMs = clock.nsecsElapsed() / 1e6;
        // The high-water mark is reset and the resident set read just before the full write, so
        // VmHWM minus VmRSS from the Linux process status, in kB, divided by 1024 gives the
        // megabytes the writing added; e.g. 81,920 kB is 80 MB.
        benchsupport::resetPeak();
        const long before = benchsupport::statusKb("VmRSS:");
        benchsupport::drawRawPdf(*doc, pdf, font);
        peakMb = (benchsupport::statusKb("VmHWM:") - before) / 1024.0;
    }
    state.counters["pages"] = doc->pageCount();
    state.counters["first_page_ms"] = firstMs;
    state.counters["peak_MB"] = peakMb;
}

// The report read and recorded, written to PDF through the program's own
// writing, and the same texts drawn raw onto a QPdfWriter, in one iteration:
// how far the printed pages are from the floor, and where the rest goes.
void pdfPhases(benchmark::State &state, const std::function<std::shared_ptr<RecordedDocument>(int)> &record)
{
    // Each phase's time is summed over the iterations and divided by their count at the end; the
    // two ratios use the sums, so they equal the ratios of the averages, e.g. read 300, write 600
    // and floor 300 ms give total_to_floor 3 and write_to_floor 2.
    if (!benchsupport::openOrSkip(state, fixture())) return;
    const QString pdf = benchsupport::runFile(QStringLiteral("phases.pdf"));
    double recordMs = 0, writeMs = 0, floorMs = 0;
    int pages = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Recording is timed here, unlike in floorRun, as the read-and-draw phase.
        const auto doc = record(int(state.range(0)));
        recordMs += clock.nsecsElapsed() / 1e6;
        clock.restart();
        writePdf(*doc, pdf);
        writeMs += clock.nsecsElapsed() / 1e6;
        clock.restart();
        benchsupport::drawRawPdf(*doc, pdf, FontSpec{QStringLiteral("Courier New"), 8, true});
        floorMs += clock.nsecsElapsed() / 1e6;
        pages = doc->pageCount();
    }
    DbConnection::close();
    const double n = double(state.iterations());
    state.counters["pages"] = pages;
    state.counters["read_draw_ms"] = recordMs / n;
    state.counters["write_ms"] = writeMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["total_to_floor"] = (recordMs + writeMs) / floorMs;
    state.counters["write_to_floor"] = writeMs / floorMs;
}

} // namespace

static void BM_ReceiptReportPreview(benchmark::State &state)
{
    // The range argument 0, 1 or 2 selects the size; the window factory captures it by value.
    const int size = int(state.range(0));
    previewRun<frmREPrintReceiptReport>(state, [size] { return receiptWindow(size); });
}
// One iteration per size; DenseRange(0, 2) registers the three sizes.
BENCHMARK(BM_ReceiptReportPreview)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_ReceiptReportRawPdfFloor(benchmark::State &state) { floorRun(state, printedReceipts); }
BENCHMARK(BM_ReceiptReportRawPdfFloor)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_MunicipalReportPreview(benchmark::State &state)
{
    const int size = int(state.range(0));
    previewRun<frmREPrintDistributionTwp>(state, [size] { return distributionWindow(size); });
}
BENCHMARK(BM_MunicipalReportPreview)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_MunicipalReportRawPdfFloor(benchmark::State &state) { floorRun(state, printedDistribution); }
BENCHMARK(BM_MunicipalReportRawPdfFloor)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_ReceiptReportToPdfPhases(benchmark::State &state) { pdfPhases(state, printedReceipts); }
// Only the receipt report has a phases benchmark, averaged over three iterations.
BENCHMARK(BM_ReceiptReportToPdfPhases)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
