/*
 * Groups receipts into deposit-slip lines, then draws them. group walks the receipts once. It
 * folds each run of consecutive unvoided receipts that share one check text into a single line,
 * sums cash separately and records an ordered list of steps. SlipDrawing then replays those steps
 * on a PrintSurface through ReportPages: it tests the page before each receipt, keeps each line
 * whole and keeps the totals block together.
 */
#include "depositslip.h"

#include "format.h"
#include "printsurface.h"
#include "reportfields.h"
#include "reportoutput.h"

using reportfields::breakBeforeBlock;

namespace depositslip {

namespace {
// The text is trimmed and letter case counts, so " CASH " is cash but "Cash" is not.
bool isCash(const QString &checkNum) { return checkNum.trimmed() == QLatin1String("CASH"); }
} // namespace

Slip group(const QList<Receipt> &receipts)
{
    Slip slip;
    // This is set from the list alone, so a list whose receipts are all voided still prints a
    // heading and zero totals.
    slip.anyReceipt = !receipts.isEmpty();
    if (receipts.isEmpty()) return slip;

    // The run's text starts as the first receipt's, voided or not.
    QString runText = receipts.first().checkNum.trimmed();
    Money runAmount;
    const Receipt *lastKept = nullptr; // the run's last receipt not voided
    // A line is emitted only when the run kept a non-cash receipt; the Line step stores the new
    // line's index into lines.
    const auto closeRun = [&] {
        if (!lastKept || isCash(lastKept->checkNum)) return;
        slip.lines.append({lastKept->checkNum, lastKept->payor, runAmount});
        slip.steps.append({Step::Kind::Line, static_cast<int>(slip.lines.size()) - 1});
        ++slip.items;
        slip.checkTotal += runAmount;
    };

    for (const Receipt &r : receipts) {
        slip.steps.append({Step::Kind::PageCheck, -1});
        if (r.voided) continue;
        if (r.checkNum.trimmed() != runText) {
            closeRun();
            runText = r.checkNum.trimmed();
            // A cash run leaves the last check run's amount where it was.
            if (!isCash(r.checkNum)) runAmount = Money();
        }
        if (isCash(r.checkNum)) slip.cashTotal += r.amount;
        else runAmount += r.amount;
        lastKept = &r;
    }
    // Closes the last run, which no change of text has closed.
    closeRun();
    return slip;
}

namespace {

constexpr double kWidth = 10550;      // the line's width: right edges and centring
constexpr double kAmountRight = 3500; // amounts end here
constexpr double kNameX = 5000;
constexpr double kSmallestPoints = 7;
const QString kDollars = QStringLiteral("$###,###,###.00");

// Holds references only, so the surface and the heading must outlive it.
class SlipDrawing {
public:
    // pages_ is declared after s_ and h_, so both are bound before the heading callback that uses
    // them is stored.
    SlipDrawing(PrintSurface &s, const Heading &h) : s_(s), h_(h), pages_(s, 1000, [this] { headingLines(); }) {}

    void draw(const Slip &slip)
    {
        // The font is set even for an empty slip, because the early return comes after it.
        s_.setCurrentX(0);
        FontSpec f;
        f.name = QStringLiteral("Arial");
        f.size = 9;
        s_.setFont(f);
        if (!slip.anyReceipt) return;
        pages_.start();
        for (const Step &step : slip.steps) {
            if (step.kind == Step::Kind::PageCheck) {
                pages_.breakIfFull();
                continue;
            }
            const Line &l = slip.lines[step.line];
            regular(10);
            // A wrapped line asks for two lines of room, so it is not split across pages.
            breakBeforeBlock(pages_, s_, wraps(l) ? 2 : 1, 0);
            depositLine(l);
        }
        // The totals stay together at the foot.
        regular(10);
        breakBeforeBlock(pages_, s_, kTotalsLines, 2000);
        totals(slip);
    }

private:
    PrintSurface &s_;
    const Heading &h_;
    ReportPages pages_;

    void regular(double size)
    {
        s_.setFontSize(size);
        s_.setBold(false);
    }
    void at(double x, const QString &text)
    {
        s_.setCurrentX(x);
        s_.write(text);
    }
    // For example, a figure 800 wide that ends at 3500 starts at 2700.
    void endingAt(double right, const QString &text) { at(right - s_.textWidth(text), text); }
    void centred(const QString &text)
    {
        // For example, text 1550 wide starts at (10550 − 1550) / 2 = 4500.
        at((kWidth - s_.textWidth(text)) / 2, text);
        s_.endLine();
    }

    void headingLines()
    {
        regular(10);
        at(0, h_.title);
        endingAt(kWidth, QStringLiteral("Page: ") + QString::number(s_.page()));
        s_.setFontSize(14);
        s_.setBold(true);
        centred(QStringLiteral("Deposit Slip"));
        regular(10);
        centred(h_.municipality.trimmed());
        centred(h_.depositDate);
        s_.endLine();
        at(0, QStringLiteral("Account #:"));
        s_.endLine();
        s_.endLine();
        at(0, QStringLiteral("Check Number"));
        endingAt(kAmountRight, QStringLiteral("Amount:"));
        at(kNameX, QStringLiteral("Name"));
        s_.endLine();
        s_.endLine();
    }

    // The totals block: two empty lines, items, an empty line, check, cash
    // and deposit totals, and the rule's 50 twips taken as one line more.
    static constexpr int kTotalsLines = 8;

    // A check text that reaches the amount pushes amount and payor down a line.
    bool wraps(const Line &l)
    {
        regular(10);
        // For example, an amount 900 wide starts at 2600, so a check text 2600 wide wraps (2600 <
        // 2625). The method sets the font itself because draw calls it before depositLine does.
        return kAmountRight - s_.textWidth(amountText(l)) < s_.textWidth(l.checkNum.trimmed()) + 25;
    }
    static QString amountText(const Line &l) { return formatNumber(l.amount, kDollars); }

    void depositLine(const Line &l)
    {
        regular(10);
        const bool wrapped = wraps(l);
        at(0, l.checkNum);
        const QString figure = amountText(l);
        if (wrapped) s_.endLine();
        endingAt(kAmountRight, figure);
        // A long name is set smaller, then cut, short of the line's right edge.
        QString name = l.payor;
        while (name.endsWith(QLatin1Char(' '))) name.chop(1);
        s_.setCurrentX(kNameX);
        // The payor gets the 5550 from kNameX to the right edge.
        writeFitted(s_, name, kWidth - kNameX, kSmallestPoints);
        s_.endLine();
    }

    void totalLine(const QString &label, const QString &figure)
    {
        at(0, label);
        endingAt(kAmountRight, figure);
        s_.endLine();
    }

    void totals(const Slip &slip)
    {
        regular(10);
        s_.endLine();
        s_.endLine();
        totalLine(QStringLiteral("Deposit Items:"), formatNumber(slip.items, QStringLiteral("###,###")));
        s_.endLine();
        totalLine(QStringLiteral("Check Total:"), formatNumber(slip.checkTotal, kDollars));
        totalLine(QStringLiteral("Cash Total:"), formatNumber(slip.cashTotal, kDollars));
        s_.setCurrentY(s_.currentY() + 25);
        s_.setDrawWidth(10);
        const double y = s_.currentY();
        s_.line(2000, y, kAmountRight, y);
        // The pen width is restored after the 10-wide rule drawn under the amounts.
        s_.setDrawWidth(1);
        s_.setCurrentX(0);
        s_.setCurrentY(y + 25);
        totalLine(QStringLiteral("Deposit Total:"), formatNumber(slip.depositTotal(), kDollars));
    }
};

} // namespace

void draw(PrintSurface &s, const Slip &slip, const Heading &h) { SlipDrawing(s, h).draw(slip); }

} // namespace depositslip
