#pragma once
// Page 1 of the monthly report: the levy collections (lines 1 to 7) and the
// reconciliation of cash collected (lines 8 to 13). The amounts of every line
// are worked out apart from the drawing, so the page and the tests read the
// same figures.
#include <QString>
#include <optional>
#include <vector>
#include "act169_figures.h"

class PrintSurface;

namespace act169 {

enum class LineColour { Black = 0, Green = 65280, Red = 255 };

// One numbered line: the amounts of columns A to D (none: column left empty).
struct Page1Line {
    QString number;       // "1.", "2A.", ...
    QString label;
    QString boldPiece;    // printed in bold right after the label
    std::array<std::optional<Money>, 4> amounts;
    LineColour colourAB = LineColour::Black; // columns A and B; C and D stay black
};

// The texts of the heading and the column heads.
struct Page1Heading {
    QString monthName;        // "January" .. "December"
    QString reportYear;
    QString municipalityName;
    QString municipalityKind; // "Township", "Borough" or "City"
    int specialTaxCount = 0;
    QString specialTaxDesc1;
};

// Lines 1 to 13 of a body's page. Column C (per capita) is always zero: the
// system keeps no per-capita figures.
std::vector<Page1Line> page1Lines(const ReportFigures &f, Body body, const QString &monthName);

// The month's cash collected per column (line 12: A, B, C) and its sum (line 13).
struct CashCollected {
    Money a, b, c;
    Money total() const { return a + b + c; }
};
CashCollected cashCollected(const ReportFigures &f, Body body);

// Where the printed page and the preview differ: the frame's bottoms and the
// width of its lines.
struct Page1Style {
    double frameBottom = 11065;
    double middleRulesBottom = 10640;
    int lineWidth = 10;
    static Page1Style printer() { return {}; }
    static Page1Style preview() { return {11275, 10840, 1}; }
};

// Draws page 1 from the top of the current page and starts a new page.
void drawPage1(PrintSurface &s, const Page1Heading &h, Body body, const std::vector<Page1Line> &lines,
               const Page1Style &style);

// The page's title at the top right: "County Report", "Township Report", ...
QString page1Title(Body body, const QString &municipalityKind);
// The head of the municipal column B: the one special tax, or "Other".
QString municipalColumnBHead(int specialTaxCount, const QString &desc1);

} // namespace act169
