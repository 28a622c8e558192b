// The school bill's address page.
#include "taxbill_sheet.h"
#include "taxbill_testing.h"

using namespace billtest;

// Checks one case with a school id and two return-address lines, and one with neither; the number
// of return lines moves the service line.
TEST(TaxBillAddressPage, CodesReturnAddressBannerAndPostage)
{
    struct Case {
        const char *hfFlag;
        QString line2, line3;
        int schoolId;
        const char *codes;
        int returnLines; // lines from the codes line down to "Address Service Requested"
    };
    // An hfFlag of "A" adds " H/F" to the codes line; a blank line2 and a null line3 print
    // nothing, so the service line comes two lines sooner.
    const Case cases[] = {
        {" ", "412 ORCHARD LANE", "PELLISFORD, PA 17055", 8, "13-0-012345 SC RE   123", 6},
        {"A", "  ", QString(), 0, "13-0-012345 SC RE   123  H/F", 4},
    };
    for (const Case &c : cases) {
        TaxBill b = plainBill();
        b.amounts.hfFlag = QLatin1String(c.hfFlag);
        b.millfile.line2 = c.line2;
        b.millfile.line3 = c.line3;
        b.twpboro.schoolId = c.schoolId;
        // Without a second address line, the city line sits two Arial 12 lines under the name.
        b.address.addr2 = QString();
        // The page is printed with its top at y 1000.
        const auto doc = record([&](BillCanvas &canvas) { taxbill::printAddressPage(canvas, b, 1000); });
        const double l9 = billtest::l9();

        // The codes and the collector's name share the first texts of page 1; splitting at the
        // name leaves the codes text first.
        const QStringList codes = QString(doc->texts(1).value(0) + doc->texts(1).value(1)).split("MARGARET");
        EXPECT_EQ(codes.value(0), QLatin1String(c.codes));
        EXPECT_EQ(itemsOf(*doc, "13-0-012345 SC RE   123").value(0).pos, QPointF(1250, 1000));
        EXPECT_EQ(itemOf(*doc, "ELM TOWNSHIP TAX COLL.").pos, QPointF(1250, 1000 + 2 * l9));
        EXPECT_EQ(hasText(*doc, "412 ORCHARD LANE"), !c.line2.trimmed().isEmpty());
        const PrintItem service = itemOf(*doc, "Address Service Requested");
        EXPECT_EQ(service.pos, QPointF(1250, 1000 + c.returnLines * l9));
        bool rule = false;
        // Requires a rule from x 1250 to 3500 at the height of "Address Service Requested".
        for (const PrintItem &line : itemsOfKind(*doc, PrintItem::Kind::Line))
            if (line.pos == QPointF(1250, service.pos.y()) && line.end == QPointF(3500, service.pos.y())) rule = true;
        EXPECT_TRUE(rule);

        const PrintItem banner = itemOf(*doc, "*** OFFICIAL SCHOOL REAL ESTATE TAX BILL  ***");
        EXPECT_EQ(banner.pos, QPointF(2500, 3000));
        EXPECT_TRUE(banner.font.bold);
        EXPECT_DOUBLE_EQ(banner.font.size, 14);
        const PrintItem name = itemOf(*doc, "DOE JOHN & MARY");
        EXPECT_EQ(name.pos, QPointF(2000, 4250));
        EXPECT_DOUBLE_EQ(name.font.size, 12);
        // Without a second address line the city line moves up.
        EXPECT_EQ(itemOf(*doc, "PELLISFORD PA  17055 1234").pos, QPointF(2000, 4250 + 2 * lineOf(arial(12))));

        // A school id gives the permit indicia centred in a box from 8800 to 11000; id 0 gives the
        // place-stamp box from 9250 to 10250 instead.
        if (c.schoolId != 0) {
            const PrintItem first = itemOf(*doc, "First Class Mail");
            EXPECT_DOUBLE_EQ(first.pos.y(), 1000 + l9);
            EXPECT_DOUBLE_EQ(first.pos.x(), std::nearbyint(8800 + (2200 - widthOf(first)) / 2));
            EXPECT_TRUE(hasText(*doc, "Permit No. 58"));
            EXPECT_FALSE(hasText(*doc, "   Postage"));
        } else {
            EXPECT_EQ(itemOf(*doc, "     Place").pos, QPointF(9260, 1000 + l9));
            EXPECT_EQ(itemOf(*doc, "      Here").pos, QPointF(9260, 1000 + 4 * l9));
            EXPECT_FALSE(hasText(*doc, "First Class Mail"));
        }
        const double boxLeft = c.schoolId != 0 ? 8800 : 9250, boxRight = c.schoolId != 0 ? 11000 : 10250;
        QList<PrintItem> sides;
        for (const PrintItem &line : itemsOfKind(*doc, PrintItem::Kind::Line))
            if (line.pos.y() == 1000 || line.end.y() == 1000 || line.pos.y() == 2150) sides << line;
        ASSERT_EQ(sides.size(), 4);
        EXPECT_EQ(sides[0].pos, QPointF(boxLeft, 1000));
        EXPECT_EQ(sides[0].end, QPointF(boxRight, 1000));
        EXPECT_EQ(sides[3].end, QPointF(boxLeft, 1000));
    }
}
