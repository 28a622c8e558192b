// The taxpayer grid's search: which lines the duplicate gives, their order,
// where a search lands, paging, the refresh after another window's change,
// and the grid's cell texts.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include "db.h"
#include "querytc_engine.h"
#include "querytc_model.h"
#include "testdb.h"

namespace {

using testdb::insertRow;

void addBill(const QString &billNo, const QString &control, const QString &name, const QString &map3 = "13",
             const QString &map4 = "001", const QString &map5 = "0001", qint64 county = 0)
{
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

QStringList column(const TaxpayerSearch &s, QString TaxpayerGridRow::*field)
{
    QStringList out;
    for (int i = 0; i < s.rowCount(); ++i) out << s.row(i).*field;
    return out;
}

TaxpayerCriteria byName(const QString &n) { TaxpayerCriteria c; c.name = n; return c; }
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
    search.run(TaxpayerSearchType::Bill, byBill("40"));
    ASSERT_EQ(search.rowCount(), 9);
    // The three lines of bill 40 follow one another, billed line first, and
    // every one carries the bill's billed amounts and flags.
    const int at = search.position();
    ASSERT_EQ(search.row(at).billNo, "   40");
    EXPECT_EQ(search.row(at).name, "ZELLER PAUL");
    EXPECT_EQ(search.row(at + 1).name, "BROWN KEVIN");
    EXPECT_EQ(search.row(at + 1).map, "1300300" "41");
    EXPECT_EQ(search.row(at + 2).name, "Yoder Levi");
    EXPECT_EQ(search.row(at + 2).billNo, "   40");
}

TEST_F(TaxpayerGrid, VersionsThatRepeatANameAndMapAddNoLine)
{
    addBill("    7", "100007", "KELLER ANN", "13", "004", "0007", 500000);
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'D', CAddrFlag = 'A' WHERE BillNo = '    7'");
    addVersion("    7", 1, "Keller Ann", "13", "004", "0007");      // only the street changed
    addVersion("    7", 2, "KELLER ANN TRUST", "13", "004", "0007"); // a new name
    addVersion("    7", 3, "keller ann trust", "13", "004", "0007"); // the same again
    search.run(TaxpayerSearchType::Name, byName(""));
    EXPECT_EQ(column(search, &TaxpayerGridRow::name), (QStringList{"KELLER ANN", "KELLER ANN TRUST"}));
    const TaxpayerGridRow &version = search.row(1);
    EXPECT_EQ(version.face, Money::fromRaw(500000));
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
    EXPECT_EQ(r.face, Money::fromRaw(60000));
    EXPECT_EQ(r.discount, Money::fromRaw(9801));
    EXPECT_EQ(r.penalty, Money::fromRaw(11005));
    EXPECT_EQ(r.flag(1), "");
    EXPECT_EQ(r.flag(2), "");
    EXPECT_EQ(r.flag(8), "A");
}

// --- order and positioning ---

TEST_F(TaxpayerGrid, OrdersEachSearchTypeByItsKey)
{
    addDuplicate();
    search.run(TaxpayerSearchType::Bill, byBill(""));
    EXPECT_EQ(column(search, &TaxpayerGridRow::billNo),
              (QStringList{"    5", "   12", "   40", "   40", "   40", "  999", " 1000", "A0001", "X0001"}));
    // Names in upper case, whatever case they were stored in.
    search.run(TaxpayerSearchType::Name, byName(""));
    EXPECT_EQ(column(search, &TaxpayerGridRow::name),
              (QStringList{"ADAMS MARY", "BROWN KEVIN", "ELM TOWNSHIP", "O'NEIL PATRICK J", "SMITH ANNA",
                           "Smith Carl", "smith john", "Yoder Levi", "ZELLER PAUL"}));
    search.run(TaxpayerSearchType::Map, byMap("", "", ""));
    EXPECT_EQ(column(search, &TaxpayerGridRow::map).first(), "130010001");
    EXPECT_EQ(column(search, &TaxpayerGridRow::map).last(), "130090001");
}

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
    search.run(TaxpayerSearchType::Name, byName("ZZZ"));
    EXPECT_EQ(search.position(), search.rowCount() - 1);
    EXPECT_EQ(search.current()->name, "ZELLER PAUL");
    search.run(TaxpayerSearchType::Bill, byBill("Y0001"));
    EXPECT_EQ(search.current()->billNo, "X0001");
}

TEST_F(TaxpayerGrid, AnEmptyDuplicateGivesNoCurrentRow)
{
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
    EXPECT_EQ(search.position(), 250);
    search.pageForward();
    EXPECT_EQ(search.position(), 500);
    search.pageForward();
    EXPECT_EQ(search.position(), 600);
    EXPECT_FALSE(search.hasCurrent());
    search.pageForward();
    EXPECT_EQ(search.position(), 600);
    search.pageBackward();
    EXPECT_EQ(search.position(), 350);
    search.setPosition(100);
    search.pageBackward();
    EXPECT_EQ(search.position(), -1);
    search.pageBackward();
    EXPECT_EQ(search.position(), -1);
    search.pageForward();
    EXPECT_EQ(search.position(), 249);
}

// --- refreshing after another window's change ---

TEST_F(TaxpayerGrid, ReQueryShowsTheChangeAndFindsTheLastKeyAgain)
{
    addDuplicate();
    search.run(TaxpayerSearchType::Name, byName("smith"));
    ASSERT_EQ(search.current()->name, "SMITH ANNA");
    search.setPosition(search.position() + 2);  // the collector clicked further down
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'F' WHERE BillNo = ' 1000'");
    ASSERT_TRUE(search.reQuery());
    EXPECT_EQ(search.current()->name, "SMITH ANNA");
    EXPECT_EQ(search.current()->flag(0), "F");
}

TEST_F(TaxpayerGrid, ReQueryWithNothingAtTheKeyLeavesNoCurrentRow)
{
    addDuplicate();
    search.run(TaxpayerSearchType::Name, byName("ZZZ"));
    ASSERT_TRUE(search.hasCurrent());  // the search itself lands on the last row
    EXPECT_TRUE(search.reQuery());
    EXPECT_EQ(search.position(), search.rowCount());
    EXPECT_FALSE(search.hasCurrent());
}

TEST_F(TaxpayerGrid, ReQueryDoesNothingBeforeASearchOrPastTheEnd)
{
    addDuplicate();
    EXPECT_FALSE(search.reQuery());
    search.run(TaxpayerSearchType::Name, byName("ZELLER"));
    search.pageForward();
    ASSERT_EQ(search.position(), search.rowCount());
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'F' WHERE BillNo = '   40'");
    EXPECT_FALSE(search.reQuery());
    EXPECT_EQ(search.position(), search.rowCount());
    EXPECT_EQ(search.row(search.rowCount() - 1).flag(0), " ");
}

// The rows of a search are read again whenever the database changed since the
// last reading, however it changed; otherwise the last reading serves.
TEST_F(TaxpayerGrid, ReadsTheDuplicateAgainOnlyAfterAChange)
{
    addDuplicate();
    search.run(TaxpayerSearchType::Name, byName("smith"));
    search.run(TaxpayerSearchType::Bill, byBill("40"));
    EXPECT_EQ(search.loads(), 1);

    // On the program's connection.
    addBill("   41", "100041", "NEW OWNER");
    search.run(TaxpayerSearchType::Name, byName("NEW"));
    EXPECT_EQ(search.loads(), 2);
    EXPECT_EQ(search.current()->billNo, "   41");

    // On another connection to the same file.
    changeOnAnotherConnection(db.path(), "UPDATE TCMaster SET Name = 'OLD OWNER' WHERE BillNo = '   41'");
    search.run(TaxpayerSearchType::Name, byName("OLD"));
    EXPECT_EQ(search.loads(), 3);
    EXPECT_EQ(search.current()->billNo, "   41");

    // While the program's connection was closed, as a restore replaces the file.
    ASSERT_TRUE(DbConnection::reopen());
    search.run(TaxpayerSearchType::Name, byName("OLD"));
    EXPECT_EQ(search.loads(), 4);
    DbConnection::close();
    changeOnAnotherConnection(db.path(), "UPDATE TCMaster SET Name = 'THIRD OWNER' WHERE BillNo = '   41'");
    ASSERT_TRUE(DbConnection::openFile(db.path()));
    search.run(TaxpayerSearchType::Name, byName("THIRD"));
    EXPECT_EQ(search.loads(), 5);
    EXPECT_EQ(search.current()->billNo, "   41");
}

// --- what the grid shows ---

TEST(TaxpayerGridCells, AmountsWithADollarSignAndOtherColumnsAsStored)
{
    TaxpayerGridRow r;
    r.billNo = "   12";
    r.face = Money::fromRaw(12345000);
    r.discount = Money::fromRaw(0);
    r.penalty = Money::fromRaw(123456789012);
    r.flags = {u'D', 0, u' ', 0, 0, 0, u'A', 0, 0};
    auto cell = [&r](const char *caption) {
        return TaxpayerGridModel::cellText(r, TaxpayerGridModel::columnOf(QLatin1String(caption)));
    };
    EXPECT_EQ(cell("Face"), "$1,234.50");
    EXPECT_EQ(cell("Discount"), "$0.00");
    EXPECT_EQ(cell("Penalty"), "$12,345,678.90");
    EXPECT_EQ(cell("Bill #"), "   12");
    EXPECT_EQ(cell("C Pd"), "D");
    EXPECT_EQ(cell("M Pd"), "");
    EXPECT_EQ(cell("S Pd"), " ");
    EXPECT_EQ(cell("Adj"), "A");
    EXPECT_EQ(TaxpayerGridModel::columnOf("Map"), -1);
}

} // namespace
