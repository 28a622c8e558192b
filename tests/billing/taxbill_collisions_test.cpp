// Every printed tax bill is whole: no word over another, none crossed by a
// rule or box, none off the paper, for every kind of bill and text length.
#include "collisions.h"
#include "printjobs.h"
#include "taxbill_sheet.h"
#include "taxbill_testing.h"

using namespace billtest;
using testsupport::collisions;


TEST(Collisions, FoundFromTheFontsMetrics)
{
    const auto doc = record([](BillCanvas &c) {
        c.setFont(QStringLiteral("ARIAL"), 9, false);
        c.setY(1000);
        c.printAt(500, QStringLiteral("PELLISFORD AREA SCHOOL DISTRICT"));
        c.printLineRightAt(3500, QStringLiteral("19.872"));
        c.setY(2000);
        c.printLineAt(11500, QStringLiteral("TOWNSHIP"));
        c.setY(3000);
        c.printLineAt(500, QStringLiteral("STRUCK"));
        c.line(400, 3100, 2000, 3100);
        // Texts that only touch or stand one above the other are whole.
        c.setY(4000);
        c.printAt(500, QStringLiteral("ASSESSED VALUE -"));
        c.printLineAt(c.x() + 100, QStringLiteral("72400"));
        c.printLineAt(500, QStringLiteral("ACT 1 EXCLUSION -"));
        c.moveY(-150);
        c.printLineAt(500, QStringLiteral("________"));
        c.box(400, 4900, 3000, 5500);
        c.setY(5000);
        c.printLineAt(500, QStringLiteral("BOXED"));
        c.setY(6000);
        c.printLineAt(500, QStringLiteral("*00123*"));
        c.barcode(1000, 5900, QStringLiteral("00123"));
    });
    const QStringList found = collisions(*doc);
    ASSERT_EQ(found.size(), 4) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(found.filter(QStringLiteral("'DISTRICT'")).filter(QStringLiteral("'19.872'")).size(), 1);
    EXPECT_EQ(found.filter(QStringLiteral("covers '*00123*'")).size(), 1);
    EXPECT_EQ(found.filter(QStringLiteral("off the paper: 'TOWNSHIP'")).size(), 1);
    EXPECT_EQ(found.filter(QStringLiteral("crosses 'STRUCK'")).size(), 1);
}

// On the whole sheet, as the recording and the PDF show it, and on a
// printer's drawing area with its blank edge.
TEST(TaxBillCollisions, EveryBillOnBothSheets)
{
    for (const BillVariant &v : billVariants()) {
        for (double edge : {0.0, kRecordedPrinterEdge}) {
            for (Edition edition : {Edition::Main, Edition::School}) {
                const auto school =
                    recordWithEdge([&](BillCanvas &c) { taxbill::printSchoolSheet(c, v.bill, true, edition); }, edge);
                EXPECT_EQ(collisions(*school).join(QLatin1Char('\n')).toStdString(), "")
                    << "school bill, " << v.name << ", edge " << edge << ", edition " << int(edition);
            }
            const auto ct = recordWithEdge([&](BillCanvas &c) { taxbill::printCountyMunicipalSheet(c, v.bill); }, edge);
            EXPECT_EQ(collisions(*ct).join(QLatin1Char('\n')).toStdString(), "") << "C/T bill, " << v.name << ", edge " << edge;
        }
    }
}

// A commercial parcel's bill, its coupons and its address page, as first
// billed and after the owner moved: nothing overprinted, and the suite
// number, ZIP and ZIP+4 whole wherever the owner's address prints.
TEST(TaxBillCollisions, CommercialBillKeepsItsAddressWhole)
{
    for (const BillVariant &v : {BillVariant{"commercial", commercialBill()},
                                 BillVariant{"commercial, moved", movedCommercialBill()}}) {
        for (double edge : {0.0, kRecordedPrinterEdge}) {
            // The school edition's strip, whose stubs carry the address too.
            const auto school = recordWithEdge(
                [&](BillCanvas &c) { taxbill::printSchoolSheet(c, v.bill, true, Edition::School); }, edge);
            EXPECT_EQ(collisions(*school).join(QLatin1Char('\n')).toStdString(), "") << "school bill, " << v.name;
            // The face, both coupon stubs' payer blocks and the address page.
            EXPECT_GE(checkAddressWhole(*school, v.bill.address), 6) << v.name;
            EXPECT_TRUE(school->containsText("2,350,876.54"));
            const auto ct = recordWithEdge([&](BillCanvas &c) { taxbill::printCountyMunicipalSheet(c, v.bill); }, edge);
            EXPECT_EQ(collisions(*ct).join(QLatin1Char('\n')).toStdString(), "") << "C/T bill, " << v.name;
            EXPECT_GE(checkAddressWhole(*ct, v.bill.address), 2) << v.name;
        }
    }
}
