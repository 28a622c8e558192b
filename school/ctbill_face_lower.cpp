// The notice's payable-to block, office hours, pay-before sentences, the
// notice for persons with disabilities and the copy label.
#include "ctbill_face.h"

#include "format.h"
#include "taxbill_face.h"

namespace ctbill {

namespace {
constexpr double kLeft = 500;
constexpr double kRight = 11050;
constexpr double kDisabilitiesLeft = 7000;
int whole(double v) { return static_cast<int>(taxbill::roundEven(v)); }
} // namespace

void Face::payableTo()
{
    const TaxBillMillfile &m = b_.millfile;
    const bool key250 = districtKey() == QLatin1String("250");
    officeHoursX_ = taxbill::officeHoursColumn(c_, b_, key250);
    // The collector's lines share their lines with the office hours.
    const double end = officeHoursX_ - 100;
    c_.printLineFittedAt(kLeft, end, QStringLiteral("Taxes Are Due And Payable To:"));
    c_.moveY(50);
    c_.setBold(true);
    QStringList lines{m.line1, taxbill::taxCollectorLine(b_.twpboro.twpboro), m.line2, m.line3};
    if (key250) lines << m.line1A;
    for (const QString &l : lines) c_.printLineFittedAt(600, end, l);
    c_.setBold(false);
}

void Face::placeOfficeHours()
{
    c_.setY(blockTop_);
    c_.emptyLine();
    officeHoursTop_ = whole(c_.y());
}

void Face::officeHours()
{
    const TaxBillMillfile &m = b_.millfile;
    const double x = officeHoursX_;
    const bool thirdColumn = districtKey() == QLatin1String("290");
    // With a third column the hours end short of it.
    const double hoursEnd = thirdColumn ? x + 2600 - 100 : kRight;
    c_.printLineFittedAt(x, hoursEnd, QStringLiteral("Office Hours:"));
    // The hours, and the two lines under them, each keep one size.
    const double hoursPoints = c_.fittingSize(hoursEnd - x - 100, {m.line4, m.line5, m.line6, m.line7});
    for (const QString *l : {&m.line4, &m.line5, &m.line6, &m.line7})
        c_.printLineFittedAt(x + 100, hoursEnd, *l, hoursPoints);
    const bool boldLines = districtKey() == QLatin1String("130");
    c_.setBold(boldLines);
    const double pPoints = c_.fittingSize(kRight - x - 100, {m.pLine1, m.pLine2});
    c_.printLineFittedAt(x + 100, kRight, m.pLine1, pPoints);
    pLine2Y_ = whole(c_.y());
    c_.printLineFittedAt(x + 100, kRight, m.pLine2, pPoints);
    c_.setBold(false);
    if (thirdColumn) {
        c_.setY(officeHoursTop_);
        for (const QString *l : {&m.line1A, &m.line2A, &m.line3A, &m.line4A, &m.line5A})
            c_.printLineFittedAt(x + 2600, kRight, *l);
    }
}

void Face::payBeforeSentences()
{
    c_.setY(pLine2Y_);
    // The Tax Claim Bureau's address keeps the place of an empty line, as on the school bill.
    // The first sentence shares its line with PLine2; the others end short of
    // the notice for persons with disabilities at 7000.
    taxbill::printCollectionNotice(c_, b_, true, officeHoursX_ - 100, kDisabilitiesLeft - 100);
    c_.emptyLine();
}

void Face::disabilitiesNotice()
{
    c_.setY(pLine2Y_ + 200);
    c_.emptyLine();
    const int boxTop = whole(c_.y());
    c_.setY(boxTop + 25);
    for (const char *text : {"Persons with disabilities will be", "accommodated after reasonable notice", "has been given."}) {
        const QString t = QLatin1String(text);
        c_.printLineAt((4050 - c_.roundedWidth(t)) / 2.0 + 7000, t);
    }
    c_.moveY(25);
    c_.box(7000, boxTop, kRight, c_.y());
}

void Face::copyLabel()
{
    c_.setY(pLine2Y_);
    for (int i = 0; i < 3; ++i) c_.emptyLine();
    c_.moveY(100);
    copyLabelTop_ = whole(c_.y());
    // The label follows from where it falls on the sheet, not from the copy.
    const int half = whole(c_.surface().pageHeight()) / 2;
    const QString label = copyLabelTop_ < half ? QStringLiteral("TAXPAYER OR MORTGAGE HOLDER COPY")
                                               : QStringLiteral("TAX COLLECTOR COPY");
    c_.setSize(10);
    c_.setBold(true);
    const int width = c_.roundedWidth(label);
    c_.setX(kLeft);
    c_.box(kLeft, copyLabelTop_, kLeft + width + 100, copyLabelTop_ + 275);
    c_.setY(copyLabelTop_ + 25);
    c_.printLineAt(550, label);
    c_.setSize(9);
    c_.setBold(false);
}

} // namespace ctbill
