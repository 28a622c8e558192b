// One press of the C/T window: the address page when asked, then the sheet
// with both copies of the notice and the tear line between them.
#include "ctbill_face.h"

#include <QSqlQuery>
#include "db.h"

namespace ctbill {

// Reads the rows in TaxKey order into the three slots. Slots with no row get a 10-space name and 0
// mills, and rows beyond the third are ignored.
SpecialTaxes readSpecialTaxes(const QString &district, const QString &ward)
{
    SpecialTaxes out;
    QSqlQuery q = runQuery(QStringLiteral("SELECT Desc1, Mill FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                           {district, ward});
    for (SpecialTax &t : out) {
        // A name such as "Fire" becomes "FIRE" followed by six spaces, and a longer name is cut to
        // 10 characters.
        if (!q.next()) t.name = QString(10, QLatin1Char(' '));
        else t = {q.value(0).toString().toUpper().left(10).leftJustified(10, QLatin1Char(' ')), q.value(1).toDouble()};
    }
    return out;
}

void tearLine(BillCanvas &c)
{
    const QString text = QStringLiteral(">>>>>>>>>>>>>>>> TEAR ALONG THIS LINE >>>>>>>>>><<<<<<<<<< TEAR ALONG THIS LINE "
                                        "<<<<<<<<<<<<<<<<");
    c.setSize(10);
    c.setBold(true);
    c.setY(kTearLineY);
    // The text is centred across 10550 from x 500; a width of 9000 gives 500 + 775 = 1275.
    c.printLineAt(500 + (10550 - c.roundedWidth(text)) / 2, text);
    c.setSize(9);
    c.setBold(false);
}

// Each copy gets a new Face because a Face keeps the positions it measured; the address page, when
// asked for, is followed by a new page.
void printSheet(BillCanvas &c, const TaxBill &bill, const SpecialTaxes &specials, bool addressPage)
{
    if (addressPage) {
        printAddressPage(c, bill);
        c.surface().newPage();
    }
    Face(c, bill, specials).draw(kUpperCopyTop);
    tearLine(c);
    Face(c, bill, specials).draw(kLowerCopyTop);
}

void printAddressPage(BillCanvas &c, const TaxBill &bill)
{
    const TaxBillParcel &p = bill.parcel;
    const TaxBillMillfile &m = bill.millfile;
    const TaxBillAddress &a = bill.address;
    constexpr double kReturnX = 1250, kTop = 1000;
    // The return address ends short of the stamp box at 9250, the owner's
    // address short of the sheet's edge.
    constexpr double kReturnEnd = 9150, kAddressEnd = 11050;
    c.setFont(QStringLiteral("Arial"), 9, false);
    c.setX(kReturnX);
    c.setY(kTop);
    // The first return line is district-ward, PIN, " SC RE " and the bill number, fitted to end
    // before the stamp box.
    c.printLineFittedAt(kReturnX, kReturnEnd,
                        p.district + QLatin1Char('-') + p.ward + QLatin1Char(' ') + taxbill::pinText(p.map)
                            + QStringLiteral(" SC RE ") + p.billNo);
    QStringList lines{m.line1, taxbill::taxCollectorLine(bill.twpboro.twpboro), m.line2, m.line3};
    // District-ward "250" adds line1A, as payableTo does on the notice.
    if (m.districtWard() == QLatin1String("250")) lines << m.line1A;
    for (const QString &l : lines) c.printLineFittedAt(kReturnX, kReturnEnd, l);
    c.emptyLine();
    c.setDrawWidth(3);
    c.line(kReturnX, c.y(), kReturnX + 2250, c.y());
    c.moveY(10);
    c.printLineAt(kReturnX, QStringLiteral("Return Service Requested"));

    c.setFont(QStringLiteral("Arial"), 14, true);
    c.setY(kTop + 2500);
    c.printLineAt(2500, QStringLiteral("*** OFFICIAL REAL ESTATE TAX BILL  ***"));
    c.setBold(false);

    c.setSize(12);
    c.setY(4500);
    // Blank address lines are skipped, so the city line moves up to follow the name.
    c.printLineAddressAt(2000, kAddressEnd, a.name.toUpper());
    if (!a.addr1.trimmed().isEmpty()) c.printLineAddressAt(2000, kAddressEnd, a.addr1);
    if (!a.addr2.trimmed().isEmpty()) c.printLineAddressAt(2000, kAddressEnd, a.addr2);
    c.printLineAddressAt(2000, kAddressEnd, taxbill::cityLine(a));

    c.setDrawWidth(5);
    // The stamp box is 1000 wide and 1150 high, from (9250, kTop); its text starts one line below
    // kTop.
    c.line(9250, kTop, 10250, kTop);
    c.line(10250, kTop, 10250, kTop + 1150);
    c.line(10250, kTop + 1150, 9250, kTop + 1150);
    c.line(9250, kTop + 1150, 9250, kTop);
    c.setFont(QStringLiteral("Arial"), 9, false);
    c.setY(kTop);
    c.emptyLine();
    for (const char *l : {"     Place", "      U.S.", "   Postage", "      Here"}) c.printLineAt(9260, QLatin1String(l));
}

} // namespace ctbill
