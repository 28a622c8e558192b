// The data-source look-up, the one connection, the transaction guard and the
// current version of a bill.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <stdexcept>
#include "billrow.h"
#include "bulkstatement.h"
#include "db.h"
#include "money.h"
#include "sampledb.h"
#include "testdb.h"

using testdb::Columns;
using testdb::insertRow;
using testdb::TestDatabase;

namespace {
// Builds the full path under the temporary directory and creates its parent folders first, so a
// name with subfolders still gets written; Truncate makes writing a name twice replace the text
// instead of appending to it.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    return path;
}

// Points $ODBCINI at one file for the life of the object.
class OdbcIni {
public:
    // Both the old value and whether it was set are kept, because a variable set to an empty value
    // and one never set are different states to restore.
    explicit OdbcIni(const QString &path) : old_(qgetenv("ODBCINI")), had_(qEnvironmentVariableIsSet("ODBCINI"))
    {
        // encodeName turns the path into the local file-system encoding that the environment
        // expects.
        qputenv("ODBCINI", QFile::encodeName(path));
    }
    // Putting back the old value, or removing the variable if it was never there, keeps later
    // tests from resolving data sources through a file that no longer exists.
    ~OdbcIni()
    {
        if (had_) qputenv("ODBCINI", old_);
        else qunsetenv("ODBCINI");
    }

private:
    // The value $ODBCINI had before the constructor ran. It is meaningful only when had_ is true.
    QByteArray old_;
    // True if $ODBCINI existed at construction, even when its value was empty.
    bool had_;
};
} // namespace

// The name is the value of the DSN key. The key matches in any case, spaces around '=' and the
// value are trimmed, and the value ends at ';'. A string without a DSN key gives an empty name.
TEST(DataSource, NameComesFromTheDsnKey)
{
    EXPECT_EQ(odbc::dsnName("DSN=Ostv-Vellmor-2015"), "Ostv-Vellmor-2015");
    EXPECT_EQ(odbc::dsnName("dsn = Ostv-Vellmor-SC-130-2015 ;UID=;PWD="), "Ostv-Vellmor-SC-130-2015");
    EXPECT_EQ(odbc::dsnName("UID=collector"), "");
}

// Two refusals are checked. In the first, the data source is listed but its Database file is
// absent. In the second, the name is not listed at all. Each must report an error and leave no
// connection open.
TEST(DbConnectionOpen, RefusesADataSourceWithoutItsFileAndCreatesNone)
{
    QTemporaryDir dir;
    const QString gone = dir.filePath("Vellmor-gone.db");
    // The section name is the data source name, and its Database key gives the file the name
    // resolves to.
    const QString ini = writeFile(dir, "odbc.ini",
                                  "[Orv-Test-Gone]\nDatabase=" + QFile::encodeName(gone) + "\n");
    OdbcIni env(ini);
    QString error;
    EXPECT_FALSE(DbConnection::open("DSN=Orv-Test-Gone", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(DbConnection::isOpen());
    // A failed open must not leave behind an empty database file at the named path.
    EXPECT_FALSE(QFile::exists(gone));

    // Cleared, so the non-empty error checked below can only come from the second call.
    error.clear();
    EXPECT_FALSE(DbConnection::open("DSN=Orv-Test-Not-Listed", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(DbConnection::isOpen());
}

TEST(DbConnectionOpen, OpensTheFileTheDataSourceNames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vellmor-2015.db");
    // createSchema builds the tables in an empty file, so the TCMaster count below reads 0 from
    // this file.
    ASSERT_TRUE(sampledb::createSchema(path));
    OdbcIni env(writeFile(dir, "odbc.ini", "[Orv-Test-Year]\nDatabase=" + QFile::encodeName(path) + "\n"));
    QString error;
    ASSERT_TRUE(DbConnection::open("DSN=Orv-Test-Year", &error)) << error.toStdString();
    EXPECT_TRUE(DbConnection::isOpen());
    // The path is compared in absolute form, because filePath reports the file the data source
    // resolved to as an absolute path.
    EXPECT_EQ(DbConnection::filePath(), QFileInfo(path).absoluteFilePath());
    // connectText gives back the connect string exactly as it was passed in, not the resolved
    // file.
    EXPECT_EQ(DbConnection::connectText(), "DSN=Orv-Test-Year");
    EXPECT_EQ(scalar("SELECT count(*) FROM TCMaster").toInt(), 0);
    DbConnection::close();
    EXPECT_FALSE(DbConnection::isOpen());
}

namespace {
// Counts the rows in TCReceiptNum. The transaction and bulk-statement tests use it to see whether
// their inserts survived.
int counterRows() { return scalar("SELECT count(*) FROM TCReceiptNum").toInt(); }
}

// Only a commit keeps writes. When the guard leaves scope uncommitted, including during stack
// unwinding, every write made since it began is rolled back.
TEST(TransactionGuard, KeepsEverythingOnlyWhenCommitted)
{
    TestDatabase db;
    {
        Transaction t;
        ExecuteSQL("INSERT INTO TCReceiptNum (ReceiptNum) VALUES (?)", {1});
        ExecuteSQL("INSERT INTO TCBillNum (BillNum) VALUES (?)", {1});
        t.commit();
    }
    EXPECT_EQ(counterRows(), 1);

    // An exception between two writes takes the first one back.
    EXPECT_THROW(
        {
            Transaction t;
            ExecuteSQL("UPDATE TCReceiptNum SET ReceiptNum = ?", {2});
            throw std::runtime_error("printer gone");
        },
        std::runtime_error);
    // The row still reads 1 because the UPDATE to 2 was undone while t was destroyed during
    // unwinding.
    EXPECT_EQ(scalar("SELECT ReceiptNum FROM TCReceiptNum").toInt(), 1);

    // So does a statement that must change one row and changes none.
    EXPECT_THROW(
        {
            Transaction t;
            ExecuteSQL("UPDATE TCReceiptNum SET ReceiptNum = ?", {2});
            executeOneRow("UPDATE TCBillNum SET BillNum = ? WHERE BillNum = ?", {5, 99});
            t.commit();
        },
        DbError);
    // executeOneRow throws DbError because WHERE BillNum = 99 matches no row. The throw skips
    // t.commit(), so the earlier ReceiptNum update is undone as well.
    EXPECT_EQ(scalar("SELECT ReceiptNum FROM TCReceiptNum").toInt(), 1);
    EXPECT_EQ(scalar("SELECT BillNum FROM TCBillNum").toInt(), 1);
}

// Prepared statements are kept per SQL text. preparedCount is the number kept: calling with the
// same text again reuses its entry, and a new text adds one.
TEST(PreparedStatements, ReusedOnTheConnectionAndForgottenWhenItIsOpenedAgain)
{
    TestDatabase db;
    insertRow("TCReceiptNum", {{"ReceiptNum", 7}});
    const QString read = QStringLiteral("SELECT ReceiptNum FROM TCReceiptNum WHERE ReceiptNum >= ?");
    EXPECT_EQ(scalarPrepared(read, {1}).toInt(), 7);
    // With parameter 8 no row qualifies, since the only row holds 7. The null result shows the 7
    // from the previous run is not returned again.
    EXPECT_EQ(scalarPrepared(read, {8}), QVariant()); // new parameters, same statement, no stale row
    EXPECT_EQ(preparedCount(), 1);
    // This moves the single row to 8 and is a second SQL text, which is why the count rises to 2.
    executeOneRowPrepared(QStringLiteral("UPDATE TCReceiptNum SET ReceiptNum = ?"), {8});
    EXPECT_EQ(scalarPrepared(read, {8}).toInt(), 8);
    EXPECT_EQ(preparedCount(), 2);

    // A statement the database refuses is not kept, and says so without its SQL.
    try {
        // The text prepared here names a missing column, so preparation fails and a DbError is
        // thrown.
        runPrepared(QStringLiteral("SELECT NoSuchColumn FROM TCReceiptNum"));
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        // The message a user sees leaves out the SQL. statement() keeps it for diagnosis.
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String("SELECT")));
        EXPECT_TRUE(e.statement().contains(QLatin1String("NoSuchColumn")));
    }
    // Still 2: a statement that failed to prepare is not added to those kept.
    EXPECT_EQ(preparedCount(), 2);

    // Opened again (backup, restore): nothing prepared on the old connection is used.
    ASSERT_TRUE(DbConnection::reopen());
    // reopen empties the kept statements. The read below is prepared again on the new connection
    // and sees the 8 written earlier.
    EXPECT_EQ(preparedCount(), 0);
    EXPECT_EQ(scalarPrepared(read, {1}).toInt(), 8);
}

namespace {
// Adds one TCMaster row. An adjFlag of "A" marks the bill as having versions in TCAdjust, and an
// addrFlag of "A" marks an address change in TCAddress. County is 29250 cents, which tells the
// bill's own amount apart from any version's.
void addBill(const QString &billNo, const QString &control, const QString &adjFlag, const QString &addrFlag)
{
    insertRow("TCMaster", {{"District", "13"}, {"Ward", "1"}, {"BillNo", billNo}, {"Control", control},
                           {"Name", "HOLLOWAY MARGARET A"}, {"Addr1", "412 ORCHARD LN"}, {"City", "PELLISFORD"},
                           {"State", "PA"}, {"ZipCode", "17055"}, {"Desc1", "412 ORCHARD LN"},
                           {"County", Money::fromCents(29250).toDb()}, {"TPayFlag", "D"},
                           {"AdjFlag", adjFlag}, {"CAddrFlag", addrFlag}, {"TaxYear", "2015"}});
}

// Each version's County is 100 dollars times its AdjNo, and its Name and Desc carry the number, so
// the chosen row shows which version won.
void addVersion(const QString &billNo, int adjNo)
{
    insertRow("TCAdjust", {{"BillNo", billNo}, {"AdjNo", adjNo}, {"Name", QStringLiteral("VERSION %1").arg(adjNo)},
                           {"Desc1", QStringLiteral("DESC %1").arg(adjNo)},
                           {"County", Money::fromDollars(100 * adjNo).toDb()}, {"AdjFlag", "A"},
                           {"AdjDate", "2015-05-01"}});
}

// Map3 is set to "99" so a test can see that it is not copied onto the bill.
void addAddress(const QString &billNo, int addrId, const QString &name, const QString &city)
{
    insertRow("TCAddress", {{"BillNo", billNo}, {"AddrID", addrId}, {"Name", name}, {"Addr1", "PO BOX 12"},
                            {"City", city}, {"State", "PA"}, {"ZipCode", "17011"}, {"Map3", "99"},
                            {"ADate", "2015-06-01"}, {"Reportable", "1"}, {"USPS", "0"}});
}
} // namespace

TEST(CurrentBill, TheHighestVersionNumberHoldsTheAmounts)
{
    TestDatabase db;
    addBill("   10", "100010", "A", " ");
    // Versions arrive out of order; 10 must still follow 9.
    for (int adjNo : {10, 2, 9, 1, 3, 4, 5, 6, 7, 8}) addVersion("   10", adjNo);

    // Bill numbers are right-aligned in five characters, so "   10" is a different key from "10".
    // Looking up by BillNo and by Control must reach the same bill.
    for (const auto &[key, kind] : {std::pair{QString("   10"), BillKey::BillNo}, {QString("100010"), BillKey::Control}}) {
        const BillLookupResult r = CurrentBillRow(key, kind);
        ASSERT_EQ(r.status, BillLookup::Found) << key.toStdString();
        EXPECT_EQ(r.row.adjNo, 10);
        // $1,000 is 100 × 10, which is version 10's amount. Compared as text, "10" sorts before
        // "9", so a text ordering would give $900.
        EXPECT_EQ(Money::fromDb(r.row.value("County")), Money::fromDollars(1000));
        EXPECT_EQ(r.row.text("Name"), "VERSION 10");
        EXPECT_EQ(r.row.text("Desc1"), "DESC 10");
        // Flags and the year stay the bill's own.
        EXPECT_EQ(r.row.text("TPayFlag"), "D");
        EXPECT_EQ(r.row.text("AdjFlag"), "A");
        EXPECT_EQ(r.row.text("TaxYear"), "2015");
        // row.master keeps the bill's original values next to the merged ones.
        EXPECT_EQ(Money::fromDb(r.row.master.value("County")), Money::fromCents(29250));
    }
}

// The address with the highest AddrID is the one used: 2 wins here, although it was inserted
// before 1. Its fields override the version's, and the rest of the row still comes from the
// version.
TEST(CurrentBill, AnAddressChangeShowsOnTopAndLeavesTheBillAsBilled)
{
    TestDatabase db;
    addBill("    7", "100007", "A", "A");
    addVersion("    7", 1);
    addAddress("    7", 2, "HOLLOWAY ESTATE", "CAMP HILL");
    addAddress("    7", 1, "HOLLOWAY M A", "HARRISBURG");

    const BillLookupResult r = CurrentBillRow("    7");
    ASSERT_EQ(r.status, BillLookup::Found);
    EXPECT_EQ(r.row.addrId, 2);
    EXPECT_EQ(r.row.text("Name"), "HOLLOWAY ESTATE");   // the address wins over the version's name
    EXPECT_EQ(r.row.text("City"), "CAMP HILL");
    EXPECT_EQ(r.row.text("Addr1"), "PO BOX 12");
    EXPECT_EQ(r.row.text("Desc1"), "DESC 1");           // the description is the version's
    EXPECT_EQ(r.row.text("Map3"), "");                  // the map number is not part of the address
    EXPECT_EQ(Money::fromDb(r.row.value("County")), Money::fromDollars(100));

    EXPECT_EQ(r.row.master.value("Name").toString(), "HOLLOWAY MARGARET A");
    // The stored TCMaster row is read straight from the table to show that the lookup wrote
    // nothing back.
    EXPECT_EQ(scalar("SELECT Name || '|' || Addr1 || '|' || City FROM TCMaster WHERE BillNo = ?", {"    7"}).toString(),
              "HOLLOWAY MARGARET A|412 ORCHARD LN|PELLISFORD");
}

// A flag that promises rows with none behind it stops the lookup with its own status. Bill 4 has
// no TCMaster row at all, so it is NotFound.
TEST(CurrentBill, FlagsWithoutTheirRowsStopTheLookUp)
{
    TestDatabase db;
    addBill("    1", "100001", "A", " ");
    addBill("    2", "100002", " ", "A");
    addBill("    3", "100003", " ", " ");
    addVersion("    3", 1); // a stray version of a bill never adjusted is not its current version

    const struct {
        const char *billNo;
        BillLookup status;
    } cases[] = {
        {"    1", BillLookup::IncompleteAdjustment},
        {"    2", BillLookup::IncompleteAddress},
        {"    3", BillLookup::Found},
        {"    4", BillLookup::NotFound},
    };
    for (const auto &c : cases) EXPECT_EQ(CurrentBillRow(c.billNo).status, c.status) << c.billNo;
    // Bill 3's flags are blank, so its stray version is ignored and the amount is the bill's own
    // 29250 cents, not the version's $100.
    EXPECT_EQ(Money::fromDb(CurrentBillRow("    3").row.value("County")), Money::fromCents(29250));
}

// ---- Bulk statements ------------------------------------------------------

namespace {
// Values as the program binds them, each into its own untyped column.
const QVariantList kStoredValues = {QVariant(QString()), QVariant(QStringLiteral("")), QVariant(QStringLiteral("O'NEIL É")),
                                    QVariant(7), QVariant(qlonglong(123456789012345)), QVariant(2.5),
                                    QVariant(QStringLiteral("12.5")), QVariant()};
}

// The same values are written three ways: by the driver, by a variant bind and by typed binds.
// They are then read back through both the driver and BulkStatement. Every accessor must agree
// with the driver's QVariant for each column of each row.
TEST(BulkStatement, BindsAndReadsEveryValueAsTheDriverDoes)
{
    TestDatabase db;
    // Columns without a declared type keep each value in the storage class it was bound with, so
    // typeof shows exactly what each bind produced.
    ExecuteSQL(QStringLiteral("CREATE TABLE t (k INTEGER, a, b, c, d, e, f, g, h)"));
    // One row bound through the driver, one through the bulk statement.
    ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)"), kStoredValues);
    {
        BulkStatement insert(QStringLiteral("INSERT INTO t VALUES (2, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kStoredValues.size(); ++i) insert.bind(i, kStoredValues[i]);
        EXPECT_EQ(insert.execute(), 1);
        // Typed binds store the same as the driver's.
        BulkStatement typed(QStringLiteral("INSERT INTO t VALUES (3, ?, ?, ?, ?, ?, ?, ?, ?)"));
        typed.bind(0, QString()).bind(1, QStringLiteral("")).bind(2, QStringLiteral("O'NEIL É")).bind(3, 7);
        typed.bind(4, qint64(123456789012345)).bind(5, 2.5).bind(6, "12.5").bindNull(7);
        EXPECT_EQ(typed.execute(), 1);
    }
    // The ninth column joins the typeof of all eight columns, giving one string per row that
    // describes how the row was stored.
    QSqlQuery q = runQuery(QStringLiteral("SELECT a, b, c, d, e, f, g, h, typeof(a) || typeof(b) || typeof(c) || "
                                          "typeof(d) || typeof(e) || typeof(f) || typeof(g) || typeof(h) "
                                          "FROM t ORDER BY k"));
    BulkStatement bulk(QStringLiteral("SELECT a, b, c, d, e, f, g, h FROM t ORDER BY k"));
    QString firstTypes;
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(q.next());
        ASSERT_TRUE(bulk.next());
        if (row == 0) firstTypes = q.value(8).toString();
        // Every row must match row 0's storage classes, which proves the three binding paths
        // stored the values alike.
        EXPECT_EQ(q.value(8).toString(), firstTypes) << "row " << row;
        for (int c = 0; c < 8; ++c) {
            const QVariant v = q.value(c);
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << c);
            EXPECT_EQ(bulk.value(c).typeId(), v.typeId());
            EXPECT_EQ(bulk.value(c), v);
            EXPECT_EQ(bulk.isNull(c), v.isNull());
            EXPECT_EQ(bulk.text(c), v.toString());
            // Comparing whether text is null tells a null value from an empty string; equal text
            // alone would not show the difference.
            EXPECT_EQ(bulk.text(c).isNull(), v.toString().isNull());
            EXPECT_EQ(bulk.int64(c), v.toLongLong());
            EXPECT_EQ(bulk.toInt(c), v.toInt());
            EXPECT_EQ(bulk.real(c), v.toDouble());
            // An amount that is not a whole number is refused alike.
            bool driverRefused = false, bulkRefused = false;
            Money driverMoney, bulkMoney;
            try { driverMoney = Money::fromDb(v); } catch (const MoneyOverflow &) { driverRefused = true; }
            try { bulkMoney = bulk.money(c); } catch (const MoneyOverflow &) { bulkRefused = true; }
            EXPECT_EQ(bulkRefused, driverRefused);
            EXPECT_EQ(bulkMoney, driverMoney);
        }
    }
    // In order: a null QString stores null, an empty string stores text, then text, two integers,
    // a real, "12.5" as text (no type conversion in an untyped column), and null.
    EXPECT_EQ(firstTypes, "nulltexttextintegerintegerrealtextnull");
    EXPECT_FALSE(bulk.next());
    // The statement is ready to run again after its last row.
    EXPECT_TRUE(bulk.next());
}

TEST(BulkStatement, WritesInTheTransactionAndFailsInWords)
{
    TestDatabase db;
    {
        Transaction t;
        BulkStatement insert(QStringLiteral("INSERT INTO TCReceiptNum (ReceiptNum) VALUES (?)"));
        for (int n : {1, 2, 3}) insert.bind(0, n).execute();
        // Not committed: the guard takes the bulk writes back with the rest.
    }
    // Zero rows: the uncommitted guard also rolled back the inserts made through BulkStatement.
    EXPECT_EQ(counterRows(), 0);
    {
        Transaction t;
        BulkStatement insert(QStringLiteral("INSERT INTO TCReceiptNum (ReceiptNum) VALUES (?)"));
        for (int n : {1, 2, 3}) insert.bind(0, n).execute();
        t.commit();
    }
    EXPECT_EQ(counterRows(), 3);

    const QString tooLong = QStringLiteral("INSERT INTO tbl_States (State) VALUES (?)");
    BulkStatement insert(tooLong);
    try {
        insert.bind(0, QStringLiteral("PAX")).execute();
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QLatin1String("The database refused a value that does not fit its column")))
            << e.what();
        // statement() returns the exact SQL text that failed, while what() holds the
        // plain-language reason.
        EXPECT_EQ(e.statement(), tooLong);
    }
    // The statement is usable again after the failure.
    EXPECT_EQ(insert.bind(0, QStringLiteral("PA")).execute(), 1);
    // The constructor prepares right away, so an unknown column throws before any bind or step.
    EXPECT_THROW(BulkStatement(QStringLiteral("SELECT NoSuchColumn FROM tbl_States")), DbError);
}

// VACUUM fails while a statement on the connection is still in the middle of stepping. Each VACUUM
// here shows that reset() or destruction has released the statement.
TEST(BulkStatement, LeavesNoStatementOpen)
{
    TestDatabase db;
    for (int n : {1, 2, 3}) insertRow("TCReceiptNum", {{"ReceiptNum", n}});
    {
        BulkStatement read(QStringLiteral("SELECT ReceiptNum FROM TCReceiptNum ORDER BY ReceiptNum"));
        ASSERT_TRUE(read.next());
        read.reset(); // a read ended early
        EXPECT_NO_THROW(ExecuteSQL(QStringLiteral("VACUUM")));
        // After reset() the read starts again from the first row, so it returns 1 rather than 2.
        ASSERT_TRUE(read.next());
        EXPECT_EQ(read.toInt(0), 1);
        // Still in the middle of its rows when it goes.
    }
    EXPECT_NO_THROW(ExecuteSQL(QStringLiteral("VACUUM")));
    // A connection opened again takes new statements.
    ASSERT_TRUE(DbConnection::reopen());
    // A statement built after reopen is prepared on the new connection and counts all three rows
    // written before it.
    BulkStatement read(QStringLiteral("SELECT count(*) FROM TCReceiptNum"));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.toInt(0), 3);
}
