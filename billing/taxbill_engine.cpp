/*
 * Reads the parts of one printed tax bill from the database into plain structs, and holds the
 * checks and text helpers that the bill windows and drawings share. readBill takes the row that
 * CurrentBillRow picks and fills in the parcel and billed address from its master record. Only
 * when that lookup is complete does it add the current amounts and the address. readMillfile,
 * readTwpboro and readCounty each fill their own part separately. The helpers in the unnamed
 * namespace read a QSqlRecord column as text, Money or double, and firstRow keeps only the first
 * row of a query. checkBillNumber is meant to pass a typed number before normalisedBillNumber
 * turns it into the stored five-character form.
 */
#include "taxbill_engine.h"

#include <QSqlRecord>
#include <cmath>
#include "billrow.h"
#include "db.h"
#include "format.h"
#include "millfile.h"

namespace taxbill {

namespace {

// True only for a non-empty run of ASCII 0-9. Because the empty case is false, a box holding
// nothing but blanks, once trimmed, counts as not numeric.
bool allDigits(const QString &s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Drops leading zeros but always keeps the last character, so "000" becomes "0" and "0042" becomes
// "42".
QString withoutLeadingZeros(const QString &digits)
{
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits[i] == QLatin1Char('0')) ++i;
    return digits.mid(i);
}

QString text(const QSqlRecord &r, const char *column) { return r.value(QLatin1String(column)).toString(); }
Money money(const QSqlRecord &r, const char *column) { return Money::fromDb(r.value(QLatin1String(column))); }
double number(const QSqlRecord &r, const char *column) { return r.value(QLatin1String(column)).toDouble(); }

// Returns an empty record when the query yields no row. The readers test isEmpty() and keep their
// default-constructed structs in that case.
QSqlRecord firstRow(const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = runQuery(sql, params);
    return q.next() ? q.record() : QSqlRecord();
}

TaxBillAddress addressOf(const QSqlRecord &r)
{
    return {text(r, "Name"), text(r, "Addr1"), text(r, "Addr2"), text(r, "City"),
            text(r, "State"), text(r, "ZipCode"), text(r, "ZipCode2")};
}

// The per-period municipal totals add the Twp column and the three S?Face columns, each together
// with its D- and P-prefixed twin. For "S2Face", for example, it reads S2Face, DS2Face and
// PS2Face. twp and specialFace keep the same face columns separately.
TaxBillAmounts amountsOf(const QSqlRecord &r)
{
    TaxBillAmounts a;
    a.school = money(r, "School");
    a.dSchool = money(r, "DSchool");
    a.pSchool = money(r, "PSchool");
    a.excFace = money(r, "ExcFace");
    for (const char *part : {"Twp", "S1Face", "S2Face", "S3Face"}) {
        const QByteArray p(part);
        a.municipal += money(r, p.constData());
        a.dMunicipal += money(r, ("D" + p).constData());
        a.pMunicipal += money(r, ("P" + p).constData());
    }
    a.twp = money(r, "Twp");
    for (int i = 0; i < 3; ++i) a.specialFace[i] = money(r, QByteArray("S" + QByteArray::number(i + 1) + "Face").constData());
    for (int i = 0; i < 3; ++i) {
        a.payment[i] = money(r, QByteArray("Payment" + QByteArray::number(i + 1)).constData());
        a.penPayment[i] = money(r, QByteArray("PenPayment" + QByteArray::number(i + 1)).constData());
    }
    a.assTotal = r.value(QStringLiteral("AssTotal")).toLongLong();
    a.hsExclusion = number(r, "HSExclusion");
    a.fsExclusion = number(r, "FSExclusion");
    a.hfFlag = text(r, "HFFlag");
    return a;
}

} // namespace

// Emptiness is tested before trimming, so "   " gets past Missing and then fails as NotNumeric.
// The "A" prefix is case-insensitive and may be followed by blanks: "a 12" is Ok, "A12345" is
// NotNumeric because it has five digits, and a bare "A" is NotNumeric.
BillNumberCheck checkBillNumber(const QString &typed)
{
    if (typed.isEmpty()) return BillNumberCheck::Missing;
    const QString t = typed.trimmed().toUpper();
    if (t.startsWith(QLatin1Char('A'))) {
        const QString rest = t.mid(1).trimmed();
        return allDigits(rest) && rest.size() <= 4 ? BillNumberCheck::Ok : BillNumberCheck::NotNumeric;
    }
    return allDigits(t) ? BillNumberCheck::Ok : BillNumberCheck::NotNumeric;
}

// "a 7" becomes "A0007" and "0042" becomes "   42". rightJustified only pads, so a plain number
// longer than five digits is not cut.
QString normalisedBillNumber(const QString &typed)
{
    const QString t = typed.trimmed().toUpper();
    if (t.startsWith(QLatin1Char('A')))
        return QLatin1Char('A') + withoutLeadingZeros(t.mid(1).trimmed()).rightJustified(4, QLatin1Char('0'));
    return withoutLeadingZeros(t).rightJustified(5, QLatin1Char(' '));
}

MarginCheck checkMargin(const QString &typed, int extent)
{
    if (typed.isEmpty()) return MarginCheck::Missing;
    const std::optional<double> n = parseTypedNumber(typed);
    if (!n) return MarginCheck::NotNumeric;
    // Compared before any conversion to int, which a number this far out would not survive.
    return std::fabs(roundEven(*n)) < extent ? MarginCheck::Ok : MarginCheck::OffThePaper;
}

// Text that cannot be parsed gives 0 twips; "2.5" gives 2.
int marginTwips(const QString &typed) { return static_cast<int>(roundEven(parseTypedNumber(typed).value_or(0))); }

// nearbyint rounds halves to even only under the default floating-point rounding mode.
double roundEven(double value) { return std::nearbyint(value); }

// Trimmed digits are padded with zeros to five, so "   42" becomes "00042". Anything else, such as
// "A0007", is returned exactly as passed in, untrimmed.
QString barcodeData(const QString &billNo)
{
    const QString t = billNo.trimmed();
    if (allDigits(t)) return withoutLeadingZeros(t).rightJustified(5, QLatin1Char('0'));
    return billNo;
}

// The asterisks are the Code 39 start and stop characters around the encoded number.
QString barcodeText(const QString &billNo) { return QLatin1Char('*') + barcodeData(billNo) + QLatin1Char('*'); }

// A 13-character map "1234567890123" gives "12345-678-90123". A shorter map gives short or empty
// pieces, because mid clips at the end.
QString pinText(const QString &map)
{
    return map.mid(0, 5) + QLatin1Char('-') + map.mid(5, 3) + QLatin1Char('-') + map.mid(8, 5);
}

QString rightTrimmed(const QString &text)
{
    // Only blanks are stripped, never tabs, and only from the right.
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' ')) --n;
    return text.left(n);
}

QString cityLine(const TaxBillAddress &a)
{
    // Only the city is trimmed; the state and both zip parts print exactly as stored.
    return rightTrimmed(a.city) + QLatin1Char(' ') + a.state + QStringLiteral("  ") + a.zipCode + QLatin1Char(' ') +
           a.zipCode2;
}

QString taxCollectorLine(const QString &twpboro) { return ProperCase(twpboro).trimmed() + QStringLiteral(" Tax Coll."); }

bool schoolBarcodeWanted(const TaxBillTwpboro &t)
{
    // School 8 qualifies in every district except "55", and district "13" qualifies whatever its
    // school.
    return (t.schoolId == 8 && t.district != QLatin1String("55")) || t.district == QLatin1String("13");
}

std::optional<TaxBillMillfile> readMillfile(const QString &district, const QString &ward,
                                            const std::optional<QString> &taxYear)
{
    const std::optional<MillfileRow> r = millfile::readYearRow(district, ward, taxYear);
    if (!r) return std::nullopt;
    // A missing date becomes an invalid QDate rather than an empty optional, which matches the
    // struct's rule.
    const auto day = [](const std::optional<QDate> &d) { return d.value_or(QDate()); };
    TaxBillMillfile m;
    m.district = r->district;
    m.ward = r->ward;
    m.taxYear = r->taxYear;
    m.smr = r->smr;
    m.tmr = r->tmr;
    m.sd = r->sd;
    m.sp = r->sp;
    m.td = r->td;
    m.tp = r->tp;
    m.mailDate = day(r->early[BillingDate::Mail]);
    m.discDate = day(r->early[BillingDate::Disc]);
    m.faceDate1 = day(r->early[BillingDate::Face1]);
    m.faceDate2 = day(r->early[BillingDate::Face2]);
    m.penDate = day(r->early[BillingDate::Pen]);
    m.lastDate = day(r->early[BillingDate::Last]);
    m.taxDate = day(r->early[BillingDate::Tax]);
    for (int n = 0; n < 3; ++n) m.paymentDate[n] = day(r->payment[n]);
    // The pointer tables copy the row's line arrays into the named fields in order: line[0] goes
    // to line1, lineA[0] to line1A.
    QString *lines[] = {&m.line1, &m.line2, &m.line3, &m.line4, &m.line5, &m.line6, &m.line7};
    for (int n = 0; n < 7; ++n) *lines[n] = r->line[n];
    m.pLine1 = r->pLine1;
    m.pLine2 = r->pLine2;
    QString *linesA[] = {&m.line1A, &m.line2A, &m.line3A, &m.line4A, &m.line5A};
    for (int n = 0; n < 5; ++n) *linesA[n] = r->lineA[n];
    return m;
}

TaxBillTwpboro readTwpboro(const QString &district, const QString &ward)
{
    const QSqlRecord r = firstRow(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                                  {district, ward});
    TaxBillTwpboro t;
    // With no match the struct stays default: empty texts and schoolId 0. When several rows match,
    // only the first is used.
    if (r.isEmpty()) return t;
    t.district = text(r, "District");
    t.ward = text(r, "Ward");
    t.twpboro = text(r, "Twpboro");
    t.schoolName = text(r, "SchoolName");
    t.collectionAgency = text(r, "CollectionAgency");
    t.schoolId = r.value(QStringLiteral("SchoolID")).toInt();
    return t;
}

TaxBillCounty readCounty()
{
    const QSqlRecord r = firstRow(QStringLiteral("SELECT * FROM tbl_County"));
    TaxBillCounty c;
    if (r.isEmpty()) return c;
    c.addr1 = text(r, "Addr1");
    c.addr2 = text(r, "Addr2");
    c.city = text(r, "City");
    c.state = text(r, "State");
    c.zipCode = text(r, "ZipCode");
    c.collectionName = text(r, "CollectionName");
    c.collectionAddr1 = text(r, "CollectionAddr1");
    c.collectionCity = text(r, "CollectionCity");
    c.collectionState = text(r, "CollectionState");
    c.collectionZipCode = text(r, "CollectionZipCode");
    c.collectionZipCode2 = text(r, "CollectionZipCode2");
    c.collectionPhone = text(r, "CollectionPhone");
    return c;
}

std::pair<QString, QString> collectorDistrict()
{
    const QSqlRecord r = firstRow(QStringLiteral("SELECT District, Ward FROM tbl_District"));
    // An empty tbl_District yields an empty record, so both strings come back empty.
    return {text(r, "District"), text(r, "Ward")};
}

LoadStatus readBill(const QString &billNo, TaxBill &bill)
{
    const BillLookupResult found = CurrentBillRow(billNo);
    // NoMillfile is never returned here; on NoBill the bill is left untouched.
    if (found.status == BillLookup::NotFound) return LoadStatus::NoBill;
    const QSqlRecord &master = found.row.master;
    bill.parcel = {text(master, "BillNo"), text(master, "District"), text(master, "Ward"),
                   text(master, "Control"), text(master, "Map"), text(master, "Desc1")};
    // The parcel and billed address are filled before the incomplete statuses return. Callers
    // therefore still get the bill's identity, but amounts and address keep whatever they held
    // before.
    bill.billedAddress = addressOf(master);
    if (found.status == BillLookup::IncompleteAdjustment) return LoadStatus::IncompleteAdjustment;
    if (found.status == BillLookup::IncompleteAddress) return LoadStatus::IncompleteAddress;
    bill.amounts = amountsOf(found.row.current);
    // Without an address change the bill goes to the address it was billed to.
    bill.address = found.row.addrId > 0 ? addressOf(found.row.current) : bill.billedAddress;
    return LoadStatus::Found;
}

} // namespace taxbill
