// Accept's checks of the three millage windows: their order, their messages,
// the boxes they point at, and the zeros put into blank rate boxes.
#include <gtest/gtest.h>

#include <functional>
#include "millage_engine.h"

using millage::BoxTexts;
using millage::CheckFailure;

// Formats a failure as its quoted message followed by its title and box, so an unequal comparison
// of two failures shows which window and which box were involved.
static void PrintTo(const CheckFailure &f, std::ostream *os)
{
    *os << '"' << f.message.toStdString() << "\" (" << f.title.toStdString() << ", " << f.box.toStdString() << ')';
}

namespace {

// Every box of the municipal window holding an acceptable value.
BoxTexts validTownship()
{
    // Every rate box holds 1.5, which lies inside both the 0 to 1,000 millage range and the 0 to
    // 100 discount and penalty range. A case can therefore break exactly one box and know that any
    // failure comes from that box.
    BoxTexts t;
    for (const char *box : {"txtTMR", "txtLMR", "txtTD", "txtTP", "txtTMO", "txtTPC", "txtPCTD", "txtPCTP"})
        t[QLatin1String(box)] = QStringLiteral("1.5");
    // The tolerance is given in dollars and cents; the cases below show a leading "$" and comma
    // grouping are also read.
    t[QStringLiteral("txtTolerance")] = QStringLiteral("1.00");
    // Exactly one option of each early/late pair is "1". The frame cases clear optBillTwpEarly or
    // optBillCountyLate to leave a pair with nothing selected.
    t[QStringLiteral("optBillTwpEarly")] = QStringLiteral("1");
    t[QStringLiteral("optBillTwpLate")] = QStringLiteral("0");
    t[QStringLiteral("optBillCountyEarly")] = QStringLiteral("0");
    t[QStringLiteral("optBillCountyLate")] = QStringLiteral("1");
    // All seven dates of the early set share one text, with leading zeros, and all seven late
    // dates share another. The "all valid" case expects this to pass.
    const char *dates[] = {"MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate"};
    for (const char *d : dates) {
        t[QStringLiteral("txt") + QLatin1String(d)] = QStringLiteral("03/01/2015");
        t[QStringLiteral("txtLate") + QLatin1String(d)] = QStringLiteral("7/1/2015");
    }
    // Builds txtPayment1Date to txtPayment3Date, the three installment boxes checked after both
    // date sets.
    for (int n = 1; n <= 3; ++n) t[QStringLiteral("txtPayment%1Date").arg(n)] = QStringLiteral("4/30/2015");
    return t;
}

// Rates, ratios and exclusions all hold 2, which is inside every range these checks apply. The
// school window has a single date set with the "txt" prefix and no late set. Only its late time
// frame is selected.
BoxTexts validSchool()
{
    BoxTexts t;
    for (const char *box : {"txtSMR", "txtS1MR", "txtSD", "txtSP", "txtStebRatio", "txtMarketRatio", "txtSMO", "txtSPC",
                            "txtPCSD", "txtPCSP", "txtHSExclusion", "txtFSExclusion"})
        t[QLatin1String(box)] = QStringLiteral("2");
    t[QStringLiteral("optBillSchoolEarly")] = QStringLiteral("0");
    t[QStringLiteral("optBillSchoolLate")] = QStringLiteral("1");
    for (const char *d : {"MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate"})
        t[QStringLiteral("txt") + QLatin1String(d)] = QStringLiteral("7/1/2015");
    for (int n = 1; n <= 3; ++n) t[QStringLiteral("txtPayment%1Date").arg(n)] = QStringLiteral("8/31/2015");
    return t;
}

// Holds only the eight county rate boxes, because the county cases expect no time-frame or date
// failure from checkCounty.
BoxTexts validCounty()
{
    BoxTexts t;
    for (const char *box : {"txtCMR", "txtC1MR", "txtCD", "txtCP", "txtCMO", "txtCPC", "txtPCCD", "txtPCCP"})
        t[QLatin1String(box)] = QStringLiteral("3");
    return t;
}

using Setup = std::function<void(BoxTexts &)>;
// One expectation: setup changes a copy of the valid boxes, and an empty expected means the check
// must pass.
struct CheckCase {
    const char *what;
    Setup setup;
    std::optional<CheckFailure> expected;
};

// These helpers build the expected failure with the title of the window section that reports it.
// Time-frame failures point at no box, so their box is empty.
CheckFailure rates(const char *message, const char *box) { return {message, "Enter Millage Rates", box}; }
CheckFailure dates(const char *message, const char *box) { return {message, "Enter Millage Dates", box}; }
CheckFailure frame(const char *message) { return {message, "Enter Billing Time Frame", ""}; }

// Overwrites each named box, or adds it if it is missing, so a case states only what differs from
// the valid set.
void set(BoxTexts &t, std::initializer_list<std::pair<const char *, const char *>> boxes)
{
    for (const auto &[box, text] : boxes) t[QLatin1String(box)] = QLatin1String(text);
}

// Writes two spaces rather than an empty text, so the passing "blank set" cases show that
// whitespace-only boxes count as blank.
void blankSet(BoxTexts &t, const QString &prefix)
{
    for (const char *d : {"MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate"})
        t[prefix + QLatin1String(d)] = QStringLiteral("  ");
}

// The base is taken by value and copied again for each case, because a check may rewrite boxes
// (blank rates become "0"). One case's setup or zeros must not reach the next case.
void run(const char *window, BoxTexts base, const std::function<std::optional<CheckFailure>(BoxTexts &)> &check,
         const std::vector<CheckCase> &cases)
{
    // The trace names the window and the case, so a failure inside the shared loop can be told
    // apart.
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(std::string(window) + ": " + c.what);
        BoxTexts t = base;
        c.setup(t);
        EXPECT_EQ(check(t), c.expected);
    }
}

// The cases follow the order in which checkTownship stops. Time frames come first, then the early
// dates, the late dates and the installment dates. Rates are read as numbers in box order, and
// range checks run only after every box has been read.
TEST(MillageChecks, Township)
{
    // Worked limits from these cases: a tolerance of ".00001" fails as not numeric because it is
    // finer than cents. "1000000000000" fails the range check because it is above
    // $999,999,999,999.99. A per capita rate of -5 reports only the unreadable txtPCTP, because
    // every number is read before any range is checked.
    run("township", validTownship(), millage::checkTownship, {
        {"all valid", [](BoxTexts &) {}, std::nullopt},
        {"no municipal time frame, before anything else",
         [](BoxTexts &t) { set(t, {{"optBillTwpEarly", "0"}, {"optBillCountyLate", "0"}, {"txtTMR", "x"}}); },
         frame("Twp/Boro/City Billing Time Frame must be selected.")},
        {"no county time frame", [](BoxTexts &t) { set(t, {{"optBillCountyLate", "0"}}); },
         frame("County Billing Time Frame must be selected.")},
        {"only the early mail date typed",
         [](BoxTexts &t) { blankSet(t, "txt"); set(t, {{"txtMailDate", "3/1/2015"}}); },
         dates("Early Billing Discount Date Must Be A Valid Date", "txtDiscDate")},
        {"a whole set blank passes", [](BoxTexts &t) { blankSet(t, "txtLate"); blankSet(t, "txt"); }, std::nullopt},
        {"early set before late set",
         [](BoxTexts &t) { set(t, {{"txtLateMailDate", "x"}, {"txtTaxDate", "2/30/2016"}}); },
         dates("Early Billing Tax Claim Date Must Be A Valid Date", "txtTaxDate")},
        {"late set", [](BoxTexts &t) { set(t, {{"txtLatePenDate", "13/1/2015"}}); },
         dates("Late Billing Penalty Date Must Be A Valid Date", "txtLatePenDate")},
        {"installment date", [](BoxTexts &t) { set(t, {{"txtPayment2Date", "4/31/2015"}}); },
         dates("Payment2 Date Must Be A Valid Date", "txtPayment2Date")},
        {"dates before rates", [](BoxTexts &t) { set(t, {{"txtPayment3Date", "x"}, {"txtTMR", "x"}}); },
         dates("Payment3 Date Must Be A Valid Date", "txtPayment3Date")},
        {"first bad rate in check order", [](BoxTexts &t) { set(t, {{"txtPCTP", "x"}, {"txtTD", "abc"}}); },
         rates("Twp/Boro/City Real Estate Discount Rate must be numeric.", "txtTD")},
        {"per capita message has no full stop", [](BoxTexts &t) { set(t, {{"txtTPC", "1.2.3"}}); },
         rates("Twp/Boro/City Per Capita Rate must be numeric", "txtTPC")},
        {"no exponents", [](BoxTexts &t) { set(t, {{"txtLMR", "1e3"}}); },
         rates("Library Millage Rate must be numeric.", "txtLMR")},
        {"grouping and a bare point read as numbers, the ends of each range pass",
         [](BoxTexts &t) {
             set(t, {{"txtTMR", "1,000"}, {"txtTD", "100"}, {"txtTP", ".5"}, {"txtPCTD", "0"},
                     {"txtTolerance", "$999,999,999,999.99"}});
         },
         std::nullopt},
        {"a negative millage", [](BoxTexts &t) { set(t, {{"txtTMR", "-1"}}); },
         rates("Twp/Boro/City Real Estate Millage Rate must be from 0 to 1,000.", "txtTMR")},
        {"a millage no tax could be computed from", [](BoxTexts &t) { set(t, {{"txtLMR", "1000000000000000"}}); },
         rates("Library Millage Rate must be from 0 to 1,000.", "txtLMR")},
        {"a discount past the whole tax", [](BoxTexts &t) { set(t, {{"txtTD", "100.5"}}); },
         rates("Twp/Boro/City Real Estate Discount Rate must be from 0 to 100.", "txtTD")},
        {"a negative per capita rate, after the numbers are all read",
         [](BoxTexts &t) { set(t, {{"txtTPC", "-5"}, {"txtPCTP", "x"}}); },
         rates("Twp/Boro/City Per Capita Penalty Rate must be numeric", "txtPCTP")},
        {"a negative per capita rate", [](BoxTexts &t) { set(t, {{"txtTPC", "-5"}}); },
         rates("Twp/Boro/City Per Capita Rate must be from 0 to 1,000.", "txtTPC")},
        {"a negative tolerance", [](BoxTexts &t) { set(t, {{"txtTolerance", "-1"}}); },
         rates("Overage/Underage Tolerance must be from $0.00 to $999,999,999,999.99.", "txtTolerance")},
        {"a tolerance past what the payment window takes", [](BoxTexts &t) { set(t, {{"txtTolerance", "1000000000000"}}); },
         rates("Overage/Underage Tolerance must be from $0.00 to $999,999,999,999.99.", "txtTolerance")},
        {"tolerance in dollars", [](BoxTexts &t) { set(t, {{"txtTolerance", "$5"}}); }, std::nullopt},
        {"tolerance finer than money holds", [](BoxTexts &t) { set(t, {{"txtTolerance", ".00001"}}); },
         rates("Overage/Underage Tolerance must be numeric", "txtTolerance")},
        {"tolerance not a number", [](BoxTexts &t) { set(t, {{"txtTolerance", "abc"}}); },
         rates("Overage/Underage Tolerance must be numeric", "txtTolerance")},
    });
}

// The school window has its own message wording: "Payment # Date" for every installment, and
// "Discount Date" with no early or late prefix.
TEST(MillageChecks, School)
{
    // The ratio limit applies only with chkFormula at "1". With Steb Ratio 0.0001, Market Ratio
    // 100 and millage 1000, the check reports that the tax could not be computed. The same boxes
    // with the formula off pass.
    run("school", validSchool(), millage::checkSchool, {
        {"all valid", [](BoxTexts &) {}, std::nullopt},
        {"no time frame", [](BoxTexts &t) { set(t, {{"optBillSchoolLate", "0"}, {"txtMailDate", "x"}}); },
         frame("School Billing Time Frame must be selected.")},
        {"mail date without discount date", [](BoxTexts &t) { set(t, {{"txtDiscDate", ""}}); },
         dates("Discount Date Must Be A Valid Date", "txtDiscDate")},
        {"third installment date", [](BoxTexts &t) { set(t, {{"txtPayment3Date", "x"}}); },
         dates("Payment # Date Must Be A Valid Date", "txtPayment3Date")},
        {"all ten dates blank",
         [](BoxTexts &t) {
             // The seven set dates are filled with spaces and the three installment boxes are
             // emptied, so both forms of blank are accepted together.
             blankSet(t, "txt");
             set(t, {{"txtPayment1Date", ""}, {"txtPayment2Date", ""}, {"txtPayment3Date", ""}});
         },
         std::nullopt},
        // The ratios are zeroed with the rates but checked after them.
        {"check order puts the ratios after the per capita boxes",
         [](BoxTexts &t) { set(t, {{"txtStebRatio", "x"}, {"txtPCSP", "y"}}); },
         rates("School Per Capita Penalty Rate must be numeric", "txtPCSP")},
        {"farmstead exclusion", [](BoxTexts &t) { set(t, {{"txtFSExclusion", "12,00"}}); },
         rates("Farmstead Exclusion must be numeric", "txtFSExclusion")},
        {"a negative millage", [](BoxTexts &t) { set(t, {{"txtSMR", "-0.5"}}); },
         rates("School Real Estate Millage Rate must be from 0 to 1,000.", "txtSMR")},
        {"a penalty past the whole tax", [](BoxTexts &t) { set(t, {{"txtSP", "1000000000000000"}}); },
         rates("School Real Estate Penalty Rate must be from 0 to 100.", "txtSP")},
        {"a ratio out of range", [](BoxTexts &t) { set(t, {{"txtStebRatio", "101"}}); },
         rates("Steb Ratio must be from 0 to 100.", "txtStebRatio")},
        {"the formula with ratios that keep the tax in range",
         [](BoxTexts &t) { set(t, {{"chkFormula", "1"}, {"txtStebRatio", "0.5"}, {"txtMarketRatio", "1"}, {"txtSMR", "1000"}}); },
         std::nullopt},
        {"the formula with ratios no tax could be computed from",
         [](BoxTexts &t) {
             set(t, {{"chkFormula", "1"}, {"txtStebRatio", "0.0001"}, {"txtMarketRatio", "100"}, {"txtSMR", "1000"}});
         },
         rates("Steb Ratio is too small: with this Market Ratio and these millage rates the school taxes could not be "
               "computed. A tax must stay below $1,000,000,000,000.00.",
               "txtStebRatio")},
        {"the same ratios without the formula are not used", [](BoxTexts &t) {
             set(t, {{"chkFormula", "0"}, {"txtStebRatio", "0.0001"}, {"txtMarketRatio", "100"}, {"txtSMR", "1000"}});
         },
         std::nullopt},
    });
}

// The county window has no time frame and no dates, so only the rate order and the rate ranges are
// exercised.
TEST(MillageChecks, County)
{
    // "--1" is not read as a number, while "-2" is read and then fails the range check.
    run("county", validCounty(), millage::checkCounty, {
        {"all valid", [](BoxTexts &) {}, std::nullopt},
        {"two bad boxes: the first in check order", [](BoxTexts &t) { set(t, {{"txtCMO", "x"}, {"txtCD", "y"}}); },
         rates("County Real Estate Discount Rate must be numeric.", "txtCD")},
        {"per capita penalty", [](BoxTexts &t) { set(t, {{"txtPCCP", "--1"}}); },
         rates("County Per Capita Penalty Rate must be numeric", "txtPCCP")},
        {"a county rate whose taxes could not be computed", [](BoxTexts &t) { set(t, {{"txtCMR", "1000000000000000"}}); },
         rates("County Real Estate Millage Rate must be from 0 to 1,000.", "txtCMR")},
        {"a negative special millage", [](BoxTexts &t) { set(t, {{"txtC1MR", "-2"}}); },
         rates("County Special Millage Rate must be from 0 to 1,000.", "txtC1MR")},
    });
}

// Blank rate boxes become "0" before the numbers are checked, and stay so
// when a later box fails; a stop on the dates comes before any zero.
TEST(MillageChecks, BlankRatesBecomeZeroBeforeTheNumbersAreChecked)
{
    // A blank millage box and an empty tolerance are both rewritten before txtTD fails.
    BoxTexts t = validTownship();
    set(t, {{"txtLMR", " "}, {"txtTolerance", ""}, {"txtTD", "abc"}});
    // txtTD fails as not numeric, yet the zeros written before that failure stay in the boxes.
    EXPECT_EQ(millage::checkTownship(t), rates("Twp/Boro/City Real Estate Discount Rate must be numeric.", "txtTD"));
    EXPECT_EQ(t.value("txtLMR"), "0");
    EXPECT_EQ(t.value("txtTolerance"), "0");

    // An invalid installment date stops the check before any zeroing takes place, so the blank
    // millage box keeps its empty text.
    t = validTownship();
    set(t, {{"txtLMR", ""}, {"txtPayment1Date", "x"}});
    ASSERT_TRUE(millage::checkTownship(t).has_value());
    EXPECT_EQ(t.value("txtLMR"), "");

    // Starts from an empty set: even county rate boxes that were never written come back as "0"
    // once checkCounty has run, and the check passes.
    BoxTexts c;
    set(c, {{"txtCMR", ""}, {"txtC1TaxName", ""}});
    EXPECT_EQ(millage::checkCounty(c), std::nullopt);
    for (const char *box : {"txtCMR", "txtC1MR", "txtCD", "txtCP", "txtCMO", "txtCPC", "txtPCCD", "txtPCCP"})
        EXPECT_EQ(c.value(QLatin1String(box)), "0") << box;
    // Only rate boxes are zeroed; the tax name box keeps its empty text.
    EXPECT_EQ(c.value("txtC1TaxName"), ""); // a name is not a rate

    // txtSMR fails as not numeric, but the blank Steb Ratio is still "0" afterwards. Ratios are
    // zeroed together with the rates before any number is checked, even though ratios are checked
    // later.
    BoxTexts s = validSchool();
    set(s, {{"txtStebRatio", ""}, {"txtSMR", "x"}});
    ASSERT_TRUE(millage::checkSchool(s).has_value());
    EXPECT_EQ(s.value("txtStebRatio"), "0");
}

} // namespace
