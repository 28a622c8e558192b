// The bill number and margin checks, and the shared texts of the bills.
#include "taxbill_engine.h"
#include "taxbill_testing.h"

using namespace taxbill;

// Only the empty text counts as Missing; a blank one is NotNumeric. A plain number loses its
// blanks and leading zeros and is right-aligned in five places ("00042" gives "   42"). A letter A
// in either case with one to four digits is upper-cased and zero-padded ("a12" gives "A0012").
// Five digits after the letter, no digits, or any other character is NotNumeric.
TEST(TaxBillEngine, BillNumbers)
{
    struct Case {
        const char *typed;
        BillNumberCheck check;
        const char *stored; // when Ok
    };
    const Case cases[] = {
        {"", BillNumberCheck::Missing, nullptr},
        {"   ", BillNumberCheck::NotNumeric, nullptr},
        {"123", BillNumberCheck::Ok, "  123"},
        {" 123 ", BillNumberCheck::Ok, "  123"},
        {"00042", BillNumberCheck::Ok, "   42"},
        {"0", BillNumberCheck::Ok, "    0"},
        {"12.6", BillNumberCheck::NotNumeric, nullptr},
        {"-12", BillNumberCheck::NotNumeric, nullptr},
        {"1e3", BillNumberCheck::NotNumeric, nullptr},
        {"A12", BillNumberCheck::Ok, "A0012"},
        {"a12", BillNumberCheck::Ok, "A0012"},
        {"A0012", BillNumberCheck::Ok, "A0012"},
        {"A", BillNumberCheck::NotNumeric, nullptr},
        {"AX7", BillNumberCheck::NotNumeric, nullptr},
        {"A12345", BillNumberCheck::NotNumeric, nullptr},
        {"A'1", BillNumberCheck::NotNumeric, nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(checkBillNumber(QLatin1String(c.typed)), c.check) << c.typed;
        // The stored form is compared only for cases that give one, and each failure names the
        // typed text.
        if (c.stored) EXPECT_EQ(normalisedBillNumber(QLatin1String(c.typed)), QLatin1String(c.stored)) << c.typed;
    }
}

// Fractions round half to even ("2.5" gives 2, "3.5" gives 4), and negative margins are allowed. A
// margin passes only while its size stays under the width passed in, so "-12239.5" fails where
// 12239 passes. Texts too large for any number fail as OffThePaper, not NotNumeric.
TEST(TaxBillEngine, Margins)
{
    struct Case {
        const char *typed;
        MarginCheck check;
        int twips;
    };
    const Case cases[] = {{"", MarginCheck::Missing, 0},     {"0", MarginCheck::Ok, 0},
                          {"1440", MarginCheck::Ok, 1440},   {"-300", MarginCheck::Ok, -300},
                          {"2.5", MarginCheck::Ok, 2},       {"3.5", MarginCheck::Ok, 4},
                          {"1/2", MarginCheck::NotNumeric, 0}, {"abc", MarginCheck::NotNumeric, 0},
                          // Within the sheet either way, and no farther: 12240 twips is the letter width.
                          {"12239", MarginCheck::Ok, 12239},  {"-12239.5", MarginCheck::OffThePaper, 0},
                          {"12240", MarginCheck::OffThePaper, 0},
                          {"99999999999999999999", MarginCheck::OffThePaper, 0},
                          {"-99999999999999999999", MarginCheck::OffThePaper, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(checkMargin(QLatin1String(c.typed), kPaperWidthTwips), c.check) << c.typed;
        if (c.check == MarginCheck::Ok) EXPECT_EQ(marginTwips(QLatin1String(c.typed)), c.twips) << c.typed;
    }
}

// barcodeText turns leading blanks into zeros inside asterisks. pinText cuts after the fifth and
// eighth characters and leaves missing parts empty. cityLine keeps the city's leading blanks but
// not its trailing ones, with two blanks before the ZIP. taxCollectorLine trims and capitalises
// each word.
TEST(TaxBillEngine, SharedTexts)
{
    EXPECT_EQ(barcodeText(QStringLiteral("  123")), QStringLiteral("*00123*"));
    EXPECT_EQ(barcodeText(QStringLiteral("A0012")), QStringLiteral("*A0012*"));
    EXPECT_EQ(pinText(QStringLiteral("1300100200003")), QStringLiteral("13001-002-00003"));
    EXPECT_EQ(pinText(QString()), QStringLiteral("--"));
    EXPECT_EQ(pinText(QStringLiteral("1300")), QStringLiteral("1300--"));
    EXPECT_EQ(cityLine({QString(), QString(), QString(), QStringLiteral("  OLD TOWN  "), QStringLiteral("PA"),
                        QStringLiteral("17055"), QString()}),
              QStringLiteral("  OLD TOWN PA  17055 "));
    EXPECT_EQ(taxCollectorLine(QStringLiteral("  elm TOWNSHIP ")), QStringLiteral("Elm Township Tax Coll."));
}
