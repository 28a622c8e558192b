// The previews that read a whole year, on the largest sample year (100,000
// bills, 85 in 100 paid, a year of distributions and adjustments): the time
// until the first page is painted and the peak memory of the whole preview
// (goal: first page < 0.5 s, < 80 MB whatever the report's length). Beside
// each, its floor in the same run: the preview's own first page drawn
// straight onto a QPdfWriter. The returns proof runs on an all-unpaid year
// too. The peak is the process's resident set from the press of Preview on,
// so run one benchmark per process, e.g.
// --benchmark_filter=BM_YearPreview_summary/
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include "../act169/act169_year.h"
#include "appstate.h"
#include "db.h"
#include "frmAct169Report.h"
#include "frmPrintPreview.h"
#include "frmREPrintAdjustmentReport.h"
#include "frmREPrintIneligibleAct1Report.h"
#include "frmREPrintReceiptReport.h"
#include "frmREPrintReturnsProof.h"
#include "frmREPrintSummaryReport.h"
#include "messages.h"
#include "printjobs.h"
#include "report_bench_support.h"
#include "sample_bench_support.h"
#include "startup.h"
#include "summary_floor.h"

namespace {

QString activeYear()
{
    static const QString sample = benchsupport::writeSample(QStringLiteral("act169.db"), {sampledb::kMaxBills, 0.85},
                                                            act169test::addYearOfActivity);
    return sample;
}

QString unpaidYear()
{
    static const QString sample = benchsupport::writeSample(QStringLiteral("unpaid.db"), {sampledb::kMaxBills});
    return sample;
}

// A message during a preview ends the benchmark with its text.
class Told : public MessageService {
public:
    QString last;
    MsgResult message(QWidget *, const QString &text, const QString &, MsgButtons, MsgIcon) override
    {
        last = text;
        return MsgResult::Ok;
    }
    QString input(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    void longText(QWidget *, const QString &, const QString &) override {}
};

// The floor of a first page: its texts straight onto a QPdfWriter.
double firstPageFloorMs()
{
    RecordedDocument first;
    first.geometry = PageGeometry::letter(QPageLayout::Landscape);
    first.pages = {RecordedPage{frmPrintPreview::instance()->picPreview->pageItems(0)}};
    const FontSpec font{QStringLiteral("Courier New"), 8, true};
    QElapsedTimer clock;
    clock.start();
    benchsupport::drawRawPdf(first, benchsupport::runFile(QStringLiteral("first.pdf")), font);
    return clock.nsecsElapsed() / 1e6;
}

template <class Window>
void previewRun(benchmark::State &state, const QString &sample, const std::function<Window *()> &make)
{
    if (!benchsupport::openOrSkip(state, sample)) return;
    upgradeReceiptTables(Edition::Main);
    PrintJobs::setRecording(false);
    appState().CurrentTaxYear = QStringLiteral("2015");
    auto told = std::make_unique<Told>();
    Told *messages = told.get();
    Messages::setService(std::move(told));
    benchsupport::PreviewRun run;
    double peakMb = 0, floorMs = 0;
    for (auto _ : state) {
        Window *w = make();
        run = benchsupport::showAndPressPreview(*w, peakMb);
        floorMs = firstPageFloorMs();
        benchsupport::closePreview(w);
    }
    if (!messages->last.isEmpty()) state.SkipWithError(messages->last.toStdString().c_str());
    Messages::setService(nullptr);
    state.counters["first_page_ms"] = run.firstPageMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["run_ms"] = run.runMs;
    state.counters["pages"] = run.pages;
    state.counters["peak_MB"] = peakMb;
    DbConnection::close();
}

void setDates(QLineEdit *start, QLineEdit *end, const char *from, const char *to)
{
    start->setText(QString::fromLatin1(from));
    end->setText(QString::fromLatin1(to));
}

} // namespace

static void BM_YearPreview_summary(benchmark::State &state)
{
    previewRun<frmREPrintSummaryReport>(state, activeYear(), [] { return new frmREPrintSummaryReport; });
}

static void BM_YearPreview_act169(benchmark::State &state)
{
    previewRun<frmAct169Report>(state, activeYear(), [] {
        auto *w = new frmAct169Report;
        w->cboMonth->setCurrentIndex(5);      // June
        w->cboReportType->setCurrentIndex(1); // the municipality
        return w;
    });
}

static void BM_YearPreview_adjustments(benchmark::State &state)
{
    previewRun<frmREPrintAdjustmentReport>(state, activeYear(), [] {
        auto *w = new frmREPrintAdjustmentReport;
        setDates(w->txtStartDate, w->txtEndDate, "01/01/2015", "12/31/2015");
        return w;
    });
}

static void BM_YearPreview_ineligible(benchmark::State &state)
{
    previewRun<frmREPrintIneligibleAct1Report>(state, activeYear(),
                                               [] { return new frmREPrintIneligibleAct1Report; });
}

static void BM_YearPreview_returnsProof(benchmark::State &state)
{
    previewRun<frmREPrintReturnsProof>(state, activeYear(), [] { return new frmREPrintReturnsProof; });
}

static void BM_YearPreview_returnsProofUnpaid(benchmark::State &state)
{
    previewRun<frmREPrintReturnsProof>(state, unpaidYear(), [] { return new frmREPrintReturnsProof; });
}

static void BM_YearPreview_receipts(benchmark::State &state)
{
    previewRun<frmREPrintReceiptReport>(state, activeYear(), [] {
        auto *w = new frmREPrintReceiptReport;
        w->optDateEntered->setChecked(true);
        setDates(w->txtStartDateEntered, w->txtEndDateEntered, "01/01/2015", "12/31/2016");
        return w;
    });
}

// The summary's reads on the same year through the sqlite3 C API.
static void BM_YearSummaryReadFloor(benchmark::State &state)
{
    const QString path = activeYear();
    for (auto _ : state) benchmark::DoNotOptimize(benchsupport::summaryFloor(path));
}
BENCHMARK(BM_YearSummaryReadFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

#define YEAR_PREVIEW(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)
YEAR_PREVIEW(BM_YearPreview_summary);
YEAR_PREVIEW(BM_YearPreview_act169);
YEAR_PREVIEW(BM_YearPreview_adjustments);
YEAR_PREVIEW(BM_YearPreview_ineligible);
YEAR_PREVIEW(BM_YearPreview_returnsProof);
YEAR_PREVIEW(BM_YearPreview_returnsProofUnpaid);
YEAR_PREVIEW(BM_YearPreview_receipts);
