/*
 * Walks the TCMaster bills that may still owe something and hands each, as a ReturnBill, to a
 * visitor. The main query keeps rows with any blank body flag, or an open installment when the
 * municipal or school flag is I, in BillNo order, and looks up its column positions once per walk.
 * An adjusted bill takes its amounts from its latest TCAdjust version by numeric AdjNo; any other
 * bill takes them from its master row. When addresses are asked for, a bill marked as changed
 * takes its owner from its latest TCAddress row. The walk ends when the visitor returns false.
 */
#include "returnbill.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include "db.h"

namespace returns {

namespace {

// A null value reads as an empty string, so blank, empty and null flags all come out as "".
QString flag(const QSqlQuery &q, int i) { return q.value(i).toString().trimmed(); }

// An assessment as a whole number: a stored fraction goes to the nearest,
// a half to the even neighbour (2.5 is 2, 3.5 is 4).
qint64 wholeNumber(const QVariant &v)
{
    // Values stored as integers pass through unchanged.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return v.toLongLong();
    const double d = v.toDouble();
    // Non-finite values and values past 9e15 skip rounding; 9e15 stays below 2^53, where a double
    // still holds every whole number exactly.
    if (!std::isfinite(d) || std::fabs(d) > 9.0e15) return v.toLongLong();
    return static_cast<qint64>(std::nearbyint(d)); // the default rounding: half to even
}

// Column positions of a query, looked up once per walk.
struct AmountColumns {
    // Eighteen positions in the order of names, each fund followed by its P column.
    std::array<int, 18> funds{};
    std::array<int, 3> payment{}, penPayment{};
    int land = -1, impr = -1, total = -1;

    explicit AmountColumns(const QSqlRecord &r)
    {
        static const char *names[18] = {"County", "PCounty", "Library", "PLibrary", "C1Face",  "PC1Face",
                                        "Twp",    "PTwp",    "S1Face",  "PS1Face",  "S2Face",  "PS2Face",
                                        "S3Face", "PS3Face", "School",  "PSchool",  "Sch1Face", "PSch1Face"};
        // A column missing from the record gets -1.
        for (int i = 0; i < 18; ++i) funds[i] = r.indexOf(QLatin1String(names[i]));
        for (int i = 0; i < 3; ++i) {
            payment[i] = r.indexOf(QStringLiteral("Payment%1").arg(i + 1));
            penPayment[i] = r.indexOf(QStringLiteral("PenPayment%1").arg(i + 1));
        }
        land = r.indexOf(QStringLiteral("AssLand"));
        impr = r.indexOf(QStringLiteral("AssImpr"));
        total = r.indexOf(QStringLiteral("AssTotal"));
    }

    BillAmounts read(const QSqlQuery &q) const
    {
        const auto m = [&](int i) { return Money::fromDb(q.value(funds[i])); };
        BillAmounts a;
        // The pointers follow the same order as names, so index i pairs each column with its
        // field.
        Money *fields[18] = {&a.county, &a.pCounty, &a.library, &a.pLibrary, &a.c1Face,  &a.pC1Face,
                             &a.twp,    &a.pTwp,    &a.s1Face,  &a.pS1Face,  &a.s2Face,  &a.pS2Face,
                             &a.s3Face, &a.pS3Face, &a.school,  &a.pSchool,  &a.sch1Face, &a.pSch1Face};
        for (int i = 0; i < 18; ++i) *fields[i] = m(i);
        for (int i = 0; i < 3; ++i) {
            a.payment[i] = Money::fromDb(q.value(payment[i]));
            a.penPayment[i] = Money::fromDb(q.value(penPayment[i]));
        }
        a.land = wholeNumber(q.value(land));
        a.impr = wholeNumber(q.value(impr));
        a.total = wholeNumber(q.value(total));
        return a;
    }
};

// Reads by column name, so the same code serves TCMaster and TCAddress rows.
OwnerAddress ownerOf(const QSqlQuery &q)
{
    const auto t = [&](const char *c) { return q.value(QLatin1String(c)).toString(); };
    return {t("Name"), t("Addr1"), t("Addr2"), t("City"), t("State"), t("ZipCode"), t("ZipCode2")};
}

} // namespace

void forEachUnpaidBill(WithAddress withAddress, const std::function<bool(const ReturnBill &)> &visit)
{
    // Trimmed flags: blank, empty and null all count as unpaid.
    QSqlQuery q = runQuery(QStringLiteral(
        "SELECT District, Ward, Control, BillNo, Map3, Map4, Map5, Name, Addr1, Addr2, City, State, ZipCode, "
        "ZipCode2, Desc1, HFFlag, CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag, AdjFlag, CAddrFlag, "
        "AssLand, AssImpr, AssTotal, County, PCounty, Library, PLibrary, C1Face, PC1Face, Twp, PTwp, S1Face, PS1Face, "
        "S2Face, PS2Face, S3Face, PS3Face, School, PSchool, Sch1Face, PSch1Face, Payment1, Payment2, Payment3, "
        "PenPayment1, PenPayment2, PenPayment3 FROM TCMaster WHERE trim(coalesce(CPayFlag,''))='' OR trim(coalesce(TPayFlag,''))='' "
        "OR trim(coalesce(SPayFlag,''))='' OR ((TPayFlag='I' OR SPayFlag='I') AND "
        "(trim(coalesce(Pay1Flag,''))='' OR trim(coalesce(Pay2Flag,''))='' OR trim(coalesce(Pay3Flag,''))='')) "
        "ORDER BY BillNo"));
    const QSqlRecord rec = q.record();
    // The master row's positions come from the main query's record and are computed once.
    const AmountColumns master(rec);
    const auto col = [&](const char *c) { return rec.indexOf(QLatin1String(c)); };
    const int cDistrict = col("District"), cWard = col("Ward"), cControl = col("Control"), cBill = col("BillNo"),
              cMap3 = col("Map3"), cMap4 = col("Map4"), cMap5 = col("Map5"), cName = col("Name"),
              cDesc1 = col("Desc1"), cHf = col("HFFlag"), cC = col("CPayFlag"), cT = col("TPayFlag"),
              cS = col("SPayFlag"), cP1 = col("Pay1Flag"), cP2 = col("Pay2Flag"), cP3 = col("Pay3Flag"),
              cAdj = col("AdjFlag"), cAddr = col("CAddrFlag");
    // Built from the first TCAdjust record read, because SELECT * there has its own layout, and
    // then reused for every later adjusted bill.
    std::optional<AmountColumns> versionCols;
    while (q.next()) {
        ReturnBill b;
        b.district = q.value(cDistrict).toString();
        b.ward = q.value(cWard).toString();
        b.control = q.value(cControl).toString();
        b.billNo = q.value(cBill).toString();
        b.map3 = q.value(cMap3).toString();
        b.map4 = q.value(cMap4).toString();
        b.map5 = q.value(cMap5).toString();
        b.name = q.value(cName).toString();
        b.desc1 = q.value(cDesc1).toString();
        // An absent HFFlag column gives an empty flag.
        b.hfFlag = cHf >= 0 ? q.value(cHf).toString() : QString();
        b.cPayFlag = flag(q, cC);
        b.tPayFlag = flag(q, cT);
        b.sPayFlag = flag(q, cS);
        b.payFlag = {flag(q, cP1), flag(q, cP2), flag(q, cP3)};
        // Only an A, after trimming, marks the bill as adjusted or its address as changed.
        b.adjusted = flag(q, cAdj) == QLatin1String("A");
        b.addressChanged = flag(q, cAddr) == QLatin1String("A");
        if (b.adjusted) {
            // The CAST orders AdjNo numerically, so version 10 comes before version 9.
            PreparedRead vRead(QStringLiteral("SELECT * FROM TCAdjust WHERE BillNo=? "
                                              "ORDER BY CAST(AdjNo AS INTEGER) DESC LIMIT 1"),
                               {b.billNo});
            QSqlQuery &v = *vRead;
            // With no version row the amounts stay empty.
            if (v.next()) {
                if (!versionCols) versionCols.emplace(v.record());
                b.amounts = versionCols->read(v);
                b.adjNo = v.value(QStringLiteral("AdjNo")).toInt();
                b.versionBillNo = v.value(QStringLiteral("BillNo")).toString();
            }
            // The read is finished before the next bill opens another.
            v.finish();
        } else {
            b.amounts = master.read(q);
        }
        // The address table is read only when the caller asks for addresses and the bill is marked
        // as changed.
        if (withAddress == WithAddress::No || !b.addressChanged) {
            b.owner = ownerOf(q);
        } else {
            PreparedRead aRead(QStringLiteral("SELECT * FROM TCAddress WHERE BillNo=? "
                                              "ORDER BY CAST(AddrID AS INTEGER) DESC LIMIT 1"),
                               {b.billNo});
            QSqlQuery &a = *aRead;
            // A missing address row leaves the owner empty.
            if (a.next()) b.owner = ownerOf(a);
            a.finish();
        }
        // Returning false from the visitor ends the walk without reading further rows.
        if (!visit(b)) return;
    }
}

} // namespace returns
