// The adjustment's arithmetic: faces from the assessment, period totals,
// the exclusion, the installment split, the "350" move and the refund of
// portions already paid.
#include <gtest/gtest.h>
#include <limits>
#include "adjust_compute.h"

using namespace adjust;

namespace {
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

Rates plainRates()
{
    Rates r;
    r.countyMills = 6.5;
    r.countyDiscount = 2;
    r.countyPenalty = 10;
    r.twpDiscount = 2;
    r.twpPenalty = 10;
    r.schoolMills = 20.5;
    r.schoolDiscount = 2;
    r.schoolPenalty = 10;
    r.schoolFormula = QStringLiteral("N");
    r.school1Formula = QStringLiteral("N");
    r.district = QStringLiteral("13");
    r.ward = QStringLiteral("1");
    return r;
}
} // namespace

TEST(PeriodTotals, WorkedExamples)
{
    struct Case {
        const char *face;
        double discount, penalty;
        const char *d, *p;
    } cases[] = {
        {"325", 2, 10, "318.50", "357.50"},
        {"1000", 2, 10, "980.00", "1100.00"},
        {"333.33", 2, 10, "326.66", "366.66"},
        {"0.25", 2, 10, "0.25", "0.28"},     // 0.245 goes up
        {"33.33", 2, 10, "32.66", "36.66"},
        {"1025", 2, 10, "1004.50", "1127.50"},
        {"100", 2.5, 0, "97.50", "100.00"},  // a percentage keeps its decimals
        {"123.45", 0, 0, "123.45", "123.45"},
        {"-1.35", 10, 0, "-1.21", "-1.35"},  // -1.215 goes toward plus infinity
    };
    for (const Case &c : cases) {
        EXPECT_EQ(discountTotal(m(c.face), c.discount), m(c.d)) << c.face;
        EXPECT_EQ(penaltyTotal(m(c.face), c.penalty), m(c.p)) << c.face;
    }
}

TEST(FaceFromAssessment, MillsAndFormula)
{
    EXPECT_EQ(faceFromMills(50000, 6.5), m("325"));
    EXPECT_EQ(faceFromMills(50000, 20.5), m("1025"));
    EXPECT_EQ(faceFromMills(12345, 2.925), m("36.11"));      // 36.109125
    EXPECT_EQ(faceFromFormula(50000, 2.0, 1.0, 20), m("500"));
    EXPECT_EQ(faceFromFormula(50000, 0.0, 1.0, 20), Money());
    EXPECT_EQ(faceFromFormula(50000, std::nullopt, 1.0, 20), Money());
    EXPECT_EQ(faceFromFormula(50000, -1.0, 1.0, 20), Money());
}

// A tax too large to hold stops the computation; it is never written as zero.
TEST(FaceFromAssessment, ATaxPastTheRangeThrowsRatherThanBecomingZero)
{
    EXPECT_THROW(faceFromMills(50000, 1e15), MoneyOverflow);
    EXPECT_THROW(faceFromMills(50000, std::numeric_limits<double>::infinity()), MoneyOverflow);
    EXPECT_THROW(faceFromFormula(50000, 1e-300, 1.0, 20), MoneyOverflow);
    EXPECT_THROW(penaltyTotal(m("100"), 1e16), MoneyOverflow);

    Rates r = plainRates();
    r.countyMills = 1e15;
    AssessmentInput in;
    in.land = 50000;
    in.ticked = {true, false, false};
    EXPECT_THROW(computeFromAssessment(in, r), MoneyOverflow);
}

// The assessment and exclusion boxes take whole numbers from 0 to
// 2,147,483,647, and so do the assessed total and the two exclusions together.
TEST(WholeBoxes, TakeWholeNumbersWithinTheBillsColumns)
{
    const QString land = QStringLiteral("Assessed land must be a whole number from 0 to 2,147,483,647");
    const QString impr = QStringLiteral("Assessed improvements must be a whole number from 0 to 2,147,483,647");
    const QString fs = QStringLiteral("Farmstead Exclusion must be a whole number from 0 to 2,147,483,647");
    const QString total =
        QStringLiteral("The assessed total (Assessed Land plus Assessed Impr.) must not be more than 2,147,483,647");
    const QString exclusions =
        QStringLiteral("The assessed exclusions (HS Exclusion plus FS Exclusion) must not be more than 2,147,483,647");
    struct Case {
        std::array<const char *, kWholeBoxes> texts;
        int boxLeft;
        int box; // -1: taken
        QString message;
        std::array<qint64, kWholeBoxes> value;
    } cases[] = {
        {{"10000", " 40,000 ", "0", "0"}, AssLandBox, -1, {}, {10000, 40000, 0, 0}},
        {{"2147483647", "0", "2147483647", "0"}, AssLandBox, -1, {}, {2147483647, 0, 2147483647, 0}},
        {{"1073741824", "1073741823", "1", "2147483646"}, AssLandBox, -1, {}, {1073741824, 1073741823, 1, 2147483646}},
        // Never a fraction kept as its nearest whole number, nor below zero.
        {{"12.5", "0", "0", "0"}, AssLandBox, AssLandBox, land, {}},
        {{"12.0", "0", "0", "0"}, AssLandBox, AssLandBox, land, {}},
        {{"-5", "0", "0", "0"}, AssLandBox, AssLandBox, land, {}},
        {{"0", "-0", "0", "0"}, AssLandBox, AssImprBox, impr, {}},
        {{"0", "2147483648", "0", "0"}, AssLandBox, AssImprBox, impr, {}},
        {{"0", "99999999999999999999", "0", "0"}, AssLandBox, AssImprBox, impr, {}},
        {{"0", "0", "0", "0.5"}, AssLandBox, FSExclusionBox, fs, {}},
        // Not a number at all: the box's own words.
        {{"lots", "0", "0", "0"}, AssLandBox, AssLandBox, QStringLiteral("Assessed land must be numeric"), {}},
        {{"0", "", "0", "0"}, AssLandBox, AssImprBox, QStringLiteral("Assessed improvements must be numeric"), {}},
        {{"0", "0", "1e3", "0"}, AssLandBox, HSExclusionBox, QStringLiteral("Homestead Exclusion must be numeric"), {}},
        // The box being left is looked at first.
        {{"-5", "1.5", "0", "0"}, AssImprBox, AssImprBox, impr, {}},
        // Each box in range, their sum past it.
        {{"2147483647", "2147483647", "0", "0"}, AssLandBox, AssLandBox, total, {}},
        {{"2147483647", "1", "0", "0"}, AssImprBox, AssImprBox, total, {}},
        {{"2147483647", "1", "0", "0"}, HSExclusionBox, AssLandBox, total, {}},
        {{"100", "0", "2147483647", "1"}, FSExclusionBox, FSExclusionBox, exclusions, {}},
        {{"100", "0", "2000000000", "200000000"}, AssLandBox, HSExclusionBox, exclusions, {}},
    };
    for (const Case &c : cases) {
        std::array<QString, kWholeBoxes> texts;
        for (int n = 0; n < kWholeBoxes; ++n) texts[n] = QString::fromLatin1(c.texts[n]);
        const AssessmentCheck got = checkAssessment(texts, c.boxLeft);
        const std::string what = texts[0].toStdString() + " | " + texts[1].toStdString() + " | " +
                                 texts[2].toStdString() + " | " + texts[3].toStdString();
        EXPECT_EQ(got.box, c.box) << what;
        EXPECT_EQ(got.message, c.message) << what;
        if (c.box < 0) EXPECT_EQ(got.value, c.value) << what;
    }
    // Values already read are held to the same range.
    EXPECT_EQ(checkAssessment(std::array<qint64, kWholeBoxes>{2147483647, 2147483647, 0, 0}).message, total);
    EXPECT_EQ(checkAssessment(std::array<qint64, kWholeBoxes>{-1, 0, 0, 0}).message, land);
    EXPECT_TRUE(checkAssessment(std::array<qint64, kWholeBoxes>{2147483647, 0, 0, 2147483647}).ok());
}

TEST(InstallmentSplit, Table)
{
    struct Case {
        const char *total;
        InstallmentState state;
        const char *p1, *p2, *p3;
    } cases[] = {
        {"100.00", {}, "33.34", "33.33", "33.33"},
        {"100.01", {}, "33.34", "33.34", "33.33"},
        {"100.02", {}, "33.34", "33.34", "33.34"},
        {"300.00", {}, "100", "100", "100"},
        {"0.02", {}, "0.01", "0.01", "0"},
        {"1100", {}, "366.67", "366.67", "366.66"},
        {"-0.04", {}, "-0.01", "-0.01", "-0.02"},
        // Installment 1 paid: it stays, the leftover cent goes to installment 2.
        {"90.01", {false, {true, false, false}, m("33.34"), Money()}, "33.34", "28.34", "28.33"},
        {"90.02", {false, {true, false, false}, m("33.34"), Money()}, "33.34", "28.34", "28.34"},
        // The municipal tax lowered under a paid first installment: the rest is shared.
        {"287.50", {false, {true, false, false}, m("166.67"), Money()}, "166.67", "60.42", "60.41"},
        // Whichever installments are paid keep their amounts; the unpaid share the rest.
        {"100.01", {false, {false, true, false}, m("40"), m("40")}, "30.01", "40", "30"},
        {"100.00", {false, {false, true, true}, m("40"), m("40"), m("25")}, "35", "40", "25"},
        {"100.00", {false, {false, false, true}, Money(), Money(), m("33.33")}, "33.34", "33.33", "33.33"},
        // Paid installments above the new total: the unpaid one owes nothing, never less.
        {"60.00", {false, {true, true, false}, m("33.34"), m("33.33")}, "33.34", "33.33", "0"},
        {"1500.00", {false, {false, true, true}, Money(), m("941.59"), m("941.58")}, "0", "941.59", "941.58"},
        // Lowered under the paid installments and 141.48 of them refunded, then
        // raised: the unpaid one owes the refunded money again.
        {"362.21", {false, {true, true, false}, m("120.74"), m("120.74"), Money(), std::nullopt, m("141.48")},
         "120.74", "120.74", "262.21"},
        {"100.00", {false, {true, true, false}, m("120.74"), m("120.74"), Money(), std::nullopt, m("141.48")},
         "120.74", "120.74", "0"},
        // All three paid: thirds again.
        {"100.00", {false, {true, true, true}, m("40"), m("40")}, "33.34", "33.33", "33.33"},
        // An added bill reads no pay flag.
        {"100.00", {true, {true, false, false}, m("50"), Money()}, "33.34", "33.33", "33.33"},
    };
    for (const Case &c : cases) {
        const Installments i = splitInstallments(m(c.total), c.state, 10);
        EXPECT_EQ(i.amount[0], m(c.p1)) << c.total;
        EXPECT_EQ(i.amount[1], m(c.p2)) << c.total;
        EXPECT_EQ(i.amount[2], m(c.p3)) << c.total;
        const Money paid = c.state.paidTotal();
        const Money owedTotal = c.state.partlyPaid() ? m(c.total) + c.state.refunded : m(c.total);
        const Money owed = c.state.partlyPaid() && paid > owedTotal ? paid : owedTotal;
        EXPECT_EQ(installmentsOwed(m(c.total), c.state), owed) << c.total;
        EXPECT_EQ(i.amount[0] + i.amount[1] + i.amount[2], owed) << c.total;
    }
}

// Installments are the money of one body, and late they carry that body's
// penalty percentage: the municipality's (TP) in the main edition.
TEST(InstallmentSplit, LateAmountsUseTheInstallmentBodysPenalty)
{
    Rates r = plainRates();
    r.twpPenalty = 5;
    r.schoolPenalty = 10;
    std::array<Money, kParts> faces{};
    faces[Twp] = m("160.47");
    faces[School] = m("160.47");
    for (Edition e : {Edition::Main, Edition::School}) {
        r.edition = e;
        const FaceResult f = computeFromFaces(faces, r, {});
        EXPECT_EQ(f.installments.amount[1], m("53.49"));
        EXPECT_EQ(f.installments.withPenalty[1], m(e == Edition::Main ? "56.16" : "58.84"));
        AssessmentInput in;
        in.land = 10000;
        in.ticked = {true, true, true};
        in.faces = faces;
        const AssessmentResult a = computeFromAssessment(in, r);
        EXPECT_EQ(a.installments.withPenalty[0],
                  penaltyTotal(a.installments.amount[0], e == Edition::Main ? 5 : 10));
    }
}

// A paid installment keeps the amount with penalty it was charged at, even
// where the penalty percentage now gives another (the receipt booked it so).
TEST(InstallmentSplit, PaidInstallmentsKeepTheirAmountWithPenalty)
{
    InstallmentState s{false, {true, false, false}, m("53.49"), Money(), Money()};
    s.paidWithPenalty = {m("58.84"), m("58.84"), m("58.83")};
    const Installments i = splitInstallments(m("160.47"), s, 5);
    EXPECT_EQ(i.withPenalty[0], m("58.84"));
    EXPECT_EQ(i.withPenalty[1], penaltyTotal(i.amount[1], 5));
    EXPECT_EQ(i.withPenalty[2], penaltyTotal(i.amount[2], 5));
}

TEST(InstallmentSplit, EachInstallmentHasItsAmountWithPenalty)
{
    const Installments i = splitInstallments(m("1100"), {}, 10);
    EXPECT_EQ(i.withPenalty[0], m("403.34"));
    EXPECT_EQ(i.withPenalty[1], m("403.34"));
    EXPECT_EQ(i.withPenalty[2], m("403.33"));
    const Installments j = splitInstallments(m("99.99"), {}, 10);
    EXPECT_EQ(j.amount[1], m("33.33"));
    EXPECT_EQ(j.withPenalty[1], m("36.66"));
}

// A face typed for a part without a rate is still owed in every period,
// with its body's percentages, in both editions.
TEST(ComputeFromFaces, FacesWithoutARateHaveTheirPeriodsAndTotalsAddUp)
{
    Rates r = plainRates();
    r.schoolMills = 0; // plain rule and no millage
    r.specialName = {QStringLiteral("FIRE TAX"), QString(), QString()};
    std::array<Money, kParts> faces{};
    faces[County] = m("1000");
    faces[Library] = m("50");   // LMR is 0
    faces[Twp] = m("333.33");
    faces[S1Face] = m("20");
    faces[S2Face] = m("30");    // no name
    faces[School] = m("100");
    const FaceResult f = computeFromFaces(faces, r, {});
    EXPECT_EQ(f.totals.discount[County], m("980"));
    EXPECT_EQ(f.totals.penalty[County], m("1100"));
    EXPECT_EQ(f.totals.discount[Library], m("49"));
    EXPECT_EQ(f.totals.penalty[Library], m("55"));
    EXPECT_EQ(f.totals.discount[Twp], m("326.66"));
    EXPECT_EQ(f.totals.discount[S1Face], m("19.60"));
    EXPECT_EQ(f.totals.penalty[S2Face], m("33"));
    EXPECT_EQ(f.totals.discount[School], m("98"));
    EXPECT_EQ(f.schoolTotal, m("100"));
    EXPECT_EQ(f.sums.county, m("1050"));
    EXPECT_EQ(f.sums.twp, m("383.33"));
    EXPECT_EQ(f.sums.grand, m("1533.33"));
    // The installments are thirds of the municipal total; the school
    // edition's, of the school total.
    EXPECT_EQ(f.installments.amount, (std::array<Money, 3>{m("127.78"), m("127.78"), m("127.77")}));
    r.edition = Edition::School;
    EXPECT_EQ(computeFromFaces(faces, r, {}).installments.amount[0], m("33.34"));

    // A school special typed at 75.00 without its millage: 73.50 and 82.50
    // in both editions, from the faces and from the assessment alike.
    r.schoolSpecialMills = 0;
    r.schoolMills = 20.5;
    for (Edition e : {Edition::Main, Edition::School}) {
        r.edition = e;
        std::array<Money, kParts> special{};
        special[Sch1Face] = m("75");
        const FaceResult typed = computeFromFaces(special, r, {});
        EXPECT_EQ(typed.totals.discount[Sch1Face], m("73.50"));
        EXPECT_EQ(typed.totals.penalty[Sch1Face], m("82.50"));
        AssessmentInput in;
        in.land = 1000;
        in.ticked = {true, true, true};
        in.faces = special;
        in.faces[Library] = m("10");
        const AssessmentResult a = computeFromAssessment(in, r);
        EXPECT_EQ(a.faces[Sch1Face], m("75")) << "the box keeps its face";
        EXPECT_EQ(a.totals.discount[Sch1Face], m("73.50"));
        EXPECT_EQ(a.totals.penalty[Sch1Face], m("82.50"));
        EXPECT_EQ(a.totals.penalty[Library], m("11"));
    }
}

TEST(ComputeFromFaces, Collector350MovesSpecialsOntoTheMunicipalTax)
{
    Rates r = plainRates();
    r.specialName = {QStringLiteral("FIRE TAX"), QString(), QString()};
    std::array<Money, kParts> faces{};
    faces[Twp] = m("500");
    faces[S1Face] = m("100");
    const FaceResult other = computeFromFaces(faces, r, {});
    EXPECT_EQ(other.totals.discount[Twp], m("490"));
    EXPECT_EQ(other.totals.penalty[Twp], m("550"));
    EXPECT_EQ(other.totals.discount[S1Face], m("98"));
    EXPECT_EQ(other.totals.penalty[S1Face], m("110"));
    r.district = QStringLiteral("35");
    r.ward = QStringLiteral("0");
    const FaceResult moved = computeFromFaces(faces, r, {});
    EXPECT_EQ(moved.totals.discount[Twp], m("488"));
    EXPECT_EQ(moved.totals.penalty[Twp], m("560"));
    EXPECT_EQ(moved.totals.discount[S1Face], m("100"));
    EXPECT_EQ(moved.totals.penalty[S1Face], m("100"));
}

TEST(ComputeFromAssessment, WorkedExamples)
{
    Rates r = plainRates();
    r.schoolSpecialMills = 1.5;
    r.twpMills = 1.25;
    AssessmentInput in;
    in.land = 10000;
    in.impr = 40000;
    in.ticked = {true, true, true};
    AssessmentResult a = computeFromAssessment(in, r);
    EXPECT_EQ(a.total, 50000);
    EXPECT_EQ(a.faces[County], m("325"));
    EXPECT_EQ(a.totals.discount[County], m("318.50"));
    EXPECT_EQ(a.totals.penalty[County], m("357.50"));
    EXPECT_EQ(a.faces[School], m("1025"));
    EXPECT_EQ(a.totals.discount[School], m("1004.50"));
    EXPECT_EQ(a.totals.penalty[School], m("1127.50"));
    EXPECT_EQ(a.faces[Sch1Face], m("75"));
    EXPECT_EQ(a.schoolTotal, m("1100"));
    // Thirds of the municipal 62.50; the school edition's, of the school 1,100.00.
    EXPECT_EQ(a.installments.amount[0], m("20.84"));
    EXPECT_EQ(a.installments.amount[2], m("20.83"));
    Rates school = r;
    school.edition = Edition::School;
    const AssessmentResult s = computeFromAssessment(in, school);
    EXPECT_EQ(s.installments.amount[0], m("366.67"));
    EXPECT_EQ(s.installments.amount[2], m("366.66"));

    // The exclusion comes off the school box; the school's own period totals stay gross.
    in.homestead = true;
    in.hsExclusion = 10000;
    a = computeFromAssessment(in, r);
    EXPECT_EQ(a.excAmount, m("205"));
    EXPECT_EQ(a.faces[School], m("820"));
    EXPECT_EQ(a.excDiscount, m("200.90"));
    EXPECT_EQ(a.excPenalty, m("225.50"));
    EXPECT_EQ(a.totals.discount[School], m("1004.50"));
    EXPECT_EQ(a.schoolTotal, m("895"));

    // Unticked: no exclusion at all.
    in.homestead = false;
    a = computeFromAssessment(in, r);
    EXPECT_EQ(a.hsExclusion, 0);
    EXPECT_EQ(a.excAmount, Money());
    EXPECT_EQ(a.faces[School], m("1025"));
}

TEST(ComputeFromAssessment, ExclusionsAreCappedByTheAssessedValue)
{
    AssessmentInput in;
    in.land = 1000;
    in.impr = 2000;
    in.hsExclusion = 5000;
    in.fsExclusion = 500;
    in.ticked = {false, false, true};
    in.homestead = true;
    const AssessmentResult a = computeFromAssessment(in, plainRates());
    EXPECT_EQ(a.hsExclusion, 3000);
    EXPECT_EQ(a.fsExclusion, 0);
}

TEST(ComputeFromAssessment, UntickedBodiesKeepTheirBoxesAndTotals)
{
    Rates r = plainRates();
    AssessmentInput in;
    in.land = 50000;
    in.ticked = {false, true, false};
    in.faces[County] = m("12.34");
    in.totals.discount[County] = m("12");
    in.faces[School] = m("99");
    in.installments.amount = {m("33"), m("33"), m("33")};
    in.schoolTotal = m("99");
    const AssessmentResult a = computeFromAssessment(in, r);
    EXPECT_EQ(a.faces[County], m("12.34"));
    EXPECT_EQ(a.totals.discount[County], m("12"));
    EXPECT_EQ(a.faces[School], m("99"));
    // The installments are the municipal body's: ticked, it splits them
    // afresh (it has no face here); the school ticked alone leaves them.
    EXPECT_EQ(a.installments.amount[0], Money());
    AssessmentInput schoolOnly = in;
    schoolOnly.ticked = {false, false, true};
    EXPECT_EQ(computeFromAssessment(schoolOnly, r).installments.amount[0], m("33"));
    // The municipal tax without a millage keeps its box (here empty).
    EXPECT_EQ(a.totals.discount[Twp], Money());
    EXPECT_EQ(a.sums.grand, m("111.34"));
}

TEST(Exclusion, PeriodTotalsComeFromTheAmountInCents)
{
    const Rates r = plainRates();
    EXPECT_EQ(exclusionDiscount(m("123.45"), r), m("120.98"));
    EXPECT_EQ(exclusionPenalty(m("123.45"), r), m("135.80"));
    EXPECT_EQ(exclusionDiscount(m("122.50"), r), m("120.05"));
    EXPECT_EQ(exclusionPenalty(Money(), r), Money());
}

namespace {
PaidReceipt receipt(const char *recNum, const char *c, const char *t, const char *s)
{
    PaidReceipt p;
    p.recNum = QString::fromLatin1(recNum);
    p.payFlag = {QString::fromLatin1(c), QString::fromLatin1(t), QString::fromLatin1(s)};
    p.payor.payor = QStringLiteral("PAYOR ") + p.recNum;
    return p;
}

// The bill on screen: county 100.00 (98.00 / 110.00), school 200.00 (196.00 / 220.00).
RefundInput lowered()
{
    RefundInput in;
    in.old[3 * County] = m("100");
    in.old[3 * County + 1] = m("98");
    in.old[3 * County + 2] = m("110");
    in.old[3 * School] = m("200");
    in.old[3 * School + 1] = m("196");
    in.old[3 * School + 2] = m("220");
    in.newFaces[County] = m("50");
    in.newTotals.discount[County] = m("49");
    in.newTotals.penalty[County] = m("55");
    in.newFaces[School] = m("150");
    in.newTotals.discount[School] = m("147");
    in.newTotals.penalty[School] = m("165");
    in.ticked = {true, true, true};
    return in;
}

void pays(PaidReceipt &r, int part, const char *face, const char *d, const char *p)
{
    r.amounts[3 * part] = m(face);
    r.amounts[3 * part + 1] = m(d);
    r.amounts[3 * part + 2] = m(p);
}
} // namespace

TEST(PaidRefunds, ThePeriodPaidDecidesTheColumns)
{
    struct Case {
        const char *flag;
        const char *face, *d, *p;
        const char *refund, *refundD, *refundP;
    } cases[] = {
        {"D", "100", "-2", "0", "50", "-1", "0"},
        {"F", "100", "0", "0", "50", "0", "0"},
        {"P", "100", "0", "10", "50", "0", "5"},
        {"I", "100", "0", "0", "50", "0", "0"},
    };
    for (const Case &c : cases) {
        RefundInput in = lowered();
        PaidReceipt r = receipt("201505010001", c.flag, "", "");
        pays(r, County, c.face, c.d, c.p);
        in.receipts << r;
        const RefundResult out = computePaidRefunds(in);
        EXPECT_EQ(out.amounts[3 * County], m(c.refund)) << c.flag;
        EXPECT_EQ(out.amounts[3 * County + 1], m(c.refundD)) << c.flag;
        EXPECT_EQ(out.amounts[3 * County + 2], m(c.refundP)) << c.flag;
        EXPECT_EQ(out.receipt, 0);
        EXPECT_EQ(out.payFlag, QString::fromLatin1(c.flag));
    }
}

TEST(PaidRefunds, TwoReceiptsTickedPortionsAndOrder)
{
    RefundInput in = lowered();
    PaidReceipt first = receipt("201505010001", "D", "", "");
    pays(first, County, "100", "-2", "0");
    PaidReceipt second = receipt("201506010002", "", "", "F");
    pays(second, School, "200", "0", "0");
    in.receipts = {first, second};
    RefundResult out = computePaidRefunds(in);
    EXPECT_EQ(out.amounts[3 * County], m("50"));
    EXPECT_EQ(out.amounts[3 * County + 1], m("-1"));
    EXPECT_EQ(out.amounts[3 * School], m("50"));
    EXPECT_EQ(out.amounts[3 * School + 1], Money());
    EXPECT_EQ(out.total(), m("99"));
    EXPECT_EQ(out.receipt, 1);
    EXPECT_EQ(out.payFlag, "") << "the receipt paid no county part";
    // TCRefundPaid's order puts the county special before the library.
    in.old[3 * C1Face] = m("10");
    in.newFaces[C1Face] = m("4");
    in.receipts[0].amounts[3 * C1Face] = m("10");
    out = computePaidRefunds(in);
    EXPECT_EQ(out.inRefundPaidOrder()[3], m("6"));
    EXPECT_EQ(out.inRefundPaidOrder()[6], Money());

    // The school box unticked: the school portion adds nothing, and the
    // refund belongs to the county's receipt.
    in.ticked = {true, true, false};
    out = computePaidRefunds(in);
    EXPECT_EQ(out.amounts[3 * School], Money());
    EXPECT_EQ(out.receipt, 0);
    EXPECT_EQ(out.payFlag, "D");

    // Nothing ticked that a receipt paid: no refund at all.
    in.ticked = {false, true, false};
    out = computePaidRefunds(in);
    EXPECT_EQ(out.receipt, -1);
    EXPECT_EQ(out.total(), Money());
}

TEST(PaidRefunds, NeverMoreThanWasReceivedAndUpwardIsNegative)
{
    RefundInput in = lowered();
    in.newFaces[County] = Money();
    in.newTotals.discount[County] = Money();
    // The receipt brought in 30.00 for the county tax only.
    PaidReceipt r = receipt("201505010001", "F", "", "");
    pays(r, County, "30", "0", "0");
    in.receipts << r;
    RefundResult out = computePaidRefunds(in);
    EXPECT_EQ(out.amounts[3 * County], m("30"));
    EXPECT_EQ(out.total(), m("30"));

    in = lowered();
    in.newFaces[County] = m("120");
    PaidReceipt up = receipt("201505010001", "F", "", "");
    pays(up, County, "100", "0", "0");
    in.receipts << up;
    out = computePaidRefunds(in);
    EXPECT_EQ(out.amounts[3 * County], m("-20"));
}

// The refund's pay flag is the county's pay flag of its receipt, not that
// of the last part the receipt paid.
TEST(PaidRefunds, ThePayFlagIsTheCountysOfTheReceipt)
{
    RefundInput in = lowered();
    PaidReceipt r = receipt("201505010001", "F", "F", "D");
    pays(r, County, "100", "0", "0");
    pays(r, School, "200", "-4", "0");
    in.receipts << r;
    const RefundResult out = computePaidRefunds(in);
    EXPECT_EQ(out.payFlag, "F");
    EXPECT_EQ(out.amounts[3 * School + 1], m("-1")) << "the school's columns still follow its own period";
}

namespace {
// The school edition's installments: school 1,700.00 + special 124.76 split
// 941.59 / 941.59 / 941.58 at first; installments 2 and 3 paid, on a receipt
// each, the third late with 10% penalty.
RefundInput partlyPaid(const char *newSchool)
{
    RefundInput in;
    in.old[3 * School] = m("2700");
    in.old[3 * Sch1Face] = m("124.76");
    in.newFaces[School] = m(newSchool);
    in.newFaces[Sch1Face] = Money();
    in.ticked = {true, true, true};
    in.installmentBody = SchoolBody;
    in.installmentsPaid = {false, true, true};
    PaidReceipt second = receipt("201505010001", "", "", "I");
    second.installmentPaid = {false, true, false};
    second.installment[1] = m("941.59");
    pays(second, School, "941.59", "0", "0");
    PaidReceipt third = receipt("201506010002", "F", "", "I");
    third.installmentPaid = {false, false, true};
    third.installment[2] = m("941.58");
    third.installmentPenalty[2] = m("94.16");
    pays(third, School, "941.58", "0", "94.16");
    in.receipts = {second, third};
    return in;
}
} // namespace

// A body partly paid by installments gives back only what its paid
// installments exceed the new total by, with the penalty paid on that money,
// once; booked on the body's first part as the installments were.
TEST(PaidRefunds, PartlyPaidInstallmentsReturnOnlyTheirExcess)
{
    struct Case {
        const char *newSchool, *refundedFace, *refundedPenalty;
        const char *face, *penalty;
    } cases[] = {
        {"2000", "0", "0", "0", "0"},             // the paid ones stay below the total: nothing back
        {"1883.17", "0", "0", "0", "0"},          // exactly paid
        {"1500", "0", "0", "383.17", "38.32"},    // the excess sits in the late third installment
        {"900", "0", "0", "983.17", "94.16"},     // all of the third, and some of the second
        {"1400", "383.17", "38.32", "100", "10"}, // lowered again: only the further 100.00
        {"1700", "383.17", "38.32", "0", "0"},    // raised after a refund: nothing, never negative
    };
    for (const Case &c : cases) {
        RefundInput in = partlyPaid(c.newSchool);
        in.refundedFace = m(c.refundedFace);
        in.refundedPenalty = m(c.refundedPenalty);
        const RefundResult out = computePaidRefunds(in);
        EXPECT_EQ(out.amounts[3 * School], m(c.face)) << c.newSchool;
        EXPECT_EQ(out.amounts[3 * School + 2], m(c.penalty)) << c.newSchool;
        EXPECT_EQ(out.amounts[3 * Sch1Face], Money()) << c.newSchool;
        EXPECT_EQ(out.total(), m(c.face) + m(c.penalty)) << c.newSchool;
        EXPECT_EQ(out.receipt, 1) << c.newSchool;
        EXPECT_EQ(out.payFlag, "F") << c.newSchool;
    }
    // Paid in full by installments, the old rule holds: old less new, face only.
    RefundInput all = partlyPaid("2500");
    all.installmentsPaid = {true, true, true};
    EXPECT_EQ(computePaidRefunds(all).amounts[3 * School], m("200"));
}
