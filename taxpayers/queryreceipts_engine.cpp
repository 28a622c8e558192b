#include "queryreceipts_engine.h"

#include <QSqlQuery>
#include <algorithm>
#include "db.h"
#include "fundamounts.h"
#include "format.h"

namespace {
QString filled(const QString &part, int width) { return part.leftJustified(width, QLatin1Char(' '), true); }

QString text(const QSqlQuery &q, int column) { return q.value(column).toString(); }

// Both sides of a date comparison at day precision; a missing date sorts first.
QString dayOf(const QString &stored) { return filled(stored.left(10), 10); }
} // namespace

QString receiptMapKey(const QString &map3, const QString &map4, const QString &map5)
{
    return filled(map3, 5) + filled(map4, 3) + filled(map5, 5);
}

void ReceiptSearch::load()
{
    // The statement asks for no order: the order and the find run here, on the
    // same comparison, so the find lands where the order puts the key.
    QSqlQuery q = runQuery(QStringLiteral("SELECT Control, BillNo, Name, Map3, Map4, Map5, Recnum, RDate, %1 AS Total, "
                                          "VDate, CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag "
                                          "FROM TCReceipt ORDER BY Recnum")
                               .arg(Funds::columns().join(QLatin1Char('+'))));
    rows_.clear();
    while (q.next()) {
        ReceiptListRow r;
        r.control = text(q, 0);
        r.billNo = text(q, 1);
        r.name = text(q, 2);
        r.map3 = text(q, 3);
        r.map4 = text(q, 4);
        r.map5 = text(q, 5);
        r.recNum = text(q, 6);
        r.rDate = text(q, 7);
        r.total = Money::fromDb(q.value(8));
        r.vDate = text(q, 9);
        r.cPayFlag = text(q, 10);
        r.tPayFlag = text(q, 11);
        r.sPayFlag = text(q, 12);
        r.pay1Flag = text(q, 13);
        r.pay2Flag = text(q, 14);
        r.pay3Flag = text(q, 15);
        rows_.push_back(std::move(r));
    }

    // Keys worked out once; ties keep receipt-number order.
    std::vector<std::pair<QString, size_t>> keyed;
    keyed.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        const ReceiptListRow &r = rows_[i];
        // The map order is by the three columns one after the other, as
        // stored but without regard to case; the find compares them joined.
        QString k = type_ == ReceiptSearchType::Map ? (r.map3 + QChar(0) + r.map4 + QChar(0) + r.map5).toUpper() : keyOf(r);
        if (type_ == ReceiptSearchType::Date) k += r.recNum;                         // then by receipt
        else if (type_ == ReceiptSearchType::Name) k += QChar(0) + r.control;        // then by control
        keyed.emplace_back(std::move(k), i);
    }
    if (type_ != ReceiptSearchType::RecNum)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<ReceiptListRow> ordered;
    ordered.reserve(rows_.size());
    for (const auto &k : keyed) ordered.push_back(std::move(rows_[k.second]));
    rows_ = std::move(ordered);
    open_ = true;
}

QString ReceiptSearch::keyOf(const ReceiptListRow &r) const
{
    switch (type_) {
    case ReceiptSearchType::RecNum: return r.recNum;
    case ReceiptSearchType::Date: return dayOf(r.rDate);
    case ReceiptSearchType::Name: return r.name.toUpper();
    case ReceiptSearchType::Control: return r.control;
    // A stored map number is compared as stored but for case: "12" is not "12   ".
    case ReceiptSearchType::Map: return (r.map3 + r.map4 + r.map5).toUpper();
    }
    return {};
}

int ReceiptSearch::find() const
{
    // Compared character by character by character code, like the typed key.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (keyOf(rows_[i]) >= lastKey_) return int(i);
    return int(rows_.size());
}

ReceiptSearch::Outcome ReceiptSearch::run(ReceiptSearchType type, const ReceiptCriteria &c)
{
    type_ = type;
    switch (type) {
    case ReceiptSearchType::RecNum: lastKey_ = c.recNum; break;
    case ReceiptSearchType::Date: lastKey_ = toIsoDate(c.date); break;
    case ReceiptSearchType::Name: lastKey_ = c.name.toUpper(); break;
    case ReceiptSearchType::Control: lastKey_ = c.control; break;
    case ReceiptSearchType::Map: lastKey_ = receiptMapKey(c.map3, c.map4, c.map5).toUpper(); break;
    }
    load();

    Outcome out;
    if (rows_.empty()) {
        pos_ = 0;
        out.empty = true;
        return out;
    }
    pos_ = find();
    if (pos_ == int(rows_.size())) {
        // Past every key: the last receipt is the one shown.
        pos_ = int(rows_.size()) - 1;
        return out;
    }
    // The find already stands on the first key at or after the typed one, so
    // nothing is left to walk past. A full map number that is not the one
    // found is worth a warning: the receipt shown is the next in map order.
    if (type == ReceiptSearchType::Map && !c.map5.trimmed().isEmpty())
        out.mapNotExact = keyOf(rows_[size_t(pos_)]) != lastKey_;
    return out;
}

bool ReceiptSearch::reQuery()
{
    if (!open_ || pos_ >= int(rows_.size())) return false;
    load();
    pos_ = find();
    return true;
}

void ReceiptSearch::setPosition(int row) { pos_ = std::clamp(row, -1, int(rows_.size())); }

void ReceiptSearch::pageForward()
{
    if (!open_) return;
    for (int i = 0; i < kPageRows && pos_ < int(rows_.size()); ++i) ++pos_;
}

void ReceiptSearch::pageBackward()
{
    if (!open_) return;
    for (int i = 0; i < kPageRows && pos_ >= 0; ++i) --pos_;
}
