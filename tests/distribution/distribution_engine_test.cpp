// The distribution run: what each receipt and void gives each taxing body,
// the stamps, the dates of the distribution, merging into the last number,
// and that a run is all or nothing.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QStringList>
#include "db.h"
#include "distribution_engine.h"
#include "distribution_fixture.h"
#include "fundamounts.h"
#include "testdb.h"

using namespace distribution;
using namespace distfixture;
using testdb::insertRow;
using testdb::TestDatabase;

// Lets gtest print a QString in a failed expectation as quoted text. Because it sits in the global
// namespace beside QString, argument-dependent lookup finds it.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

// All three bodies up to 03/31/2015, deposited 04/01/2015, with these numbers.
RunRequest allBodies(int number = 1, std::optional<int> shownLast = std::nullopt, QDate upTo = d(2015, 3, 31))
{
    // Every body is ticked with the same plan: the up-to date, its number, deposit 2015-04-01, and
    // shownLast, the last number the window displayed. nullopt means the window showed none. Tests
    // change single bodies afterwards.
    RunRequest r;
    r.taxYear = "2015";
    for (BodyPlan &p : r.bodies) p = BodyPlan{true, upTo, number, d(2015, 4, 1), shownLast};
    return r;
}

// Both read the first column of the first row through scalar; count is for COUNT(*) queries.
QString text(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toString(); }
int count(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toInt(); }

// Each test gets a fresh TestDatabase. The member is built before SetUp runs, so seedCollector
// writes its district and mill rows into that database.
class DistributionRun : public ::testing::Test {
protected:
    void SetUp() override { seedCollector(); }
    TestDatabase db;
};

// Which rows a receipt of these pay flags gets, and which of them carries
// its overage and refund: the first body it paid.
struct FlagCase {
    const char *flags;
    const char *rows;
    // A space when the receipt writes no row at all.
    char overageOn;
};
// All eight paid/unpaid patterns of three bodies, each using a different mix of letters.
const FlagCase kFlagCases[] = {
    {"   ", "", ' '},   {"D  ", "C", 'C'},  {" F ", "T", 'T'},  {"  P", "S", 'S'},
    {"DF ", "CT", 'C'}, {"D P", "CS", 'C'}, {" IF", "TS", 'T'}, {"FFF", "CTS", 'C'},
};

// The amount columns a body's row copies; every other one is 0.
std::pair<int, int> bodyColumns(QChar cts)
{
    // Half-open index ranges into Funds::columns(): county 0–8, municipal 9–20, school 21–26. For
    // example, index 9 is nonzero only on a T row.
    if (cts == 'C') return {0, 9};
    if (cts == 'T') return {9, 21};
    return {21, 27};
}

// Checks one receipt's rows in table. sign is -1 for the void table, because the fixture stores
// void amounts negated.
void expectRowsOf(const QString &table, const QString &recnum, const FlagCase &c, int sign, bool isVoid)
{
    SCOPED_TRACE((table + " " + recnum + " flags [" + c.flags + "]").toStdString());
    const QString rows = QString::fromLatin1(c.rows);
    // Exactly one row per paid body and none for an unpaid one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Recnum = ?").arg(table), {recnum}), rows.size());
    for (QChar cts : rows) {
        SCOPED_TRACE(QString(cts).toStdString());
        QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM %1 WHERE Recnum = ? AND CTS = ?").arg(table),
                               {recnum, QString(cts)});
        ASSERT_TRUE(q.next());
        const auto [from, to] = bodyColumns(cts);
        const QStringList &cols = Funds::columns();
        for (int i = 0; i < cols.size(); ++i) {
            // The fixture stores fund i as i+1 dollars, which the database holds at 10000 per
            // dollar. Index 2 therefore reads 30000 on a receipt row and -30000 on a void row.
            const qint64 want = (i >= from && i < to) ? sign * (i + 1) * 10000 : 0;
            EXPECT_EQ(q.value(cols[i]).toLongLong(), want) << cols[i].toStdString();
        }
        // Installments travel with the municipal and school rows.
        const bool installments = cts != 'C';
        // Six installment columns, the nth holding 100+n dollars; the first reads 1000000.
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(q.value(Funds::installmentColumns()[n]).toLongLong(), installments ? sign * (100 + n) * 10000 : 0);
        const QString flags = QString::fromLatin1(c.flags);
        // The receipt's own flag for this body, taken from its position in "CTS". The other
        // bodies' flag columns on this row are a single space.
        const QString ownFlag = flags.mid(QStringLiteral("CTS").indexOf(cts), 1);
        EXPECT_EQ(q.value("CPayFlag").toString(), cts == 'C' ? ownFlag : " ");
        EXPECT_EQ(q.value("TPayFlag").toString(), cts == 'T' ? ownFlag : " ");
        EXPECT_EQ(q.value("SPayFlag").toString(), cts == 'S' ? ownFlag : " ");
        // A municipal void row keeps the installment amounts, not the flags.
        const bool instFlags = cts == 'S' || (cts == 'T' && !isVoid);
        EXPECT_EQ(q.value("Pay1Flag").toString() + q.value("Pay2Flag").toString() + q.value("Pay3Flag").toString(),
                  instFlags ? QStringLiteral("FP ") : QStringLiteral("   "));
        // Each stamp is the tax year followed by the two-digit number, here county 1, municipal 2
        // and school 3. The other stamp columns stay six spaces.
        EXPECT_EQ(q.value("CDisbNum").toString(), cts == 'C' ? "201501" : "      ");
        EXPECT_EQ(q.value("TDisbNum").toString(), cts == 'T' ? "201502" : "      ");
        EXPECT_EQ(q.value("SDisbNum").toString(), cts == 'S' ? "201503" : "      ");
        // The 75-cent overage and 25-dollar refund appear only on the first paid body's row, at
        // the same scale (7500 and 250000).
        const bool carries = cts == QLatin1Char(c.overageOn);
        EXPECT_EQ(q.value("Overage").toLongLong(), carries ? sign * 7500 : 0);
        EXPECT_EQ(q.value("Refund").toLongLong(), carries ? sign * 250000 : 0);
        EXPECT_EQ(q.value("Name").toString(), "O'NEIL PAT");
    }
}

TEST_F(DistributionRun, EveryCombinationOfPayFlagsGivesItsRowsStampsAndDates)
{
    QStringList recnums;
    int running = 1;
    // Each flag pattern gets its own receipt, numbered 2015031000NN, and a void entered
    // 2015-03-20. Both fall before the 03/31 up-to date.
    for (const FlagCase &c : kFlagCases) {
        ReceiptSpec r{QStringLiteral("20150310%1").arg(running++, 4, 10, QChar('0')), c.flags, "FP ",
                      Money::fromCents(75), Money::fromCents(2500), "O'NEIL PAT"};
        insertReceipt(r);
        insertVoid(r, "2015-03-20");
        recnums << r.recnum;
    }
    // County 01 (first), municipality 02 after 01, school 03 after 02.
    insertRow("tbl_DisbDates", {{"DisbNum", 1}, {"DisbDate", "2015-02-28"}, {"DepositDate", "2015-03-01"},
                                {"CTS", "T"}, {"DisbType", "RE"}});
    for (int n : {1, 2})
        insertRow("tbl_DisbDates", {{"DisbNum", n}, {"DisbDate", "2015-02-28"}, {"DepositDate", "2015-03-01"},
                                    {"CTS", "S"}, {"DisbType", "RE"}});
    RunRequest request = allBodies();
    request.bodies[Municipal].number = 2;
    request.bodies[Municipal].shownLast = 1;
    request.bodies[School].number = 3;
    request.bodies[School].shownLast = 2;

    QStringList progress;
    // Called once for each receipt or void written, with isVoid telling which kind it was.
    const RunResult result = runDistribution(request, [&](const QString &recnum, bool isVoid) {
        progress << (isVoid ? "V" : "") + recnum;
    });
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_TRUE(result.anyDistributed());
    // Seven receipts paid something; four of each body's flags are set.
    for (Body b : kAllBodies) {
        EXPECT_EQ(result.bodies[b].receipts, 4);
        EXPECT_EQ(result.bodies[b].voids, 4);
    }
    // 3 bodies times (4 receipts + 4 voids) makes 24. The first pattern paid nothing, so the first
    // county receipt is recnums[1]. After its four receipts, the fifth call is its first void.
    EXPECT_EQ(progress.size(), 24);
    EXPECT_EQ(progress.first(), recnums[1]); // county receipts first, then county voids
    EXPECT_EQ(progress[4], "V" + recnums[1]);

    for (int i = 0; i < recnums.size(); ++i) {
        const FlagCase &c = kFlagCases[i];
        expectRowsOf("TCDistribution", recnums[i], c, 1, false);
        expectRowsOf("TCVoidDistribution", recnums[i], c, -1, true);
        const QString rows = QString::fromLatin1(c.rows);
        // The source receipt and void rows are stamped with each body's number where that body got
        // a row, and left blank where it did not.
        const QString stamps = (rows.contains('C') ? QStringLiteral("201501") : QStringLiteral("      ")) + "|" +
                               (rows.contains('T') ? QStringLiteral("201502") : QStringLiteral("      ")) + "|" +
                               (rows.contains('S') ? QStringLiteral("201503") : QStringLiteral("      "));
        for (const char *table : {"TCReceipt", "TCVoidReceipt"})
            EXPECT_EQ(text(QStringLiteral("SELECT CDisbNum||'|'||TDisbNum||'|'||SDisbNum FROM %1 WHERE Recnum = ?")
                               .arg(QString::fromLatin1(table)),
                           {recnums[i]}),
                      stamps)
                << table << " " << c.flags;
    }
    // One new row per body carries the run's dates; the seeded rows stay unchanged.
    EXPECT_EQ(dump("tbl_DisbDates", "CTS, DisbNum"),
              QStringList({"DisbNum=1|DisbDate=2015-03-31|DepositDate=2015-04-01|CTS=C|DisbType=RE",
                           "DisbNum=1|DisbDate=2015-02-28|DepositDate=2015-03-01|CTS=S|DisbType=RE",
                           "DisbNum=2|DisbDate=2015-02-28|DepositDate=2015-03-01|CTS=S|DisbType=RE",
                           "DisbNum=3|DisbDate=2015-03-31|DepositDate=2015-04-01|CTS=S|DisbType=RE",
                           "DisbNum=1|DisbDate=2015-02-28|DepositDate=2015-03-01|CTS=T|DisbType=RE",
                           "DisbNum=2|DisbDate=2015-03-31|DepositDate=2015-04-01|CTS=T|DisbType=RE"}));
}

TEST_F(DistributionRun, SchoolEditionRulesKeepInstallmentsOffMunicipalRows)
{
    insertReceipt({"201503100001", " IP", "FFP"});
    RunRequest request = allBodies();
    // With municipalInstallments off, the municipal row gets zero installment amounts and blank
    // flags. The school row keeps them: Payment1 is $100 (1000000) and PenPayment3 is $105
    // (1050000).
    request.rules.municipalInstallments = false;
    ASSERT_TRUE(runDistribution(request).ok());
    EXPECT_EQ(text("SELECT Payment1||'|'||PenPayment3||'|'||Pay1Flag||Pay2Flag||Pay3Flag FROM TCDistribution "
                   "WHERE CTS = 'T'"),
              "0|0|   ");
    EXPECT_EQ(text("SELECT Payment1||'|'||PenPayment3||'|'||Pay1Flag||Pay2Flag||Pay3Flag FROM TCDistribution "
                   "WHERE CTS = 'S'"),
              "1000000|1050000|FFP");
}

TEST_F(DistributionRun, TakesReceiptsByTheDayOfEntryAndVoidsByTheDayEntered)
{
    struct Case {
        const char *recnum;
        const char *voidedOn; // null: no void
        bool receiptTaken, voidTaken;
    };
    // The day comes from the first eight digits of Recnum, since the fixture gives every receipt
    // RDate 2015-01-01. A void is taken by the day it was entered, which the fixture writes to
    // both SysDate and VDate.
    const Case cases[] = {
        {"201503310007", nullptr, true, false},       // entered on the date
        {"201504010001", nullptr, false, false},      // the day after, whatever its RDate
        {"201503010001", "2015-03-31", true, true},   // voided on the date
        {"201503020001", "2015-04-01", true, false},  // voided the day after
    };
    for (const Case &c : cases) {
        insertReceipt({c.recnum, "F  "});
        if (c.voidedOn) insertVoid({c.recnum, "F  "}, c.voidedOn);
    }
    // Already given to a county distribution: not taken again.
    insertReceipt({"201503050001", "F  "});
    // A receipt already carrying a county number is skipped and keeps that number.
    ExecuteSQL("UPDATE TCReceipt SET CDisbNum = '201401' WHERE Recnum = '201503050001'");

    RunRequest request = allBodies();
    // Only the county is run here.
    request.bodies[Municipal].ticked = request.bodies[School].ticked = false;
    ASSERT_TRUE(runDistribution(request).ok());
    for (const Case &c : cases) {
        EXPECT_EQ(count("SELECT COUNT(*) FROM TCDistribution WHERE Recnum = ?", {c.recnum}), c.receiptTaken ? 1 : 0)
            << c.recnum;
        EXPECT_EQ(count("SELECT COUNT(*) FROM TCVoidDistribution WHERE Recnum = ?", {c.recnum}), c.voidTaken ? 1 : 0)
            << c.recnum;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCDistribution WHERE Recnum = '201503050001'"), 0);
    EXPECT_EQ(text("SELECT CDisbNum FROM TCReceipt WHERE Recnum = '201503050001'"), "201401");
}

TEST_F(DistributionRun, ABodyWithNothingWritesNothingAndTheOthersGoOn)
{
    insertReceipt({"201503100001", "  F"});
    const RunResult result = runDistribution(allBodies());
    ASSERT_TRUE(result.ok());
    // Only the school flag is set, so only the school writes rows and a dates row.
    EXPECT_FALSE(result.bodies[County].distributed());
    EXPECT_FALSE(result.bodies[Municipal].distributed());
    EXPECT_TRUE(result.bodies[School].distributed());
    EXPECT_EQ(text("SELECT group_concat(CTS) FROM tbl_DisbDates"), "S");

    // Nothing left for anyone: the run produced nothing and says so.
    RunRequest request = allBodies();
    // The school's number now follows its last number, 1. County and municipal still have no last
    // number to check against, and there is nothing left to take.
    request.bodies[School] = BodyPlan{true, d(2015, 3, 31), 2, d(2015, 4, 1), 1};
    const RunResult again = runDistribution(request);
    ASSERT_TRUE(again.ok()) << again.error.toStdString();
    EXPECT_FALSE(again.anyDistributed());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_DisbDates"), 1);
}

TEST_F(DistributionRun, TheLastNumberAgainMergesIntoThatDistribution)
{
    insertReceipt({"201503100001", "FFF"});
    // The first run, up to 03/15, takes only the 03/10 receipt and numbers every body 1.
    ASSERT_TRUE(runDistribution(allBodies(1, std::nullopt, d(2015, 3, 15))).ok());
    const QStringList firstRows = dump("TCDistribution", "Recnum, CTS");

    // Seed 1 adds one cent to each fund amount of this receipt.
    insertReceipt({"201503200001", "F  "}, 1);
    insertVoid({"201503100001", "FFF"}, "2015-03-21");
    // A number equal to the shown last number, 1, merges into distribution 1 instead of starting
    // 2. The county's deposit date moves to 04/02.
    RunRequest merge = allBodies(1, 1, d(2015, 3, 31));
    merge.bodies[County].deposit = d(2015, 4, 2);
    const RunResult result = runDistribution(merge);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // The county takes the 03/20 receipt, which has flag C only, and the 03/21 void of the first
    // receipt.
    EXPECT_EQ(result.bodies[County].receipts, 1);
    EXPECT_EQ(result.bodies[County].voids, 1);

    // The earlier rows stay as they were; the new ones carry the same id.
    const QStringList rows = dump("TCDistribution", "Recnum, CTS");
    for (const QString &row : firstRows) EXPECT_TRUE(rows.contains(row));
    EXPECT_EQ(text("SELECT group_concat(DISTINCT CDisbNum) FROM TCDistribution WHERE CTS = 'C'"), "201501");
    EXPECT_EQ(text("SELECT CDisbNum FROM TCVoidDistribution WHERE CTS = 'C'"), "201501");
    // One row per body, with the new dates.
    EXPECT_EQ(text("SELECT group_concat(CTS||DisbNum||' '||DisbDate||' '||DepositDate, ';') FROM "
                   "(SELECT * FROM tbl_DisbDates ORDER BY CTS)"),
              "C1 2015-03-31 2015-04-02;S1 2015-03-31 2015-04-01;T1 2015-03-31 2015-04-01");
}

TEST_F(DistributionRun, AFailureInTheMiddleLeavesNothingDistributed)
{
    insertReceipt({"201503100001", "FFF"});
    insertReceipt({"201503100002", "FFF"}, 1);
    insertVoid({"201503100001", "FFF"}, "2015-03-20");
    const QStringList before = distributionState();
    // The school's second row is refused, after the county and municipal
    // distributions and the school's first row were written.
    ExecuteSQL("CREATE TRIGGER refuse BEFORE INSERT ON TCDistribution "
               "WHEN NEW.CTS = 'S' AND NEW.Recnum = '201503100002' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    QStringList seen;
    // Records every progress call, so the test can see how far the run got before failing.
    const RunResult result = runDistribution(allBodies(), [&](const QString &r, bool) { seen << r; });
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains("disk full")) << result.error.toStdString();
    EXPECT_FALSE(result.anyDistributed());
    // County's 2 receipts and 1 void, the municipality's same 3, and the school's first receipt
    // make 7 calls before the trigger fires.
    EXPECT_GE(seen.size(), 7); // it did get that far
    // The whole run is undone, including the stamps on the source receipts and the dates rows.
    EXPECT_EQ(distributionState(), before);
}

TEST_F(DistributionRun, RefusesWhenTheLastDistributionChangedSinceItWasShown)
{
    insertReceipt({"201503100001", "FFF"});
    insertRow("tbl_DisbDates", {{"DisbNum", 1}, {"DisbDate", "2015-02-28"}, {"DepositDate", "2015-03-01"},
                                {"CTS", "S"}, {"DisbType", "RE"}});
    // The window showed no school distribution yet.
    const QStringList before = distributionState();
    // shownLast is nullopt but the school already has number 1 in tbl_DisbDates. The run therefore
    // stops, names the body and writes nothing.
    const RunResult result = runDistribution(allBodies());
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains("School")) << result.error.toStdString();
    EXPECT_EQ(distributionState(), before);
}

TEST_F(DistributionRun, RefusesANumberThatDoesNotFollowTheLastOrPast99)
{
    insertReceipt({"201503100001", "F  "});
    // Number 100 after 99 needs a third digit that the two-digit part of the stamp does not have.
    RunRequest request = allBodies(100, 99);
    request.bodies[Municipal].ticked = request.bodies[School].ticked = false;
    insertRow("tbl_DisbDates", {{"DisbNum", 99}, {"DisbDate", "2015-02-28"}, {"DepositDate", "2015-03-01"},
                                {"CTS", "C"}, {"DisbType", "RE"}});
    EXPECT_FALSE(runDistribution(request).ok());
    // 97 neither follows 99 nor equals it to merge.
    request.bodies[County].number = 97;
    EXPECT_FALSE(runDistribution(request).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCDistribution"), 0);
}

} // namespace
