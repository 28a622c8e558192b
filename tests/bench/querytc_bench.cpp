// The taxpayer grid on the largest duplicate: opening the window, a name
// search and a bill-number search as the collector makes them, the first
// search of a session by name and by bill number, and the refresh after a
// payment.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <array>
#include <memory>
#include <vector>
#include "db.h"
#include "frmREQueryTC.h"
#include "querytc_engine.h"
#include "raw_sqlite.h"
#include "sampledb.h"

namespace {

// The sample with one bill in a hundred sold once and one in a thousand sold
// twice, so the grid lists address versions too. Written once into the temp
// folder and reused by every run; a changed schema gives a new file.
QString largeSample()
{
    const QByteArray schema = QCryptographicHash::hash(sampledb::schemaSql().toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString path = QDir::temp().filePath(
        QStringLiteral("orv-querytc-bench-%1-%2.db").arg(sampledb::kMaxBills).arg(QString::fromLatin1(schema.left(12))));
    if (QFile::exists(path)) return path;
    const QString building = path + QStringLiteral(".part");
    QString error;
    if (!sampledb::generate(building, sampledb::kMaxBills, &error)) throw DbError(error.toStdString());
    if (!DbConnection::openFile(building, &error)) throw DbError(error.toStdString());
    {
        Transaction t;
        ExecuteSQL(QStringLiteral(
            "INSERT INTO TCAddress (Control, BillNo, AddrID, Name, Map3, Map4, Map5, ADate, Reason) "
            "SELECT Control, BillNo, 1, 'BUYER ' || trim(BillNo), Map3, Map4, Map5, '2015-06-01', 'DEED' "
            "FROM TCMaster WHERE rowid % 100 = 0"));
        ExecuteSQL(QStringLiteral(
            "INSERT INTO TCAddress (Control, BillNo, AddrID, Name, Map3, Map4, Map5, ADate, Reason) "
            "SELECT Control, BillNo, 2, 'SECOND BUYER ' || trim(BillNo), Map3, Map4, Map5, '2015-07-01', 'DEED' "
            "FROM TCMaster WHERE rowid % 1000 = 0"));
        ExecuteSQL(QStringLiteral("UPDATE TCMaster SET CAddrFlag = 'A' WHERE rowid % 100 = 0"));
        t.commit();
    }
    DbConnection::close();
    QFile::remove(path);
    if (!QFile::rename(building, path)) throw DbError("cannot keep the benchmark sample");
    return path;
}

bool openLargeSample(benchmark::State &state)
{
    static QString path;
    try {
        if (path.isEmpty()) path = largeSample();
        if (DbConnection::filePath() != path) {
            QString error;
            if (!DbConnection::openFile(path, &error)) throw DbError(error.toStdString());
        }
        return true;
    } catch (const DbError &e) {
        state.SkipWithError(e.what());
        return false;
    }
}

// The grid as the collector uses it: one window, searched again and again.
frmREQueryTC &openGrid()
{
    static frmREQueryTC *grid = nullptr;
    if (!grid) {
        grid = new frmREQueryTC;
        grid->show();
        QCoreApplication::processEvents();
    }
    return *grid;
}

void searchOnce(frmREQueryTC &grid, QRadioButton *option, QLineEdit *box, const QString &key)
{
    grid.cmdClearScreen->click();
    option->click();
    box->setText(key);
    grid.cmdSearch->click();
}

// The cells of the lines the grid shows, asked for as its drawing asks for
// them: the lines read from the bills, without the pixels.
void readShownLines(frmREQueryTC &grid)
{
    QTableView *view = grid.dtgMasterList;
    QAbstractItemModel *model = view->model();
    const int first = std::max(view->rowAt(0), 0);
    int last = view->rowAt(view->viewport()->height() - 1);
    if (last < 0) last = model->rowCount() - 1;
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            benchmark::DoNotOptimize(model->data(model->index(r, c), Qt::DisplayRole));
}

const QString kNames[] = {"SMITH J", "o'neil", "KELLER", "ZIMMERMAN", "BUYER 5", "ADAMS", "WEAVER L", "HESS"};
const QString kBills[] = {"123", "99999", "50000", "1", "X0010", "777", "a0001", "45678"};
// Map numbers as typed in the three boxes: sheet and lot of the sample's district.
const std::array<QString, 3> kMaps[] = {{"13", "042", "0017"}, {"13", "611", ""},  {"13", "", ""},
                                        {"13", "899", "0100"}, {"13", "100", "01"}, {"13", "350", "0030A"},
                                        {"14", "", ""},        {"13", "007", "9999"}};

void mapSearchOnce(frmREQueryTC &grid, const std::array<QString, 3> &map)
{
    grid.cmdClearScreen->click();
    grid.optMap->click();
    grid.txtMap3->setText(map[0]);
    grid.txtMap4->setText(map[1]);
    grid.txtMap5->setText(map[2]);
    grid.cmdSearch->click();
}

void BM_QueryTC_OpenGrid(benchmark::State &state)
{
    if (!openLargeSample(state)) return;
    for (auto _ : state) {
        auto *grid = new frmREQueryTC;
        grid->show();
        benchmark::DoNotOptimize(grid);
        state.PauseTiming();
        delete grid;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QueryTC_OpenGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QueryTC_NameSearch(benchmark::State &state)
{
    if (!openLargeSample(state)) return;
    frmREQueryTC &grid = openGrid();
    searchOnce(grid, grid.optName, grid.txtName, kNames[0]);  // the duplicate as read at the first search
    size_t i = 0;
    const int readBefore = grid.search().billReads();
    for (auto _ : state) {
        searchOnce(grid, grid.optName, grid.txtName, kNames[i++ % std::size(kNames)]);
        readShownLines(grid);
    }
    state.counters["rows"] = grid.search().rowCount();
    state.counters["billsRead"] =
        benchmark::Counter(grid.search().billReads() - readBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QueryTC_NameSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same searches with the grid drawn on the screen after each.
void BM_QueryTC_NameSearchDrawn(benchmark::State &state)
{
    if (!openLargeSample(state)) return;
    frmREQueryTC &grid = openGrid();
    searchOnce(grid, grid.optName, grid.txtName, kNames[0]);
    size_t i = 0;
    for (auto _ : state) {
        searchOnce(grid, grid.optName, grid.txtName, kNames[i++ % std::size(kNames)]);
        grid.dtgMasterList->viewport()->repaint();
    }
}
BENCHMARK(BM_QueryTC_NameSearchDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// Map searches on the grid already open, the keys of the map order already
// read: the lines shown read, or drawn on the screen.
void mapSearches(benchmark::State &state, bool drawn)
{
    if (!openLargeSample(state)) return;
    frmREQueryTC &grid = openGrid();
    mapSearchOnce(grid, kMaps[0]);
    size_t i = 0;
    for (auto _ : state) {
        mapSearchOnce(grid, kMaps[i++ % std::size(kMaps)]);
        if (drawn) grid.dtgMasterList->viewport()->repaint();
        else readShownLines(grid);
    }
    state.counters["rows"] = grid.search().rowCount();
}
void BM_QueryTC_MapSearch(benchmark::State &state) { mapSearches(state, false); }
BENCHMARK(BM_QueryTC_MapSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_QueryTC_MapSearchDrawn(benchmark::State &state) { mapSearches(state, true); }
BENCHMARK(BM_QueryTC_MapSearchDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QueryTC_BillSearch(benchmark::State &state)
{
    if (!openLargeSample(state)) return;
    frmREQueryTC &grid = openGrid();
    searchOnce(grid, grid.optBill, grid.txtBillNo, kBills[0]);
    size_t i = 0;
    for (auto _ : state) searchOnce(grid, grid.optBill, grid.txtBillNo, kBills[i++ % std::size(kBills)]);
    state.counters["rows"] = grid.search().rowCount();
}
BENCHMARK(BM_QueryTC_BillSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first search of a session: a fresh window, nothing read yet; the
// search and the grid drawn on its result.
void firstSearch(benchmark::State &state, TaxpayerSearchType type, const QString &key,
                 const std::array<QString, 3> &map = {})
{
    if (!openLargeSample(state)) return;
    int rows = 0, billReads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<frmREQueryTC>();
        grid->show();
        if (type == TaxpayerSearchType::Map) {
            grid->optMap->click();
            grid->txtMap3->setText(map[0]);
            grid->txtMap4->setText(map[1]);
            grid->txtMap5->setText(map[2]);
        } else {
            QRadioButton *option = type == TaxpayerSearchType::Name ? grid->optName : grid->optBill;
            QLineEdit *box = type == TaxpayerSearchType::Name ? grid->txtName : grid->txtBillNo;
            option->click();
            box->setText(key);
        }
        QCoreApplication::processEvents();  // shown on the screen, as the collector sees it
        state.ResumeTiming();
        grid->cmdSearch->click();
        grid->dtgMasterList->viewport()->repaint();
        state.PauseTiming();
        rows = grid->search().rowCount();
        billReads = grid->search().billReads();
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["billsRead"] = billReads;  // the lines drawn
}

void BM_QueryTC_FirstSearchByName(benchmark::State &state)
{
    firstSearch(state, TaxpayerSearchType::Name, QStringLiteral("SMITH J"));
}
BENCHMARK(BM_QueryTC_FirstSearchByName)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QueryTC_FirstSearchByBill(benchmark::State &state)
{
    firstSearch(state, TaxpayerSearchType::Bill, QStringLiteral("50000"));
}
BENCHMARK(BM_QueryTC_FirstSearchByBill)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QueryTC_FirstSearchByMap(benchmark::State &state)
{
    firstSearch(state, TaxpayerSearchType::Map, QString(), kMaps[0]);
}
BENCHMARK(BM_QueryTC_FirstSearchByMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// A payment committed (a pay flag set), then the grid refreshed by name, as
// the payment window does, and drawn with the new flag.
void BM_QueryTC_ReQueryAfterPayment(benchmark::State &state)
{
    if (!openLargeSample(state)) return;
    frmREQueryTC &grid = openGrid();
    searchOnce(grid, grid.optName, grid.txtName, QStringLiteral("KELLER"));
    const QString bill = grid.search().hasCurrent() ? grid.search().billNoAt(grid.search().position()) : QString();
    bool paid = false;
    for (auto _ : state) {
        state.PauseTiming();
        paid = !paid;
        ExecuteSQL(QStringLiteral("UPDATE TCMaster SET CPayFlag = ? WHERE BillNo = ?"),
                   {paid ? QStringLiteral("D") : QStringLiteral(" "), bill});
        state.ResumeTiming();
        QMetaObject::invokeMethod(&grid, "Query_ReQuery");
        grid.dtgMasterList->viewport()->repaint();
    }
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET CPayFlag = ' ' WHERE BillNo = ?"), {bill});
    state.counters["keyReads"] = grid.search().loads();
}
BENCHMARK(BM_QueryTC_ReQueryAfterPayment)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// ---- The same SQL run raw, beside the searches above ----------------------
//
// A name search's statements straight through QSqlQuery, each prepared once
// and read into nothing but local values (the line read three ways below).
namespace {

struct RawStatements {
    QSqlQuery keys{DbConnection::db()}, versions{DbConnection::db()}, line{DbConnection::db()},
        stamp{DbConnection::db()};
    RawStatements()
    {
        for (auto [q, sql] : {std::pair{&keys, taxpayersql::keys(TaxpayerSearchType::Name)}, std::pair{&versions, taxpayersql::versionKeys()},
                              std::pair{&line, taxpayersql::line()}, std::pair{&stamp, taxpayersql::stamp()}}) {
            q->setForwardOnly(true);
            if (!q->prepare(sql)) throw DbError(q->lastError().text().toStdString());
        }
    }
    void readAll(QSqlQuery &q)
    {
        q.exec();
        const int columns = q.record().count();
        while (q.next())
            for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(q.value(i));
        q.finish();
    }
    // The lines of the bills from `first` on in name order, as the grid draws them.
    void lines(const QStringList &bills)
    {
        for (const QString &b : bills) {
            line.bindValue(0, b);
            readAll(line);
        }
    }
};

// The floor of each search: the same statements through the sqlite3 C API on
// a handle of its own, the keys and versions kept as a plain C program keeps
// rows, and the lines read as the grid draws them (the same bills).
// BM_QueryTC_FirstSearchBy... are measured against BM_Raw_FirstSearchBy...,
// BM_QueryTC_NameSearch and BM_QueryTC_MapSearch against BM_Raw_SearchLines.
struct RawSearch {
    rawsqlite::Db db{DbConnection::filePath()};
    rawsqlite::Stmt stamp{db, taxpayersql::stamp()}, versions{db, taxpayersql::versionKeys()},
        line{db, taxpayersql::line()};
    rawsqlite::Stmt keys;
    std::vector<QByteArray> bills;  // the lines drawn
    RawSearch(TaxpayerSearchType type, const std::vector<QByteArray> &drawn)
        : keys{db, taxpayersql::keys(type)}, bills(drawn)
    {
    }
    void readLines()
    {
        for (const QByteArray &b : bills) {
            sqlite3_bind_text(line.s, 1, b.constData(), int(b.size()), SQLITE_STATIC);
            rawsqlite::Rows r;
            r.read(line);
            benchmark::DoNotOptimize(r.count());
        }
    }
    void readStamp()
    {
        rawsqlite::Rows r;
        r.read(stamp);
        benchmark::DoNotOptimize(r.count());
    }
    void readKeys()
    {
        rawsqlite::Rows k, v;
        k.read(keys);
        v.read(versions);
        benchmark::DoNotOptimize(k.count() + v.count());
    }
};

// The bills of the lines a fresh window draws after its first search.
template <class Typing>
std::vector<QByteArray> drawnBills(Typing type)
{
    frmREQueryTC grid;
    grid.show();
    QCoreApplication::processEvents();
    type(grid);
    grid.cmdSearch->click();
    grid.dtgMasterList->viewport()->repaint();
    QCoreApplication::processEvents();
    QTableView *view = grid.dtgMasterList;
    const int first = std::max(view->rowAt(0), 0);
    int last = view->rowAt(view->viewport()->height() - 1);
    if (last < 0) last = grid.search().rowCount() - 1;
    std::vector<QByteArray> out;
    for (int r = first; r <= last; ++r) out.push_back(grid.search().billNoAt(r).toUtf8());
    return out;
}

std::vector<QByteArray> drawnByName()
{
    return drawnBills([](frmREQueryTC &g) {
        g.optName->click();
        g.txtName->setText(kNames[0]);
    });
}

std::vector<QByteArray> drawnByMap()
{
    return drawnBills([](frmREQueryTC &g) {
        g.optMap->click();
        g.txtMap3->setText(kMaps[0][0]);
        g.txtMap4->setText(kMaps[0][1]);
        g.txtMap5->setText(kMaps[0][2]);
    });
}

void rawFirstSearch(benchmark::State &state, TaxpayerSearchType type, const std::vector<QByteArray> &drawn)
{
    RawSearch raw(type, drawn);
    for (auto _ : state) {
        raw.readStamp();
        raw.readKeys();
        raw.readLines();
    }
    state.counters["billsRead"] = double(drawn.size());
}

void BM_Raw_FirstSearchByName(benchmark::State &state)
{
    if (!openLargeSample(state)) return;
    rawFirstSearch(state, TaxpayerSearchType::Name, drawnByName());
}
BENCHMARK(BM_Raw_FirstSearchByName)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Raw_FirstSearchByMap(benchmark::State &state)
{
    if (!openLargeSample(state)) return;
    rawFirstSearch(state, TaxpayerSearchType::Map, drawnByMap());
}
BENCHMARK(BM_Raw_FirstSearchByMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// A search on a grid already open reads no keys: the stamp and the lines.
void BM_Raw_SearchLines(benchmark::State &state)
{
    if (!openLargeSample(state)) return;
    RawSearch raw(TaxpayerSearchType::Name, drawnByName());
    for (auto _ : state) {
        raw.readStamp();
        raw.readLines();
    }
    state.counters["billsRead"] = double(raw.bills.size());
}
BENCHMARK(BM_Raw_SearchLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// `count` bills from `name` on, in name order.
QStringList billsFrom(const QString &name, int count)
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT BillNo FROM TCMaster WHERE Name >= ? COLLATE NOCASE "
                                          "ORDER BY Name COLLATE NOCASE, BillNo LIMIT ?"),
                           {name, count});
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

// One line read three ways: prepared for each read (as every statement was),
// through the connection's prepared statements, and raw.
void BM_LineRead_PreparedEachTime(benchmark::State &state)
{
    if (!openLargeSample(state)) return;
    const QStringList bills = billsFrom(QStringLiteral("A"), 500);
    int i = 0;
    for (auto _ : state) {
        QSqlQuery q = runQuery(taxpayersql::line(), {bills[i++ % bills.size()]});
        q.next();
        benchmark::DoNotOptimize(q.value(0));
    }
}
BENCHMARK(BM_LineRead_PreparedEachTime)->Unit(benchmark::kMicrosecond);

void BM_LineRead_PreparedOnce(benchmark::State &state)
{
    if (!openLargeSample(state)) return;
    const QStringList bills = billsFrom(QStringLiteral("A"), 500);
    int i = 0;
    for (auto _ : state) {
        QSqlQuery &q = runPrepared(taxpayersql::line(), {bills[i++ % bills.size()]});
        q.next();
        benchmark::DoNotOptimize(q.value(0));
        q.finish();
    }
}
BENCHMARK(BM_LineRead_PreparedOnce)->Unit(benchmark::kMicrosecond);

void BM_LineRead_Raw(benchmark::State &state)
{
    if (!openLargeSample(state)) return;
    const QStringList bills = billsFrom(QStringLiteral("A"), 500);
    RawStatements raw;
    int i = 0;
    for (auto _ : state) {
        raw.line.bindValue(0, bills[i++ % bills.size()]);
        raw.line.exec();
        raw.line.next();
        benchmark::DoNotOptimize(raw.line.value(0));
        raw.line.finish();
    }
}
BENCHMARK(BM_LineRead_Raw)->Unit(benchmark::kMicrosecond);

} // namespace
