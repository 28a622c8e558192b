#include "receiptprint.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtMath>
#include "addressfit.h"
#include "clock.h"
#include "format.h"
#include "printers.h"
#include "printjobs.h"
#include "printsurface.h"
#include "receiptprint_engine.h"
#include "reportoutput.h"

namespace {

// The receipt spans x 500 to 11050; each payor and owner box is halved by a
// double rule at 5745 to 5805.
constexpr double kLeft = 500;
constexpr double kWidth = 10550;
constexpr double kRight = kLeft + kWidth;
constexpr double kDividerLeft = kLeft + kWidth / 2 - 30;
constexpr double kDividerRight = kLeft + kWidth / 2 + 30;
constexpr int kBoxPen = 10;
// Where the texts of each half of the payor and owner boxes must end: short
// of the double rule on the left, at the end of "Bill #" on the right.
constexpr double kLeftHalfEnd = kDividerLeft - 100;
constexpr double kRightHalfEnd = 10550;
// A text too wide for its room is set smaller, down to this size, before it is cut.
constexpr double kSmallestPoints = 9;
// The tax block's 10-point figures are never cut: they are set smaller down
// to this size, which holds $999,999,999.99 inside its column.
constexpr double kSmallestFigurePoints = 8;
// What a figure keeps clear of its column's rules.
constexpr double kRuleClearance = 40;

// The tax block's column grid: box left and width.
struct Column {
    double left, width;
};
constexpr Column kYear{500, 800}, kDescription{1300, 2550}, kMills{3850, 1440}, kFace{5290, 1440},
    kDiscount{6730, 1440}, kPenalty{8170, 1440}, kTotal{9610, 1440};
constexpr double kDescriptionX = 1550;
// Figures end 150 twips inside the right edge of their column.
constexpr double figureEnd(Column c) { return c.left + c.width - 150; }

// How much room a copy that would run off the sheet gives up, least first:
// none; an unvoided copy's empty void line at the small size of the lines
// around it; then also less blank under the payor lines and above the
// signature line, one empty line fewer before the thank-you line, and a
// smaller void stamp.
enum class Blanks { AsLaidOut, SmallVoidLine, Tightened };

// One copy on the page. BoxTop and BoxBottom are the edges of the box being
// drawn, kept in whole twips; savedY keeps the payor and owner boxes' tops.
class ReceiptCopy {
public:
    ReceiptCopy(PrintSurface &s, const ReceiptText &t, Blanks blanks = Blanks::AsLaidOut)
        : s_(s), t_(t), blanks_(blanks)
    {
    }

    void draw()
    {
        heading();
        payorOwnerBlock();
        taxLines();
        footer();
    }

private:
    PrintSurface &s_;
    const ReceiptText &t_;
    Blanks blanks_ = Blanks::AsLaidOut;
    int boxTop_ = 0;
    int boxBottom_ = 0;
    int savedY_[2] = {0, 0};

    static int whole(double y) { return qRound(y); }
    bool tightened() const { return blanks_ == Blanks::Tightened; }

    void box(double x, double y, double width, double height)
    {
        s_.setDrawWidth(kBoxPen);
        s_.box(x, y, x + width, y + height);
        s_.setDrawWidth(1);
    }
    void emptyLine() { s_.endLine(); }
    void lineAt(double x, const QString &text)
    {
        s_.setCurrentX(x);
        s_.writeLine(text);
    }
    void textAt(double x, const QString &text)
    {
        s_.setCurrentX(x);
        s_.write(text);
    }
    double centredX(double left, double width, const QString &text) const
    {
        return left + (width - qRound(s_.textWidth(text))) / 2;
    }
    void centredLine(const QString &text) { lineAt(centredX(kLeft, kWidth, text), text); }
    void endingAt(double x, const QString &text) { textAt(x - s_.textWidth(text), text); }

    // Writes a text from x that stays short of `end`: set smaller first,
    // then cut after the last whole character that fits. The font size is
    // put back afterwards; the position stays on the line.
    void fittedText(double x, double end, const QString &text)
    {
        s_.setCurrentX(x);
        writeFitted(s_, text, end - x, kSmallestPoints);
    }
    // The same as a whole line, one line of the normal size high.
    void fittedLine(double x, double end, const QString &text)
    {
        const double y = s_.currentY();
        fittedText(x, end, text);
        s_.setCurrentY(y);
        s_.endLine();
    }
    // A line of a mailing address: its numbers and ZIP code are never cut.
    void addressLine(double x, double end, const QString &text)
    {
        const double y = s_.currentY();
        s_.setCurrentX(x);
        writeAddressFitted(s_, text, end - x, kSmallestPoints);
        s_.setCurrentY(y);
        s_.endLine();
    }
    // A line centred across the receipt, set smaller to fit it.
    void centredFittedLine(const QString &text)
    {
        const FittedText f = fitText(s_, text, kWidth - 2 * kRuleClearance - 100, kSmallestPoints);
        const double normal = s_.font().size;
        const double y = s_.currentY();
        s_.setFontSize(f.points);
        textAt(kLeft + (kWidth - qRound(f.width)) / 2, f.text);
        s_.setFontSize(normal);
        s_.setCurrentY(y);
        s_.endLine();
    }
    // A figure ending 150 twips inside its column; one too wide for that is
    // set smaller, and at the smallest size it may take the column up to
    // the rules' clearance.
    void figure(Column c, const QString &text)
    {
        const double start = c.left + kRuleClearance;
        const FittedText f = fitText(s_, text, figureEnd(c) - start, kSmallestFigurePoints);
        const double normal = s_.font().size;
        s_.setFontSize(f.points);
        const double end = f.text == text ? figureEnd(c) : c.left + c.width - kRuleClearance;
        endingAt(end, text);
        s_.setFontSize(normal);
    }

    void heading()
    {
        s_.setFontSize(14);
        s_.setBold(false);
        s_.setCurrentY(250);
        boxTop_ = 250;
        emptyLine();
        centredFittedLine(t_.line1);
        s_.setBold(true);
        centredFittedLine(t_.collectorTitle);
        s_.setBold(false);
        centredFittedLine(t_.line2);
        centredFittedLine(t_.line3);
        s_.setCurrentY(s_.currentY() + 100);
        boxBottom_ = whole(s_.currentY());
        box(kLeft, boxTop_, kWidth, boxBottom_ - boxTop_);
        s_.setBold(false);
    }

    void payorOwnerBlock()
    {
        boxTop_ = whole(s_.currentY());
        box(kLeft, boxTop_, kWidth, 250); // the band
        boxTop_ = whole(s_.currentY());
        savedY_[0] = boxTop_;
        payorLeftHalf();
        boxBottom_ = whole(s_.currentY());
        box(kLeft, boxTop_, kWidth, boxBottom_ - boxTop_);
        box(kDividerLeft, boxTop_, kDividerRight - kDividerLeft, boxBottom_ - boxTop_);

        savedY_[1] = whole(s_.currentY());
        boxTop_ = savedY_[1];
        ownerLeftHalf();
        boxBottom_ = whole(s_.currentY());
        box(kLeft, boxTop_, kWidth, boxBottom_ - boxTop_);
        box(kDividerLeft, boxTop_, kDividerRight - kDividerLeft, boxBottom_ - boxTop_);
        boxTop_ = whole(s_.currentY());

        payorRightHalf();
        ownerRightHalf();
    }

    void payorLeftHalf()
    {
        s_.setCurrentY(s_.currentY() + 100);
        s_.setFontSize(10);
        emptyLine();
        lineAt(600, QStringLiteral("Payor:"));
        s_.setFontSize(12);
        for (const QString &l : t_.payorLines) addressLine(1200, kLeftHalfEnd, l);
        s_.setCurrentY(s_.currentY() + (tightened() ? 150 : 650));
    }

    void ownerLeftHalf()
    {
        s_.setCurrentY(s_.currentY() + 100);
        s_.setFontSize(10);
        emptyLine();
        lineAt(600, QStringLiteral("Owner:"));
        s_.setFontSize(12);
        for (const QString &l : t_.ownerLines) addressLine(1200, kLeftHalfEnd, l);
        emptyLine();
        emptyLine();
        fittedLine(1200, kLeftHalfEnd, t_.checkLine);
        emptyLine();
        s_.setCurrentY(s_.currentY() + 100);
    }

    void payorRightHalf()
    {
        s_.setFontSize(12);
        s_.setCurrentY(savedY_[0] + 125);
        fittedLine(6150, kRightHalfEnd, t_.receiptNumber);
        fittedLine(6150, kRightHalfEnd, t_.paymentFor);
        s_.setCurrentY(s_.currentY() + 125);
        box(kDividerRight, s_.currentY(), kRight - kDividerRight, 0);
        s_.setCurrentY(s_.currentY() + 150);
        boxTop_ = whole(s_.currentY());
        emptyLine();
        textAt(6150, t_.dateLabel);
        s_.writeLine(t_.printDate);
    }

    void ownerRightHalf()
    {
        s_.setFontName(QStringLiteral("Arial"));
        s_.setFontSize(12);
        s_.setCurrentY(savedY_[1] + 200);
        const double billStart = kRightHalfEnd - s_.textWidth(t_.billLine);
        fittedText(6250, billStart - 100, t_.controlLine);
        endingAt(kRightHalfEnd, t_.billLine);
        s_.endLine();
        fittedLine(6250, kRightHalfEnd, t_.mapLine);
        fittedLine(6250, kRightHalfEnd, t_.municipalityName);
        for (const QString &l : t_.description) fittedLine(6250, kRightHalfEnd, l);
        emptyLine();
        assessmentLine(QStringLiteral("Land:"), t_.land);
        assessmentLine(QStringLiteral("Impr:"), t_.impr);
        assessmentLine(QStringLiteral("Total:"), t_.total);
    }

    // The figure ends at the right edge by its printed width: blanks of the
    // padded text are narrower than digits in a proportional font.
    void assessmentLine(const QString &label, const QString &value)
    {
        textAt(6250, label);
        endingAt(kRightHalfEnd, value.trimmed());
        s_.endLine();
    }

    void taxLineHeadings()
    {
        s_.setDrawWidth(kBoxPen);
        s_.box(kLeft, boxBottom_, kRight, boxBottom_ + 125); // the bar
        boxTop_ = boxBottom_ + 125;
        s_.box(kLeft, boxTop_, kRight, boxTop_ + 400);
        boxBottom_ = boxTop_ + 400;
        s_.setFontSize(12);
        s_.setBold(true);
        s_.setCurrentY(boxTop_ + 100);
        centredLine(t_.taxTitle);

        boxTop_ = boxBottom_;
        static const std::pair<Column, const char *> headings[] = {
            {kYear, "YEAR"},       {kDescription, "DESCRIPTION"}, {kMills, "MILLS"}, {kFace, "FACE"},
            {kDiscount, "DISCOUNT"}, {kPenalty, "PENALTY"},         {kTotal, "TOTAL"}};
        for (const auto &[c, text] : headings) s_.box(c.left, boxTop_, c.left + c.width, boxTop_ + 400);
        s_.setDrawWidth(1);
        boxBottom_ = boxTop_ + 400;

        s_.setFontSize(10);
        s_.setBold(true);
        for (const auto &[c, text] : headings) {
            const QString h = QString::fromLatin1(text);
            s_.setCurrentY(boxTop_ + 100);
            textAt(centredX(c.left, c.width, h), h);
        }
        s_.setBold(false);
    }

    void taxLine(const TaxLineText &l)
    {
        s_.setFontSize(10);
        s_.setBold(false);
        textAt(centredX(kYear.left, kYear.width, l.year), l.year);
        fittedText(kDescriptionX, kMills.left - 100, l.description);
        figure(kMills, l.mills);
        figure(kFace, l.face);
        figure(kDiscount, l.discount);
        figure(kPenalty, l.penalty);
        figure(kTotal, l.total);
        s_.endLine();
    }

    void taxLines()
    {
        taxLineHeadings();
        boxTop_ = boxBottom_;
        s_.setCurrentY(boxTop_ + 100);
        for (const TaxLineText &l : t_.taxLines) taxLine(l);
        s_.setCurrentY(s_.currentY() + 100);
        boxBottom_ = whole(s_.currentY());
        box(kLeft, boxTop_, kWidth, boxBottom_ - boxTop_);
        boxTop_ = boxBottom_;
        totalPaymentLine();
    }

    void totalPaymentLine()
    {
        s_.setCurrentY(boxTop_ + 100);
        s_.setFontSize(10);
        s_.setBold(true);
        const QString total = QStringLiteral("TOTAL"), payment = QStringLiteral("PAYMENT:");
        lineAt(centredX(kPenalty.left, kPenalty.width, total), total);
        textAt(centredX(kPenalty.left, kPenalty.width, payment), payment);
        figure(kTotal, t_.totalPayment);
        s_.endLine();
        s_.setBold(false);
        s_.setCurrentY(s_.currentY() + 100);
        boxBottom_ = whole(s_.currentY() + 100);
        s_.setDrawWidth(kBoxPen);
        s_.box(kLeft, boxTop_, kLeft + 7670, boxBottom_);
        s_.box(kPenalty.left, boxTop_, kPenalty.left + kPenalty.width, boxBottom_);
        s_.box(kTotal.left, boxTop_, kTotal.left + kTotal.width, boxBottom_);
        boxTop_ = boxBottom_;
        s_.setDrawWidth(1);
    }

    // Every line is printed or left empty at the same size, so the footer is
    // the same height on every copy of a receipt.
    void footer()
    {
        const int footerTop = whole(s_.currentY());
        savedY_[0] = footerTop;
        emptyLine();
        s_.setCurrentY(s_.currentY() + 100);

        s_.setFontSize(16);
        s_.setBold(true);
        centredLine(t_.duplicate);
        s_.setFontSize(9);
        emptyLine();
        centredLine(t_.credited);
        emptyLine();
        if (!t_.voided.isEmpty() || blanks_ == Blanks::AsLaidOut) s_.setFontSize(tightened() ? 36 : 48);
        centredLine(t_.voided);
        s_.setFontSize(10);
        emptyLine();

        s_.setCurrentY(s_.currentY() + (tightened() ? 100 : 200));
        s_.setFontSize(9);
        const QString label = QStringLiteral("Received Payment: ");
        centredLine(label + QString(46, u'_'));
        const QString collector = QStringLiteral("Tax Collector");
        lineAt(centredX(kLeft, kWidth, collector) + qRound(s_.textWidth(label)) / 2.0, collector);

        s_.setFontSize(12);
        emptyLine();
        if (!tightened()) emptyLine();
        s_.setBold(true);
        s_.setItalic(true);
        s_.setUnderline(true);
        centredLine(QStringLiteral("Thank you for your payment!"));
        s_.setCurrentY(s_.currentY() + 150);
        s_.setBold(false);
        s_.setItalic(false);
        s_.setUnderline(false);
        emptyLine();
        s_.setFontName(QStringLiteral("ARIAL"));
        s_.setFontSize(12);

        boxBottom_ = whole(s_.currentY());
        box(kLeft, footerTop, kWidth, boxBottom_ - footerTop);
    }
};

} // namespace

bool PrintREReceipt(QWidget *parent, const ReceiptPrintData &data, int copies, bool duplicate)
{
    if (copies <= 0) return false;
    if (!chooseAssignedPrinter(parent, PrinterType::Receipt, QString::fromLatin1(PrinterMessages::NoReceipt)))
        return false;

    // Everything is read before the job opens, so a failing read sends nothing.
    const ReceiptSource source = loadReceiptSource(data.recNum);
    const ReceiptText text = buildReceiptText(data, source, Clock::today(), duplicate);

    PrintJobs::currentPrinter().orientation = QPageLayout::Portrait;
    std::unique_ptr<PrintSurface> job = PrintJobs::open(QStringLiteral("Receipt ") + data.recNum.trimmed());
    job->setCurrentX(0);
    FontSpec font; // Arial, upright, no strike-through or underline
    job->setFont(font);
    // A receipt with many tax lines would lose its footer's foot past the
    // printable area: try the copy on a scratch page first, giving up blank
    // until it fits.
    Blanks blanks = Blanks::AsLaidOut;
    for (;;) {
        RecordingSurface probe(job->geometry());
        probe.setFont(font);
        ReceiptCopy(probe, text, blanks).draw();
        if (probe.currentY() <= probe.printableHeight() || blanks == Blanks::Tightened) break;
        blanks = blanks == Blanks::AsLaidOut ? Blanks::SmallVoidLine : Blanks::Tightened;
    }
    for (int copy = 1; copy <= copies; ++copy) {
        ReceiptCopy(*job, text, blanks).draw();
        job->newPage();
    }
    // A first copy follows a payment just recorded; a duplicate is a reprint.
    endReportJob(parent, *job,
                 duplicate ? QString()
                           : QStringLiteral("The payment itself was recorded; its receipt can be printed again "
                                            "with Reprint Receipt in the Payments menu."));
    return job->pagesDrawn() > 0 && job->isWorking() && !job->isAborted();
}

ReceiptPrintData receiptPrintDataFrom(const QWidget *window, const QString &recNum)
{
    const auto text = [window](const char *name) {
        if (const auto *box = window->findChild<QLineEdit *>(QLatin1String(name))) return box->text();
        if (const auto *list = window->findChild<QComboBox *>(QLatin1String(name))) return list->currentText();
        return QString();
    };
    ReceiptPrintData d;
    d.recNum = recNum;
    d.payor = text("txtPayor");
    d.payorAddr1 = text("txtPAddr1");
    d.payorAddr2 = text("txtPAddr2");
    d.payorCity = text("txtPCity");
    d.payorState = text("cboPState");
    d.payorZip = text("txtPZipCode");
    d.payorZip2 = text("txtPZipCode2");
    d.name = text("txtName");
    d.coOwner = text("txtCoOwner");
    d.addr1 = text("txtAddr1");
    d.addr2 = text("txtAddr2");
    d.city = text("txtCity");
    d.state = text("cboState");
    d.zip = text("txtZipCode");
    d.zip2 = text("txtZipCode2");
    d.checkText = text("txtChecknum");
    d.control = text("txtControl");
    d.map3 = text("txtMap3");
    d.map4 = text("txtMap4");
    d.map5 = text("txtMap5");
    d.desc1 = text("txtDesc1");
    d.desc2 = text("txtDesc2");
    d.desc3 = text("txtDesc3");
    d.assLand = text("txtAssLand");
    d.assImpr = text("txtAssImpr");
    return d;
}
