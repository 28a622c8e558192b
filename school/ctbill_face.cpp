// The notice's heading, taxpayer block, bill number, notices, tax table,
// payment schedule and parcel block.
#include "ctbill_face.h"

#include "format.h"
#include "taxbill_face.h"

namespace ctbill {

namespace {
// The plain face that parcelBlock goes back to after the bill and PIN lines in ARIAL BOLD.
const QString kArial = QStringLiteral("ARIAL");
// Left and right margins in twips; kRight is where every right-aligned amount, notice box and
// schedule column ends.
constexpr double kLeft = 500;
constexpr double kRight = 11050;
// Left edge of the schedule and its notice box; the parcel block's fitted lines end 100 short of
// it.
constexpr double kBoxLeft = 6000;
// Right edge of the assessment figures; the rule under the exclusion ends here.
constexpr double kAssessmentEdge = 3000;

// Positions are kept as whole twips, so each measured y is passed through roundEven and then cast
// to int.
int whole(double v) { return static_cast<int>(taxbill::roundEven(v)); }
QString month(const QDate &d) { return formatDate(d, QStringLiteral("mmm")).toUpper(); }
// No decimals and no grouping, so an assessment of 45210 prints as "45210".
QString assessment(double v) { return formatNumber(v, QStringLiteral("###########0")); }
} // namespace

// The steps must run in this order: each later step reads a position an earlier one stored, such
// as rowsBottom_ and belowPenaltyRow_ for parcelBlock, blockTop_ for placeOfficeHours,
// officeHoursX_ from payableTo and pLine2Y_ from officeHours.
void Face::draw(double billTop)
{
    top_ = billTop;
    // The title band and the taxpayer block are the main C/T bill's; the
    // pen stays as the run left it.
    TaxBillFace shared(c_, b_, TaxBillKind::CountyMunicipal);
    shared.setOrigin(billTop);
    // headingBand can change the draw width, so it is read first and set back right after.
    const int pen = c_.surface().drawWidth();
    shared.headingBand();
    c_.setDrawWidth(pen);
    c_.setBold(false);
    c_.setColor(bgr(0, 0, 0));
    c_.setSize(9);
    c_.setBold(true);
    mailDate();
    // The taxpayer's lines end short of "BILL #" at 4500.
    shared.taxpayerBlock(4400);
    // The notices below move y elsewhere; this mark lets the tax table start just under the
    // taxpayer block, whatever the notices did.
    belowNotices_ = whole(c_.y());
    billNumber();
    escrowNotice();
    installmentNotice();
    c_.setY(belowNotices_);
    shared.tableHeader();
    c_.setDrawWidth(1);
    taxRows(shared.headerRowBottom() + 25);
    schedule();
    scheduleNotice();
    parcelBlock();
    payableTo();
    placeOfficeHours();
    officeHours();
    payBeforeSentences();
    disabilitiesNotice();
    copyLabel();
}

void Face::mailDate()
{
    c_.setY(top_ + 1025);
    c_.printRightAt(kRight, QStringLiteral("Mail Date: ") + toScreenDate(b_.millfile.mailDate));
    c_.moveY(50);
    c_.setBold(false);
}

void Face::billNumber()
{
    c_.setBold(false);
    c_.setY(top_ + 1025);
    c_.emptyLine();
    c_.setSize(14);
    c_.setBold(true);
    c_.printLineAt(4500, QStringLiteral("BILL #"));
    const QString number = b_.parcel.billNo.trimmed();
    // The number is centred under the heading at size 14 bold; with "BILL #" 1000 wide and the
    // number 600 wide it starts at 4500 + 200 = 4700.
    c_.printLineAt(4500 + (c_.width(QStringLiteral("BILL #")) - c_.width(number)) / 2, number);
    c_.setBold(false);
    c_.setSize(9);
}

// The box is the text's width plus 100 and ends at kRight, with the text 50 inside it; for text
// 5000 wide the box runs from 5950 to 11050 and the text starts at 6000.
void Face::escrowNotice()
{
    const QString text = QStringLiteral("If taxes are escrowed, forward bill to mortgage holder for payment.");
    c_.setY(top_ + 1075);
    c_.emptyLine();
    const int width = c_.roundedWidth(text);
    const double left = kRight - width - 100;
    c_.setX(left);
    c_.box(left, c_.y(), left + width + 100, c_.y() + 250);
    // One line down from 1100 rather than 1075 sets the text 25 below the box's top.
    c_.setY(top_ + 1100);
    c_.emptyLine();
    c_.printLineAt(kRight - width - 50, text);
}

// The y positioning runs even when no box is drawn; draw then resets y to belowNotices_, so
// nothing later depends on it.
void Face::installmentNotice()
{
    c_.setY(top_ + 1075);
    c_.emptyLine();
    c_.moveY(250);
    c_.emptyLine();
    const int belowEscrow = whole(c_.y());
    // Only bills whose hfFlag is "A" get the installment box.
    if (b_.amounts.hfFlag != QLatin1String("A")) return;
    const QString text = QStringLiteral("If you choose the installment option, please use the coupons below.");
    const int width = c_.roundedWidth(text);
    const double left = kRight - width - 100;
    c_.setX(left);
    // The box is 500 high so it holds both lines.
    c_.box(left, c_.y(), left + width + 100, c_.y() + 500);
    c_.setY(belowEscrow + 25);
    c_.printLineAt(kRight - width - 50, text);
    const int boxWidth = width + 100;
    const QString second = QStringLiteral("Discount does not apply to installment payments.");
    c_.printLineAt(kRight - boxWidth / 2.0 - c_.roundedWidth(second) / 2.0, second);
}

void Face::taxRows(int firstRowY)
{
    // Returns the right edge of a heading that starts at x, measured in bold as headings print,
    // then turns bold off for the row text.
    const auto edge = [this](const char *heading, double x) {
        c_.setBold(true);
        const double e = x + c_.width(QLatin1String(heading));
        c_.setBold(false);
        return e;
    };
    // The description is fitted to end 100 short of the rate; the rate is right-aligned to the
    // MILLS edge; the amount is right-aligned to the FACE-TAX edge and ends the line.
    const auto row = [&](const QString &desc, double mills, Money amount) {
        const QString rate = formatNumber(mills, QStringLiteral("###.###"));
        const double millsEdge = edge("MILLS", 3500);
        c_.printFittedAt(kLeft, millsEdge - c_.width(rate) - 100, desc);
        c_.printRightAt(millsEdge, rate);
        c_.printLineRightAt(edge("FACE-TAX", 4500), billtext::taxAmount(amount));
    };
    c_.setY(firstRowY);
    row(b_.twpboro.district + QStringLiteral(" - ") + b_.twpboro.twpboro.trimmed(), b_.millfile.tmr, b_.amounts.twp);
    // Two special taxes fit above the schedule; a third is in its totals only.
    for (int i = 0; i < 2; ++i)
        if (!sp_[i].name.trimmed().isEmpty()) row(sp_[i].name, sp_[i].mills, b_.amounts.specialFace[i]);
    // parcelBlock reads this to keep the parcel block below the last tax row.
    rowsBottom_ = whole(c_.y());
}

void Face::schedule()
{
    const TaxBillMillfile &m = b_.millfile;
    const TaxBillAmounts &a = b_.amounts;
    c_.setY(top_ + 2530);
    c_.setBold(true);
    // The period column starts after the widest label: if "DISCOUNT  " is 1100 wide, periodX_ is
    // 7100.
    periodX_ = whole(c_.width(QStringLiteral("DISCOUNT  ")) + 6000);
    c_.printAt(periodX_, QStringLiteral("DURING THIS PERIOD"));
    c_.printLineRightAt(kRight, QStringLiteral("PAY THIS AMOUNT"));
    c_.setBold(false);
    // The penalty period names the month of the day before the penalty date; an invalid penalty
    // date gives a null QDate.
    const QDate dayBeforePenalty = m.penDate.isValid() ? m.penDate.addDays(-1) : QDate();
    const struct {
        const char *label;
        QString period;
        Money amount;
    } rows[] = {
        {"DISCOUNT", month(m.mailDate) + QLatin1Char('-') + month(m.discDate), a.dMunicipal},
        {"FACE", month(m.faceDate1) + QLatin1Char('-') + month(m.faceDate2), a.municipal},
        {"PENALTY", QStringLiteral("AFTER ") + month(dayBeforePenalty), a.pMunicipal},
    };
    for (const auto &r : rows) {
        c_.setBold(true);
        c_.printAt(kBoxLeft, QLatin1String(r.label));
        c_.setBold(false);
        c_.printAt(periodX_, r.period);
        c_.printLineRightAt(kRight, billtext::taxAmount(r.amount));
    }
}

void Face::scheduleNotice()
{
    // Marked before the blank line so parcelBlock can measure from just under the penalty row.
    belowPenaltyRow_ = whole(c_.y());
    c_.emptyLine();
    c_.moveY(50);
    noticeBoxTop_ = whole(c_.y());
    c_.setY(noticeBoxTop_ + 25);
    const struct {
        QString text;
        bool bold;
    } lines[] = {
        {QStringLiteral("MAKE CHECKS PAYABLE TO: TAX COLLECTOR"), true},
        {QStringLiteral("For a receipt, enclose a stamped addressed envelope"), false},
        {QString(), false},
        {QStringLiteral("DO NOT ALTER TAX AMOUNT"), true},
        {QStringLiteral("Discounts and penalties have been computed"), false},
        {QString(), false},
        {QStringLiteral("DELINQUENT TAXES RETURNED: ") + formatDate(b_.millfile.taxDate, QStringLiteral("mmmm d, yyyy")),
         true},
    };
    for (const auto &l : lines) {
        // An empty entry prints a blank line between groups.
        if (l.text.isEmpty()) {
            c_.emptyLine();
            continue;
        }
        c_.setBold(l.bold);
        c_.printLineAt((5050 - c_.roundedWidth(l.text)) / 2.0 + kBoxLeft, l.text);
    }
    c_.setBold(false);
    c_.moveY(25);
    c_.setX(kBoxLeft);
    // The box is drawn last so its bottom, 25 under the final line, is known.
    c_.box(kBoxLeft, noticeBoxTop_, kRight, c_.y());
}

void Face::parcelBlock()
{
    const TaxBillAmounts &a = b_.amounts;
    // The block stands 100 above the line below the schedule's penalty row,
    // or lower, under the tax table's last row when the rows reach that far.
    c_.setY(qMax(belowPenaltyRow_ - 100, rowsBottom_));
    c_.setFace(QStringLiteral("ARIAL BOLD"));
    c_.setBold(true);
    c_.printLineFittedAt(kLeft, kBoxLeft - 100, QStringLiteral("BILL #: ") + b_.parcel.billNo.trimmed());
    c_.printLineFittedAt(kLeft, kBoxLeft - 100, QStringLiteral("PIN #: ") + taxbill::pinText(b_.parcel.map));
    c_.moveY(100);
    c_.setFace(kArial);
    c_.setBold(false);
    c_.printLineFittedAt(kLeft, kBoxLeft - 100, b_.parcel.desc1);
    c_.emptyLine();
    taxbill::printAssessmentLine(c_, QStringLiteral("ASSESSED VALUE -"), assessment(static_cast<double>(a.assTotal)));
    // The exclusion and the adjusted total print only when excFace is above zero.
    if (a.excFace > Money()) {
        taxbill::printAssessmentLine(c_, QStringLiteral("ACT 1 EXCLUSION -"), assessment(-(a.hsExclusion + a.fsExclusion)));
        // Stepping back 150 puts the rule under the exclusion figure just printed; the move down
        // of 150 afterwards undoes it.
        c_.moveY(-150);
        c_.underscoreRule(kAssessmentEdge - c_.roundedWidth(QStringLiteral("________")), kAssessmentEdge);
        taxbill::printAssessmentLine(c_, QStringLiteral("ACT 1 ADJ. TOTAL -"),
                                     assessment(static_cast<double>(a.assTotal) - a.hsExclusion - a.fsExclusion));
        c_.moveY(150);
    } else {
        // Three blank lines take the place of the exclusion lines.
        for (int i = 0; i < 3; ++i) c_.emptyLine();
    }
    // placeOfficeHours starts the office hours one line below this mark.
    blockTop_ = whole(c_.y());
}

} // namespace ctbill
