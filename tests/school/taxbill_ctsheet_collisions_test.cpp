// The school edition's C/T notice is whole for every kind of bill: no word
// over another, none crossed by a rule or box, none off the paper.
#include "../billing/taxbill_testing.h"
#include "collisions.h"
#include "ctbill_face.h"
#include "printjobs.h"

using namespace billtest;

TEST(SchoolCtSheetCollisions, EveryBillWithTheirSpecialTaxes)
{
    const ctbill::SpecialTaxes named{ctbill::SpecialTax{QStringLiteral("FIRE TAX  "), 1.5},
                                     ctbill::SpecialTax{QStringLiteral("ST LIGHTS "), 0.75},
                                     ctbill::SpecialTax{QStringLiteral("HYDRANT   "), 0.25}};
    const ctbill::SpecialTaxes widestNames{ctbill::SpecialTax{widest(10), 999.999},
                                           ctbill::SpecialTax{widest(10), 999.999},
                                           ctbill::SpecialTax{widest(10), 999.999}};
    const ctbill::SpecialTaxes none{ctbill::SpecialTax{QString(10, QLatin1Char(' ')), 0},
                                    ctbill::SpecialTax{QString(10, QLatin1Char(' ')), 0},
                                    ctbill::SpecialTax{QString(10, QLatin1Char(' ')), 0}};
    for (const BillVariant &v : billVariants()) {
        const bool full = QByteArray(v.name).startsWith("full") || v.bill.parcel.billNo == QLatin1String("99999");
        for (const ctbill::SpecialTaxes *sp : {&named, &none, full ? &widestNames : &named}) {
            for (double edge : {0.0, kRecordedPrinterEdge}) {
                const auto doc = recordWithEdge([&](BillCanvas &c) { ctbill::printSheet(c, v.bill, *sp, true); }, edge);
                EXPECT_EQ(testsupport::collisions(*doc).join(QLatin1Char('\n')).toStdString(), "")
                    << v.name << ", edge " << edge;
            }
        }
    }
}

// A commercial parcel's C/T notice with its address page, as first billed and
// after the owner moved to a 35-character city: nothing overprinted, and the
// suite number, ZIP and ZIP+4 whole wherever the owner's address prints.
TEST(SchoolCtSheetCollisions, CommercialBillKeepsItsAddressWhole)
{
    const ctbill::SpecialTaxes named{ctbill::SpecialTax{QStringLiteral("FIRE TAX  "), 1.5},
                                     ctbill::SpecialTax{QStringLiteral("ST LIGHTS "), 0.75},
                                     ctbill::SpecialTax{QStringLiteral("HYDRANT   "), 0.25}};
    for (const BillVariant &v : {BillVariant{"commercial", commercialBill()},
                                 BillVariant{"commercial, moved", movedCommercialBill()}}) {
        for (double edge : {0.0, kRecordedPrinterEdge}) {
            const auto doc = recordWithEdge([&](BillCanvas &c) { ctbill::printSheet(c, v.bill, named, true); }, edge);
            EXPECT_EQ(testsupport::collisions(*doc).join(QLatin1Char('\n')).toStdString(), "") << v.name;
            EXPECT_GE(checkAddressWhole(*doc, v.bill.address), 4) << v.name;
        }
    }
}
