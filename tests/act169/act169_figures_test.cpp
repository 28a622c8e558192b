// The monthly report's figures, computed over small tax years.
#include "act169_testing.h"

using namespace act169;
using namespace act169test;

namespace {

// Every fund not listed stays zero, so an expected PerFund matches only when the other funds
// really are zero.
PerFund fundsOfDollars(std::initializer_list<std::pair<Fund, qint64>> values)
{
    PerFund f{};
    for (const auto &[fund, d] : values) f[static_cast<size_t>(fund)] = dollars(d);
    return f;
}

} // namespace

TEST(Act169Month, JanuaryBelongsToTheYearAfterTheTaxYearAndLeapYearsEndFebruaryOnThe29th)
{
    const struct {
        int month;
        const char *taxYear;
        QDate first, last;
        const char *reportYear;
    } cases[] = {
        {1, "2015", QDate(2016, 1, 1), QDate(2016, 1, 31), "2016"},
        {12, "2015", QDate(2015, 12, 1), QDate(2015, 12, 31), "2015"},
        {2, "2016", QDate(2016, 2, 1), QDate(2016, 2, 29), "2016"},
        {2, "2015", QDate(2015, 2, 1), QDate(2015, 2, 28), "2015"},
        {4, "2015", QDate(2015, 4, 1), QDate(2015, 4, 30), "2015"},
    };
    for (const auto &c : cases) {
        const ReportMonth m = reportMonth(c.month, QLatin1String(c.taxYear));
        EXPECT_EQ(m.firstDay, c.first) << c.month << " " << c.taxYear;
        EXPECT_EQ(m.lastDay, c.last) << c.month << " " << c.taxYear;
        EXPECT_EQ(m.reportYear, QLatin1String(c.reportYear));
    }
    // Month 0 and an empty tax year both give an invalid first day instead of a date.
    EXPECT_FALSE(reportMonth(0, "2015").firstDay.isValid());
    EXPECT_FALSE(reportMonth(3, "").firstDay.isValid());
}

TEST_F(Act169Db, AMonthWithNoActivityGivesZerosAndEmptyLists)
{
    // March of a database with nothing added: every fund sum is zero, and each body's remittance
    // list is empty with no voids.
    const ReportFigures f = figuresFor(3);
    const PerFund zero{};
    for (const PerFund *p : {&f.originalDuplicate, &f.addedBefore, &f.adjustedBefore, &f.faceCollectedBefore,
                             &f.addedInMonth, &f.increasesInMonth, &f.reductionsInMonth, &f.deletionsInMonth,
                             &f.faceCollectedInMonth, &f.discountInMonth, &f.penaltyInMonth})
        EXPECT_EQ(*p, zero);
    for (const RemittanceList &l : f.remittances) {
        EXPECT_TRUE(l.entries.empty());
        EXPECT_EQ(l.voidCount, 0);
    }
}

TEST_F(Act169Db, TheDuplicateLeavesOutNonTaxableAndAddedBillsWhichCountByTheirAdditionDate)
{
    // X0003 is expected outside the original duplicate, so County there is 100 + 50 = 150 and its
    // 1000 appears nowhere.
    addBill("    1", {{"County", 100}, {"Twp", 20}, {"School", 300}});
    addBill("    2", {{"County", 50}, {"Sch1Face", 7}});
    addBill("X0003", {{"County", 1000}});
    // Addition dates bracket March: A0001 (February 28) counts before the month, A0002 and A0003
    // (March 1 and 31) count within it, and A0004 (April 1) counts in neither.
    addAdded("A0001", "2015-02-28", {{"County", 11}, {"S2Face", 2}});
    addAdded("A0002", "2015-03-01", {{"County", 13}});
    addAdded("A0003", "2015-03-31", {{"Library", 17}});
    addAdded("A0004", "2015-04-01", {{"County", 19}});

    const ReportFigures march = figuresFor(3);
    EXPECT_EQ(march.originalDuplicate, fundsOfDollars({{County, 150}, {Twp, 20}, {School, 300}, {Sch1Face, 7}}));
    EXPECT_EQ(march.addedBefore, fundsOfDollars({{County, 11}, {S2Face, 2}}));
    EXPECT_EQ(march.addedInMonth, fundsOfDollars({{County, 13}, {Library, 17}}));

    // January closes the tax year: every addition of the year is before it.
    const ReportFigures january = figuresFor(1);
    // January sees every addition as coming before it: County 11 + 13 + 19 = 43, Library 17,
    // S2Face 2.
    EXPECT_EQ(january.addedBefore, fundsOfDollars({{County, 43}, {Library, 17}, {S2Face, 2}}));
    EXPECT_EQ(january.addedInMonth, PerFund{});
}

TEST_F(Act169Db, AdjustmentsBeforeTheMonthAddEachBillsLastVersionLessItsFirstBilledAmounts)
{
    addBill("    1", {{"County", 100}, {"Twp", 40}});
    addVersion("    1", 1, "2015-01-10", {{"County", 90}, {"Twp", 40}});
    addVersion("    1", 2, "2015-02-10", {{"County", 0}, {"Twp", 0}}, "X");
    addVersion("    1", 3, "2015-02-20", {{"County", 120}, {"Twp", 35}});
    addVersion("    1", 4, "2015-03-05", {{"County", 500}, {"Twp", 35}}); // in the month: not here
    // A non-taxable bill's adjustments still count.
    addBill("X0002", {{"School", 10}});
    addVersion("X0002", 1, "2015-01-05", {{"School", 25}});

    const ReportFigures f = figuresFor(3);
    // Only the last version before March counts, less the billed amounts: County 120 − 100 = 20
    // and Twp 35 − 40 = −5. Earlier versions, such as the zero one, add nothing, and X0002 gives
    // School 25 − 10 = 15.
    EXPECT_EQ(f.adjustedBefore, fundsOfDollars({{County, 20}, {Twp, -5}, {School, 15}}));
}

TEST_F(Act169Db, AdjustmentsWithinTheMonthAreClassedPerBodyOnTheMonthsNetChange)
{
    // County 100 / Library 10 / C1Face 5 before the month, then the month's versions.
    const struct {
        const char *name;
        std::vector<Dollars> versions;
        // One class takes the bill's whole net change, chosen by its sum. In "increase" the sum
        // goes from 115 to 130, so C1Face's −5 is listed under increases too. An unchanged sum
        // lands nowhere, a bill that ends at zero lists its full base as deletions, and "down then
        // up" counts only the net +20.
        PerFund increases, reductions, deletions;
    } cases[] = {
        {"increase", {{{"County", 120}, {"Library", 10}, {"C1Face", 0}}},
         fundsOfDollars({{County, 20}, {C1Face, -5}}), {}, {}},
        {"unchanged sum", {{{"County", 90}, {"Library", 15}, {"C1Face", 10}}}, {}, {}, {}},
        {"deletion", {{{"County", 0}, {"Library", 0}, {"C1Face", 0}}}, {}, {},
         fundsOfDollars({{County, -100}, {Library, -10}, {C1Face, -5}})},
        {"down then up", {{{"County", 80}, {"Library", 10}, {"C1Face", 5}}, {{"County", 120}, {"Library", 10}, {"C1Face", 5}}},
         fundsOfDollars({{County, 20}}), {}, {}},
        {"deleted then restored", {{{"County", 0}, {"Library", 0}, {"C1Face", 0}}, {{"County", 50}, {"Library", 10}, {"C1Face", 5}}},
         {}, fundsOfDollars({{County, -50}}), {}},
        {"reduced then deleted", {{{"County", 50}, {"Library", 10}, {"C1Face", 5}}, {{"County", 0}, {"Library", 0}, {"C1Face", 0}}},
         {}, {}, fundsOfDollars({{County, -100}, {Library, -10}, {C1Face, -5}})},
    };
    for (const auto &c : cases) {
        // Each case makes its own TestDatabase before adding bill 1, so one case's versions do not
        // reach the next.
        testdb::TestDatabase fresh;
        addBill("    1", {{"County", 100}, {"Library", 10}, {"C1Face", 5}});
        int adjNo = 0;
        // Versions are dated March 11, 12 and so on, all within the month.
        for (const Dollars &v : c.versions) addVersion("    1", ++adjNo, QStringLiteral("2015-03-%1").arg(10 + adjNo), v);
        const ReportFigures f = figuresFor(3);
        EXPECT_EQ(f.increasesInMonth, c.increases) << c.name;
        EXPECT_EQ(f.reductionsInMonth, c.reductions) << c.name;
        EXPECT_EQ(f.deletionsInMonth, c.deletions) << c.name;
    }
}

TEST_F(Act169Db, TheMonthsFirstAdjustmentStandsAgainstTheVersionItReplacedWhateverItsDateOrFlag)
{
    // Bill 1: its version 1 (January) is the base of March's version 2.
    addBill("    1", {{"Twp", 100}});
    // Bill 1's base is January's 60, not the billed 100, so March's 70 is an increase of 10.
    addVersion("    1", 1, "2015-01-15", {{"Twp", 60}});
    addVersion("    1", 2, "2015-03-01", {{"Twp", 70}});
    // Bill 2: an exoneration below the month's first adjustment is its base.
    addBill("    2", {{"School", 100}});
    // Bill 2's base is February's flagged 40, so March 31's 30 is a reduction of 10.
    addVersion("    2", 1, "2015-02-15", {{"School", 40}}, "X");
    addVersion("    2", 2, "2015-03-31", {{"School", 30}});
    // Bill 3: exonerations within the month count nowhere; days outside the month neither.
    addBill("    3", {{"County", 10}});
    // Bill 3's flagged version on March 15 and its April 1 version leave no figure in March.
    addVersion("    3", 1, "2015-03-15", {{"County", 0}}, "X");
    addVersion("    3", 2, "2015-04-01", {{"County", 0}});
    // Bill 4: a body at zero that becomes positive is an increase; one still at zero deletes zero.
    addBill("    4", {{"Twp", 0}, {"S1Face", 0}});
    // Bill 4's S1Face goes from 0 to 8, an increase, while Twp stays at 0 and its deletion of zero
    // leaves the deletions all zero.
    addVersion("    4", 1, "2015-03-20", {{"S1Face", 8}});

    const ReportFigures f = figuresFor(3);
    EXPECT_EQ(f.increasesInMonth, fundsOfDollars({{Twp, 10}, {S1Face, 8}}));
    EXPECT_EQ(f.reductionsInMonth, fundsOfDollars({{School, -10}}));
    EXPECT_EQ(f.deletionsInMonth, PerFund{});
}

TEST_F(Act169Db, DistributionsNetTheirVoidsAndTheSchoolKeepsItsVoidsApart)
{
    // A distribution counts in the month of its later date. Distribution 2, dated February 27,
    // lands in March by its March 1 date, and distribution 4 falls out with April 1.
    addDisb(1, "C", "2015-02-20", "2015-02-28"); // before the month
    addPaid("C", 1, {{"County", 100}, {"Library", 10}});
    addVoided("C", 1, {{"County", -30}});
    addDisb(2, "C", "2015-02-27", "2015-03-01"); // first day
    addPaid("C", 2, {{"County", 200}, {"DCounty", -4}, {"PLibrary", 3}, {"Overage", 2}});
    addPaid("C", 2, {{"C1Face", 50}, {"Refund", 5}});
    addVoided("C", 2, {{"County", -200}, {"DCounty", 4}});
    addDisb(3, "C", "2015-03-31", "2015-03-31"); // last day: voids alone
    addVoided("C", 3, {{"County", -20}});
    addDisb(4, "C", "2015-03-31", "2015-04-01"); // the day after
    addPaid("C", 4, {{"County", 999}});
    addDisb(5, "C", "2015-03-15", "2015-03-15"); // no rows under its id: no entry
    addDisb(6, "c", "2015-03-15", "2015-03-15"); // lower case: ignored
    addPaid("c", 6, {{"County", 77}});
    addDisb(7, "C", "2015-03-15", "2015-03-15", "PC"); // not real estate
    addPaid("C", 7, {{"County", 66}});
    addDisb(7, "S", "2015-03-02", "2015-03-20");
    addPaid("S", 7, {{"School", 300}, {"DSch1Face", -6}});
    addVoided("S", 7, {{"School", -100}});
    addDisb(8, "S", "2015-03-03", "2015-03-21"); // voids that net to zero still count
    addVoided("S", 8, {{"School", -10}});
    addVoided("S", 8, {{"School", 10}});

    const ReportFigures f = figuresFor(3);
    EXPECT_EQ(f.faceCollectedBefore, fundsOfDollars({{County, 70}, {Library, 10}}));
    // County face is 200 − 200 from distribution 2 and −20 from distribution 3. School is 300 −
    // 100 from distribution 7 of S. Distribution 6 (lower case) and distribution 7 of C (PC) add
    // nothing.
    EXPECT_EQ(f.faceCollectedInMonth, fundsOfDollars({{County, -20}, {C1Face, 50}, {School, 200}}));
    // DCounty's −4 and its void's +4 cancel, leaving School's DSch1Face −6 as the only discount.
    EXPECT_EQ(f.discountInMonth, fundsOfDollars({{Sch1Face, -6}}));
    EXPECT_EQ(f.penaltyInMonth, fundsOfDollars({{Library, 3}}));
    // County's overage of 7 is distribution 2's Overage 2 plus its Refund 5.
    EXPECT_EQ(f.overageInMonth, (PerBody{dollars(7), Money(), Money()}));

    const auto &county = f.remittances[0].entries;
    // Only distributions 2 and 3 are listed: 1 is before March, 4 is after it, and 5 has no paid
    // or voided rows.
    ASSERT_EQ(county.size(), 2u);
    EXPECT_EQ(county[0].disbNum, 2);
    EXPECT_EQ(county[0].disbDate, QDate(2015, 2, 27)); // its own date, not the deposit's
    EXPECT_EQ(county[0].amount, dollars(60));           // 200 - 4 + 3 + 2 + 50 + 5 - 200 + 4
    EXPECT_EQ(county[1].disbNum, 3);
    EXPECT_EQ(county[1].amount, dollars(-20));

    const RemittanceList &school = f.remittances[2];
    ASSERT_EQ(school.entries.size(), 2u);
    // School keeps its void apart: the amount is 300 − 6 = 294, with −100 as voidAmount.
    EXPECT_EQ(school.entries[0].amount, dollars(294));
    EXPECT_EQ(school.entries[0].voidAmount, dollars(-100));
    EXPECT_EQ(school.entries[1].amount, Money());
    EXPECT_EQ(school.entries[1].voidAmount, Money());
    // Distribution 8's voids net to zero yet still count, so voidCount is 2 and rowsNeeded gives 2
    // entries plus 2 voids = 4.
    EXPECT_EQ(school.voidCount, 2);
    EXPECT_EQ(school.rowsNeeded(), 4);
}

TEST_F(Act169Db, RemittancesComeInDistributionNumberOrderUnderTheTaxYearsIds)
{
    // The distributions are added out of order as 12, 3, 7. January's report follows the tax year,
    // so its dates are in 2016, and Twp face sums 12 + 3 + 7 = 22.
    for (int n : {12, 3, 7}) {
        addDisb(n, "T", "2016-01-05", "2016-01-06");
        addPaid("T", n, {{"Twp", n}});
    }
    const ReportFigures january = figuresFor(1);
    std::vector<int> numbers;
    for (const Remittance &e : january.remittances[1].entries) numbers.push_back(e.disbNum);
    EXPECT_EQ(numbers, (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(january.faceCollectedInMonth[Twp], dollars(22));
}

TEST_F(Act169Db, ADistributionDateRowWithoutItsDatesStopsTheReportNamingIt)
{
    const struct {
        const char *disbDate;
        const char *depositDate;
        const char *says;
    } cases[] = {
        {nullptr, "2015-03-10", "Distribution 4 of T has no distribution date."},
        {"", "2015-03-10", "Distribution 4 of T has no distribution date."},
        {"2015-03-10", nullptr, "Distribution 4 of T has no deposit date."},
    };
    for (const auto &c : cases) {
        testdb::TestDatabase fresh;
        // Inserted directly so that DisbDate or DepositDate can be null, or DisbDate empty text;
        // null and empty give the same message.
        insertRow("tbl_DisbDates", {{"DisbNum", 4},
                                    {"CTS", "T"},
                                    {"DisbType", "RE"},
                                    {"DisbDate", c.disbDate ? QVariant(QString::fromLatin1(c.disbDate)) : QVariant()},
                                    {"DepositDate", c.depositDate ? QVariant(QString::fromLatin1(c.depositDate))
                                                                  : QVariant()}});
        try {
            figuresFor(3);
            // Reached only when figuresFor returned without throwing FigureError.
            ADD_FAILURE() << "no stop for " << c.says;
        } catch (const FigureError &e) {
            EXPECT_STREQ(e.what(), c.says);
        }
    }
}
