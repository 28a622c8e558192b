// The print surface, the report page rules, the three-part line and the PDF copy.
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "appstate.h"
#include "frmPrintPreview.h"
#include "print_testing.h"
#include "printlmr.h"
#include "printsurface.h"
#include "reportoutput.h"

namespace {

PageGeometry portrait() { return PageGeometry::letter(QPageLayout::Portrait, kRecordedPrinterEdge); }

const PrintItem *lastOfKind(const RecordedDocument &doc, PrintItem::Kind kind)
{
    for (auto p = doc.pages.crbegin(); p != doc.pages.crend(); ++p)
        for (auto it = p->items.crbegin(); it != p->items.crend(); ++it)
            if (it->kind == kind) return &*it;
    return nullptr;
}

TEST(PrintFonts, ReportFontNamesMapToInstalledFamilies)
{
    const struct {
        const char *name;
        const char *family;
    } cases[] = {
        {"Courier New", "Liberation Mono"}, {"Arial", "Liberation Sans"},       {"ARIAL", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"}, {"IDAutomationC39S", "IDAutomationC39S"},
    };
    for (const auto &c : cases) EXPECT_EQ(mappedFontFamily(QString::fromLatin1(c.name)), QString::fromLatin1(c.family)) << c.name;

    // The families are really there, and a point is 20 twips: Courier New's
    // digits are 0.6 of the size wide.
    FontSpec courier;
    courier.name = QStringLiteral("Courier New");
    courier.size = 8;
    EXPECT_EQ(QFontInfo(twipFont(courier)).family(), QStringLiteral("Liberation Mono"));
    RecordingSurface s(portrait());
    s.setFont(courier);
    EXPECT_NEAR(s.textWidth(QStringLiteral("0123456789")), 960, 2);
    s.setFontSize(16);
    EXPECT_NEAR(s.textWidth(QStringLiteral("0123456789")), 1920, 4);
}

// A report goes back and forth between its fonts: every text is measured in
// the font it is written in, the same each time it comes back to it.
TEST(PrintFonts, TextsAreMeasuredInTheCurrentFontEveryTime)
{
    auto fontOf = [](const char *name, double size, bool bold, bool italic = false) {
        FontSpec f;
        f.name = QString::fromLatin1(name);
        f.size = size;
        f.bold = bold;
        f.italic = italic;
        return f;
    };
    const FontSpec fonts[] = {fontOf("Arial", 10, false), fontOf("Arial", 10, true), fontOf("Courier New", 8, true),
                              fontOf("Arial", 10, false, true), fontOf("Arial", 12, false), fontOf("Courier New", 8, false)};
    const QString texts[] = {QStringLiteral("Name: "), QStringLiteral("$1,234.56"), QStringLiteral("WWWW"),
                             QStringLiteral("iiii"), QString()};
    RecordingSurface s(portrait());
    for (int round = 0; round < 2; ++round)
        for (const FontSpec &f : fonts) {
            s.setFont(f);
            const QFontMetricsF direct(twipFont(f));
            for (const QString &t : texts)
                EXPECT_EQ(s.textWidth(t), direct.horizontalAdvance(t)) << f.name.toStdString() << ' ' << f.size
                                                                       << (f.bold ? " bold " : " ") << t.toStdString();
            EXPECT_EQ(s.textHeight(), direct.lineSpacing()) << f.name.toStdString();
        }
}

TEST(PrintColours, ReportColoursAreRedGreenBlueFromTheLowByte)
{
    EXPECT_EQ(colorFromBgr(255), QColor(Qt::red));
    EXPECT_EQ(colorFromBgr(bgr(0, 0, 255)), QColor(Qt::blue));
    EXPECT_EQ(bgr(0, 0, 255), 0xFF0000);
}

TEST(PrintSurfaceText, WritingStaysOnTheLineOrEndsIt)
{
    RecordingSurface s(portrait());
    s.setFontName(QStringLiteral("Arial"));
    s.setCurrentX(500);
    s.setCurrentY(1000);
    s.write(QStringLiteral("Name: "));
    const double after = 500 + s.textWidth(QStringLiteral("Name: "));
    EXPECT_DOUBLE_EQ(s.currentX(), after);
    EXPECT_DOUBLE_EQ(s.currentY(), 1000);
    s.writeLine(QStringLiteral("SMITH"));
    EXPECT_DOUBLE_EQ(s.currentX(), 0);
    EXPECT_DOUBLE_EQ(s.currentY(), 1000 + s.textHeight());

    const auto doc = s.document();
    EXPECT_EQ(doc->textAt(1, 500, 1000), QStringLiteral("Name: "));
    EXPECT_EQ(doc->textAt(1, after, 1000), QStringLiteral("SMITH"));

    // A line leaves the position at its end.
    s.line(100, 200, 3000, 400);
    EXPECT_DOUBLE_EQ(s.currentX(), 3000);
    EXPECT_DOUBLE_EQ(s.currentY(), 400);
}

TEST(PrintSurfacePages, APageExistsOnlyOnceSomethingIsDrawnOnIt)
{
    RecordingSurface s(portrait());
    s.newPage(); // nothing drawn yet: still page 1
    EXPECT_EQ(s.page(), 1);
    s.writeLine(QStringLiteral("first"));
    s.newPage();
    EXPECT_EQ(s.page(), 2);
    EXPECT_DOUBLE_EQ(s.currentY(), 0);
    s.writeLine(QStringLiteral("second"));
    s.newPage();
    s.newPage();
    s.endDoc();
    s.writeLine(QStringLiteral("after the end"));

    const auto doc = s.document();
    EXPECT_TRUE(doc->ended);
    EXPECT_EQ(doc->pageCount(), 2); // no blank last sheet
    EXPECT_EQ(doc->texts(2), QStringList{QStringLiteral("second")});
    EXPECT_FALSE(doc->containsText(QStringLiteral("after the end")));
}

TEST(PrintSurfacePages, AJobLeftUnendedIsAborted)
{
    std::shared_ptr<RecordedDocument> doc;
    {
        RecordingSurface s(portrait());
        doc = s.document();
        s.writeLine(QStringLiteral("half a report"));
        // an error leaves the drawing here
    }
    EXPECT_TRUE(doc->aborted);
    EXPECT_FALSE(doc->ended);
}

TEST(ReportPageBreak, StrictlyPastThePageHeightLessTheMargin)
{
    const struct {
        double y;
        bool past;
    } cases[] = {{10739, false}, {10740, false}, {10740.5, true}, {12000, true}};
    for (const auto &c : cases) EXPECT_EQ(pastPageEnd(c.y, 12240, 1500), c.past) << c.y;
}

TEST(ReportPageBreak, HeadingRoutineStartsPagesAndCountsThem)
{
    RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape));
    int headings = 0;
    ReportPages pages(s, 1500, [&] { ++headings; s.writeLine(QStringLiteral("Heading")); }, true);
    appState().ReportPageNo = 1;
    pages.start();
    EXPECT_FALSE(pages.firstPage());
    EXPECT_EQ(s.page(), 1);

    s.setCurrentY(12240 - 1500); // exactly at the limit: stays on this page
    pages.breakIfFull();
    EXPECT_EQ(s.page(), 1);
    s.writeLine(QStringLiteral("last line of page 1"));
    pages.breakIfFull();
    EXPECT_EQ(s.page(), 2);
    EXPECT_EQ(headings, 2);
    EXPECT_EQ(appState().ReportPageNo, 2);
    // The block test of a larger margin breaks earlier.
    s.setCurrentY(12240 - 5000);
    pages.breakIfFull();
    EXPECT_EQ(s.page(), 2);
    pages.breakIfFull(5500);
    EXPECT_EQ(s.page(), 3);
    EXPECT_EQ(s.document()->texts(3), QStringList{QStringLiteral("Heading")});
}

// A column report of `lines` detail lines, written once for every surface.
void drawSampleReport(PrintSurface &s, int lines)
{
    setReportFont(s, QStringLiteral("Courier New"), 8, true);
    ReportPages pages(s, 1500, [&] {
        s.write(QStringLiteral("Date: 01/15/2015"));
        s.setCurrentX(5500);
        s.write(QStringLiteral("ELM TOWNSHIP DISTRIBUTION REPORT"));
        s.setCurrentX(13000);
        s.writeLine(QStringLiteral("Page: ") + QString::number(s.page()).rightJustified(4));
        s.setDrawWidth(3);
        s.line(0, s.currentY(), s.printableWidth(), s.currentY());
        s.endLine();
    });
    pages.start();
    for (int i = 1; i <= lines; ++i) {
        pages.breakIfFull();
        s.write(QStringLiteral("201501150%1").arg(i, 3, 10, QLatin1Char('0')));
        s.setCurrentX(3000);
        s.write(QStringLiteral("SMITH JOHN & MARY"));
        s.setCurrentX(9000);
        s.writeLine(QStringLiteral("%1.00").arg(100 + i).rightJustified(12));
    }
    s.setCurrentX(9000);
    s.fillBox(9000, s.currentY(), 11000, s.currentY() + 40, bgr(0, 0, 0));
    s.endLine();
    s.setForeColor(255);
    s.writeLine(QStringLiteral("*** END OF REPORT ***"));
}

using SampleReport = printtest::PrintingFixture;

TEST_F(SampleReport, PrinterAndPreviewDrawTheSameTextsAtTheSamePlaces)
{
    PrintJobs::currentPrinter().orientation = QPageLayout::Landscape;
    std::unique_ptr<PrintSurface> job = PrintJobs::open(QStringLiteral("Sample Report"));
    drawSampleReport(*job, 80);
    endReportJob(nullptr, *job);
    const auto printed = PrintJobs::last();
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->pageCount(), 2); // the closing new page leaves no blank sheet
    EXPECT_TRUE(printed->ended);

    QWidget caller;
    std::unique_ptr<PrintSurface> preview = frmPrintPreview::begin(&caller, QStringLiteral("Distribution"));
    drawSampleReport(*preview, 80);
    const auto shown = PrintJobs::last();
    ASSERT_NE(shown, printed);
    ASSERT_EQ(shown->pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        const auto &a = printed->pages[p].items;
        const auto &b = shown->pages[p].items;
        ASSERT_EQ(a.size(), b.size()) << "page " << p + 1;
        for (int i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].text, b[i].text);
            EXPECT_EQ(a[i].pos, b[i].pos) << a[i].text.toStdString();
        }
    }
    EXPECT_TRUE(shown->containsText(QStringLiteral("Page:    2")));

    // The picture is two landscape pages high.
    frmPrintPreview *w = frmPrintPreview::instance();
    ASSERT_TRUE(w);
    const double k = w->picPreview->scale();
    EXPECT_NEAR(w->picPreview->height(), 2 * 12240 * k, 1);
    EXPECT_NEAR(w->picPreview->width(), 15840 * k, 1);
    w->close();
}

TEST_F(SampleReport, RecordedDocumentWritesAPdf)
{
    RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape, kRecordedPrinterEdge));
    drawSampleReport(s, 80);
    s.endDoc();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(*s.document(), path, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 2000);
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 2);
}

// ---- three-part line ----

struct LmrFixture : ::testing::Test {
    RecordingSurface s{portrait()};
    void SetUp() override
    {
        s.setFontName(QStringLiteral("Arial"));
        s.setFontSize(10);
        s.setCurrentY(1000);
    }
    double widthIn(double size, bool bold, const QString &text)
    {
        const FontSpec saved = s.font();
        s.setFontSize(size);
        s.setBold(bold);
        const double w = s.textWidth(text);
        s.setFont(saved);
        return w;
    }
    double heightIn(double size, bool bold)
    {
        const FontSpec saved = s.font();
        s.setFontSize(size);
        s.setBold(bold);
        const double h = s.textHeight();
        s.setFont(saved);
        return h;
    }
};

TEST_F(LmrFixture, OuterTextsAtTheMarginsMiddleCentredLarger)
{
    s.setBold(true); // whatever bold was, it is off afterwards
    PrintLeftMiddleRight(s, QStringLiteral("  Date: 01/15/2015 "), QStringLiteral(" Caller Comments "),
                         QStringLiteral("Page:    1  "), 0);
    const auto doc = s.document();
    const double w = s.printableWidth();
    EXPECT_EQ(doc->textAt(1, 0, 1000), QStringLiteral("Date: 01/15/2015"));
    // The right text is placed by its trimmed width, keeping its inner blanks.
    const double rightX = w - widthIn(10, true, QStringLiteral("Page:    1"));
    EXPECT_EQ(doc->textAt(1, rightX, 1000), QStringLiteral("Page:    1"));
    const double middleX = w / 2 - widthIn(14, true, QStringLiteral("Caller Comments")) / 2;
    EXPECT_EQ(doc->textAt(1, middleX, 1000), QStringLiteral("Caller Comments"));
    const PrintItem *middle = lastOfKind(*doc, PrintItem::Kind::Text);
    EXPECT_EQ(middle->font.size, 14);
    EXPECT_TRUE(middle->font.bold);

    EXPECT_DOUBLE_EQ(s.currentY(), 1000 + heightIn(14, true));
    EXPECT_DOUBLE_EQ(s.currentX(), 0);
    EXPECT_EQ(s.font().size, 10);
    EXPECT_FALSE(s.font().bold);
}

TEST_F(LmrFixture, GivenSizeAndEmptyMiddle)
{
    PrintLeftMiddleRight(s, QStringLiteral("L"), QString(), QStringLiteral("R"), 10);
    // An empty middle still ends the line in the enlarged (here: same size, bold) font.
    EXPECT_DOUBLE_EQ(s.currentY(), 1000 + heightIn(10, true));
    EXPECT_EQ(s.document()->texts(1), (QStringList{QStringLiteral("L"), QStringLiteral("R")}));
}

TEST_F(LmrFixture, AlignedRaisesTheOuterTexts)
{
    PrintLeftMiddleRightAligned(s, QStringLiteral("13-1-001234"), QStringLiteral("Title"), QString(), 0);
    const double raise = std::abs(heightIn(14, false) - heightIn(10, false));
    ASSERT_GT(raise, 0);
    const auto doc = s.document();
    EXPECT_EQ(doc->textAt(1, 0, 1000 - raise), QStringLiteral("13-1-001234"));
    const double middleX = s.printableWidth() / 2 - widthIn(14, true, QStringLiteral("Title")) / 2;
    EXPECT_EQ(doc->textAt(1, middleX, 1000), QStringLiteral("Title"));
    EXPECT_FALSE(s.font().bold);

    // Same size as the present font: no raise.
    s.setCurrentY(5000);
    PrintLeftMiddleRightAligned(s, QStringLiteral("left"), QString(), QString(), 10);
    EXPECT_EQ(doc->textAt(1, 0, 5000), QStringLiteral("left"));
}

TEST_F(LmrFixture, RuleLineAcrossThePrintableWidth)
{
    s.setCurrentY(1000.5);
    PrintRuleLine(s);
    const double h = s.textHeight();
    const PrintItem *rule = lastOfKind(*s.document(), PrintItem::Kind::Line);
    ASSERT_TRUE(rule);
    const double y1 = std::nearbyint(1000.5 + h);
    EXPECT_EQ(rule->pos, QPointF(0, y1));
    EXPECT_EQ(rule->end, QPointF(s.printableWidth(), y1));
    EXPECT_EQ(rule->drawWidth, 5);
    EXPECT_EQ(rule->color, 0);
    EXPECT_EQ(s.drawWidth(), 5);
    EXPECT_DOUBLE_EQ(s.currentY(), y1 + h);
}

} // namespace
