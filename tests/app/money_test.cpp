/*
 * Tests Money, an amount held as a 64-bit count of ten-thousandths of a dollar, so a raw value of
 * 123400 is 12.34. The tests cover parsing typed text, formatting, overflow that throws
 * MoneyOverflow at both limits, and reading stored values.
 */
#include <gtest/gtest.h>
#include "money.h"

TEST(Money, ParsesTypedAmountsExactly)
{
    // "$" and commas are accepted, but only in groups of three, so "1,23" fails. More than four
    // decimals, as in "1.23456", also fails. ".5" reads as 5000.
    struct Case { const char *text; bool ok; long long raw; } cases[] = {
        {"12.34", true, 123400}, {"$1,234.5", true, 12345000}, {"-0.0001", true, -1},
        {"0", true, 0}, {".5", true, 5000}, {"1,23", false, 0}, {"", false, 0},
        {"1.23456", false, 0}, {"12a", false, 0}, {"$", false, 0}, {"1,234,567.89", true, 12345678900},
    };
    for (const auto &c : cases) {
        auto m = Money::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(m.has_value(), c.ok) << c.text;
        if (m && c.ok) EXPECT_EQ(m->raw(), c.raw) << c.text;
    }
}

TEST(Money, PlainAndFixedText)
{
    // toPlain drops trailing zeros: 125000 gives "12.5".
    EXPECT_EQ(Money::fromRaw(125000).toPlain(), "12.5");
    EXPECT_EQ(Money::fromRaw(-30000).toPlain(), "-3");
    EXPECT_EQ(Money::fromRaw(0).toPlain(), "0");
    EXPECT_EQ(Money::fromRaw(12345).toFixed2(), "1.23");
    // toFixed2 rounds half away from zero: 12350 gives 1.24 and -12350 gives -1.24.
    EXPECT_EQ(Money::fromRaw(12350).toFixed2(), "1.24");
    EXPECT_EQ(Money::fromRaw(-12350).toFixed2(), "-1.24");
}

TEST(Money, NeverWrapsAroundAtEitherLimit)
{
    const Money top = Money::fromRaw(INT64_MAX);
    const Money bottom = Money::fromRaw(INT64_MIN);
    const Money one = Money::fromRaw(1);
    // -INT64_MIN has no 64-bit representation.
    EXPECT_THROW(-bottom, MoneyOverflow);
    EXPECT_THROW(top + one, MoneyOverflow);
    EXPECT_THROW(bottom - one, MoneyOverflow);
    EXPECT_THROW(top * 2, MoneyOverflow);
    // INT64_MAX / 1000 dollars is 1000 times too many ten-thousandths for 64 bits.
    EXPECT_THROW(Money::fromDollars(INT64_MAX / 1000), MoneyOverflow);
    Money sum = top;
    EXPECT_THROW(sum += one, MoneyOverflow);
    EXPECT_EQ(sum, top); // a refused sum leaves the value as it was

    // Rounding near either limit stays exact.
    EXPECT_EQ(top.roundedToCents().raw(), 9223372036854775800);
    EXPECT_EQ(bottom.roundedToCents().raw(), -9223372036854775800);
    EXPECT_EQ(bottom.toPlain(), "-922337203685477.5808");
    EXPECT_EQ((-top).toPlain(), "-922337203685477.5807");
}

// A stored amount reads as the whole number it holds; one that is no number
// at all stops the reader rather than count as zero.
TEST(Money, StoredAmountsReadExactlyOrNotAtAll)
{
    // A null value reads as a default-constructed Money.
    EXPECT_EQ(Money::fromDb(QVariant()), Money());
    EXPECT_EQ(Money::fromDb(QVariant::fromValue<qlonglong>(INT64_MAX)).raw(), INT64_MAX);
    EXPECT_EQ(Money::fromDb(QVariant(QStringLiteral("123400"))).raw(), 123400);
    for (const QVariant &damaged : {QVariant(QStringLiteral("12 dollars")), QVariant(QStringLiteral(""))})
        EXPECT_THROW(Money::fromDb(damaged), MoneyOverflow) << damaged.toString().toStdString();
}
