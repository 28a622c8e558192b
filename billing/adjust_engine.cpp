/*
 * Reads what the adjustment window needs from the database and writes the result of a save.
 * loadWindowSettings fills Rates from the district, the county and collector Millfile rows and the
 * Spectax rows, and leviedBy turns those rates into which boxes carry a levy. lookUpBill gathers a
 * bill's TCMaster row with its TCAdjust versions and TCAddress rows, while paidReceipts,
 * installmentFlags, portionPaidInFull and refundedOnBill read the receipt, flag and earlier-refund
 * values that RefundInput carries. saveAdjustment checks the whole-number values, then in one
 * transaction either claims the bill counter and inserts an added bill or marks the master
 * adjusted and inserts a version, both rows built by billRow.
 */
#include "adjust_engine.h"

#include <QSqlQuery>
#include "appstate.h"
#include "db.h"
#include "format.h"
#include "millfile.h"

namespace adjust {

namespace {
// A NULL column gives an empty string, so a missing flag reads as blank rather than failing.
QString trimmed(const QSqlRecord &r, const char *column)
{
    return r.value(QString::fromLatin1(column)).toString().trimmed();
}

// Only the first row is read; with no row an empty QSqlRecord comes back, which lookUpBill tests
// with isEmpty and trimmed turns into blank text.
QSqlRecord firstRow(const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = runQuery(sql, params);
    return q.next() ? q.record() : QSqlRecord();
}

// Each row's first column as text, in the order the query returns them.
QStringList firstColumn(const QString &sql)
{
    QStringList out;
    QSqlQuery q = runQuery(sql);
    while (q.next()) out << q.value(0).toString();
    return out;
}

// An empty text is written as the empty text, never as NULL.
QVariant text(const QString &t) { return t.isNull() ? QStringLiteral("") : t; }
} // namespace

// Throws DbError when there is no district or no collector row; a missing county row only leaves
// the county rates and name at zero and blank.
WindowSettings loadWindowSettings()
{
    WindowSettings s;
    Rates &r = s.rates;
    const millfile::Rows rows = millfile::readRows();
    if (!rows.hasDistrict) throw DbError("tbl_District holds no district");
    r.district = rows.district;
    r.ward = rows.ward;

    if (const std::optional<MillfileRow> &county = rows.county) {
        r.countyMills = county->smr;
        r.countySpecialMills = county->s1mr;
        r.countyDiscount = county->sd;
        r.countyPenalty = county->sp;
        r.countySpecialName = county->s1TaxName.trimmed();
    }

    // The library, municipal and school rates come only from the collector's row, so without it
    // nothing can be computed.
    if (!rows.collector)
        throw DbError(QStringLiteral("The Millfile row of district %1 ward %2 is missing").arg(r.district, r.ward)
                          .toStdString());
    const MillfileRow &mine = *rows.collector;
    r.libraryMills = mine.lmr;
    r.twpMills = mine.tmr;
    r.twpDiscount = mine.td;
    r.twpPenalty = mine.tp;
    r.schoolMills = mine.smr;
    r.schoolSpecialMills = mine.s1mr;
    r.schoolDiscount = mine.sd;
    r.schoolPenalty = mine.sp;
    r.schoolFormula = mine.storedSchoolFormula;
    r.school1Formula = mine.storedSchool1Formula;
    r.schoolStebRatio = mine.storedSchoolStebRatio;
    r.schoolMarketRatio = mine.storedSchoolMarketRatio;
    r.school1StebRatio = mine.storedSchool1StebRatio;
    r.school1MarketRatio = mine.storedSchool1MarketRatio;
    r.schoolSpecialName = mine.s1TaxName.trimmed();
    s.taxYear = mine.taxYear;

    // BTFlag is blank when tbl_Twpboro has no row for the district and ward.
    s.btFlag = trimmed(firstRow(QStringLiteral("SELECT BTFlag FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                                {r.district, r.ward}),
                       "BTFlag");
    {
        QSqlQuery q = runQuery(QStringLiteral("SELECT Desc1, Mill FROM Spectax WHERE District = ? AND Ward = ? "
                                              "ORDER BY TaxKey"),
                               {r.district, r.ward});
        // The window has three special boxes; further rows are not read.
        for (int n = 0; n < 3 && q.next(); ++n) {
            r.specialName[n] = q.value(0).toString().left(10);
            // A NULL Mill counts as a zero rate; a name past ten characters is cut by left(10).
            r.specialMills[n] = q.value(1).isNull() ? 0.0 : q.value(1).toDouble();
        }
    }
    s.states = firstColumn(QStringLiteral("SELECT State FROM tbl_States"));
    s.landUses = firstColumn(QStringLiteral("SELECT LandUse FROM tbl_LandUse"));
    return s;
}

// A levy is a rate other than zero. Specials are offered by name, but the municipal body counts
// only specials with mills: a named special at 0 mills sets special[n] without setting twpBody.
Levied leviedBy(const Rates &r)
{
    Levied l;
    l.county = r.countyMills != 0;
    l.library = r.libraryMills != 0;
    l.countySpecial = r.countySpecialMills != 0;
    l.countyBody = l.county || l.library || l.countySpecial;
    l.twp = r.twpMills != 0;
    bool anySpecialMills = false;
    for (int n = 0; n < 3; ++n) {
        l.special[n] = !r.specialName[n].trimmed().isEmpty();
        anySpecialMills = anySpecialMills || r.specialMills[n] != 0;
    }
    l.twpBody = l.twp || anySpecialMills;
    l.school = r.schoolMills != 0;
    // The school special is offered by its name alone, whatever its millage.
    l.schoolSpecial = !r.schoolSpecialName.isEmpty();
    l.schoolBody = l.school || l.schoolSpecial;
    // The main edition offers installments with a municipal rate, the school edition with a school one.
    l.installments = r.edition == Edition::School ? l.school : l.twp;
    return l;
}

// Relies on the versions arriving in AdjNo order: versions numbered 1 and 2 give 3, none gives 1.
int BillVersions::nextAdjNo() const
{
    return versions.isEmpty() ? 1 : versions.last().value(QStringLiteral("AdjNo")).toInt() + 1;
}

// When no master row matches, b is returned with an empty master and its status left as it was
// initialised.
BillVersions lookUpBill(const QString &billNo)
{
    BillVersions b;
    b.master = firstRow(QStringLiteral("SELECT * FROM TCMaster WHERE BillNo = ?"), {billNo});
    if (b.master.isEmpty()) return b;
    // A master flagged "A" must have versions; finding none stops the lookup before addresses are
    // read.
    if (trimmed(b.master, "AdjFlag") == QLatin1String("A")) {
        QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM TCAdjust WHERE BillNo = ? ORDER BY AdjNo"), {billNo});
        while (q.next()) b.versions << q.record();
        if (b.versions.isEmpty()) {
            b.status = Found::IncompleteAdjustment;
            return b;
        }
    }
    // Likewise an "A" address flag requires at least one TCAddress row.
    if (trimmed(b.master, "CAddrFlag") == QLatin1String("A")) {
        QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM TCAddress WHERE BillNo = ? ORDER BY AddrID"), {billNo});
        while (q.next()) b.addresses << q.record();
        if (b.addresses.isEmpty()) {
            b.status = Found::IncompleteAddress;
            return b;
        }
    }
    b.status = Found::Bill;
    return b;
}

// Slot i takes column i of Funds::columns, so the array's order is that list's order; each value
// goes through Money::fromDb.
FundAmounts amountsOf(const QSqlRecord &row)
{
    FundAmounts a;
    const QStringList &columns = Funds::columns();
    for (int i = 0; i < columns.size(); ++i) a[i] = Money::fromDb(row.value(columns[i]));
    return a;
}

// Voided receipts are left out through TCVoidReceipt; ordering by Recnum gives the receipt-number
// order RefundInput expects.
QList<PaidReceipt> paidReceipts(const QString &billNo, const QString &control)
{
    QList<PaidReceipt> out;
    QSqlQuery q = runQuery(QStringLiteral("SELECT r.* FROM TCReceipt r WHERE r.BillNo = ? AND r.Control = ? "
                                          "AND NOT EXISTS (SELECT 1 FROM TCVoidReceipt v WHERE v.Recnum = r.Recnum) "
                                          "ORDER BY r.Recnum"),
                           {billNo, control});
    while (q.next()) {
        const QSqlRecord rec = q.record();
        PaidReceipt p;
        p.recNum = rec.value(QStringLiteral("Recnum")).toString();
        p.payFlag = {trimmed(rec, "CPayFlag"), trimmed(rec, "TPayFlag"), trimmed(rec, "SPayFlag")};
        p.amounts = amountsOf(rec);
        for (int n = 0; n < 3; ++n) {
            // An installment counts as paid when its flag is anything but blank.
            p.installmentPaid[n] = !trimmed(rec, QStringLiteral("Pay%1Flag").arg(n + 1).toLatin1().constData()).isEmpty();
            p.installment[n] = Money::fromDb(rec.value(QStringLiteral("Payment%1").arg(n + 1)));
            p.installmentPenalty[n] = Money::fromDb(rec.value(QStringLiteral("PenPayment%1").arg(n + 1)));
        }
        // Each payor field is passed through fixedText with its width: 50 for name and address
        // lines, 25 city, 2 state, 5 and 4 for the ZIP parts.
        p.payor = {fixedText(rec.value(QStringLiteral("Payor")).toString(), 50),
                   fixedText(rec.value(QStringLiteral("PAddr1")).toString(), 50),
                   fixedText(rec.value(QStringLiteral("PAddr2")).toString(), 50),
                   fixedText(rec.value(QStringLiteral("PCity")).toString(), 25),
                   fixedText(rec.value(QStringLiteral("PState")).toString(), 2),
                   fixedText(rec.value(QStringLiteral("PZipCode")).toString(), 5),
                   fixedText(rec.value(QStringLiteral("PZipCode2")).toString(), 4)};
        out << p;
    }
    return out;
}

std::array<bool, 3> installmentFlags(const QSqlRecord &master)
{
    return {!trimmed(master, "Pay1Flag").isEmpty(), !trimmed(master, "Pay2Flag").isEmpty(),
            !trimmed(master, "Pay3Flag").isEmpty()};
}

// The body indexes the three pay flags. Blank means unpaid; any flag other than "I" means paid in
// full; "I" needs all three installment flags, so TPayFlag "I" with only Pay1Flag and Pay2Flag set
// gives false.
bool portionPaidInFull(const QSqlRecord &master, Body body)
{
    static const char *const flags[] = {"CPayFlag", "TPayFlag", "SPayFlag"};
    const QString flag = trimmed(master, flags[body]);
    if (flag.isEmpty()) return false;
    if (flag != QLatin1String("I")) return true;
    const std::array<bool, 3> paid = installmentFlags(master);
    return paid[0] && paid[1] && paid[2];
}

// Sums the body's face column and its P-prefixed penalty column, for TwpBody Twp and PTwp;
// COALESCE makes a bill with no refunds read as zero.
RefundedSoFar refundedOnBill(const QString &billNo, const QString &control, Body body)
{
    // Column names are fixed by the body, never typed.
    const QString face = body == SchoolBody ? QStringLiteral("School") : body == TwpBody ? QStringLiteral("Twp")
                                                                                        : QStringLiteral("County");
    QSqlQuery q = runQuery(QStringLiteral("SELECT COALESCE(SUM(%1), 0), COALESCE(SUM(P%1), 0) FROM TCRefundPaid "
                                          "WHERE BillNo = ? AND Control = ?")
                               .arg(face),
                           {billNo, control});
    RefundedSoFar r;
    if (q.next()) {
        r.face = Money::fromDb(q.value(0));
        r.penalty = Money::fromDb(q.value(1));
    }
    return r;
}

// A code with no tbl_LandUse row, or a NULL Desc1, gives a null QString.
QString landUseDescription(const QString &code)
{
    const QVariant v = scalar(QStringLiteral("SELECT Desc1 FROM tbl_LandUse WHERE LandUse = ?"), {code});
    return v.isNull() ? QString() : v.toString();
}

// nullopt when TCBillNum holds no row or a NULL counter.
std::optional<qint64> readBillCounter()
{
    const QVariant v = scalar(QStringLiteral("SELECT BillNum FROM TCBillNum"));
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}

bool controlExists(const QString &control)
{
    return !scalar(QStringLiteral("SELECT Control FROM TCMaster WHERE Control = ?"), {control}).isNull();
}

// The letter A followed by the counter formatted with the pattern "0000".
QString addedBillNumber(qint64 billNum) { return QLatin1Char('A') + formatNumber(billNum, QStringLiteral("0000")); }

namespace {
// The columns an added bill and a version share, in the order both statements name them.
struct Row {
    QStringList columns;
    QVariantList values;
    void add(const char *c, const QVariant &v)
    {
        columns << QString::fromLatin1(c);
        values << v;
    }
};

// One placeholder per column, bound by position from row.values; the table name comes only from
// literals in this file.
void insert(const char *table, const Row &row)
{
    QStringList marks;
    for (int i = 0; i < row.columns.size(); ++i) marks << QStringLiteral("?");
    ExecuteSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(QString::fromLatin1(table), row.columns.join(QStringLiteral(", ")),
                        marks.join(QStringLiteral(", "))),
               row.values);
}

// An added bill also gets District, Ward, zero market values, blank pay and status flags, TaxYear,
// Defaulted and MortgageCoID and AdjFlag " "; a version gets AdjNo, AdjDate, Reason and AdjFlag
// "A".
Row billRow(const SaveRequest &r)
{
    const bool add = r.addBill;
    Row row;
    if (add) {
        row.add("District", text(r.district));
        row.add("Ward", text(r.ward));
    }
    row.add("Control", text(r.control));
    row.add("BillNo", text(r.billNo));
    if (!add) row.add("AdjNo", r.adjNo);
    row.add("Name", text(r.name));
    row.add("Map", text(r.map3 + r.map4 + r.map5));
    row.add("Map3", text(r.map3));
    row.add("Map4", text(r.map4));
    row.add("Map5", text(r.map5));
    row.add("CoOwner", text(r.coOwner));
    row.add("Addr1", text(r.addr1));
    row.add("Addr2", text(r.addr2));
    row.add("City", text(r.city));
    row.add("State", text(r.state));
    row.add("ZipCode", text(r.zip));
    row.add("ZipCode2", text(r.zip2));
    row.add("Desc1", text(r.desc1));
    row.add("Desc2", text(r.desc2));
    row.add("Desc3", text(r.desc3));
    row.add("Acreage", text(r.acreage));
    row.add("LandUse", text(r.landUse));
    row.add("LDesc", fixedText(r.landUseDesc, 50));
    row.add("Trailer", QStringLiteral(""));
    row.add("Assland", r.land);
    row.add("AssImpr", r.impr);
    // The sum stays within 32 bits because saveAdjustment has already run checkAssessment on land
    // and improvements together.
    row.add("AssTotal", r.land + r.impr);
    if (add) {
        row.add("MVLand", 0);
        row.add("MVImpr", 0);
    }
    row.add("DeedBook", text(r.deedBook));
    row.add("DeedPage", text(r.deedPage));
    const QStringList &parts = Funds::parts();
    // Three columns per part in Funds::parts order: the face, then the D-prefixed discount and
    // P-prefixed penalty totals, as Twp, DTwp, PTwp.
    for (int part = 0; part < kParts; ++part) {
        row.columns << parts[part] << QLatin1Char('D') + parts[part] << QLatin1Char('P') + parts[part];
        row.values << r.faces[part].toDb() << r.totals.discount[part].toDb() << r.totals.penalty[part].toDb();
    }
    for (int n = 0; n < 3; ++n) row.add(QStringLiteral("Payment%1").arg(n + 1).toLatin1().constData(),
                                        r.installments.amount[n].toDb());
    for (int n = 0; n < 3; ++n) row.add(QStringLiteral("PenPayment%1").arg(n + 1).toLatin1().constData(),
                                        r.installments.withPenalty[n].toDb());
    if (!add) {
        row.add("AdjDate", toIsoDate(r.today));
        row.add("Reason", text(r.reason));
    }
    row.add("AdjFlag", add ? QStringLiteral(" ") : QStringLiteral("A"));
    if (add)
        for (const char *flag : {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "CAddrFlag",
                                 "BankFlag", "SecondNotice", "Exempt"})
            row.add(flag, QStringLiteral(" "));
    if (add) row.add("TaxYear", text(r.taxYear));
    row.add("MapRef", QStringLiteral(""));
    row.add("Lot1", QStringLiteral(""));
    row.add("HFFlag", r.hfFlag);
    if (add) {
        row.add("Defaulted", QStringLiteral(""));
        row.add("MortgageCoID", QStringLiteral(""));
    }
    row.add("HomesteadFlag", r.homesteadFlag);
    row.add("FarmsteadFlag", r.farmsteadFlag);
    row.add("HSExclusion", r.hsExclusion);
    row.add("FSExclusion", r.fsExclusion);
    row.add("ExcFace", r.excAmount.toDb());
    row.add("DExcFace", r.excDiscount.toDb());
    row.add("PExcFace", r.excPenalty.toDb());
    return row;
}
} // namespace

// Errors come back in result.error rather than as exceptions; the assessment check runs before any
// database work so bad values write nothing.
SaveResult saveAdjustment(const SaveRequest &r)
{
    SaveResult result;
    // The bill keeps each of these, and the assessed total, in a 32-bit column.
    if (const AssessmentCheck c = checkAssessment(std::array<qint64, kWholeBoxes>{r.land, r.impr, r.hsExclusion, r.fsExclusion}); !c.ok()) {
        result.error = c.message;
        return result;
    }
    try {
        Transaction t;
        // The UPDATE matches only while the counter still holds the value read earlier, so an
        // affected count other than one means another save took that number.
        if (r.addBill) {
            // The number shown is the counter read when the action was chosen;
            // a save that finds it moved on would issue a number twice.
            if (ExecuteSQL(QStringLiteral("UPDATE TCBillNum SET BillNum = ? WHERE BillNum = ?"),
                           {r.billNumRead + 1, r.billNumRead}) != 1) {
                result.error = QStringLiteral("Bill number %1 has already been given to another added bill. "
                                              "Nothing has been written; choose the add action again for a new number.")
                                   .arg(r.billNo);
                return result;
            }
            // Even with the counter claimed, a TCMaster row already carrying the number stops the
            // insert.
            if (!scalar(QStringLiteral("SELECT BillNo FROM TCMaster WHERE BillNo = ?"), {r.billNo}).isNull()) {
                result.error = QStringLiteral("Bill number %1 is already on file. Nothing has been written; the bill "
                                              "counter (TCBillNum) must be corrected first.")
                                   .arg(r.billNo);
                return result;
            }
            insert("TCMaster", billRow(r));
            ExecuteSQL(QStringLiteral("INSERT INTO TCAdds (Control, BillNo, AdjDate, Reason) VALUES (?, ?, ?, ?)"),
                       {text(r.control), text(r.billNo), toIsoDate(r.today), text(r.reason)});
        } else {
            // An adjustment marks the master with "A", which lookUpBill later uses to read the
            // TCAdjust versions, then adds the new version row.
            executeOneRow(QStringLiteral("UPDATE TCMaster SET AdjFlag = 'A' WHERE BillNo = ?"), {r.billNo});
            insert("TCAdjust", billRow(r));
        }
        t.commit();
    } catch (const DbError &e) {
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

} // namespace adjust
