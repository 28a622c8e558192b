// The report's pages drawn on a recording surface from figures made by hand.
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>
#include "act169_draw.h"
#include "act169_page1.h"
#include "act169_page2.h"
#include "collisions.h"
#include "printsurface.h"

using namespace act169;

// Lets gtest show QString values in failure messages as quoted text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

Money d(qint64 dollars) { return Money::fromDollars(dollars); }

// A month with something on every line.
ReportFigures sampleFigures()
{
    ReportFigures f;
    f.originalDuplicate = {d(1000), d(100), d(50), d(400), d(40), d(30), d(20), d(3000), d(300)};
    f.addedBefore[County] = d(10);
    f.adjustedBefore[Twp] = d(-5);
    f.faceCollectedBefore[School] = d(500);
    f.addedInMonth[Library] = d(7);
    f.addedInMonth[S1Face] = d(2);
    f.increasesInMonth[C1Face] = d(3);
    f.reductionsInMonth[Twp] = d(-4);
    f.deletionsInMonth[Sch1Face] = d(-30);
    f.faceCollectedInMonth = {d(200), d(20), d(10), d(80), d(8), d(6), d(4), d(600), d(60)};
    f.discountInMonth[County] = d(-4);
    f.discountInMonth[School] = d(-12);
    f.penaltyInMonth[S3Face] = d(1);
    f.overageInMonth = {d(2), d(3), d(5)};
    return f;
}

struct Expected {
    Body body;
    // Column A of lines 1, 2A, 2B, 2C, 2D, 3, 4, 7, 8, 9, 10, 11, 12 and line 13.
    std::vector<qint64> a;
    std::vector<qint64> b; // municipal only
    qint64 line13;
};

const char *const kNumbers[] = {"1.", "2A.", "2B.", "2C.", "2D.", "3.", "4.", "7.", "8.", "9.", "10.", "11.", "12."};

// Throws when no line has that number, so a missing line fails the test instead of handing back
// some other line.
const Page1Line &lineNumbered(const std::vector<Page1Line> &lines, const QString &number)
{
    for (const Page1Line &l : lines)
        if (l.number == number) return l;
    throw std::runtime_error("no line");
}

// Paints on a recording surface over landscape letter unless another geometry is given, ends the
// document, and returns a copy of what was recorded.
RecordedDocument draw(const std::function<void(PrintSurface &)> &paint,
                      const PageGeometry &geometry = PageGeometry::letter(QPageLayout::Landscape))
{
    auto doc = std::make_shared<RecordedDocument>();
    RecordingSurface s(geometry, doc);
    paint(s);
    s.endDoc();
    return *doc;
}

// The texts of every page, in drawing order.
QStringList allTexts(const RecordedDocument &doc)
{
    QStringList t;
    for (int p = 1; p <= doc.pageCount(); ++p) t << doc.texts(p);
    return t;
}

// Returns the nth match (counting from 0) among the text items of a 1-based page whose text is
// exactly equal, or null.
const PrintItem *itemWithText(const RecordedDocument &doc, int page, const QString &text, int nth = 0)
{
    for (const PrintItem &it : doc.pages[page - 1].items)
        if (it.kind == PrintItem::Kind::Text && it.text == text && nth-- == 0) return &it;
    return nullptr;
}

// Measures text with the same surface type and font, so expected positions match what the page
// drew.
double widthOf(const FontSpec &font, const QString &text)
{
    RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape));
    s.setFont(font);
    return s.textWidth(text);
}

// The district and special-tax names are padded with spaces; the page test expects them drawn
// trimmed, as "ELM Taxing District" and "HYDRANT".
Page1Heading heading(int specialTaxes = 1)
{
    return {"March", "2015", "ELM                           ", "Borough", specialTaxes, "HYDRANT   "};
}

} // namespace

TEST(Act169Page1, EachBodysLinesReconcileFromTheDuplicateToWhatIsLeftToCollect)
{
    const ReportFigures f = sampleFigures();
    const Expected cases[] = {
        // County: 1150 + 10 = 1160 | +7 | +3 | 0 | 0 | 1170 | -230 | 940 | 230 | 0 | -4 | 2 | 228
        {Body::County, {1160, 7, 3, 0, 0, 1170, -230, 940, 230, 0, -4, 2, 228}, {}, 228},
        {Body::Municipal, {395, 0, 0, -4, 0, 391, -80, 311, 80, 0, 0, 3, 83}, {90, 2, 0, 0, 0, 92, -18, 74, 18, 1, 0, 0, 19},
         102},
        {Body::School, {2800, 0, 0, 0, -30, 2770, -660, 2110, 660, 0, -12, 5, 653}, {}, 653},
    };
    for (const Expected &c : cases) {
        const std::vector<Page1Line> lines = page1Lines(f, c.body, QStringLiteral("March"));
        ASSERT_EQ(lines.size(), 16u);
        for (size_t i = 0; i < c.a.size(); ++i) {
            const Page1Line &l = lineNumbered(lines, QLatin1String(kNumbers[i]));
            EXPECT_EQ(l.amounts[0], d(c.a[i])) << static_cast<int>(c.body) << " line " << kNumbers[i];
            EXPECT_EQ(l.amounts[2], Money()) << "column C is always zero";
            EXPECT_EQ(l.amounts[1].has_value(), c.body == Body::Municipal) << kNumbers[i];
            if (c.body == Body::Municipal) EXPECT_EQ(l.amounts[1], d(c.b[i])) << " B line " << kNumbers[i];
        }
        for (const char *zeroLine : {"5.", "6."}) EXPECT_EQ(lineNumbered(lines, zeroLine).amounts[0], Money());
        const Page1Line &total = lineNumbered(lines, "13.");
        EXPECT_EQ(total.amounts[3], d(c.line13));
        EXPECT_EQ(cashCollected(f, c.body).total(), d(c.line13));
    }
}

TEST(Act169Page1, LabelsJoinTheMonthAndTheRemarksGoWhereEachBodysPageHasThem)
{
    const ReportFigures f = sampleFigures();
    const std::vector<Page1Line> county = page1Lines(f, Body::County, "May");
    EXPECT_EQ(lineNumbered(county, "1.").label, "Levy Balance Collectable - Beginning Of May");
    EXPECT_EQ(lineNumbered(county, "2B.").label, "May Increases In Assessed Value");
    EXPECT_EQ(lineNumbered(county, "2B.").boldPiece, "(from line 17)");
    EXPECT_EQ(lineNumbered(county, "4.").label, "Less May Face Collections for the Month");
    EXPECT_EQ(lineNumbered(county, "8.").label, "Face Amount Of May Collections ");
    EXPECT_EQ(lineNumbered(county, "13.").boldPiece, "(12A + 12B + 12C + 12D)");
    EXPECT_EQ(lineNumbered(page1Lines(f, Body::Municipal, "May"), "2D.").boldPiece, "(from line 17)");
    for (const Page1Line &l : page1Lines(f, Body::School, "May"))
        if (l.number != "13.") EXPECT_TRUE(l.boldPiece.isEmpty()) << l.number.toStdString();
    // The municipal title appends "Report" to the given name; "Borough " with its trailing space
    // gives one space between the words.
    EXPECT_EQ(page1Title(Body::Municipal, "Borough "), "Borough Report");
    // Column B's head is the trimmed special-tax name when specialTaxes is 1, and "Other" for 2 or
    // 0.
    EXPECT_EQ(municipalColumnBHead(1, "HYDRANT   "), "HYDRANT");
    EXPECT_EQ(municipalColumnBHead(2, "HYDRANT   "), "Other");
    EXPECT_EQ(municipalColumnBHead(0, ""), "Other");
}

TEST(Act169Page1, ThePageDrawsEveryLineWithItsColourAndEndsWithANewPage)
{
    const ReportFigures f = sampleFigures();
    for (const bool preview : {false, true}) {
        const RecordedDocument doc = draw([&](PrintSurface &s) {
            drawPage1(s, heading(), Body::Municipal, page1Lines(f, Body::Municipal, "March"),
                      preview ? Page1Style::preview() : Page1Style::printer());
            // This text must land on page 2, which shows that drawPage1 ends by starting a new
            // page.
            s.writeLine("next page");
        });
        ASSERT_EQ(doc.pageCount(), 2);
        const QStringList t = doc.texts(1);
        for (const char *text : {"DCED APPROVED FORMAT FOR ACT 169 TAX COLLECTOR'S REPORT", "Borough Report",
                                 "For The Month Of March, 2015", "ELM Taxing District", "HYDRANT", "Occupation",
                                 "A. Levy Collections", "B. Reconciliation of Cash Collected", "$311.00", "-$80.00",
                                 "(*) ATTACH ANY SUPPORTING DOCUMENTATION REQUIRED BY YOUR TAXING DISTRICT"})
            EXPECT_TRUE(t.contains(QLatin1String(text))) << text;
        // Line 2C: red in A and B, black in C; line 2A green.
        const PrintItem *reduction = itemWithText(doc, 1, "-$4.00");
        ASSERT_TRUE(reduction);
        // Colours are packed integers: red is 255, green 65280 and black 0, matching the comment
        // above.
        EXPECT_EQ(reduction->color, 255);
        // Amounts are right-aligned: the text starts at 8400 less its measured width, rounded to
        // the nearest whole unit.
        EXPECT_EQ(reduction->pos.x(), std::nearbyint(8400 - widthOf(reduction->font, "-$4.00")));
        const PrintItem *added = itemWithText(doc, 1, "$2.00");
        ASSERT_TRUE(added);
        EXPECT_EQ(added->color, 65280);
        const PrintItem *line13 = itemWithText(doc, 1, "$102.00");
        ASSERT_TRUE(line13);
        EXPECT_EQ(line13->color, 0);
        const PrintItem *bold = itemWithText(doc, 1, "(from line 17)");
        ASSERT_TRUE(bold);
        EXPECT_TRUE(bold->font.bold);
        // The frame's bottom and the width of its lines differ on the preview.
        bool frameFound = false;
        // The frame box runs from x 420 to 14500. Its bottom is at 11275 with a line width of 1 on
        // the preview, and at 11065 with a width of 10 on the printer.
        for (const PrintItem &it : doc.pages[0].items)
            if (it.kind == PrintItem::Kind::Box && it.pos.x() == 420 && it.end.x() == 14500
                && it.end.y() == (preview ? 11275 : 11065)) {
                frameFound = true;
                EXPECT_EQ(it.drawWidth, preview ? 1 : 10);
            }
        EXPECT_TRUE(frameFound);
    }
}

TEST(Act169Page2, TheRemittanceTableShowsTheListOnlyWhenItFitsInEightRows)
{
    // Builds entries 1..n dated March i with amounts of i × 10. The first `zeros` entries have a
    // zero amount, and the first `withVoids` get a void of −i, each counted in voidCount.
    const auto list = [](int entries, int zeros, int withVoids) {
        RemittanceList l;
        for (int i = 1; i <= entries; ++i) {
            Remittance e{i, QDate(2015, 3, i), i <= zeros ? Money() : d(i * 10), Money(), false};
            if (i <= withVoids) {
                e.voidAmount = d(-i);
                e.hasVoids = true;
                ++l.voidCount;
            }
            l.entries.push_back(e);
        }
        return l;
    };
    const struct {
        const char *name;
        Body body;
        RemittanceList list;
        int rowsOnPage2;
        int rowsOnAddendum; // -1: no addendum
        // A zero-amount entry draws no row ("eight, two zero" shows 6), and a list needing more
        // than eight rows goes whole to the addendum. School voids take rows of their own, so five
        // entries with three voids fill exactly 8, while six with three need 9 and also expect the
        // "SEE ATTACHED ADDENDUM" note.
        bool note;
    } cases[] = {
        {"none", Body::County, list(0, 0, 0), 0, -1, false},
        {"eight", Body::County, list(8, 0, 0), 8, -1, false},
        {"eight, two zero", Body::Municipal, list(8, 2, 0), 6, -1, false},
        {"nine", Body::County, list(9, 0, 0), 0, 9, false},
        {"ten, three zero", Body::Municipal, list(10, 3, 0), 0, 7, false},
        {"school five with three voids", Body::School, list(5, 0, 3), 8, -1, false},
        {"school six with three voids", Body::School, list(6, 0, 3), 0, 9, true},
    };
    for (const auto &c : cases) {
        for (const bool preview : {false, true}) {
            const Page2Style style = preview ? Page2Style::previewFor(c.body) : Page2Style::printer();
            const RecordedDocument doc = draw([&](PrintSurface &s) {
                drawPage2(s, c.body, c.list, d(1234), style);
                drawAddendum(s, c.list, d(1234), style);
            });
            const QStringList texts = allTexts(doc);
            // Counts remittance and void rows on all pages by their "RE - " or "RE VOID - " start.
            const qsizetype rows = texts.filter(QRegularExpression("^RE (VOID )?- ")).size();
            const int addendumAt = static_cast<int>(texts.indexOf("C. Payment of Taxes (ADDENDUM)"));
            EXPECT_EQ(rows, c.rowsOnPage2 + std::max(0, c.rowsOnAddendum)) << c.name;
            EXPECT_EQ(addendumAt >= 0, c.rowsOnAddendum >= 0) << c.name;
            EXPECT_EQ(texts.contains("SEE ATTACHED ADDENDUM"), c.note) << c.name;
            // The total under line 14, on line 16 and on the addendum is page 1's line 13.
            EXPECT_EQ(texts.count("$1,234.00"), c.rowsOnAddendum >= 0 ? 3 : 2) << c.name;
            // The page count is checked for the printer only: one page, or two when the addendum
            // is drawn.
            if (!preview) EXPECT_EQ(doc.pageCount(), c.rowsOnAddendum >= 0 ? 2 : 1) << c.name;
        }
    }
}

TEST(Act169Page2, AVoidRowFollowsItsRemittanceWithTheSameDateAndNumber)
{
    RemittanceList l;
    l.entries = {{3, QDate(2015, 3, 4), d(100), Money(), false},
                 {7, QDate(2015, 3, 9), d(50), d(-20), true},
                 {9, QDate(2015, 3, 11), Money(), d(-5), true}};
    l.voidCount = 2;
    const std::vector<RemittanceRow> rows = remittanceRows(l);
    // Four rows: 03, 07, 07's void, and 09's void alone, since 09's own amount is zero. A void row
    // takes its entry's date and two-digit number.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].transaction, "RE - 07");
    EXPECT_EQ(rows[2].transaction, "RE VOID - 07");
    EXPECT_EQ(rows[2].date, "03/09/2015");
    EXPECT_EQ(rows[2].amount, d(-20));
    EXPECT_EQ(rows[3].transaction, "RE VOID - 09");
    EXPECT_EQ(amountText(d(-20)), "-$20.00");
}

TEST(Act169Page2, ALongAddendumGoesOnOverFurtherPagesUntilEveryRemittanceIsListed)
{
    RemittanceList l;
    // Sixty entries, far past eight rows, so the whole list goes to an addendum spanning several
    // pages.
    for (int i = 1; i <= 60; ++i) l.entries.push_back({i, QDate(2015, 3, 1), d(i), Money(), false});
    for (const bool preview : {false, true}) {
        const Page2Style style = preview ? Page2Style::previewFor(Body::County) : Page2Style::printer();
        const RecordedDocument doc = draw([&](PrintSurface &s) {
            drawPage2(s, Body::County, l, d(1830), style);
            drawAddendum(s, l, d(1830), style);
        });
        EXPECT_GE(doc.pageCount(), 3);
        QStringList listed = allTexts(doc).filter(QRegularExpression("^RE - "));
        ASSERT_EQ(listed.size(), 60);
        EXPECT_EQ(listed.first(), "RE - 01");
        EXPECT_EQ(listed.last(), "RE - 60");
        // Nothing is drawn below the page's printable height.
        for (const RecordedPage &p : doc.pages)
            for (const PrintItem &it : p.items)
                if (it.kind == PrintItem::Kind::Text && it.text.startsWith("RE - "))
                    EXPECT_LT(it.pos.y(), doc.geometry.printableHeight) << it.text.toStdString();
    }
}

// A printer draws within a quarter inch of the sheet's edges; the preview has
// the whole sheet. Every body's report must be whole on both: the note under
// page 1 clear of the frame's rules and above the drawing area's foot, page 2's
// last line on the paper and the frame's fixed bottom clear of the line-17 total.
TEST(Act169Pages, EveryBodysPagesAreWholeWithinThePrintersDrawingArea)
{
    const ReportFigures f = sampleFigures();
    RemittanceList list;
    // Eight entries fill page 2's table, each with a nine-digit dollar amount, the widest amount
    // text the frame must hold.
    for (int i = 1; i <= 8; ++i) list.entries.push_back({i, QDate(2015, 3, i), d(999999999), Money(), false});
    for (const Body body : {Body::County, Body::Municipal, Body::School}) {
        for (const bool preview : {false, true}) {
            // The printer geometry passes 360, a quarter inch in twips, for the margin the comment
            // above describes; the preview uses the whole sheet.
            const PageGeometry geometry = preview ? PageGeometry::letter(QPageLayout::Landscape)
                                                  : PageGeometry::letter(QPageLayout::Landscape, 360);
            const RecordedDocument doc = draw(
                [&](PrintSurface &s) {
                    drawPage1(s, heading(), body, page1Lines(f, body, "September"),
                              preview ? Page1Style::preview() : Page1Style::printer());
                    const Page2Style style = preview ? Page2Style::previewFor(body) : Page2Style::printer();
                    drawPage2(s, body, list, d(1234), style);
                    drawAddendum(s, list, d(1234), style);
                },
                geometry);
            const QString where = QStringLiteral("body %1, %2").arg(int(body)).arg(preview ? "preview" : "printer");
            // For any body and either style, collisions must report no pair of drawn items.
            EXPECT_EQ(testsupport::collisions(doc), QStringList()) << where.toStdString();
            const QStringList texts = allTexts(doc);
            EXPECT_TRUE(texts.contains("(*) ATTACH ANY SUPPORTING DOCUMENTATION REQUIRED BY YOUR TAXING DISTRICT"))
                << where.toStdString();
            EXPECT_TRUE(texts.contains("I acknowledge the receipt of this report.")) << where.toStdString();
            // The note is set no smaller than a readable size.
            const PrintItem *note = itemWithText(doc, 1, texts.filter("(*) ATTACH").value(0));
            ASSERT_TRUE(note);
            EXPECT_GE(note->font.size, 7) << where.toStdString();
            // Page 2's taxing-district box ends on the paper too.
            if (!preview)
                for (const PrintItem &it : doc.pages[1].items)
                    EXPECT_LE(std::max(it.pos.y(), it.end.y()), geometry.printableHeight) << where.toStdString();
        }
    }
}
