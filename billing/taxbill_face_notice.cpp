// The face's payable-to block, collection notice, bill number and escrow line.
#include "taxbill_face.h"

#include <cmath>

namespace {
constexpr double kLeft = 500;
constexpr double kRight = 11050;
const QString kEscrow = QStringLiteral("If taxes are escrowed, forward bill to mortgage holder for payment.");

QString mailDateText(const QDate &d) { return QStringLiteral("Mail Date: ") + toScreenDate(d); }
} // namespace

// Only the school bill of district-ward "250" adds line1A to line3. officeHoursColumn is told of
// this so it measures that longer line.
void TaxBillFace::payableTo()
{
    const TaxBillMillfile &m = b_.millfile;
    const bool key250 = school() && m.districtWard() == QLatin1String("250");
    officeHoursX_ = taxbill::officeHoursColumn(c_, b_, key250);
    // The collector's lines share their lines with the office hours.
    const double end = officeHoursX_ - 100;
    c_.printLineFittedAt(kLeft, end, QStringLiteral("Taxes Are Due And Payable To:"));
    c_.moveY(50);
    c_.setBold(true);
    c_.printLineFittedAt(600, end, m.line1);
    c_.printLineFittedAt(600, end, taxbill::taxCollectorLine(b_.twpboro.twpboro));
    c_.printLineFittedAt(600, end, m.line2);
    if (key250)
        c_.printLineFittedAt(600, end, m.line3.trimmed() + QStringLiteral("  ") + m.line1A);
    else
        c_.printLineFittedAt(600, end, m.line3);
    c_.setBold(false);
    c_.moveY(100);
    // The collection notice starts from here when it fits beside the office hours.
    leftColumnY_ = c_.y();
}

namespace taxbill {

CollectionNoticeLines collectionNoticeLines(const TaxBill &b, bool keepEmptyAddressLine)
{
    const TaxBillCounty &k = b.county;
    const QDate last = b.millfile.lastDate;
    // The notice's "from" date is the day after the last day to pay, so 30 June gives 1 July.
    const QString from = formatDate(last.isValid() ? last.addDays(1) : QDate(), QStringLiteral("mm/dd/yyyy"));
    CollectionNoticeLines out;
    out.payBefore = QStringLiteral("Pay Tax Collector before ") + formatDate(last, QStringLiteral("mm/dd/yyyy"));
    // For agency "T", both county address lines are joined when keepEmptyAddressLine is set or
    // both are present. With one present, that one is used alone. With neither present and no
    // keep, the address stays empty and is not printed.
    if (b.twpboro.collectionAgency == QLatin1String("T")) {
        out.payableAfter = QStringLiteral("On or after ") + from + QStringLiteral(", taxes are payable to Tax Claim Bureau,");
        const QString a1 = k.addr1.trimmed(), a2 = k.addr2.trimmed();
        const QString tail = QStringLiteral(", ") + k.city.trimmed() + QStringLiteral(", ") + k.state + QStringLiteral(".  ") + k.zipCode;
        if (keepEmptyAddressLine || (!a1.isEmpty() && !a2.isEmpty()))
            out.address = a1 + QStringLiteral(", ") + a2 + tail;
        else if (!a1.isEmpty() || !a2.isEmpty())
            out.address = (a1.isEmpty() ? a2 : a1) + tail;
    } else {
        out.payableAfter = QStringLiteral("On or after ") + from + QStringLiteral(", taxes are payable to ")
                           + k.collectionName.trimmed() + QLatin1Char(',');
        // For any agency other than "T", the collection office's address and phone go on one line,
        // with the zip and zip + 4 joined by a dash.
        out.address = k.collectionAddr1.trimmed() + QStringLiteral(", ") + k.collectionCity.trimmed()
                      + QStringLiteral(", ") + k.collectionState + QStringLiteral(".  ") + k.collectionZipCode
                      + QLatin1Char('-') + k.collectionZipCode2 + QStringLiteral("  ") + k.collectionPhone;
    }
    return out;
}

void printCollectionNotice(BillCanvas &c, const TaxBill &b, bool keepEmptyAddressLine, double firstEnd, double end)
{
    const CollectionNoticeLines l = collectionNoticeLines(b, keepEmptyAddressLine);
    // The two sentences about the same date keep one size.
    const double points = c.fittingSize(end - kLeft, {l.payableAfter, l.address});
    c.printLineFittedAt(kLeft, firstEnd, l.payBefore);
    c.printLineFittedAt(kLeft, end, l.payableAfter, points);
    if (!l.address.isEmpty()) c.printLineFittedAt(kLeft, end, l.address, points);
}

} // namespace taxbill

// The school bill keeps the place of an empty address line; the C/T bill
// leaves it out. The notice stands under the collector's lines, beside the
// office hours, when its lines fit there at their size; otherwise
// it moves down under the copy label, where it has the sheet's width.
void TaxBillFace::collectionNotice()
{
    const taxbill::CollectionNoticeLines l = taxbill::collectionNoticeLines(b_, school());
    const double besideHours = officeHoursX_ - 100 - kLeft;
    // Every line is measured at the current size. If any is wider than the gap from 500 to 100
    // short of the hours column, the notice moves to full width, 50 below bottom_ or at
    // leftColumnY_, whichever is lower.
    const bool fitsBeside = c_.width(l.payBefore) <= besideHours && c_.width(l.payableAfter) <= besideHours
                            && c_.width(l.address) <= besideHours;
    const double end = fitsBeside ? officeHoursX_ - 100 : kRight;
    c_.setY(fitsBeside ? leftColumnY_ : qMax(leftColumnY_, bottom_ + 50.0));
    taxbill::printCollectionNotice(c_, b_, school(), end, end);
    // bottom_ is rounded up, so whatever follows on the sheet clears the notice's last line.
    bottom_ = qMax(bottom_, static_cast<int>(std::ceil(c_.y())));
}

void TaxBillFace::billNumber()
{
    c_.setFont(QStringLiteral("ARIAL"), 9, true);
    c_.setY(top_ + 1025);
    c_.printLineRightAt(kRight, mailDateText(b_.millfile.mailDate));
    c_.setBold(false);
    // Returning to the mail date's height and adding one empty line puts "BILL #" exactly one line
    // below the mail date.
    c_.setY(top_ + 1025);
    c_.emptyLine();
    c_.setSize(14);
    c_.setBold(true);
    c_.printLineRightAt(kRight, QStringLiteral("BILL #"));
    if (!school() || taxbill::schoolBarcodeWanted(b_.twpboro)) {
        // The position is kept and restored around the barcode, which stands at x 6000, 125 above
        // the current line, so the number still prints under "BILL #".
        const double kept = taxbill::roundEven(c_.y());
        c_.barcode(6000, kept - 125, taxbill::barcodeData(b_.parcel.billNo));
        c_.setY(kept);
    }
    const QString number = b_.parcel.billNo.trimmed();
    // This centres the number under "BILL #". If "BILL #" is 800 wide and the number 400, the
    // number starts at 10450, and both centres fall at 10650.
    c_.printLineAt(kRight - (c_.width(QStringLiteral("BILL #")) + c_.width(number)) / 2, number);
    c_.setBold(false);
    c_.setSize(9);
}

void TaxBillFace::escrowLine()
{
    c_.setY(top_ + 1075);
    // The mail-date width plus 250 keeps the box clear of the mail date at the right margin.
    const int mail = static_cast<int>(taxbill::roundEven(c_.width(mailDateText(b_.millfile.mailDate)) + 250));
    const int escrow = c_.roundedWidth(kEscrow);
    const double left = kRight - escrow - 100 - mail;
    c_.setX(left);
    c_.box(left, top_ + 1075, left + escrow + 100, top_ + 1325);
    c_.setY(top_ + 1100);
    // The text starts at left + 50, so it has 50 of padding inside each side of the box, which is
    // 100 wider than the text.
    c_.printLineAt(11000 - escrow - mail, kEscrow);
}
