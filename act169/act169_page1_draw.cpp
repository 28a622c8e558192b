/*
 * Draws page 1 on a PrintSurface in twips: the heading, a frame with column rules, two white
 * section bands, the numbered lines and a footnote. Every helper moves the surface's current
 * position and leaves it where the next one expects, so the steps must run in drawPage1's order.
 * Amounts end 100 twips inside the right edges in kColumnRight. Only columns A and B take a line's
 * colour.
 */
#include "act169_draw.h"
#include "act169_page1.h"

namespace act169 {

namespace {

constexpr double kLeft = 420;
constexpr double kRight = 14500;
constexpr double kNumberX = 550;
constexpr double kLabelX = 950;
// Right edges of columns A to D; amounts end 100 twips inside them.
constexpr double kColumnRight[4] = {8500, 10500, 12500, 14500};

// Treats each column as 2000 twips wide. For column A (right edge 8500) and a 600-twip text, x =
// 8500 - 700 - 600 = 7200, so the text spans 7200 to 7800 inside the 6500 to 8500 column.
void centredInColumn(PrintSurface &s, const QString &text, int column, bool endLine)
{
    const double w = s.textWidth(text);
    s.setCurrentX(wholeTwips(kColumnRight[column] - (2000 - w) / 2 - w));
    if (endLine) s.writeLine(text);
    else s.write(text);
}

// Centred on the page as the heading centres its lines.
void headingLine(PrintSurface &s, const QString &text)
{
    // A 4000-twip line starts at (14500 - 4000) / 2 + 500 = 5750.
    s.setCurrentX((kRight - wholeTwips(s.textWidth(text))) / 2 + 500);
    s.writeLine(text);
}

// Steps 100 twips down and draws a horizontal rule across the frame. Y then moves a further 100
// twips only when stepAfter is set.
void rule(PrintSurface &s, bool stepAfter)
{
    s.setCurrentY(s.currentY() + 100);
    const double y = s.currentY();
    s.box(kLeft, y, kRight, y);
    s.setCurrentX(kRight);
    s.setCurrentY(y + (stepAfter ? 100 : 0));
}

void numberedLine(PrintSurface &s, const Page1Line &l, bool stepAfter)
{
    s.setCurrentX(kNumberX);
    s.write(l.number);
    s.setCurrentX(kLabelX);
    s.write(l.label);
    if (!l.boldPiece.isEmpty()) {
        s.setBold(true);
        s.write(l.boldPiece);
        s.setBold(false);
    }
    int last = -1;
    for (int c = 0; c < 4; ++c)
        if (l.amounts[static_cast<size_t>(c)]) last = c;
    for (int c = 0; c <= last; ++c) {
        const std::optional<Money> &amount = l.amounts[static_cast<size_t>(c)];
        if (!amount) continue;
        const bool coloured = c < 2 && l.colourAB != LineColour::Black;
        if (coloured) s.setForeColor(static_cast<int>(l.colourAB));
        const QString text = amountText(*amount);
        if (c == last) writeLineRightAligned(s, text, kColumnRight[c] - 100);
        else writeRightAligned(s, text, kColumnRight[c] - 100);
        if (coloured) s.setForeColor(0);
    }
    if (last < 0) s.endLine();
    rule(s, stepAfter);
}

// The band that opens a section; returns its top.
double sectionBand(PrintSurface &s, const QString &title)
{
    // Leaves the font at 14 points. The 750-twip white band blanks the column rules already drawn
    // under it, and the title sits 225 twips below its top.
    s.setFontSize(14);
    const double top = wholeTwips(s.currentY());
    whiteBand(s, kLeft, top, kRight, top + 750);
    s.setCurrentY(top + 225);
    s.setCurrentX(kNumberX);
    s.writeLine(title);
    return top;
}

void heading(PrintSurface &s, const Page1Heading &h, Body body)
{
    s.setCurrentX(500);
    s.setCurrentY(0);
    s.setFontName(QStringLiteral("ARIAL"));
    s.setFontSize(6);
    s.setItalic(true);
    s.write(QStringLiteral("DCED APPROVED FORMAT FOR ACT 169 TAX COLLECTOR'S REPORT"));
    s.setItalic(false);
    s.setFontSize(12);
    const QString title = page1Title(body, h.municipalityKind);
    // The title ends at the frame's right edge, on the same line as the notice.
    s.setCurrentX(wholeTwips(kRight - s.textWidth(title)));
    s.write(title);
    s.setFontSize(6);
    s.endLine();
    s.setFontSize(14);
    headingLine(s, QStringLiteral("Tax Collector's Monthly Report To Taxing Districts"));
    s.setFontSize(12);
    headingLine(s, QStringLiteral("For The Month Of ") + h.monthName.trimmed() + QStringLiteral(", ") + h.reportYear);
    s.endLine();
    headingLine(s, h.municipalityName.trimmed() + QStringLiteral(" Taxing District"));
    s.endLine();
}

// The 6500 and 12500 rules run to frameBottom, while the 8500 and 10500 rules stop at
// middleRulesBottom. Municipal heads share one row and Y is then reset, giving two line steps. The
// other bodies write their three heads from top + 100 with underscores beneath, while "Real
// Estate" sits lower.
void frameAndHeads(PrintSurface &s, const Page1Heading &h, Body body, const Page1Style &style)
{
    const double top = wholeTwips(s.currentY());
    s.setDrawWidth(style.lineWidth);
    s.box(kLeft, top, kRight, style.frameBottom);
    for (double x : {6500.0, 12500.0}) s.box(x, top, x, style.frameBottom);
    for (double x : {8500.0, 10500.0}) s.box(x, top, x, style.middleRulesBottom);

    s.setCurrentY(top + 50 + s.textHeight(QStringLiteral("Real Estate")) / 2);
    centredInColumn(s, QStringLiteral("Real Estate"), 0, false);
    if (body == Body::Municipal) {
        centredInColumn(s, municipalColumnBHead(h.specialTaxCount, h.specialTaxDesc1), 1, false);
        centredInColumn(s, QStringLiteral("Per Capita"), 2, false);
        centredInColumn(s, QStringLiteral("Occupation"), 3, true);
        s.setCurrentY(top + 100);
        s.endLine();
        s.endLine();
    } else {
        s.setCurrentY(top + 100);
        centredInColumn(s, QStringLiteral("Interim/Other"), 1, false);
        centredInColumn(s, QStringLiteral("Per Capita/Other"), 2, false);
        centredInColumn(s, QStringLiteral("Other"), 3, true);
        const QString underscores = QStringLiteral("___________");
        for (int c = 1; c <= 3; ++c) centredInColumn(s, underscores, c, c == 3);
        s.endLine();
    }
}

// The note under the table. Where the frame reaches below the last line (the
// municipal heads take a row fewer) it stands under the frame, clear of its
// rules; where its foot would pass the drawing area it is set smaller.
void footnote(PrintSurface &s, const Page1Style &style)
{
    constexpr double kBelowFrame = 100;
    constexpr double kSmallestPoints = 7;
    // Above the frame's bottom, the note moves 100 twips below it. The font shrinks one point at a
    // time, never below 7, until the line fits, and its size is restored afterwards.
    if (s.currentY() < style.frameBottom) s.setCurrentY(style.frameBottom + kBelowFrame);
    const double normal = s.font().size;
    while (s.currentY() + s.textHeight() > s.printableHeight() && s.font().size > kSmallestPoints)
        s.setFontSize(s.font().size - 1);
    s.setCurrentX(600);
    s.writeLine(QStringLiteral("(*) ATTACH ANY SUPPORTING DOCUMENTATION REQUIRED BY YOUR TAXING DISTRICT"));
    s.setFontSize(normal);
}

} // namespace

void drawPage1(PrintSurface &s, const Page1Heading &h, Body body, const std::vector<Page1Line> &lines,
               const Page1Style &style)
{
    // Resets font, weight and colour so nothing carries over from earlier drawing.
    s.setFontName(QStringLiteral("ARIAL"));
    s.setBold(false);
    s.setForeColor(0);
    heading(s, h, body);
    frameAndHeads(s, h, body, style);

    const double bandA = sectionBand(s, QStringLiteral("A. Levy Collections"));
    s.setFontSize(10);
    // Places the column letters so they end 150 twips above the point 850 twips below the band's
    // top.
    s.setCurrentY(bandA + 850 - s.textHeight(QStringLiteral("Other")) - 150);
    const char *letters[] = {"A.", "B.", "C.", "D."};
    for (int c = 0; c < 4; ++c) centredInColumn(s, QLatin1String(letters[c]), c, c == 3);
    s.setCurrentY(s.currentY() + 150);
    s.setFontSize(10);

    for (const Page1Line &l : lines) {
        const bool lastOfSection = l.number == QLatin1String("7.") || l.number == QLatin1String("13.");
        numberedLine(s, l, !lastOfSection);
        if (l.number == QLatin1String("7.")) {
            const double bandB = sectionBand(s, QStringLiteral("B. Reconciliation of Cash Collected"));
            s.setCurrentY(bandB + 850);
            s.setFontSize(10);
        }
    }
    s.endLine();
    s.endLine();
    footnote(s, style);
    s.newPage();
}

} // namespace act169
