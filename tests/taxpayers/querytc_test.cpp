// The taxpayer grid's search: which lines the duplicate gives, their order,
// where a search lands, paging, the refresh after another window's change,
// when the keys are read again, and the grid's cell texts.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "db.h"
#include "querytc_engine.h"
#include "querytc_model.h"
#include "sampledb.h"
#include "testdb.h"

namespace {

using testdb::insertRow;

void addBill(const QString &billNo, const QString &control, const QString &name, const QString &map3 = "13",
             const QString &map4 = "001", const QString &map5 = "0001", qint64 county = 0)
{
    // DCounty and PCounty come from County by integer division. For example, 1234500 gives a
    // DCounty of 1234500 - 24690 = 1209810 and a PCounty of 1234500 + 123450 = 1357950.
    insertRow(QStringLiteral("TCMaster"), {{"BillNo", billNo},
                                           {"Control", control},
                                           {"Name", name},
                                           {"Map3", map3},
                                           {"Map4", map4},
                                           {"Map5", map5},
                                           {"County", county},
                                           {"DCounty", county - county / 50},
                                           {"PCounty", county + county / 10}});
}

void addVersion(const QString &billNo, int addrId, const QString &name, const QString &map3 = "13",
                const QString &map4 = "001", const QString &map5 = "0001", const QString &control = QString())
{
    // When no control number is given, it is copied from the bill's TCMaster row, so addBill for
    // that bill must come first.
    const QString c = control.isEmpty()
                          ? scalar(QStringLiteral("SELECT Control FROM TCMaster WHERE BillNo = ?"), {billNo}).toString()
                          : control;
    insertRow(QStringLiteral("TCAddress"), {{"BillNo", billNo},
                                            {"AddrID", addrId},
                                            {"Control", c},
                                            {"Name", name},
                                            {"Map3", map3},
                                            {"Map4", map4},
                                            {"Map5", map5}});
}

// Collects one field of every row, in row-set order, through a pointer to member. This lets a
// single assertion check a whole column.
QStringList column(const TaxpayerSearch &s, QString TaxpayerGridRow::*field)
{
    QStringList out;
    for (int i = 0; i < s.rowCount(); ++i) out << s.row(i).*field;
    return out;
}

TaxpayerCriteria byName(const QString &n) { TaxpayerCriteria c; c.name = n; return c; }
// The bill criterion goes through the same rewrite as the bill box, so "40" is searched as "
// 40".
TaxpayerCriteria byBill(const QString &b) { TaxpayerCriteria c; c.billNo = rewriteTaxpayerBillNo(b); return c; }
TaxpayerCriteria byControl(const QString &k) { TaxpayerCriteria c; c.control = k; return c; }
TaxpayerCriteria byMap(const QString &a, const QString &b, const QString &c5)
{
    TaxpayerCriteria c;
    c.map3 = a;
    c.map4 = b;
    c.map5 = c5;
    return c;
}

// Writes through a second named SQLite connection to the same file. The inner scope ends the
// QSqlDatabase and QSqlQuery objects before removeDatabase, which Qt expects to find no live
// handles.
void changeOnAnotherConnection(const QString &path, const char *sql)
{
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql)));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

class TaxpayerGrid : public ::testing::Test {
protected:
    testdb::TestDatabase db;
    TaxpayerSearch search;

    // Names that differ only in case, a name with an apostrophe, a bill with
    // two address versions, and bill numbers of every form.
    void addDuplicate()
    {
        // Bill 999 is the only bill in this set with nonzero amounts, which lets the
        // address-version test check that a version carries the bill's face.
        addBill("  999", "100999", "smith john", "13", "002", "0010", 1234500);
        addBill(" 1000", "101000", "SMITH ANNA", "13", "002", "0011");
        addBill("A0001", "200001", "Smith Carl", "13", "001", "0002");
        addBill("X0001", "900001", "ELM TOWNSHIP", "13", "009", "0001");
        addBill("   12", "100012", "O'NEIL PATRICK J", "13", "001", "0003");
        addBill("    5", "100005", "ADAMS MARY", "13", "001", "0001");
        addBill("   40", "100040", "ZELLER PAUL", "13", "003", "0040A");
        // Bill 40 was sold twice: two new owners on new map numbers.
        addVersion("   40", 1, "BROWN KEVIN", "13", "003", "0041");
        addVersion("   40", 2, "Yoder Levi", "13", "003", "0042");
    }
};

// --- the lines of the duplicate ---

TEST_F(TaxpayerGrid, EachBillOnceAsBilledAndOnceMoreUnderEachAddressVersion)
{
    addDuplicate();
    // The bill criterion only positions the search and does not filter it, so all nine lines are
    // present.
    search.run(TaxpayerSearchType::Bill, byBill("40"));
    ASSERT_EQ(search.rowCount(), 9);
    // The three lines of bill 40 follow one another, billed line first, and
    // every one carries the bill's billed amounts and flags.
    const int at = search.position();
    ASSERT_EQ(search.row(at).billNo, "   40");
    EXPECT_EQ(search.row(at).name, "ZELLER PAUL");
    EXPECT_EQ(search.row(at + 1).name, "BROWN KEVIN");
    // The map column is Map3, Map4 and Map5 joined: "13" + "003" + "0041" gives "130030041".
    EXPECT_EQ(search.row(at + 1).map, "1300300" "41");
    EXPECT_EQ(search.row(at + 2).name, "Yoder Levi");
    EXPECT_EQ(search.row(at + 2).billNo, "   40");
}

TEST_F(TaxpayerGrid, VersionsThatRepeatANameAndMapAddNoLine)
{
    // The county amount is 500000, and the version line checked below must show this same face.
    addBill("    7", "100007", "KELLER ANN", "13", "004", "0007", 500000);
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'D', CAddrFlag = 'A' WHERE BillNo = '    7'");
    // "Keller Ann" is KELLER ANN in upper case on the same map, so it repeats the billed line. The
    // same holds for version 3 against version 2, which leaves two lines in all.
    addVersion("    7", 1, "Keller Ann", "13", "004", "0007");      // only the street changed
    addVersion("    7", 2, "KELLER ANN TRUST", "13", "004", "0007"); // a new name
    addVersion("    7", 3, "keller ann trust", "13", "004", "0007"); // the same again
    search.run(TaxpayerSearchType::Name, byName(""));
    EXPECT_EQ(column(search, &TaxpayerGridRow::name), (QStringList{"KELLER ANN", "KELLER ANN TRUST"}));
    const TaxpayerGridRow &version = search.row(1);
    EXPECT_EQ(version.face, Money::fromRaw(500000));
    // flag(0) reads CPayFlag and flag(7) reads CAddrFlag, and the version line takes both from its
    // bill.
    EXPECT_EQ(version.flag(0), "D");
    EXPECT_EQ(version.flag(7), "A");
}

TEST_F(TaxpayerGrid, SumsEachPeriodOverTheNineParts)
{
    insertRow("TCMaster", {{"BillNo", "    1"}, {"Control", "100001"}, {"Name", "A"}, {"County", 10000},
                           {"Library", 20000}, {"Sch1Face", 30000}, {"DCounty", 9800}, {"DSchool", 1},
                           {"PTwp", 11000}, {"PS3Face", 5}, {"HFFlag", "A"}});
    ExecuteSQL("UPDATE TCMaster SET TPayFlag = NULL, SPayFlag = '' WHERE BillNo = '    1'");
    search.run(TaxpayerSearchType::Name, byName(""));
    const TaxpayerGridRow &r = search.row(0);
    // Face adds the bill's face parts: 10000 + 20000 + 30000 = 60000. Discount adds 9800 + 1 =
    // 9801. Penalty adds 11000 + 5 = 11005. Parts that were not given add nothing.
    EXPECT_EQ(r.face, Money::fromRaw(60000));
    EXPECT_EQ(r.discount, Money::fromRaw(9801));
    EXPECT_EQ(r.penalty, Money::fromRaw(11005));
    // A NULL flag and an empty flag both come back as empty text.
    EXPECT_EQ(r.flag(1), "");
    EXPECT_EQ(r.flag(2), "");
    EXPECT_EQ(r.flag(8), "A");
}

// --- order and positioning ---

TEST_F(TaxpayerGrid, OrdersEachSearchTypeByItsKey)
{
    addDuplicate();
    search.run(TaxpayerSearchType::Bill, byBill(""));
    // Bill numbers compare as stored text. Right-justified numbers have leading spaces, so they
    // sort before letter-prefixed bills, and "    5" comes before "   12". Bill 40 appears three
    // times, once for its billed line and once for each version.
    EXPECT_EQ(column(search, &TaxpayerGridRow::billNo),
              (QStringList{"    5", "   12", "   40", "   40", "   40", "  999", " 1000", "A0001", "X0001"}));
    // Names in upper case, whatever case they were stored in.
    search.run(TaxpayerSearchType::Name, byName(""));
    EXPECT_EQ(column(search, &TaxpayerGridRow::name),
              (QStringList{"ADAMS MARY", "BROWN KEVIN", "ELM TOWNSHIP", "O'NEIL PATRICK J", "SMITH ANNA",
                           "Smith Carl", "smith john", "Yoder Levi", "ZELLER PAUL"}));
    search.run(TaxpayerSearchType::Map, byMap("", "", ""));
    // Map order is the joined map text. Bill 5 at 13-001-0001 comes first, and the township at
    // 13-009-0001 comes last.
    EXPECT_EQ(column(search, &TaxpayerGridRow::map).first(), "130010001");
    EXPECT_EQ(column(search, &TaxpayerGridRow::map).last(), "130090001");
}

// One case of the landing table: the search type, the criteria as typed, and the bill and name
// that the current row must have.
struct Landing {
    TaxpayerSearchType type;
    TaxpayerCriteria typed;
    QString billNo, name;
};

TEST_F(TaxpayerGrid, EachSearchTypeLandsOnTheFirstRowAtOrAfterTheKey)
{
    addDuplicate();
    const Landing cases[] = {
        // Typed in lower case, the apostrophe as typed.
        {TaxpayerSearchType::Name, byName("o'neil"), "   12", "O'NEIL PATRICK J"},
        {TaxpayerSearchType::Name, byName("smith c"), "A0001", "Smith Carl"},
        {TaxpayerSearchType::Name, byName("SMITH J"), "  999", "smith john"},
        // An address version's name finds the bill too.
        {TaxpayerSearchType::Name, byName("yod"), "   40", "Yoder Levi"},
        {TaxpayerSearchType::Name, byName("m"), "   12", "O'NEIL PATRICK J"},
        {TaxpayerSearchType::Bill, byBill("999"), "  999", "smith john"},
        {TaxpayerSearchType::Bill, byBill("1000"), " 1000", "SMITH ANNA"},
        {TaxpayerSearchType::Bill, byBill("a0001"), "A0001", "Smith Carl"},
        {TaxpayerSearchType::Bill, byBill("B"), "X0001", "ELM TOWNSHIP"},
        {TaxpayerSearchType::Bill, byBill("13"), "   40", "ZELLER PAUL"},
        {TaxpayerSearchType::Control, byControl("100040"), "   40", "ZELLER PAUL"},
        {TaxpayerSearchType::Control, byControl("2"), "A0001", "Smith Carl"},
        {TaxpayerSearchType::Map, byMap("13", "003", "0041"), "   40", "BROWN KEVIN"},
        {TaxpayerSearchType::Map, byMap("13", "002", ""), "  999", "smith john"},
    };
    for (const Landing &c : cases) {
        search.run(c.type, c.typed);
        ASSERT_TRUE(search.hasCurrent()) << c.billNo.toStdString();
        EXPECT_EQ(search.current()->billNo, c.billNo) << c.name.toStdString();
        EXPECT_EQ(search.current()->name, c.name) << c.billNo.toStdString();
    }
}

TEST_F(TaxpayerGrid, AKeyPastEveryRowLandsOnTheLastRow)
{
    addDuplicate();
    // No name is at or after "ZZZ", so the search falls back to the last row instead of moving
    // past the end.
    search.run(TaxpayerSearchType::Name, byName("ZZZ"));
    EXPECT_EQ(search.position(), search.rowCount() - 1);
    EXPECT_EQ(search.current()->name, "ZELLER PAUL");
    search.run(TaxpayerSearchType::Bill, byBill("Y0001"));
    EXPECT_EQ(search.current()->billNo, "X0001");
}

TEST_F(TaxpayerGrid, AnEmptyDuplicateGivesNoCurrentRow)
{
    // No bills are inserted here. The row set still opens, and paging over zero rows must leave it
    // without a current row.
    search.run(TaxpayerSearchType::Name, byName("SMITH"));
    EXPECT_TRUE(search.isOpen());
    EXPECT_EQ(search.rowCount(), 0);
    EXPECT_FALSE(search.hasCurrent());
    search.pageForward();
    search.pageBackward();
    EXPECT_FALSE(search.hasCurrent());
}

TEST(TaxpayerBillBox, RewritesANumberRightJustifiedAndOtherTextInUpperCase)
{
    const std::pair<QString, QString> cases[] = {
        {"123", "  123"}, {"5", "    5"}, {" 42 ", "   42"}, {"a0006", "A0006"},
        {"x0001", "X0001"}, {"123456", "123456"}, {"", ""}, {"  ", "  "},
    };
    for (const auto &[typed, shown] : cases) EXPECT_EQ(rewriteTaxpayerBillNo(typed), shown) << typed.toStdString();
}

// --- paging ---

class TaxpayerGridPaging : public ::testing::Test {
protected:
    // The fixture uses 600 sample bills, enough for more than two pages of 250 rows.
    testdb::TestDatabase db{testdb::Sample{600}};
    TaxpayerSearch search;
};

TEST_F(TaxpayerGridPaging, PagesAtMost250RowsAndStopsOnePastEitherEnd)
{
    search.pageForward();  // before the first search: nothing
    EXPECT_FALSE(search.isOpen());
    search.run(TaxpayerSearchType::Bill, byBill(""));
    ASSERT_EQ(search.rowCount(), 600);
    EXPECT_EQ(search.position(), 0);
    search.pageForward();
    // Each forward page adds 250 rows: 0 moves to 250, then to 500.
    EXPECT_EQ(search.position(), 250);
    search.pageForward();
    EXPECT_EQ(search.position(), 500);
    search.pageForward();
    // 500 + 250 would pass the end, so the position stops at rowCount, 600, which is one past the
    // last row.
    EXPECT_EQ(search.position(), 600);
    EXPECT_FALSE(search.hasCurrent());
    search.pageForward();
    EXPECT_EQ(search.position(), 600);
    search.pageBackward();
    // A backward page from 600 moves to 600 - 250 = 350.
    EXPECT_EQ(search.position(), 350);
    search.setPosition(100);
    search.pageBackward();
    // 100 - 250 would go below zero, so the position stops at -1, one before the first row.
    EXPECT_EQ(search.position(), -1);
    search.pageBackward();
    EXPECT_EQ(search.position(), -1);
    search.pageForward();
    // Paging forward from -1 moves to -1 + 250 = 249.
    EXPECT_EQ(search.position(), 249);
}

// --- refreshing after another window's change ---

TEST_F(TaxpayerGrid, ReQueryShowsTheChangeAndFindsTheLastKeyAgain)
{
    addDuplicate();
    search.run(TaxpayerSearchType::Name, byName("smith"));
    // "smith" upper-cases to SMITH, and the first name at or after it is SMITH ANNA.
    ASSERT_EQ(search.current()->name, "SMITH ANNA");
    search.setPosition(search.position() + 2);  // the collector clicked further down
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'F' WHERE BillNo = ' 1000'");
    ASSERT_TRUE(search.reQuery());
    // The refresh goes back to the last search key, not to the row clicked two lines further down,
    // and it shows the new flag.
    EXPECT_EQ(search.current()->name, "SMITH ANNA");
    EXPECT_EQ(search.current()->flag(0), "F");
}

TEST_F(TaxpayerGrid, ReQueryWithNothingAtTheKeyLeavesNoCurrentRow)
{
    addDuplicate();
    search.run(TaxpayerSearchType::Name, byName("ZZZ"));
    ASSERT_TRUE(search.hasCurrent());  // the search itself lands on the last row
    EXPECT_TRUE(search.reQuery());
    // Unlike run, the refresh does not fall back to the last row. With nothing at the key, it
    // stops one past the end.
    EXPECT_EQ(search.position(), search.rowCount());
    EXPECT_FALSE(search.hasCurrent());
}

TEST_F(TaxpayerGrid, ReQueryDoesNothingBeforeASearchOrPastTheEnd)
{
    addDuplicate();
    EXPECT_FALSE(search.reQuery());
    search.run(TaxpayerSearchType::Name, byName("ZELLER"));
    // Bill 40 has no payment flag set here, and its line shows a single space.
    ASSERT_EQ(search.current()->flag(0), " ");  // the line as the grid shows it
    search.pageForward();
    ASSERT_EQ(search.position(), search.rowCount());
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'F' WHERE BillNo = '   40'");
    // The refresh declines when the position is past the end, so the old line keeps its blank flag
    // although the table changed.
    EXPECT_FALSE(search.reQuery());
    EXPECT_EQ(search.position(), search.rowCount());
    EXPECT_EQ(search.row(search.rowCount() - 1).flag(0), " ");
}

TEST_F(TaxpayerGrid, AReadingThatFailsLeavesNoRowSet)
{
    addDuplicate();
    search.run(TaxpayerSearchType::Name, byName("SMITH"));
    DbConnection::close();
    // A refresh that cannot read throws DbError and closes the row set, instead of keeping rows
    // that can no longer be refreshed.
    EXPECT_THROW(search.reQuery(), DbError);
    EXPECT_FALSE(search.isOpen());
    EXPECT_EQ(search.rowCount(), 0);
    EXPECT_FALSE(search.hasCurrent());
    // With the row set closed, a further refresh returns false instead of throwing again.
    EXPECT_FALSE(search.reQuery());
}

// A payment changes flags only: the refresh reads the lines shown anew, with
// their new flags, but not the keys of the duplicate. A line keeps what it
// showed until then.
TEST_F(TaxpayerGrid, AfterAPaymentTheRefreshReadsTheLinesShownAnewButNotTheKeys)
{
    addDuplicate();
    search.run(TaxpayerSearchType::Name, byName("smith"));
    // Two searches of the same data share one reading of the keys.
    search.run(TaxpayerSearchType::Bill, byBill("40"));
    ASSERT_EQ(search.current()->flag(0), " ");
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'D', Pay1Flag = 'P' WHERE BillNo = '   40'");
    // The row set serves the line it already read, so the update does not show until the refresh.
    EXPECT_EQ(search.current()->flag(0), " ");

    ASSERT_TRUE(search.reQuery());
    // A change of flags only does not raise loads(), because the keys are not read again.
    EXPECT_EQ(search.loads(), 1);
    // The billed line and both versions.
    for (int at = search.position(); at < search.position() + 3; ++at) {
        const TaxpayerGridRow r = search.row(at);
        EXPECT_EQ(r.billNo, "   40");
        EXPECT_EQ(r.flag(0), "D") << r.name.toStdString();
        // flag(3) reads Pay1Flag. All three lines of the bill show the new flags, because versions
        // take their flags from the bill.
        EXPECT_EQ(r.flag(3), "P") << r.name.toStdString();
    }
    // An adjustment writes a version of the bill elsewhere: the grid keeps
    // the billed name and amounts and shows the flag.
    insertRow(QStringLiteral("TCAdjust"), {{"BillNo", "   40"}, {"AdjNo", 1}, {"Control", "100040"},
                                           {"Name", "ZELLER PAULA"}, {"County", 1}});
    ExecuteSQL("UPDATE TCMaster SET AdjFlag = 'A' WHERE BillNo = '   40'");
    ASSERT_TRUE(search.reQuery());
    EXPECT_EQ(search.loads(), 1);
    EXPECT_EQ(search.current()->name, "ZELLER PAUL");
    // The face is 0 because addBill gave bill 40 no county amount, and the adjustment's amount
    // does not reach the grid.
    EXPECT_EQ(search.current()->face, Money::fromRaw(0));
    EXPECT_EQ(search.current()->flag(6), "A");
}

// The keys are read again whenever a line may have been added or given
// other keys, however that came about.
TEST_F(TaxpayerGrid, ReadsTheKeysAgainWhenTheLinesMayHaveChanged)
{
    addDuplicate();
    // Whether the window must draw its notice: only when there is reading to wait for.
    EXPECT_TRUE(search.mustRead(TaxpayerSearchType::Name));
    search.run(TaxpayerSearchType::Name, byName("smith"));
    EXPECT_EQ(search.loads(), 1);
    EXPECT_FALSE(search.mustRead(TaxpayerSearchType::Name));
    // Keys are read and sorted per search type, so reading the names says nothing about the
    // control keys.
    EXPECT_TRUE(search.mustRead(TaxpayerSearchType::Control));  // its keys not read, nor sorted

    // An address change on the program's connection.
    ExecuteSQL("UPDATE TCMaster SET CAddrFlag = 'A' WHERE BillNo = '  999'");
    // The new version adds a line under a new name, so the name keys must be read again.
    addVersion("  999", 1, "WALKER JANE", "13", "002", "0010");
    EXPECT_TRUE(search.mustRead(TaxpayerSearchType::Name));
    search.run(TaxpayerSearchType::Name, byName("WALKER"));
    EXPECT_EQ(search.loads(), 2);
    EXPECT_EQ(search.current()->billNo, "  999");
    // The version line shows its bill's face, 1234500 from bill 999.
    EXPECT_EQ(search.current()->face, Money::fromRaw(1234500));

    // An added bill, found by the refresh itself.
    search.run(TaxpayerSearchType::Name, byName("NEW"));
    addBill("A0002", "200002", "NEW OWNER");
    ASSERT_TRUE(search.reQuery());
    // A refresh also reads the keys again when a bill has been added, and it then finds the new
    // bill at the key "NEW".
    EXPECT_EQ(search.loads(), 3);
    EXPECT_EQ(search.current()->billNo, "A0002");

    // On another connection to the same file.
    changeOnAnotherConnection(db.path(), "UPDATE TCMaster SET Name = 'OLD OWNER' WHERE BillNo = 'A0002'");
    // A change made through another connection to the file is also seen as a reason to read the
    // keys again.
    EXPECT_TRUE(search.mustRead(TaxpayerSearchType::Name));
    search.run(TaxpayerSearchType::Name, byName("OLD"));
    EXPECT_EQ(search.loads(), 4);
    EXPECT_EQ(search.current()->billNo, "A0002");
    EXPECT_EQ(search.current()->name, "OLD OWNER");

    // While the program's connection was closed, as a restore replaces the file.
    ASSERT_TRUE(DbConnection::reopen());
    search.run(TaxpayerSearchType::Name, byName("OLD"));
    // Reopening the program's connection forces a new reading even though no data changed.
    EXPECT_EQ(search.loads(), 5);
    DbConnection::close();
    changeOnAnotherConnection(db.path(), "UPDATE TCMaster SET Name = 'THIRD OWNER' WHERE BillNo = 'A0002'");
    ASSERT_TRUE(DbConnection::openFile(db.path()));
    search.run(TaxpayerSearchType::Name, byName("THIRD"));
    // A change made while the program's connection was closed is read after openFile.
    EXPECT_EQ(search.loads(), 6);
    EXPECT_EQ(search.current()->billNo, "A0002");
}

// --- order of texts beyond plain letters ---

// Names whose order depends on more than their first characters, on case and
// on characters beyond ASCII: upper case as QString makes it, then character
// by character by UTF-16 code, then the bill number; a billed line before its
// version. Kept on a database of each text encoding.
void addNamesBeyondPlainLetters()
{
    // KEYSTONE POWER is a prefix of the names below, so the shorter name sorts first.
    addBill("   16", "100016", "KEYSTONE POWER");
    addBill("   20", "100020", "KEYSTONE POWER & LIGHT CO");
    // Bill 8 has the same name as bill 20 and sorts before it by bill number, "    8" before "
    // 20".
    addBill("    8", "100008", "KEYSTONE POWER & LIGHT CO", "13", "005", "0008");
    // The version differs from the billed line only by map, so it adds a line directly after that
    // line.
    addVersion("    8", 1, "KEYSTONE POWER & LIGHT CO", "13", "005", "0009");
    addBill("   15", "100015", "KEYSTONE POWER & LIGHT COMPANY");
    addBill("   21", "100021", "SMITH_A");
    addBill("   22", "100022", "smith_b");
    // 'Z' is code 0x5A and '_' is 0x5F, so SMITHZ sorts before SMITH_A.
    addBill("   23", "100023", "SMITHZ");
    // QString upper-cases "Straße" to "STRASSE", which places it before "STRASSE B" and lets
    // "STRASSE" find it.
    addBill("   24", "100024", "Straße");
    addBill("   25", "100025", "STRASSE B");
    addBill("   26", "100026", "ZOLA");
    // The upper-case É is U+00C9, which sorts after Z (0x5A) and before the surrogate 0xD835 of
    // the next name.
    addBill("   27", "100027", QStringLiteral("Émile Zola"));
    addBill("   28", "100028", QStringLiteral("\U0001D400BC"));  // mathematical bold A
    // Fullwidth Ａ is U+FF21, which is above the surrogate 0xD835, so this name is last.
    addBill("   29", "100029", QStringLiteral("\uFF21\uFF22\uFF23"));  // fullwidth ABC
    // Three owners of one map number: by name, then bill number.
    addBill("   31", "100031", "BAKER", "13", "007", "0001");
    addBill("   32", "100032", "adams", "13", "007", "0001");
    // Bill 30 is inserted last but sorts first: ADAMS and adams are equal in upper case, and 30
    // comes before 32.
    addBill("   30", "100030", "ADAMS", "13", "007", "0001");
}

void expectOrderBeyondPlainLetters(TaxpayerSearch &search)
{
    search.run(TaxpayerSearchType::Name, byName(""));
    QStringList lines;
    // Bill numbers are trimmed only to make the expected lines readable.
    for (int i = 0; i < search.rowCount(); ++i) lines << search.row(i).billNo.trimmed() + " " + search.row(i).name;
    EXPECT_EQ(lines, (QStringList{"30 ADAMS", "32 adams", "31 BAKER", "16 KEYSTONE POWER",
                                  "8 KEYSTONE POWER & LIGHT CO", "8 KEYSTONE POWER & LIGHT CO",
                                  "20 KEYSTONE POWER & LIGHT CO", "15 KEYSTONE POWER & LIGHT COMPANY", "23 SMITHZ",
                                  "21 SMITH_A", "22 smith_b", QStringLiteral("24 Straße"), "25 STRASSE B", "26 ZOLA",
                                  QStringLiteral("27 Émile Zola"), QStringLiteral("28 \U0001D400BC"),
                                  QStringLiteral("29 \uFF21\uFF22\uFF23")}));
    EXPECT_EQ(search.row(4).map5, "0008");  // the billed line before its version
    EXPECT_EQ(search.row(5).map5, "0009");

    const std::pair<QString, QString> landings[] = {
        {"smith_", "21"}, {"SMITH[", "21"}, {QStringLiteral("émile"), "27"}, {QStringLiteral("\uFF00"), "29"},
        {QStringLiteral("\uE000"), "29"}, {QStringLiteral("\U0001D400"), "28"}, {"STRASSE", "24"}};
    for (const auto &[typed, bill] : landings) {
        search.run(TaxpayerSearchType::Name, byName(typed));
        EXPECT_EQ(search.current()->billNo.trimmed(), bill) << typed.toStdString();
    }

    search.run(TaxpayerSearchType::Map, byMap("13", "007", ""));
    // Rows on one map sort by upper-cased name, then by bill: ADAMS 30, adams 32, BAKER 31.
    EXPECT_EQ(search.row(search.position()).billNo, "   30");
    EXPECT_EQ(search.row(search.position() + 1).billNo, "   32");
    EXPECT_EQ(search.row(search.position() + 2).billNo, "   31");
    search.run(TaxpayerSearchType::Control, byControl("100027"));
    // A control search must still find the row whose name is beyond ASCII.
    EXPECT_EQ(search.current()->name, QStringLiteral("Émile Zola"));
}

TEST_F(TaxpayerGrid, OrdersNamesBeyondPlainLettersAsTheirUpperCaseCharacters)
{
    addNamesBeyondPlainLetters();
    expectOrderBeyondPlainLetters(search);
}

// A database file kept in UTF-16 with the whole schema.
class Utf16Database {
public:
    // The connection is named "utf16" so that it cannot collide with the program's own connection.
    Utf16Database()
    {
        path_ = dir_.filePath(QStringLiteral("utf16.db"));
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("utf16"));
            d.setDatabaseName(path_);
            EXPECT_TRUE(d.open());
            QSqlQuery q(d);
            EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA encoding = 'UTF-16le'")));
            QString script;
            // Lines starting with "--" are dropped before the script is split on ';', so a
            // semicolon inside such a comment cannot cut a statement. EXPECT is used instead of
            // ASSERT, which gtest does not allow in a constructor.
            for (const QString &line : sampledb::schemaSql().split('\n'))
                if (!line.trimmed().startsWith(QLatin1String("--"))) script += line + '\n';
            for (const QString &statement : script.split(';'))
                if (!statement.trimmed().isEmpty()) EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
            q.finish();
            d.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("utf16"));
        // The program's own connection then opens the new UTF-16 file.
        EXPECT_TRUE(DbConnection::openFile(path_));
    }
    // The destructor body runs before dir_ is destroyed, so the connection is closed before the
    // temporary directory removes the file.
    ~Utf16Database() { DbConnection::close(); }

private:
    QTemporaryDir dir_;
    QString path_;
};

TEST(TaxpayerGridUtf16, OrdersAndFindsAsOnAUtf8Database)
{
    Utf16Database db;
    ASSERT_EQ(scalar(QStringLiteral("PRAGMA encoding")).toString(), "UTF-16le");
    TaxpayerSearch search;
    addNamesBeyondPlainLetters();
    expectOrderBeyondPlainLetters(search);
}

// --- what the grid shows ---

TEST(TaxpayerGridCells, AmountsWithADollarSignAndOtherColumnsAsStored)
{
    TaxpayerGridRow r;
    r.billNo = "   12";
    // The raw value shows to cents as 1234.50 here, so 12345000 reads as $1,234.50.
    r.face = Money::fromRaw(12345000);
    r.discount = Money::fromRaw(0);
    r.penalty = Money::fromRaw(123456789012);
    // A flag of 0 shows as empty text, while a stored space shows as one space.
    r.flags = {u'D', 0, u' ', 0, 0, 0, u'A', 0, 0};
    auto cell = [&r](const char *caption) {
        return TaxpayerGridModel::cellText(r, TaxpayerGridModel::columnOf(QLatin1String(caption)));
    };
    EXPECT_EQ(cell("Face"), "$1,234.50");
    EXPECT_EQ(cell("Discount"), "$0.00");
    // 123456789012 shows with thousands separators and only two decimals: $12,345,678.90.
    EXPECT_EQ(cell("Penalty"), "$12,345,678.90");
    EXPECT_EQ(cell("Bill #"), "   12");
    EXPECT_EQ(cell("C Pd"), "D");
    EXPECT_EQ(cell("M Pd"), "");
    EXPECT_EQ(cell("S Pd"), " ");
    EXPECT_EQ(cell("Adj"), "A");
    // columnOf returns -1 for a caption that the model does not have.
    EXPECT_EQ(TaxpayerGridModel::columnOf("Map"), -1);
}

} // namespace
