// The left-for-collection report is whole on real office data: long owner
// names and addresses, full-length descriptions, the collector's heading line
// at its column length and a commercial parcel's seven- to nine-figure taxes
// print without a word over another or off the paper, in both editions,
// printed and previewed.
#include <gtest/gtest.h>
#include "collisions.h"
#include "lfcreport_engine.h"
#include "printjobs.h"
#include "printsurface.h"
#include "schoollfc.h"

using namespace lfcreport;

namespace {

// Every tax of the bill at `cents`, its penalty a tenth more; three
// installments of a third each.
Amounts amountsOf(qint64 cents, qint64 penaltyCents)
{
    Amounts a;
    const Money face = Money::fromCents(cents), penalty = face + Money::fromCents(penaltyCents);
    a.assTotal = QStringLiteral("999999999");
    a.county = a.twp = a.school = face;
    a.pCounty = a.pTwp = a.pSchool = penalty;
    for (int n = 0; n < 3; ++n) {
        a.payment[n] = Money::fromCents(cents / 3);
        a.penPayment[n] = Money::fromCents((cents + penaltyCents) / 3);
    }
    return a;
}

Bill bill(const QString &billNo, const MailingAddress &address, const QString &desc1, const QString &desc2,
          const Amounts &amounts, bool installments)
{
    Bill b;
    b.billNo = billNo;
    b.control = QStringLiteral("004417");
    b.district = QStringLiteral("13");
    b.ward = QStringLiteral("0");
    b.map3 = QStringLiteral("13");
    b.map4 = QStringLiteral("022");
    b.map5 = QStringLiteral("00417");
    b.name = address.name;
    b.desc1 = desc1;
    b.desc2 = desc2;
    b.cPayFlag = b.tPayFlag = b.sPayFlag = QStringLiteral(" ");
    if (installments) b.tPayFlag = b.sPayFlag = QStringLiteral("I");
    b.payFlag = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    b.address = address;
    b.amounts = amounts;
    return b;
}

const MailingAddress &commerce()
{
    static const MailingAddress a{QStringLiteral("PELLISFORD COMMERCE CENTER LP"), QString(),
                                  QStringLiteral("1200 PELLISFORD COMMERCE CENTER BLVD SUITE 1200-B"), QString(),
                                  QStringLiteral("NORTH PELLISFORD TOWNSHIP HEIGHTS  "), QStringLiteral("PA"),
                                  QStringLiteral("17011"), QStringLiteral("1234")};
    return a;
}

const QString kDesc1 = QStringLiteral("COMMERCIAL BLDGS AND PARKING LOTS 14 THROUGH 22 RT");
const QString kDesc2 = QStringLiteral("OFFICE TOWER WAREHOUSE AND LOADING DOCKS SE CORNER");

// A commercial parcel with a 29-character owner, a suite and ZIP+4, and a
// seven-figure tax; a farmland partnership with every text at its
// 50-character length.
std::vector<Bill> realisticBills(bool installments)
{
    const MailingAddress farmland{QStringLiteral("SUSQUEHANNA VALLEY FARMLAND HOLDINGS LIMITED PARTN"),
                                  QStringLiteral("FIRST KEYSTONE NATIONAL BANK TRUST DEPARTMENT 9999"),
                                  QStringLiteral("ATTN REAL ESTATE TAX DEPARTMENT MAIL STOP 4471-22"),
                                  QStringLiteral("4471 OLD HARRISBURG PIKE BUILDING 7 SUITE 1200-B"),
                                  QStringLiteral("WEST PELLISFORD TOWNSHIP VILLAGE SQ"), QStringLiteral("PA"),
                                  QStringLiteral("17055"), QStringLiteral("9999")};
    std::vector<Bill> out;
    out.push_back(bill(QStringLiteral("    7"), commerce(), kDesc1, kDesc2, amountsOf(235087654, 23508765),
                       installments));
    out.push_back(bill(QStringLiteral("    8"), farmland, kDesc1, kDesc2, amountsOf(41234567, 4123456), installments));
    out.push_back(bill(QStringLiteral("    9"), farmland, kDesc1.left(29), kDesc2.left(29), amountsOf(1250, 125),
                       installments));
    return out;
}

// One bill owing the largest amount the report's columns hold, so every
// total is that amount too.
std::vector<Bill> largestBill(bool installments)
{
    if (installments) return {};
    Amounts a = amountsOf(0, 0);
    a.county = a.pCounty = Money::fromCents(99999999999);
    return {bill(QStringLiteral("    7"), commerce(), kDesc1, kDesc2, a, false)};
}

Collector collector(const QString &btFlag)
{
    Collector c;
    c.district = QStringLiteral("13");
    c.ward = QStringLiteral("0");
    c.municipality = QStringLiteral("NORTH PELLISFORD TOWNSHIP");
    c.btFlag = btFlag;
    c.county = QStringLiteral("Cumberland");
    // The collector's heading line at its 75-character column length.
    c.line1 = QStringLiteral("MARGARET A. HOLLOWAY-FITZGERALD, TAX COLLECTOR, 412 ORCHARD LANE, SUITE 12B");
    c.taxYear = QStringLiteral("2026");
    return c;
}

} // namespace

TEST(LfcCollisions, RealisticBillsAndTheLargestAmountInBothEditionsPrintedAndPreviewed)
{
    ASSERT_EQ(collector(QStringLiteral("T")).line1.size(), 75);
    for (auto bills : {realisticBills, largestBill}) {
        for (const Profile *profile : {&mainProfile(), &schoollfc::profile()}) {
            for (const char *btFlag : {"T", "B", "C"}) {
                RunData data;
                data.collector = collector(QLatin1String(btFlag));
                data.today = QDate(2026, 12, 17);
                data.profile = profile;
                data.bills = [&](Section s, const std::function<bool(const Bill &)> &visit) {
                    for (const Bill &b : bills(s == Section::Installments))
                        if (!visit(b)) return;
                };
                for (bool preview : {false, true}) {
                    for (double edge : {0.0, kRecordedPrinterEdge}) {
                        RecordingSurface s(PageGeometry::letter(QPageLayout::Portrait, edge));
                        ASSERT_EQ(drawLeftForCollection(s, data, preview), RunEnd::Complete);
                        s.endDoc();
                        const RecordedDocument &doc = *s.document();
                        EXPECT_EQ(testsupport::collisions(doc).join(QLatin1Char('\n')).toStdString(), "")
                            << (profile == &mainProfile() ? "main" : "school") << ' ' << btFlag
                            << (preview ? " preview" : " printed") << ", edge " << edge;
                        // The owners' ZIP+4 and suite numbers are printed whole.
                        EXPECT_TRUE(doc.containsText("17011 1234"));
                        EXPECT_TRUE(doc.containsText("SUITE 1200-B"));
                        if (bills == largestBill) EXPECT_TRUE(doc.containsText("999,999,999.99"));
                    }
                }
            }
        }
    }
}
