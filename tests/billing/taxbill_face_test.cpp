// The bill face, region by region, on a recording surface.
#include <QtMath>
#include "taxbill_face.h"
#include "taxbill_testing.h"

using namespace billtest;

namespace {

// The lambda runs inside record before it returns, so headerRowBottom is written, after draw(0),
// by the time the recording comes back.
std::shared_ptr<RecordedDocument> face(const TaxBill &b, TaxBillKind kind, int *headerRowBottom = nullptr)
{
    return record([&](BillCanvas &c) {
        TaxBillFace f(c, b, kind);
        f.draw(0);
        if (headerRowBottom) *headerRowBottom = f.headerRowBottom();
    });
}


// Mill rates and the exclusion label right-align to where the bold MILLS header word ends;
// FACE-TAX amounts do the same against their own header.
double millsEdge() { return 3500 + widthOf(QStringLiteral("MILLS"), arial(9, true)); }
double faceTaxEdge() { return 4500 + widthOf(QStringLiteral("FACE-TAX"), arial(9, true)); }

} // namespace

// Region 1: band, title, taxpayer block and table header, the same on both
// bills but for the title; missing address lines keep the block's height.
TEST(TaxBillFace, HeadingAndTaxpayerBlock)
{
    struct Case {
        TaxBillKind kind;
        const char *addr1, *addr2;
        const char *title;
        QStringList addressLines; // printed under the name, in order
    };
    // A blank second line ("  ") is dropped like an empty one, while a line with text keeps its
    // leading blanks as typed. Each dropped line pulls the city line up one bold line.
    const Case cases[] = {
        {TaxBillKind::School, "12 ELM ST", "APT 4",
         "School Real Estate Tax Notice For Tax Year 2015 - PELLISFORD AREA SCHOOL DISTRICT",
         {"12 ELM ST", "APT 4", "PELLISFORD PA  17055 1234"}},
        {TaxBillKind::CountyMunicipal, "", "  ", "Real Estate Tax Notice For Tax Year 2015 - ELM TOWNSHIP",
         {"PELLISFORD PA  17055 1234"}},
        {TaxBillKind::School, "", "  PO BOX 9", "School Real Estate Tax Notice For Tax Year 2015 - PELLISFORD AREA SCHOOL DISTRICT",
         {"  PO BOX 9", "PELLISFORD PA  17055 1234"}},
    };
    // The header row of the first case is the reference that every later case must match, whatever
    // its address lines.
    int firstHeaderRow = -1;
    for (const Case &c : cases) {
        TaxBill b = plainBill();
        b.address.addr1 = QLatin1String(c.addr1);
        b.address.addr2 = QLatin1String(c.addr2);
        int headerRow = 0;
        const auto doc = face(b, c.kind, &headerRow);

        // The first filled box is the black band, 500 to 11050 across and 600 to 950 down.
        const QList<PrintItem> fills = itemsOfKind(*doc, PrintItem::Kind::FilledBox);
        ASSERT_FALSE(fills.isEmpty());
        EXPECT_EQ(fills[0].pos, QPointF(500, 600));
        EXPECT_EQ(fills[0].end, QPointF(11050, 950));
        EXPECT_EQ(fills[0].color, 0);

        const PrintItem title = itemOf(*doc, QLatin1String(c.title));
        EXPECT_EQ(title.color, bgr(255, 255, 255));
        EXPECT_TRUE(title.font.bold);
        EXPECT_DOUBLE_EQ(title.font.size, 11);
        EXPECT_DOUBLE_EQ(title.pos.y(), 650);
        // The title is centred across the band's 10550 twips using its width rounded to whole
        // twips.
        EXPECT_DOUBLE_EQ(title.pos.x(), 500 + (10550 - std::nearbyint(widthOf(title))) / 2);

        EXPECT_EQ(itemOf(*doc, "Taxes are due and payable and").pos, QPointF(500, 1075));
        EXPECT_EQ(itemOf(*doc, "payment is requested from:").pos, QPointF(500, 1075 + l9()));
        const PrintItem name = itemOf(*doc, "DOE JOHN & MARY");
        // The name prints upper-cased, two regular lines and 50 twips under the request text.
        EXPECT_EQ(name.pos, QPointF(600, 1075 + 2 * l9() + 50));
        EXPECT_TRUE(name.font.bold);
        for (int i = 0; i < c.addressLines.size(); ++i)
            EXPECT_EQ(itemOf(*doc, c.addressLines[i]).pos, QPointF(600, name.pos.y() + (i + 1) * l9b()));

        // Header words on one line, five bold lines below the name less 100.
        const double headerY = name.pos.y() + 5 * l9b() - 100;
        // All three header words stand on one line, bold and underlined, at the X where their
        // columns begin.
        for (auto [x, word] : {std::pair{500.0, "DESC"}, std::pair{3500.0, "MILLS"}, std::pair{4500.0, "FACE-TAX"}}) {
            const PrintItem w = itemOf(*doc, QLatin1String(word));
            EXPECT_EQ(w.pos, QPointF(x, headerY)) << word;
            EXPECT_TRUE(w.font.bold && w.font.underline);
        }
        // The reported bottom is the header line plus one bold line, rounded to whole twips.
        EXPECT_EQ(headerRow, qRound(headerY + l9b()));
        if (firstHeaderRow < 0) firstHeaderRow = headerRow;
        EXPECT_EQ(headerRow, firstHeaderRow);

        // The thick bars under the words, as long as the words.
        QList<PrintItem> bars;
        // The three bars under the header words are told from other lines by their width of 8. The
        // second bar runs from 3500 to the end of MILLS.
        for (const PrintItem &it : itemsOfKind(*doc, PrintItem::Kind::Line))
            if (it.drawWidth == 8) bars << it;
        ASSERT_EQ(bars.size(), 3);
        EXPECT_EQ(bars[1].pos, QPointF(3500, headerRow));
        EXPECT_NEAR(bars[1].end.x(), millsEdge(), 1e-6);
        EXPECT_EQ(bars[1].end.y(), headerRow);
    }
}

// Region 2 on the school bill: a plain bill, an accepted exclusion with Act 1
// lines, and the two conditions apart; the payable-to block never moves.
TEST(TaxBillFace, SchoolTaxTable)
{
    // hfFlag is the exclusion flag, excCents the exclusion amount, and hs and fs the two Act 1
    // exclusion figures. taxRow is the school amount printed beside the mills.
    struct Case {
        const char *what;
        const char *hfFlag;
        qint64 excCents;
        double hs, fs;
        const char *taxRow, *exclusion; // exclusion null: no EXCLUSION entry
        QStringList act1;               // ACT 1 figures; empty: none
    };
    // The tax row is the school tax minus the exclusion amount: 1234.50 + 168.80 gives 1403.30,
    // and -1.00 gives 1233.50. EXCLUSION appears only with flag A, showing the amount negated, or
    // ".00" when it is zero. Act 1 lines appear here only where the amount is positive. They show
    // the summed exclusions negated (-(5000 + 1200) = -6200) and the assessment less them (45600 -
    // 6200 = 39400).
    const Case cases[] = {
        {"plain", " ", 0, 0, 0, "1234.50", nullptr, {}},
        {"exclusion accepted", "A", 16880, 5000, 1200, "1403.30", "-168.80", {"-6200", "39400"}},
        {"flag without amount", "A", 0, 5000, 0, "1234.50", ".00", {}},
        {"amount without flag", " ", 16880, 5000, 0, "1403.30", nullptr, {"-5000", "40600"}},
        {"negative exclusion", " ", -100, 0, 0, "1233.50", nullptr, {}},
    };
    double payableY = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TaxBill b = plainBill();
        b.amounts.hfFlag = QLatin1String(c.hfFlag);
        b.amounts.excFace = Money::fromCents(c.excCents);
        b.amounts.hsExclusion = c.hs;
        b.amounts.fsExclusion = c.fs;
        b.twpboro.ward = QStringLiteral("1"); // outside "130", which names the school again
        int headerRow = 0;
        const auto doc = face(b, TaxBillKind::School, &headerRow);

        const PrintItem school = itemOf(*doc, "PELLISFORD AREA SCHOOL DISTRICT");
        // The school name starts the table 25 twips under the header row, with the school mill
        // rate in regular type.
        EXPECT_EQ(school.pos, QPointF(500, headerRow + 25));
        const PrintItem mills = itemOf(*doc, "27.0722");
        EXPECT_NEAR(rightEdge(mills), millsEdge(), 1e-6);
        EXPECT_FALSE(mills.font.bold);
        // The same figure may also print in the payment schedule, so the first occurrence, the
        // table's, is the one checked.
        const PrintItem tax = itemsOf(*doc, QLatin1String(c.taxRow)).value(0);
        EXPECT_NEAR(rightEdge(tax), faceTaxEdge(), 1e-6);
        EXPECT_DOUBLE_EQ(tax.pos.y(), school.pos.y());

        const PrintItem district = itemOf(*doc, "13 - ELM TOWNSHIP");
        // The district line follows one regular line under the school row. On flag A it carries
        // the EXCLUSION entry on the same Y.
        EXPECT_EQ(district.pos, QPointF(500, school.pos.y() + l9()));
        EXPECT_EQ(hasText(*doc, "EXCLUSION"), c.exclusion != nullptr);
        if (c.exclusion) {
            EXPECT_NEAR(rightEdge(itemOf(*doc, "EXCLUSION")), millsEdge(), 1e-6);
            const PrintItem amount = itemOf(*doc, QLatin1String(c.exclusion));
            EXPECT_NEAR(rightEdge(amount), faceTaxEdge(), 1e-6);
            EXPECT_DOUBLE_EQ(amount.pos.y(), district.pos.y());
        }
        // The PIN uses the "ARIAL BOLD" face name as well as the bold flag. It sits two regular
        // lines less 175 under the district line, level with TAX DUE.
        const PrintItem pin = itemOf(*doc, "PIN #: 13001-002-00003");
        EXPECT_EQ(pin.font.name, QStringLiteral("ARIAL BOLD"));
        EXPECT_TRUE(pin.font.bold);
        EXPECT_EQ(pin.pos, QPointF(500, district.pos.y() + 2 * l9() - 175));
        EXPECT_DOUBLE_EQ(itemOf(*doc, "TAX DUE").pos.y(), pin.pos.y());
        const PrintItem assessed = itemOf(*doc, "45600");
        // The assessed value is right-aligned at 3000 using its rounded width.
        EXPECT_NEAR(assessed.pos.x(), 3000 - std::nearbyint(widthOf(assessed)), 1e-6);

        EXPECT_EQ(hasText(*doc, "ACT 1 EXCLUSION -"), !c.act1.isEmpty());
        if (!c.act1.isEmpty()) {
            const PrintItem excl = itemOf(*doc, c.act1[0]);
            EXPECT_DOUBLE_EQ(excl.pos.y(), assessed.pos.y() + l9());
            // The assessment after exclusions stands three lines less 150 below the assessed
            // value, and right-aligned to 3000 within half a twip.
            EXPECT_DOUBLE_EQ(itemOf(*doc, c.act1[1]).pos.y(), assessed.pos.y() + 3 * l9() - 150);
            EXPECT_NEAR(rightEdge(itemOf(*doc, c.act1[1])), 3000, 0.5);
        }
        const double y = itemOf(*doc, "Taxes Are Due And Payable To:").pos.y();
        // Later cases must put the payable-to heading where the first did, so the exclusion and
        // Act 1 lines never push it.
        if (payableY < 0) payableY = y;
        EXPECT_NEAR(y, payableY, 1e-6);
    }
}

// Region 2 on the C/T bill: the municipal tax with its special taxes in one
// amount, the bill number as stored (an added bill's too), no tax-due line.
TEST(TaxBillFace, MunicipalTaxTable)
{
    // Both a regular and an added bill number print exactly as stored, leading blanks included.
    for (const char *billNo : {"  123", "A0012"}) {
        TaxBill b = plainBill();
        b.parcel.billNo = QLatin1String(billNo);
        int headerRow = 0;
        const auto doc = face(b, TaxBillKind::CountyMunicipal, &headerRow);
        const PrintItem district = itemOf(*doc, "13 - ELM TOWNSHIP");
        EXPECT_EQ(district.pos, QPointF(500, headerRow + 25));
        // The municipal mill rate of 12 prints as "12." and is right-aligned to MILLS. Its 300.00
        // also appears in the schedule, hence value(0).
        EXPECT_NEAR(rightEdge(itemOf(*doc, "12.")), millsEdge(), 1e-6);
        EXPECT_NEAR(rightEdge(itemsOf(*doc, "300.00").value(0)), faceTaxEdge(), 1e-6);
        const PrintItem bill = itemOf(*doc, QStringLiteral("BILL #: ") + QLatin1String(billNo));
        // On this bill the district line is followed two lines later by the bill number, then the
        // PIN one bold line lower. The description comes two bold lines plus 50 below the bill
        // number.
        EXPECT_EQ(bill.pos, QPointF(500, district.pos.y() + 3 * l9()));
        EXPECT_EQ(bill.font.name, QStringLiteral("ARIAL BOLD"));
        EXPECT_EQ(itemOf(*doc, "PIN #: 13001-002-00003").pos.y(), bill.pos.y() + l9b());
        EXPECT_DOUBLE_EQ(itemOf(*doc, "HOUSE AND LOT 12 ELM ST").pos.y(), bill.pos.y() + 2 * l9b() + 50);
        EXPECT_FALSE(hasText(*doc, "TAX DUE"));
        EXPECT_FALSE(hasText(*doc, "PELLISFORD AREA SCHOOL DISTRICT"));
    }
}

// Region 3: whom to pay and who collects after the last day.
TEST(TaxBillFace, PayableToAndCollectionNotice)
{
    // agency is the collection agency code, and district goes into the millfile. lines lists what
    // follows the "before" line, and fourth is the collector block's fourth line.
    struct Case {
        TaxBillKind kind;
        const char *agency, *addr1, *addr2;
        const char *district;
        QStringList lines; // the lines after "Pay Tax Collector before"
        const char *fourth;
    };
    // With T, the notice joins the county address lines and skips an empty first line ("ANNEX,
    // HALDERBURG"); with both blank its second line is left out. Lower-case t names the trimmed
    // collection office with its ZIP+4 and phone instead. District 25 joins line3, trimmed, to
    // line1A with two blanks.
    const Case cases[] = {
        {TaxBillKind::School, "T", "BUREAU", "", "13",
         {"On or after 01/01/2016, taxes are payable to Tax Claim Bureau,", "BUREAU, , HALDERBURG, PA.  17013"},
         "PELLISFORD, PA 17055"},
        {TaxBillKind::CountyMunicipal, "T", "", "ANNEX", "13",
         {"On or after 01/01/2016, taxes are payable to Tax Claim Bureau,", "ANNEX, HALDERBURG, PA.  17013"},
         "PELLISFORD, PA 17055"},
        {TaxBillKind::CountyMunicipal, "T", " ", "", "13", {"On or after 01/01/2016, taxes are payable to Tax Claim Bureau,"},
         "PELLISFORD, PA 17055"},
        {TaxBillKind::School, "t", "BUREAU", "ANNEX", "25",
         {"On or after 01/01/2016, taxes are payable to TAX OFFICE,",
          "BOX 4, HALDERBURG, PA.  17013-3387  (717) 555-0190"},
         "PELLISFORD, PA 17055  SECOND TEXT"},
    };
    for (const Case &c : cases) {
        TaxBill b = plainBill();
        b.twpboro.collectionAgency = QLatin1String(c.agency);
        b.twpboro.twpboro = QStringLiteral("  elm TOWNSHIP ");
        b.county.addr1 = QLatin1String(c.addr1);
        b.county.addr2 = QLatin1String(c.addr2);
        b.millfile.district = QLatin1String(c.district);
        b.millfile.line3 = QStringLiteral(" PELLISFORD, PA 17055 ");
        b.millfile.line1A = QStringLiteral("SECOND TEXT");
        // Short enough to stand beside the office hours.
        b.county.collectionName = QStringLiteral(" TAX OFFICE ");
        b.county.collectionAddr1 = QStringLiteral("BOX 4");
        const auto doc = face(b, c.kind);
        const PrintItem head = itemOf(*doc, "Taxes Are Due And Payable To:");
        // The collector's name sits one regular line plus 50 under the heading. The township's
        // collector line follows one bold line lower, built from the untrimmed, mixed-case
        // township name set above.
        EXPECT_EQ(itemOf(*doc, "MARGARET A. HOLLOWAY").pos, QPointF(600, head.pos.y() + l9() + 50));
        EXPECT_EQ(itemOf(*doc, "Elm Township Tax Coll.").pos, QPointF(600, head.pos.y() + l9() + 50 + l9b()));
        const QString fourth = QString::fromLatin1(c.fourth);
        // Outside district 25 the fourth line is line3 as stored, its blanks kept.
        const QString expectedFourth = fourth.contains("SECOND") ? fourth : QStringLiteral(" PELLISFORD, PA 17055 ");
        EXPECT_EQ(itemOf(*doc, expectedFourth).pos.y(), head.pos.y() + l9() + 50 + 3 * l9b());
        const PrintItem before = itemOf(*doc, "Pay Tax Collector before 12/31/2015");
        // The "before" line stands four bold lines plus 100 under the collector block's first
        // line.
        EXPECT_EQ(before.pos, QPointF(500, head.pos.y() + l9() + 50 + 4 * l9b() + 100));
        for (int i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(itemOf(*doc, c.lines[i]).pos, QPointF(500, before.pos.y() + (i + 1) * l9()));
        // Nothing else is printed at X 500 right after the notice lines.
        EXPECT_FALSE(doc->textAt(1, 500, before.pos.y() + (c.lines.size() + 1) * l9()).has_value());
    }
}

// A notice too wide to stand beside the office hours at its size moves down
// under the copy label, where it has the sheet's width; the next block of the
// sheet moves down below it.
TEST(TaxBillFace, CollectionNoticeTooWideBesideTheHoursMovesUnderTheCopyLabel)
{
    // These two county lines together are far wider than the space beside the office hours.
    TaxBill b = plainBill();
    b.county.addr1 = QStringLiteral("OSTERVANE COUNTY TAX CLAIM BUREAU");
    b.county.addr2 = QStringLiteral("COURTHOUSE ANNEX, 200 MARKET STREET");
    for (TaxBillKind kind : {TaxBillKind::School, TaxBillKind::CountyMunicipal}) {
        int labelTop = 0, bottom = 0;
        const auto doc = record([&](BillCanvas &canvas) {
            TaxBillFace f(canvas, b, kind);
            f.draw(0);
            labelTop = f.copyLabelTop();
            bottom = f.bottom();
        });
        const PrintItem before = itemOf(*doc, "Pay Tax Collector before 12/31/2015");
        // The label box is 275 twips high, so the notice starts 50 twips under it.
        EXPECT_EQ(before.pos, QPointF(500, labelTop + 275 + 50));
        const PrintItem address = itemOf(
            *doc, "OSTERVANE COUNTY TAX CLAIM BUREAU, COURTHOUSE ANNEX, 200 MARKET STREET, HALDERBURG, PA.  17013");
        // The county lines, city and ZIP join into one 9-point line, two regular lines under the
        // "before" line, with no line break.
        EXPECT_EQ(address.pos, QPointF(500, before.pos.y() + 2 * l9()));
        EXPECT_DOUBLE_EQ(address.font.size, 9);
        // The face's bottom is the end of that moved line, rounded up to a whole twip.
        EXPECT_EQ(bottom, std::ceil(address.pos.y() + l9()));
    }
}

// Region 4: mailing date, "BILL #", the number centred under it, the barcode
// where it belongs, and the escrow sentence in its box.
TEST(TaxBillFace, BillNumberBarcodeAndEscrow)
{
    struct Case {
        TaxBillKind kind;
        int schoolId;
        const char *district;
        bool barcode;
        const char *billNo, *shown;
    };
    // Every C/T bill here gets the barcode. School bills get it for school 0, and for school 8 in
    // district 25, but not for school 8 in 55 or school 3 in 25. The shown number drops the stored
    // leading blanks.
    const Case cases[] = {
        {TaxBillKind::CountyMunicipal, 0, "55", true, "  123", "123"},
        {TaxBillKind::CountyMunicipal, 0, "55", true, "A0012", "A0012"},
        {TaxBillKind::School, 8, "25", true, "  123", "123"},
        {TaxBillKind::School, 8, "55", false, "  123", "123"},
        {TaxBillKind::School, 0, "13", true, "A0012", "A0012"},
        {TaxBillKind::School, 3, "25", false, "  123", "123"},
    };
    for (const Case &c : cases) {
        TaxBill b = plainBill();
        b.parcel.billNo = QLatin1String(c.billNo);
        b.twpboro.schoolId = c.schoolId;
        b.twpboro.district = QLatin1String(c.district);
        const auto doc = face(b, c.kind);
        const PrintItem mail = itemOf(*doc, "Mail Date: 07/01/2015");
        EXPECT_TRUE(mail.font.bold);
        // The mailing date is bold, on Y 1025, and right-aligned to 11050.
        EXPECT_DOUBLE_EQ(mail.pos.y(), 1025);
        EXPECT_NEAR(rightEdge(mail), 11050, 1e-6);
        const PrintItem bill = itemOf(*doc, "BILL #");
        EXPECT_DOUBLE_EQ(bill.font.size, 14);
        EXPECT_DOUBLE_EQ(bill.pos.y(), 1025 + l9());
        const PrintItem number = itemOf(*doc, QLatin1String(c.shown));
        // The number stands one bold 14-point line under "BILL #", allowing half a twip for
        // rounding.
        const double numberLine = 1025 + l9() + lineOf(arial(14, true));
        EXPECT_NEAR(number.pos.y(), numberLine, 0.5);
        // "BILL #" is right-aligned to 11050, so this puts the number's centre under its centre: x
        // = 11050 - wb/2 - wn/2.
        EXPECT_NEAR(number.pos.x(), 11050 - (widthOf(bill) + widthOf(number)) / 2, 1e-6);

        QList<PrintItem> bars;
        // Filled boxes below Y 1000 are the barcode's bars; the black band above is left out.
        for (const PrintItem &f : itemsOfKind(*doc, PrintItem::Kind::FilledBox))
            if (f.pos.y() > 1000) bars << f;
        EXPECT_EQ(!bars.isEmpty(), c.barcode);
        if (c.barcode) {
            EXPECT_DOUBLE_EQ(bars.first().pos.x(), 6000);
            // The first bar starts at X 6000, 125 twips above the number's line.
            EXPECT_NEAR(bars.first().pos.y(), numberLine - 125, 0.5);
            // Never into "BILL #".
            double right = 0;
            for (const PrintItem &f : bars) right = qMax(right, f.end.x());
            EXPECT_LT(right, bill.pos.x());
        }

        // The mail date is measured in regular type although it prints bold. m is that width plus
        // 250, and the escrow text ends at 11000 - m. The box reaches 50 past the text on each
        // side, from 1075 down to 1325.
        const QString escrowText = QStringLiteral("If taxes are escrowed, forward bill to mortgage holder for payment.");
        const double m = std::nearbyint(widthOf(mail.text, arial(9)) + 250);
        const double e = std::nearbyint(widthOf(escrowText, arial(9)));
        const PrintItem escrow = itemOf(*doc, escrowText);
        EXPECT_EQ(escrow.pos, QPointF(11000 - e - m, 1100));
        EXPECT_FALSE(escrow.font.bold);
        bool boxFound = false;
        for (const PrintItem &box : itemsOfKind(*doc, PrintItem::Kind::Box))
            if (box.pos == QPointF(10950 - e - m, 1075) && box.end == QPointF(11050 - m, 1325)) boxFound = true;
        EXPECT_TRUE(boxFound);
    }
}

// Region 5: the three periods with their amounts, and the boxed notice whose
// middle lines stand 100 lower on the C/T bill.
TEST(TaxBillFace, PaymentSchedule)
{
    const TaxBill b = plainBill();
    struct Case {
        TaxBillKind kind;
        QStringList amounts;
        double middleShift;
    };
    // The schedule shows the discount, face and penalty amounts of the bill's own tax: dSchool,
    // school and pSchool on the school bill, and the municipal three on the C/T bill.
    const Case cases[] = {{TaxBillKind::School, {"1209.81", "1234.50", "1357.95"}, 0},
                          {TaxBillKind::CountyMunicipal, {"294.00", "300.00", "330.00"}, 100}};
    for (const Case &c : cases) {
        int noticeTop = 0;
        const auto doc = record([&](BillCanvas &canvas) {
            TaxBillFace f(canvas, b, c.kind);
            f.draw(0);
            noticeTop = f.noticeBoxTop();
        });
        // The period column starts after the rounded bold width of "DISCOUNT" and two blanks.
        const double periodX = 6000 + std::nearbyint(widthOf(QStringLiteral("DISCOUNT  "), arial(9, true)));
        EXPECT_EQ(itemOf(*doc, "DURING THIS PERIOD").pos, QPointF(periodX, 2000));
        EXPECT_NEAR(rightEdge(itemOf(*doc, "PAY THIS AMOUNT")), 11050, 1e-6);
        const char *labels[] = {"DISCOUNT", "FACE", "PENALTY"};
        const char *periods[] = {"JUL-AUG", "SEP-OCT", "AFTER OCT"};
        for (int i = 0; i < 3; ++i) {
            // Each period row is one bold line under the previous, starting under the 2000 header
            // line.
            const double y = 2000 + (i + 1) * l9b();
            EXPECT_EQ(itemOf(*doc, QLatin1String(labels[i])).pos, QPointF(6000, y));
            EXPECT_EQ(itemOf(*doc, QLatin1String(periods[i])).pos, QPointF(periodX, y));
            const PrintItem amount = itemsOf(*doc, c.amounts[i]).last(); // the tax table may show it too
            EXPECT_NEAR(rightEdge(amount), 11050, 1e-6);
            EXPECT_DOUBLE_EQ(amount.pos.y(), y);
        }
        // The box's top is kept in whole twips; the lines go on from the exact Y.
        const double base = 2000 + 4 * l9b() + 100;
        EXPECT_EQ(noticeTop, qRound(base));
        const PrintItem make = itemOf(*doc, "MAKE CHECKS PAYABLE TO: TAX COLLECTOR");
        EXPECT_NEAR(make.pos.y(), base + 25, 1e-6);
        // The first notice line is centred in the 5050 twips between 6000 and 11050, using its
        // rounded width.
        EXPECT_DOUBLE_EQ(make.pos.x(), 6000 + (5050 - std::nearbyint(widthOf(make))) / 2);
        EXPECT_NEAR(itemOf(*doc, "DO NOT ALTER TAX AMOUNT").pos.y(), base + 25 + 3 * l9() + c.middleShift, 1e-6);
        EXPECT_NEAR(itemOf(*doc, "DELINQUENT TAXES RETURNED: January 15, 2016").pos.y(), base + 25 + 6 * l9(), 1e-6);
        bool boxFound = false;
        // The box's bottom is 50 plus seven regular lines under the exact base, not under the
        // rounded top.
        for (const PrintItem &box : itemsOfKind(*doc, PrintItem::Kind::Box))
            if (box.pos == QPointF(6000, noticeTop) && std::abs(box.end.y() - (base + 50 + 7 * l9())) < 1e-6
                && box.end.x() == 11050)
                boxFound = true;
        EXPECT_TRUE(boxFound);
    }
}

// Region 6: where the office hours column starts, what the district texts
// add, and the copy label in its box.
TEST(TaxBillFace, OfficeHoursAndCopyLabel)
{
    // district and ward go to the millfile, and schoolId to the township record. line6 is the
    // sixth collector line, and expectedX the office hours column's X.
    struct Case {
        const char *what;
        TaxBillKind kind;
        const char *district, *ward;
        int schoolId;
        QString line6;
        int expectedX; // 0: payable-to width + 1000
    };
    // Sixty W's in line6 are too wide for the column at 6000, so on that C/T case it starts at
    // 5000.
    const QString wide = QStringLiteral("W").repeated(60);
    const Case cases[] = {
        {"narrow texts", TaxBillKind::School, "13", "0", 3, QString(), 6000},
        {"wide office hours", TaxBillKind::CountyMunicipal, "13", "0", 3, wide, 5000},
        {"school 8 outside 55", TaxBillKind::School, "13", "0", 8, QString(), 6000},
        {"second column", TaxBillKind::School, "29", "0", 3, QString(), 6000},
        {"bold permit lines", TaxBillKind::CountyMunicipal, "13", "0", 3, QString(), 6000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TaxBill b = plainBill();
        b.millfile.district = QLatin1String(c.district);
        b.millfile.ward = QLatin1String(c.ward);
        b.twpboro.schoolId = c.schoolId;
        b.millfile.line6 = c.line6;
        b.millfile.line1A = QStringLiteral("HOURS BY APPOINTMENT");
        b.millfile.line2A = QStringLiteral("SECOND A");
        int x = 0, labelTop = 0, noticeTop = 0;
        const auto doc = record([&](BillCanvas &canvas) {
            TaxBillFace f(canvas, b, c.kind);
            f.draw(0);
            x = f.officeHoursX();
            labelTop = f.copyLabelTop();
            noticeTop = f.noticeBoxTop();
        });
        EXPECT_EQ(x, c.expectedX);
        const PrintItem hours = itemOf(*doc, "Office Hours:");
        // The hours start 100 under the notice box's bottom, rounded to whole twips.
        const double top = qRound(2000 + 4 * l9b() + 100 + 50 + 7 * l9() + 100);
        EXPECT_EQ(hours.pos, QPointF(x, top));
        // On the school bill, school 8 puts line1A right-aligned to 11050. District 29 starts a
        // second column at x + 1850, with line2A one line lower at x + 2350.
        const bool rightText = c.kind == TaxBillKind::School && c.schoolId == 8;
        const bool column = c.kind == TaxBillKind::School && QLatin1String(c.district) == QLatin1String("29");
        EXPECT_EQ(hasText(*doc, "HOURS BY APPOINTMENT"), rightText || column);
        if (rightText) EXPECT_NEAR(rightEdge(itemOf(*doc, "HOURS BY APPOINTMENT")), 11050, 1e-6);
        if (column) {
            EXPECT_EQ(itemOf(*doc, "HOURS BY APPOINTMENT").pos, QPointF(x + 1850, top));
            EXPECT_EQ(itemOf(*doc, "SECOND A").pos, QPointF(x + 2350, top + l9()));
        }
        EXPECT_EQ(itemOf(*doc, "CLOSED ON HOLIDAYS").pos, QPointF(x + 100, top + 4 * l9())); // Line6 empty keeps its line
        const PrintItem pline1 = itemOf(*doc, "DROP BOX AT THE TOWNSHIP BUILDING");
        EXPECT_EQ(pline1.font.bold, QLatin1String(c.district) == QLatin1String("13"));
        EXPECT_DOUBLE_EQ(pline1.pos.y(), top + 5 * l9());

        // The label comes under the hours, with or without a second column beside them.
        const double rows = pline1.font.bold ? 5 * l9() + 2 * l9b() : 7 * l9();
        // The label box starts one regular line under the last row, rounded, and 150 lower still
        // on the school bill.
        EXPECT_EQ(labelTop, qRound(top + rows + l9()) + (c.kind == TaxBillKind::School ? 150 : 0));
        const PrintItem label = itemOf(*doc, "TAXPAYER OR MORTGAGE HOLDER COPY");
        const double lw = std::nearbyint(widthOf(label));
        EXPECT_TRUE(label.font.bold);
        // The label is right-aligned to 11000, 25 under its box's top, with the box reaching 50
        // past it on each side.
        EXPECT_EQ(label.pos, QPointF(11000 - lw, labelTop + 25));
        bool boxFound = false;
        for (const PrintItem &box : itemsOfKind(*doc, PrintItem::Kind::Box))
            if (box.pos == QPointF(10950 - lw, labelTop) && box.end == QPointF(11050, labelTop + 275)) boxFound = true;
        EXPECT_TRUE(boxFound);
    }
}
