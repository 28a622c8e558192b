#pragma once
// Number and date patterns, rounding, small text helpers and the strict
// readers of what the collector types into a box.
//
// Number patterns: `0` a digit always shown, `#` a digit shown only when
// significant, `,` between digit places groups thousands, `.` the decimal
// point (always shown), a "%" anywhere multiplies the value by 100; every
// other character stands as written. All integer digits are shown, the value
// is rounded half away from zero to the decimals the pattern has, and a
// negative value gets a leading "-" in front of everything.
//
// Every number is formatted from its exact decimal value: Money and whole
// numbers as they are, a double from its shortest text of at most 15
// significant digits, so 2.675 is treated as 2.675 and not as the binary
// 2.67499999...
#include <concepts>
#include <optional>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include "money.h"

QString formatNumber(Money value, const QString &pattern);
QString formatNumber(double value, const QString &pattern);
QString formatWholeNumber(qint64 value, const QString &pattern);
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString formatNumber(T value, const QString &pattern)
{
    return formatWholeNumber(static_cast<qint64>(value), pattern);
}

// Formats with the pattern and pads on the left with blanks to the pattern's
// length. For a non-zero value a trailing ".##" counts as ".00"; a result of
// just "." (zero under a pattern without a `0` place) becomes all blanks.
// A figure too wide for its pattern comes back whole and wider than the
// pattern: a column that overflows is better than a figure cut short.
// A text that does not read as a number comes back as it is, padded.
QString FormatRightJustified(Money value, const QString &pattern);
QString FormatRightJustified(double value, const QString &pattern);
QString FormatRightJustified(const QString &value, const QString &pattern);
QString formatRightJustifiedWhole(qint64 value, const QString &pattern);
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString FormatRightJustified(T value, const QString &pattern)
{
    return formatRightJustifiedWhole(static_cast<qint64>(value), pattern);
}

// Formats a fraction with a pattern holding "%" (0.25 under "#.%" is "25%"):
// a trailing ".%" loses its point. No padding.
QString FormatPercentage(double value, const QString &pattern);

// Rounds half toward plus infinity on the exact decimal value:
// 1.005 -> 1.01, -1.235 -> -1.23, -1.236 -> -1.24. A double is taken at its
// shortest 15-digit text. Negative places count as 0.
double RoundHalfUp(double value, int places);
Money RoundHalfUp(Money value, int places);

// Text as characters, not UTF-16 halves: a cut that never splits a pair, and
// the finding and dropping of a half left alone (which no database column
// can hold as valid UTF-8).
QString leftWhole(const QString &text, int units);
bool hasBrokenCharacter(const QString &text);
QString withoutBrokenCharacters(const QString &text);

// Doubles every apostrophe.
QString EscapeQuotes(const QString &text);
// A null field value gives "" / the integer 0; any other value comes back
// unchanged, its type kept.
QVariant NullToEmptyString(const QVariant &value);
QVariant NullToZero(const QVariant &value);
// Outer blanks removed; the first character and each one after a blank in
// upper case, all others in lower case. Only the blank separates words.
QString ProperCase(const QString &text);

// Date patterns: yyyy yy mmmm mmm mm m dd d hh ss AMPM (case-insensitive);
// mm or m right after an hh (literals between allowed) is the minutes; hh
// runs on a twelve-hour clock when the pattern holds AMPM. An invalid date
// gives "".
QString formatDate(const QDate &date, const QString &pattern);
QString formatDate(const QDateTime &moment, const QString &pattern);

// Screen and database forms of a date; an invalid date gives "".
QString toScreenDate(const QDate &date);   // mm/dd/yyyy
QString toIsoDate(const QDate &date);      // yyyy-mm-dd
// "yyyy-mm-dd", optionally followed by " hh:mm:ss" (the time is dropped).
std::optional<QDate> fromIsoDate(const QString &text);

// What a collector types: m/d/yyyy or mm/dd/yyyy, a two-digit year read as
// 20yy; only real calendar dates. Outer blanks are ignored.
std::optional<QDate> parseTypedDate(const QString &text);

// How a blank numeric box is read: refused, or taken as zero.
enum class Blank { Refused, IsZero };

// An amount as Money::parse reads it ("$1,234.50", "-3", ".5").
std::optional<Money> parseTypedAmount(const QString &text, Blank blank = Blank::Refused);
// A rate or other decimal number: sign, digits grouped by "," in threes,
// a point and any number of decimals. No "$", no exponent.
std::optional<double> parseTypedNumber(const QString &text, Blank blank = Blank::Refused);
// A whole number: sign and digits (grouping allowed), no point.
std::optional<qint64> parseTypedWhole(const QString &text, Blank blank = Blank::Refused);
