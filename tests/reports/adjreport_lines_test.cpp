// The adjustment report's lines, built from plain values.
#include <gtest/gtest.h>
#include "adjreport_engine.h"
#include "reports_testing.h"

using namespace adjreport;
using reptest::cols;

namespace {

Money dollars(qint64 d) { return Money::fromCents(d * 100); }

Captions captions(const QString &word = QStringLiteral("TOWNSHIP"))
{
    Captions c;
    c.district = "12";
    c.ward = "3";
    c.municipality = "ELM TOWNSHIP";
    c.municipalWord = word;
    c.countySpecial = "COUNTY LT";
    // The first special fund is captioned HYDRANT, and the second prints with an empty caption.
    c.municipalSpecial = {"HYDRANT", "", ""};
    return c;
}

BillEntry adjustedBill()
{
    BillEntry b;
    b.control = "100200";
    b.billNo = "  123";
    b.map3 = "01";
    b.map4 = "002";
    b.map5 = "200";
    b.mapRef = "R-100200";
    b.address = MailingAddress{"SMITH JOHN", "", "1 MAIN ST", "", " ELM ", "PA", "17000"};
    b.adjNo = 2;
    b.reason = "REASSESSED";
    b.adjDate = "06/10/2015";
    // The tests expect "Paid at Face" beside the county line for the flag "F".
    b.cPayFlag = "F";
    b.tPayFlag = "D"; // its fund did not change: no text
    b.sPayFlag = "I";
    // Fund slots 0, 3 and 7 are county, township and school. Previous tax is 100 + 50 + 200 =
    // $350.00 and adjusted tax is 90 + 50 + 180 = $320.00, so only county and school change.
    b.previous = {10000, 50000, {dollars(100), {}, {}, dollars(50), {}, {}, {}, dollars(200), {}}};
    b.adjusted = {9000, 45000, {dollars(90), {}, {}, dollars(50), {}, {}, {}, dollars(180), {}}};
    return b;
}

} // namespace

TEST(AdjustmentLines, BlockOfAnAdjustedBill)
{
    const QStringList l = billBlock(adjustedBill(), captions());
    // The nine lines are: map ref at column 43, the main line, two address lines, reason and date,
    // two fund lines, a blank and a dash rule.
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l[0], QString(42, ' ') + "R-100200");
    const QString main = l[1];
    ASSERT_EQ(main.size(), 164);
    EXPECT_EQ(cols(main, 1, 11), " 100200    ");
    EXPECT_EQ(cols(main, 12, 41), QString("SMITH JOHN").leftJustified(30));
    EXPECT_EQ(cols(main, 43, 62), QString("01-002-200").leftJustified(20));
    EXPECT_EQ(cols(main, 64, 73), "  123    2");
    // Land and improvements print with thousands separators. The tax, $350.00, is the sum of the
    // funds.
    EXPECT_EQ(cols(main, 75, 111), "     10,000      50,000       $350.00");
    // The last figure is the net change, adjusted minus previous: 320 - 350 = -$30.00.
    EXPECT_EQ(cols(main, 114, 164), "      9,000      45,000       $320.00       -$30.00");
    EXPECT_EQ(l[2], QString(11, ' ') + "1 MAIN ST");
    EXPECT_EQ(l[3], QString(11, ' ') + "ELM, PA.  17000");
    EXPECT_EQ(l[4], " Reason:   " + QString("REASSESSED").leftJustified(30) + " 06/10/2015");
    // Only the changed funds, the county one with its paid-at text.
    const QString county = l[5], school = l[6];
    EXPECT_EQ(cols(county, 2, 36), QString("***  County Paid at Face  ***").leftJustified(35));
    EXPECT_EQ(cols(county, 67, 73), "COUNTY:");
    // County goes from $100.00 to $90.00, a change of -$10.00. The blanks sit where the
    // improvement column would be.
    EXPECT_EQ(cols(county, 99, 164), "      $100.00" + QString(26, ' ') + "       $90.00       -$10.00");
    EXPECT_EQ(cols(school, 1, 66).trimmed(), "");
    EXPECT_EQ(cols(school, 67, 73), "SCHOOL:");
    // School goes from $200.00 to $180.00.
    EXPECT_EQ(cols(school, 152, 164), "      -$20.00");
    EXPECT_EQ(l[7], "");
    EXPECT_EQ(l[8], QString(164, '-'));
}

TEST(AdjustmentLines, AddedAndExoneratedBillsAndTheTotals)
{
    BillEntry added = adjustedBill();
    // An adjustment number of 0 with empty previous figures makes an added bill, which prints
    // zeros before and its whole $320.00 as the change.
    added.adjNo = 0;
    added.previous = {};
    // The co-owner takes the second line, so the city line moves down to a[4]. Empty city, state
    // and zip still leave their punctuation.
    added.address->coOwner = "SMITH MARY";
    added.address->city = "";
    added.address->state = "";
    added.address->zipCode = "";
    BillEntry gone = adjustedBill();
    gone.adjNo = 1;
    // Empty adjusted figures make an exoneration: zeros after and -$350.00 as the change.
    gone.adjusted = {};

    const QStringList a = billBlock(added, captions());
    EXPECT_EQ(cols(a[1], 72, 111), QString(13, ' ') + "0" + QString(11, ' ') + "0" + QString(9, ' ') + "$0.00");
    EXPECT_EQ(cols(a[1], 152, 164), "      $320.00");
    EXPECT_EQ(a[2], QString(11, ' ') + "SMITH MARY");
    EXPECT_EQ(a[4], QString(11, ' ') + ", .  ");
    const QStringList x = billBlock(gone, captions());
    EXPECT_EQ(cols(x[1], 114, 164),
              QString(10, ' ') + "0" + QString(11, ' ') + "0" + QString(9, ' ') + "$0.00" + QString(6, ' ') + "-$350.00");

    SectionTotals t;
    t.add(added);
    t.add(adjustedBill());
    const QStringList tl = sectionTotals(t, captions());
    EXPECT_EQ(tl[0], "");
    EXPECT_EQ(cols(tl[1], 1, 74), "           Total Transactions:       2                         Total Tax: ");
    EXPECT_EQ(cols(tl[1], 99, 111), "      $350.00");
    // Adjusted tax sums to 320 + 320 = $640.00. Previous tax is $350.00 because the added bill
    // adds nothing before, so the net is 640 - 350 = $290.00.
    EXPECT_EQ(cols(tl[1], 138, 164), "      $640.00       $290.00");
    // County 100 -> 180, school 200 -> 360: both lines, without paid-at texts;
    // the township's 50 -> 100 too.
    ASSERT_EQ(tl.size(), 8);
    EXPECT_EQ(cols(tl[3], 1, 73).trimmed(), "COUNTY:");
    EXPECT_EQ(cols(tl[4], 65, 73), "TOWNSHIP:");
    EXPECT_EQ(cols(tl[5], 67, 73), "SCHOOL:");
}

TEST(AdjustmentLines, MunicipalAndSpecialCaptionsKeepTheColonInColumn73)
{
    const struct {
        const char *flag, *caption;
    } cases[] = {{"T", "TOWNSHIP:"}, {"B", " BOROUGH:"}, {"C", "    CITY:"}, {" ", "    CITY:"}};
    BillEntry b = adjustedBill();
    b.tPayFlag = "P";
    // The first six slots become 0, 1, 2, 3, 4 and 5 dollars, and the rest become zero. Seven
    // funds change, while slots 6 and 8 stay zero on both sides and get no line.
    b.adjusted.funds = std::array<Money, 9>{Money(), dollars(1), dollars(2), dollars(3), dollars(4), dollars(5)};
    for (const auto &c : cases) {
        const QStringList l = billBlock(b, captions(municipalWordFor(QLatin1String(c.flag))));
        QStringList heads;
        for (const QString &line : l.mid(5, 7)) heads << cols(line, 63, 73);
        EXPECT_EQ(heads, QStringList({"    COUNTY:", " COUNTY LT:", "   LIBRARY:", QString("  ") + c.caption,
                                      "   HYDRANT:", "          :", "    SCHOOL:"}))
            << c.flag;
        // l[8] is the municipal fund's line. Its paid-at text comes from the flag "P", whatever
        // word the caption uses.
        EXPECT_EQ(cols(l[8], 2, 36), QString("***  Township Paid at Penalty  ***").leftJustified(35));
    }
}

TEST(AdjustmentLines, HeadingsStandInTheirColumns)
{
    const HeadingData h{captions(), "01/05/2015", "06/30/2015", Order::MapRef};
    const QStringList p = pageHeading(h, 3, QDate(2015, 7, 9));
    // The page heading is three lines, and the first two fill all 164 columns.
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].size(), 164);
    EXPECT_EQ(cols(p[0], 1, 16), "Date: 07/09/2015");
    EXPECT_EQ(cols(p[0], 62, 104), "Tax Collector Real Estate Adjustment Report");
    EXPECT_EQ(cols(p[0], 155, 164), "Page:    3");
    EXPECT_EQ(p[1].size(), 164);
    EXPECT_EQ(cols(p[1], 1, 35), "12-3 " + QString("ELM TOWNSHIP").leftJustified(30));
    EXPECT_EQ(cols(p[1], 63, 104), "Transactions From 01/05/2015 To 06/30/2015");
    EXPECT_EQ(cols(p[1], 144, 164), "Map Ref. Number Order");

    // The column heading is four lines: an '=' rule, the section title with the two assessment
    // spans, the labels, and another rule.
    const QStringList c = columnHeading(SectionKind::Adjusted);
    EXPECT_EQ(c[0], QString(164, '='));
    EXPECT_EQ(cols(c[1], 1, 16), "ADJUSTED BILLS  ");
    EXPECT_EQ(cols(c[1], 75, 111), "-------- Previous Assessment --------");
    EXPECT_EQ(cols(c[1], 114, 150), "-------- Adjusted Assessment --------");
    EXPECT_EQ(cols(c[1], 161, 163), "Net");
    // Each label ends in the last column of its figure.
    const std::pair<int, const char *> ends[] = {{9, "Control #"}, {68, "Bill #"}, {73, "Adj"},  {85, "Land"},
                                                 {97, "Impr"},     {111, "Tax"},   {124, "Land"}, {136, "Impr"},
                                                 {150, "Tax"},     {164, "Change"}};
    for (const auto &[end, label] : ends) {
        const QString l = QLatin1String(label);
        // A label of length n ending at column e starts at e - n + 1; for example, "Tax" ending at
        // 111 occupies columns 109 to 111.
        EXPECT_EQ(cols(c[2], end - l.size() + 1, end), l);
    }
    EXPECT_EQ(c[3], QString(164, '='));
}
