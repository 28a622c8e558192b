// A sample year with a year of activity: month after month, the report's
// balances join up, and the last one is what is left to collect.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "act169_figures.h"
#include "act169_page1.h"
#include "act169_year.h"
#include "db.h"
#include "sampledb.h"

using namespace act169;

inline void PrintTo(const Money &m, std::ostream *os) { *os << m.toPlain().toStdString(); }

namespace {

// Line 1 and line 7 of a body's page, columns A and B together.
struct Balances {
    Money beginning, end;
};

Balances balances(const ReportFigures &f, Body body)
{
    const std::vector<Page1Line> lines = page1Lines(f, body, QStringLiteral("M"));
    const auto ab = [](const Page1Line &l) { return l.amounts[0].value_or(Money()) + l.amounts[1].value_or(Money()); };
    return {ab(lines[0]), ab(lines[9])};
}

// Independently: every taxable bill at its latest version, less every face
// amount distributed to the body.
Money leftToCollect(Body body)
{
    const FundRange r = fundsOf(body);
    static const char *const parts[] = {"County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face",
                                        "School", "Sch1Face"};
    QStringList current, face;
    for (int f = r.first; f < r.first + r.count; ++f) {
        current << QStringLiteral("coalesce((SELECT a.%1 FROM TCAdjust a WHERE a.BillNo = m.BillNo AND a.AdjFlag <> 'X' "
                                  "ORDER BY a.AdjNo DESC LIMIT 1), m.%1)")
                       .arg(QLatin1String(parts[f]));
        face << QLatin1String(parts[f]);
    }
    const QString id = QLatin1String(body == Body::County ? "CDisbNum"
                                                                     : body == Body::Municipal ? "TDisbNum"
                                                                                                : "SDisbNum");
    const Money levy = Money::fromDb(scalar(
        QStringLiteral("SELECT sum(%1) FROM TCMaster m WHERE m.BillNo NOT LIKE 'X%'").arg(current.join(" + "))));
    Money collected;
    for (const char *table : {"TCDistribution", "TCVoidDistribution"})
        collected += Money::fromDb(scalar(QStringLiteral("SELECT sum(%1) FROM %2 WHERE %3 LIKE '2015%'")
                                              .arg(face.join(" + "), QLatin1String(table), id)));
    return levy - collected;
}

} // namespace

TEST(Act169Year, EachMonthBeginsWhereTheLastEndedAndTheYearEndsAtWhatIsLeftToCollect)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("year.db");
    sampledb::SampleOptions options;
    options.bills = 400;
    options.paidFraction = 0.8;
    ASSERT_TRUE(sampledb::generate(path, options));
    ASSERT_TRUE(DbConnection::openFile(path));
    act169test::addYearOfActivity();

    std::vector<ReportFigures> months; // February to December, then January
    for (int m : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1})
        months.push_back(computeFigures(reportMonth(m, "2015"), "2015"));
    for (Body body : {Body::County, Body::Municipal, Body::School}) {
        for (size_t i = 0; i + 1 < months.size(); ++i)
            EXPECT_EQ(balances(months[i], body).end, balances(months[i + 1], body).beginning)
                << "body " << static_cast<int>(body) << " month " << i + 2;
        EXPECT_EQ(balances(months.back(), body).end, leftToCollect(body)) << "body " << static_cast<int>(body);
    }
    // The year had remittances, changes and voids to reconcile.
    EXPECT_FALSE(months[3].remittances[2].entries.empty());
    int voids = 0;
    for (const ReportFigures &m : months)
        for (const auto &r : m.remittances) voids += r.voidCount;
    EXPECT_GT(voids, 0);
    DbConnection::close();
}
