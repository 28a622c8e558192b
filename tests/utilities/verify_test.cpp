// The verification: flag repairs and their log, the three cross-checks, the
// null fills and the window that runs them all.
#include <gtest/gtest.h>

#include <QMap>
#include <QSqlQuery>
#include "db.h"
#include "testdb.h"
#include "verifycolumns.h"
#include "verifyengine.h"
#include "void_engine.h"

using testdb::Columns;
using testdb::insertRow;

namespace {

struct Recorder : VerifyObserver {
    QMap<VerifyCounter, int> counts;
    QList<VerifyLogEntry> log;
    QStringList messages;
    void advance(VerifyCounter c) override { ++counts[c]; }
    void repaired(const VerifyLogEntry &e) override { log << e; }
    void mismatch(const QString &text, const QString &, MsgIcon) override { messages << text; }
};

class VerifyDb : public ::testing::Test {
protected:
    VerifyDb()
    {
        insertRow("tbl_District", {{"District", "12"}, {"Ward", "3"}});
        insertRow("tbl_Twpboro", {{"District", "12"}, {"Ward", "3"}, {"Twpboro", "ELM"}, {"BTFlag", "B"}});
        insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2015"}});
    }
    static void bill(const QString &no, Columns more = {})
    {
        Columns c = {{"District", "12"}, {"Ward", "3"}, {"BillNo", no}, {"Control", no.trimmed()},
                     {"Name", "OWNER " + no.trimmed()}};
        for (auto &m : more) c.push_back(std::move(m));
        insertRow("TCMaster", c);
    }
    static void receipt(const QString &recnum, const QString &no, Columns more = {})
    {
        Columns c = {{"Recnum", recnum}, {"BillNo", no}};
        for (auto &m : more) c.push_back(std::move(m));
        insertRow("TCReceipt", c);
    }
    static QString flags(const QString &no)
    {
        QSqlQuery q = runQuery("SELECT AdjFlag || CAddrFlag || CPayFlag || TPayFlag || SPayFlag FROM TCMaster "
                               "WHERE BillNo = ?",
                               {no});
        return q.next() ? q.value(0).toString() : QString();
    }
    // How often the adjusted-amounts message was shown for a bill.
    static qsizetype adjustedMessages(const Recorder &r, const QString &bill)
    {
        return r.messages.count("RE Receipts for Bill # " + bill + " do not match adjusted amounts. Call Support.");
    }
    Recorder run()
    {
        Recorder r;
        runRepairsAndCrossChecks(r);
        return r;
    }
    testdb::TestDatabase db;
};

TEST(VerifyLog, EntriesAndMunicipalityWord)
{
    EXPECT_EQ(voiding::municipalityWord("T"), "Township");
    EXPECT_EQ(voiding::municipalityWord("B"), "Borough");
    EXPECT_EQ(voiding::municipalityWord(" "), "City");
    EXPECT_EQ(voiding::municipalityWord("C"), "City");
    // Entry A starts "Bill # ", F "Real Estate Bill # ": the bill number as stored.
    EXPECT_EQ(verifyLogEntry('A', "  123", "City"),
              (VerifyLogEntry{"Bill #   123 has an incomplete ADJUSTMENT.", "Status: REPAIRED",
                              "Action required by user: Re-enter the adjustment."}));
    EXPECT_EQ(verifyLogEntry('F', "  123", "City").line1, "Real Estate Bill #   123 has an incomplete ADJUSTMENT.");
    EXPECT_EQ(verifyLogEntry('D', "    7", "Borough"),
              (VerifyLogEntry{"Real Estate Bill #     7 has an incomplete BOROUGH RECEIPT.", "Status: REPAIRED",
                              "Action required by user: Re-enter the borough receipt."}));
}

TEST_F(VerifyDb, BillsPassRepairsOnlyFlagsWithoutTheirRows)
{
    bill("    1", {{"AdjFlag", "A"}});                          // no version: repaired
    bill("    2", {{"AdjFlag", "A"}});                          // has its version
    insertRow("TCAdjust", {{"BillNo", "    2"}, {"AdjNo", 1}, {"AdjFlag", "A"}});
    bill("    3", {{"CAddrFlag", "A"}});                        // no address row: repaired
    bill("    4", {{"CPayFlag", "F"}, {"TPayFlag", "D"}});      // no receipt at all
    bill("    5", {{"CPayFlag", "X"}, {"TPayFlag", "X"}});      // exonerated, never repaired
    bill("    6", {{"CPayFlag", "D"}, {"SPayFlag", "I"}});      // the receipt paid the county only
    receipt("201501010001", "    6", {{"CPayFlag", "D"}, {"SPayFlag", " "}, {"County", 1000000}});
    bill("    7");
    const Recorder r = run();

    EXPECT_EQ(flags("    1"), "     ");
    EXPECT_EQ(flags("    2"), "A    ");
    EXPECT_EQ(flags("    3"), "     ");
    EXPECT_EQ(flags("    4"), "     ");
    EXPECT_EQ(flags("    5"), "  XX ");
    EXPECT_EQ(flags("    6"), "  D  ");
    const QMap<VerifyCounter, int> expected = {
        {VerifyCounter::Bills, 7},    {VerifyCounter::Adjustments, 2},  {VerifyCounter::AdjCorrected, 1},
        {VerifyCounter::Addresses, 1}, {VerifyCounter::AddrCorrected, 1}, {VerifyCounter::Receipts, 3},
        {VerifyCounter::RecCorrected, 3}, {VerifyCounter::Receipts2, 1}, {VerifyCounter::Adjustments2, 1},
        {VerifyCounter::Distributions, 1}};
    EXPECT_EQ(r.counts, expected);
    QStringList first;
    for (const VerifyLogEntry &e : r.log) first << e.line1;
    EXPECT_EQ(first, QStringList({"Bill #     1 has an incomplete ADJUSTMENT.",
                                  "Real Estate Bill #     3 has an incomplete ADDRESS CHANGE.",
                                  "Real Estate Bill #     4 has an incomplete COUNTY RECEIPT.",
                                  "Real Estate Bill #     4 has an incomplete BOROUGH RECEIPT.",
                                  "Real Estate Bill #     6 has an incomplete SCHOOL RECEIPT."}));
    EXPECT_TRUE(r.messages.isEmpty());
}

TEST_F(VerifyDb, ReceiptsCrossCheckFollowsStandingAndVoidedReceipts)
{
    // Each bill: its county receipts in order (S standing, V voided, Z a
    // receipt that paid no tax: a refund or overage on a bill already paid,
    // which keeps its flags) and its flag.
    const struct {
        const char *bill, *sequence, *flag;
        int messages;
    } cases[] = {
        {"   11", "S", " ", 1},  {"   12", "V", "F", 0},  {"   13", "SS", "F", 2},  {"   14", "SV", "F", 0},
        {"   15", "SV", " ", 2}, {"   16", "VS", "F", 0}, {"   17", "SZ", "F", 0},  {"   18", "SZZ", "F", 0},
        {"   19", "SZS", "F", 2}, {"   20", "Z", " ", 0},
    };
    int n = 0, paying = 0;
    for (const auto &c : cases) {
        bill(c.bill, {{"CPayFlag", c.flag}});
        for (const char *s = c.sequence; *s; ++s) {
            const QString recnum = QStringLiteral("20150101%1").arg(++n, 4, 10, QLatin1Char('0'));
            Columns amounts = {{"CPayFlag", "F"}, {"TPayFlag", "F"}};
            if (*s != 'Z') {
                amounts.push_back({"County", 1000000});
                ++paying;
            }
            receipt(recnum, c.bill, amounts);
            if (*s == 'V') insertRow("TCVoidReceipt", {{"Recnum", recnum}, {"BillNo", c.bill}});
        }
    }
    const Recorder r = run();
    for (const auto &c : cases)
        EXPECT_EQ(r.messages.count("Receipts for Bill # " + QString(c.bill) + " do not match. Call Support."),
                  c.messages)
            << c.bill;
    EXPECT_EQ(r.counts.value(VerifyCounter::Receipts2), paying);
}

TEST_F(VerifyDb, AdjustmentsCrossCheckDeletesUnflaggedRowsAndComparesTheLatestReceipt)
{
    bill("   21"); // three versions, no flag
    for (int adj = 1; adj <= 3; ++adj) insertRow("TCAdjust", {{"BillNo", "   21"}, {"AdjNo", adj}});
    bill("   22", {{"AdjFlag", "A"}, {"CPayFlag", "F"}});
    insertRow("TCAdjust", {{"BillNo", "   22"}, {"AdjNo", 1}, {"County", 1000000}});
    insertRow("TCAdjust", {{"BillNo", "   22"}, {"AdjNo", 2}, {"County", 1200000}, {"Twp", 50}});
    receipt("201501010001", "   22", {{"CPayFlag", "F"}, {"County", 1000000}, {"Twp", 70}});
    bill("   23", {{"AdjFlag", "A"}, {"CPayFlag", "F"}}); // agrees on every compared column
    insertRow("TCAdjust", {{"BillNo", "   23"}, {"AdjNo", 1}, {"County", 500}, {"Twp", 1}});
    receipt("201501010002", "   23", {{"CPayFlag", "F"}, {"County", 500}, {"Twp", 9}});
    insertRow("TCAdjust", {{"BillNo", "   99"}, {"AdjNo", 1}}); // a bill not on file keeps its row

    const Recorder r = run();
    EXPECT_EQ(scalar("SELECT count(*) FROM TCAdjust WHERE BillNo = '   21'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM TCAdjust WHERE BillNo = '   99'").toInt(), 1);
    EXPECT_EQ(r.log.size(), 3);
    for (const VerifyLogEntry &e : r.log) EXPECT_EQ(e, verifyLogEntry('F', "   21", "Borough"));
    EXPECT_EQ(r.counts.value(VerifyCounter::Adjustments2), 7);
    EXPECT_EQ(r.counts.value(VerifyCounter::AdjCorrected2), 3);
    // Once per version row of bill 22; the blank municipal flag keeps Twp out of it.
    EXPECT_EQ(r.messages, QStringList(2, "RE Receipts for Bill #    22 do not match adjusted amounts. Call Support."));
}

// A version equal to the bill as billed, paid with the county part and
// installments on one receipt: the installments' body (municipal in the main
// edition, school in the school edition) is compared with the installments the
// receipt paid, with their penalty where late. A later receipt that paid no
// tax (a refund or an overage on a bill already paid) is passed over.
TEST_F(VerifyDb, AdjustmentsCrossCheckComparesAnInstallmentReceiptWithTheInstallmentsItPaid)
{
    const struct {
        const char *bill, *flag, *face, *installments;
        qint64 faceBooked, penaltyBooked;
        int messages;
    } cases[] = {
        {"   41", "TPayFlag", "Twp", "F  ", 1000, 0, 0},
        {"   42", "TPayFlag", "Twp", "P  ", 1000, 100, 0},
        {"   43", "TPayFlag", "Twp", "FF ", 2000, 0, 0},
        {"   44", "SPayFlag", "School", "F  ", 1000, 0, 0},
        {"   45", "SPayFlag", "School", "PF ", 2000, 100, 0},
        {"   46", "TPayFlag", "Twp", "F  ", 3000, 0, 1},    // the whole face booked for one installment
        {"   47", "SPayFlag", "School", "P  ", 1000, 0, 1}, // a late one without its penalty
        {"   48", "TPayFlag", "Twp", "P  ", 1000, 90, 1},   // a penalty the version does not size
    };
    int n = 0;
    for (const auto &c : cases) {
        bill(c.bill, {{"AdjFlag", "A"}, {"CPayFlag", "D"}, {c.flag, "I"}});
        insertRow("TCAdjust", {{"BillNo", c.bill}, {"AdjNo", 1}, {"County", 1000}, {"Twp", 3000}, {"School", 3000},
                               {"Payment1", 1000}, {"Payment2", 1000}, {"Payment3", 1000}, {"PenPayment1", 1100},
                               {"PenPayment2", 1100}, {"PenPayment3", 1100}});
        Columns r = {{"CPayFlag", "D"}, {"County", 1000}, {c.flag, "I"}, {c.face, c.faceBooked},
                     {QStringLiteral("P") + QLatin1String(c.face), c.penaltyBooked}};
        for (int k = 0; k < 3; ++k) {
            const QString flag = QString(QLatin1Char(c.installments[k])).trimmed();
            r.push_back({QStringLiteral("Pay%1Flag").arg(k + 1), flag.isEmpty() ? QStringLiteral(" ") : flag});
            if (!flag.isEmpty()) {
                r.push_back({QStringLiteral("Payment%1").arg(k + 1), 1000});
                r.push_back({QStringLiteral("PenPayment%1").arg(k + 1), flag == "P" ? 100 : 0});
            }
        }
        receipt(QStringLiteral("20150101%1").arg(++n, 4, 10, QLatin1Char('0')), c.bill, r);
    }
    // Paid whole and agreeing, then a refund on the paid bill that keeps the flags.
    bill("   49", {{"AdjFlag", "A"}, {"CPayFlag", "F"}, {"TPayFlag", "F"}});
    insertRow("TCAdjust", {{"BillNo", "   49"}, {"AdjNo", 1}, {"County", 1000}, {"Twp", 3000}});
    receipt("201501020001", "   49", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"County", 1000}, {"Twp", 3000}});
    receipt("201501020002", "   49", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"Refund", 5000}});

    const Recorder r = run();
    for (const auto &c : cases)
        EXPECT_EQ(adjustedMessages(r, c.bill), c.messages) << c.bill;
    EXPECT_FALSE(r.messages.join('\n').contains("   49"));
}

// A bill paid whole, its version then changed: what the receipt paid, less
// the paid refunds recorded for the bill since, is what the version asks.
TEST_F(VerifyDb, AdjustmentsCrossCheckNetsThePaidRefundsRecorded)
{
    const struct {
        const char *bill, *what;
        qint64 version;                 // County of the version; the receipt paid 2,515,900
        std::vector<qint64> refunds;    // County of each refund, against the paying receipt
        int messages;
    } cases[] = {
        {"   51", "lowered, its refund recorded", 100000, {2415900}, 0},
        {"   52", "lowered twice, a refund each time", 100000, {1515900, 900000}, 0},
        {"   53", "lowered, the refund window closed", 100000, {}, 1},
        {"   54", "lowered again with no second refund", 100000, {1515900}, 1},
        {"   55", "raised above what was paid", 3000000, {}, 1},
        {"   56", "unchanged", 2515900, {}, 0},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString recnum = QStringLiteral("20150101%1").arg(++n, 4, 10, QLatin1Char('0'));
        bill(c.bill, {{"AdjFlag", "A"}, {"CPayFlag", "D"}});
        insertRow("TCAdjust", {{"BillNo", c.bill}, {"AdjNo", 1}, {"County", c.version}, {"Twp", 5000}});
        receipt(recnum, c.bill, {{"CPayFlag", "D"}, {"County", 2515900}, {"DCounty", -50300}, {"Twp", 5000}});
        int id = 0;
        for (qint64 r : c.refunds)
            insertRow("TCRefundPaid", {{"BillNo", c.bill}, {"RecNum", recnum}, {"RecNumID", ++id}, {"County", r},
                                       {"Refund", r}});
    }
    // A refund booked against a receipt since voided: the county paid
    // again at the new amount holds no refunded money.
    bill("   57", {{"AdjFlag", "A"}, {"CPayFlag", "F"}});
    insertRow("TCAdjust", {{"BillNo", "   57"}, {"AdjNo", 1}, {"County", 100000}});
    receipt("201501020001", "   57", {{"CPayFlag", "F"}, {"County", 2515900}});
    insertRow("TCRefundPaid", {{"BillNo", "   57"}, {"RecNum", "201501020001"}, {"RecNumID", 1}, {"County", 2415900}});
    insertRow("TCVoidReceipt", {{"Recnum", "201501020001"}, {"BillNo", "   57"}});
    receipt("201501030001", "   57", {{"CPayFlag", "F"}, {"County", 100000}});

    const Recorder r = run();
    for (const auto &c : cases)
        EXPECT_EQ(adjustedMessages(r, c.bill), c.messages) << c.what;
    EXPECT_FALSE(r.messages.join('\n').contains("   57"));
}

// The body paid by installments (municipal in the main edition, school in the
// school edition), its version lowered after a payment: a bill partly paid
// keeps its paid installments; one paid whole shares the new total afresh.
// What the standing receipts hold less the refunds recorded must not be above
// the version's total, and once all three are paid, must be that total.
TEST_F(VerifyDb, AdjustmentsCrossCheckNetsRefundsOfInstallments)
{
    const struct {
        const char *bill, *flag, *face, *what;
        int paid;                 // installments paid, one receipt each, 1000 apiece
        qint64 total, third;      // the version's total and each of its installments
        qint64 refund;
        int messages;
    } cases[] = {
        {"   61", "TPayFlag", "Twp", "partly paid, lowered below it, refunded", 1, 600, 1000, 400, 0},
        {"   62", "TPayFlag", "Twp", "partly paid, lowered below it, no refund", 1, 600, 1000, 0, 1},
        {"   63", "SPayFlag", "School", "partly paid, lowered not below it", 1, 1500, 1000, 0, 0},
        {"   64", "SPayFlag", "School", "all paid, lowered, refunded", 3, 600, 200, 2400, 0},
        {"   65", "TPayFlag", "Twp", "all paid, lowered, refunded", 3, 600, 200, 2400, 0},
        {"   66", "SPayFlag", "School", "all paid, lowered, no refund", 3, 600, 200, 0, 1},
        {"   67", "TPayFlag", "Twp", "all paid, raised", 3, 4500, 1500, 0, 1},
        {"   68", "SPayFlag", "School", "all paid, unchanged", 3, 3000, 1000, 0, 0},
    };
    int n = 0;
    for (const auto &c : cases) {
        bill(c.bill, {{"AdjFlag", "A"}, {"CPayFlag", "F"}, {c.flag, "I"}});
        // The paid installments keep 1000 on a bill partly paid.
        const qint64 unpaid = c.paid == 1 ? std::max<qint64>(0, (c.total + c.refund - 1000) / 2) : c.third;
        const qint64 first = c.paid == 1 ? 1000 : c.third;
        insertRow("TCAdjust", {{"BillNo", c.bill}, {"AdjNo", 1}, {"County", 700}, {c.face, c.total},
                               {"Payment1", first}, {"Payment2", unpaid}, {"Payment3", unpaid},
                               {"PenPayment1", first}, {"PenPayment2", unpaid}, {"PenPayment3", unpaid}});
        QString last;
        for (int k = 1; k <= c.paid; ++k) {
            last = QStringLiteral("20150101%1").arg(++n, 4, 10, QLatin1Char('0'));
            Columns r = {{c.flag, "I"}, {c.face, 1000}, {QStringLiteral("Payment%1").arg(k), 1000},
                         {QStringLiteral("Pay%1Flag").arg(k), "F"}};
            // The county part rides on the first.
            if (k == 1) {
                r.push_back({"CPayFlag", "F"});
                r.push_back({"County", 700});
            }
            receipt(last, c.bill, r);
        }
        if (c.refund)
            insertRow("TCRefundPaid", {{"BillNo", c.bill}, {"RecNum", last}, {"RecNumID", 1}, {c.face, c.refund}});
    }

    const Recorder r = run();
    for (const auto &c : cases)
        EXPECT_EQ(adjustedMessages(r, c.bill), c.messages) << c.bill << ' ' << c.what;
}

TEST_F(VerifyDb, DistributionsCrossCheckComparesTheFirstRowsBody)
{
    bill("   31", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}});
    const Columns paid = {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}, {"County", 100}, {"School", 300}};
    auto with = [](Columns c, Columns more) {
        for (auto &m : more) c.push_back(std::move(m));
        return c;
    };
    receipt("201501010001", "   31", with(paid, {{"TDisbNum", "000001"}})); // no distribution row
    receipt("201501010002", "   31", with(paid, {{"SDisbNum", "000001"}})); // school row agrees, county differs
    insertRow("TCDistribution", {{"CTS", "S"}, {"Recnum", "201501010002"}, {"SPayFlag", "F"}, {"School", 300}, {"County", 1}});
    insertRow("TCDistribution", {{"CTS", "C"}, {"Recnum", "201501010002"}, {"CPayFlag", "F"}, {"County", 999}});
    receipt("201501010003", "   31", with(paid, {{"CDisbNum", "000002"}})); // county row differs
    insertRow("TCDistribution", {{"CTS", "C"}, {"Recnum", "201501010003"}, {"CPayFlag", "F"}, {"County", 101}});
    receipt("201501010004", "   31", paid); // not distributed

    const Recorder r = run();
    EXPECT_EQ(r.messages.filter("istribution"),
              QStringList({"Real Estate Distribution Record for Receipt # 201501010001 can not be found in the "
                           "Distribution File. Call Support.",
                           "RE Receipts for Bill #    31 do not match distribution amounts. Call Support."}));
    EXPECT_EQ(r.counts.value(VerifyCounter::Distributions), 4);
}

TEST(VerifyColumns, RulesByTypeAndSkippedNames)
{
    const struct {
        const char *type;
        bool notNull, hasDefault;
        NullFill fill;
    } cases[] = {
        {"TEXT", false, true, NullFill::EmptyText},
        {"TEXT", false, false, NullFill::None}, // a date
        {"INTEGER", false, false, NullFill::Zero},
        {"REAL", false, true, NullFill::Zero},
        {"INTEGER", true, true, NullFill::None},
        {"BLOB", false, false, NullFill::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(columnNullFill("T", "C", c.type, c.notNull, c.hasDefault), c.fill) << c.type << c.notNull;
    for (const char *t : {"MSysObjects", "xmsysx", "sqlite_sequence"}) EXPECT_TRUE(skippedTable(t)) << t;
    EXPECT_FALSE(skippedTable("TCMaster"));
    for (const char *c : {"s_GUID", "AS_OF", "Gen_Notes", "xGEN_y"}) EXPECT_TRUE(skippedColumn(c)) << c;
    for (const char *c : {"Sch1Face", "SPayFlag", "Name"}) EXPECT_FALSE(skippedColumn(c)) << c;
}

TEST_F(VerifyDb, NullFillsTextAndNumbersOnceAndKeepsDates)
{
    bill("   41");
    ExecuteSQL("UPDATE TCMaster SET Name = NULL, CPayFlag = NULL");
    receipt("201501010001", "   41", {{"Payor", QVariant()}, {"VDate", QVariant()}});
    ExecuteSQL("CREATE TABLE Extra (Amount INTEGER, Gen_Note TEXT DEFAULT '', Note TEXT DEFAULT '')");
    ExecuteSQL("CREATE TABLE MSysKeep (Note TEXT DEFAULT '')");
    ExecuteSQL("INSERT INTO Extra VALUES (NULL, NULL, NULL)");
    ExecuteSQL("INSERT INTO MSysKeep VALUES (NULL)");
    Recorder r;
    QString error;
    ASSERT_TRUE(normaliseColumns(r, &error)) << error.toStdString();
    EXPECT_EQ(scalar("SELECT Name || '|' || CPayFlag FROM TCMaster").toString(), "|");
    EXPECT_EQ(scalar("SELECT Payor FROM TCReceipt").toString(), "");
    EXPECT_TRUE(scalar("SELECT VDate IS NULL FROM TCReceipt").toBool());
    EXPECT_EQ(scalar("SELECT Amount || '|' || (Gen_Note IS NULL) || '|' || Note FROM Extra").toString(), "0|1|");
    EXPECT_TRUE(scalar("SELECT Note IS NULL FROM MSysKeep").toBool());
    EXPECT_GT(r.counts.value(VerifyCounter::Tables), 10);
    EXPECT_GT(r.counts.value(VerifyCounter::Columns), r.counts.value(VerifyCounter::Tables));

    // A fill the database refuses: the run stops and no fill of it stays.
    ExecuteSQL("UPDATE TCMaster SET Name = NULL");
    ExecuteSQL("CREATE TRIGGER refuse BEFORE UPDATE ON Extra BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ExecuteSQL("INSERT INTO Extra VALUES (NULL, '', '')");
    EXPECT_FALSE(normaliseColumns(r, &error));
    EXPECT_TRUE(error.contains("refused"));
    EXPECT_TRUE(scalar("SELECT Name IS NULL FROM TCMaster").toBool());
}

} // namespace
