// The school edition's C/T notice on a recording: both copies and the tear
// line, the tax table and schedule, the parcel block, the payable-to block by
// district key, the collection sentences and the address page.
#include "../billing/taxbill_testing.h"
#include "ctbill_face.h"

using namespace billtest;

namespace {

// Adds the municipal figures the schedule prints: face 300.00, discount 294.00 and penalty 330.00.
// Township tax is 200.00, and the specials are 60.00, 30.00 and 10.00.
TaxBill ctBill()
{
    TaxBill b = plainBill();
    TaxBillAmounts &a = b.amounts;
    a.twp = Money::fromCents(20000);
    a.specialFace[0] = Money::fromCents(6000);
    a.specialFace[1] = Money::fromCents(3000);
    a.specialFace[2] = Money::fromCents(1000);
    a.municipal = Money::fromCents(30000);
    a.dMunicipal = Money::fromCents(29400);
    a.pMunicipal = Money::fromCents(33000);
    b.millfile.taxYear = QStringLiteral("2015");
    b.yearText = QStringLiteral("2015");
    return b;
}

// Names are padded to ten characters. specials("") leaves the second name as ten blanks, a special
// with no name. Rates are 1.5, 0.75 and 0.25.
ctbill::SpecialTaxes specials(const char *second = "STREET LTS")
{
    return {ctbill::SpecialTax{QStringLiteral("FIRE      "), 1.5}, ctbill::SpecialTax{QString::fromLatin1(second).leftJustified(10), 0.75},
            ctbill::SpecialTax{QStringLiteral("HYDRANT   "), 0.25}};
}

std::shared_ptr<RecordedDocument> sheet(const TaxBill &b, const ctbill::SpecialTaxes &sp = specials(), bool address = false)
{
    // Without the address page the notice is a single page.
    return record([&](BillCanvas &c) { ctbill::printSheet(c, b, sp, address); });
}

TEST(SchoolCtSheet, TwoCopiesWithTheTearLineAndTheirLabels)
{
    const auto doc = sheet(ctBill());
    ASSERT_EQ(doc->pageCount(), 1);
    // Every text of the upper copy stands 7250 twips lower on the lower copy.
    for (const char *t : {"Real Estate Tax Notice For Tax Year 2015 - ELM TOWNSHIP", "BILL #", "DURING THIS PERIOD",
                          "Taxes Are Due And Payable To:", "BILL #: 123", "Office Hours:",
                          "MAKE CHECKS PAYABLE TO: TAX COLLECTOR", "has been given."}) {
        const QList<PrintItem> both = itemsOf(*doc, QLatin1String(t));
        // Each text appears twice, once per copy, with the same x.
        ASSERT_EQ(both.size(), 2) << t;
        EXPECT_DOUBLE_EQ(both[1].pos.x(), both[0].pos.x()) << t;
        EXPECT_NEAR(both[1].pos.y() - both[0].pos.y(), 7250, 1) << t;
    }
    EXPECT_EQ(itemsOf(*doc, "BILL #")[0].pos, QPointF(4500, 50 + 1025 + l9()));
    EXPECT_DOUBLE_EQ(itemsOf(*doc, "DURING THIS PERIOD")[0].pos.y(), 50 + 2530);

    const QString tear = QStringLiteral(">>>>>>>>>>>>>>>> TEAR ALONG THIS LINE >>>>>>>>>><<<<<<<<<< TEAR ALONG THIS LINE "
                                        "<<<<<<<<<<<<<<<<");
    const PrintItem t = itemOf(*doc, tear);
    EXPECT_DOUBLE_EQ(t.pos.y(), 7620);
    // The tear line is centred in a 10550-wide band that starts at 500. A width of 8000 would give
    // 500 + (10550 − 8000) / 2 = 1775.
    EXPECT_DOUBLE_EQ(t.pos.x(), 500 + (10550 - static_cast<int>(taxbill::roundEven(widthOf(t)))) / 2);
    EXPECT_TRUE(t.font.bold);
    EXPECT_DOUBLE_EQ(t.font.size, 10);

    const PrintItem upper = itemOf(*doc, "TAXPAYER OR MORTGAGE HOLDER COPY");
    const PrintItem lower = itemOf(*doc, "TAX COLLECTOR COPY");
    EXPECT_DOUBLE_EQ(upper.pos.x(), 550);
    // The upper copy sits above the tear line at 7620 and the lower copy below 7920.
    EXPECT_LT(upper.pos.y(), 7620);
    EXPECT_GT(lower.pos.y(), 7920);
    EXPECT_NEAR(lower.pos.y() - upper.pos.y(), 7250, 1);

    // The municipal notice only: no school tax, no coupon strip.
    EXPECT_FALSE(doc->containsText("1234.50"));
    EXPECT_FALSE(doc->containsText("PELLISFORD AREA SCHOOL DISTRICT"));
    EXPECT_FALSE(doc->containsText("$"));
}

TEST(SchoolCtSheet, TaxTableAndScheduleBillTheMunicipalTaxes)
{
    const auto doc = sheet(ctBill());
    const QStringList texts = doc->texts(1);
    // indexOf gives −1 for a missing text, so each row's presence is asserted before the texts
    // after it are read.
    const auto at = [&](const QString &t) { return texts.indexOf(t); };
    // Municipal row, then specials 1 and 2; the third is in the schedule's sums only.
    ASSERT_GE(at("13 - ELM TOWNSHIP"), 0);
    EXPECT_EQ(texts[at("13 - ELM TOWNSHIP") + 1], "12.");
    EXPECT_EQ(texts[at("13 - ELM TOWNSHIP") + 2], "200.00");
    // Each row is followed by its rate and then its amount.
    EXPECT_EQ(texts[at("FIRE      ") + 1], "1.5");
    EXPECT_EQ(texts[at("FIRE      ") + 2], "60.00");
    EXPECT_EQ(texts[at("STREET LTS") + 2], "30.00");
    EXPECT_FALSE(doc->containsText("HYDRANT"));
    for (const char *row : {"DISCOUNT", "FACE", "PENALTY"}) ASSERT_GE(at(row), 0) << row;
    EXPECT_EQ(texts[at("DISCOUNT") + 1], "JUL-AUG");
    EXPECT_EQ(texts[at("DISCOUNT") + 2], "294.00");
    EXPECT_EQ(texts[at("FACE") + 1], "SEP-OCT");
    EXPECT_EQ(texts[at("FACE") + 2], "300.00");
    EXPECT_EQ(texts[at("PENALTY") + 1], "AFTER OCT");
    EXPECT_EQ(texts[at("PENALTY") + 2], "330.00");
    EXPECT_TRUE(texts.contains("DELINQUENT TAXES RETURNED: January 15, 2016"));
    // Amounts end under the right edge of FACE-TAX.
    const PrintItem face = itemsOf(*doc, "200.00").value(0);
    // Amounts end at 4500 plus the width of "FACE-TAX" in bold Arial 9.
    EXPECT_NEAR(rightEdge(face), 4500 + widthOf("FACE-TAX", arial(9, true)), 0.5);

    // A special tax without a name takes no row.
    const auto unnamed = sheet(ctBill(), specials(""));
    // 30.00 was the second special's amount. Without a name it takes no row.
    EXPECT_FALSE(unnamed->texts(1).contains("30.00"));
}

TEST(SchoolCtSheet, ParcelBlockWithAndWithoutActOneExclusion)
{
    TaxBill b = ctBill();
    const auto plain = sheet(b);
    b.amounts.excFace = Money::fromCents(5000);
    b.amounts.hsExclusion = 3000;
    b.amounts.fsExclusion = 500;
    const auto excluded = sheet(b);
    EXPECT_FALSE(plain->texts(1).contains("ACT 1 EXCLUSION -"));
    const QStringList t = excluded->texts(1);
    ASSERT_GE(t.indexOf("ACT 1 EXCLUSION -"), 0);
    // The exclusions 3000 and 500 print together as −3500, right-aligned at 3000.
    EXPECT_EQ(t[t.indexOf("ACT 1 EXCLUSION -") + 1], "-3500");
    EXPECT_EQ(t[t.indexOf("ACT 1 ADJ. TOTAL -") + 1], "42100");
    EXPECT_NEAR(rightEdge(itemsOf(*excluded, "-3500")[0]), 3000, 0.5);
    // What follows stands at the same height either way.
    EXPECT_NEAR(itemsOf(*excluded, "Taxes Are Due And Payable To:")[0].pos.y(),
                itemsOf(*plain, "Taxes Are Due And Payable To:")[0].pos.y(), 0.5);
    // Two items: one PIN on each copy.
    EXPECT_EQ(itemsOf(*plain, "PIN #: 13001-002-00003").size(), 2);
}

TEST(SchoolCtSheet, DistrictKeysAddTheirLines)
{
    // Per district key: 25 puts line1A in the left column, 29 puts line1A and line2A in a third
    // column, and 13 makes the PLines bold. 14 does none of these.
    struct Case {
        const char *district, *ward;
        bool leftColumn1A, thirdColumn, boldPLines;
    };
    for (const Case &c : {Case{"25", "0", true, false, false}, Case{"29", "0", false, true, false},
                          Case{"13", "0", false, false, true}, Case{"14", "0", false, false, false}}) {
        TaxBill b = ctBill();
        b.millfile.district = QLatin1String(c.district);
        b.millfile.ward = QLatin1String(c.ward);
        b.millfile.line1A = QStringLiteral("EXTRA ONE");
        b.millfile.line2A = QStringLiteral("EXTRA TWO");
        const auto doc = sheet(b);
        const QList<PrintItem> extra = itemsOf(*doc, "EXTRA ONE");
        const QList<PrintItem> hours = itemsOf(*doc, "Office Hours:");
        if (c.leftColumn1A) {
            ASSERT_EQ(extra.size(), 2) << c.district;
            EXPECT_DOUBLE_EQ(extra[0].pos.x(), 600);
            EXPECT_TRUE(extra[0].font.bold);
            EXPECT_GT(extra[0].pos.y(), itemsOf(*doc, "PELLISFORD, PA 17055")[0].pos.y());
        } else if (c.thirdColumn) {
            ASSERT_EQ(extra.size(), 2) << c.district;
            // The third column starts 2600 right of "Office Hours:", on its line, and line2A
            // stands one line lower.
            EXPECT_DOUBLE_EQ(extra[0].pos.x(), hours[0].pos.x() + 2600);
            EXPECT_NEAR(extra[0].pos.y(), hours[0].pos.y(), 0.5);
            EXPECT_NEAR(itemsOf(*doc, "EXTRA TWO")[0].pos.y(), hours[0].pos.y() + l9(), 0.5);
        } else {
            EXPECT_TRUE(extra.isEmpty()) << c.district;
        }
        EXPECT_EQ(itemsOf(*doc, "POSTMARK DETERMINES THE DATE")[0].font.bold, c.boldPLines) << c.district;
        // The pay-before sentence stands on the line of the second PLine.
        EXPECT_NEAR(itemsOf(*doc, "Pay Tax Collector before 12/31/2015")[0].pos.y(),
                    itemsOf(*doc, "POSTMARK DETERMINES THE DATE")[0].pos.y(), 0.5);
    }
}

TEST(SchoolCtSheet, CollectionAgencyNamesWhereLateTaxesArePaid)
{
    TaxBill b = ctBill();
    // With addr2 empty, the bureau line keeps its separator as ", ,".
    b.county.addr2 = QString();
    auto doc = sheet(b);
    EXPECT_TRUE(doc->containsText("On or after 01/01/2016, taxes are payable to Tax Claim Bureau,"));
    EXPECT_TRUE(doc->texts(1).contains("TAX CLAIM BUREAU, , HALDERBURG, PA.  17013"));
    // Agencies "C", lowercase "t" and blank all send late taxes to the delinquent tax office.
    for (const char *agency : {"C", "t", ""}) {
        b.twpboro.collectionAgency = QLatin1String(agency);
        doc = sheet(b);
        EXPECT_TRUE(doc->texts(1).contains("On or after 01/01/2016, taxes are payable to DELINQUENT TAX OFFICE,"))
            << agency;
        EXPECT_TRUE(doc->texts(1).contains("200 MARKET ST SUITE 104, HALDERBURG, PA.  17013-3387  (717) 555-0190"));
    }
}

TEST(SchoolCtSheet, AddressPageComesFirst)
{
    TaxBill b = ctBill();
    // A first address line of blanks counts as blank, so the lines under the name move up.
    b.address.addr1 = QStringLiteral("  ");
    const auto doc = sheet(b, specials(), true);
    // The address page is page 1 and the notice is page 2.
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(doc->textAt(1, 1250, 1000), QStringLiteral("13-0 13001-002-00003 SC RE   123"));
    EXPECT_TRUE(doc->texts(1).contains("Elm Township Tax Coll."));
    EXPECT_TRUE(doc->texts(1).contains("Return Service Requested"));
    EXPECT_EQ(doc->textAt(1, 2500, 3500), QStringLiteral("*** OFFICIAL REAL ESTATE TAX BILL  ***"));
    EXPECT_EQ(doc->textAt(1, 2000, 4500), QStringLiteral("DOE JOHN & MARY"));
    // A blank first address line moves the rest up.
    EXPECT_EQ(doc->textAt(1, 2000, 4500 + lineOf(arial(12))), QStringLiteral("APT 4"));
    EXPECT_TRUE(doc->texts(1).contains("     Place"));
    EXPECT_TRUE(doc->texts(2).contains("TAX COLLECTOR COPY"));
}

} // namespace
