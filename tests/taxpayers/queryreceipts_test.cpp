// The receipt search: each search type's order and positioning, the map
// number warning, the refresh after a void and paging.
#include <gtest/gtest.h>
#include "db.h"
#include "queryreceipts_engine.h"
#include "testdb.h"

namespace {

// One receipt's columns as text, for the fixture to write into TCReceipt.
struct Receipt {
    const char *recnum, *rdate, *name, *control, *map3, *map4, *map5;
};

// Names in mixed case, a name with an apostrophe, two receipts of one name
// with their controls out of order, two receipts of one day, map parts
// stored with and without trailing blanks.
const Receipt kReceipts[] = {
    {"201503010001", "2015-03-05", "SMITH JOHN", "300300", "12", "001", "0007"},
    {"201503010002", "2015-03-02", "brown mary", "500500", "12   ", "001", "0003 "},
    {"201503010003", "2015-03-05", "O'NEIL PAT", "100100", "13   ", "002", "0001 "},
    {"201503010004", "2015-03-09", "SMITH JOHN", "200200", "12", "004", "0002"},
    {"201503020001", "2015-03-12", "Smith Anna", "400400", "12", "001", "0010"},
};

// Members are built before the constructor body runs, so db already exists when the five kReceipts
// rows are inserted. Every row shares bill "    1", so the tests differ only in the search key and
// order.
class ReceiptSearchTest : public ::testing::Test {
protected:
    ReceiptSearchTest()
    {
        for (const Receipt &r : kReceipts)
            testdb::insertRow("TCReceipt", {{"Recnum", r.recnum}, {"RDate", r.rdate}, {"Name", r.name},
                                            {"Control", r.control}, {"BillNo", "    1"}, {"Map3", r.map3},
                                            {"Map4", r.map4}, {"Map5", r.map5}});
    }
    // The receipt numbers in list order, so each case checks the whole order at once rather than
    // one row at a time.
    QStringList order() const
    {
        QStringList out;
        for (const ReceiptListRow &r : search.rows()) out << r.recNum;
        return out;
    }
    // Gives "(none)" when nothing is current, so a failed check prints a readable value instead of
    // dereferencing a null row.
    QString current() const { return search.current() ? search.current()->recNum : QStringLiteral("(none)"); }

    testdb::TestDatabase db;
    ReceiptSearch search;
};

// Criteria with only the three map parts set. An empty argument gives an empty part, as in
// map("12", "002", "").
ReceiptCriteria map(const char *m3, const char *m4, const char *m5)
{
    ReceiptCriteria c;
    c.map3 = QLatin1String(m3);
    c.map4 = QLatin1String(m4);
    c.map5 = QLatin1String(m5);
    return c;
}

} // namespace

// The cases share one search object, so each run must fully replace the rows and the position left
// by the case before it.
TEST_F(ReceiptSearchTest, EachSearchOrdersByItsKeyAndLandsOnTheFirstReceiptAtOrAfterIt)
{
    struct Case {
        const char *what;
        ReceiptSearchType type;
        ReceiptCriteria criteria;
        QStringList order;
        const char *current;
    };
    ReceiptCriteria recnum;
    recnum.recNum = QStringLiteral("201503010003");
    ReceiptCriteria empty;
    ReceiptCriteria date;
    // No receipt is dated March 3. The search lands on the first of March 5, and 201503010001
    // comes before 201503010003 in receipt order.
    date.date = QDate(2015, 3, 3);
    ReceiptCriteria name;
    // Every receipt name sorts before "smith" except the three SMITH rows. "Smith Anna" is the
    // first at or after it.
    name.name = QStringLiteral("smith");
    ReceiptCriteria apostrophe;
    apostrophe.name = QStringLiteral("o'neil");
    ReceiptCriteria control;
    // Controls compare as text. "250" sorts after "200200" ('5' > '0') and before "300300", so the
    // search lands on 300300, receipt 201503010001. A numeric compare would land on 100100
    // instead.
    control.control = QStringLiteral("250");
    const QStringList byRecnum = {"201503010001", "201503010002", "201503010003", "201503010004", "201503020001"};
    const QStringList byDate = {"201503010002", "201503010001", "201503010003", "201503010004", "201503020001"};
    // Case does not part names; one name's receipts go in control order.
    const QStringList byName = {"201503010002", "201503010003", "201503020001", "201503010004", "201503010001"};
    const QStringList byControl = {"201503010003", "201503010004", "201503010001", "201503020001", "201503010002"};
    // By the three columns as stored: "12" before "12   ".
    const QStringList byMap = {"201503010001", "201503020001", "201503010004", "201503010002", "201503010003"};
    const Case cases[] = {
        {"receipt number", ReceiptSearchType::RecNum, recnum, byRecnum, "201503010003"},
        {"empty box lists all from the first", ReceiptSearchType::RecNum, empty, byRecnum, "201503010001"},
        {"date: first of that day in receipt order", ReceiptSearchType::Date, date, byDate, "201503010001"},
        {"name in lower case", ReceiptSearchType::Name, name, byName, "201503020001"},
        {"name with an apostrophe", ReceiptSearchType::Name, apostrophe, byName, "201503010003"},
        {"control", ReceiptSearchType::Control, control, byControl, "201503010001"},
        {"map: the typed key padded, the stored one as stored", ReceiptSearchType::Map, map("12", "001", ""), byMap,
         "201503010001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case expects rows found and no map warning. The warning is tested separately
        // below.
        const ReceiptSearch::Outcome out = search.run(c.type, c.criteria);
        EXPECT_FALSE(out.empty);
        EXPECT_FALSE(out.mapNotExact);
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(current(), QLatin1String(c.current));
    }
}

// When no receipt is at or after the key, the last row in that search's order becomes current. In
// name order that is the SMITH JOHN with control 300300 (201503010001). In date order it is the
// March 12 receipt.
TEST_F(ReceiptSearchTest, AKeyBeyondEveryReceiptLeavesTheLastOneCurrent)
{
    ReceiptCriteria c;
    c.name = QStringLiteral("ZZZ");
    search.run(ReceiptSearchType::Name, c);
    EXPECT_EQ(current(), QStringLiteral("201503010001"));
    c.date = QDate(2016, 1, 1);
    search.run(ReceiptSearchType::Date, c);
    EXPECT_EQ(current(), QStringLiteral("201503020001"));
}

TEST_F(ReceiptSearchTest, AFullMapNumberThatIsNotOnFileWarnsAndShowsTheNextInMapOrder)
{
    struct Case {
        const char *what;
        ReceiptCriteria criteria;
        bool warned;
        const char *current;
    };
    // A typed part is filled with blanks; a stored one is compared as stored.
    const Case cases[] = {
        {"stored filled with blanks, as typed and filled: exact", map("13", "002", "0001"), false, "201503010003"},
        {"typed 12 is not a stored 12 without blanks", map("12", "001", "0007"), true, "201503010001"},
        {"part 5 left empty: no warning", map("12", "002", ""), false, "201503010001"},
        {"past every map: the last, no warning", map("99", "999", "9999"), false, "201503010003"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The warning comes only from a full three-part key that is not on file. An empty part 5,
        // or a key past every map, lands without it.
        EXPECT_EQ(search.run(ReceiptSearchType::Map, c.criteria).mapNotExact, c.warned);
        EXPECT_EQ(current(), QLatin1String(c.current));
    }
}

// As names are: a lettered lot typed in small letters is the stored lot.
TEST_F(ReceiptSearchTest, MapNumbersAreFoundWithoutRegardToCase)
{
    // Map5 is stored as "0026B" and typed as "0026b". Only a compare that ignores case makes this
    // an exact match.
    testdb::insertRow("TCReceipt", {{"Recnum", "201503020002"}, {"RDate", "2015-03-12"}, {"Name", "LAPP GARY B"},
                                    {"Control", "500500"}, {"BillNo", "    1"}, {"Map3", "14   "}, {"Map4", "001"},
                                    {"Map5", "0026B"}});
    const ReceiptSearch::Outcome out = search.run(ReceiptSearchType::Map, map("14", "001", "0026b"));
    EXPECT_FALSE(out.mapNotExact);
    EXPECT_EQ(current(), QStringLiteral("201503020002"));
}

// An empty file must report empty, leave nothing current, and make reQuery report failure.
TEST_F(ReceiptSearchTest, AnEmptyReceiptFileIsSaidSo)
{
    ExecuteSQL(QStringLiteral("DELETE FROM TCReceipt"));
    EXPECT_TRUE(search.run(ReceiptSearchType::RecNum, {}).empty);
    EXPECT_FALSE(search.hasCurrent());
    EXPECT_FALSE(search.reQuery());
}

TEST_F(ReceiptSearchTest, ThePaymentIsEveryAmountColumnAndTheVoidDateIsListed)
{
    // Payment1 is set but excluded from the total. The expected 1035001 raw units add County, the
    // negative DCounty, PSchool and Sch1Face.
    testdb::insertRow("TCReceipt", {{"Recnum", "201504010001"}, {"RDate", "2015-04-01"}, {"VDate", "2015-04-03"},
                                    {"County", 1000000}, {"DCounty", -20000}, {"PSchool", 55000},
                                    {"Sch1Face", 1}, {"Payment1", 999999}});
    ReceiptCriteria c;
    c.recNum = QStringLiteral("201504010001");
    search.run(ReceiptSearchType::RecNum, c);
    ASSERT_TRUE(search.current());
    EXPECT_EQ(search.current()->total, Money::fromRaw(1000000 - 20000 + 55000 + 1));
    EXPECT_EQ(search.current()->vDate, QStringLiteral("2015-04-03"));
}

// "SMITH J" lands on 201503010004 (SMITH JOHN, control 200200). setPosition then moves away from
// it.
TEST_F(ReceiptSearchTest, ReQueryShowsChangesAndFindsTheLastKeyAgain)
{
    ReceiptCriteria c;
    c.name = QStringLiteral("SMITH J");
    search.run(ReceiptSearchType::Name, c);
    search.setPosition(0);  // the collector clicked another row
    ExecuteSQL(QStringLiteral("UPDATE TCReceipt SET VDate = '2015-03-20' WHERE Recnum = '201503010004'"));
    testdb::insertRow("TCReceipt", {{"Recnum", "201503030001"}, {"RDate", "2015-03-13"}, {"Name", "SMITH IRA"}});

    // The re-run seeks the search's own key, not the clicked row. It lands on 201503010004 again,
    // shows the new VDate, and picks up the added SMITH IRA as a sixth row.
    EXPECT_TRUE(search.reQuery());
    EXPECT_EQ(current(), QStringLiteral("201503010004"));
    EXPECT_EQ(search.current()->vDate, QStringLiteral("2015-03-20"));
    EXPECT_EQ(search.rows().size(), 6u);

    // Past the last row it does nothing.
    search.setPosition(int(search.rows().size()));
    ExecuteSQL(QStringLiteral("DELETE FROM TCReceipt WHERE Recnum = '201503030001'"));
    EXPECT_FALSE(search.reQuery());
    EXPECT_EQ(search.rows().size(), 6u);
}

TEST(ReceiptSearchPaging, MovesAtMost250RowsAndStopsOnePastEitherEnd)
{
    testdb::TestDatabase db;
    {
        // One transaction wraps the 600 inserts.
        Transaction t;
        for (int i = 1; i <= 600; ++i)
            testdb::insertRow("TCReceipt", {{"Recnum", QStringLiteral("20150301%1").arg(i, 4, 10, QLatin1Char('0'))},
                                            {"RDate", "2015-03-01"}});
        t.commit();
    }
    ReceiptSearch search;
    // Paging before any run leaves the search closed.
    search.pageForward();  // nothing before the first search
    EXPECT_FALSE(search.isOpen());
    search.run(ReceiptSearchType::RecNum, {});
    // Each page moves 250 rows. From 500 only 100 remain, so the position stops at 600, one past
    // the last, and another page leaves it there.
    const int seen[] = {250, 500, 600, 600};
    for (int expected : seen) {
        search.pageForward();
        EXPECT_EQ(search.position(), expected);
    }
    EXPECT_FALSE(search.hasCurrent());
    // From 600 back 250 gives 350, then 100. The next page would go below zero, so it stops at -1,
    // one before the first.
    search.pageBackward();
    EXPECT_EQ(search.position(), 350);
    search.pageBackward();
    search.pageBackward();
    EXPECT_EQ(search.position(), -1);
}
