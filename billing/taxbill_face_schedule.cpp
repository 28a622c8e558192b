// The face's payment schedule with its notice box, the office hours and the copy label.
#include "taxbill_face.h"

namespace {
// Right edge shared by the schedule amounts, the notice box and the copy-label box.
constexpr double kRight = 11050;
constexpr double kBoxLeft = 6000;

// Gives the date's month in the "mmm" format, upper-cased for the period column.
QString month(const QDate &d) { return formatDate(d, QStringLiteral("mmm")).toUpper(); }
// An invalid date is passed on as an invalid QDate, not shifted back a day.
QDate dayBefore(const QDate &d) { return d.isValid() ? d.addDays(-1) : QDate(); }
} // namespace

void TaxBillFace::paymentSchedule()
{
    const TaxBillMillfile &m = b_.millfile;
    const TaxBillAmounts &a = b_.amounts;
    c_.setY(top_ + 2000);
    c_.setBold(true);
    // The period column starts past "DISCOUNT" plus two spaces from 6000; if that text is 1200
    // wide, periods begin at 7200.
    const int periodX = 6000 + c_.roundedWidth(QStringLiteral("DISCOUNT  "));
    c_.printAt(periodX, QStringLiteral("DURING THIS PERIOD"));
    c_.printLineRightAt(kRight, QStringLiteral("PAY THIS AMOUNT"));
    c_.setBold(false);

    struct Row {
        const char *label;
        QString period;
        Money amount;
    };
    // A school face takes the school amounts and any other face the municipal ones; the penalty
    // period names the month of the day before the penalty date, so a penalty date of July 1
    // prints "AFTER JUN".
    const Row rows[] = {
        {"DISCOUNT", month(m.mailDate) + QLatin1Char('-') + month(m.discDate), school() ? a.dSchool : a.dMunicipal},
        {"FACE", month(m.faceDate1) + QLatin1Char('-') + month(m.faceDate2), school() ? a.school : a.municipal},
        {"PENALTY", QStringLiteral("AFTER ") + month(dayBefore(m.penDate)), school() ? a.pSchool : a.pMunicipal},
    };
    for (const Row &r : rows) {
        c_.setBold(true);
        // Label and period share the line that the right-aligned amount then ends.
        c_.printAt(6000, QLatin1String(r.label));
        c_.setBold(false);
        c_.printAt(periodX, r.period);
        c_.printLineRightAt(kRight, billtext::taxAmount(r.amount));
    }
}

void TaxBillFace::centredNotice(const QString &text, bool bold)
{
    c_.setBold(bold);
    // Centres the text in the 5050 span from 6000 to 11050; text 3050 wide starts at 6000 + 1000 =
    // 7000.
    c_.printLineAt(kBoxLeft + (5050 - c_.roundedWidth(text)) / 2.0, text);
    c_.setBold(false);
}

void TaxBillFace::scheduleNotice()
{
    c_.moveY(100);
    // Records the box top before any text so the box drawn at the end encloses everything printed
    // between.
    noticeBoxTop_ = static_cast<int>(taxbill::roundEven(c_.y()));
    c_.moveY(25);
    centredNotice(QStringLiteral("MAKE CHECKS PAYABLE TO: TAX COLLECTOR"), true);
    c_.moveY(50);
    centredNotice(QStringLiteral("For a receipt, enclose a stamped addressed envelope"), false);
    // School and other faces space these lines differently; the later step back of 100 on
    // non-school faces evens the running y out.
    if (school()) {
        c_.moveY(-50);
        c_.emptyLine();
    } else {
        c_.emptyLine();
        c_.moveY(50);
    }
    centredNotice(QStringLiteral("DO NOT ALTER TAX AMOUNT"), true);
    centredNotice(QStringLiteral("Discounts and penalties have been computed"), false);
    if (!school()) c_.moveY(-100);
    c_.emptyLine();
    centredNotice(QStringLiteral("DELINQUENT TAXES RETURNED: ")
                      + formatDate(b_.millfile.taxDate, QStringLiteral("mmmm d, yyyy")),
                  true);
    c_.moveY(25);
    c_.setX(kBoxLeft);
    // Drawn only after the last line, since its bottom is wherever the text ended, 25 below it.
    c_.box(kBoxLeft, noticeBoxTop_, kRight, c_.y());
    c_.moveY(100);
}

// Stores the y where officeHours will later start; that method resets y to this value.
void TaxBillFace::placeOfficeHours() { officeHoursTop_ = static_cast<int>(taxbill::roundEven(c_.y())); }

namespace taxbill {

// Starts the column at 5000 or 1000 past the widest payable-to line, whichever is greater, so a
// widest line of 4500 gives 5500. The column then moves to 6000 only if every hours and p line
// fits, and it never goes past kRightColumnX.
int officeHoursColumn(BillCanvas &c, const TaxBill &bill, bool line1AInPayableTo)
{
    const TaxBillMillfile &m = bill.millfile;
    QStringList payableTo{m.line1.trimmed()};
    if (line1AInPayableTo) payableTo << m.line1A.trimmed();
    payableTo << taxCollectorLine(bill.twpboro.twpboro) << m.line2.trimmed() << m.line3.trimmed();
    int widest = 0;
    for (const QString &t : payableTo) widest = qMax(widest, c.roundedWidth(t));
    int x = qMax(5000, widest + 1000);
    // The column moves right to 6000 only when its lines fit there whole.
    bool fitAt6000 = true;
    for (const QString *t : {&m.line4, &m.line5, &m.line6, &m.line7, &m.pLine1, &m.pLine2})
        if (c.roundedWidth(t->trimmed()) > 11050 - 6100) fitAt6000 = false;
    if (x < 6000 && fitAt6000) x = 6000;
    return qMin(x, kRightColumnX);
}

} // namespace taxbill

void TaxBillFace::officeHours()
{
    const TaxBillMillfile &m = b_.millfile;
    const TaxBillTwpboro &t = b_.twpboro;
    const double x = officeHoursX_;
    // Only a school bill whose districtWard is "290" gets the second column.
    const bool secondColumn = school() && m.districtWard() == QLatin1String("290");
    const bool line1AOnRight = school() && t.schoolId == 8 && t.district != QLatin1String("55");
    // With a second column the hours end short of it; the line 1A that both
    // print on the "Office Hours:" line shares what is left of it.
    const double hoursEnd = secondColumn ? x + 2350 - 100 : kRight;
    // Midpoint between the second column's start and the right edge; with x at 6000 that is (7850
    // + 11050) / 2 = 9450.
    const double sharedMiddle = (x + 1850 + kRight) / 2;
    c_.setY(officeHoursTop_);
    const QString heading = QStringLiteral("Office Hours:");
    if (line1AOnRight) {
        c_.printAt(x, heading);
        c_.printLineFittedRightAt(kRight, secondColumn ? sharedMiddle + 50 : c_.x() + 100, m.line1A.trimmed());
    } else {
        c_.printLineAt(x, heading);
    }
    // The hours, and the two lines under them, each keep one size.
    const double hoursPoints = c_.fittingSize(hoursEnd - x - 100, {m.line4, m.line5, m.line6, m.line7});
    for (const QString *line : {&m.line4, &m.line5, &m.line6, &m.line7})
        c_.printLineFittedAt(x + 100, hoursEnd, *line, hoursPoints);
    // The two p lines are bold only for districtWard "130".
    c_.setBold(m.districtWard() == QLatin1String("130"));
    const double pPoints = c_.fittingSize(kRight - x - 100, {m.pLine1, m.pLine2});
    c_.printLineFittedAt(x + 100, kRight, m.pLine1, pPoints);
    c_.printLineFittedAt(x + 100, kRight, m.pLine2, pPoints);
    c_.setBold(false);
    // Saved because the second column rewinds y to the heading line, and printing must resume
    // below the hours.
    const double hoursBottom = c_.y();
    if (secondColumn) {
        // A second column beside the hours, from the "Office Hours:" line down.
        c_.setY(officeHoursTop_);
        c_.printLineFittedAt(x + 1850, line1AOnRight ? sharedMiddle - 50 : kRight, m.line1A);
        // These lines start at x + 2350, 100 past where the hours end.
        for (const QString *line : {&m.line2A, &m.line3A, &m.line4A, &m.line5A})
            c_.printLineFittedAt(x + 2350, kRight, *line);
        c_.setY(hoursBottom);
    }
    c_.emptyLine();
}

void TaxBillFace::copyLabel()
{
    const QString label = QStringLiteral("TAXPAYER OR MORTGAGE HOLDER COPY");
    // School faces drop the label 150 lower.
    copyLabelTop_ = static_cast<int>(taxbill::roundEven(c_.y())) + (school() ? 150 : 0);
    c_.setFont(QStringLiteral("ARIAL"), 10, true);
    const int width = c_.roundedWidth(label);
    // The box runs from 100 left of the text to the right edge. The text sits 50 inside the box's
    // left side and 25 below its top, in a box 275 high.
    c_.setX(10950 - width);
    c_.box(10950 - width, copyLabelTop_, kRight, copyLabelTop_ + 275);
    c_.setY(copyLabelTop_ + 25);
    c_.printLineAt(11000 - width, label);
    c_.setFont(QStringLiteral("ARIAL"), 9, false);
    // The box bottom becomes the face's bottom, which the sheet reads to place the next block.
    bottom_ = copyLabelTop_ + 275;
}
