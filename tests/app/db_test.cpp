// The data-source look-up, the one connection, the transaction guard and the
// current version of a bill.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include "billrow.h"
#include "db.h"
#include "money.h"
#include "sampledb.h"
#include "testdb.h"

using testdb::Columns;
using testdb::insertRow;
using testdb::TestDatabase;

namespace {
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
    explicit OdbcIni(const QString &path) : old_(qgetenv("ODBCINI")), had_(qEnvironmentVariableIsSet("ODBCINI"))
    {
        qputenv("ODBCINI", QFile::encodeName(path));
    }
    ~OdbcIni()
    {
        if (had_) qputenv("ODBCINI", old_);
        else qunsetenv("ODBCINI");
    }

private:
    QByteArray old_;
    bool had_;
};
} // namespace

TEST(DataSource, NameComesFromTheDsnKey)
{
    EXPECT_EQ(odbc::dsnName("DSN=Ostv-Vellmor-2015"), "Ostv-Vellmor-2015");
    EXPECT_EQ(odbc::dsnName("dsn = Ostv-Vellmor-SC-130-2015 ;UID=;PWD="), "Ostv-Vellmor-SC-130-2015");
    EXPECT_EQ(odbc::dsnName("UID=collector"), "");
}

TEST(DbConnectionOpen, RefusesADataSourceWithoutItsFileAndCreatesNone)
{
    QTemporaryDir dir;
    const QString gone = dir.filePath("Vellmor-gone.db");
    const QString ini = writeFile(dir, "odbc.ini",
                                  "[Orv-Test-Gone]\nDatabase=" + QFile::encodeName(gone) + "\n");
    OdbcIni env(ini);
    QString error;
    EXPECT_FALSE(DbConnection::open("DSN=Orv-Test-Gone", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(DbConnection::isOpen());
    EXPECT_FALSE(QFile::exists(gone));

    error.clear();
    EXPECT_FALSE(DbConnection::open("DSN=Orv-Test-Not-Listed", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(DbConnection::isOpen());
}

TEST(DbConnectionOpen, OpensTheFileTheDataSourceNames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vellmor-2015.db");
    ASSERT_TRUE(sampledb::createSchema(path));
    OdbcIni env(writeFile(dir, "odbc.ini", "[Orv-Test-Year]\nDatabase=" + QFile::encodeName(path) + "\n"));
    QString error;
    ASSERT_TRUE(DbConnection::open("DSN=Orv-Test-Year", &error)) << error.toStdString();
    EXPECT_TRUE(DbConnection::isOpen());
    EXPECT_EQ(DbConnection::filePath(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(DbConnection::connectText(), "DSN=Orv-Test-Year");
    EXPECT_EQ(scalar("SELECT count(*) FROM TCMaster").toInt(), 0);
    DbConnection::close();
    EXPECT_FALSE(DbConnection::isOpen());
}

namespace {
int counterRows() { return scalar("SELECT count(*) FROM TCReceiptNum").toInt(); }
}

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
    EXPECT_EQ(scalar("SELECT ReceiptNum FROM TCReceiptNum").toInt(), 1);
    EXPECT_EQ(scalar("SELECT BillNum FROM TCBillNum").toInt(), 1);
}

TEST(PreparedStatements, ReusedOnTheConnectionAndForgottenWhenItIsOpenedAgain)
{
    TestDatabase db;
    insertRow("TCReceiptNum", {{"ReceiptNum", 7}});
    const QString read = QStringLiteral("SELECT ReceiptNum FROM TCReceiptNum WHERE ReceiptNum >= ?");
    EXPECT_EQ(scalarPrepared(read, {1}).toInt(), 7);
    EXPECT_EQ(scalarPrepared(read, {8}), QVariant()); // new parameters, same statement, no stale row
    EXPECT_EQ(preparedCount(), 1);
    executeOneRowPrepared(QStringLiteral("UPDATE TCReceiptNum SET ReceiptNum = ?"), {8});
    EXPECT_EQ(scalarPrepared(read, {8}).toInt(), 8);
    EXPECT_EQ(preparedCount(), 2);

    // A statement the database refuses is not kept, and says so without its SQL.
    try {
        runPrepared(QStringLiteral("SELECT NoSuchColumn FROM TCReceiptNum"));
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String("SELECT")));
        EXPECT_TRUE(e.statement().contains(QLatin1String("NoSuchColumn")));
    }
    EXPECT_EQ(preparedCount(), 2);

    // Opened again (backup, restore): nothing prepared on the old connection is used.
    ASSERT_TRUE(DbConnection::reopen());
    EXPECT_EQ(preparedCount(), 0);
    EXPECT_EQ(scalarPrepared(read, {1}).toInt(), 8);
}

namespace {
void addBill(const QString &billNo, const QString &control, const QString &adjFlag, const QString &addrFlag)
{
    insertRow("TCMaster", {{"District", "13"}, {"Ward", "1"}, {"BillNo", billNo}, {"Control", control},
                           {"Name", "HOLLOWAY MARGARET A"}, {"Addr1", "412 ORCHARD LN"}, {"City", "PELLISFORD"},
                           {"State", "PA"}, {"ZipCode", "17055"}, {"Desc1", "412 ORCHARD LN"},
                           {"County", Money::fromCents(29250).toDb()}, {"TPayFlag", "D"},
                           {"AdjFlag", adjFlag}, {"CAddrFlag", addrFlag}, {"TaxYear", "2015"}});
}

void addVersion(const QString &billNo, int adjNo)
{
    insertRow("TCAdjust", {{"BillNo", billNo}, {"AdjNo", adjNo}, {"Name", QStringLiteral("VERSION %1").arg(adjNo)},
                           {"Desc1", QStringLiteral("DESC %1").arg(adjNo)},
                           {"County", Money::fromDollars(100 * adjNo).toDb()}, {"AdjFlag", "A"},
                           {"AdjDate", "2015-05-01"}});
}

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

    for (const auto &[key, kind] : {std::pair{QString("   10"), BillKey::BillNo}, {QString("100010"), BillKey::Control}}) {
        const BillLookupResult r = CurrentBillRow(key, kind);
        ASSERT_EQ(r.status, BillLookup::Found) << key.toStdString();
        EXPECT_EQ(r.row.adjNo, 10);
        EXPECT_EQ(Money::fromDb(r.row.value("County")), Money::fromDollars(1000));
        EXPECT_EQ(r.row.text("Name"), "VERSION 10");
        EXPECT_EQ(r.row.text("Desc1"), "DESC 10");
        // Flags and the year stay the bill's own.
        EXPECT_EQ(r.row.text("TPayFlag"), "D");
        EXPECT_EQ(r.row.text("AdjFlag"), "A");
        EXPECT_EQ(r.row.text("TaxYear"), "2015");
        EXPECT_EQ(Money::fromDb(r.row.master.value("County")), Money::fromCents(29250));
    }
}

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
    EXPECT_EQ(scalar("SELECT Name || '|' || Addr1 || '|' || City FROM TCMaster WHERE BillNo = ?", {"    7"}).toString(),
              "HOLLOWAY MARGARET A|412 ORCHARD LN|PELLISFORD");
}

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
    EXPECT_EQ(Money::fromDb(CurrentBillRow("    3").row.value("County")), Money::fromCents(29250));
}
