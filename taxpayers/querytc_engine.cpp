#include "querytc_engine.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include "db.h"
#include "format.h"

namespace {

// The bills themselves, with the nine-part sums of each period. A flag is
// read as the code of its one character (null when empty), which spares
// making a text of each.
const char *const kBillsSql =
    "SELECT Control, BillNo, Name, Map3, Map4, Map5, "
    "DCounty+DLibrary+DC1Face+DTwp+DS1Face+DS2Face+DS3Face+DSchool+DSch1Face, "
    "County+Library+C1Face+Twp+S1Face+S2Face+S3Face+School+Sch1Face, "
    "PCounty+PLibrary+PC1Face+PTwp+PS1Face+PS2Face+PS3Face+PSchool+PSch1Face, "
    "unicode(CPayFlag), unicode(TPayFlag), unicode(SPayFlag), unicode(Pay1Flag), unicode(Pay2Flag), "
    "unicode(Pay3Flag), unicode(AdjFlag), unicode(CAddrFlag), unicode(HFFlag) "
    "FROM TCMaster";

// Every address version of every bill, with the bill's billed amounts and
// flags. A version that agrees with the billed line, or with an earlier
// version, in control number, name and map number adds no line (names and
// texts compared without regard to case, as the union of the two selections
// always did).
const char *const kVersionsSql =
    "SELECT a.Control, a.BillNo, a.Name, a.Map3, a.Map4, a.Map5, "
    "m.DCounty+m.DLibrary+m.DC1Face+m.DTwp+m.DS1Face+m.DS2Face+m.DS3Face+m.DSchool+m.DSch1Face, "
    "m.County+m.Library+m.C1Face+m.Twp+m.S1Face+m.S2Face+m.S3Face+m.School+m.Sch1Face, "
    "m.PCounty+m.PLibrary+m.PC1Face+m.PTwp+m.PS1Face+m.PS2Face+m.PS3Face+m.PSchool+m.PSch1Face, "
    "unicode(m.CPayFlag), unicode(m.TPayFlag), unicode(m.SPayFlag), unicode(m.Pay1Flag), unicode(m.Pay2Flag), "
    "unicode(m.Pay3Flag), unicode(m.AdjFlag), unicode(m.CAddrFlag), unicode(m.HFFlag) "
    "FROM TCAddress a JOIN TCMaster m ON m.BillNo = a.BillNo "
    "WHERE NOT (ifnull(a.Control,'') = ifnull(m.Control,'') COLLATE NOCASE "
    "       AND ifnull(a.Name,'') = ifnull(m.Name,'') COLLATE NOCASE "
    "       AND ifnull(a.Map3,'') = ifnull(m.Map3,'') COLLATE NOCASE "
    "       AND ifnull(a.Map4,'') = ifnull(m.Map4,'') COLLATE NOCASE "
    "       AND ifnull(a.Map5,'') = ifnull(m.Map5,'') COLLATE NOCASE) "
    "AND NOT EXISTS (SELECT 1 FROM TCAddress b WHERE b.BillNo = a.BillNo AND b.AddrID < a.AddrID "
    "       AND ifnull(b.Control,'') = ifnull(a.Control,'') COLLATE NOCASE "
    "       AND ifnull(b.Name,'') = ifnull(a.Name,'') COLLATE NOCASE "
    "       AND ifnull(b.Map3,'') = ifnull(a.Map3,'') COLLATE NOCASE "
    "       AND ifnull(b.Map4,'') = ifnull(a.Map4,'') COLLATE NOCASE "
    "       AND ifnull(b.Map5,'') = ifnull(a.Map5,'') COLLATE NOCASE) "
    "ORDER BY a.BillNo, a.AddrID";

// Marks the connection the rows were read on: a connection opened again
// (backup, restore, verify) is a new driver object without the mark.
const char *const kConnectionMark = "orvTaxpayerGridConnection";

int compareKeys(const QString &a, const QString &b)
{
    // Character by character by character code.
    return QString::compare(a, b, Qt::CaseSensitive);
}

void readRows(const char *sql, std::vector<TaxpayerGridRow> &out)
{
    QSqlQuery q = runQuery(QString::fromLatin1(sql));
    while (q.next()) {
        TaxpayerGridRow r;
        r.control = q.value(0).toString();
        r.billNo = q.value(1).toString();
        r.name = q.value(2).toString();
        r.map3 = q.value(3).toString();
        r.map4 = q.value(4).toString();
        r.map5 = q.value(5).toString();
        r.discount = Money::fromDb(q.value(6));
        r.face = Money::fromDb(q.value(7));
        r.penalty = Money::fromDb(q.value(8));
        for (int i = 0; i < 9; ++i) r.flags[size_t(i)] = char16_t(q.value(9 + i).toUInt());
        r.map = r.map3 + r.map4 + r.map5;
        r.uName = r.name.toUpper();
        out.push_back(std::move(r));
    }
}

} // namespace

QString rewriteTaxpayerBillNo(const QString &text)
{
    if (text.trimmed().isEmpty()) return text;
    if (parseTypedNumber(text)) return FormatRightJustified(text, QStringLiteral("####0"));
    return text.toUpper();
}

QString taxpayerSearchKey(TaxpayerSearchType type, const TaxpayerCriteria &typed)
{
    switch (type) {
    case TaxpayerSearchType::Name: return typed.name.toUpper();
    case TaxpayerSearchType::Control: return typed.control;
    case TaxpayerSearchType::Map: return typed.map3 + typed.map4 + typed.map5;
    case TaxpayerSearchType::Bill: return typed.billNo;
    }
    return {};
}

TaxpayerSearch::DataStamp TaxpayerSearch::currentStamp()
{
    DataStamp s;
    static qint64 nextMark = 0;
    QSqlDriver *driver = DbConnection::db().driver();
    QVariant mark = driver ? driver->property(kConnectionMark) : QVariant();
    if (driver && !mark.isValid()) {
        mark = ++nextMark;
        driver->setProperty(kConnectionMark, mark);
    }
    s.connection = mark.toLongLong();
    // data_version moves when another connection commits a change; total_changes()
    // counts every row this connection has inserted, updated or deleted.
    s.dataVersion = scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    s.changes = scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    return s;
}

void TaxpayerSearch::load()
{
    std::vector<TaxpayerGridRow> rows;
    rows.reserve(rows_.size() + 64);
    readRows(kBillsSql, rows);
    readRows(kVersionsSql, rows);
    rows_ = std::move(rows);
    sortedValid_.fill(false);
    ++loads_;
}

// Runs the statement again. Reading a whole duplicate is the slow part of a
// search, so the rows of the last reading are kept while the database shows
// no change since: they are exactly what the statement would return. (A
// change rolled back counts as a change; the windows that refresh the grid
// do so after their own transaction has ended.)
void TaxpayerSearch::refresh()
{
    const DataStamp now = currentStamp();
    if (loaded_ && now == stamp_) return;
    loaded_ = false;
    load();
    // Reading the stamp again would count nothing new: the statement only reads.
    stamp_ = now;
    loaded_ = true;
}

const QString &TaxpayerSearch::keyOf(const TaxpayerGridRow &row) const
{
    switch (type_) {
    case TaxpayerSearchType::Name: return row.uName;
    case TaxpayerSearchType::Control: return row.control;
    case TaxpayerSearchType::Map: return row.map;
    case TaxpayerSearchType::Bill: return row.billNo;
    }
    return row.billNo;
}

const std::vector<int> &TaxpayerSearch::orderFor(TaxpayerSearchType type)
{
    const size_t t = size_t(type);
    std::vector<int> &order = sorted_[t];
    if (sortedValid_[t]) return order;
    order.resize(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    const auto &rows = rows_;
    auto by = [&rows](auto... keys) {
        return [&rows, keys...](int a, int b) {
            const TaxpayerGridRow &x = rows[size_t(a)], &y = rows[size_t(b)];
            int c = 0;
            ((c == 0 ? (c = compareKeys(x.*keys, y.*keys)) : 0), ...);
            return c < 0;
        };
    };
    // Equal keys keep the statement's order: the billed line before its versions.
    switch (type) {
    case TaxpayerSearchType::Name:
        std::stable_sort(order.begin(), order.end(), by(&TaxpayerGridRow::uName, &TaxpayerGridRow::billNo));
        break;
    case TaxpayerSearchType::Control:
        std::stable_sort(order.begin(), order.end(), by(&TaxpayerGridRow::control));
        break;
    case TaxpayerSearchType::Map:
        std::stable_sort(order.begin(), order.end(),
                         by(&TaxpayerGridRow::map, &TaxpayerGridRow::uName, &TaxpayerGridRow::billNo));
        break;
    case TaxpayerSearchType::Bill:
        std::stable_sort(order.begin(), order.end(), by(&TaxpayerGridRow::billNo));
        break;
    }
    sortedValid_[t] = true;
    return order;
}

int TaxpayerSearch::find(const QString &key) const
{
    // The order's first column is the criterion's column, so the first row
    // from the top that is at or after the key is the lower bound.
    const auto it = std::lower_bound(order_.begin(), order_.end(), key, [this](int r, const QString &k) {
        return compareKeys(keyOf(rows_[size_t(r)]), k) < 0;
    });
    return int(it - order_.begin());
}

void TaxpayerSearch::run(TaxpayerSearchType type, const TaxpayerCriteria &typed)
{
    // The previous row set is dropped first: a reading that fails leaves none.
    open_ = false;
    order_.clear();
    pos_ = -1;
    refresh();
    type_ = type;
    order_ = orderFor(type);
    open_ = true;
    lastKey_ = taxpayerSearchKey(type, typed);
    pos_ = find(lastKey_);
    const int n = rowCount();
    if (pos_ >= n) {
        // Nothing at or after the key: the last row (none in an empty duplicate).
        pos_ = n > 0 ? n - 1 : n;
        return;
    }
    // Walks on while the row's key is still before the typed key, stopping
    // on the last row rather than past it.
    while (pos_ < n - 1 && compareKeys(keyOf(row(pos_)), lastKey_) < 0) ++pos_;
}

bool TaxpayerSearch::reQuery()
{
    if (!open_ || pos_ >= rowCount()) return false;
    refresh();
    order_ = orderFor(type_);
    pos_ = find(lastKey_);
    return true;
}

void TaxpayerSearch::setPosition(int at)
{
    pos_ = std::clamp(at, -1, rowCount());
}

void TaxpayerSearch::pageForward()
{
    if (!open_ || pos_ >= rowCount()) return;
    pos_ = std::min(pos_ + kPageRows, rowCount());
}

void TaxpayerSearch::pageBackward()
{
    if (!open_ || pos_ < 0) return;
    pos_ = std::max(pos_ - kPageRows, -1);
}
