// A generated year of bills with a season of receipts, everything then
// distributed: each edition's sample must hang together as the program's own
// writing would leave it. Every paid flag has its money; the receipts, the
// distributions and the summary's pages agree to the cent for every tax; and
// Verify finds nothing to repair or report.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <map>
#include "billrow.h"
#include "db.h"
#include "distribution_engine.h"
#include "fundamounts.h"
#include "payment_engine.h"
#include "sampledb.h"
#include "startup.h"
#include "summary_figures.h"
#include "summary_read.h"
#include "verifyengine.h"

static void PrintTo(const Money &v, std::ostream *os) { *os << v.toPlain().toStdString(); }

namespace {

const char *const kFundNames[] = {"County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face"};
// The taxing body of each fund: C, T or S.
const char kBodyOfFund[] = {'C', 'C', 'C', 'T', 'T', 'T', 'T', 'S', 'S'};

// Face, discount and penalty of each fund, summed.
struct FundSums {
    std::array<Money, 9> face{}, discount{}, penalty{};
    Money total(int f) const { return face[size_t(f)] + discount[size_t(f)] + penalty[size_t(f)]; }
};

FundSums sumsOf(const QString &table, const QString &where = QStringLiteral("1"))
{
    QStringList columns;
    for (const char *f : kFundNames)
        columns << QStringLiteral("sum(%1), sum(D%1), sum(P%1)").arg(QLatin1String(f));
    QSqlQuery q = runQuery(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(", "), table, where));
    FundSums s;
    if (q.next())
        for (int f = 0; f < 9; ++f) {
            s.face[size_t(f)] = Money::fromDb(q.value(3 * f));
            s.discount[size_t(f)] = Money::fromDb(q.value(3 * f + 1));
            s.penalty[size_t(f)] = Money::fromDb(q.value(3 * f + 2));
        }
    return s;
}

// What a verification reports: repairs and disagreements alike.
struct Reports : VerifyObserver {
    QStringList seen;
    void repaired(const VerifyLogEntry &e) override { seen << e.line1 + ' ' + e.line2 + ' ' + e.line3; }
    void mismatch(const QString &text, const QString &, MsgIcon) override { seen << text; }
};

class PaidYear : public ::testing::TestWithParam<Edition> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("year.db"));
        QString error;
        ASSERT_TRUE(sampledb::generate(path, sampledb::SampleOptions{2000, 0.9, GetParam()}, &error))
            << error.toStdString();
        ASSERT_TRUE(DbConnection::openFile(path, &error)) << error.toStdString();
        upgradeReceiptTables(GetParam());
    }
    void TearDown() override { DbConnection::close(); }

    // Every receipt and void of the season, to every body, in one run.
    void distributeEverything()
    {
        using namespace distribution;
        RunRequest r;
        r.taxYear = QStringLiteral("2015");
        for (BodyPlan &p : r.bodies) p = BodyPlan{true, QDate(2016, 3, 31), 1, QDate(2016, 4, 1), std::nullopt};
        r.rules.municipalInstallments = GetParam() == Edition::Main;
        const RunResult result = runDistribution(r);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCReceipt WHERE CDisbNum = '      ' AND CPayFlag <> ' ' "
                                        "OR TDisbNum = '      ' AND TPayFlag <> ' ' OR SDisbNum = '      ' AND SPayFlag <> ' '"))
                      .toInt(),
                  0);
    }

    QTemporaryDir dir_;
};

// A flag of D, F or P stands for the body's whole amount at that period, an
// 'I' for the installments whose own flags are set: the standing receipts of
// the bill hold exactly that money.
TEST_P(PaidYear, EveryPaidFlagHasItsMoney)
{
    using namespace payment;
    const Body installmentBody = editionRules(GetParam()).installmentBody;
    std::map<QString, std::array<Money, 3>> paid;           // bill: money of C, T, S on standing receipts
    std::map<QString, std::array<Money, 3>> installments;   // bill: Payment1..3 with their penalties
    QStringList sums;
    for (int f = 0; f < 9; ++f) sums << QStringLiteral("%1 + D%1 + P%1").arg(QLatin1String(kFundNames[f]));
    QSqlQuery r = runQuery(QStringLiteral("SELECT BillNo, %1, %2, %3, Payment1 + PenPayment1, Payment2 + PenPayment2, "
                                          "Payment3 + PenPayment3 FROM TCReceipt WHERE VDate IS NULL")
                               .arg(sums.mid(0, 3).join('+'), sums.mid(3, 4).join('+'), sums.mid(7, 2).join('+')));
    while (r.next()) {
        for (int b = 0; b < 3; ++b) paid[r.value(0).toString()][size_t(b)] += Money::fromDb(r.value(1 + b));
        for (int n = 0; n < 3; ++n) installments[r.value(0).toString()][size_t(n)] += Money::fromDb(r.value(4 + n));
    }

    int checked = 0, byInstallments = 0;
    QSqlQuery q = runQuery(QStringLiteral("SELECT BillNo FROM TCMaster WHERE CPayFlag <> 'X' ORDER BY BillNo"));
    QStringList bills;
    while (q.next()) bills << q.value(0).toString();
    for (const QString &billNo : bills) {
        const BillLookupResult found = CurrentBillRow(billNo);
        ASSERT_TRUE(found.found()) << billNo.toStdString();
        const BillForPayment bill = billForPayment(found.row);
        const std::array<QString, 3> flags = {bill.cPayFlag, bill.tPayFlag, bill.sPayFlag};
        for (int b = 0; b < 3; ++b) {
            const QString &flag = flags[size_t(b)];
            Money expected;
            if (flag == QLatin1String("I")) {
                ASSERT_EQ(b, int(installmentBody)) << billNo.toStdString();
                ++byInstallments;
                for (int n = 0; n < 3; ++n) {
                    const QString &f = bill.instFlag[size_t(n)];
                    if (f == QLatin1String("F")) expected += bill.installment[size_t(n)];
                    else if (f == QLatin1String("P")) expected += lateInstallment(bill, n);
                    EXPECT_EQ(installments[billNo][size_t(n)],
                              f == QLatin1String("F") ? bill.installment[size_t(n)]
                              : f == QLatin1String("P") ? lateInstallment(bill, n) : Money())
                        << billNo.toStdString() << " installment " << n + 1;
                }
            } else if (!flag.isEmpty()) {
                PayPeriods periods{flag.at(0), flag.at(0), flag.at(0)};
                expected = amountsDue(bill.amounts, periods).bodyTotal[size_t(b)];
            }
            EXPECT_EQ(paid[billNo][size_t(b)], expected) << billNo.toStdString() << " body " << b << " flag " << flag.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 5000);
    EXPECT_GT(byInstallments, 20);
}

// Each tax three ways: the receipts less their voids, the distribution rows of
// its body, and its page of the summary report (the library aside, which the
// summary does not print). Nothing is left undisbursed.
TEST_P(PaidYear, ReceiptsDistributionsAndTheSummaryAgreeForEveryTax)
{
    distributeEverything();
    const FundSums receipts = sumsOf(QStringLiteral("TCReceipt"));
    const FundSums voids = sumsOf(QStringLiteral("TCVoidReceipt"));
    std::map<char, FundSums> distributed, voidDistributed;
    for (char body : {'C', 'T', 'S'}) {
        distributed[body] = sumsOf(QStringLiteral("TCDistribution"), QStringLiteral("CTS = '%1'").arg(QLatin1Char(body)));
        voidDistributed[body] =
            sumsOf(QStringLiteral("TCVoidDistribution"), QStringLiteral("CTS = '%1'").arg(QLatin1Char(body)));
    }
    for (int f = 0; f < 9; ++f) {
        SCOPED_TRACE(kFundNames[f]);
        const char body = kBodyOfFund[f];
        EXPECT_EQ(receipts.total(f) + voids.total(f), distributed[body].total(f) + voidDistributed[body].total(f));
        EXPECT_EQ(receipts.face[size_t(f)] + voids.face[size_t(f)],
                  distributed[body].face[size_t(f)] + voidDistributed[body].face[size_t(f)]);
    }

    const summary::SummaryData data = summary::readSummaryData();
    int pages = 0;
    for (const summary::SummaryPage &page : summary::pagesOf(data.labels)) {
        SCOPED_TRACE(page.label.toStdString());
        const summary::PageFigures p = summary::pageFigures(data, page);
        const int f = int(page.fund);
        const char body = kBodyOfFund[f];
        const Money collected = receipts.total(f) + voids.total(f);
        EXPECT_EQ(p.netReceipts.face + p.netReceipts.discount + p.netReceipts.penalty, collected);
        EXPECT_EQ(p.netDisbursed.face + p.netDisbursed.discount + p.netDisbursed.penalty,
                  distributed[body].total(f) + voidDistributed[body].total(f));
        EXPECT_EQ(p.netReceipts.face, receipts.face[size_t(f)] + voids.face[size_t(f)]);
        EXPECT_EQ(p.undisbursedCount, 0);
        EXPECT_EQ(p.undisbursedFace, Money());
        ++pages;
    }
    EXPECT_GE(pages, 6);
}

TEST_P(PaidYear, VerifyFindsNothingToRepairOrReport)
{
    distributeEverything();
    Reports reports;
    runRepairsAndCrossChecks(reports);
    EXPECT_EQ(reports.seen.size(), 0) << reports.seen.mid(0, 10).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothEditions, PaidYear, ::testing::Values(Edition::Main, Edition::School),
                         [](const ::testing::TestParamInfo<Edition> &i) {
                             return i.param == Edition::School ? std::string("School") : std::string("Main");
                         });

} // namespace
