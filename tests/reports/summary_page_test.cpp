// The summary page's lines: the heading and the figure fields in their columns.
#include <gtest/gtest.h>

#include "printsurface.h"
#include "summary_page.h"

using namespace summary;

namespace {

// Builds the labels the page tests share: district 12, ward 3, and a township name and kind. Each
// call returns a fresh copy, so a test can change one field without touching the others, as the
// column test does with the name.
Labels elm()
{
    Labels l;
    l.district = "12";
    l.ward = "3";
    l.municipalityName = "ELM TOWNSHIP";
    l.municipalityKind = "TOWNSHIP";
    return l;
}

const QDate kToday(2015, 7, 9);

// Default PageFigures print every count as 0 and every amount as $0.00, which pins the fixed
// layout. The page has 49 lines, the title keeps its set columns, and each line ends at one of
// three widths: after the count (72), after the face field (92), or through all four fields (132).
TEST(SummaryPage, EmptyYearPrintsZerosInTheirFields)
{
    // The fund label is passed already padded to ten characters, and the title shows it unchanged
    // from column 92.
    const QStringList lines = pageLines(PageFigures{}, elm(), "COUNTY    ", 1, kToday);
    ASSERT_EQ(lines.size(), 49);
    const QString &title = lines[0];
    EXPECT_EQ(title.mid(39, 52), "Tax Collector Real Estate Balance Summary Report For");
    EXPECT_EQ(title.mid(92, 10), "COUNTY    ");
    EXPECT_EQ(title.mid(125, 5), "Page:");
    EXPECT_EQ(title.mid(131), "1");
    EXPECT_EQ(lines[2].left(10), "07/09/2015");
    EXPECT_EQ(lines[2].size(), 132);
    EXPECT_EQ(lines[3].size(), 132);
    EXPECT_EQ(lines[3].mid(64, 8), "Of Bills");

    const QString taxable = "Tax Duplicate As Originally Billed - Taxable";
    // The caption is padded to 65, then come a 7-wide count, five blanks and a 15-wide amount: 65
    // + 7 + 5 + 15 = 92, so the line ends at the face field.
    EXPECT_EQ(lines[6], taxable.leftJustified(65) + "      0" + "     " + "          $0.00");
    EXPECT_TRUE(lines[7].endsWith("      (0)"));
    EXPECT_EQ(lines[7].size(), 72);
    EXPECT_EQ(lines[9].size(), 92); // adjustments: the amount in the face field
    EXPECT_TRUE(lines[9].endsWith("$0.00"));
    // Discount lines without bills end after their face; penalty lines do not.
    EXPECT_EQ(lines[18].mid(40, 4), "Face");
    EXPECT_EQ(lines[19].size(), 92);
    EXPECT_EQ(lines[19].mid(40, 8), "Discount");
    EXPECT_EQ(lines[20].size(), 132);
    EXPECT_EQ(lines[25].size(), 132); // net receipts: all four fields
    EXPECT_EQ(lines[28].size(), 72);  // zero-value count only
    EXPECT_EQ(lines[39].left(44), "Voided Receipts Reported As Distributed Face");
    EXPECT_TRUE(lines[48].startsWith("Receipts Yet To Be Disbursed"));
}

// Non-zero figures show where each field starts. The count takes 65–71, the face 77–91, the
// discount 97–111 and the penalty 117–131. Counts print a plain minus and amounts print -$.
TEST(SummaryPage, FiguresLandInTheirColumns)
{
    PageFigures p;
    p.receipts[1] = {true, 2, Money::fromCents(19600), Money::fromCents(-400), Money()};
    p.receipts[5] = {true, -1, Money::fromCents(-8000), Money(), Money::fromCents(-800)};
    p.netReceipts = {true, 1, Money::fromCents(11600), Money::fromCents(-400), Money::fromCents(-800)};
    p.exoneratedCount = -1;
    p.exoneratedFace = Money::fromCents(-10000);
    p.nonTaxableCount = 12;
    Labels l = elm();
    // The title shows only the first 30 characters of a longer name, from column 6.
    l.municipalityName = "A MUNICIPALITY NAME LONGER THAN THIRTY";
    const QStringList lines = pageLines(p, l, "SCHOOL    ", 7, kToday);
    EXPECT_EQ(lines[0].mid(6, 30), "A MUNICIPALITY NAME LONGER THA");
    EXPECT_TRUE(lines[0].endsWith("Page: 7"));
    EXPECT_TRUE(lines[7].endsWith("     (12)"));
    EXPECT_EQ(lines[10].mid(65, 7), "     -1");
    EXPECT_EQ(lines[10].mid(77, 15), "       -$100.00");
    EXPECT_EQ(lines[19].mid(65, 7), "      2");
    EXPECT_EQ(lines[19].mid(97, 15), "         -$4.00");
    EXPECT_EQ(lines[23].mid(65, 7), "     -1");
    // receipts[5] has no discount, so the 25 columns from 92 stay blank up to its penalty.
    EXPECT_EQ(lines[23].mid(92, 25), QString(25, ' '));
    EXPECT_EQ(lines[23].mid(117, 15), "         -$8.00");
    EXPECT_EQ(lines[25].mid(77, 15), "        $116.00");
}

// Only the county special tax is named here. Its page comes right after the county page, and the
// township page follows it.
TEST(SummaryPage, ReportDrawsOnePagePerTaxWithItsNumber)
{
    SummaryData data;
    data.labels = elm();
    data.labels.countySpecialName = "CNTY LIB";
    RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape));
    // The return value is the number of pages drawn, and the recorded document must agree with it.
    EXPECT_EQ(drawSummaryReport(s, data, kToday), 4);
    s.endDoc();
    const auto doc = s.document();
    ASSERT_EQ(doc->pageCount(), 4);
    EXPECT_TRUE(doc->texts(2).first().contains("For CNTY LIB  "));
    EXPECT_TRUE(doc->texts(3).first().contains("For TOWNSHIP  "));
    EXPECT_TRUE(doc->texts(4).first().endsWith("Page: 4"));
    // The first and last pages draw the same number of texts, so every fund's page lays out the
    // same lines.
    EXPECT_EQ(doc->texts(1).size(), doc->texts(4).size());
}

} // namespace
