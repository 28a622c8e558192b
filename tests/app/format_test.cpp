/*
 * These tests check the shared text helpers: number patterns, right-justification to a pattern's
 * width, half-up rounding for doubles and Money, cutting that keeps whole characters, date
 * patterns, strict parsing of typed dates and numbers, and the quote, case and null helpers. Most
 * tests are a table of cases walked in a loop, with the input streamed into each failure message.
 * The s helper reads literals as UTF-8 so non-ASCII cases keep their characters, and amount builds
 * exact Money from decimal text.
 */
#include <gtest/gtest.h>
#include <QMetaType>
#include "appstate.h"
#include "format.h"

namespace {
QString s(const char *t) { return QString::fromUtf8(t); }
// Every literal given to amount here is a well-formed decimal, so the parse result is dereferenced
// directly.
Money amount(const char *t) { return *Money::parse(s(t)); }
} // namespace

// '#' places print nothing for a zero digit, while '0' places always print one. Grouping is by
// threes wherever the pattern's commas fall, so "$###,###,#.00" formats 1234567.5 as
// "$1,234,567.50". A value of 0 under "#,###,###.##" prints no digits at all, leaving only ".".
TEST(NumberPattern, FollowsThePatternRules)
{
    struct Case { double value; const char *pattern; const char *expected; } cases[] = {
        {0, "#,###,###.##", "."},              // the point stands alone
        {0, "$.00", "$.00"},
        {5, "$.00", "$5.00"},                  // integer digits shown without a place
        {0.5, "#.00", ".50"},
        {0, "###,##0", "0"},
        {37, "0000", "0037"},
        {123456, "##0", "123456"},             // more digits than places
        {1234567, "###,###,###,##0", "1,234,567"},
        {1234567.5, "$###,###,#.00", "$1,234,567.50"},  // grouping is always by threes
        {12.5, "#,###,###.##", "12.5"},        // `#` decimals drop trailing zeros
        {1.5, "###.000", "1.500"},
        {1.25, "###.####", "1.25"},
        {-5, "###,##0", "-5"},
        {-1234.5, "$###,###,##0.00", "-$1,234.50"},  // sign in front of everything
        {-0.001, "0.00", "0.00"},              // no "-0.00"
        {2.675, "0.00", "2.68"},               // exact decimal, not binary 2.67499...
        {1.005, "0.00", "1.01"},
        {-2.675, "0.00", "-2.68"},             // half away from zero
        {0.995, "#.##", "1."},
        {999.995, "###,##0.00", "1,000.00"},   // carry into a new group
        {0.1 + 0.2, "0.000000000000000000", "0.300000000000000000"},
        {1e20, "###,##0", "100,000,000,000,000,000,000"},
        {1.5e-7, "0.0000000", "0.0000002"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNumber(c.value, s(c.pattern)), s(c.expected)) << c.value << " " << c.pattern;
}

// Money's raw value carries four decimal places: INT64_MAX, 9223372036854775807, prints as
// 922,337,203,685,477.5807. The integer 9007199254740993 (2^53 + 1) cannot be held in a double, so
// its exact output shows that whole numbers are formatted without going through double.
TEST(NumberPattern, MoneyAndWholeNumbersAreExact)
{
    // Beyond a double's 15 digits nothing is lost.
    EXPECT_EQ(formatNumber(Money::fromRaw(INT64_MAX), "$###,###,##0.0000"),
              "$922,337,203,685,477.5807");
    EXPECT_EQ(formatNumber(Money::fromRaw(INT64_MIN), "0.00"), "-922337203685477.58");
    EXPECT_EQ(formatNumber(amount("0.005"), "0.00"), "0.01");
    EXPECT_EQ(formatNumber(amount("-0.005"), "0.00"), "-0.01");
    EXPECT_EQ(formatNumber(amount("0.0049"), "$.00"), "$.00");
    EXPECT_EQ(formatNumber(Q_INT64_C(9007199254740993), "###,##0"), "9,007,199,254,740,993");
    EXPECT_EQ(formatNumber(qsizetype(7), "00"), "07");
}

TEST(NumberPattern, PercentSignMultipliesByHundred)
{
    struct Case { double value; const char *pattern; const char *expected; } cases[] = {
        {0.25, "0%", "25%"},
        {0.02675, "0.00%", "2.68%"},
        {1.0 / 3.0, "##0.00%", "33.33%"},
        {0.25, "#.%", "25.%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNumber(c.value, s(c.pattern)), s(c.expected)) << c.pattern;
    EXPECT_EQ(formatNumber(amount("0.1234"), "0.00%"), "12.34%");
}

// The result is padded on the left to the pattern's length. "#,###,###.##" is 12 characters, so
// 12.5 becomes "12.50" preceded by 7 spaces. Text input is read as a number first; a leading '$'
// and commas are accepted.
TEST(FormatRightJustified, PadsToThePatternWidth)
{
    struct Case { const char *value; const char *pattern; const char *expected; } cases[] = {
        {"12.5", "#,###,###.##", "       12.50"},   // ".##" counts as ".00" when non-zero
        {"0", "#,###,###.##", "            "},     // lone "." becomes blanks
        {"0", "$#,###,###.##", "           $."},
        {"0", "###,##0", "      0"},
        {"1,234,567.891", "$###,###,##0.00", "  $1,234,567.89"},
        {"123", "####0", "  123"},
        {"-5", "###,##0", "     -5"},
        {"$1,234.50", "###,##0.00", "  1,234.50"},
        {"123456789", "####0", "123456789"},      // too wide: whole, never cut
        {"A0012", "####0", "A0012"},              // not a number: as it is
        {"7", "####0", "    7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatRightJustified(s(c.value), s(c.pattern)), s(c.expected)) << c.value << " " << c.pattern;

    // The number overloads agree with the text one.
    EXPECT_EQ(FormatRightJustified(12.5, "#,###,###.##"), "       12.50");
    EXPECT_EQ(FormatRightJustified(amount("1234567.891"), "$###,###,##0.00"), "  $1,234,567.89");
    EXPECT_EQ(FormatRightJustified(Money(), "#,###,###.##"), "            ");
    EXPECT_EQ(FormatRightJustified(123, "####0"), "  123");
    EXPECT_EQ(FormatRightJustified(0.0, "###,###,###.##"), "              ");
}

// Unlike formatNumber, a point left just before the % is removed, so "#.%" gives "25%". A point
// that has decimals after it stays.
TEST(FormatPercentage, DropsOnlyATrailingPoint)
{
    EXPECT_EQ(FormatPercentage(0.25, "#.%"), "25%");
    EXPECT_EQ(FormatPercentage(0.3, "##0.%"), "30%");
    EXPECT_EQ(FormatPercentage(0.255, "0.0%"), "25.5%");
    EXPECT_EQ(FormatPercentage(0.25, "0%"), "25%");
    EXPECT_EQ(FormatPercentage(0.25, "##0.##%"), "25%");
    EXPECT_EQ(FormatPercentage(0.2525, "##0.##%"), "25.25%");
}

TEST(RoundHalfUp, HalfGoesTowardPlusInfinityOnTheDecimalValue)
{
    struct Case { double value; int places; double expected; } cases[] = {
        {12.345, 2, 12.35}, {2.675, 2, 2.68}, {1.005, 2, 1.01}, {0.004999999, 2, 0},
        {-1.235, 2, -1.23}, {-1.234, 2, -1.23}, {-1.236, 2, -1.24}, {-0.005, 2, 0},
        {1234567.125, 2, 1234567.13}, {2.5, 0, 3}, {-2.5, 0, -2}, {9.995, 2, 10},
        {1.23, 4, 1.23},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfUp(c.value, c.places), c.expected) << c.value << " @" << c.places;

    struct MoneyCase { const char *value; int places; const char *expected; } money[] = {
        {"1.005", 2, "1.01"}, {"-1.235", 2, "-1.23"}, {"-1.2351", 2, "-1.24"}, {"-1.234", 2, "-1.23"},
        {"-0.005", 2, "0"}, {"2.5", 0, "3"}, {"-2.5", 0, "-2"}, {"1.2345", 4, "1.2345"},
    };
    for (const auto &c : money)
        EXPECT_EQ(RoundHalfUp(amount(c.value), c.places), amount(c.expected)) << c.value;
    // At either end of the range: exact, or refused rather than wrapped.
    EXPECT_EQ(RoundHalfUp(Money::fromRaw(INT64_MIN), 2).raw(), -9223372036854775800);
    EXPECT_EQ(RoundHalfUp(Money::fromRaw(INT64_MAX - 60), 2).raw(), 9223372036854775700);
    EXPECT_THROW(RoundHalfUp(Money::fromRaw(INT64_MAX), 0), MoneyOverflow);
}

// The emoji takes two UTF-16 units. A cut at 5 units through "1234" plus the emoji would split the
// pair, so the whole character is dropped, and fixedText pads the result back to 5 with a space.
TEST(WholeCharacters, ACutNeverSplitsAPairAndAHalfIsDropped)
{
    const QString smile = QString::fromUtf8("\U0001F600");
    EXPECT_EQ(leftWhole(QStringLiteral("1234") + smile, 5), QStringLiteral("1234"));
    EXPECT_EQ(leftWhole(QStringLiteral("123") + smile, 5), QStringLiteral("123") + smile);
    EXPECT_EQ(leftWhole(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    const QString half = QStringLiteral("1234") + smile.at(0);
    EXPECT_TRUE(hasBrokenCharacter(half));
    EXPECT_FALSE(hasBrokenCharacter(QStringLiteral("12") + smile));
    EXPECT_EQ(withoutBrokenCharacters(half), QStringLiteral("1234"));
    // A lone surrogate is removed wherever it stands, including at the start of the text.
    EXPECT_EQ(withoutBrokenCharacters(smile.at(1) + QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(fixedText(QStringLiteral("1234") + smile, 5), QStringLiteral("1234 "));
}

// "mm" after "hh" means minutes; otherwise it means the month. With AMPM the hour runs on a
// 12-hour clock: hour 0 shows 12 AM and hour 12 shows 12 PM. Without AMPM, 23 stays 23.
TEST(DatePattern, FormatsEachToken)
{
    const QDateTime morning(QDate(2015, 3, 5), QTime(9, 7, 4));
    struct Case { QDateTime at; const char *pattern; const char *expected; } cases[] = {
        {morning, "mm/dd/yyyy", "03/05/2015"},
        {morning, "m/d/yy", "3/5/15"},
        {morning, "mmmm d, yyyy", "March 5, 2015"},
        {morning, "mmm dd yyyy", "Mar 05 2015"},
        {morning, "yyyymmdd", "20150305"},
        {morning, "yyyy-mm-dd hh:mm:ss", "2015-03-05 09:07:04"},
        {morning, "hh-mm-ss AMPM", "09-07-04 AM"},       // minutes across any literal
        {QDateTime(QDate(2015, 12, 31), QTime(12, 0, 0)), "hh:mm:ss AMPM", "12:00:00 PM"},
        {QDateTime(QDate(2015, 12, 31), QTime(0, 0, 0)), "hh:mm:ss AMPM", "12:00:00 AM"},
        {QDateTime(QDate(2015, 12, 31), QTime(23, 59, 1)), "hh:mm:ss AMPM", "11:59:01 PM"},
        {QDateTime(QDate(2015, 12, 31), QTime(23, 59, 1)), "hh:mm", "23:59"},
        {QDateTime(QDate(2009, 1, 9), QTime(0, 0)), "mmmm d, yyyy", "January 9, 2009"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDate(c.at, s(c.pattern)), s(c.expected)) << c.pattern;
    EXPECT_EQ(formatDate(QDate(2016, 2, 29), "mm/dd/yyyy"), "02/29/2016");
    // An invalid date formats as empty text under any pattern.
    EXPECT_EQ(formatDate(QDate(), "mm/dd/yyyy"), "");
}

// The format is month/day/year with slashes. Surrounding spaces are trimmed, and the year has 2 or
// 4 digits, with two-digit years placed in 2000–2099 (99 gives 2099). Days must exist on the
// calendar, and the full-width digit case shows that only ASCII digits count.
TEST(TypedInput, DatesMustBeRealCalendarDays)
{
    struct Case { const char *text; QDate expected; } cases[] = {
        {"3/5/2015", QDate(2015, 3, 5)}, {"03/05/2015", QDate(2015, 3, 5)},
        {" 12/31/15 ", QDate(2015, 12, 31)}, {"1/2/99", QDate(2099, 1, 2)},
        {"02/29/2016", QDate(2016, 2, 29)},
        {"02/30/2015", {}}, {"02/29/2015", {}}, {"13/01/2015", {}}, {"00/10/2015", {}},
        {"1/0/2015", {}}, {"1/2/015", {}}, {"1/2/20150", {}}, {"2015-01-02", {}},
        {"1-2-2015", {}}, {"1/2/2015x", {}}, {"", {}}, {"abc", {}}, {"１/2/2015", {}},
    };
    for (const auto &c : cases) {
        auto d = parseTypedDate(s(c.text));
        EXPECT_EQ(d.value_or(QDate()), c.expected) << c.text;
    }

    EXPECT_EQ(toScreenDate(QDate(2015, 3, 5)), "03/05/2015");
    EXPECT_EQ(toIsoDate(QDate(2015, 3, 5)), "2015-03-05");
    // fromIsoDate takes the date part of a timestamp but requires zero-padded yyyy-mm-dd and a
    // real day.
    EXPECT_EQ(fromIsoDate("2015-03-05"), QDate(2015, 3, 5));
    EXPECT_EQ(fromIsoDate("2015-03-05 13:04:05"), QDate(2015, 3, 5));
    EXPECT_FALSE(fromIsoDate("2015-02-30"));
    EXPECT_FALSE(fromIsoDate("03/05/2015"));
    EXPECT_FALSE(fromIsoDate("2015-3-5"));
}

// A blank value counts as zero only when Blank::IsZero is passed, and text that is not blank and
// not a number is refused even then. Numbers refuse '$', exponents and misplaced commas ("1,00"),
// but accept "12.". Whole numbers refuse INT64_MAX + 1 instead of wrapping, and refuse "12.0".
TEST(TypedInput, NumbersAreStrictAndBlankIsZeroOnlyWhenAsked)
{
    EXPECT_EQ(parseTypedAmount("$1,234.50"), amount("1234.50"));
    EXPECT_FALSE(parseTypedAmount("  "));
    EXPECT_EQ(parseTypedAmount("  ", Blank::IsZero), Money());
    EXPECT_FALSE(parseTypedAmount("12x", Blank::IsZero));

    struct NumCase { const char *text; bool ok; double value; } numbers[] = {
        {"12.5", true, 12.5}, {".025", true, 0.025}, {"-3", true, -3}, {"1,000.5", true, 1000.5},
        {"12.", true, 12}, {"", false, 0}, {"$5", false, 0}, {"1e3", false, 0},
        {"1,00", false, 0}, {"1.2.3", false, 0}, {".", false, 0}, {"-", false, 0},
    };
    for (const auto &c : numbers) {
        auto v = parseTypedNumber(s(c.text));
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        // The value is read only when both the parse and the case expect one, so a wrong has_value
        // reports one failure without touching an empty result.
        if (v && c.ok) EXPECT_EQ(*v, c.value) << c.text;
    }
    EXPECT_EQ(parseTypedNumber("", Blank::IsZero), 0.0);

    struct WholeCase { const char *text; bool ok; qint64 value; } wholes[] = {
        {"42", true, 42}, {"-7", true, -7}, {"1,234", true, 1234}, {"007", true, 7},
        {"9223372036854775807", true, INT64_MAX}, {"9223372036854775808", false, 0},
        {"12.0", false, 0}, {"", false, 0}, {"4 2", false, 0},
    };
    for (const auto &c : wholes) {
        auto v = parseTypedWhole(s(c.text));
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (v && c.ok) EXPECT_EQ(*v, c.value) << c.text;
    }
    EXPECT_EQ(parseTypedWhole(" ", Blank::IsZero), 0);
}

TEST(TextHelpers, QuotesCaseAndNulls)
{
    struct Pair { const char *in; const char *out; };
    // Each single quote is doubled, so "''" becomes four quotes.
    for (const auto &c : {Pair{"O'NEIL", "O''NEIL"}, Pair{"''", "''''"}, Pair{"ELM", "ELM"},
                          Pair{"", ""}, Pair{"'A'", "''A''"}})
        EXPECT_EQ(EscapeQuotes(s(c.in)), s(c.out)) << c.in;

    // Each word is capitalized only after a space, so letters after an apostrophe or a hyphen are
    // lowered. Outer spaces are trimmed; spaces between words stay.
    for (const auto &c : {Pair{"ELM TOWNSHIP", "Elm Township"}, Pair{"O'BRIEN", "O'brien"},
                          Pair{"SMITH-JONES", "Smith-jones"}, Pair{"  NORTH  END ", "North  End"},
                          Pair{"", ""}, Pair{"   ", ""}, Pair{"mt. joy BORO", "Mt. Joy Boro"}})
        EXPECT_EQ(ProperCase(s(c.in)), s(c.out)) << c.in;

    // A stored zero keeps its type; only a null becomes the integer 0.
    const QVariant storedZero = QVariant::fromValue<qlonglong>(0);
    EXPECT_EQ(NullToZero(storedZero).metaType(), QMetaType::fromType<qlonglong>());
    EXPECT_EQ(NullToZero(QVariant(0.0)).metaType(), QMetaType::fromType<double>());
    // A QVariant made with a type but no value is null, like a typed SQL NULL read from the
    // driver.
    const QVariant sqlNull(QMetaType::fromType<qlonglong>());
    EXPECT_EQ(NullToZero(sqlNull), QVariant(0));
    EXPECT_FALSE(NullToZero(sqlNull).isNull());
    EXPECT_EQ(NullToZero(QVariant()), QVariant(0));

    // A null string becomes a non-null empty string. A non-null value of any type is returned
    // unchanged, keeping its type.
    EXPECT_EQ(NullToEmptyString(QVariant(QMetaType::fromType<QString>())), QVariant(QString("")));
    EXPECT_EQ(NullToEmptyString(QVariant(12)).metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(NullToEmptyString(QVariant("x")).toString(), "x");
}
