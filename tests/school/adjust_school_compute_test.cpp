// The school edition's adjustment arithmetic: the worked assessment with its
// Act 1 exclusion, the installment split that never rewrites a paid
// installment, the face recomputation that keeps installments typed to the
// school total, and no "350" move.
#include <gtest/gtest.h>
#include "adjust_compute.h"
#include "adjust_engine.h"

using namespace adjust;

namespace {
// Dereferences the parse result unchecked, so every literal passed here must be text Money::parse
// accepts.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

std::array<Money, 3> three(const char *a, const char *b, const char *c) { return {m(a), m(b), m(c)}; }

// County 5.5 mills, school 20 and its special 1, both bodies 2% / 10%.
Rates schoolRates()
{
    // With these rates a 100,000 assessment gives 550 county face (5.5 mills), 2,000 school before
    // exclusion (20 mills) and 100 special (1 mill). The 2% and 10% periods take 550 to 539 and
    // 605.
    Rates r;
    r.edition = Edition::School;
    r.countyMills = 5.5;
    r.countyDiscount = 2;
    r.countyPenalty = 10;
    r.schoolMills = 20;
    r.schoolSpecialMills = 1;
    r.schoolDiscount = 2;
    r.schoolPenalty = 10;
    r.schoolFormula = QStringLiteral("N");
    r.school1Formula = QStringLiteral("N");
    r.schoolSpecialName = QStringLiteral("BLDG FUND");
    r.district = QStringLiteral("13");
    r.ward = QStringLiteral("1");
    return r;
}

// Builds a state with addedBill false. paid says which installments are paid and stored gives
// their recorded amounts; shown stays default.
InstallmentState paidState(std::array<bool, 3> paid, std::array<Money, 3> stored)
{
    InstallmentState s;
    s.addedBill = false;
    s.paid = paid;
    s.paid1 = stored[0];
    s.paid2 = stored[1];
    s.paid3 = stored[2];
    return s;
}
} // namespace

TEST(SchoolAdjustment, WorkedAssessmentWithExclusionAndTheTotalsItStores)
{
    const Rates rates = schoolRates();
    AssessmentInput in;
    in.land = 20000;
    in.impr = 80000;
    in.hsExclusion = 30000;
    in.ticked = {true, true, true};
    in.homestead = true;
    // 20,000 + 80,000 = 100,000 assessed. The 30,000 exclusion at 20 mills is the 600 excAmount
    // (588 at 2%, 660 at 10%), so the school face is 2,000 − 600 = 1,400. Adding the 100 special
    // gives 1,500, split into three 500s of 550 each with penalty.
    const AssessmentResult a = computeFromAssessment(in, rates);
    EXPECT_EQ(a.faces[County], m("550"));
    EXPECT_EQ(a.totals.discount[County], m("539"));
    EXPECT_EQ(a.totals.penalty[County], m("605"));
    EXPECT_EQ(a.excAmount, m("600"));
    EXPECT_EQ(a.excDiscount, m("588"));
    EXPECT_EQ(a.excPenalty, m("660"));
    EXPECT_EQ(a.faces[School], m("1400"));
    EXPECT_EQ(a.faces[Sch1Face], m("100"));
    EXPECT_EQ(a.totals.discount[Sch1Face], m("98"));
    EXPECT_EQ(a.totals.penalty[Sch1Face], m("110"));
    EXPECT_EQ(a.schoolTotal, m("1500"));
    EXPECT_EQ(a.sums.school, m("1500"));
    EXPECT_EQ(a.installments.amount, three("500", "500", "500"));
    // The first installment's late amount is worked like the others.
    EXPECT_EQ(a.installments.withPenalty, three("550", "550", "550"));

    // What ACCEPT stores: the totals of the net school face, so nothing is
    // owed above face at discount; the installments stay as they are.
    InstallmentState added;
    added.shown = a.installments.amount;
    // Typed installments of 500 each sum to the 1,500 face total and come back unchanged. The
    // stored school totals are 1,400 × 0.98 = 1,372 and 1,400 × 1.10 = 1,540.
    const FaceResult stored = computeFromFaces(a.faces, rates, added);
    EXPECT_EQ(stored.totals.discount[School], m("1372"));
    EXPECT_EQ(stored.totals.penalty[School], m("1540"));
    EXPECT_EQ(stored.installments.amount, three("500", "500", "500"));
}

// With nothing paid the odd cents go to the earliest installments: 100.01 gives 33.34, 33.34,
// 33.33. A paid installment keeps its stored amount and the rest is split over the unpaid ones:
// 90.01 − 33.34 = 56.67 gives 28.34 and 28.33. With all three paid the stored amounts are ignored
// and the total goes in thirds.
TEST(SchoolAdjustment, SplitNeverRewritesAPaidInstallment)
{
    struct Case {
        const char *what, *total;
        InstallmentState state;
        std::array<Money, 3> expected;
    } cases[] = {
        {"added, 100.00", "100", {}, three("33.34", "33.33", "33.33")},
        {"added, 100.01", "100.01", {}, three("33.34", "33.34", "33.33")},
        {"added, 0.02", "0.02", {}, three("0.01", "0.01", "0")},
        {"first paid, 90.01: the odd cent goes to the second",
         "90.01", paidState({true, false, false}, three("33.34", "0", "0")), three("33.34", "28.34", "28.33")},
        {"first two paid", "100", paidState({true, true, false}, three("40", "35", "0")), three("40", "35", "25")},
        {"only the second paid", "100", paidState({false, true, false}, three("0", "50", "0")),
         three("25", "50", "25")},
        {"first and third paid, 100.01", "100.01", paidState({true, false, true}, three("30", "0", "30")),
         three("30", "40.01", "30")},
        {"all three paid: thirds", "90", paidState({true, true, true}, three("40", "30", "20")),
         three("30", "30", "30")},
    };
    for (const Case &c : cases) {
        // The third argument is the penalty percent. Each withPenalty entry must equal
        // penaltyTotal of the expected amount at 10.
        const Installments i = splitInstallments(m(c.total), c.state, 10);
        EXPECT_EQ(i.amount, c.expected) << c.what;
        for (int n = 0; n < 3; ++n) EXPECT_EQ(i.withPenalty[n], penaltyTotal(c.expected[n], 10)) << c.what;
    }
    // Penalty rounds to the cent: 333.33 × 1.10 = 366.663 gives 366.66, 1 gives 1.10, and zero
    // stays zero.
    EXPECT_EQ(withPenalties(three("333.33", "0", "1"), 10).withPenalty, three("366.66", "0", "1.10"));
}

TEST(SchoolAdjustment, FaceRecomputationKeepsInstallmentsTypedToTheTotal)
{
    // These faces sum to 1,500. Typed installments that sum to it are kept even when uneven, while
    // 400 + 500 + 599 = 1,499 is replaced by thirds. With the first paid at 400, the other 1,100
    // is split 550/550 even though 400 + 600 + 500 already sums to 1,500.
    std::array<Money, kParts> faces{};
    faces[School] = m("1400");
    faces[Sch1Face] = m("100");
    struct Case {
        const char *what;
        InstallmentState state;
        std::array<Money, 3> shown, expected;
    } cases[] = {
        {"added bill, typed to the total", {}, three("400", "500", "600"), three("400", "500", "600")},
        {"added bill, one dollar short", {}, three("400", "500", "599"), three("500", "500", "500")},
        {"nothing paid, typed to the total", paidState({false, false, false}, {}), three("1000", "250", "250"),
         three("1000", "250", "250")},
        {"first paid: split afresh", paidState({true, false, false}, three("400", "0", "0")),
         three("400", "600", "500"), three("400", "550", "550")},
    };
    for (Case &c : cases) {
        // shown is filled in per case because the initializers above leave it default.
        c.state.shown = c.shown;
        const FaceResult f = computeFromFaces(faces, schoolRates(), c.state);
        EXPECT_EQ(f.installments.amount, c.expected) << c.what;
        EXPECT_EQ(f.installments.withPenalty[2], penaltyTotal(c.expected[2], 10)) << c.what;
    }
    // 1501.00 no longer matches: thirds, the odd cent to the first.
    faces[School] = m("1401");
    InstallmentState added;
    added.shown = three("400", "500", "600");
    // 1,401 + 100 = 1,501 against a typed 1,500, so the result is thirds: 500.34, 500.33, 500.33.
    EXPECT_EQ(computeFromFaces(faces, schoolRates(), added).installments.amount, three("500.34", "500.33", "500.33"));
}

// A part without a rate keeps the face its box shows; that face is owed
// less at discount and more at penalty like any other.
TEST(SchoolAdjustment, AFaceWithoutARateKeepsItsPeriods)
{
    // Library and special mills are zero, so the faces passed in for those parts are kept and only
    // the periods apply: 30 × 0.98 = 29.40 and 50 × 1.10 = 55.
    Rates r = schoolRates();
    r.libraryMills = 0;
    r.schoolSpecialMills = 0;
    std::array<Money, kParts> faces{};
    faces[Library] = m("30");
    faces[Sch1Face] = m("50");
    const FaceResult f = computeFromFaces(faces, r, {});
    EXPECT_EQ(f.totals.discount[Library], m("29.40"));
    EXPECT_EQ(f.totals.penalty[Sch1Face], m("55"));

    AssessmentInput in;
    in.land = 10000;
    in.ticked = {true, false, true};
    in.faces = faces;
    // Only land is assessed, with the same faces supplied. The zero-rate parts still come out at
    // those faces.
    const AssessmentResult a = computeFromAssessment(in, r);
    EXPECT_EQ(a.faces[Library], m("30"));
    EXPECT_EQ(a.totals.discount[Library], m("29.40"));
    EXPECT_EQ(a.faces[Sch1Face], m("50"));
    EXPECT_EQ(a.totals.penalty[Sch1Face], m("55"));

    // The main edition alike: no tax is owed at $0.00 in a period.
    r.edition = Edition::Main;
    // Switching the edition to Main leaves both expectations unchanged.
    EXPECT_EQ(computeFromFaces(faces, r, {}).totals.discount[Library], m("29.40"));
    EXPECT_EQ(computeFromAssessment(in, r).totals.penalty[Sch1Face], m("55"));
}

TEST(SchoolAdjustment, NoSpecialTaxMoveAndInstallmentsFollowTheSchoolRate)
{
    Rates r = schoolRates();
    r.district = QStringLiteral("35");
    r.ward = QStringLiteral("0");
    r.twpDiscount = 2;
    r.twpPenalty = 10;
    r.specialName[0] = QStringLiteral("FIRE");
    std::array<Money, kParts> faces{};
    faces[Twp] = m("100");
    faces[S1Face] = m("50");
    // District 35 ward 0 with a first special tax named. In the school edition S1Face is 50 × 0.98
    // = 49 at discount and Twp is 100 × 0.98 = 98.
    const FaceResult school = computeFromFaces(faces, r, {});
    EXPECT_EQ(school.totals.discount[S1Face], m("49"));
    EXPECT_EQ(school.totals.discount[Twp], m("98"));
    r.edition = Edition::Main;
    // The main edition gives S1Face 50 and Twp 97 for the same faces, so these discount figures
    // differ by edition.
    const FaceResult main = computeFromFaces(faces, r, {});
    EXPECT_EQ(main.totals.discount[S1Face], m("50"));
    EXPECT_EQ(main.totals.discount[Twp], m("97"));

    // Installments are offered by the school's millage in the school edition,
    // by the municipality's in the main edition.
    Rates schoolOnly = schoolRates();
    // Installments are on for the school rates in the school edition and off once the edition is
    // Main. They are also off in the school edition when only the municipal millage is set.
    EXPECT_TRUE(leviedBy(schoolOnly).installments);
    schoolOnly.edition = Edition::Main;
    EXPECT_FALSE(leviedBy(schoolOnly).installments);
    Rates twpOnly = schoolRates();
    twpOnly.schoolMills = 0;
    twpOnly.twpMills = 3;
    EXPECT_FALSE(leviedBy(twpOnly).installments);
}
