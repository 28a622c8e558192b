// The returns workbook of 100,000 unpaid bills, every tenth adjusted and
// every twentieth with a changed address, under All Taxes (goal < 5 s).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "db.h"
#include "returnsworkbook_engine.h"
#include "sample_bench_support.h"

namespace {

constexpr int kBills = 100000;

// Builds a letter from i / 10000 and a four-digit remainder, so i = 12345 gives "B2345" and the
// 100,000 bills run from "A0000" to "J9999", each number distinct.
QString billNo(int i) { return QChar('A' + i / 10000) + QStringLiteral("%1").arg(i % 10000, 4, 10, QLatin1Char('0')); }

// Builds the database on the first call only and hands the same path to both benchmarks; an empty
// path means building failed, which makes openOrSkip skip the benchmark.
const QString &fixture()
{
    // Static so the folder, and the file in it, lasts as long as the returned path does.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("returns.db"));
        QString error;
        // Leaves the file open as the program's connection, which runQuery and the prepared
        // statements below use.
        if (!sampledb::createSchema(p, &error) || !DbConnection::openFile(p, &error)) return QString();
        // One transaction around all the inserts, committed only after every bill has been
        // written.
        Transaction t;
        runQuery(QStringLiteral("INSERT INTO tbl_District (District, Ward) VALUES ('12', '3')"));
        runQuery(QStringLiteral("INSERT INTO Millfile (District, Ward, TaxYear) VALUES ('12', '3', '2015')"));
        // Three statements prepared once and reused for every bill; addBindValue fills the ?
        // placeholders in order, so the bind order must match the column order.
        QSqlQuery bill(DbConnection::db()), adj(DbConnection::db()), addr(DbConnection::db());
        bill.prepare(QStringLiteral(
            "INSERT INTO TCMaster (District, Ward, Control, BillNo, Name, Map3, Map4, Map5, Addr1, City, State, "
            "ZipCode, Assland, AssImpr, AssTotal, County, PCounty, Library, Twp, PTwp, S1Face, School, PSchool, "
            "AdjFlag, CAddrFlag) VALUES ('12', '3', ?, ?, ?, '01001', '002', '00003', '1 MAIN ST', 'ELM', 'PA', "
            "'17000', 1000, 2000, 3000, 12345600, 13580100, 500000, 4500000, 4950000, 300000, 25000000, "
            "27500000, ?, ?)"));
        adj.prepare(QStringLiteral("INSERT INTO TCAdjust (BillNo, Control, AdjNo, Assland, AssImpr, AssTotal, County, "
                                   "Twp, School) VALUES (?, ?, 1, 900, 1800, 2700, 11000000, 4000000, 22000000)"));
        addr.prepare(QStringLiteral("INSERT INTO TCAddress (BillNo, Control, AddrID, Name, Addr1, City, State, "
                                    "ZipCode) VALUES (?, ?, 1, 'NEW OWNER', '9 NEW RD', 'OAK', 'PA', '17111')"));
        for (int i = 0; i < kBills; ++i) {
            // Control is the index padded to six digits: i = 42 gives "000042".
            const QString b = billNo(i), control = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            bill.addBindValue(control);
            bill.addBindValue(b);
            bill.addBindValue(QStringLiteral("OWNER NUMBER %1").arg(i));
            // Every tenth bill is flagged adjusted and every twentieth has its address flagged.
            // Since i % 20 == 0 implies i % 10 == 0, the 5,000 address bills are also among the
            // 10,000 adjusted ones.
            bill.addBindValue(i % 10 == 0 ? QStringLiteral("A") : QStringLiteral(" "));
            bill.addBindValue(i % 20 == 0 ? QStringLiteral("A") : QStringLiteral(" "));
            // Any failed insert abandons the fixture and returns an empty path.
            if (!bill.exec()) return QString();
            if (i % 10 == 0) {
                adj.addBindValue(b);
                adj.addBindValue(control);
                if (!adj.exec()) return QString();
            }
            if (i % 20 == 0) {
                addr.addBindValue(b);
                addr.addBindValue(control);
                if (!addr.exec()) return QString();
            }
        }
        t.commit();
        return p;
    }();
    return path;
}

void BM_ReturnsWorkbook100k(benchmark::State &state)
{
    // Builds the fixture here, so the time spent building it falls outside the timed loop.
    if (!benchsupport::openOrSkip(state, fixture(), "no fixture")) return;
    QTemporaryDir out;
    int written = 0;
    for (auto _ : state) {
        const returns::WorkbookResult r =
            returns::createReturnsWorkbook(returns::WorkbookOption::AllTaxes, out.filePath(QStringLiteral("book.xls")));
        // The count from the last iteration is the one reported as bills.
        written = r.written;
    }
    state.counters["bills"] = written;
}
BENCHMARK(BM_ReturnsWorkbook100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same walk with its cells computed but nothing written: the share of the
// database in the figure above.
void BM_ReturnsWalk100k(benchmark::State &state)
{
    if (!benchsupport::openOrSkip(state, fixture(), "no fixture")) return;
    for (auto _ : state) {
        size_t cells = 0;
        returns::forEachUnpaidBill(returns::WithAddress::Yes, [&](const returns::ReturnBill &b) {
            const returns::ReturnAmounts a = returns::owedAmounts(b);
            // Counts cells only for bills that getsRow accepts under the same AllTaxes option the
            // workbook benchmark uses.
            if (returns::getsRow(returns::WorkbookOption::AllTaxes, a))
                cells += returns::billCells(returns::WorkbookOption::AllTaxes, b, a).size();
            return true;
        });
        // Keeps the cell count in use so the walk and its cell building are not optimised away.
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_ReturnsWalk100k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
