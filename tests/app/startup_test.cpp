/*
 * Checks the startup helpers from startup.h. dataSourceText turns an edition and a command-line
 * argument into a data source text, or into an empty text when it refuses the argument.
 * firstCaption, startupCaption and municipalCaption build the window captions. The data source
 * rules run as one parameterized suite, one row per edition, argument and expected text. The
 * caption tests share the rows from elmTownship and kTrailer, the maker's line that only the main
 * edition's first and startup captions end with.
 */
#include <gtest/gtest.h>

#include "startup.h"

namespace {

struct DataSourceCase {
    Edition edition;
    const char *argument;
    const char *expected;  // empty: refused
};

class DataSourceRule : public ::testing::TestWithParam<DataSourceCase> {};

TEST_P(DataSourceRule, NamesTheDataSource)
{
    const DataSourceCase &c = GetParam();
    // An expected "" becomes an empty QString, so a refused row passes only when dataSourceText
    // returns empty; the raw argument goes into the failure message so a failing row names its
    // input.
    EXPECT_EQ(dataSourceText(c.edition, QString::fromUtf8(c.argument)), QString::fromLatin1(c.expected))
        << "argument [" << c.argument << "]";
}

// Worked row: Main with "SC130" gives "DSN=Ostv-Vellmor", then a dash because the argument starts
// with upper-case SC, then "SC130", then "-2015". A blank argument falls back to each edition's
// own default: none for Main, "-SC-130" for School.
INSTANTIATE_TEST_SUITE_P(
    Arguments, DataSourceRule,
    ::testing::Values(
        DataSourceCase{Edition::Main, "", "DSN=Ostv-Vellmor-2015"},
        DataSourceCase{Edition::Main, "   ", "DSN=Ostv-Vellmor-2015"},
        DataSourceCase{Edition::School, "", "DSN=Ostv-Vellmor-SC-130-2015"},
        // "SC" is compared exactly: a lower-case sc brings no dash.
        DataSourceCase{Edition::Main, "SC130", "DSN=Ostv-Vellmor-SC130-2015"},
        DataSourceCase{Edition::Main, "sc130", "DSN=Ostv-Vellmorsc130-2015"},
        DataSourceCase{Edition::School, "sc-130", "DSN=Ostv-Vellmorsc-130-2015"},
        // Trimmed first; an argument not starting with SC brings its own dash.
        DataSourceCase{Edition::Main, " -080 ", "DSN=Ostv-Vellmor-080-2015"},
        DataSourceCase{Edition::School, "  SC-130 ", "DSN=Ostv-Vellmor-SC-130-2015"},
        DataSourceCase{Edition::School, "130", "DSN=Ostv-Vellmor130-2015"},
        // Both editions name the same data source for the same argument.
        DataSourceCase{Edition::School, "-080", "DSN=Ostv-Vellmor-080-2015"},
        // Anything that could reach past the name is refused.
        DataSourceCase{Edition::Main, "-080'", ""},
        DataSourceCase{Edition::Main, "\"SC130\"", ""},
        DataSourceCase{Edition::Main, "../other", ""},
        DataSourceCase{Edition::Main, "SC/130", ""},
        DataSourceCase{Edition::Main, "-080;Database=/tmp/x.db", ""},
        DataSourceCase{Edition::Main, "-080 -090", ""},
        DataSourceCase{Edition::Main, "-08\xc3\xa9", ""}));

// The padded township and school names let the caption tests show that captions trim them;
// district and ward are joined with a dash, as in "13-1".
StartupRows elmTownship()
{
    StartupRows r;
    r.twpboro = QStringLiteral("  ELM TOWNSHIP ");
    r.district = QStringLiteral("13");
    r.ward = QStringLiteral("1");
    r.schoolName = QStringLiteral("  Example School District ");
    r.taxYear = QStringLiteral("2015");
    return r;
}

// Only the main edition's first caption and startup caption end with this text.
const QString kTrailer = QStringLiteral("          Vantrel, Inc. (717) 555-0142   www.vantrel.example");

TEST(Captions, FirstCaptionOfEachEdition)
{
    EXPECT_EQ(firstCaption(Edition::Main), QStringLiteral("Ostervane County Tax Collector     Version 15.0.8") + kTrailer);
    EXPECT_EQ(firstCaption(Edition::School),
              QStringLiteral("Ostervane County Tax Collector - Pellisford School     Version 15.0.5"));
}

TEST(Captions, MainEditionNamesTheMunicipalityAndEndsWithTheMaker)
{
    EXPECT_EQ(startupCaption(Edition::Main, elmTownship()),
              QStringLiteral("ELM TOWNSHIP 13-1     2015 Ostervane County Tax Collector     Version 15.0.8") + kTrailer);
}

TEST(Captions, SchoolEditionNamesTheSchoolDistrictOnly)
{
    EXPECT_EQ(startupCaption(Edition::School, elmTownship()),
              QStringLiteral("Example School District     2015 Ostervane County Tax Collector     Version 15.0.5"));
    StartupRows noSchool = elmTownship();
    // An empty school name is not replaced by anything: the caption starts straight at the
    // five-space gap.
    noSchool.schoolName.clear();
    EXPECT_EQ(startupCaption(Edition::School, noSchool),
              QStringLiteral("     2015 Ostervane County Tax Collector     Version 15.0.5"));
}

TEST(Captions, ReconnectionFormHasNoMakersLineInEitherEdition)
{
    // With false, neither edition gets the trailer, and the school edition names the municipality
    // here rather than the school district; only the version number differs between the two.
    EXPECT_EQ(municipalCaption(Edition::Main, elmTownship(), false),
              QStringLiteral("ELM TOWNSHIP 13-1     2015 Ostervane County Tax Collector     Version 15.0.8"));
    EXPECT_EQ(municipalCaption(Edition::School, elmTownship(), false),
              QStringLiteral("ELM TOWNSHIP 13-1     2015 Ostervane County Tax Collector     Version 15.0.5"));
}

TEST(Captions, DistrictWardAndYearAreShownAsStored)
{
    StartupRows r = elmTownship();
    r.district = QStringLiteral("7");
    // An empty ward still leaves its dash ("7-"), and a two-digit year is shown as stored, not
    // widened to four digits.
    r.ward = QString();
    r.taxYear = QStringLiteral("15");
    EXPECT_EQ(municipalCaption(Edition::Main, r, false),
              QStringLiteral("ELM TOWNSHIP 7-     15 Ostervane County Tax Collector     Version 15.0.8"));
}

} // namespace
