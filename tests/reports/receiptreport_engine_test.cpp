// The receipt report's passes, totals and lines, computed without a page.
#include <gtest/gtest.h>
#include "format.h"
#include "receiptreport_engine.h"

using namespace receiptreport;

namespace {

// Dereferences the parse result without checking it, so every literal handed in must be text
// Money::parse accepts, such as "100" or "-0.50".
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
// Looks a fund up by name in Funds::columns(). A name missing from that list gives -1 from
// indexOf, so callers must pass only listed names.
int col(const char *name) { return static_cast<int>(Funds::columns().indexOf(QString::fromLatin1(name))); }

// Every row shares the same control, bill, name, map codes, credit date and check text, so rows
// differ only in receipt number and the funds passed. The bill's two leading blanks are what the
// block lines later show before "123".
MoneyRow row(const char *recNum, std::initializer_list<std::pair<const char *, const char *>> funds = {})
{
    MoneyRow r;
    r.recNum = QString::fromLatin1(recNum);
    r.control = QStringLiteral("123456");
    r.billNo = QStringLiteral("  123");
    r.name = QStringLiteral("SMITH JOHN");
    r.map3 = QStringLiteral("13");
    r.map4 = QStringLiteral("001");
    r.map5 = QStringLiteral("0042");
    r.date = QDate(2015, 6, 15);
    r.checkNum = QStringLiteral("CHECK # 1001");
    // Each pair sets one fund column. Funds not named keep whatever a fresh MoneyRow holds.
    for (const auto &[c, a] : funds) r.funds[col(c)] = m(a);
    return r;
}

// Builds a void as the report reads one: the same receipt number and captions, with every fund,
// the overage and the refund negated. The row is taken by value, so the caller's row is left as it
// was.
MoneyRow negated(MoneyRow r)
{
    for (Money &a : r.funds.values) a = -a;
    r.overage = -r.overage;
    r.refund = -r.refund;
    return r;
}

// Defaults to a township ("T") with two special taxes. The caption cases pass "B" or "C" and
// shorter lists, which changes the municipal word and drops special-tax columns and table lines.
Captions captions(const char *btFlag = "T", const QStringList &special = {"FIRE TAX", "LIGHTS"})
{
    Captions c;
    c.district = QStringLiteral("13");
    c.ward = QStringLiteral("1");
    // Padded to 30 so the heading keeps its fixed columns whatever the name's length.
    c.municipalityName = QStringLiteral("ELM TOWNSHIP").leftJustified(30);
    c.municipalWord = municipalWordFor(QString::fromLatin1(btFlag));
    setSpecialTaxes(c, special);
    c.orderTitle = QStringLiteral("Receipt Number Order").leftJustified(20);
    c.rangeStart = QStringLiteral("06/01/2015");
    c.rangeEnd = QStringLiteral("06/30/2015");
    return c;
}

// The figure that ends in a 1-based column, read back to its leading blank.
QString endingAt(const QString &line, int lastColumn, int width)
{
    // A figure ending in 1-based column L with width W takes 0-based indexes L-W to L-1. For L =
    // 50 and W = 10 that is mid(40, 10), page columns 41 to 50.
    return line.mid(lastColumn - width, width).trimmed();
}

} // namespace

// Traces the money. The plain receipt is due 100 - 2 = 98. The receipt voided in the same period
// adds +50 and -50 in the receipts pass, so that pass counts three blocks and stays at 98. The
// earlier receipt's void adds -300 in the voids pass, so the grand totals count 3 + 1 = 4 blocks
// and come to 98 - 300 = -202.
TEST(ReceiptReportPasses, ReceiptsAndVoidsFallIntoOnePassEach)
{
    const MoneyRow plain = row("201506150001", {{"County", "100"}, {"DCounty", "-2"}});
    const MoneyRow voidedHere = row("201506150002", {{"Twp", "50"}});
    const MoneyRow earlier = row("201505290007", {{"School", "300"}});
    const MoneyRow gone = row("201505290008", {{"School", "40"}});
    const QList<MoneyRow> voids = {negated(voidedHere), negated(earlier), negated(gone)};

    // The lookup answers whether a receipt number is on file. Only 201505290008 answers no here,
    // so its void comes back with receiptFound false.
    const Report rep = buildReport({plain, voidedHere}, voids,
                                   [](const QString &r) { return r != QLatin1String("201505290008"); });

    ASSERT_EQ(rep.receipts.size(), 2);
    EXPECT_FALSE(rep.receipts[0].voidRow.has_value());
    ASSERT_TRUE(rep.receipts[1].voidRow.has_value());
    // The receipt voided in the period: two blocks, no money.
    EXPECT_EQ(rep.receiptTotals.count, 3);
    EXPECT_EQ(rep.receiptTotals.totalDue(), m("98"));
    // The voids pass: the earlier receipt's void counts and subtracts; the void
    // whose receipt is gone shows nowhere; the one printed above is not repeated.
    ASSERT_EQ(rep.voids.size(), 2);
    EXPECT_EQ(rep.voids[0].row.recNum, QStringLiteral("201505290007"));
    EXPECT_TRUE(rep.voids[0].receiptFound);
    EXPECT_FALSE(rep.voids[1].receiptFound);
    EXPECT_EQ(rep.voidTotals.count, 1);
    EXPECT_EQ(rep.voidTotals.fund(QStringLiteral("School")), m("-300"));
    EXPECT_EQ(rep.grandTotals.count, 4);
    EXPECT_EQ(rep.grandTotals.totalDue(), m("-202"));
    EXPECT_TRUE(rep.voidsSelected);
}

// A void whose receipt sits in the same pass prints with that receipt, which leaves the voids list
// empty. voidsSelected still turns true because a void was read, while a run with no voids at all
// leaves it false.
TEST(ReceiptReportPasses, VoidsAllShownWithTheirReceiptsStillCloseTheVoidsSection)
{
    const MoneyRow r = row("201506150002", {{"Twp", "50"}});
    const Report rep = buildReport({r}, {negated(r)}, [](const QString &) { return true; });
    EXPECT_TRUE(rep.voidsSelected);
    EXPECT_TRUE(rep.voids.isEmpty());
    EXPECT_EQ(rep.voidTotals.count, 0);
    const Report none = buildReport({}, {}, [](const QString &) { return true; });
    EXPECT_FALSE(none.voidsSelected);
}

TEST(ReceiptReportLines, HeadingsKeepTheirColumnsOnEverySurface)
{
    const QDateTime now(QDate(2015, 7, 2), QTime(14, 5, 9));
    for (Surface surface : {Surface::Printer, Surface::Preview}) {
        for (Heading h : {Heading::Receipts, Heading::Voids, Heading::GrandTotals}) {
            const QStringList l = headingLines(h, captions(), 3, now, surface);
            ASSERT_EQ(l.size(), 8);
            for (int i : {0, 1, 3, 4, 5, 6}) EXPECT_EQ(l[i].size(), 156) << i << ": " << l[i].toStdString();
            EXPECT_TRUE(l[0].startsWith(QStringLiteral("Date: 07/02/2015")));
            EXPECT_EQ(l[0].mid(146), QStringLiteral("Page:    3"));
            EXPECT_TRUE(l[7].isEmpty());
        }
    }
    // Only the printed receipts heading tells the time; the title stays put.
    const QString printed = headingLines(Heading::Receipts, captions(), 1, now, Surface::Printer)[0];
    const QString preview = headingLines(Heading::Receipts, captions(), 1, now, Surface::Preview)[0];
    EXPECT_EQ(printed.mid(16, 10), QStringLiteral("  14:05:09"));
    EXPECT_EQ(printed.indexOf(QStringLiteral("Tax Collector")), preview.indexOf(QStringLiteral("Tax Collector")));
    EXPECT_EQ(headingLines(Heading::Voids, captions(), 1, now, Surface::Printer)[0].indexOf(QStringLiteral("Tax")), 55);
}

// "Transactions From " is 18 characters. With 10-character dates it starts at 58 (58 + 18 + 10 =
// 86), and with 12-digit receipt numbers it starts at 56 (56 + 18 + 12 = 86). Either way " To "
// begins at 86, and the order title fills the last 20 columns from 136.
TEST(ReceiptReportLines, SelectionAndPaymentLines)
{
    const QDateTime now(QDate(2015, 7, 2), QTime(9, 0));
    Captions c = captions();
    QString line = headingLines(Heading::Receipts, c, 1, now, Surface::Printer)[1];
    EXPECT_TRUE(line.startsWith(QStringLiteral("13-1 ELM TOWNSHIP")));
    EXPECT_EQ(line.indexOf(QStringLiteral("Transactions From")), 58);
    EXPECT_EQ(line.indexOf(QStringLiteral(" To ")), 86);
    EXPECT_EQ(line.mid(136), QStringLiteral("Receipt Number Order"));

    c.by = SelectBy::ReceiptNumber;
    c.rangeStart = QStringLiteral("201506010001");
    c.rangeEnd = QStringLiteral("201506309999");
    c.payment = mainEditionBankPayments();
    const QStringList l = headingLines(Heading::Receipts, c, 1, now, Surface::Printer);
    EXPECT_EQ(l[1].indexOf(QStringLiteral("Transactions From")), 56);
    EXPECT_EQ(l[1].indexOf(QStringLiteral(" To ")), 86);
    EXPECT_EQ(l[1].size(), 156);
    EXPECT_EQ(l[2], QString(73, ' ') + QStringLiteral("Bank Receipts"));
    EXPECT_EQ(headingLines(Heading::Receipts, captions(), 1, now, Surface::Printer)[2],
              QString(71, ' ') + QStringLiteral("TaxPayer Receipts"));
}

TEST(ReceiptReportLines, CaptionLinesFollowTheMunicipality)
{
    const QDateTime now(QDate(2015, 7, 2), QTime(9, 0));
    const QStringList two = headingLines(Heading::Receipts, captions(), 1, now, Surface::Printer);
    EXPECT_EQ(two[4].mid(53, 8), QStringLiteral("Township"));
    EXPECT_EQ(two[4].mid(62, 10), QStringLiteral("  FIRE TAX"));
    EXPECT_EQ(two[4].mid(73, 10), QStringLiteral("    LIGHTS"));
    EXPECT_EQ(two[5].mid(68, 4), QStringLiteral("Face"));
    EXPECT_EQ(two[5].mid(79, 4), QStringLiteral("Face"));
    const QStringList none = headingLines(Heading::Receipts, captions("B", {}), 1, now, Surface::Printer);
    EXPECT_EQ(none[4].mid(53, 8), QStringLiteral(" Borough"));
    EXPECT_EQ(none[4].mid(62, 21), QString(21, ' '));
    EXPECT_EQ(none[5].mid(68, 15), QString(15, ' '));
}

// Due is county 100 + library 10 + township 50 + school 1000 + school special 30 - 2 discount + 5
// penalty = 1,193.00. Received adds the over/under and the refund: 1,193 - 0.50 + 12 = 1,204.50.
// The library and school-special money counts in the due without showing in the county or school
// columns.
TEST(ReceiptReportLines, ReceiptAndVoidBlocks)
{
    MoneyRow r = row("201506150001", {{"County", "100"},
                                      {"DCounty", "-2"},
                                      {"Library", "10"},
                                      {"Twp", "50"},
                                      {"PTwp", "5"},
                                      {"School", "1000"},
                                      {"Sch1Face", "30"}});
    r.adjNo = 3;
    r.overage = m("-0.50");
    r.refund = m("12");
    const QStringList b = blockLines(r, false);
    ASSERT_EQ(b.size(), 4);
    EXPECT_EQ(b[0].size(), 156);
    // adjNo 3 prints after the bill as the two-digit suffix "-03".
    EXPECT_EQ(b[0].left(8), QStringLiteral("  123-03"));
    EXPECT_EQ(b[0].mid(10, 6), QStringLiteral("123456"));
    EXPECT_EQ(b[0].mid(17, 12), QStringLiteral("201506150001"));
    struct Figure {
        int lastColumn, width;
        const char *text;
    };
    // County, municipal, two specials, school, discounts, penalties, due, over/under, refund, received.
    for (const Figure &f : {Figure{50, 10, "100.00"}, {61, 10, "50.00"}, {72, 10, ".00"}, {83, 10, ".00"},
                            {94, 10, "1,000.00"}, {105, 10, "-2.00"}, {116, 10, "5.00"}, {127, 10, "1,193.00"},
                            {134, 6, "-.50"}, {145, 10, "12.00"}, {156, 10, "1,204.50"}})
        EXPECT_EQ(endingAt(b[0], f.lastColumn, f.width), QString::fromLatin1(f.text)) << f.lastColumn;
    // Zero keeps no leading digit: ".00" is right-justified in its ten columns.
    EXPECT_EQ(b[0].mid(62, 10), QStringLiteral("       .00"));
    EXPECT_EQ(b[1], QStringLiteral("          Computer #: 13-001-0042    ") + QString(6, ' ')
                        + QStringLiteral("SMITH JOHN"));
    EXPECT_EQ(b[2], QStringLiteral("          Date Payment Credited: 06/15/15  Check/Cash: CHECK # 1001"));
    EXPECT_TRUE(b[3].isEmpty());

    // With adjNo 0 the suffix becomes three blanks, so the bill field keeps its width of eight.
    r.adjNo = 0;
    // In the void every sign flips, so the -2 discount reads 2.00 and received reads -1,204.50.
    // "Voided:" is two letters shorter than "Credited:", and two extra blanks keep Check/Cash in
    // the same column.
    const QStringList v = blockLines(negated(r), true);
    EXPECT_EQ(v[0].left(8), QStringLiteral("  123   "));
    EXPECT_EQ(endingAt(v[0], 50, 10), QStringLiteral("-100.00"));
    EXPECT_EQ(endingAt(v[0], 105, 10), QStringLiteral("2.00"));
    EXPECT_EQ(endingAt(v[0], 156, 10), QStringLiteral("-1,204.50"));
    EXPECT_EQ(v[2], QStringLiteral("          Date Payment Voided: 06/15/15    Check/Cash: CHECK # 1001"));
    EXPECT_EQ(v[2].indexOf(QStringLiteral("Check/Cash")), b[2].indexOf(QStringLiteral("Check/Cash")));
}

// The section totals split the figures over two rows. Row 3 holds count, county, first special,
// school, penalties, over/under and received. Row 4 holds municipal, second special, discounts,
// due and refund. Due = 100 - 2 + 50 + 20 + 7 + 1000 + 100 + 3 = 1,278, and received = 1,278 +
// 1.25 + 40 = 1,319.25.
TEST(ReceiptReportLines, SectionTotalsSitUnderTheirColumns)
{
    Totals t;
    t.count = 1234;
    // The count is set before add and still shows 1,234, so adding this row leaves the count as
    // set.
    t.add(row("1", {{"County", "100"}, {"DCounty", "-2"}, {"Twp", "50"}, {"S1Face", "20"}, {"S2Face", "7"},
                    {"School", "1000"}, {"PSchool", "100"}, {"S3Face", "3"}}));
    t.overage = m("1.25");
    t.refund = m("40");
    for (Surface surface : {Surface::Printer, Surface::Preview}) {
        const QStringList l = sectionTotalsLines(t, surface);
        ASSERT_EQ(l.size(), 7);
        EXPECT_EQ(l[1], QString(156, '-'));
        EXPECT_EQ(l[3].size(), 156);
        EXPECT_EQ(endingAt(l[3], 35, 7), QStringLiteral("1,234"));
        EXPECT_EQ(endingAt(l[3], 50, 12), QStringLiteral("100.00"));
        EXPECT_EQ(endingAt(l[3], 72, 12), QStringLiteral("20.00"));
        EXPECT_EQ(endingAt(l[3], 94, 12), QStringLiteral("1,000.00"));
        EXPECT_EQ(endingAt(l[3], 116, 12), QStringLiteral("100.00"));
        EXPECT_EQ(endingAt(l[3], 134, 6), QStringLiteral("1.25"));
        EXPECT_EQ(endingAt(l[3], 156, 12), QStringLiteral("1,319.25"));
        EXPECT_TRUE(l[4].startsWith(QStringLiteral("        ***  Totals  ***")));
        EXPECT_EQ(endingAt(l[4], 61, 12), QStringLiteral("50.00"));
        EXPECT_EQ(endingAt(l[4], 83, 12), QStringLiteral("7.00"));
        EXPECT_EQ(endingAt(l[4], 105, 12), QStringLiteral("-2.00"));
        EXPECT_EQ(endingAt(l[4], 127, 12), QStringLiteral("1,278.00"));
    }
    // The preview sets the refund one column further left.
    EXPECT_EQ(sectionTotalsLines(t, Surface::Printer)[4].size(), 145);
    EXPECT_EQ(sectionTotalsLines(t, Surface::Preview)[4].size(), 144);
    EXPECT_EQ(sectionTotalsLines(t, Surface::Printer)[4].right(12).trimmed(), QStringLiteral("40.00"));

    // Empty totals still print: a count of 0 and ".00" in each money field.
    const QStringList zero = sectionTotalsLines(Totals{}, Surface::Printer);
    EXPECT_EQ(zero[3].mid(28, 7), QStringLiteral("      0"));
    EXPECT_EQ(zero[3].mid(38, 12), QStringLiteral("         .00"));
    EXPECT_EQ(zero[3].mid(128, 6), QStringLiteral("   .00"));
}

// Fund names decide the table rows. Library and C1Face join Total County (100 + 10 + 5 = 115
// face). S1Face to S3Face and the PS3Face penalty join Total Township (50 + 20 + 7 + 3 = 80 face,
// .30 penalty). Sch1Face with its DSch1Face discount joins School (1,000 + 30 = 1,030, net
// 1,029.40).
TEST(ReceiptReportLines, PerFundTableTakesEveryTax)
{
    Totals t;
    t.add(row("1", {{"County", "100"},
                    {"DCounty", "-2"},
                    {"Library", "10"},
                    {"C1Face", "5"},
                    {"Twp", "50"},
                    {"S1Face", "20"},
                    {"S2Face", "7"},
                    {"S3Face", "3"},
                    {"PS3Face", "0.30"},
                    {"School", "1000"},
                    {"Sch1Face", "30"},
                    {"DSch1Face", "-0.60"}}));
    const QStringList l = grandTotalsLines(t, captions(), Surface::Printer);
    const auto rowOf = [&](const QStringList &lines, const QString &caption) {
        for (const QString &x : lines)
            if (x.startsWith(caption)) return x;
        return QString();
    };
    // Reads the four 12-wide fields after the 18-character caption: discounts, face, penalties and
    // net, as the County row's -2.00, 100.00, .00, 98.00 shows.
    const auto figures = [](const QString &x) {
        return QStringList{x.mid(18, 12).trimmed(), x.mid(31, 12).trimmed(), x.mid(44, 12).trimmed(),
                           x.mid(57, 12).trimmed()};
    };
    EXPECT_EQ(figures(rowOf(l, "          County: ")), (QStringList{"-2.00", "100.00", ".00", "98.00"}));
    EXPECT_EQ(figures(rowOf(l, "    Total County: ")), (QStringList{"-2.00", "115.00", ".00", "113.00"}));
    EXPECT_EQ(figures(rowOf(l, "        Township: ")), (QStringList{".00", "50.00", ".00", "50.00"}));
    EXPECT_EQ(figures(rowOf(l, "        FIRE TAX: ")), (QStringList{".00", "20.00", ".00", "20.00"}));
    EXPECT_EQ(figures(rowOf(l, "  Total Township: ")), (QStringList{".00", "80.00", ".30", "80.30"}));
    // The school row carries the school special tax with its discount.
    EXPECT_EQ(figures(rowOf(l, "          School: ")), (QStringList{"-.60", "1,030.00", ".00", "1,029.40"}));
    // TOTAL is the money of Total Due above, and the three body rows add up to it.
    const QStringList total = figures(rowOf(l, "           TOTAL: "));
    EXPECT_EQ(total[3], FormatRightJustified(t.totalDue(), QStringLiteral("#,###,###.00")).trimmed());
    EXPECT_EQ(total[3], QStringLiteral("1,222.70"));
    // By column: discounts -2.00 - .60 = -2.60, face 115 + 80 + 1,030 = 1,225, penalties .30.
    EXPECT_EQ(total, (QStringList{"-2.60", "1,225.00", ".30", "1,222.70"})); // 113.00 + 80.30 + 1,029.40
    // Every captioned row is 69 wide: the 18-character caption, one 12-wide field, then three more
    // each after one blank (18 + 12 + 3 × 13 = 69).
    for (const QString &x : l)
        if (x.contains(':')) EXPECT_EQ(x.size(), 69) << x.toStdString();
    // The printer table leaves out the Library row even with library money present; the preview
    // keeps it.
    EXPECT_EQ(rowOf(l, "         Library: "), QString());
    EXPECT_NE(rowOf(grandTotalsLines(t, captions(), Surface::Preview), "         Library: "), QString());
}

// There is one table line per special tax: 21 with none, 22 with one, 23 with two. Each caption is
// right-justified so its ": " ends at column 18, whatever the municipal word.
TEST(ReceiptReportLines, PerFundCaptionsAlignTheirColons)
{
    struct Case {
        const char *btFlag;
        QStringList special;
        const char *municipal, *municipalTotal;
        int lines;
    };
    for (const Case &c : {Case{"T", {"FIRE TAX", "LIGHTS"}, "        Township: ", "  Total Township: ", 23},
                          Case{"B", {"FIRE TAX"}, "         Borough: ", "   Total Borough: ", 22},
                          Case{"C", {}, "            City: ", "      Total City: ", 21}}) {
        const QStringList l = grandTotalsLines(Totals{}, captions(c.btFlag, c.special), Surface::Printer);
        EXPECT_EQ(l.size(), c.lines) << c.btFlag;
        EXPECT_TRUE(l.contains(QString::fromLatin1(c.municipal) + QStringLiteral(
                                   "         .00          .00          .00          .00")))
            << c.btFlag;
        bool found = false;
        // Only the prefix matters here, so the loop just looks for any line starting with the
        // total caption.
        for (const QString &x : l) found = found || x.startsWith(QString::fromLatin1(c.municipalTotal));
        EXPECT_TRUE(found) << c.btFlag;
    }
}
