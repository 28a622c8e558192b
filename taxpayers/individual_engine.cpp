#include "individual_engine.h"

#include <QSqlQuery>
#include "db.h"
#include "format.h"
#include "fundamounts.h"
#include "millfile.h"

QChar periodLetter(PayPeriod p)
{
    switch (p) {
    case PayPeriod::Discount: return QLatin1Char('D');
    case PayPeriod::Face: return QLatin1Char('F');
    case PayPeriod::Penalty: break;
    }
    return QLatin1Char('P');
}

PayPeriod periodForDay(const QDate &today, const std::optional<QDate> &discDate, const std::optional<QDate> &faceDate2)
{
    if (discDate && today <= *discDate) return PayPeriod::Discount;
    if (faceDate2 && today <= *faceDate2) return PayPeriod::Face;
    return PayPeriod::Penalty;
}

namespace {
QSqlRecord firstRow(const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = runQuery(sql, params);
    return q.next() ? q.record() : QSqlRecord();
}

QString textOf(const QSqlRecord &r, const char *column) { return r.value(QLatin1String(column)).toString(); }
} // namespace

IndividualSettings loadIndividualSettings()
{
    IndividualSettings s;
    const millfile::Rows rows = millfile::readRows();
    s.district = rows.district;
    s.ward = rows.ward;
    const MillfileRow county = rows.county.value_or(MillfileRow());
    s.countyRate = county.smr;
    s.countySpecialRate = county.s1mr;
    s.countySpecialName = county.s1TaxName;

    const MillfileRow collector = rows.collector.value_or(MillfileRow());
    s.libraryRate = collector.lmr;
    s.twpRate = collector.tmr;
    s.schoolRate = collector.smr;
    s.schoolSpecialName = collector.s1TaxName;
    s.discDate = collector.early[BillingDate::Disc];
    s.faceDate2 = collector.early[BillingDate::Face2];

    const QSqlRecord twp =
        firstRow(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {s.district, s.ward});
    s.btFlag = textOf(twp, "BTFlag");

    // The municipality's specials are those of its own row's district and ward.
    QSqlQuery specials = runQuery(QStringLiteral("SELECT Desc1, Mill FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                              {textOf(twp, "District"), textOf(twp, "Ward")});
    for (size_t i = 0; i < 3 && specials.next(); ++i) {
        s.specialName[i] = specials.value(0).toString();
        s.specialRate[i] = specials.value(1).toDouble();
    }
    return s;
}

AmountsLayout amountsLayout(const IndividualSettings &s)
{
    AmountsLayout l;
    const QString colon = QStringLiteral(":");
    auto set = [&](BillPart p, bool shown, const QString &caption) {
        l.shown[p] = shown;
        l.caption[p] = caption;
    };
    set(PartCounty, s.countyRate != 0, QStringLiteral("County:"));
    set(PartLibrary, s.libraryRate != 0, QStringLiteral("Library:"));
    set(PartC1Face, s.countySpecialRate != 0,
        s.countySpecialRate != 0 ? s.countySpecialName.trimmed() + colon : QStringLiteral("County Debt:"));
    l.countyTotal = s.countyRate != 0 || s.countySpecialRate != 0 || s.libraryRate != 0;

    const QString twpCaption = s.btFlag == QLatin1String("T")   ? QStringLiteral("Township:")
                               : s.btFlag == QLatin1String("B") ? QStringLiteral("Borough:")
                                                                : QStringLiteral("City:");
    set(PartTwp, s.twpRate != 0, twpCaption);
    bool anySpecial = false;
    for (int n = 0; n < 3; ++n) {
        const bool shown = s.specialRate[size_t(n)] != 0;
        anySpecial = anySpecial || shown;
        set(BillPart(PartSpec1 + n), shown,
            shown ? s.specialName[size_t(n)].trimmed() + colon : QStringLiteral("Special %1:").arg(n + 1));
    }
    l.twpTotal = s.twpRate != 0 || anySpecial;

    const QString schoolSpecial = s.schoolSpecialName.trimmed();
    set(PartSchool, s.schoolRate != 0, QStringLiteral("School:"));
    set(PartSch1Face, !schoolSpecial.isEmpty(), schoolSpecial.isEmpty() ? QStringLiteral("School Debt:") : schoolSpecial + colon);
    l.schoolTotal = s.schoolRate != 0 || !schoolSpecial.isEmpty();
    return l;
}

PeriodAmounts periodAmounts(const QSqlRecord &version, PayPeriod period)
{
    const QString prefix = period == PayPeriod::Discount ? QStringLiteral("D")
                           : period == PayPeriod::Face   ? QString()
                                                        : QStringLiteral("P");
    PeriodAmounts a;
    for (int p = 0; p < PartCount; ++p)
        // Each part counts in the totals as its box shows it: to the cent.
        a.part[size_t(p)] = Money::fromDb(version.value(prefix + Funds::parts()[p])).roundedToCents();
    a.countyTotal = a.part[PartCounty] + a.part[PartLibrary] + a.part[PartC1Face];
    a.twpTotal = a.part[PartTwp] + a.part[PartSpec1] + a.part[PartSpec2] + a.part[PartSpec3];
    a.schoolTotal = a.part[PartSchool] + a.part[PartSch1Face];
    a.grandTotal = a.countyTotal + a.twpTotal + a.schoolTotal;
    return a;
}

namespace {
// A column's value in a condition: null stands for NULL, which sorts before
// every value, so "after NULL" is any value at all.
using Part = std::optional<QString>;

QString condition(const char *column, const Part &value, const char *op, QVariantList &params,
                  bool noCase = false)
{
    const QLatin1String name(column);
    if (!value)
        return QLatin1String(op) == QLatin1String(">") ? QStringLiteral("%1 IS NOT NULL").arg(name)
                                                       : QStringLiteral("%1 IS NULL").arg(name);
    params << *value;
    return QStringLiteral("%1 %2 ?%3").arg(name, QLatin1String(op),
                                          noCase ? QLatin1String(" COLLATE NOCASE") : QLatin1String(""));
}

// What a part can be, in the order the index holds it, when the joined map
// number must stay at or after `key`: NULL and empty (nothing of the key
// used up), then each prefix of the key in turn. Any other value is either
// after the whole key (all its bills qualify) or before it (none do).
std::vector<Part> prefixesOf(const QString &key)
{
    std::vector<Part> out{std::nullopt, QString(QLatin1String(""))};
    for (int n = 1; n <= key.size(); ++n) out.push_back(key.left(n));
    return out;
}

// A column of a search's order; the bill number, last, makes the order total.
struct OrderColumn {
    const char *name;
    bool noCase = false;
};
const std::vector<OrderColumn> kNameOrder{{"Name", true}, {"BillNo"}};
const std::vector<OrderColumn> kControlOrder{{"Control"}, {"BillNo"}};
// Map numbers, like names, are compared without regard to case.
const std::vector<OrderColumn> kMapOrder{{"Map3", true}, {"Map4", true}, {"Map5", true}, {"BillNo"}};
const std::vector<OrderColumn> kBillOrder{{"BillNo"}};

const std::vector<OrderColumn> &orderOf(BillSearchBy by)
{
    switch (by) {
    case BillSearchBy::Name: return kNameOrder;
    case BillSearchBy::Control: return kControlOrder;
    case BillSearchBy::Map: return kMapOrder;
    case BillSearchBy::Bill: break;
    }
    return kBillOrder;
}

} // namespace

// Map3, Map4 and Map5 joined (a NULL part as empty) at or after the key, in
// the order of the three parts, without regard to case. The joined number has
// no index to seek on; split by how much of the key each part uses up, every
// piece is a seek on the index of the three parts (each COLLATE NOCASE) and
// the bill number, and the pieces follow one another in that index's order.
std::vector<BillStepper::Piece> BillStepper::mapPiecesFrom(const QString &key)
{
    std::vector<Piece> out;
    if (key.isEmpty()) return {{{QStringLiteral("1")}, {}}};
    for (const Part &p3 : prefixesOf(key)) {
        const QString rest = key.mid(p3 ? int(p3->size()) : 0);
        QVariantList params;
        const QString c3 = condition("Map3", p3, "=", params, true);
        if (rest.isEmpty()) {  // the third part used up the whole key
            out.push_back({{c3}, params});
            continue;
        }
        for (const Part &p4 : prefixesOf(rest)) {
            const QString last = rest.mid(p4 ? int(p4->size()) : 0);
            QVariantList params4 = params;
            const QString c4 = condition("Map4", p4, "=", params4, true);
            if (last.isEmpty()) {
                out.push_back({{c3, c4}, params4});
                continue;
            }
            params4 << last;
            out.push_back({{c3, c4, QStringLiteral("Map5 >= ? COLLATE NOCASE")}, params4});
        }
        QVariantList after = params;
        const QString c4 = condition("Map4", rest, ">", after, true);
        out.push_back({{c3, c4}, after});
    }
    QVariantList after;
    const QString c3 = condition("Map3", key, ">", after, true);
    out.push_back({{c3}, after});
    return out;
}

void BillStepper::search(BillSearchBy by, const QString &key)
{
    // A null text would bind as NULL and select nothing; no key means every bill.
    const QVariantList keyParam{key.isNull() ? QStringLiteral("") : key};
    std::vector<Piece> pieces;
    switch (by) {
    case BillSearchBy::Name:
        // Names are typed in any case and stored mostly in capitals: "smith" must
        // step from SMITH as the collector expects.
        pieces = {{{QStringLiteral("Name >= ? COLLATE NOCASE")}, keyParam}};
        break;
    case BillSearchBy::Control:
        pieces = {{{QStringLiteral("Control >= ?")}, keyParam}};
        break;
    case BillSearchBy::Map:
        pieces = mapPiecesFrom(key);
        break;
    case BillSearchBy::Bill:
        pieces = {{{QStringLiteral("BillNo >= ?")}, keyParam}};
        break;
    }
    open_ = false;
    by_ = by;
    pieces_ = std::move(pieces);
    bills_.clear();
    pos_ = -1;
    readMore();
    open_ = true;
    // Every bill selected is at or after the key, so the first one is the find.
    pos_ = bills_.empty() ? -1 : 0;
}

// Each read goes on from the last bill read by the values of its order,
// not by a count of rows: a bill added or removed meanwhile moves no other
// bill in or out of the stepping. What comes after the last bill of a piece
// is, in the order's turn, the same values but a later bill number, then a
// later last-but-one value, and so on: each a seek of its own.
bool BillStepper::readMore()
{
    const std::vector<OrderColumn> &order = orderOf(by_);
    QStringList columns, sortedBy;
    for (const OrderColumn &c : order) {
        columns << QLatin1String(c.name);
        sortedBy << (c.noCase ? QStringLiteral("%1 COLLATE NOCASE").arg(QLatin1String(c.name)) : QLatin1String(c.name));
    }
    const size_t before = bills_.size();
    while (!pieces_.empty() && bills_.size() - before < size_t(chunk_)) {
        const Piece piece = pieces_.front();
        pieces_.erase(pieces_.begin());
        const int want = chunk_ - int(bills_.size() - before);
        PreparedRead qRead(QStringLiteral("SELECT BillNo, %1 FROM TCMaster WHERE %2 ORDER BY %3 LIMIT ?")
                               .arg(columns.join(QLatin1String(", ")), piece.conditions.join(QLatin1String(" AND ")),
                                    sortedBy.join(QLatin1String(", "))),
                           QVariantList(piece.params) << want);
        QSqlQuery &q = *qRead;
        int read = 0;
        std::vector<Part> last;  // the order's values of the last bill read
        while (q.next()) {
            bills_.push_back(q.value(0).toString());
            ++read;
            if (read == want)
                for (int i = 0; i < int(order.size()); ++i)
                    last.push_back(q.isNull(i + 1) ? Part() : Part(q.value(i + 1).toString()));
        }
        q.finish();
        if (read < want) continue;  // this piece is used up
        std::vector<Piece> rest;
        for (int j = int(order.size()) - 1; j >= 0; --j) {
            Piece p = piece;
            for (int i = 0; i <= j; ++i) {
                const OrderColumn &c = order[size_t(i)];
                p.conditions << condition(c.name, last[size_t(i)], i < j ? "=" : ">", p.params, c.noCase);
            }
            rest.push_back(std::move(p));
        }
        pieces_.insert(pieces_.begin(), rest.begin(), rest.end());
    }
    return bills_.size() > before;
}

void BillStepper::next()
{
    if (!open_ || pastLast()) return;
    ++pos_;
    if (pos_ >= int(bills_.size())) readMore();
}
QString BillStepper::currentBillNo() const
{
    return beforeFirst() || pastLast() ? QString() : bills_[size_t(pos_)];
}

BillLookupResult BillStepper::current() const
{
    if (beforeFirst() || pastLast()) return {};
    // The name and address are the version row's: this view reads no
    // address change (its flag alone tells of one).
    return CurrentBillRow(bills_[size_t(pos_)], BillKey::BillNo, BillAddress::AsVersion);
}
