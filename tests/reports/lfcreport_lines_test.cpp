// What one bill shows and adds on the left-for-collection report, apart
// from any surface.
#include <gtest/gtest.h>
#include "lfcreport_engine.h"
#include "money_literals.h"

using namespace lfcreport;

namespace {

using testsupport::d;

// Checks the left-for-collection report's rules on Bill values built here. It covers which tax
// lines one bill gives in each section, whether the bill is listed, its labels, how Totals adds
// lines, and the map number, address and amount texts. The bill helper sets the pay flags and
// fixed amounts that the expected figures derive from: county 100 with a special of 5, municipal
// 50 with 10, and installments of 100 with late amounts 101, 105 and 106.
Bill bill(const char *c, const char *t, const char *s, std::array<const char *, 3> pay = {"F", "F", "F"})
{
    Bill b;
    b.cPayFlag = QString::fromLatin1(c);
    b.tPayFlag = QString::fromLatin1(t);
    b.sPayFlag = QString::fromLatin1(s);
    for (int i = 0; i < 3; ++i) b.payFlag[i] = QString::fromLatin1(pay[i]);
    Amounts a;
    a.county = d(100);
    a.pCounty = d(110);
    a.c1Face = d(5);
    a.pC1Face = d(5.5);
    a.library = d(7);
    a.twp = d(50);
    a.pTwp = d(55);
    a.s1Face = d(10);
    a.pS1Face = d(11);
    a.payment = {d(100), d(100), d(100)};
    a.penPayment = {d(101), d(105), d(106)};
    b.amounts = a;
    b.address = MailingAddress{};
    return b;
}

// One case: a bill, the section asked for, and the lines taxEntries must return, in order.
struct EntryCase {
    const char *what;
    Bill b;
    Section section;
    std::vector<std::tuple<const char *, double, double>> expected; // label, face, penalty
};

// Face adds the tax and its special: county 100 + 5 = 105, municipal 50 + 10 = 60. The penalty
// column is the penalty amount less the face: 110 + 5.5 − 105 = 10.5. The library 7 gives no line,
// and a "D" county flag counts as paid like "F".
TEST(LfcEntries, WhatEachFlagStateShowsInEachSection)
{
    Bill onlyInst1And3 = bill("F", "I", " ", {" ", "F", " "});
    Bill adjustedToZeroCounty = bill(" ", "F", " ");
    adjustedToZeroCounty.amounts->county = adjustedToZeroCounty.amounts->pCounty = Money();
    Bill firstWithoutOwnLate = bill("F", "I", " ", {" ", "F", "F"});
    firstWithoutOwnLate.amounts->penPayment[0] = Money();
    // Installment lines add the faces of the open installments and each one's late amount less its
    // face: installments 1 and 3 give 200 and 1 + 6 = 7. With the first late amount zero, the
    // penalty of 5 equals the second installment's 105 less 100.
    const std::vector<EntryCase> cases = {
        {"both unpaid", bill(" ", " ", " "), Section::FullPayments,
         {{"County R/E", 105, 10.5}, {"Twp R/E", 60, 6}}},
        {"county paid", bill("F", " ", " "), Section::FullPayments, {{"Twp R/E", 60, 6}}},
        {"municipal paid", bill(" ", "P", " "), Section::FullPayments, {{"County R/E", 105, 10.5}}},
        {"all paid", bill("D", "F", " "), Section::FullPayments, {}},
        // The county special counts even when the county tax itself is zero.
        {"only the county special", adjustedToZeroCounty, Section::FullPayments, {{"County R/E", 5, 0.5}}},
        // An installment payer's county tax stands in the first section; its
        // municipal tax is in its installments.
        {"installments, county unpaid", bill(" ", "I", " ", {" ", " ", " "}), Section::FullPayments,
         {{"County R/E", 105, 10.5}}},
        {"school-booked installments", bill("F", " ", "I", {" ", " ", " "}), Section::FullPayments, {}},
        {"installments 1 and 3 open", onlyInst1And3, Section::Installments, {{"Township R/E", 200, 7}}},
        {"school-booked installments", bill("F", " ", "I", {"F", " ", "F"}), Section::Installments,
         {{"Township R/E", 100, 5}}},
        {"first installment without a late amount", firstWithoutOwnLate, Section::Installments,
         {{"Township R/E", 100, 5}}},
        {"full payer in the installment section", bill(" ", " ", " "), Section::Installments, {}},
    };
    for (const EntryCase &c : cases) {
        // Municipality flag "T" sets the labels: "Twp R/E" in full payments, "Township R/E" for
        // installments.
        const std::vector<TaxEntry> got = taxEntries(c.b, c.section, QStringLiteral("T"));
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].label, QString::fromLatin1(std::get<0>(c.expected[i]))) << c.what;
            EXPECT_EQ(got[i].face, d(std::get<1>(c.expected[i]))) << c.what;
            EXPECT_EQ(got[i].penalty, d(std::get<2>(c.expected[i]))) << c.what;
        }
    }
}

TEST(LfcEntries, ListingFollowsTheSection)
{
    // County tax and special are zero and the municipal part is paid, so only the library 7 is
    // left; that alone lists the bill, with no tax line.
    Bill libraryOnly = bill(" ", "F", " ");
    libraryOnly.amounts->county = libraryOnly.amounts->c1Face = Money();
    Bill zeroInstallments = bill("F", "I", " ", {" ", " ", " "});
    // With every payment zero, the open installments add to nothing, so the bill is listed in
    // neither section.
    zeroInstallments.amounts->payment = {};
    Bill noVersion = bill(" ", " ", " ");
    // Without amounts, the bill is in neither section whatever its flags.
    noVersion.amounts.reset();
    const struct {
        const char *what;
        Bill b;
        bool full, installments;
    } cases[] = {
        {"both unpaid", bill(" ", " ", " "), true, false},
        {"paid", bill("F", "F", " "), false, false},
        {"only the library due: listed with no tax line", libraryOnly, true, false},
        {"installment open, county paid", bill("F", "I", " ", {"F", " ", "F"}), false, true},
        {"installment open, county unpaid", bill(" ", "I", " ", {"F", " ", "F"}), true, true},
        {"all installments paid", bill("F", "I", " "), false, false},
        {"installments adding up to zero", zeroInstallments, false, false},
        {"school-booked installment open", bill("F", " ", "I", {" ", "F", "F"}), false, true},
        {"no current version", noVersion, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(listed(c.b, Section::FullPayments), c.full) << c.what;
        EXPECT_EQ(listed(c.b, Section::Installments), c.installments) << c.what;
    }
}

TEST(LfcEntries, LabelsByMunicipalityKind)
{
    const struct {
        const char *flag, *municipal, *installment, *returns;
    } cases[] = {{"C", "City R/E", "City R/E", "City"},
                 {"B", "Borough R/E", "Borough R/E", "Borough"},
                 {"T", "Twp R/E", "Township R/E", "Township"},
                 {" ", "Twp R/E", "City R/E", "Township"},
                 {"X", "Twp R/E", "City R/E", "Township"}};
    // Any flag other than C, B or T falls back to township for the municipal label and the returns
    // heading, but to "City R/E" for installments.
    for (const auto &c : cases) {
        const QString flag = QString::fromLatin1(c.flag);
        EXPECT_EQ(municipalLabel(flag), QLatin1String(c.municipal)) << c.flag;
        EXPECT_EQ(installmentLabel(flag), QLatin1String(c.installment)) << c.flag;
        EXPECT_EQ(returnsHeading(flag), QLatin1String(c.returns)) << c.flag;
    }
}

TEST(LfcEntries, TotalsAreTheSumOfTheLinesAndCountReturns)
{
    // Each add call counts one bill, the empty list included, so four calls give 4.
    Totals t;
    const Bill full = bill(" ", " ", " ");
    const Bill countyOnly = bill(" ", "F", " ");
    const Bill inst = bill("F", "I", " ", {" ", " ", "F"});
    // The full payer gives county 105 and municipal 60, the county-only bill gives 105, and the
    // installment payer with installments 1 and 2 open gives 200.
    std::vector<std::vector<TaxEntry>> lines = {taxEntries(full, Section::FullPayments, "T"),
                                                taxEntries(countyOnly, Section::FullPayments, "T"),
                                                taxEntries(inst, Section::Installments, "T"),
                                                {}};
    Money face, penalty;
    for (const auto &entries : lines) {
        t.add(entries);
        for (const TaxEntry &e : entries) {
            face += e.face;
            penalty += e.penalty;
        }
    }
    EXPECT_EQ(t.bills, 4);
    const std::vector<EntryKind> all = {EntryKind::County, EntryKind::Municipal, EntryKind::Installment};
    EXPECT_EQ(t.faceOf(all), face);
    EXPECT_EQ(t.penaltyOf(all), penalty);
    EXPECT_EQ(t.faceOf({EntryKind::County}), d(210));
    EXPECT_EQ(t.faceOf({EntryKind::Municipal, EntryKind::Installment}), d(60 + 200));
    // Bills whose municipal part or installments were added; county-only bills are no returns.
    EXPECT_EQ(t.billsWithAny({EntryKind::Municipal, EntryKind::Installment}), 2);
}

TEST(LfcEntries, MapNumberAndAddressLines)
{
    Bill b;
    b.map3 = "01";
    b.map4 = "002";
    b.map5 = "003";
    // The map number joins the three parts with dashes and is padded with blanks or cut to 15
    // characters. The 16-character "12345-9999-67890" therefore loses its last digit.
    EXPECT_EQ(mapNumberText(b), QStringLiteral("01-002-003     "));
    b.map3 = "12345";
    b.map5 = "67890";
    EXPECT_EQ(mapNumberText(b), QStringLiteral("12345-002-67890"));
    b.map4 = "9999";
    EXPECT_EQ(mapNumberText(b), QStringLiteral("12345-9999-6789"));

    MailingAddress bare{"N", "", "   ", "", "  ELM ", "PA", "17000", ""};
    // Blank co-owner and address lines are dropped and the city line moves up to the first line.
    // The city is trimmed, and an empty ZIP+4 leaves a trailing blank.
    EXPECT_EQ(addressLines(bare), (std::array<QString, 4>{"ELM, PA.  17000 ", "", "", ""}));
    MailingAddress full{"N", "CO", "1 MAIN", "BOX 2", "ELM", "PA", "17000", "1234"};
    EXPECT_EQ(addressLines(full), (std::array<QString, 4>{"CO", "1 MAIN", "BOX 2", "ELM, PA.  17000 1234"}));

    // Zero prints as ".00", with no leading zero; thousands get commas.
    EXPECT_EQ(amountText(Money()), QStringLiteral(".00"));
    EXPECT_EQ(amountText(Money::fromCents(123450)), QStringLiteral("1,234.50"));
}

} // namespace
