// The face's payable-to block, collection notice, bill number and escrow line.
#include "taxbill_face.h"

namespace {
constexpr double kLeft = 500;
constexpr double kRight = 11050;
const QString kEscrow = QStringLiteral("If taxes are escrowed, forward bill to mortgage holder for payment.");

QString mailDateText(const QDate &d) { return QStringLiteral("Mail Date: ") + toScreenDate(d); }
} // namespace

void TaxBillFace::payableTo()
{
    const TaxBillMillfile &m = b_.millfile;
    c_.printLineAt(kLeft, QStringLiteral("Taxes Are Due And Payable To:"));
    c_.moveY(50);
    c_.setBold(true);
    c_.printLineAt(600, m.line1);
    c_.printLineAt(600, taxbill::taxCollectorLine(b_.twpboro.twpboro));
    c_.printLineAt(600, m.line2);
    if (school() && m.districtWard() == QLatin1String("250"))
        c_.printLineAt(600, m.line3.trimmed() + QStringLiteral("  ") + m.line1A);
    else
        c_.printLineAt(600, m.line3);
    c_.setBold(false);
    c_.moveY(100);
}

namespace taxbill {

void printCollectionNotice(BillCanvas &c, const TaxBill &b, bool keepEmptyAddressLine)
{
    const TaxBillCounty &k = b.county;
    const QDate last = b.millfile.lastDate;
    const QString from = formatDate(last.isValid() ? last.addDays(1) : QDate(), QStringLiteral("mm/dd/yyyy"));
    c.printLineAt(kLeft, QStringLiteral("Pay Tax Collector before ") + formatDate(last, QStringLiteral("mm/dd/yyyy")));
    if (b.twpboro.collectionAgency == QLatin1String("T")) {
        c.printLineAt(kLeft, QStringLiteral("On or after ") + from + QStringLiteral(", taxes are payable to Tax Claim Bureau,"));
        const QString a1 = k.addr1.trimmed(), a2 = k.addr2.trimmed();
        const QString tail = QStringLiteral(", ") + k.city.trimmed() + QStringLiteral(", ") + k.state + QStringLiteral(".  ") + k.zipCode;
        if (keepEmptyAddressLine || (!a1.isEmpty() && !a2.isEmpty()))
            c.printLineAt(kLeft, a1 + QStringLiteral(", ") + a2 + tail);
        else if (!a1.isEmpty() || !a2.isEmpty())
            c.printLineAt(kLeft, (a1.isEmpty() ? a2 : a1) + tail);
    } else {
        c.printLineAt(kLeft, QStringLiteral("On or after ") + from + QStringLiteral(", taxes are payable to ")
                                 + k.collectionName.trimmed() + QLatin1Char(','));
        c.printLineAt(kLeft, k.collectionAddr1.trimmed() + QStringLiteral(", ") + k.collectionCity.trimmed()
                                 + QStringLiteral(", ") + k.collectionState + QStringLiteral(".  ")
                                 + k.collectionZipCode + QLatin1Char('-') + k.collectionZipCode2
                                 + QStringLiteral("  ") + k.collectionPhone);
    }
}

} // namespace taxbill

// The school bill keeps the place of an empty address line; the C/T bill leaves it out.
void TaxBillFace::collectionNotice() { taxbill::printCollectionNotice(c_, b_, school()); }

void TaxBillFace::billNumber()
{
    c_.setFont(QStringLiteral("ARIAL"), 9, true);
    c_.setY(top_ + 1025);
    c_.printLineRightAt(kRight, mailDateText(b_.millfile.mailDate));
    c_.setBold(false);
    c_.setY(top_ + 1025);
    c_.emptyLine();
    c_.setSize(14);
    c_.setBold(true);
    c_.printLineRightAt(kRight, QStringLiteral("BILL #"));
    if (!school() || taxbill::schoolBarcodeWanted(b_.twpboro)) {
        const double kept = taxbill::roundEven(c_.y());
        c_.barcode(6000, kept - 125, taxbill::barcodeData(b_.parcel.billNo));
        c_.setY(kept);
    }
    const QString number = b_.parcel.billNo.trimmed();
    c_.printLineAt(kRight - (c_.width(QStringLiteral("BILL #")) + c_.width(number)) / 2, number);
    c_.setBold(false);
    c_.setSize(9);
}

void TaxBillFace::escrowLine()
{
    c_.setY(top_ + 1075);
    const int mail = static_cast<int>(taxbill::roundEven(c_.width(mailDateText(b_.millfile.mailDate)) + 250));
    const int escrow = c_.roundedWidth(kEscrow);
    const double left = kRight - escrow - 100 - mail;
    c_.setX(left);
    c_.box(left, top_ + 1075, left + escrow + 100, top_ + 1325);
    c_.setY(top_ + 1100);
    c_.printLineAt(11000 - escrow - mail, kEscrow);
}
