// The school bill's address page, laid out for a window envelope.
#include "taxbill_sheet.h"

namespace {

// The office's own postal permit, printed in the permit box when the school
// mails under permit. Change these lines here when the permit changes.
const QStringList &postalPermitLines()
{
    static const QStringList lines{QStringLiteral("First Class Mail"), QStringLiteral("U.S. Postage & Fees Paid"),
                                   QStringLiteral("Vessington, PA."), QStringLiteral("Permit No. 58")};
    return lines;
}

// The box asking for a stamp where there is no permit.
const QStringList &stampBoxLines()
{
    static const QStringList lines{QStringLiteral("     Place"), QStringLiteral("      U.S."),
                                   QStringLiteral("   Postage"), QStringLiteral("      Here")};
    return lines;
}

// Drawn as four sides, so the pen comes back to the top-left corner.
void fourSides(BillCanvas &c, double x, double y, double width, double height)
{
    c.line(x, y, x + width, y);
    c.line(x + width, y, x + width, y + height);
    c.line(x + width, y + height, x, y + height);
    c.line(x, y + height, x, y);
}

} // namespace

namespace taxbill {

void printAddressPage(BillCanvas &c, const TaxBill &bill, double pageTop)
{
    const TaxBillParcel &p = bill.parcel;
    const TaxBillMillfile &m = bill.millfile;
    const TaxBillAddress &a = bill.address;
    constexpr double kReturnX = 1250;
    const bool permit = bill.twpboro.schoolId != 0;
    // The return address ends short of the postage box beside it; the
    // owner's address short of the sheet's edge.
    const double returnEnd = (permit ? 8800 : 9250) - 100;
    constexpr double kAddressEnd = 11050;

    c.setFont(QStringLiteral("ARIAL"), 9, false);
    c.setColor(bgr(0, 0, 0));
    c.setDrawWidth(5);
    c.setY(pageTop);
    c.printAt(kReturnX, p.district + QLatin1Char('-') + p.ward + QLatin1Char('-') + p.control + QStringLiteral(" SC RE ")
                            + p.billNo);
    if (bill.amounts.hfFlag == QLatin1String("A")) c.print(QStringLiteral("  H/F"));
    c.emptyLine();
    c.printLineFittedAt(kReturnX, returnEnd, m.line1);
    c.printLineFittedAt(kReturnX, returnEnd, bill.twpboro.twpboro.trimmed().toUpper() + QStringLiteral(" TAX COLL."));
    if (!m.line2.trimmed().isEmpty()) c.printLineFittedAt(kReturnX, returnEnd, m.line2);
    if (!m.line3.trimmed().isEmpty()) c.printLineFittedAt(kReturnX, returnEnd, m.line3);
    c.emptyLine();
    const double ruleY = c.y();
    c.line(kReturnX, ruleY, 3500, ruleY);
    c.setY(ruleY);
    c.printLineAt(kReturnX, QStringLiteral("Address Service Requested"));

    c.setFont(QStringLiteral("ARIAL"), 14, true);
    c.setY(pageTop + 2000);
    c.printLineAt(2500, QStringLiteral("*** OFFICIAL SCHOOL REAL ESTATE TAX BILL  ***"));

    c.setFont(QStringLiteral("ARIAL"), 12, false);
    c.setY(pageTop + 3250);
    c.printLineAddressAt(2000, kAddressEnd, a.name.toUpper());
    if (!a.addr1.trimmed().isEmpty()) c.printLineAddressAt(2000, kAddressEnd, a.addr1);
    if (!a.addr2.trimmed().isEmpty()) c.printLineAddressAt(2000, kAddressEnd, a.addr2);
    c.printLineAddressAt(2000, kAddressEnd, cityLine(a));

    c.setFont(QStringLiteral("ARIAL"), 9, false);
    if (permit) fourSides(c, 8800, pageTop, 2200, 1150);
    else fourSides(c, 9250, pageTop, 1000, 1150);
    c.emptyLine();
    for (const QString &line : permit ? postalPermitLines() : stampBoxLines()) {
        if (permit) c.printLineAt(roundEven(8800 + (2200 - c.width(line)) / 2), line);
        else c.printLineAt(9260, line);
    }
}

} // namespace taxbill
