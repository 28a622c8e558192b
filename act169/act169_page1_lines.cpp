#include "act169_page1.h"

namespace act169 {

namespace {

// The funds of a body's column A, and the municipal column B.
struct Columns {
    FundRange a;
    std::optional<FundRange> b;
};

Columns columnsOf(Body body)
{
    // The municipality splits its four funds: Twp alone in A, and S1Face to S3Face in B. The other
    // bodies put all their funds in A.
    if (body == Body::Municipal) return {{Twp, 1}, FundRange{S1Face, 3}};
    return {fundsOf(body), std::nullopt};
}

Money over(const PerFund &f, const FundRange &r) { return sumOver(f, r.first, r.count); }

// A line with a figure in columns A (and B) and a zero in C.
Page1Line figureLine(const QString &number, const QString &label, const Columns &cols, const PerFund &figure,
                     LineColour colour, bool negate = false)
{
    Page1Line l;
    l.number = number;
    l.label = label;
    l.colourAB = colour;
    l.amounts[0] = negate ? -over(figure, cols.a) : over(figure, cols.a);
    if (cols.b) l.amounts[1] = negate ? -over(figure, *cols.b) : over(figure, *cols.b);
    // Column C is always zero; D stays empty on figure lines.
    l.amounts[2] = Money();
    return l;
}

struct Totals {
    Money a, b, c;
};

Page1Line totalsLine(const QString &number, const QString &label, const Columns &cols, const Totals &t)
{
    Page1Line l;
    l.number = number;
    l.label = label;
    l.amounts[0] = t.a;
    // Column B appears only for the municipality; C carries the total anyway.
    if (cols.b) l.amounts[1] = t.b;
    l.amounts[2] = t.c;
    return l;
}

void addLine(Totals &t, const Page1Line &l)
{
    // Missing columns count as zero.
    t.a += l.amounts[0].value_or(Money());
    t.b += l.amounts[1].value_or(Money());
    t.c += l.amounts[2].value_or(Money());
}

} // namespace

std::vector<Page1Line> page1Lines(const ReportFigures &f, Body body, const QString &m)
{
    const Columns cols = columnsOf(body);
    const QString fromLine17 = body == Body::School ? QString() : QStringLiteral("(from line 17)");
    std::vector<Page1Line> lines;
    Totals t;

    // Line 1: the levy as the month began.
    PerFund beginning{};
    // For example, original 1000 plus added 50, plus adjusted -20, less collected before 300,
    // gives 730.
    for (size_t i = 0; i < beginning.size(); ++i)
        beginning[i] = f.originalDuplicate[i] + f.addedBefore[i] + f.adjustedBefore[i] - f.faceCollectedBefore[i];
    lines.push_back(figureLine("1.", "Levy Balance Collectable - Beginning Of " + m, cols, beginning, LineColour::Black));
    addLine(t, lines.back());

    const struct {
        const char *number;
        const char *label;
        const PerFund *figure;
        LineColour colour;
        bool bold;
    } changes[] = {
        {"2A.", " Additions To Tax Duplicate (*)", &f.addedInMonth, LineColour::Green, false},
        {"2B.", " Increases In Assessed Value", &f.increasesInMonth, LineColour::Green, true},
        {"2C.", " Reductions In Assessed Value", &f.reductionsInMonth, LineColour::Red, true},
        {"2D.", " Deletions From Tax Duplicate", &f.deletionsInMonth, LineColour::Red, true},
    };
    for (const auto &c : changes) {
        lines.push_back(figureLine(c.number, m + QLatin1String(c.label), cols, *c.figure, c.colour));
        if (c.bold) lines.back().boldPiece = fromLine17;
        addLine(t, lines.back());
    }
    lines.push_back(totalsLine("3.", "Adjusted Amount Collectable", cols, t));

    lines.push_back(figureLine("4.", "Less " + m + " Face Collections for the Month", cols, f.faceCollectedInMonth,
                               LineColour::Red, true));
    addLine(t, lines.back());
    const PerFund zero{};
    lines.push_back(figureLine("5.", "Less " + m + " Exonerations (*)", cols, zero, LineColour::Red));
    lines.push_back(figureLine("6.", "Less " + m + " Liens/Non-Lienable Installments (*)", cols, zero, LineColour::Red));
    lines.push_back(totalsLine("7.", "Balance Levy Collectable - End Of " + m, cols, t));

    // Section B starts afresh from the month's cash.
    t = {};
    lines.push_back(figureLine("8.", "Face Amount Of " + m + " Collections ", cols, f.faceCollectedInMonth,
                               LineColour::Black));
    addLine(t, lines.back());
    lines.push_back(figureLine("9.", "Plus " + m + " Penalties Collected", cols, f.penaltyInMonth, LineColour::Green));
    addLine(t, lines.back());
    lines.push_back(figureLine("10.", "Less " + m + " Discounts Allowed", cols, f.discountInMonth, LineColour::Red));
    addLine(t, lines.back());
    // Overpayments have no per-fund figure: column A takes the body's whole overage-and-refund
    // amount, and B and C stay zero.
    Page1Line overpayments = figureLine("11.", "Plus " + m + " Overpayments Received", cols, zero, LineColour::Green);
    overpayments.amounts[0] = f.overageInMonth[static_cast<size_t>(body)];
    lines.push_back(overpayments);
    addLine(t, lines.back());
    lines.push_back(totalsLine("12.", "Total Cash Collected Per Column", cols, t));

    Page1Line total;
    total.number = "13.";
    total.label = "Total Cash Collected - ";
    total.boldPiece = "(12A + 12B + 12C + 12D)";
    total.amounts[3] = t.a + t.b + t.c;
    lines.push_back(total);
    return lines;
}

CashCollected cashCollected(const ReportFigures &f, Body body)
{
    const std::vector<Page1Line> lines = page1Lines(f, body, QString());
    const Page1Line &line12 = lines[lines.size() - 2];
    return {line12.amounts[0].value_or(Money()), line12.amounts[1].value_or(Money()),
            line12.amounts[2].value_or(Money())};
}

QString page1Title(Body body, const QString &municipalityKind)
{
    switch (body) {
    case Body::County: return QStringLiteral("County Report");
    case Body::Municipal: return municipalityKind.trimmed() + QStringLiteral(" Report");
    case Body::School: return QStringLiteral("School Report");
    }
    return QString();
}

QString municipalColumnBHead(int specialTaxCount, const QString &desc1)
{
    return specialTaxCount == 1 ? desc1.trimmed() : QStringLiteral("Other");
}

} // namespace act169
