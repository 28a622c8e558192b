// The receipt report of a busy day (2,000 receipts and 20 voids) to a PDF
// file, from the database to the last page (goal < 3 s), beside raw QPainter
// drawing of the same lines into a PDF (goal: within 2 times); and the school
// edition's report of the same day paid through RIVU, with its deposit slip
// (goal < 3 s).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include "appstate.h"
#include "db.h"
#include "depositslip.h"
#include "printsurface.h"
#include "receiptreport_data.h"
#include "receiptreport_print.h"
#include "report_bench_support.h"
#include "sample_bench_support.h"
#include "schoolreceiptreport.h"
#include "startup.h"

using namespace receiptreport;

namespace {

// Writes one day of receipts into a database once, in a temporary folder, then times three runs
// over it. The first reads, totals and draws the day's report onto a recording surface and writes
// that to PDF. The second paints the texts of a document drawn before timing straight into a PDF,
// as the floor. The third copies the database, flags every receipt and void 'B', and times the
// school edition's report and deposit slip. Folder, database path, selection and captions are
// shared, and each benchmark opens and closes the connection itself.
constexpr int kReceipts = 2000;

// A function static, so every benchmark writes into one directory that lives until the process
// ends.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A schema with one day of receipts, written once.
const QString &busyDay()
{
    // Runs once per process; an empty path means the schema, the open or an insert failed, and
    // callers treat it as a reason to skip.
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("day.db"));
        QString error;
        if (!sampledb::createSchema(p, &error) || !DbConnection::openFile(p, &error)) return QString();
        upgradeReceiptTables(Edition::Main);
        Transaction t;
        ExecuteSQL(QStringLiteral("INSERT INTO tbl_District (District, Ward) VALUES ('13', '1')"));
        ExecuteSQL(QStringLiteral("INSERT INTO tbl_Twpboro (District, Ward, Twpboro, BTFlag) VALUES ('13', '1', "
                                  "'ELM TOWNSHIP', 'T')"));
        ExecuteSQL(QStringLiteral("INSERT INTO Spectax (District, Ward, TaxKey, Desc1) VALUES ('13', '1', '131001', "
                                  "'FIRE TAX')"));
        QSqlQuery receipt(DbConnection::db());
        receipt.prepare(QStringLiteral(
            "INSERT INTO TCReceipt (Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, RDate, County, DCounty, "
            "Library, Twp, S1Face, School, DSchool, Overage, Payor, Checknum, CPayFlag, TPayFlag, SPayFlag, BankFlag) "
            "VALUES (?, ?, 0, ?, ?, '13', '001', ?, '2015-06-15', ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'D', 'D', 'D', 'T')"));
        // The 14 bound values follow the 14 placeholders in order. For i = 7: n = "0007", base =
        // 1000959, Recnum "201506150007", DCounty -20019, Library 100095, School 10009590, and
        // Checknum "CHECK # 1003" because 7 is not a multiple of 3.
        for (int i = 1; i <= kReceipts; ++i) {
            const QString n = QString::number(i).rightJustified(4, QLatin1Char('0'));
            const qint64 base = 1000000 + i * 137;
            for (const QVariant &v :
                 QVariantList{QStringLiteral("10") + n, QString::number(i).rightJustified(5), QStringLiteral("20150615") + n,
                              QStringLiteral("TAXPAYER NUMBER %1").arg(i), n, base, -base / 50, base / 10, base / 2,
                              base / 5, base * 10, -base / 5, QStringLiteral("TAXPAYER NUMBER %1").arg(i),
                              i % 3 == 0 ? QStringLiteral("CASH") : QStringLiteral("CHECK # %1").arg(1000 + i / 2)})
                receipt.addBindValue(v);
            // A failed insert returns the empty path before the commit.
            if (!receipt.exec()) return QString();
        }
        // Twenty voided the same day.
        ExecuteSQL(QStringLiteral("INSERT INTO TCVoidReceipt (Control, BillNo, AdjNo, Recnum, Name, Map3, Map4, Map5, "
                                  "RDate, County, School, Checknum, BankFlag, VDate, SysDate) SELECT Control, BillNo, "
                                  "AdjNo, Recnum, Name, Map3, Map4, Map5, RDate, -County, -School, Checknum, BankFlag, "
                                  "'2015-06-15', '2015-06-15' FROM TCReceipt WHERE CAST(substr(Recnum, 9) AS INTEGER) % 100 = 0"));
        // The voids above take the digits from position 9 of Recnum, "0100" for receipt 100, so
        // receipts 100, 200 … 2000 are voided. They are committed together with the receipts.
        t.commit();
        // Closed so each benchmark opens its own connection, and so the school benchmark can copy
        // a finished file.
        DbConnection::close();
        return p;
    }();
    return path;
}

Selection theDay()
{
    Selection s;
    s.by = SelectBy::DateEntered;
    // Start and end are the same day, the RDate every receipt was written with.
    s.start = s.end = QDate(2015, 6, 15);
    return s;
}

Captions captionsOf(const Selection &s)
{
    Captions c;
    loadMunicipality(c);
    c.orderTitle = QStringLiteral("Receipt Number Order");
    c.rangeStart = c.rangeEnd = QStringLiteral("06/15/2015");
    c.by = s.by;
    return c;
}

// o.now is fixed, so the printed time is the same in every run.
std::shared_ptr<RecordedDocument> drawTheDay()
{
    const Selection s = theDay();
    auto doc = std::make_shared<RecordedDocument>();
    RecordingSurface surface(PageGeometry::letter(QPageLayout::Landscape, 360), doc);
    DrawOptions o;
    o.now = QDateTime(QDate(2015, 6, 16), QTime(9, 0));
    drawReport(surface, readReport(s), captionsOf(s), o);
    surface.endDoc();
    return doc;
}

bool openDay(benchmark::State &state)
{
    // Passes the built path, which may be empty, with the message to show when the benchmark is
    // skipped.
    return benchsupport::openOrSkip(state, busyDay(), "the day's receipts could not be written");
}

} // namespace

// Read, pass, total, draw and write: what the collector waits for.
static void BM_ReceiptReportDayToPdf(benchmark::State &state)
{
    if (!openDay(state)) return;
    const QString pdf = folder().filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // Timed from the database read to the written file. pages keeps only the last iteration's
        // count.
        const auto doc = drawTheDay();
        if (!writePdf(*doc, pdf)) state.SkipWithError("the PDF could not be written");
        pages = doc->pageCount();
    }
    state.counters["pages"] = pages;
    // Closed so the next benchmark starts with no connection open.
    DbConnection::close();
}
BENCHMARK(BM_ReceiptReportDayToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same lines at the same places, painted straight into a PDF.
static void BM_RawPainterSameLinesToPdf(benchmark::State &state)
{
    if (!openDay(state)) return;
    // Drawn once before timing and the connection closed, so only the painting and the PDF writing
    // are measured.
    const auto doc = drawTheDay();
    DbConnection::close();
    const QString pdf = folder().filePath(QStringLiteral("raw.pdf"));
    // One fixed font for every text, as the floor draws nothing but texts.
    for (auto _ : state) benchsupport::drawRawPdf(*doc, pdf, FontSpec{QStringLiteral("Courier New"), 8, true});
    state.counters["pages"] = doc->pageCount();
}
BENCHMARK(BM_RawPainterSameLinesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same day paid through RIVU in the school edition: the report and its
// deposit slip, each read, drawn and written to PDF as the Print button does.
static void BM_SchoolRivuReportAndSlipToPdf(benchmark::State &state)
{
    const QString rivu = folder().filePath(QStringLiteral("rivu.db"));
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(rivu);
    QString error;
    if (busyDay().isEmpty() || !QFile::copy(busyDay(), rivu) || !DbConnection::openFile(rivu, &error)) {
        state.SkipWithError("the day's receipts could not be copied");
        return;
    }
    // Only the copy is changed; day.db stays as the other benchmarks expect it.
    ExecuteSQL(QStringLiteral("UPDATE TCReceipt SET BankFlag = 'B'"));
    ExecuteSQL(QStringLiteral("UPDATE TCVoidReceipt SET BankFlag = 'B'"));
    const PaymentKind kind = schoolPaymentChoice().options[1].kind;
    const QString reportPdf = folder().filePath(QStringLiteral("rivu.pdf"));
    const QString slipPdf = folder().filePath(QStringLiteral("rivu-slip.pdf"));
    int pages = 0;
    for (auto _ : state) {
        Selection s = theDay();
        s.bankFlag = kind.flag;
        Captions c = captionsOf(s);
        c.payment = kind;
        // Selecting, building, drawing and writing all sit inside the loop, so each iteration pays
        // for the whole press of Print.
        const QList<MoneyRow> receipts = selectReceipts(s);
        const QList<MoneyRow> voids = selectVoids(s);
        const Report rep = buildReport(receipts, voids, [&](const QString &r) { return receiptOnFile(r, s); });
        // No document is passed, so the surface keeps its own, reached later through document().
        RecordingSurface report(PageGeometry::letter(QPageLayout::Landscape, 360));
        DrawOptions o;
        o.now = QDateTime(QDate(2015, 6, 16), QTime(9, 0));
        drawReport(report, rep, c, o);
        report.endDoc();
        RecordingSurface slip(PageGeometry::letter(QPageLayout::Portrait, 360));
        depositslip::draw(slip, depositslip::group(slipReceipts(receipts, voids)),
                          {kind.slipTitle, c.municipalityName, QStringLiteral("06/16/2015")});
        slip.endDoc();
        if (!writePdf(*report.document(), reportPdf) || !writePdf(*slip.document(), slipPdf))
            state.SkipWithError("the PDFs could not be written");
        // The counter is the report's pages plus the slip's pages from the last iteration.
        pages = report.document()->pageCount() + slip.document()->pageCount();
    }
    state.counters["pages"] = pages;
    DbConnection::close();
}
BENCHMARK(BM_SchoolRivuReportAndSlipToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
