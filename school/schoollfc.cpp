#include "schoollfc.h"

using namespace lfcreport;

namespace schoollfc {

namespace {

const QString kSchool = QStringLiteral("School R/E");

Money schoolFace(const Amounts &a) { return a.school + a.sch1Face; }

std::vector<TotalsLine> totalsLines(const QString &btFlag)
{
    return {{QStringLiteral("County R/E"), {EntryKind::County}},
            {municipalLabel(btFlag), {EntryKind::Municipal}},
            {kSchool, {EntryKind::School, EntryKind::Installment}}};
}

TotalsLine returnsSummary(const QString &)
{
    return {QStringLiteral("School"), {EntryKind::School, EntryKind::Installment}};
}

} // namespace

QString municipalLabel(const QString &btFlag)
{
    if (btFlag == QLatin1String("C")) return QStringLiteral("City R/E");
    if (btFlag == QLatin1String("B")) return QStringLiteral("Boro R/E");
    return QStringLiteral("Twp R/E");
}

QString sectionWhere(Section s)
{
    // A bill whose installments stand under the municipal flag is an
    // installment bill too; it belongs to the second section only.
    return s == Section::FullPayments
               ? QStringLiteral("trim(coalesce(SPayFlag, '')) = '' AND trim(coalesce(TPayFlag, '')) <> 'I'")
               : installmentsOpenWhere();
}

// The one rule for what a bill shows: the totals add these lines and a bill
// is listed when it has one.
std::vector<TaxEntry> taxEntries(const Bill &b, Section s, const QString &btFlag)
{
    std::vector<TaxEntry> out;
    if (!b.amounts) return out;
    const Amounts &a = *b.amounts;
    // The county and municipal parts are owed in either section.
    if (isBlank(b.cPayFlag) && countyFace(a) > Money()) out.push_back(countyEntry(a));
    if (isBlank(b.tPayFlag) && municipalFace(a) > Money()) out.push_back(municipalEntry(a, municipalLabel(btFlag)));
    if (s == Section::FullPayments) {
        if (isBlank(b.sPayFlag) && !isInstallmentBill(b) && schoolFace(a) > Money())
            out.push_back({EntryKind::School, kSchool, schoolFace(a), a.pSchool + a.pSch1Face - schoolFace(a)});
        return out;
    }
    if (isInstallmentBill(b) && anyUnpaid(b) && a.school > Money()) {
        const TaxEntry e = installmentEntry(b, kSchool);
        if (e.face > Money()) out.push_back(e);
    }
    return out;
}

bool listed(const Bill &b, Section s) { return !schoollfc::taxEntries(b, s, QString()).empty(); }

const Profile &profile()
{
    static const Profile p{schoollfc::sectionWhere, schoollfc::listed, schoollfc::taxEntries, 6250, totalsLines, returnsSummary};
    return p;
}

} // namespace schoollfc
