/*
 * Reads the left-for-collection bills from TCMaster and turns each into the tax entries the report
 * prints and totals. forEachBill builds one query from the profile's section filter and walks it
 * in bill number order. For each row it takes the address and amounts from the latest TCAddress or
 * TCAdjust row when the matching flag is "A", and from the master row otherwise. It then hands the
 * bill to a visitor until the visitor returns false. listed and taxEntries decide per section
 * which bills and lines appear, and Totals adds the entries up by kind. mainProfile bundles these
 * rules with the label column and the totals lines.
 */
#include "lfcreport_engine.h"

#include <QSqlQuery>
#include "db.h"
#include "format.h"
#include "millfile.h"

namespace lfcreport {

namespace {

// Columns are read by name, so the order of the SELECT lists does not matter to these helpers.
QString text(const QSqlQuery &q, const char *column) { return q.value(QLatin1String(column)).toString(); }
Money money(const QSqlQuery &q, const char *column) { return Money::fromDb(q.value(QLatin1String(column))); }

MailingAddress addressOf(const QSqlQuery &q)
{
    // The values follow the field order of MailingAddress's aggregate initialiser; reordering
    // either side swaps fields silently.
    return {text(q, "Name"),  text(q, "CoOwner"), text(q, "Addr1"),   text(q, "Addr2"),
            text(q, "City"),  text(q, "State"),   text(q, "ZipCode"), text(q, "ZipCode2")};
}

Amounts amountsOf(const QSqlQuery &q)
{
    Amounts a;
    // The assessed value stays as the database's text and is printed as it comes; every other
    // amount goes through Money::fromDb.
    a.assTotal = q.value(QStringLiteral("AssTotal")).toString();
    a.county = money(q, "County");
    a.library = money(q, "Library");
    a.c1Face = money(q, "C1Face");
    a.pCounty = money(q, "PCounty");
    a.pC1Face = money(q, "PC1Face");
    a.twp = money(q, "Twp");
    a.s1Face = money(q, "S1Face");
    a.s2Face = money(q, "S2Face");
    a.s3Face = money(q, "S3Face");
    a.pTwp = money(q, "PTwp");
    a.pS1Face = money(q, "PS1Face");
    a.pS2Face = money(q, "PS2Face");
    a.pS3Face = money(q, "PS3Face");
    a.school = money(q, "School");
    a.sch1Face = money(q, "Sch1Face");
    a.pSchool = money(q, "PSchool");
    a.pSch1Face = money(q, "PSch1Face");
    // Index 0 to 2 are the first to third installment, matching Pay1Flag to Pay3Flag in the bill's
    // payFlag.
    a.payment = {money(q, "Payment1"), money(q, "Payment2"), money(q, "Payment3")};
    a.penPayment = {money(q, "PenPayment1"), money(q, "PenPayment2"), money(q, "PenPayment3")};
    return a;
}

// Shared by the master query and the TCAdjust read, so each of these columns must exist in both
// tables.
const QString kAmountColumns = QStringLiteral(
    "AssTotal, County, Library, C1Face, PCounty, PC1Face, Twp, S1Face, S2Face, S3Face, PTwp, PS1Face, PS2Face, "
    "PS3Face, School, Sch1Face, PSchool, PSch1Face, Payment1, Payment2, Payment3, PenPayment1, PenPayment2, PenPayment3");
// Shared by the master query and the TCAddress read; the owner name in the master row is also read
// separately into Bill::name.
const QString kAddressColumns = QStringLiteral("Name, CoOwner, Addr1, Addr2, City, State, ZipCode, ZipCode2");

// Trimmed first, so "A " or " I" still match.
bool isA(const QString &flag) { return flag.trimmed() == QLatin1String("A"); }
bool isI(const QString &flag) { return flag.trimmed() == QLatin1String("I"); }

// The full-payment parts: the county tax, and the municipal tax of a bill
// not paid by installments (its installments stand for it).
bool countyOwed(const Bill &b) { return isBlank(b.cPayFlag); }
// For example, a blank TPayFlag with SPayFlag "I" is not owed here, because that bill appears in
// the installment section instead.
bool municipalOwed(const Bill &b) { return isBlank(b.tPayFlag) && !isInstallmentBill(b); }

} // namespace

QString sectionName(Section s)
{
    return s == Section::FullPayments ? QStringLiteral("FULL PAYMENTS") : QStringLiteral("INSTALLMENT PAYMENTS");
}
QString grandTotalsName() { return QStringLiteral("ALL PAYMENTS - TOTALS"); }

// Each lookup takes only the first row. A missing row leaves its fields empty, and an empty
// district and ward then also fail the tbl_Twpboro lookup.
Collector loadCollector()
{
    Collector c;
    QSqlQuery d = runQuery(QStringLiteral("SELECT District, Ward FROM tbl_District"));
    if (d.next()) {
        c.district = text(d, "District");
        c.ward = text(d, "Ward");
    }
    QSqlQuery t = runQuery(QStringLiteral("SELECT Twpboro, BTFlag FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                           {c.district, c.ward});
    if (t.next()) {
        c.municipality = text(t, "Twpboro");
        c.btFlag = text(t, "BTFlag");
    }
    QSqlQuery k = runQuery(QStringLiteral("SELECT County FROM tbl_County"));
    if (k.next()) c.county = text(k, "County");
    // The mill file supplies the collector's first heading line and the tax year; with no row both
    // stay empty.
    if (const std::optional<MillfileRow> m = millfile::readRow(c.district, c.ward)) {
        c.line1 = m->line[0];
        c.taxYear = m->taxYear;
    }
    return c;
}

// Rewrites empty and null flags in all six pay-flag columns to a single space, inside one
// transaction committed after the sixth update.
void normalisePayFlags()
{
    Transaction t;
    for (const char *column : {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag"})
        ExecuteSQL(QStringLiteral("UPDATE TCMaster SET %1 = ' ' WHERE %1 = '' OR %1 IS NULL").arg(QLatin1String(column)));
    t.commit();
}

// Matches a bill paid by installments through its municipal or school flag that still has at least
// one of its three installment flags blank, empty or null.
QString installmentsOpenWhere()
{
    return QStringLiteral("(trim(TPayFlag) = 'I' OR trim(SPayFlag) = 'I') AND "
                          "(trim(coalesce(Pay1Flag, '')) = '' OR trim(coalesce(Pay2Flag, '')) = '' "
                          "OR trim(coalesce(Pay3Flag, '')) = '')");
}

namespace {
// Blank, empty and null flags alike.
QString mainSectionWhere(Section s)
{
    // A bill qualifies when its county or its municipal flag is blank; listed later narrows this
    // to bills with a positive face.
    return s == Section::FullPayments
               ? QStringLiteral("trim(coalesce(CPayFlag, '')) = '' OR trim(coalesce(TPayFlag, '')) = ''")
               : installmentsOpenWhere();
}

// One municipal line sums both Municipal and Installment kinds. The full-payment section only
// yields Municipal entries and the installment section only Installment ones, so the same line
// serves both sections and the grand totals.
std::vector<TotalsLine> mainTotalsLines(const QString &btFlag)
{
    return {{QStringLiteral("County R/E"), {EntryKind::County}},
            {municipalLabel(btFlag), {EntryKind::Municipal, EntryKind::Installment}}};
}

TotalsLine mainReturnsSummary(const QString &btFlag)
{
    return {returnsHeading(btFlag), {EntryKind::Municipal, EntryKind::Installment}};
}
} // namespace

const Profile &mainProfile()
{
    // Built once on first use; 6150 is the x where the drawer writes tax labels and their totals
    // lines.
    static const Profile p{mainSectionWhere, listed, taxEntries, 6150, mainTotalsLines, mainReturnsSummary};
    return p;
}

BillSource databaseBills(const Profile &profile)
{
    // Captures the profile by reference, so it must outlive the returned source; the static from
    // mainProfile does.
    return [&profile](Section s, const std::function<bool(const Bill &)> &visit) { forEachBill(s, profile, visit); };
}

// Reads a whole section into memory, copying every bill, instead of streaming it to a visitor.
std::vector<Bill> loadSection(Section s, const Profile &profile)
{
    std::vector<Bill> bills;
    forEachBill(s, profile, [&](const Bill &b) {
        bills.push_back(b);
        return true;
    });
    return bills;
}

void forEachBill(Section s, const Profile &profile, const std::function<bool(const Bill &)> &visit)
{
    const QString where = profile.sectionWhere(s);
    // The section filter is spliced in as it stands; ORDER BY BillNo gives the bill number order
    // the report lists in.
    QSqlQuery q = runQuery(QStringLiteral("SELECT BillNo, Control, District, Ward, Map3, Map4, Map5, Desc1, Desc2, "
                                          "CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag, CAddrFlag, "
                                          "AdjFlag, %1, %2 FROM TCMaster WHERE %3 ORDER BY BillNo")
                               .arg(kAddressColumns, kAmountColumns, where));
    while (q.next()) {
        Bill b;
        b.billNo = text(q, "BillNo");
        b.control = text(q, "Control");
        b.district = text(q, "District");
        b.ward = text(q, "Ward");
        b.map3 = text(q, "Map3");
        b.map4 = text(q, "Map4");
        b.map5 = text(q, "Map5");
        b.name = text(q, "Name");
        b.desc1 = text(q, "Desc1");
        b.desc2 = text(q, "Desc2");
        b.cPayFlag = text(q, "CPayFlag");
        b.tPayFlag = text(q, "TPayFlag");
        b.sPayFlag = text(q, "SPayFlag");
        b.payFlag = {text(q, "Pay1Flag"), text(q, "Pay2Flag"), text(q, "Pay3Flag")};
        // When the flag is set but TCAddress has no row, address stays empty, and the drawer stops
        // with AddressStop.
        if (isA(text(q, "CAddrFlag"))) {
            PreparedRead aRead(
                QStringLiteral("SELECT %1 FROM TCAddress WHERE BillNo = ? ORDER BY AddrID DESC LIMIT 1").arg(kAddressColumns),
                {b.billNo});
            QSqlQuery &a = *aRead;
            if (a.next()) b.address = addressOf(a);
        } else {
            b.address = addressOf(q);
        }
        // Likewise a set AdjFlag without a TCAdjust row leaves amounts empty, which ends the
        // drawing with AdjustmentStop.
        if (isA(text(q, "AdjFlag"))) {
            PreparedRead aRead(
                QStringLiteral("SELECT %1 FROM TCAdjust WHERE BillNo = ? ORDER BY AdjNo DESC LIMIT 1").arg(kAmountColumns),
                {b.billNo});
            QSqlQuery &a = *aRead;
            if (a.next()) b.amounts = amountsOf(a);
        } else {
            b.amounts = amountsOf(q);
        }
        // A visitor returning false ends the walk; the rest of the query is not read.
        if (!visit(b)) return;
    }
}

bool isBlank(const QString &flag) { return flag.trimmed().isEmpty(); }
bool anyUnpaid(const Bill &b)
{
    // Any installment whose flag is blank counts as unpaid.
    return isBlank(b.payFlag[0]) || isBlank(b.payFlag[1]) || isBlank(b.payFlag[2]);
}
Money countyFace(const Amounts &a) { return a.county + a.c1Face; }
Money municipalFace(const Amounts &a) { return a.twp + a.s1Face + a.s2Face + a.s3Face; }
bool isInstallmentBill(const Bill &b) { return isI(b.tPayFlag) || isI(b.sPayFlag); }

bool listed(const Bill &b, Section s)
{
    // A bill without amounts is never listed.
    if (!b.amounts) return false;
    const Amounts &a = *b.amounts;
    // The county test here adds the library amount to county and C1Face, while countyFace leaves
    // library out.
    if (s == Section::FullPayments)
        return (countyOwed(b) && a.county + a.library + a.c1Face > Money())
               || (municipalOwed(b) && municipalFace(a) > Money());
    // Installment section: an installment bill with an unpaid installment and a positive sum of
    // its three payments.
    return isInstallmentBill(b) && anyUnpaid(b) && a.payment[0] + a.payment[1] + a.payment[2] > Money();
}

Money installmentPenalty(const Amounts &a, int n)
{
    // A first installment without its own late amount is due at the second's.
    const Money late = n == 0 && a.penPayment[0] == Money() && a.payment[0] != Money() ? a.penPayment[1]
                                                                                       : a.penPayment[n];
    // The penalty is the late amount less the installment. For example, payment[0] 100.00 with
    // penPayment[0] zero and penPayment[1] 110.00 gives 10.00.
    return late - a.payment[n];
}

TaxEntry countyEntry(const Amounts &a)
{
    // The stored penalty columns hold face plus penalty, so subtracting the face leaves the
    // penalty alone: 105.00 less 100.00 gives 5.00.
    return {EntryKind::County, QStringLiteral("County R/E"), countyFace(a), a.pCounty + a.pC1Face - countyFace(a)};
}

TaxEntry municipalEntry(const Amounts &a, const QString &label)
{
    return {EntryKind::Municipal, label, municipalFace(a),
            a.pTwp + a.pS1Face + a.pS2Face + a.pS3Face - municipalFace(a)};
}

TaxEntry installmentEntry(const Bill &b, const QString &label)
{
    // Sums only the installments whose flag is blank; a bill without amounts gives a zero entry.
    TaxEntry e{EntryKind::Installment, label, Money(), Money()};
    if (!b.amounts) return e;
    for (int n = 0; n < 3; ++n) {
        if (!isBlank(b.payFlag[n])) continue;
        e.face += b.amounts->payment[n];
        e.penalty += installmentPenalty(*b.amounts, n);
    }
    return e;
}

std::vector<TaxEntry> taxEntries(const Bill &b, Section s, const QString &btFlag)
{
    std::vector<TaxEntry> out;
    if (!b.amounts) return out;
    const Amounts &a = *b.amounts;
    if (s == Section::FullPayments) {
        if (countyOwed(b) && countyFace(a) > Money()) out.push_back(countyEntry(a));
        if (municipalOwed(b) && municipalFace(a) > Money()) out.push_back(municipalEntry(a, municipalLabel(btFlag)));
        return out;
    }
    // The installment section yields at most one entry per bill.
    if (!isInstallmentBill(b) || !anyUnpaid(b)) return out;
    out.push_back(installmentEntry(b, installmentLabel(btFlag)));
    return out;
}

QString municipalLabel(const QString &btFlag)
{
    // Flags are compared exactly, untrimmed; any other value, empty included, gives "Twp R/E".
    if (btFlag == QLatin1String("C")) return QStringLiteral("City R/E");
    if (btFlag == QLatin1String("B")) return QStringLiteral("Borough R/E");
    return QStringLiteral("Twp R/E");
}

QString installmentLabel(const QString &btFlag)
{
    // Unlike municipalLabel, the default here is "City R/E", and "C" reaches it as well.
    if (btFlag == QLatin1String("T")) return QStringLiteral("Township R/E");
    if (btFlag == QLatin1String("B")) return QStringLiteral("Borough R/E");
    return QStringLiteral("City R/E");
}

QString returnsHeading(const QString &btFlag)
{
    if (btFlag == QLatin1String("C")) return QStringLiteral("City");
    if (btFlag == QLatin1String("B")) return QStringLiteral("Borough");
    return QStringLiteral("Township");
}

QString mapNumberText(const Bill &b)
{
    const QString map = b.map3 + QLatin1Char('-') + b.map4 + QLatin1Char('-') + b.map5;
    // Always 15 characters: "12-345-6789" is padded with four spaces, and a longer number is cut
    // at 15.
    return map.size() >= 15 ? map.left(15) : map.leftJustified(15);
}

std::array<QString, 4> addressLines(const MailingAddress &a)
{
    std::array<QString, 4> lines;
    std::size_t i = 0;
    // Blank co-owner and address lines are skipped, so the city line moves up; at most three lines
    // come before it, so index i stays within the four slots.
    for (const QString *part : {&a.coOwner, &a.addr1, &a.addr2})
        if (!part->trimmed().isEmpty()) lines[i++] = *part;
    // Slots after the city line stay empty, and the drawer skips blank ones.
    lines[i] = a.city.trimmed() + QStringLiteral(", ") + a.state + QStringLiteral(".  ") + a.zipCode
               + QLatin1Char(' ') + a.zipCode2;
    return lines;
}

// Two decimals with thousands separators.
QString amountText(Money m) { return formatNumber(m, QStringLiteral("###,###,###.00")); }

void Totals::add(const std::vector<TaxEntry> &entries)
{
    // A bill is counted even when it has no entries; billsWith counts only bills carrying each
    // kind.
    ++bills;
    for (const TaxEntry &e : entries) {
        const auto k = static_cast<std::size_t>(e.kind);
        face[k] += e.face;
        penalty[k] += e.penalty;
        ++billsWith[k];
    }
}

Money Totals::faceOf(const std::vector<EntryKind> &kinds) const
{
    Money sum;
    // The sum runs over the chosen kinds; an empty list gives zero.
    for (const EntryKind k : kinds) sum += face[static_cast<std::size_t>(k)];
    return sum;
}

Money Totals::penaltyOf(const std::vector<EntryKind> &kinds) const
{
    Money sum;
    for (const EntryKind k : kinds) sum += penalty[static_cast<std::size_t>(k)];
    return sum;
}

int Totals::billsWithAny(const std::vector<EntryKind> &kinds) const
{
    // A bill has at most one line of each kind, and the summaries count
    // kinds a bill never shows together.
    int n = 0;
    for (const EntryKind k : kinds) n += billsWith[static_cast<std::size_t>(k)];
    return n;
}

} // namespace lfcreport
