// The schema against the tables and columns the program is written for, and
// the sample tax year that orv-sampledb writes into it.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <map>
#include "db.h"
#include "fundamounts.h"
#include "money.h"
#include "queryreceipts_engine.h"
#include "sampledb.h"
#include "testdb.h"

using testdb::Sample;
using testdb::TestDatabase;

namespace {

// Each table's columns in their order. A plain name is text (or a one-letter
// flag); '#' marks a whole number, '$' currency, '~' a number, '@' a date.
// FUNDS stands for the 27 amount columns, INSTALLMENTS for Payment1..PenPayment3.
const std::map<QString, const char *> kTables = {
    {"TCMaster",
     "District Ward Control BillNo Name Map Map3 Map4 Map5 CoOwner Addr1 Addr2 City State ZipCode ZipCode2 "
     "Desc1 Desc2 Desc3 Acreage LandUse LDesc Trailer Assland# AssImpr# AssTotal# MVLand~ MVImpr~ DeedBook DeedPage "
     "FUNDS INSTALLMENTS AdjFlag CPayFlag TPayFlag SPayFlag Pay1Flag Pay2Flag Pay3Flag CAddrFlag BankFlag "
     "SecondNotice Exempt TaxYear MapRef Lot1 HFFlag Defaulted MortgageCoID HomesteadFlag FarmsteadFlag "
     "HSExclusion~ FSExclusion~ ExcFace$ DExcFace$ PExcFace$"},
    {"TCAdjust",
     "Control BillNo AdjNo# Name Map Map3 Map4 Map5 CoOwner Addr1 Addr2 City State ZipCode ZipCode2 "
     "Desc1 Desc2 Desc3 Acreage LandUse LDesc Trailer Assland# AssImpr# AssTotal# DeedBook DeedPage "
     "FUNDS INSTALLMENTS AdjDate@ Reason AdjFlag MapRef Lot1 HFFlag HomesteadFlag FarmsteadFlag "
     "HSExclusion~ FSExclusion~ ExcFace$ DExcFace$ PExcFace$"},
    {"TCAdds", "Control BillNo AdjDate@ Reason"},
    {"TCAddress",
     "Control BillNo AddrID# Name Map3 Map4 Map5 CoOwner Addr1 Addr2 City State ZipCode ZipCode2 "
     "ADate@ Reason Reportable USPS"},
    {"TCComments", "Control BillNo DateCreated@ Name Comments District Ward"},
    // BankFlag is not here: the start-up upgrade adds it.
    {"TCReceipt",
     "Control BillNo AdjNo# Recnum Name Map3 Map4 Map5 RDate@ FUNDS Overage$ Refund$ Payor PAddr1 PAddr2 PCity "
     "PState PZipCode PZipCode2 Checknum CPayFlag TPayFlag SPayFlag CDisbNum TDisbNum SDisbNum INSTALLMENTS "
     "Pay1Flag Pay2Flag Pay3Flag VDate@"},
    {"TCVoidReceipt",
     "Control BillNo AdjNo# Recnum Name Map3 Map4 Map5 RDate@ FUNDS INSTALLMENTS Overage$ Refund$ Payor PAddr1 "
     "PAddr2 PCity PState PZipCode PZipCode2 Checknum CPayFlag TPayFlag SPayFlag Pay1Flag Pay2Flag Pay3Flag "
     "RCDisbNum RTDisbNum RSDisbNum VDate@ Reason CDisbNum TDisbNum SDisbNum SysDate@"},
    {"TCDistribution",
     "CTS Control BillNo AdjNo# Recnum Name Map3 Map4 Map5 FUNDS INSTALLMENTS CPayFlag TPayFlag SPayFlag "
     "Pay1Flag Pay2Flag Pay3Flag CDisbNum TDisbNum SDisbNum Overage$ Refund$"},
    {"TCVoidDistribution",
     "CTS Control BillNo AdjNo# Recnum Name Map3 Map4 Map5 FUNDS INSTALLMENTS CPayFlag TPayFlag SPayFlag "
     "Pay1Flag Pay2Flag Pay3Flag CDisbNum TDisbNum SDisbNum Overage$ Refund$"},
    {"tbl_DisbDates", "DisbNum# DisbDate@ DepositDate@ CTS DisbType"},
    {"TCRefund",
     "Control BillNo AdjNo# RecNum RecNumID# Map3 Map4 Map5 Name Addr1 Addr2 City State ZipCode ZipCode2 Desc1 "
     "Refund$ DisbNum RDate@ VDate@"},
    // The refund per part, with the county special before the library.
    {"TCRefundPaid",
     "Control BillNo AdjNo# RecNum RecNumID# Map3 Map4 Map5 Name Addr1 Addr2 City State ZipCode ZipCode2 Desc1 "
     "Refund$ County$ DCounty$ PCounty$ C1Face$ DC1Face$ PC1Face$ Library$ DLibrary$ PLibrary$ Twp$ DTwp$ PTwp$ "
     "S1Face$ DS1Face$ PS1Face$ S2Face$ DS2Face$ PS2Face$ S3Face$ DS3Face$ PS3Face$ School$ DSchool$ PSchool$ "
     "Sch1Face$ DSch1face$ PSch1Face$ DisbNum RDate@ DFP"},
    {"TCReceiptNum", "ReceiptNum#"},
    {"TCBillNum", "BillNum#"},
    {"PCReceipt",
     "BillNo RecNum RDate@ Payor CheckNum CPayFlag TPayFlag SPayFlag "
     "CPerCapita$ DCPerCapita$ PCPerCapita$ COccupation$ DCOccupation$ PCOccupation$ "
     "TPerCapita$ DTPerCapita$ PTPerCapita$ TOccupation$ DTOccupation$ PTOccupation$ "
     "SPerCapita$ DSPerCapita$ PSPerCapita$ SOccupation$ DSOccupation$ PSOccupation$"},
    {"Millfile",
     "District Ward TaxYear SMR~ S1MR~ S1TaxName SD~ SP~ SPC~ SMO~ PCSD~ PCSP~ TMR~ LMR~ TD~ TP~ TPC~ TMO~ "
     "PCTD~ PCTP~ BillCounty BillTwp BillSchool "
     "MailDate@ DiscDate@ FaceDate1@ FaceDate2@ PenDate@ LastDate@ TaxDate@ "
     "LateMailDate@ LateDiscDate@ LateFaceDate1@ LateFaceDate2@ LatePenDate@ LateLastDate@ LateTaxDate@ "
     "Payment1Date@ Payment2Date@ Payment3Date@ LatePayment1Date@ LatePayment2Date@ LatePayment3Date@ "
     "Line1 Line2 Line3 Line4 Line5 Line6 Line7 LateLine1 LateLine2 LateLine3 LateLine4 LateLine5 LateLine6 "
     "LateLine7 TCPhone LateTCPhone PrintEscrow# LatePrintEscrow# PLine1 PLine2 LatePLine1 LatePLine2 "
     "Line1A Line2A Line3A Line4A Line5A SchoolFormula SchoolStebRatio~ SchoolMarketRatio~ "
     "School1Formula School1StebRatio~ School1MarketRatio~ HSExclusion~ FSExclusion~ Tolerance$"},
    {"Spectax", "District Ward TaxKey Desc1 Mill~"},
    {"tbl_Twpboro", "District Ward Twpboro BTFlag SchoolName SchoolID# CollectionAgency"},
    {"tbl_District", "District Ward"},
    {"tbl_County",
     "County Addr1 Addr2 City State ZipCode CollectionName CollectionAddr1 CollectionCity CollectionState "
     "CollectionZipCode CollectionZipCode2 CollectionPhone"},
    {"tbl_States", "State"},
    {"tbl_LandUse", "LandUse Desc1"},
    {"tbl_Printers", "PrinterType DeviceName"},
};

// One column as it is compared between the kTables spec and the schema; date marks '@' columns,
// which are TEXT but are left out of the not-NULL check at the end of YearIsInternallyConsistent.
struct Column {
    QString name;
    QString type; // declared type: TEXT, INTEGER or REAL
    bool date = false;
};

// Expands one kTables spec into columns in order: 'AssTotal#' gives AssTotal INTEGER, 'ExcFace$'
// gives ExcFace INTEGER (currency is stored whole), 'MVLand~' gives MVLand REAL, 'AdjDate@' gives
// AdjDate TEXT flagged as a date.
std::vector<Column> expectedColumns(const char *columns)
{
    std::vector<Column> out;
    // Skipping empty parts keeps token.back() below from being called on an empty token.
    for (const QString &token : QString::fromLatin1(columns).split(' ', Qt::SkipEmptyParts)) {
        if (token == "FUNDS" || token == "INSTALLMENTS") {
            // The order of the Funds lists becomes the expected column order, so the schema must
            // place these columns exactly as those lists do.
            for (const QString &c : token == "FUNDS" ? Funds::columns() : Funds::installmentColumns())
                out.push_back({c, "INTEGER"});
            continue;
        }
        // The last character decides the type; a name ending in none of the four marks is kept
        // whole as TEXT, including one-letter flags.
        const QChar mark = token.back();
        if (mark == '#' || mark == '$') out.push_back({token.chopped(1), "INTEGER"});
        else if (mark == '~') out.push_back({token.chopped(1), "REAL"});
        else if (mark == '@') out.push_back({token.chopped(1), "TEXT", true});
        else out.push_back({token, "TEXT"});
    }
    return out;
}

std::vector<Column> actualColumns(const QString &table)
{
    std::vector<Column> out;
    QSqlQuery q = runQuery(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table});
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString().toUpper()});
    return out;
}

// Renders columns as 'BillNo:TEXT AdjNo:INTEGER …' for the message shown when a table's column
// count differs.
QString describe(const std::vector<Column> &cols)
{
    QStringList s;
    for (const Column &c : cols) s << c.name + ':' + c.type;
    return s.join(' ');
}

} // namespace

// The set of tables must equal the keys of kTables, and each table's columns must match position
// by position in name and declared type.
TEST(Schema, HoldsEveryTableWithItsColumnsInOrder)
{
    TestDatabase db;
    QStringList tables;
    QSqlQuery q = runQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (q.next()) tables << q.value(0).toString();
    QStringList expected;
    for (const auto &[name, columns] : kTables) expected << name;
    // sqlite_master is ordered by binary collation and std::map by QString's case-sensitive order,
    // so both lists are re-sorted without regard to case before they are compared.
    tables.sort(Qt::CaseInsensitive);
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(tables, expected);

    for (const auto &[table, columns] : kTables) {
        const std::vector<Column> want = expectedColumns(columns);
        const std::vector<Column> have = actualColumns(table);
        // A differing count ends the test here, since a shifted list would make every later index
        // comparison report noise.
        ASSERT_EQ(have.size(), want.size()) << table.toStdString() << "\n have: " << describe(have).toStdString();
        for (size_t i = 0; i < want.size(); ++i) {
            // Column names are matched without regard to case, as the statements spell some differently.
            EXPECT_EQ(have[i].name.compare(want[i].name, Qt::CaseInsensitive), 0)
                << table.toStdString() << " column " << i + 1 << ": " << have[i].name.toStdString()
                << " where " << want[i].name.toStdString() << " belongs";
            // Types are compared exactly, after actualColumns has upper-cased them.
            EXPECT_EQ(have[i].type, want[i].type) << table.toStdString() << "." << want[i].name.toStdString();
        }
    }
}

// Each case inserts one value into one column twice: at the allowed width or as an ISO date, which
// must be accepted, and one character wider or in another date form, which must be refused with an
// error naming CHECK.
TEST(Schema, RefusesTextsLongerThanTheirColumnsAndNonIsoDates)
{
    TestDatabase db;
    struct Case {
        const char *table, *column;
        QString fits, refused;
    };
    // For example width("TCMaster", "BillNo", 5) gives fits "XXXXX" and refused "XXXXXX".
    auto width = [](const char *t, const char *c, int n) { return Case{t, c, QString(n, 'X'), QString(n + 1, 'X')}; };
    const Case cases[] = {
        width("TCMaster", "Name", 50),         width("TCMaster", "BillNo", 5),
        width("TCMaster", "Control", 6),       width("TCMaster", "CPayFlag", 1),
        width("TCMaster", "City", 35),         width("TCReceipt", "Recnum", 12),
        width("TCReceipt", "PCity", 25),       width("TCReceipt", "Checknum", 80),
        width("TCAdjust", "Reason", 30),       width("TCVoidReceipt", "Reason", 50),
        width("TCAddress", "ZipCode2", 4),     width("TCRefund", "City", 25),
        width("Millfile", "Line1", 75),        width("Millfile", "TCPhone", 14),
        width("Millfile", "S1TaxName", 10),    width("tbl_States", "State", 2),
        {"TCReceipt", "RDate", "2015-03-01", "03/01/2015"},
        {"Millfile", "DiscDate", "2015-04-30", "4/30/2015"},
    };
    for (const Case &c : cases) {
        // Table and column names come from the list above and are placed into the text; only the
        // value is bound.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.table, c.column);
        const std::string where = std::string(c.table) + "." + c.column;
        {
            Transaction t; // never committed: each case starts from the empty table
            // The inner block ends, and its transaction with it, before the refused insert runs,
            // so a leftover accepted row cannot interfere.
            EXPECT_NO_THROW(ExecuteSQL(sql, {c.fits})) << where;
        }
        // Also left uncommitted, so nothing from this case remains when the next one starts.
        Transaction t;
        try {
            ExecuteSQL(sql, {c.refused});
            // Reached only when the wider value was stored; ADD_FAILURE records the failure
            // without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << where << " took " << c.refused.toStdString();
        } catch (const DbError &e) {
            // Requiring CHECK in the message means a refusal for any other reason, such as a
            // misspelled column, still fails.
            EXPECT_NE(std::string(e.what()).find("CHECK"), std::string::npos) << where << ": " << e.what();
        }
    }
}

// TCMaster is created with BankFlag, while the two receipt tables get it only through the
// upgrade's ALTER.
TEST(Schema, LeavesBankFlagOfTheReceiptTablesToTheStartUpUpgrade)
{
    TestDatabase db;
    auto hasColumn = [](const char *table, const char *column) {
        return scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ?"), {table, column}).toInt() == 1;
    };
    EXPECT_TRUE(hasColumn("TCMaster", "BankFlag"));
    for (const char *table : {"TCReceipt", "TCVoidReceipt"}) {
        EXPECT_FALSE(hasColumn(table, "BankFlag")) << table;
        // The upgrade adds the column once; its second attempt fails, which is what stops it re-running.
        const QString alter = QStringLiteral("Alter Table %1 Add Column BankFlag char(1) NULL").arg(table);
        EXPECT_NO_THROW(ExecuteSQL(alter)) << table;
        EXPECT_THROW(ExecuteSQL(alter), DbError) << table;
        // After the refused second attempt the column is still there, added once.
        EXPECT_TRUE(hasColumn(table, "BankFlag")) << table;
    }
}

namespace {
// Every row of every table, in storage order, with each value's type.
QByteArray contentDigest(const QString &path)
{
    // SHA-256 over each table's name and each value together with its type name, so the text '1'
    // and the integer 1 digest differently.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    {
        // A connection of its own, named digest, leaves the connection the other helpers use
        // untouched; the block ends d and its queries before removeDatabase, which Qt expects of a
        // connection about to be removed.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("digest"));
        d.setDatabaseName(path);
        if (d.open()) {
            QSqlQuery tables(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), d);
            QStringList names;
            while (tables.next()) names << tables.value(0).toString();
            for (const QString &t : names) {
                QSqlQuery rows(d);
                rows.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t));
                // The table name is hashed before its rows, so rows cannot move from one table to
                // the next without the digest changing.
                hash.addData(t.toUtf8());
                while (rows.next()) {
                    for (int i = 0; i < rows.record().count(); ++i) {
                        const QVariant v = rows.value(i);
                        // A value without a type name is written as null; '=', '|' and the newline
                        // keep neighbours apart, so 'ab','c' and 'a','bc' differ.
                        hash.addData(QByteArray(v.typeName() ? v.typeName() : "null") + '=' + v.toString().toUtf8() + '|');
                    }
                    hash.addData("\n");
                }
            }
            d.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("digest"));
    return hash.result();
}
} // namespace

// Generation must depend only on the bill count: two 300-bill files digest alike and a 301-bill
// file differs.
TEST(SampleDb, SameBillCountGivesTheSameContent)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.db"), b = dir.filePath("b.db"), c = dir.filePath("c.db");
    QString error;
    ASSERT_TRUE(sampledb::generate(a, 300, &error)) << error.toStdString();
    ASSERT_TRUE(sampledb::generate(b, 300, &error)) << error.toStdString();
    ASSERT_TRUE(sampledb::generate(c, 301, &error)) << error.toStdString();
    EXPECT_EQ(contentDigest(a), contentDigest(b));
    EXPECT_NE(contentDigest(a), contentDigest(c));
}

// Counts above kMaxBills or below zero are refused; the over-limit refusal must also set an error
// and leave no file behind.
TEST(SampleDb, RefusesBillCountsOutsideFiveDigitBillNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("too-many.db");
    QString error;
    EXPECT_FALSE(sampledb::generate(path, sampledb::kMaxBills + 1, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(sampledb::generate(path, -1, &error));
}

namespace {
// Reads a single value as a double, for rates that are then scaled by e4.
double number(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toDouble(); }
// Mills and per cents as whole ten-thousandths, so the expected amounts below are worked exactly.
qint64 e4(double v) { return std::llround(v * 10000); }
// Half-up division for non-negative values: 7/2 gives (14+2)/4 = 4, and 5/4 gives (10+4)/8 = 1.
qint64 roundHalfUp(qint64 num, qint64 den) { return (2 * num + den) / (2 * den); }
// Mills are per thousand dollars of assessment and carry four extra digits, so dividing by 100000
// yields cents: assessment 10000 at 12.5 mills gives 10000×125000/100000 = 12500 cents, $125.00.
Money face(qint64 assessed, qint64 mills) { return Money::fromCents(roundHalfUp(assessed * mills, 100000)); }
// raw() is in ten-thousandths, so dividing by 100 gives cents; a percent carries four extra
// digits, so 1000000 is one hundred percent: $125.00 less 2 percent is 12500×980000/1000000 =
// 12250 cents.
Money less(Money f, qint64 pct) { return Money::fromCents(roundHalfUp(f.raw() / 100 * (1000000 - pct), 1000000)); }
// $125.00 with a 10 percent penalty is 12500×1100000/1000000 = 13750 cents.
Money more(Money f, qint64 pct) { return Money::fromCents(roundHalfUp(f.raw() / 100 * (1000000 + pct), 1000000)); }
} // namespace

// Installments belong to one body: thirds of the municipal total in the main
// edition's sample, of the school total in the school edition's, each with
// that body's penalty; they add up exactly, a cent apart at most.
TEST(SampleDb, InstallmentsAreThirdsOfTheEditionsInstallmentPart)
{
    // Per edition, the SQL sum of the parts split into installments and the Millfile column
    // holding that body's penalty.
    struct Case {
        Edition edition;
        const char *total, *penalty;
    } cases[] = {{Edition::Main, "Twp + S1Face + S2Face + S3Face", "TP"}, {Edition::School, "School + Sch1Face", "SP"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.total);
        TestDatabase db(Sample{200, c.edition});
        // The penalty comes from the collector's row, district 13 ward 1.
        const qint64 pen = e4(number(QStringLiteral("SELECT %1 FROM Millfile WHERE District = '13' AND Ward = '1'")
                                         .arg(QLatin1String(c.penalty))));
        // The total expression is placed into the SELECT, so SQL adds the stored parts; bills
        // starting with X are the exempt ones and are skipped.
        QSqlQuery q = runQuery(QStringLiteral("SELECT BillNo, %1, Payment1, Payment2, Payment3, PenPayment1, PenPayment2, "
                                              "PenPayment3 FROM TCMaster WHERE BillNo NOT LIKE 'X%'")
                                   .arg(QLatin1String(c.total)));
        int bills = 0;
        while (q.next()) {
            ++bills;
            const std::string where = q.value(0).toString().toStdString();
            const Money total = Money::fromDb(q.value(1));
            const Money p1 = Money::fromDb(q.value(2)), p2 = Money::fromDb(q.value(3)), p3 = Money::fromDb(q.value(4));
            // Exact sum with a spread of at most 100 raw units (one cent) and a non-increasing
            // order puts leftover cents first: $100.00 splits as 33.34, 33.33, 33.33.
            EXPECT_EQ(p1 + p2 + p3, total) << where;
            EXPECT_LE((p1 - p3).raw(), 100) << where;
            EXPECT_TRUE(p1 >= p2 && p2 >= p3) << where;
            // Each penalty installment is its installment raised by the body's penalty percent,
            // rounded as the parts are.
            EXPECT_EQ(Money::fromDb(q.value(5)), more(p1, pen)) << where;
            EXPECT_EQ(Money::fromDb(q.value(6)), more(p2, pen)) << where;
            EXPECT_EQ(Money::fromDb(q.value(7)), more(p3, pen)) << where;
        }
        // Keeps the loop from passing when the query matches nothing or too few rows.
        EXPECT_GT(bills, 150);
    }
}

TEST(SampleDb, YearIsInternallyConsistent)
{
    const int bills = 500;
    TestDatabase db(Sample{bills});

    // group_concat shows both that there is exactly one row and its value: two rows would read
    // '1,1'.
    EXPECT_EQ(scalar("SELECT group_concat(ReceiptNum) FROM TCReceiptNum").toString(), "1");
    EXPECT_EQ(scalar("SELECT group_concat(BillNum) FROM TCBillNum").toString(), "1");
    EXPECT_EQ(scalar("SELECT group_concat(District || '/' || Ward) FROM tbl_District").toString(), "13/1");
    EXPECT_EQ(scalar("SELECT count(*) FROM tbl_Twpboro WHERE District = '13' AND Ward = '1'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Millfile WHERE District = '00' AND Ward = '0' AND TaxYear = '2015'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Millfile WHERE District = '13' AND Ward = '1' AND TaxYear = '2015'").toInt(), 1);
    // The inner ORDER BY fixes the order in which the printer types are joined.
    EXPECT_EQ(scalar("SELECT group_concat(PrinterType) FROM (SELECT PrinterType FROM tbl_Printers ORDER BY 1)").toString(),
              "Letter,Receipt,TaxBill");
    // scalar takes the first row, so the lower TaxKey for district 13 ward 1 is FIRE TAX; there
    // are two Spectax rows in all.
    EXPECT_EQ(scalar("SELECT Desc1 FROM Spectax WHERE District = '13' AND Ward = '1' ORDER BY TaxKey").toString(), "FIRE TAX");
    EXPECT_EQ(scalar("SELECT count(*) FROM Spectax").toInt(), 2);

    // County rates come from district 00 ward 0, the collector's from district 13 ward 1.
    const char *county = "SELECT %1 FROM Millfile WHERE District = '00' AND Ward = '0'";
    const char *collector = "SELECT %1 FROM Millfile WHERE District = '13' AND Ward = '1'";
    auto c = [&](const char *col) { return e4(number(QString::fromLatin1(county).arg(col))); };
    auto m = [&](const char *col) { return e4(number(QString::fromLatin1(collector).arg(col))); };
    // The first and second Spectax rows by TaxKey give the rates checked against S1Face and
    // S2Face.
    const qint64 spec1 = e4(number("SELECT Mill FROM Spectax ORDER BY TaxKey LIMIT 1"));
    const qint64 spec2 = e4(number("SELECT Mill FROM Spectax ORDER BY TaxKey LIMIT 1 OFFSET 1"));
    // A part with its mills, discount percent and penalty percent, all as ten-thousandths; the
    // table mixes county and collector rows part by part as listed.
    struct Rate { const char *part; qint64 mills, disc, pen; };
    const Rate rates[] = {
        {"County", c("SMR"), c("SD"), c("SP")},   {"Library", m("LMR"), c("SD"), c("SP")},
        {"C1Face", c("S1MR"), c("SD"), c("SP")},  {"Twp", m("TMR"), m("TD"), m("TP")},
        {"S1Face", spec1, m("TD"), m("TP")},      {"S2Face", spec2, m("TD"), m("TP")},
        {"Sch1Face", m("S1MR"), m("SD"), m("SP")},
    };
    // Kept apart from the table above because the school face is net of the exclusion.
    const qint64 schoolMills = m("SMR"), schoolDisc = m("SD"), schoolPen = m("SP");

    // Money is stored as whole ten-thousandths, never as a floating value.
    QStringList moneyColumns = Funds::columns() + Funds::installmentColumns();
    moneyColumns << "ExcFace" << "DExcFace" << "PExcFace";
    // typeof is checked row by row, so a single real or text value in any money column is caught.
    for (const QString &col : moneyColumns)
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TCMaster WHERE typeof(%1) <> 'integer'").arg(col)).toInt(), 0)
            << col.toStdString();

    int rows = 0, exempt = 0, excluded = 0;
    QSqlQuery q = runQuery("SELECT * FROM TCMaster ORDER BY BillNo");
    while (q.next()) {
        ++rows;
        const QSqlRecord r = q.record();
        const QString billNo = r.value("BillNo").toString();
        const std::string where = billNo.toStdString();
        auto money = [&](const QString &col) { return Money::fromDb(r.value(col)); };
        const qint64 total = r.value("AssTotal").toLongLong();
        // The remaining checks key off the bill number, so a wrong width ends the test.
        ASSERT_EQ(billNo.size(), 5) << where;
        EXPECT_EQ(total, r.value("Assland").toLongLong() + r.value("AssImpr").toLongLong()) << where;
        EXPECT_EQ(r.value("Control").toString().size(), 6) << where;
        EXPECT_EQ(r.value("TaxYear").toString(), "2015") << where;
        // These six flags are a single space on every bill, exempt ones included.
        for (const char *flag : {"AdjFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "CAddrFlag", "BankFlag"})
            EXPECT_EQ(r.value(flag).toString(), " ") << where << " " << flag;

        // Exempt bills carry X in all three pay flags and zero in every money column; the tax
        // checks below do not apply to them.
        if (billNo.startsWith('X')) {
            ++exempt;
            for (const char *flag : {"CPayFlag", "TPayFlag", "SPayFlag"}) EXPECT_EQ(r.value(flag).toString(), "X") << where;
            for (const QString &col : moneyColumns) EXPECT_TRUE(money(col).isZero()) << where << " " << col.toStdString();
            continue;
        }
        // Other numbers are padded on the left only, e.g. '123' is stored as '  123'.
        EXPECT_EQ(billNo, billNo.trimmed().rightJustified(5, ' ')) << where;
        for (const char *flag : {"CPayFlag", "TPayFlag", "SPayFlag"}) EXPECT_EQ(r.value(flag).toString(), " ") << where;

        // Checks a part's face, D discount and P penalty columns against values recomputed from
        // the assessment; a non-zero face must also show a discount strictly below and a penalty
        // strictly above it.
        auto checkPart = [&](const QString &part, Money f, qint64 disc, qint64 pen) {
            EXPECT_EQ(money(part), f) << where << " " << part.toStdString();
            EXPECT_EQ(money("D" + part), less(f, disc)) << where << " D" << part.toStdString();
            EXPECT_EQ(money("P" + part), more(f, pen)) << where << " P" << part.toStdString();
            if (f.isZero()) return;
            EXPECT_LT(money("D" + part), f) << where << " " << part.toStdString();
            EXPECT_GT(money("P" + part), f) << where << " " << part.toStdString();
        };
        // S3Face has no rate in the table, and all three of its columns must be zero.
        for (const Rate &rate : rates) checkPart(rate.part, face(total, rate.mills), rate.disc, rate.pen);
        for (const char *col : {"S3Face", "DS3Face", "PS3Face"}) EXPECT_TRUE(money(col).isZero()) << where;

        // The school tax is net of the homestead/farmstead exclusion.
        const qint64 hs = r.value("HSExclusion").toLongLong(), fs = r.value("FSExclusion").toLongLong();
        // The exclusion face uses school mills on the excluded assessment: 5000 at 20 mills is
        // 5000×200000/100000 = 10000 cents.
        const Money exc = face(hs + fs, schoolMills);
        // HFFlag is A when either exclusion applies; H and F report each one on its own.
        EXPECT_EQ(r.value("HFFlag").toString(), hs + fs > 0 ? "A" : " ") << where;
        EXPECT_EQ(r.value("HomesteadFlag").toString(), hs > 0 ? "H" : " ") << where;
        EXPECT_EQ(r.value("FarmsteadFlag").toString(), fs > 0 ? "F" : " ") << where;
        // Keeping the exclusion within the assessment keeps the net school face from falling below
        // zero.
        EXPECT_LE(hs + fs, total) << where;
        EXPECT_EQ(money("ExcFace"), exc) << where;
        EXPECT_EQ(money("DExcFace"), less(exc, schoolDisc)) << where;
        EXPECT_EQ(money("PExcFace"), more(exc, schoolPen)) << where;
        // School is the face of the whole assessment less the exclusion face, each rounded first:
        // $300.00 less $100.00 gives $200.00, then discount and penalty apply to that.
        checkPart("School", face(total, schoolMills) - exc, schoolDisc, schoolPen);
        if (hs + fs > 0) ++excluded;
    }
    // Texts that were not given are the empty text, not NULL.
    for (const auto &[table, columns] : kTables)
        for (const Column &col : expectedColumns(columns))
            if (col.type == "TEXT" && !col.date)
                EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(table, col.name)).toInt(), 0)
                    << table.toStdString() << "." << col.name.toStdString();

    // With 500 bills: five exempt and between 25 and 75 with an exclusion.
    EXPECT_EQ(rows, bills);
    EXPECT_EQ(exempt, 5);
    EXPECT_GE(excluded, bills * 5 / 100);
    EXPECT_LE(excluded, bills * 15 / 100);
    // Every bill has its own Control.
    EXPECT_EQ(scalar("SELECT count(DISTINCT Control) FROM TCMaster").toInt(), bills);
    // At least one City fills the 35 characters that the CHECK test allows.
    EXPECT_EQ(scalar("SELECT max(length(City)) FROM TCMaster").toInt(), 35);
    // A name with an apostrophe is bound as a parameter and must be stored exactly once.
    EXPECT_EQ(scalar("SELECT count(*) FROM TCMaster WHERE Name = ?", {"O'NEIL PATRICK J"}).toInt(), 1);
}

// The sample keeps each map part at its full width (5, 3 and 5 characters),
// as the receipt search fills typed parts: every receipt of a season is found
// by its map number typed as printed, with no not-exact warning.
TEST(SampleDb, MapPartsAreKeptAtTheirFullWidthsSoATypedMapFindsItsReceipt)
{
    // A sample of 120 main-edition bills.
    TestDatabase db(Sample{120, Edition::Main, 0.5});
    // Every map part is stored at its exact length in both tables.
    for (const char *table : {"TCMaster", "TCReceipt"})
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE length(Map3) <> 5 OR length(Map4) <> 3 "
                                        "OR length(Map5) <> 5")
                             .arg(QString::fromLatin1(table))),
                  0)
            << table;
    QSqlQuery q = runQuery(QStringLiteral("SELECT DISTINCT Map3, Map4, Map5 FROM TCReceipt ORDER BY 1, 2, 3"));
    std::vector<std::array<QString, 3>> maps;
    while (q.next()) maps.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    // More than 20 distinct maps, so the search is tried on many receipts.
    ASSERT_GT(maps.size(), 20u);
    bool lettered = false;
    // Each part is typed trimmed, as it reads when printed without padding.
    for (const auto &m : maps) {
        ReceiptCriteria typed;
        typed.map3 = m[0].trimmed();
        typed.map4 = m[1].trimmed();
        typed.map5 = m[2].trimmed();
        // Records whether any Map5 keeps five characters after trimming; at least one must.
        lettered = lettered || typed.map5.size() == 5;
        ReceiptSearch search;
        // The search must not flag the typed map as inexact and must land on a receipt.
        const ReceiptSearch::Outcome out = search.run(ReceiptSearchType::Map, typed);
        const std::string shown = (typed.map3 + '-' + typed.map4 + '-' + typed.map5).toStdString();
        EXPECT_FALSE(out.mapNotExact) << shown;
        ASSERT_TRUE(search.current()) << shown;
        // The found receipt's stored parts, padding included, must equal the untrimmed parts the
        // map was typed from.
        EXPECT_EQ(search.current()->map3 + search.current()->map4 + search.current()->map5, m[0] + m[1] + m[2])
            << shown;
    }
    EXPECT_TRUE(lettered);
}
