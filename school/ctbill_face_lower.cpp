// The notice's payable-to block, office hours, pay-before sentences, the
// notice for persons with disabilities and the copy label.
#include "ctbill_face.h"

#include "format.h"
#include "taxbill_face.h"

namespace ctbill {

namespace {
constexpr double kLeft = 500;
constexpr double kRight = 11050;
int whole(double v) { return static_cast<int>(taxbill::roundEven(v)); }
} // namespace

void Face::payableTo()
{
    const TaxBillMillfile &m = b_.millfile;
    c_.printLineAt(kLeft, QStringLiteral("Taxes Are Due And Payable To:"));
    c_.moveY(50);
    c_.setBold(true);
    QStringList lines{m.line1, taxbill::taxCollectorLine(b_.twpboro.twpboro), m.line2, m.line3};
    if (districtKey() == QLatin1String("250")) lines << m.line1A;
    for (const QString &l : lines) c_.printLineAt(600, l);
    c_.setBold(false);
}

void Face::placeOfficeHours()
{
    const TaxBillMillfile &m = b_.millfile;
    c_.setY(blockTop_);
    c_.emptyLine();
    officeHoursTop_ = whole(c_.y());
    QStringList measured{m.line1.trimmed()};
    if (districtKey() == QLatin1String("250")) measured << m.line1A.trimmed();
    measured << taxbill::taxCollectorLine(b_.twpboro.twpboro) << m.line2.trimmed() << m.line3.trimmed();
    int widest = 0;
    for (const QString &t : measured) widest = qMax(widest, c_.roundedWidth(t));
    officeHoursX_ = qMax(5000, widest + 1000);
    bool hoursNarrow = true;
    for (const QString *t : {&m.line4, &m.line5, &m.line6, &m.line7})
        if (c_.roundedWidth(t->trimmed()) >= 6000) hoursNarrow = false;
    if (officeHoursX_ < 6000 && hoursNarrow) officeHoursX_ = 6000;
}

void Face::officeHours()
{
    const TaxBillMillfile &m = b_.millfile;
    const double x = officeHoursX_;
    c_.printLineAt(x, QStringLiteral("Office Hours:"));
    for (const QString *l : {&m.line4, &m.line5, &m.line6, &m.line7}) c_.printLineAt(x + 100, *l);
    const bool boldLines = districtKey() == QLatin1String("130");
    c_.setBold(boldLines);
    c_.printLineAt(x + 100, m.pLine1);
    pLine2Y_ = whole(c_.y());
    c_.printLineAt(x + 100, m.pLine2);
    c_.setBold(false);
    if (districtKey() == QLatin1String("290")) {
        c_.setY(officeHoursTop_);
        for (const QString *l : {&m.line1A, &m.line2A, &m.line3A, &m.line4A, &m.line5A}) c_.printLineAt(x + 2600, *l);
    }
}

void Face::payBeforeSentences()
{
    c_.setY(pLine2Y_);
    // The Tax Claim Bureau's address keeps the place of an empty line, as on the school bill.
    taxbill::printCollectionNotice(c_, b_, true);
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
