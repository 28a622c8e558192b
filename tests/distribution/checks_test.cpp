// What the collector types for a body before a run: dates, the number
// against the last distribution, the deposit date, and the boxes rewritten.
#include <gtest/gtest.h>

#include "distribution_engine.h"

using namespace distribution;

namespace {

// The five typed entries are the distribution date, the distribution number, the previous
// distribution's date and number (empty for a first distribution, as the cases read), and the
// deposit date.
struct CheckCase {
    const char *what;
    Body body;
    BodyEntries typed;
    // Only the first character is tested, so any empty string means the entries must pass.
    const char *message; // empty: passes
    const char *title;
    // The focus field is compared only for failing cases. The passing cases list DisbDate, but it
    // is never checked.
    Field focus;
    // The expected boxes after checking: dates become MM/DD/YYYY ("3/6/15" becomes "03/06/2015")
    // and a good number takes two digits ("1" becomes "01").
    BodyEntries rewritten;
};

// The boxes are rewritten up to the one that fails. In "not a date" the number stays "1" because
// the date failed first. In "deposit not a date" the number is already "01" while the deposit
// stays as typed.
const CheckCase kCases[] = {
    {"first distribution typed 1", County, {"3/5/2015", "1", "", "", "3/6/15"}, "", "", Field::DisbDate,
     {"03/05/2015", "01", "", "", "03/06/2015"}},
    {"first distribution typed 2", County, {"03/05/2015", "2", "", "", "03/06/2015"},
     "First County Distribution Number Must Be 1", "Enter Distribution Number", Field::DisbNum,
     {"03/05/2015", "02", "", "", "03/06/2015"}},
    {"first distribution typed 00", Municipal, {"03/05/2015", "00", "", "", "03/06/2015"},
     "First Twp/Boro/City Distribution Number Must Be 1", "Enter Distribution Number", Field::DisbNum,
     {"03/05/2015", "00", "", "", "03/06/2015"}},
    {"last 05, typed 05: merges", School, {"03/15/2015", "05", "03/15/2015", "05", "03/16/2015"}, "", "",
     Field::DisbDate, {"03/15/2015", "05", "03/15/2015", "05", "03/16/2015"}},
    {"last 05, typed 6", School, {"03/15/2015", "6", "03/15/2015", "05", "03/16/2015"}, "", "", Field::DisbDate,
     {"03/15/2015", "06", "03/15/2015", "05", "03/16/2015"}},
    {"last 05, typed 07", School, {"03/15/2015", "07", "03/15/2015", "05", "03/16/2015"},
     "Invalid School Distribution Number", "Enter Distribution Number", Field::DisbNum,
     {"03/15/2015", "07", "03/15/2015", "05", "03/16/2015"}},
    {"last 05, typed 04", County, {"03/15/2015", "04", "03/15/2015", "05", "03/16/2015"},
     "Invalid County Distribution Number", "Enter Distribution Number", Field::DisbNum,
     {"03/15/2015", "04", "03/15/2015", "05", "03/16/2015"}},
    {"empty number", Municipal, {"03/15/2015", "", "03/01/2015", "05", "x"},
     "Invalid Twp/Boro/City Distribution Number", "Enter Distribution Number", Field::DisbNum,
     {"03/15/2015", "", "03/01/2015", "05", "x"}},
    {"a day before the last", County, {"03/14/2015", "06", "03/15/2015", "05", "03/16/2015"},
     "County Distribution Date Must Later Than Previous Distribution Date", "Enter Distribution Date",
     Field::DisbDate, {"03/14/2015", "06", "03/15/2015", "05", "03/16/2015"}},
    {"not a date", School, {"02/30/2015", "1", "", "", "03/16/2015"}, "School Distribution Date Must Be A Valid Date",
     "Enter Distribution Date", Field::DisbDate, {"02/30/2015", "1", "", "", "03/16/2015"}},
    {"deposit not a date", Municipal, {"03/15/2015", "1", "", "", "3/32/2015"},
     "Twp/Boro/City Deposit Date Must Be A Valid Date", "Enter Deposit Date", Field::DepositDate,
     {"03/15/2015", "01", "", "", "3/32/2015"}},
    {"deposit before the date passes", County, {"03/15/2015", "1", "", "", "03/01/2015"}, "", "", Field::DisbDate,
     {"03/15/2015", "01", "", "", "03/01/2015"}},
    {"last 99: no 100th", County, {"03/15/2015", "100", "03/01/2015", "99", "03/16/2015"},
     "County Distribution Number Cannot Be Greater Than 99", "Enter Distribution Number", Field::DisbNum,
     {"03/15/2015", "100", "03/01/2015", "99", "03/16/2015"}},
};

TEST(DistributionChecks, EachBodysEntriesAreCheckedAndRewrittenInOrder)
{
    for (const CheckCase &c : kCases) {
        SCOPED_TRACE(c.what);
        // Checked on a copy, because checkBodyEntries rewrites the entries in place.
        BodyEntries e = c.typed;
        const std::optional<CheckFailure> failed = checkBodyEntries(c.body, e);
        if (*c.message == '\0') {
            EXPECT_FALSE(failed.has_value()) << (failed ? failed->message.toStdString() : "");
        } else {
            ASSERT_TRUE(failed.has_value());
            EXPECT_EQ(failed->message.toStdString(), c.message);
            EXPECT_EQ(failed->title.toStdString(), c.title);
            EXPECT_EQ(failed->focus, c.focus);
        }
        // The rewritten boxes are compared whether the check passed or failed.
        EXPECT_EQ(e.disbDate, c.rewritten.disbDate);
        EXPECT_EQ(e.disbNum, c.rewritten.disbNum);
        EXPECT_EQ(e.depositDate, c.rewritten.depositDate);
    }
}

TEST(DistributionChecks, FramesFollowTheRatesLevied)
{
    struct Case {
        const char *what;
        Rates rates;
        // In the order county, municipality, school, as the case names read.
        std::array<bool, kBodies> shown;
    };
    // Each levied rate turns on one body's frame. A school special tax counts only by a name that
    // is not blank after trimming, so "   " shows nothing and " BLDG " shows the school.
    const Case cases[] = {
        {"nothing levied", {}, {false, false, false}},
        {"library alone shows the county", {0, 0, 0.3, 0, 0, {}, ""}, {true, false, false}},
        {"county special alone", {0, 0.25, 0, 0, 0, {}, ""}, {true, false, false}},
        {"a third special tax alone shows the municipality", {0, 0, 0, 0, 0, {0, 0, 1.5}, ""}, {false, true, false}},
        {"a named school special tax without a school rate", {0, 0, 0, 0, 0, {}, " BLDG "}, {false, false, true}},
        {"a blank school special name is none", {0, 0, 0, 0, 0, {}, "   "}, {false, false, false}},
        {"all three", {2.9, 0, 0, 1.25, 19.8, {}, ""}, {true, true, true}},
    };
    for (const Case &c : cases) EXPECT_EQ(bodiesLevied(c.rates), c.shown) << c.what;
}

TEST(DistributionChecks, NothingToDistributeNamesTheBodyAndTheDate)
{
    // The body's upper-case name and the date are put in as given.
    EXPECT_EQ(nothingToDistributeMessage(Municipal, "03/31/2015"),
              "There are no TOWNSHIP/BOROUGH/CITY receipts available to be distributed up to 03/31/2015. You may have "
              "already distributed these receipts in a prior distribution or there simply may not be any receipts to "
              "distribute.");
}

} // namespace
