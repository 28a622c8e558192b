// The deposit slip's runs of checks, cash apart, voided receipts left out.
#include <gtest/gtest.h>
#include <QFontMetricsF>
#include "collisions.h"
#include "depositslip.h"
#include "printsurface.h"

using namespace depositslip;

namespace {

// Checks depositslip::group, which folds receipts into a Slip of lines, totals, an item count and
// ordered drawing steps, and depositslip::draw, which lays a Slip out on a recording surface. In
// the cases, each run of consecutive receipts with the same check text becomes one line. Texts are
// compared after trimming outer blanks but with letter case kept, and each line takes the last
// receipt's text, the last payor and the run's sum. Receipts whose trimmed text is "CASH" add to
// the cash total and end a run. Voided receipts add to no total and affect no run, but each
// receipt, voided or not, still gets a PageCheck step.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

Receipt r(const char *check, const char *amount, const char *payor = "P", bool voided = false)
{
    return {QString::fromLatin1(check), QString::fromLatin1(payor), m(amount), voided};
}
Receipt v(const char *check, const char *amount) { return r(check, amount, "V", true); }

QString linesOf(const Slip &s)
{
    QStringList out;
    // toPlain drops trailing zeros: 200.50 prints as "200.5" and 100 as "100".
    for (const Line &l : s.lines) out << l.checkNum + '|' + l.payor + '|' + l.amount.toPlain();
    return out.join(QStringLiteral("; "));
}

} // namespace

TEST(DepositSlip, RunsOfChecksAndCash)
{
    struct Case {
        const char *what;
        QList<Receipt> receipts;
        const char *lines;
        int items;
        const char *checks, *cash;
    };
    const Case cases[] = {
        {"three receipts of one check: one line, the last payor",
         {r("CHECK # 5", "10", "A"), r("CHECK # 5", "20", "B"), r("CHECK # 5", "30", "C")},
         "CHECK # 5|C|60", 1, "60", "0"},
        {"a check, cash, the same check again: two lines",
         {r("CHECK # 5", "10"), r("CASH", "7"), r("CHECK # 5", "20")},
         "CHECK # 5|P|10; CHECK # 5|P|20", 2, "30", "7"},
        {"a voided receipt between neither ends nor extends a run",
         {r("CHECK # 5", "10"), v("CHECK # 9", "99"), r("CHECK # 5", "20")},
         "CHECK # 5|P|30", 1, "30", "0"},
        {"outer blanks do not part a run",
         {r("CHECK # 5", "10"), r("  CHECK # 5  ", "20", "Q")},
         "  CHECK # 5  |Q|30", 1, "30", "0"},
        {"letter case does: cash in lower case is a check",
         {r("cash", "10"), r("CASH", "5"), r(" CASH ", "6")},
         "cash|P|10", 1, "10", "11"},
        {"several checks and cash",
         {r("CHECK # 1", "100", "A"), r("CHECK # 2", "200.50", "B"), r("CASH", "12.25"), r("MONEY ORDER 7", "40", "C"),
          r("CASH", "1")},
         "CHECK # 1|A|100; CHECK # 2|B|200.5; MONEY ORDER 7|C|40", 3, "340.5", "13.25"},
        {"every receipt voided: heading and totals only", {v("CHECK # 1", "5"), v("CASH", "3")}, "", 0, "0", "0"},
        {"a voided first receipt does not start a line", {v("CHECK # 1", "5"), r("CHECK # 2", "8")},
         "CHECK # 2|P|8", 1, "8", "0"},
        {"a refund-only receipt counts its refund", {r("CHECK # 3", "25.00")}, "CHECK # 3|P|25", 1, "25", "0"},
    };
    for (const Case &c : cases) {
        const Slip s = group(c.receipts);
        EXPECT_TRUE(s.anyReceipt) << c.what;
        EXPECT_EQ(linesOf(s), QString::fromLatin1(c.lines)) << c.what;
        EXPECT_EQ(s.items, c.items) << c.what;
        EXPECT_EQ(s.checkTotal, m(c.checks)) << c.what;
        EXPECT_EQ(s.cashTotal, m(c.cash)) << c.what;
        EXPECT_EQ(s.depositTotal(), m(c.checks) + m(c.cash)) << c.what;
        int checks = 0;
        for (const Step &st : s.steps) checks += st.kind == Step::Kind::PageCheck;
        // Voided receipts are counted here as well, so the step count equals the full receipt
        // count.
        EXPECT_EQ(checks, c.receipts.size()) << c.what;
    }
    // An empty list gives anyReceipt false, while a list of only voided receipts still gives true.
    EXPECT_FALSE(group({}).anyReceipt);
}

TEST(DepositSlip, EachLineFollowsThePageCheckOfTheReceiptThatEndsItsRun)
{
    const Slip s = group({r("CHECK # 1", "1"), r("CHECK # 1", "1"), r("CHECK # 2", "1")});
    QString order;
    for (const Step &st : s.steps) order += st.kind == Step::Kind::PageCheck ? 'c' : 'L';
    // A line step is added only when a differing receipt or the end of the list closes its run.
    // Two runs over three receipts therefore give three checks and then both lines.
    EXPECT_EQ(order, QStringLiteral("cccLL"));
}

TEST(DepositSlip, NoLineRunsBelowTheDrawingArea)
{
    // Slips of every length around a page's worth, some check texts long
    // enough to push their amount down a line.
    for (int n = 40; n <= 80; ++n) {
        QList<Receipt> receipts;
        for (int i = 0; i < n; ++i) {
            // Every fifth check text is long enough to wrap its amount onto a second line.
            const QString check = i % 5 == 0 ? QStringLiteral("MONEY ORDER FROM THE FIRST NATIONAL BANK %1").arg(i)
                                             : QStringLiteral("CHECK # %1").arg(i);
            receipts.append({check, QStringLiteral("PAYOR"), m("10"), false});
        }
        auto doc = std::make_shared<RecordedDocument>();
        RecordingSurface s(PageGeometry::letter(QPageLayout::Portrait, 360), doc);
        draw(s, group(receipts), {QStringLiteral("Taxpayer Receipts"), QStringLiteral("ELM TOWNSHIP"), QStringLiteral("07/07/2015")});
        s.endDoc();
        for (const RecordedPage &page : doc->pages)
            for (const PrintItem &it : page.items) {
                // A text item's bottom is its y plus its font's line height, while other items are
                // checked at their y alone.
                const double bottom = it.kind == PrintItem::Kind::Text
                                          ? it.pos.y() + QFontMetricsF(twipFont(it.font)).height()
                                          : it.pos.y();
                EXPECT_LE(bottom, doc->geometry.printableHeight) << n << ' ' << it.text.toStdString();
            }
        EXPECT_TRUE(doc->containsText(QStringLiteral("Deposit Total:"))) << n;
    }
}

// Names and check texts at their full column length and amounts near a
// billion dollars stay on the paper and clear of one another.
TEST(DepositSlip, FullLengthTextsAndLargeAmountsStayWhole)
{
    const QString name50 = QStringLiteral("SUSQUEHANNA VALLEY FARMLAND HOLDINGS LIMITED PARTN");
    const QString check80 = QStringLiteral("PELLISFORD NATIONAL BANK TRUST DEPARTMENT CASHIERS CHECK NUMBER 0000099999 WWWWW");
    ASSERT_EQ(name50.size(), 50);
    ASSERT_EQ(check80.size(), 80);
    const QList<Receipt> receipts{{check80, name50, m("999999999.99"), false},
                                  {QStringLiteral("CHECK # 10452"), name50, m("2899452.67"), false},
                                  {QStringLiteral("CASH"), name50, m("999999999.99"), false}};
    auto doc = std::make_shared<RecordedDocument>();
    RecordingSurface s(PageGeometry::letter(QPageLayout::Portrait, 360), doc);
    draw(s, group(receipts), {QStringLiteral("Taxpayer Receipts"), QStringLiteral("PELLISFORD TOWNSHIP"),
                              QStringLiteral("07/07/2015")});
    s.endDoc();
    // collisions lists overlapping items, so an empty string means nothing overlaps.
    EXPECT_EQ(testsupport::collisions(*doc).join(QLatin1Char('\n')).toStdString(), "");
    // The name is set smaller rather than cut.
    EXPECT_EQ(doc->texts(1).count(name50), 2);
}
