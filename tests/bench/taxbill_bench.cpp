// C/T tax bills of the largest sample year (100,000 bills) printed to one PDF
// document, per bill: the bill read with its current version and address,
// the sheet laid out and drawn (goal < 2 ms a bill), against the same page's
// items painted with raw QPainter calls (goal: within 2 times of it).
#include <benchmark/benchmark.h>

#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include "printsurface.h"
#include "sample_bench_support.h"
#include "taxbill_sheet.h"

namespace {

QTemporaryDir &outputDir()
{
    static QTemporaryDir dir;
    return dir;
}

// One PDF document on letter paper, drawn in twips as the printer surface draws.
class PdfSurface : public PrintSurface {
public:
    explicit PdfSurface(const QString &path)
        : PrintSurface(PageGeometry::letter(QPageLayout::Portrait)), writer_(path)
    {
        writer_.setResolution(static_cast<int>(kTwipsPerInch));
        writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    }
    ~PdfSurface() override { abortIfOpen(); }

protected:
    void beginPage(int) override
    {
        if (!painter_.isActive()) painter_.begin(&writer_);
        else writer_.newPage();
    }
    void draw(const PrintItem &item) override { paintItem(painter_, item); }
    void finishDocument() override { painter_.end(); }
    void abortDocument() override { painter_.end(); }

private:
    QPdfWriter writer_;
    QPainter painter_;
};

struct CollectorRows {
    TaxBillTwpboro twpboro;
    TaxBillMillfile millfile;
    TaxBillCounty county;
};

bool openSample(benchmark::State &state, CollectorRows &rows)
{
    static const QString sample = benchsupport::writeSample(QStringLiteral("taxbills.db"), {sampledb::kMaxBills});
    if (!benchsupport::openOrSkip(state, sample)) return false;
    const auto [district, ward] = taxbill::collectorDistrict();
    rows.twpboro = taxbill::readTwpboro(district, ward);
    rows.millfile = taxbill::readMillfile(district, ward, std::nullopt).value_or(TaxBillMillfile{});
    rows.county = taxbill::readCounty();
    return true;
}

bool readBill(int n, const CollectorRows &rows, TaxBill &bill)
{
    if (taxbill::readBill(benchsupport::sampleBillNo(n), bill) != taxbill::LoadStatus::Found) return false;
    bill.twpboro = rows.twpboro;
    bill.millfile = rows.millfile;
    bill.county = rows.county;
    bill.yearText = QStringLiteral("2015");
    return true;
}

// Bill 1 with the collector's rows, for the benchmarks that draw one page again and again.
bool firstBill(benchmark::State &state, TaxBill &bill)
{
    CollectorRows rows;
    if (!openSample(state, rows)) return false;
    if (readBill(1, rows, bill)) return true;
    state.SkipWithError("bill not found");
    return false;
}

} // namespace

// Read, laid out and drawn by the program's own routines, one page a bill.
static void BM_CountyMunicipalBillsToPdf(benchmark::State &state)
{
    CollectorRows rows;
    if (!openSample(state, rows)) return;
    PdfSurface pdf(outputDir().filePath(QStringLiteral("bills.pdf")));
    int n = 0;
    for (auto _ : state) {
        n = n % sampledb::kMaxBills + 1;
        TaxBill bill;
        if (!readBill(n, rows, bill)) {
            state.SkipWithError("bill not found");
            break;
        }
        BillCanvas canvas(pdf);
        taxbill::printCountyMunicipalSheet(canvas, bill);
        pdf.newPage();
    }
    pdf.endDoc();
    DbConnection::close();
}
BENCHMARK(BM_CountyMunicipalBillsToPdf)->Iterations(3000)->Unit(benchmark::kMillisecond);

// The same page's texts, lines and boxes painted straight on a QPainter,
// fonts made once: what drawing the page costs at the least.
static void BM_RawQPainterSamePage(benchmark::State &state)
{
    TaxBill bill;
    if (!firstBill(state, bill)) return;
    auto doc = std::make_shared<RecordedDocument>();
    {
        RecordingSurface rec(PageGeometry::letter(QPageLayout::Portrait), doc);
        BillCanvas canvas(rec);
        taxbill::printCountyMunicipalSheet(canvas, bill);
        rec.endDoc();
    }
    DbConnection::close();
    QHash<QString, QFont> fonts;
    for (const PrintItem &it : doc->pages[0].items)
        if (it.kind == PrintItem::Kind::Text) {
            const QString key = it.font.name + QString::number(it.font.size) + QChar(it.font.bold ? 'B' : 'R');
            if (!fonts.contains(key)) fonts.insert(key, twipFont(it.font));
        }

    QPdfWriter writer(outputDir().filePath(QStringLiteral("raw.pdf")));
    writer.setResolution(static_cast<int>(kTwipsPerInch));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    bool first = true;
    for (auto _ : state) {
        if (!first) writer.newPage();
        first = false;
        for (const PrintItem &it : doc->pages[0].items) {
            switch (it.kind) {
            case PrintItem::Kind::Text: {
                const QFont &f =
                    fonts[it.font.name + QString::number(it.font.size) + QChar(it.font.bold ? 'B' : 'R')];
                p.setFont(f);
                p.setPen(colorFromBgr(it.color));
                p.drawText(QPointF(it.pos.x(), it.pos.y() + 180), it.text);
                break;
            }
            case PrintItem::Kind::Line: p.setPen(QPen(Qt::black, 12)); p.drawLine(it.pos, it.end); break;
            case PrintItem::Kind::Box: p.setPen(QPen(Qt::black, 12)); p.drawRect(QRectF(it.pos, it.end)); break;
            case PrintItem::Kind::FilledBox: p.fillRect(QRectF(it.pos, it.end), Qt::black); break;
            case PrintItem::Kind::Image: break;
            }
        }
    }
    p.end();
}
BENCHMARK(BM_RawQPainterSamePage)->Iterations(3000)->Unit(benchmark::kMillisecond);

// The two parts before drawing, apart: reading a bill, and laying its sheet out
// on a recording (texts measured, nothing drawn).
static void BM_ReadCountyMunicipalBill(benchmark::State &state)
{
    CollectorRows rows;
    if (!openSample(state, rows)) return;
    int n = 0;
    for (auto _ : state) {
        n = n % sampledb::kMaxBills + 1;
        TaxBill bill;
        if (!readBill(n, rows, bill)) {
            state.SkipWithError("bill not found");
            break;
        }
    }
    DbConnection::close();
}
BENCHMARK(BM_ReadCountyMunicipalBill)->Iterations(3000)->Unit(benchmark::kMillisecond);
static void BM_LayOutCountyMunicipalSheet(benchmark::State &state)
{
    TaxBill bill;
    if (!firstBill(state, bill)) return;
    for (auto _ : state) {
        RecordingSurface rec(PageGeometry::letter(QPageLayout::Portrait));
        BillCanvas canvas(rec);
        taxbill::printCountyMunicipalSheet(canvas, bill);
    }
    DbConnection::close();
}
BENCHMARK(BM_LayOutCountyMunicipalSheet)->Iterations(3000)->Unit(benchmark::kMillisecond);
