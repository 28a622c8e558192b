#include "querytc_engine.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <QtEndian>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include "bulkstatement.h"
#include "db.h"
#include "format.h"

namespace {

// Every address version of every bill. A version that agrees with the billed
// line, or with an earlier version, in control number, name and map number
// adds no line (names and texts compared without regard to case, as the union
// of the two selections always did: the rest of such a line is the bill's
// own amounts and flags, so the lines would be the same).
const char *const kVersionKeysSql =
    "SELECT a.Control, a.BillNo, a.Name, a.Map3, a.Map4, a.Map5 "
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

// One bill's own line, its nine-part sums of each period and its flags as
// billed. A flag is read as the code of its one character (null when empty).
const char *const kBillSql =
    "SELECT Control, Name, Map3, Map4, Map5, "
    "DCounty+DLibrary+DC1Face+DTwp+DS1Face+DS2Face+DS3Face+DSchool+DSch1Face, "
    "County+Library+C1Face+Twp+S1Face+S2Face+S3Face+School+Sch1Face, "
    "PCounty+PLibrary+PC1Face+PTwp+PS1Face+PS2Face+PS3Face+PSchool+PSch1Face, "
    "unicode(CPayFlag), unicode(TPayFlag), unicode(SPayFlag), unicode(Pay1Flag), unicode(Pay2Flag), "
    "unicode(Pay3Flag), unicode(AdjFlag), unicode(CAddrFlag), unicode(HFFlag) "
    "FROM TCMaster WHERE BillNo = ?";

// Counting the bills would read a whole index (tens of milliseconds on a
// cold cache); their highest rowid is one look-up.
const char *const kStampSql =
    "SELECT (SELECT data_version FROM pragma_data_version), (SELECT schema_version FROM pragma_schema_version), "
    "(SELECT ifnull(max(rowid), 0) FROM TCMaster), "
    "(SELECT count(*) FROM TCAddress), (SELECT ifnull(max(rowid), 0) FROM TCAddress)";

// Marks the connection the keys were read on: a connection opened again
// (backup, restore, verify) is a new driver object without the mark.
const char *const kConnectionMark = "orvTaxpayerGridConnection";

// Bills whose lines are kept at most; scrolling far clears them.
constexpr qsizetype kMaxSeen = 4096;

// Keys are compared as QString compares them, by UTF-16 code unit. UTF-8
// bytes order as code points do, except that the characters from U+E000 up
// (lead bytes EE, EF) come after those beyond U+FFFF (lead bytes F0-F4) in
// UTF-16, which writes the latter with surrogates D800-DFFF; this table moves
// those seven lead bytes and keeps every other byte in its place.
constexpr std::array<uchar, 256> makeByteOrder()
{
    std::array<uchar, 256> t{};
    for (int i = 0; i < 256; ++i) t[size_t(i)] = uchar(i);
    t[0xF0] = 0xEE, t[0xF1] = 0xEF, t[0xF2] = 0xF0, t[0xF3] = 0xF1, t[0xF4] = 0xF2;
    t[0xEE] = 0xF3, t[0xEF] = 0xF4;
    return t;
}
constexpr std::array<uchar, 256> kByteOrder = makeByteOrder();

int compareKeys(QByteArrayView a, QByteArrayView b)
{
    const auto *pa = reinterpret_cast<const uchar *>(a.data());
    const auto *pb = reinterpret_cast<const uchar *>(b.data());
    const qsizetype n = std::min(a.size(), b.size());
    const uchar *at = std::mismatch(pa, pa + n, pb).first;
    if (at == pa + n) return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    return kByteOrder[*at] < kByteOrder[pb[at - pa]] ? -1 : 1;
}

// A line and eight bytes of its key as a number that orders as the bytes do
// (a shorter key is padded with 0, which puts it first, as a key that begins
// another comes first); the sort compares whole keys only where these agree.
struct SortItem {
    quint64 prefix;
    int line;
};

quint64 eightBytes(QByteArrayView key, qsizetype from)
{
    uchar b[8] = {};
    if (key.size() > from) std::memcpy(b, key.data() + from, size_t(std::min<qsizetype>(key.size() - from, 8)));
    quint64 v = qFromBigEndian<quint64>(b);
    if (v & 0x8080808080808080ULL) {  // beyond ASCII: the lead bytes may move
        v = 0;
        for (uchar c : b) v = v << 8 | kByteOrder[c];
    }
    return v;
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
    case TaxpayerSearchType::Map: return (typed.map3 + typed.map4 + typed.map5).toUpper();
    case TaxpayerSearchType::Bill: return typed.billNo;
    }
    return {};
}

// ---- the key columns ----

QByteArrayView TaxpayerSearch::KeyColumn::at(int line) const
{
    const quint32 from = line > 0 ? ends[size_t(line) - 1] : 0;
    return QByteArrayView(bytes.constData() + from, ends[size_t(line)] - from);
}

void TaxpayerSearch::KeyColumn::append(QByteArrayView v)
{
    const qsizetype from = bytes.size();
    bytes.resize(from + v.size());
    if (!v.isEmpty()) std::memcpy(bytes.data() + from, v.data(), size_t(v.size()));
    ends.push_back(quint32(bytes.size()));
}

void TaxpayerSearch::KeyColumn::clear()
{
    bytes = QByteArray();
    ends = std::vector<quint32>();
    ready = false;
}

namespace {
// A name or map number in upper case as QString::toUpper makes it; plain
// ASCII, nearly every one, is turned byte by byte.
void appendUpper(QByteArray &bytes, std::vector<quint32> &ends, QByteArrayView name)
{
    if (std::any_of(name.begin(), name.end(), [](char c) { return uchar(c) >= 0x80; })) {
        bytes.append(QString::fromUtf8(name).toUpper().toUtf8());
    } else {
        const qsizetype from = bytes.size();
        bytes.resize(from + name.size());
        char *d = bytes.data() + from;
        for (char c : name) *d++ = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    ends.push_back(quint32(bytes.size()));
}
} // namespace

// ---- reading the keys ----

// The keys read last stay good as long as no line could have been added,
// dropped or given other keys. Who writes the two tables the keys come from:
// - payments, voids, adjustments and the flag repairs change flags of
//   TCMaster only (an adjustment's new amounts and name go to TCAdjust), and
//   the grid always shows TCMaster's billed keys; a line's texts, amounts and
//   flags are read afresh when it is shown after each refresh;
// - an added bill inserts a TCMaster row, which moves the highest rowid of
//   the bills, and an address change a TCAddress row, which moves the count
//   and the highest rowid of the versions;
// - no path of the program deletes a TCMaster or TCAddress row, or rewrites
//   their names, map or control numbers (a bill gone all the same would show
//   its keys without amounts or flags);
// - backup, restore and verify close the connection and open it again: a
//   new connection;
// - another program's connection committing to the file moves data_version,
//   and a changed schema schema_version; either reads the keys again.
TaxpayerSearch::KeyStamp TaxpayerSearch::currentStamp()
{
    KeyStamp s;
    static qint64 nextMark = 0;
    QSqlDriver *driver = DbConnection::db().driver();
    QVariant mark = driver ? driver->property(kConnectionMark) : QVariant();
    if (driver && !mark.isValid()) {
        mark = ++nextMark;
        driver->setProperty(kConnectionMark, mark);
    }
    s.connection = mark.toLongLong();
    PreparedRead qRead(QString::fromLatin1(kStampSql));
    QSqlQuery &q = *qRead;
    if (q.next()) {
        s.dataVersion = q.value(0).toLongLong();
        s.schemaVersion = q.value(1).toLongLong();
        s.lastBill = q.value(2).toLongLong();
        s.versions = q.value(3).toLongLong();
        s.lastVersion = q.value(4).toLongLong();
    }
    q.finish();
    return s;
}

// The keys a search type orders by, besides the bill number.
std::vector<TaxpayerSearch::KeyColumn *> TaxpayerSearch::columnsFor(TaxpayerSearchType type)
{
    switch (type) {
    case TaxpayerSearchType::Name: return {&uName_};
    case TaxpayerSearchType::Control: return {&control_};
    case TaxpayerSearchType::Map: return {&map_, &uName_};  // names order equal map numbers
    case TaxpayerSearchType::Bill: return {};
    }
    return {};
}

// Reads those keys of every bill, always in the same order: that of the
// indexes on the name, which hold the keys, so SQLite reads neither the
// bills' wide rows nor sorts, and which is already the name search's order
// for names of plain letters. Each text is taken as the UTF-8 bytes SQLite
// gives, in place, with no QString or QVariant made of each of a hundred
// thousand values. Returns how many bills it read.
int TaxpayerSearch::readBills(const std::vector<KeyColumn *> &columns, qint64 expected)
{
    QStringList select;  // column names only
    // Room for every bill and address version at once: growing would copy
    // the texts again.
    const size_t lines = size_t(std::max<qint64>(expected, 0)) + 1024;
    for (KeyColumn *c : columns) {
        switch (c->key) {
        case Key::BillNo: select << QStringLiteral("BillNo"); break;
        case Key::UName: select << QStringLiteral("Name"); break;
        case Key::Control: select << QStringLiteral("Control"); break;
        case Key::Map: select << QStringLiteral("Map3, Map4, Map5"); break;
        }
        c->clear();
        c->ends.reserve(lines);
        c->bytes.reserve(qsizetype(lines) * (c->key == Key::UName ? 32 : 12));
    }
    BulkStatement q(QStringLiteral("SELECT %1 FROM TCMaster ORDER BY Name COLLATE NOCASE, BillNo")
                        .arg(select.join(QStringLiteral(", "))));
    QByteArray joined;
    int bills = 0;
    while (q.next()) {
        int at = 0;
        for (KeyColumn *c : columns) {
            if (c->key == Key::UName) {
                appendUpper(c->bytes, c->ends, q.utf8(at++));
                continue;
            }
            if (c->key == Key::Map) {
                // Map numbers are found without regard to case, as names are.
                joined.truncate(0);
                joined.append(q.utf8(at++));
                joined.append(q.utf8(at++));
                joined.append(q.utf8(at++));
                appendUpper(c->bytes, c->ends, joined);
                continue;
            }
            c->append(q.utf8(at++));
        }
        ++bills;
    }
    return bills;
}

void TaxpayerSearch::addVersionKeys(KeyColumn &c) const
{
    for (const std::array<QString, 6> &v : versions_) {
        switch (c.key) {
        case Key::BillNo: c.append(v[1].toUtf8()); break;
        case Key::UName: c.append(v[2].toUpper().toUtf8()); break;
        case Key::Control: c.append(v[0].toUtf8()); break;
        case Key::Map: c.append((v[3] + v[4] + v[5]).toUpper().toUtf8()); break;
        }
    }
    c.ready = true;
}

void TaxpayerSearch::load(TaxpayerSearchType type, const KeyStamp &stamp)
{
    for (KeyColumn *c : {&billNo_, &uName_, &control_, &map_}) c->clear();
    versions_.clear();
    sortedValid_.fill(false);
    std::vector<KeyColumn *> columns = columnsFor(type);
    columns.insert(columns.begin(), &billNo_);
    // Rowids run about as far as the bills; the versions follow them.
    bills_ = readBills(columns, stamp.lastBill + stamp.versions);
    BulkStatement q(QString::fromLatin1(kVersionKeysSql));
    while (q.next()) {
        std::array<QString, 6> v;
        for (int i = 0; i < 6; ++i) v[size_t(i)] = q.text(i);
        versions_.push_back(std::move(v));
    }
    for (KeyColumn *c : columns) addVersionKeys(*c);
    ++loads_;
}

// Runs the statement again: the keys are read when they may have changed
// since the last reading, the lines' texts, amounts and flags in any case.
void TaxpayerSearch::refresh(TaxpayerSearchType type)
{
    seen_.clear();
    const KeyStamp now = currentStamp();
    if (loaded_ && now == stamp_) return;
    loaded_ = false;
    open_ = false;  // the old order no longer fits the lines
    load(type, now);
    // Reading moves none of the stamp's figures.
    stamp_ = now;
    loaded_ = true;
}

// Reads the keys the search orders by that were not read with the bill numbers.
void TaxpayerSearch::prepare(TaxpayerSearchType type)
{
    for (int attempt = 0;; ++attempt) {
        std::vector<KeyColumn *> missing;
        for (KeyColumn *c : columnsFor(type))
            if (!c->ready) missing.push_back(c);
        if (missing.empty()) return;
        // In the order of the keys read before; when the bills are no longer
        // those (another connection changed them since), all is read anew.
        if (readBills(missing, qint64(billNo_.ends.size())) == bills_ && currentStamp() == stamp_) {
            for (KeyColumn *c : missing) addVersionKeys(*c);
            return;
        }
        for (KeyColumn *c : missing) c->clear();
        if (attempt > 0) throw DbError("The bills changed while they were being read.");
        loaded_ = false;
        open_ = false;
        const KeyStamp now = currentStamp();
        load(type, now);
        stamp_ = now;
        loaded_ = true;
    }
}

// ---- order and finding ----

QByteArrayView TaxpayerSearch::keyOf(int line) const
{
    switch (type_) {
    case TaxpayerSearchType::Name: return uName_.at(line);
    case TaxpayerSearchType::Control: return control_.at(line);
    case TaxpayerSearchType::Map: return map_.at(line);
    case TaxpayerSearchType::Bill: return billNo_.at(line);
    }
    return billNo_.at(line);
}

const std::vector<int> &TaxpayerSearch::orderFor(TaxpayerSearchType type)
{
    const size_t t = size_t(type);
    std::vector<int> &order = sorted_[t];
    if (sortedValid_[t]) return order;
    const int lines = int(billNo_.ends.size());
    order.resize(size_t(lines));

    const KeyColumn &primary = type == TaxpayerSearchType::Name      ? uName_
                               : type == TaxpayerSearchType::Control ? control_
                               : type == TaxpayerSearchType::Map     ? map_
                                                                     : billNo_;
    // Equal keys keep the statement's order: the bills as read, then the
    // versions by bill and number. The name and map orders go on by name and
    // bill number; in these and in the bill order a billed line comes before
    // its versions.
    auto less = [this, type, &primary](int x, int y) {
        int c = compareKeys(primary.at(x), primary.at(y));
        if (c == 0 && type == TaxpayerSearchType::Map) c = compareKeys(uName_.at(x), uName_.at(y));
        if (c == 0 && (type == TaxpayerSearchType::Name || type == TaxpayerSearchType::Map))
            c = compareKeys(billNo_.at(x), billNo_.at(y));
        return c != 0 ? c < 0 : x < y;
    };

    // Bills read in this order already (the name order, as a rule) need only
    // the versions sorted and merged in.
    bool billsInOrder = true;
    for (int i = 1; i < bills_ && billsInOrder; ++i) billsInOrder = less(i - 1, i);
    if (billsInOrder) {
        std::vector<int> versions(size_t(lines - bills_));
        std::iota(versions.begin(), versions.end(), bills_);
        std::sort(versions.begin(), versions.end(), less);
        int bill = 0;
        size_t version = 0;
        for (int place = 0; place < lines; ++place) {
            const bool takeBill = version == versions.size() || (bill < bills_ && less(bill, versions[version]));
            order[size_t(place)] = takeBill ? bill++ : versions[version++];
        }
        sortedValid_[t] = true;
        return order;
    }

    // Otherwise sorted on the first eight bytes of the key, each run that
    // agrees in them on the next eight, and each run that agrees in those on
    // the whole line.
    const std::unique_ptr<SortItem[]> items(new SortItem[size_t(lines)]);
    for (int i = 0; i < lines; ++i) items[size_t(i)] = {eightBytes(primary.at(i), 0), i};
    auto byPrefix = [](const SortItem &a, const SortItem &b) { return a.prefix < b.prefix; };
    auto eachRun = [&items](int from, int to, auto &&sortRun) {
        while (from < to) {
            int end = from + 1;
            while (end < to && items[size_t(end)].prefix == items[size_t(from)].prefix) ++end;
            if (end - from > 1) sortRun(items.get() + from, items.get() + end);
            from = end;
        }
    };
    std::sort(items.get(), items.get() + lines, byPrefix);
    eachRun(0, lines, [&](SortItem *from, SortItem *to) {
        for (SortItem *i = from; i != to; ++i) i->prefix = eightBytes(primary.at(i->line), 8);
        std::sort(from, to, byPrefix);
        eachRun(int(from - items.get()), int(to - items.get()), [&less](SortItem *a, SortItem *b) {
            std::sort(a, b, [&less](const SortItem &x, const SortItem &y) { return less(x.line, y.line); });
        });
    });
    for (int i = 0; i < lines; ++i) order[size_t(i)] = items[size_t(i)].line;
    sortedValid_[t] = true;
    return order;
}

int TaxpayerSearch::find(const QString &key) const
{
    // The order's first column is the criterion's column, so the first row
    // from the top that is at or after the key is the lower bound.
    const QByteArray k = key.toUtf8();
    const auto it = std::lower_bound(order_->begin(), order_->end(), k, [this](int line, const QByteArray &k) {
        return compareKeys(keyOf(line), k) < 0;
    });
    return int(it - order_->begin());
}

void TaxpayerSearch::run(TaxpayerSearchType type, const TaxpayerCriteria &typed)
{
    // The previous row set is dropped first: a reading that fails leaves none.
    open_ = false;
    order_ = nullptr;
    pos_ = -1;
    refresh(type);
    prepare(type);
    type_ = type;
    order_ = &orderFor(type);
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
    const QByteArray k = lastKey_.toUtf8();
    while (pos_ < n - 1 && compareKeys(keyOf(lineAt(pos_)), k) < 0) ++pos_;
}

bool TaxpayerSearch::mustRead(TaxpayerSearchType type)
{
    if (!loaded_ || !sortedValid_[size_t(type)] || currentStamp() != stamp_) return true;
    for (const KeyColumn *c : columnsFor(type))
        if (!c->ready) return true;
    return false;
}

bool TaxpayerSearch::reQuery()
{
    if (!open_ || pos_ >= rowCount()) return false;
    try {
        refresh(type_);
        prepare(type_);
    } catch (...) {
        // Lines read only in part: no row set is left.
        open_ = false;
        order_ = nullptr;
        pos_ = -1;
        throw;
    }
    order_ = &orderFor(type_);
    open_ = true;
    pos_ = find(lastKey_);
    return true;
}

QString taxpayersql::keys(TaxpayerSearchType type)
{
    QString columns = QStringLiteral("BillNo");
    switch (type) {
    case TaxpayerSearchType::Name: columns += QStringLiteral(", Name"); break;
    case TaxpayerSearchType::Control: columns += QStringLiteral(", Control"); break;
    case TaxpayerSearchType::Map: columns += QStringLiteral(", Map3, Map4, Map5, Name"); break;
    case TaxpayerSearchType::Bill: break;
    }
    return QStringLiteral("SELECT %1 FROM TCMaster ORDER BY Name COLLATE NOCASE, BillNo").arg(columns);
}
QString taxpayersql::versionKeys() { return QString::fromLatin1(kVersionKeysSql); }
QString taxpayersql::line() { return QString::fromLatin1(kBillSql); }
QString taxpayersql::stamp() { return QString::fromLatin1(kStampSql); }

// ---- the lines ----

const TaxpayerSearch::Bill &TaxpayerSearch::bill(const QString &billNo) const
{
    auto it = seen_.constFind(billNo);
    if (it != seen_.cend()) return *it;
    Bill b;
    // One line read per line drawn: the statement is prepared once per connection.
    PreparedRead qRead(QString::fromLatin1(kBillSql), {billNo});
    QSqlQuery &q = *qRead;
    ++billReads_;
    if (q.next()) {
        b.found = true;
        b.control = q.value(0).toString();
        b.name = q.value(1).toString();
        b.map3 = q.value(2).toString();
        b.map4 = q.value(3).toString();
        b.map5 = q.value(4).toString();
        b.discount = Money::fromDb(q.value(5));
        b.face = Money::fromDb(q.value(6));
        b.penalty = Money::fromDb(q.value(7));
        for (int i = 0; i < 9; ++i) b.flags[size_t(i)] = char16_t(q.value(8 + i).toUInt());
    }
    q.finish(); // no read left open between two lines
    if (seen_.size() >= kMaxSeen) seen_.clear();
    return *seen_.insert(billNo, b);
}

QString TaxpayerSearch::billNoAt(int at) const
{
    return QString::fromUtf8(billNo_.at(lineAt(at)));
}

TaxpayerGridRow TaxpayerSearch::row(int at) const
{
    const int line = lineAt(at);
    TaxpayerGridRow r;
    r.billNo = QString::fromUtf8(billNo_.at(line));
    const Bill &b = bill(r.billNo);
    if (line < bills_) {
        r.control = b.control;
        r.name = b.name;
        r.map3 = b.map3;
        r.map4 = b.map4;
        r.map5 = b.map5;
    } else {
        const std::array<QString, 6> &v = versions_[size_t(line - bills_)];
        r.control = v[0];
        r.billNo = v[1];
        r.name = v[2];
        r.map3 = v[3];
        r.map4 = v[4];
        r.map5 = v[5];
    }
    r.billed = b.found;
    r.discount = b.discount;
    r.face = b.face;
    r.penalty = b.penalty;
    r.flags = b.flags;
    r.map = r.map3 + r.map4 + r.map5;
    r.uName = r.name.toUpper();
    return r;
}

std::optional<TaxpayerGridRow> TaxpayerSearch::current() const
{
    if (!hasCurrent()) return std::nullopt;
    return row(pos_);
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
