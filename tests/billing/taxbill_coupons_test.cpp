// The coupon strips under the bill face, on a recording surface.
#include "taxbill_coupons.h"
#include "taxbill_sheet.h"
#include "taxbill_testing.h"

using namespace billtest;

namespace {

constexpr double kTop = 6400;

// The edition whose installments a strip offers: the school edition's
// school strip, the main edition's municipal strip.
Edition ownEdition(CouponStrip kind) { return kind == CouponStrip::School ? Edition::School : Edition::Main; }

std::shared_ptr<RecordedDocument> strip(const TaxBill &b, CouponStrip kind, Edition edition)
{
    return record([&](BillCanvas &c) {
        c.setFont(QStringLiteral("ARIAL"), 9, false);
        TaxBillCoupons(c, b, kind, edition).draw(kTop);
    });
}
std::shared_ptr<RecordedDocument> strip(const TaxBill &b, CouponStrip kind) { return strip(b, kind, ownEdition(kind)); }

QList<PrintItem> tearLines(const RecordedDocument &doc)
{
    QList<PrintItem> out;
    for (const PrintItem &it : textItems(doc))
        if (it.text.startsWith(QLatin1String("- - -"))) out << it;
    return out;
}

double centreOf(const PrintItem &it) { return it.pos.x() + widthOf(it) / 2; }

} // namespace

// The full-payment stub alone on a bill without installments: one tear line
// at the top, the stub 3440 lower, its table, no installment texts.
TEST(TaxBillCoupons, FullPaymentStubWithoutInstallments)
{
    for (CouponStrip kind : {CouponStrip::School, CouponStrip::Municipal}) {
        const auto doc = strip(plainBill(), kind);
        const QList<PrintItem> tears = tearLines(*doc);
        ASSERT_EQ(tears.size(), 2);
        EXPECT_EQ(tears[0].pos, QPointF(500, kTop));
        EXPECT_EQ(tears[1].pos, QPointF(500, kTop + 3440));
        EXPECT_GE(widthOf(tears[0]), 10550);
        EXPECT_LT(widthOf(tears[0].text.chopped(2), tears[0].font), 10550);

        const PrintItem header = itemOf(*doc, "TAX COLLECTOR COPY - MUST RETURN WITH PAYMENT FOR PROPER CREDIT");
        EXPECT_EQ(header.pos, QPointF(500, kTop + 3440 + l9()));
        const PrintItem bill = itemOf(*doc, "BILL #   123");
        EXPECT_NEAR(rightEdge(bill), 11050, 1e-6);
        EXPECT_DOUBLE_EQ(bill.font.size, 12);
        const double f = kTop + 3440 + l9() + l12b() + l9() / 2;
        EXPECT_EQ(itemOf(*doc, "District: 13     PIN #: 13001-002-00003").pos, QPointF(500, f));
        EXPECT_EQ(itemOf(*doc, "DOE JOHN & MARY").pos, QPointF(500, f + 1.5 * l9()));
        EXPECT_FALSE(hasText(*doc, "If you are paying your bill in full please return this portion"));
        EXPECT_FALSE(hasText(*doc, "If using payment plan return this stub with"));

        const bool school = kind == CouponStrip::School;
        const QStringList amounts = school ? QStringList{"$1,209.81", "$1,234.50", "$1,357.95"}
                                           : QStringList{"$294.00", "$300.00", "$330.00"};
        const double tableTop = f + 2 * l9b() + l9b() / 2 + 20;
        const char *first[] = {"Before", "Between", "Beginning"};
        for (int i = 0; i < 3; ++i) {
            const double y = tableTop + 20 + i * l9();
            EXPECT_NEAR(itemOf(*doc, QLatin1String(first[i])).pos.x(), 520 + 10550 * 2.75 / 7, 1e-6);
            EXPECT_NEAR(itemOf(*doc, QLatin1String(first[i])).pos.y(), y, 1e-6);
            const PrintItem amount = itemOf(*doc, amounts[i]);
            EXPECT_NEAR(rightEdge(amount), 11030, 1e-6);
            EXPECT_NEAR(amount.pos.y(), y, 1e-6);
        }
        EXPECT_TRUE(hasText(*doc, "08/31/2015"));
        EXPECT_TRUE(hasText(*doc, "2.00%"));
        EXPECT_TRUE(hasText(*doc, "10.00%"));
        const QList<PrintItem> sides = itemsOfKind(*doc, PrintItem::Kind::Line);
        ASSERT_EQ(sides.size(), 4);
        EXPECT_NEAR(sides[0].pos.x(), 11050 - 10550 * 4.25 / 7, 1e-6);
        EXPECT_NEAR(sides[0].pos.y(), tableTop, 1e-6);
        EXPECT_NEAR(sides[1].pos.y(), tableTop + 3 * l9() + 40, 1e-6);
    }
}

// Installment stubs # 3 and # 2 above the full-payment stub, and the text of
// installment # 1 under the table; district 51 and the municipal strip keep
// the late amount, every other school district refuses a late installment.
TEST(TaxBillCoupons, InstallmentStubs)
{
    struct Case {
        CouponStrip kind;
        const char *district;
        bool penaltyLine;
    };
    const Case cases[] = {{CouponStrip::School, "13", false},
                          {CouponStrip::School, "51", true},
                          {CouponStrip::Municipal, "13", true}};
    for (const Case &c : cases) {
        TaxBill b = installmentBill();
        b.parcel.district = QLatin1String(c.district);
        b.amounts.payment[1] = Money();
        const auto doc = strip(b, c.kind);
        EXPECT_EQ(tearLines(*doc).size(), 3);
        const QList<PrintItem> headers = itemsOf(*doc, "BILL #   123");
        ASSERT_EQ(headers.size(), 3);
        EXPECT_DOUBLE_EQ(headers[0].pos.y(), kTop + l9());
        const double m = kTop + l9() + l12b() + l9() / 2;
        EXPECT_EQ(itemsOf(*doc, "DOE JOHN & MARY").first().pos, QPointF(500, m));
        const PrintItem ident = itemsOf(*doc, QStringLiteral("District: ") + c.district + "     PIN #: 13001-002-00003").first();
        EXPECT_NEAR(centreOf(ident), 8287.5, 1e-6);
        EXPECT_DOUBLE_EQ(ident.pos.y(), m);

        const PrintItem plan3 = itemOf(*doc, "Installment Payment # 3");
        EXPECT_TRUE(plan3.font.bold);
        EXPECT_NEAR(centreOf(plan3), 8287.5, 1e-6);
        EXPECT_NEAR(plan3.pos.y(), m + l9() + l9() / 2 + l9b(), 1e-6);
        EXPECT_TRUE(hasText(*doc, "Due 12/31/2015 Pay Face Amount of $411.50"));
        EXPECT_TRUE(hasText(*doc, "After 12/31/2015 Pay Penalty Amount of $452.65"));
        // A zero second installment still has its stub.
        EXPECT_TRUE(hasText(*doc, "Installment Payment # 2"));
        EXPECT_TRUE(hasText(*doc, "Due 10/31/2015 Pay Face Amount of $.00"));
        // Stub # 2 begins under stub # 3's payer block, which ends a line
        // below the texts beside it: its tear line never crosses "Payable to:".
        const PrintItem payable3 = itemsOf(*doc, "Payable to: MARGARET A. HOLLOWAY").first();
        EXPECT_GT(payable3.pos.y() + l9(), plan3.pos.y() + 3 * l9b());
        EXPECT_NEAR(headers[1].pos.y(), payable3.pos.y() + l9() + l9(), 1e-6); // tear line, then header

        EXPECT_TRUE(hasText(*doc, "If you are paying your bill in full please return this portion"));
        const PrintItem one = itemOf(*doc, "If using payment plan return this stub with Installment Payment # 1");
        EXPECT_NEAR(centreOf(one), 8087.5, 1e-6);
        EXPECT_TRUE(hasText(*doc, "Due 08/31/2015 Pay Face Amount of $411.50"));
        EXPECT_EQ(hasText(*doc, "After 08/31/2015 Pay Penalty Amount of $452.65"), c.penaltyLine);
        EXPECT_EQ(hasText(*doc, "After 08/31/2015 no installment payments allowed by resolution"), !c.penaltyLine);
    }
}

// In the main edition the installments are municipal money: the school strip
// of a bill with installments prints as for a bill without them, while the
// municipal strip and the school edition's school strip offer them.
TEST(TaxBillCoupons, OnlyTheStripOfTheInstallmentsOwnerOffersThem)
{
    struct Case {
        CouponStrip kind;
        Edition edition;
        bool offered;
    };
    const Case cases[] = {{CouponStrip::School, Edition::Main, false},
                          {CouponStrip::School, Edition::School, true},
                          {CouponStrip::Municipal, Edition::Main, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kind == CouponStrip::School ? "school strip, " : "municipal strip, ")
                                        << (c.edition == Edition::School ? "school edition" : "main edition"));
        const auto doc = strip(installmentBill(), c.kind, c.edition);
        const QList<PrintItem> tears = tearLines(*doc);
        ASSERT_EQ(tears.size(), c.offered ? 3 : 2);
        EXPECT_EQ(itemsOf(*doc, "BILL #   123").size(), c.offered ? 3 : 1);
        for (const char *text : {"Installment Payment # 3", "Installment Payment # 2", "Installment Payment # 1",
                                 "If using payment plan", "Pay Face Amount of $411.50",
                                 "If you are paying your bill in full please return this portion"})
            EXPECT_EQ(doc->containsText(QLatin1String(text)), c.offered) << text;
        if (c.offered) continue;
        // As a bill without installments: a lone tear line, the full-payment
        // stub at its place with its table.
        EXPECT_EQ(tears[0].pos, QPointF(500, kTop));
        EXPECT_EQ(tears[1].pos, QPointF(500, kTop + 3440));
        for (const char *amount : {"$1,209.81", "$1,234.50", "$1,357.95"}) EXPECT_TRUE(hasText(*doc, amount)) << amount;
    }
}

// The payer block: the current address is printed, the filler lines follow
// the address as first billed, and a missing line steps half a line up.
TEST(TaxBillCoupons, PayerBlockAfterAnAddressChange)
{
    struct Case {
        const char *addr1, *addr2;       // printed
        const char *billed1, *billed2;   // as first billed
        double payableBelowName;         // in lines of Arial 9
    };
    const Case cases[] = {
        {"12 ELM ST", "APT 4", "12 ELM ST", "APT 4", 5},
        {"", "", "", "", 4.5},
        {"PO BOX 7", "", "1 OLD RD", "", 4.5},
        {"PO BOX 7", "", "1 OLD RD", "UNIT 2", 3.5},
    };
    for (CouponStrip kind : {CouponStrip::School, CouponStrip::Municipal}) {
        for (const Case &c : cases) {
            TaxBill b = plainBill();
            b.address = {QStringLiteral("New Owner"), QLatin1String(c.addr1), QLatin1String(c.addr2),
                         QStringLiteral("VESSINGTON"), QStringLiteral("PA"), QStringLiteral("17100"), QString()};
            b.billedAddress.addr1 = QLatin1String(c.billed1);
            b.billedAddress.addr2 = QLatin1String(c.billed2);
            const auto doc = strip(b, kind);
            const PrintItem name = itemOf(*doc, "NEW OWNER");
            EXPECT_TRUE(hasText(*doc, "VESSINGTON PA  17100 "));
            EXPECT_FALSE(hasText(*doc, "DOE JOHN & MARY"));
            const PrintItem payable = itemOf(*doc, "Payable to: MARGARET A. HOLLOWAY");
            EXPECT_NEAR(payable.pos.y() - name.pos.y(), c.payableBelowName * l9(), 1e-6) << c.addr1 << "|" << c.billed2;
        }
    }
}

// The barcode: every stub of the municipal strip; on the school strip only
// where the municipality's codes ask for it.
TEST(TaxBillCoupons, Barcodes)
{
    struct Case {
        CouponStrip kind;
        int schoolId;
        const char *district;
        int stubsWithBars;
    };
    const Case cases[] = {{CouponStrip::Municipal, 0, "55", 3},
                          {CouponStrip::School, 8, "25", 3},
                          {CouponStrip::School, 8, "55", 0},
                          {CouponStrip::School, 2, "13", 3},
                          {CouponStrip::School, 2, "25", 0}};
    for (const Case &c : cases) {
        TaxBill b = installmentBill();
        b.twpboro.schoolId = c.schoolId;
        b.twpboro.district = QLatin1String(c.district);
        const auto doc = strip(b, c.kind);
        QSet<double> lefts;
        for (const PrintItem &f : itemsOfKind(*doc, PrintItem::Kind::FilledBox)) lefts.insert(f.pos.y());
        EXPECT_EQ(lefts.size(), c.stubsWithBars);
    }
}

// The C/T sheet: the installment notice at 7000 in five lines of Arial 12.
TEST(TaxBillCoupons, InstallmentNotice)
{
    const auto doc = record([](BillCanvas &c) { taxbill::printInstallmentNotice(c, 7000); });
    const PrintItem first =
        itemOf(*doc, "Persons with disabilities will be accommodated after reasonable notice has been given.");
    EXPECT_DOUBLE_EQ(first.pos.y(), 7000);
    EXPECT_DOUBLE_EQ(first.pos.x(), 500 + (10550 - std::nearbyint(widthOf(first))) / 2);
    const PrintItem last = itemOf(*doc, "and send only exact payments indicated on the coupon to your Tax Collector.");
    EXPECT_NEAR(last.pos.y(), 7000 + 4 * lineOf(arial(12)), 1e-6);
}

// Empty billing dates print as empty texts: the table cell stays empty and
// the installment lines run their words together, on the strip and the face.
TEST(TaxBillCoupons, EmptyDatesPrintEmptyCells)
{
    TaxBill b = installmentBill();
    b.millfile.discDate = QDate();
    b.millfile.lastDate = QDate();
    for (QDate &d : b.millfile.paymentDate) d = QDate();
    const auto doc = record([&](BillCanvas &c) { taxbill::printSchoolSheet(c, b, false, Edition::School); });
    EXPECT_TRUE(hasText(*doc, "Due  Pay Face Amount of $411.50"));
    EXPECT_TRUE(hasText(*doc, "After  no installment payments allowed by resolution"));
    EXPECT_TRUE(hasText(*doc, "Pay Tax Collector before "));
    EXPECT_TRUE(hasText(*doc, "On or after , taxes are payable to Tax Claim Bureau,"));
    const PrintItem before = itemOf(*doc, "Before");
    EXPECT_FALSE(doc->textAt(1, 520 + 10550 * 3.625 / 7, before.pos.y()).has_value());
    EXPECT_TRUE(hasText(*doc, "2.00%"));
}
