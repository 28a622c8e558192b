// The one-bill view's engine: its own period rule, the parts it shows, the
// amounts of a period, and stepping through the bills of a search.
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include "db.h"
#include "individual_engine.h"
#include "testdb.h"

namespace {
QDate day(int m, int d) { return QDate(2015, m, d); }

QSqlRecord masterRow(const QString &billNo)
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM TCMaster WHERE BillNo = ?"), {billNo});
    EXPECT_TRUE(q.next());
    return q.record();
}
} // namespace

TEST(IndividualPeriodRule, EarlyDiscountAndFaceDatesAloneDecide)
{
    const std::optional<QDate> disc = day(4, 30), face2 = day(6, 30);
    struct Case {
        QDate today;
        std::optional<QDate> disc, face2;
        PayPeriod expected;
    };
    const Case cases[] = {
        {day(3, 1), disc, face2, PayPeriod::Discount},
        {day(4, 30), disc, face2, PayPeriod::Discount},   // on DiscDate
        {day(5, 1), disc, face2, PayPeriod::Face},        // the day after
        {day(6, 30), disc, face2, PayPeriod::Face},       // on FaceDate2
        {day(7, 1), disc, face2, PayPeriod::Penalty},     // the day after
        {day(3, 1), std::nullopt, face2, PayPeriod::Face},   // a missing date fails its test
        {day(3, 1), std::nullopt, std::nullopt, PayPeriod::Penalty},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(periodForDay(c.today, c.disc, c.face2), c.expected);
    }
}

TEST(IndividualSettingsTest, ReadsTheEarlyDatesEvenWhereABodyBillsLate)
{
    testdb::TestDatabase db(testdb::Sample{5});
    // Make every body bill late with late dates far from the early ones.
    ExecuteSQL(QStringLiteral("UPDATE Millfile SET BillCounty = 'L', BillTwp = 'L', BillSchool = 'L', "
                              "LateDiscDate = '2015-09-30', LateFaceDate2 = '2015-11-30', PenDate = '2015-12-31' "
                              "WHERE District = '13'"));
    const IndividualSettings s = loadIndividualSettings();
    EXPECT_EQ(s.discDate, day(4, 30));
    EXPECT_EQ(s.faceDate2, day(6, 30));
    EXPECT_EQ(periodForDay(day(7, 1), s.discDate, s.faceDate2), PayPeriod::Penalty);

    // The specials come in TaxKey order, whatever order they were written in.
    EXPECT_EQ(s.specialName[0], QStringLiteral("FIRE TAX"));
    EXPECT_EQ(s.specialName[1], QStringLiteral("ST LIGHTS"));
    EXPECT_EQ(s.specialRate[2], 0.0);
    const AmountsLayout l = amountsLayout(s);
    EXPECT_EQ(l.caption[PartC1Face], QStringLiteral("DEBT SVC:"));
    EXPECT_EQ(l.caption[PartTwp], QStringLiteral("Township:"));
    EXPECT_EQ(l.caption[PartSpec1], QStringLiteral("FIRE TAX:"));
    EXPECT_EQ(l.caption[PartSch1Face], QStringLiteral("BLDG FUND:"));
    EXPECT_TRUE(l.shown[PartSpec2]);
    EXPECT_FALSE(l.shown[PartSpec3]);
}

TEST(IndividualLayout, ShowsOnlyWhatTheDistrictLevies)
{
    IndividualSettings s;
    s.countyRate = 2.925;
    s.countySpecialRate = 0;
    s.countySpecialName = QStringLiteral("DEBT SVC");
    s.libraryRate = 0;
    s.twpRate = 0;
    s.specialName = {QStringLiteral("  FIRE  "), QString(), QString()};
    s.specialRate = {0.5, 0, 0};
    s.schoolRate = 0;
    s.schoolSpecialName = QStringLiteral(" BLDG ");
    s.btFlag = QStringLiteral("B");

    AmountsLayout l = amountsLayout(s);
    EXPECT_TRUE(l.shown[PartCounty]);
    EXPECT_FALSE(l.shown[PartLibrary]);
    EXPECT_FALSE(l.shown[PartC1Face]);       // a zero rate hides it, whatever its name
    EXPECT_TRUE(l.countyTotal);
    EXPECT_FALSE(l.shown[PartTwp]);
    EXPECT_EQ(l.caption[PartTwp], QStringLiteral("Borough:"));  // captioned even when hidden
    EXPECT_TRUE(l.shown[PartSpec1]);
    EXPECT_EQ(l.caption[PartSpec1], QStringLiteral("FIRE:"));
    EXPECT_TRUE(l.twpTotal);                 // a special alone brings the total
    EXPECT_FALSE(l.shown[PartSchool]);
    EXPECT_TRUE(l.shown[PartSch1Face]);      // named, so shown, whatever its rate
    EXPECT_EQ(l.caption[PartSch1Face], QStringLiteral("BLDG:"));
    EXPECT_TRUE(l.schoolTotal);

    s.btFlag.clear();
    s.countyRate = 0;
    s.specialRate = {0, 0, 0};
    s.schoolSpecialName = QStringLiteral("   ");
    l = amountsLayout(s);
    EXPECT_EQ(l.caption[PartTwp], QStringLiteral("City:"));
    EXPECT_FALSE(l.countyTotal);
    EXPECT_FALSE(l.twpTotal);
    EXPECT_FALSE(l.shown[PartSch1Face]);
    EXPECT_FALSE(l.schoolTotal);
}

TEST(IndividualAmounts, EachPeriodTakesItsColumnsAndTheTotalsAddWhatIsShown)
{
    testdb::TestDatabase db;
    testdb::insertRow("TCMaster",
                      {{"BillNo", "    1"},
                       {"County", 1000000}, {"DCounty", 980000}, {"PCounty", 1100000},
                       {"Library", 100050}, {"DLibrary", 98050}, {"PLibrary", 110055},   // half cents round away
                       {"C1Face", 0}, {"PC1Face", 0},
                       {"Twp", 250000}, {"DTwp", 245000}, {"PTwp", 275000},
                       {"S1Face", 100000}, {"DS1Face", 98000}, {"PS1Face", 110000},
                       {"S3Face", 10000}, {"DS3Face", 9800}, {"PS3Face", 11000},   // a special the district may hide
                       {"School", 12345000}, {"DSchool", 12098100}, {"PSchool", 13579500},
                       {"Sch1Face", 5000}, {"DSch1Face", 4900}, {"PSch1Face", 5500}});
    const QSqlRecord bill = masterRow(QStringLiteral("    1"));
    struct Case {
        PayPeriod period;
        qint64 county, library, twp, school, countyTotal, twpTotal, schoolTotal, grand;   // in cents
    };
    const Case cases[] = {
        {PayPeriod::Discount, 9800, 981, 2450, 120981, 10781, 3528, 121030, 135339},
        {PayPeriod::Face, 10000, 1001, 2500, 123450, 11001, 3600, 123500, 138101},
        {PayPeriod::Penalty, 11000, 1101, 2750, 135795, 12101, 3960, 135850, 151911},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(periodLetter(c.period).toLatin1());
        const PeriodAmounts a = periodAmounts(bill, c.period);
        EXPECT_EQ(a.part[PartCounty], Money::fromCents(c.county));
        EXPECT_EQ(a.part[PartLibrary], Money::fromCents(c.library));
        EXPECT_EQ(a.part[PartC1Face], Money());
        EXPECT_EQ(a.part[PartTwp], Money::fromCents(c.twp));
        EXPECT_EQ(a.part[PartSchool], Money::fromCents(c.school));
        EXPECT_EQ(a.countyTotal, Money::fromCents(c.countyTotal));
        EXPECT_EQ(a.twpTotal, Money::fromCents(c.twpTotal));
        EXPECT_EQ(a.schoolTotal, Money::fromCents(c.schoolTotal));
        EXPECT_EQ(a.grandTotal, Money::fromCents(c.grand));
    }
}

namespace {
// Four bills in an otherwise empty year: names in mixed case, one with an
// apostrophe; maps and controls in an order of their own.
class StepperTest : public ::testing::Test {
protected:
    StepperTest()
    {
        const char *const rows[][6] = {
            // BillNo, Name, Control, Map3, Map4, Map5
            {"    1", "adams amy", "400000", "12", "001", "0009"},
            {"    2", "ADAMS BOB", "100000", "12", "001", "0002"},
            {"    3", "O'NEIL PAT", "300000", "11", "005", "0001"},
            {"   10", "Zook Carl", "200000", "12", "002", "0001"},
        };
        for (const auto &r : rows)
            testdb::insertRow("TCMaster", {{"BillNo", r[0]}, {"Name", r[1]}, {"Control", r[2]},
                                           {"Map3", r[3]}, {"Map4", r[4]}, {"Map5", r[5]}});
    }
    // The bill numbers met stepping forward from the search's first bill.
    QStringList walk()
    {
        QStringList seen;
        for (; !stepper.pastLast(); stepper.next()) seen << stepper.currentBillNo();
        return seen;
    }
    testdb::TestDatabase db;
    BillStepper stepper;
};
} // namespace

TEST_F(StepperTest, EachSearchSelectsTheBillsAtOrAfterTheKeyInItsOrder)
{
    struct Case {
        const char *what;
        BillSearchBy by;
        const char *key;
        QStringList bills;
    };
    const Case cases[] = {
        {"name, without regard to case", BillSearchBy::Name, "adams b", {"    2", "    3", "   10"}},
        {"name with an apostrophe", BillSearchBy::Name, "o'neil", {"    3", "   10"}},
        {"empty name: every bill", BillSearchBy::Name, "", {"    1", "    2", "    3", "   10"}},
        {"control", BillSearchBy::Control, "150000", {"   10", "    3", "    1"}},
        {"map parts joined as typed", BillSearchBy::Map, "12001", {"    2", "    1", "   10"}},
        {"right-justified bill numbers in number order", BillSearchBy::Bill, "    3", {"    3", "   10"}},
    };
    // Read a bill at a time, two at a time and all at once: the chunks and
    // the map search's pieces join up without a gap or a repeat.
    for (const int chunk : {1, 2, 500}) {
        stepper = BillStepper(chunk);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", chunk " + std::to_string(chunk));
            stepper.search(c.by, QLatin1String(c.key));
            EXPECT_EQ(walk(), c.bills);
        }
        // No key at all is an empty key, not a key that matches nothing.
        stepper.search(BillSearchBy::Name, QString());
        EXPECT_EQ(walk().size(), 4);
    }
}

// Read two bills at a time, the stepping goes on from the last bill read,
// not from a count of rows: bills added or removed behind it meanwhile move
// nothing in or out of it, and one added ahead of it is met in its place.
TEST(BillStepperReading, BillsAddedOrRemovedWhileSteppingNeitherRepeatNorSkipOthers)
{
    for (const BillSearchBy by : {BillSearchBy::Name, BillSearchBy::Map}) {
        SCOPED_TRACE(int(by));
        testdb::TestDatabase db;
        const char *const rows[][3] = {{"    1", "ADAMS", "11"}, {"    2", "BAKER", "12"}, {"    3", "CLARK", "13"},
                                       {"    4", "DAVIS", "14"}, {"    5", "EVANS", "15"}};
        // Control numbers must differ; each is its bill's.
        auto add = [](const char *bill, const char *name, const char *map3) {
            testdb::insertRow("TCMaster", {{"BillNo", bill}, {"Control", QString::fromLatin1(bill).trimmed()},
                                           {"Name", name}, {"Map3", map3}});
        };
        for (const auto &r : rows) add(r[0], r[1], r[2]);
        BillStepper two(2);
        two.search(by, QString());
        QStringList seen{two.currentBillNo()};
        auto forward = [&] {
            two.next();
            if (!two.pastLast()) seen << two.currentBillNo();
        };
        forward();                    // the end of the first chunk
        add("    0", "AARON", "10");  // behind
        forward();                    // the second chunk read
        forward();
        ExecuteSQL(QStringLiteral("DELETE FROM TCMaster WHERE BillNo = '    1'"));  // behind
        add("    9", "DAVIS", "14");  // ahead
        while (!two.pastLast()) forward();
        EXPECT_EQ(seen, QStringList({"    1", "    2", "    3", "    4", "    9", "    5"}));
    }
}

TEST_F(StepperTest, SteppingPastEitherEndStopsThereAndComesBack)
{
    stepper.search(BillSearchBy::Name, QStringLiteral("O"));
    EXPECT_EQ(stepper.currentBillNo(), QStringLiteral("    3"));
    stepper.previous();
    EXPECT_TRUE(stepper.beforeFirst());
    stepper.previous();                       // a second click does not go further
    stepper.next();
    EXPECT_EQ(stepper.currentBillNo(), QStringLiteral("    3"));
    stepper.next();
    stepper.next();
    EXPECT_TRUE(stepper.pastLast());
    EXPECT_FALSE(stepper.beforeFirst());
    stepper.next();
    stepper.previous();
    EXPECT_EQ(stepper.currentBillNo(), QStringLiteral("   10"));
    EXPECT_EQ(stepper.current().row.text(QStringLiteral("Name")), QStringLiteral("Zook Carl"));

    stepper.search(BillSearchBy::Bill, QStringLiteral("Y"));
    EXPECT_TRUE(stepper.beforeFirst());
    EXPECT_TRUE(stepper.pastLast());
    stepper.next();
    EXPECT_TRUE(stepper.beforeFirst());
    EXPECT_FALSE(stepper.current().found());
}

TEST_F(StepperTest, AnAdjustedBillShowsItsHighestVersion)
{
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET AdjFlag = 'A', CPayFlag = 'D' WHERE BillNo = '    3'"));
    // Written out of order, so that only a numeric order finds version 10.
    for (int v : {2, 10, 1, 9, 3, 4, 5, 6, 7, 8})
        testdb::insertRow("TCAdjust", {{"BillNo", "    3"}, {"AdjNo", v}, {"AdjFlag", "A"},
                                       {"Name", QStringLiteral("VERSION %1").arg(v)}, {"County", v * 10000}});
    stepper.search(BillSearchBy::Bill, QStringLiteral("    3"));
    const BillLookupResult bill = stepper.current();
    ASSERT_TRUE(bill.found());
    EXPECT_EQ(bill.row.text(QStringLiteral("Name")), QStringLiteral("VERSION 10"));
    EXPECT_EQ(periodAmounts(bill.row.current, PayPeriod::Face).part[PartCounty], Money::fromDollars(10));
    EXPECT_EQ(bill.row.master.value(QStringLiteral("CPayFlag")).toString(), QStringLiteral("D"));
}

// An adjustment flag without its rows stops; the view reads no address
// change, so an address flag without its row is shown as it stands.
TEST_F(StepperTest, AnAdjustmentFlagWithoutItsRowsStopsAnAddressFlagDoesNot)
{
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET AdjFlag = 'A' WHERE BillNo = '    1'"));
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET CAddrFlag = 'A' WHERE BillNo = '    2'"));
    const QString billedName = scalar(QStringLiteral("SELECT Name FROM TCMaster WHERE BillNo = '    2'")).toString();
    stepper.search(BillSearchBy::Bill, QStringLiteral("    1"));
    EXPECT_EQ(stepper.current().status, BillLookup::IncompleteAdjustment);
    stepper.next();
    EXPECT_EQ(stepper.current().status, BillLookup::Found);
    // With an address change on file the name is still the bill's own.
    ExecuteSQL(QStringLiteral("INSERT INTO TCAddress (Control, BillNo, AddrID, Name) "
                              "SELECT Control, BillNo, 1, 'NEW OWNER' FROM TCMaster WHERE BillNo = '    2'"));
    EXPECT_EQ(stepper.current().row.text(QStringLiteral("Name")), billedName);
    EXPECT_EQ(stepper.current().row.master.value(QStringLiteral("CAddrFlag")).toString(), QStringLiteral("A"));
}

// The map search seeks the index piece by piece; it must select and order
// exactly what comparing the joined map number without regard to case does,
// with NULL and empty parts, parts of uneven length, lettered lots and keys
// that end inside any part.
TEST(MapSearch, SelectsAndOrdersAsTheJoinedMapNumberDoes)
{
    testdb::TestDatabase db;
    const QVariant null;
    const QVariant parts3[] = {null, "", "1", "12", "12 ", "123", "12b", "12B", "2"};
    const QVariant parts4[] = {null, "", "0", "001", "01", "1"};
    const QVariant parts5[] = {null, "", "0002", "1", "0026a", "0026B", "9"};
    int n = 0;
    for (const QVariant &m3 : parts3)
        for (const QVariant &m4 : parts4)
            for (const QVariant &m5 : parts5)
            {
                ++n;
                testdb::insertRow("TCMaster", {{"BillNo", QStringLiteral("%1").arg(n, 5)},
                                               {"Control", QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'))},
                                               {"Map3", m3}, {"Map4", m4}, {"Map5", m5}});
            }
    const QString plain =
        QStringLiteral("SELECT BillNo FROM TCMaster "
                       "WHERE ifnull(Map3, '') || ifnull(Map4, '') || ifnull(Map5, '') >= ? COLLATE NOCASE "
                       "ORDER BY Map3 COLLATE NOCASE, Map4 COLLATE NOCASE, Map5 COLLATE NOCASE, BillNo");
    BillStepper stepper(7);   // chunks that end inside the pieces and across them
    for (const char *key : {"", "0", "1", "12", "12 ", "1200", "120010", "1200100029", "1201", "121", "123",
                            "12301", "2", "21", "3", " ", "12b", "12B0", "12b0010026b", "1210026A"}) {
        SCOPED_TRACE(key);
        QStringList expected;
        QSqlQuery q = runQuery(plain, {QString::fromLatin1(key)});
        while (q.next()) expected << q.value(0).toString();
        stepper.search(BillSearchBy::Map, QString::fromLatin1(key));
        QStringList seen;
        for (; !stepper.pastLast(); stepper.next()) seen << stepper.currentBillNo();
        EXPECT_EQ(seen, expected);
    }
}

// The pieces of a map search compare the parts without regard to case and
// still seek the map index in its order: no scan of the bills, no sort.
TEST(MapSearch, ComparesWithoutRegardToCaseOnTheMapIndex)
{
    testdb::TestDatabase db;
    const QString pieces[] = {
        QStringLiteral("Map3 = ? COLLATE NOCASE AND Map4 = ? COLLATE NOCASE AND Map5 >= ? COLLATE NOCASE"),
        QStringLiteral("Map3 = ? COLLATE NOCASE AND Map4 > ? COLLATE NOCASE"),
        QStringLiteral("Map3 > ? COLLATE NOCASE"),
    };
    const QVariantList values{QStringLiteral("13"), QStringLiteral("001"), QStringLiteral("0026b")};
    for (const QString &where : pieces) {
        SCOPED_TRACE(where.toStdString());
        QSqlQuery q = runQuery(QStringLiteral("EXPLAIN QUERY PLAN SELECT BillNo, Map3, Map4, Map5, BillNo FROM TCMaster "
                                              "WHERE %1 ORDER BY Map3 COLLATE NOCASE, Map4 COLLATE NOCASE, "
                                              "Map5 COLLATE NOCASE, BillNo LIMIT 7")
                                   .arg(where),
                               values.mid(0, where.count(QLatin1Char('?'))));
        QStringList plan;
        while (q.next()) plan << q.value(3).toString();
        const QString text = plan.join('|');
        EXPECT_TRUE(text.startsWith(QStringLiteral("SEARCH TCMaster USING COVERING INDEX ix_TCMaster_Map (Map3")))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("TEMP B-TREE"))) << text.toStdString();
        EXPECT_EQ(plan.size(), 1) << text.toStdString();
    }
}
