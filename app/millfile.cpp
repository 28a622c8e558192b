/*
 * Reads Millfile rows into MillfileRow values and finds the collector's district and ward. Each
 * query goes through runQuery, and only its first row is converted, by rowFrom. rowFrom reads
 * every column by name through helpers that fix the rules: plain text, trimmed codes, numbers,
 * values that keep NULL apart, and ISO dates where blank means none. readRows reads tbl_District
 * first, then the county row, and reads the collector's row only when a district was found.
 * MillfileWatch is a single object for the whole process, and announceSaved emits its saved
 * signal.
 */
#include "millfile.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include "db.h"
#include "format.h"

namespace {

QString text(const QSqlRecord &r, const QString &column) { return r.value(column).toString(); }
QString code(const QSqlRecord &r, const QString &column) { return text(r, column).trimmed(); }
double number(const QSqlRecord &r, const QString &column) { return r.value(column).toDouble(); }

// NULL becomes nullopt, while an empty string stays an empty string, so callers can tell the two
// apart.
std::optional<QString> storedText(const QSqlRecord &r, const QString &column)
{
    const QVariant v = r.value(column);
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

std::optional<double> storedNumber(const QSqlRecord &r, const QString &column)
{
    const QVariant v = r.value(column);
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

// Blank or all-space text gives no date; any other text is handed to fromIsoDate.
std::optional<QDate> date(const QSqlRecord &r, const QString &column)
{
    const QString t = text(r, column).trimmed();
    if (t.isEmpty()) return std::nullopt;
    return fromIsoDate(t);
}

BillingDates dateSet(const QSqlRecord &r, const QString &prefix)
{
    BillingDates d;
    // Each column name is the prefix plus the base name. With prefix "Late" and index Pen it reads
    // "LatePenDate"; with the empty prefix it reads "PenDate".
    for (int i = 0; i < BillingDate::Count; ++i) d[i] = date(r, prefix + QLatin1String(billingDateColumns[i]));
    return d;
}

MillfileRow rowFrom(const QSqlRecord &r)
{
    MillfileRow m;
    m.district = text(r, "District");
    m.ward = text(r, "Ward");
    m.taxYear = text(r, "TaxYear");

    m.smr = number(r, "SMR");
    m.s1mr = number(r, "S1MR");
    m.sd = number(r, "SD");
    m.sp = number(r, "SP");
    m.smo = number(r, "SMO");
    m.spc = number(r, "SPC");
    m.pcsd = number(r, "PCSD");
    m.pcsp = number(r, "PCSP");
    m.s1TaxName = text(r, "S1TaxName");

    m.tmr = number(r, "TMR");
    m.td = number(r, "TD");
    m.tp = number(r, "TP");
    m.tmo = number(r, "TMO");
    m.tpc = number(r, "TPC");
    m.pctd = number(r, "PCTD");
    m.pctp = number(r, "PCTP");
    m.lmr = number(r, "LMR");

    // The formula and ratio columns are read twice: as trimmed codes and numbers for use, and
    // below as stored values where NULL stays nullopt.
    m.schoolFormula = code(r, "SchoolFormula");
    m.school1Formula = code(r, "School1Formula");
    m.schoolStebRatio = number(r, "SchoolStebRatio");
    m.schoolMarketRatio = number(r, "SchoolMarketRatio");
    m.school1StebRatio = number(r, "School1StebRatio");
    m.school1MarketRatio = number(r, "School1MarketRatio");
    m.storedSchoolFormula = storedText(r, "SchoolFormula");
    m.storedSchool1Formula = storedText(r, "School1Formula");
    m.storedSchoolStebRatio = storedNumber(r, "SchoolStebRatio");
    m.storedSchoolMarketRatio = storedNumber(r, "SchoolMarketRatio");
    m.storedSchool1StebRatio = storedNumber(r, "School1StebRatio");
    m.storedSchool1MarketRatio = storedNumber(r, "School1MarketRatio");
    m.hsExclusion = number(r, "HSExclusion");
    m.fsExclusion = number(r, "FSExclusion");
    // A NULL tolerance reads as zero; a value that is not a whole number throws MoneyOverflow out
    // of rowFrom.
    m.tolerance = Money::fromDb(r.value("Tolerance"));

    m.billCounty = code(r, "BillCounty");
    m.billTwp = code(r, "BillTwp");
    m.billSchool = code(r, "BillSchool");
    m.early = dateSet(r, QString());
    m.late = dateSet(r, QStringLiteral("Late"));
    // Indexes 0..2 read the columns numbered 1..3, so n = 0 reads Payment1Date and
    // LatePayment1Date.
    for (int n = 0; n < 3; ++n) {
        m.payment[n] = date(r, QStringLiteral("Payment%1Date").arg(n + 1));
        m.latePayment[n] = date(r, QStringLiteral("LatePayment%1Date").arg(n + 1));
    }

    for (int n = 0; n < 7; ++n) {
        m.line[n] = text(r, QStringLiteral("Line%1").arg(n + 1));
        m.lateLine[n] = text(r, QStringLiteral("LateLine%1").arg(n + 1));
    }
    for (int n = 0; n < 5; ++n) m.lineA[n] = text(r, QStringLiteral("Line%1A").arg(n + 1));
    m.tcPhone = text(r, "TCPhone");
    m.lateTcPhone = text(r, "LateTCPhone");
    // Only a stored 1 turns escrow printing on; NULL, 0 or any other value reads as false.
    m.printEscrow = r.value("PrintEscrow").toInt() == 1;
    m.latePrintEscrow = r.value("LatePrintEscrow").toInt() == 1;
    m.pLine1 = text(r, "PLine1");
    m.pLine2 = text(r, "PLine2");
    m.latePLine1 = text(r, "LatePLine1");
    m.latePLine2 = text(r, "LatePLine2");
    return m;
}

} // namespace

namespace millfile {

std::optional<MillfileRow> readRow(const QString &district, const QString &ward)
{
    QSqlQuery q = runQuery(
        QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ? ORDER BY rowid LIMIT 1"),
        {district, ward});
    if (!q.next()) return std::nullopt;
    return rowFrom(q.record());
}

std::optional<MillfileRow> readCountyRow() { return readRow(CountyDistrict, CountyWard); }

std::optional<MillfileRow> readYearRow(const QString &district, const QString &ward,
                                       const std::optional<QString> &taxYear)
{
    // With a tax year the match is exact. Without one, TaxYear DESC picks the highest year as the
    // column's stored values compare, and rowid breaks ties.
    QSqlQuery q = taxYear ? runQuery(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ? "
                                                    "AND TaxYear = ? ORDER BY rowid LIMIT 1"),
                                     {district, ward, *taxYear})
                          : runQuery(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ? "
                                                    "ORDER BY TaxYear DESC, rowid LIMIT 1"),
                                     {district, ward});
    if (!q.next()) return std::nullopt;
    return rowFrom(q.record());
}

Rows readRows()
{
    Rows rows;
    // Only the first tbl_District row by rowid counts; an empty table leaves hasDistrict false.
    QSqlQuery q = runQuery(QStringLiteral("SELECT District, Ward FROM tbl_District ORDER BY rowid LIMIT 1"));
    if (q.next()) {
        rows.hasDistrict = true;
        rows.district = q.value(0).toString();
        rows.ward = q.value(1).toString();
    }
    // The county row is read whether or not a district was found.
    rows.county = readCountyRow();
    if (rows.hasDistrict) rows.collector = readRow(rows.district, rows.ward);
    return rows;
}

} // namespace millfile

MillfileWatch &MillfileWatch::instance()
{
    static MillfileWatch watch;
    return watch;
}

// Emits on the single instance, so every connection made to instance().saved receives each
// announcement.
void MillfileWatch::announceSaved() { emit instance().saved(); }
