/*
 * Turns Money, whole numbers and doubles into an exact Decimal held as sign and digit strings,
 * then lays it out through a number pattern, rounds it, or reads typed text back into one, so no
 * step does binary arithmetic on the digits. fromMoney, fromWhole and fromDouble build a Decimal;
 * rounded and timesHundred reshape it; formatDecimal walks the pattern and places the digits;
 * rightJustified pads that result to the pattern's width. readDecimal is the strict reader behind
 * the text overload of FormatRightJustified and the number and whole-number parsers. The file also
 * holds UTF-16 surrogate helpers, a token-based date formatter and the typed date and amount
 * readers.
 */
#include "format.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// An exact decimal: sign, integer digits (no leading zeros, empty for zero)
// and fraction digits.
struct Decimal {
    bool negative = false;
    std::string whole;
    std::string frac;

    // Zero whatever the sign or the number of digits, so a negative all-zero value counts as zero;
    // plainText and formatDecimal use this to drop the minus.
    bool isZero() const
    {
        for (char c : whole) if (c != '0') return false;
        for (char c : frac) if (c != '0') return false;
        return true;
    }
    // Keeps the rule that whole has no leading zeros: "007" becomes "7" and "000" becomes empty.
    void trimWhole()
    {
        std::size_t i = whole.find_first_not_of('0');
        whole = i == std::string::npos ? std::string() : whole.substr(i);
    }
    std::string plainText() const
    {
        std::string s = (negative && !isZero()) ? "-" : "";
        // An empty whole prints as "0", so whole "" with frac "5" gives "0.5".
        s += whole.empty() ? "0" : whole;
        if (!frac.empty()) s += "." + frac;
        return s;
    }
};

std::uint64_t magnitude(std::int64_t v)
{
    // Negates in unsigned arithmetic, so INT64_MIN, whose negation does not fit in a signed 64-bit
    // value, still gives its magnitude.
    return v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
}

Decimal fromWhole(qint64 v)
{
    Decimal d;
    d.negative = v < 0;
    d.whole = std::to_string(magnitude(v));
    d.trimWhole();
    return d;
}

Decimal fromMoney(Money m)
{
    std::uint64_t a = magnitude(m.raw());
    Decimal d;
    d.negative = m.raw() < 0;
    // Whole units are the quotient by Money::Scale; the remainder is padded with zeros to four
    // fraction digits, so a remainder of 5 becomes "0005".
    d.whole = std::to_string(a / Money::Scale);
    std::string f = std::to_string(a % Money::Scale);
    d.frac = std::string(4 - f.size(), '0') + f;
    d.trimWhole();
    return d;
}

// The shortest decimal text of at most 15 significant digits, read exactly.
std::optional<Decimal> fromDouble(double v)
{
    if (!std::isfinite(v)) return std::nullopt;
    // "d.dddddddddddddde+XX" whatever the C locale says.
    const std::string s = QString::number(v, 'e', 14).toStdString();
    Decimal d;
    std::size_t i = 0;
    // With 14 digits after the point the mantissa holds 15 significant digits; the exponent plus
    // one is how many of them stand before the decimal point. 2.675 gives "2.67500000000000e+00",
    // point 1, whole "2", and the fraction trimmed below to "675".
    if (s[i] == '-') { d.negative = true; ++i; }
    std::size_t e = s.find('e');
    std::string digits;
    for (std::size_t j = i; j < e; ++j) if (s[j] != '.') digits += s[j];
    int point = std::stoi(s.substr(e + 1)) + 1; // digits before the point
    // A value under one: zeros go in front of the digits in the fraction, so 0.05 (exponent -2,
    // point -1) gets one leading zero.
    if (point <= 0) {
        d.frac = std::string(-point, '0') + digits;
    } else if (point >= int(digits.size())) {
        d.whole = digits + std::string(point - digits.size(), '0');
    } else {
        d.whole = digits.substr(0, point);
        d.frac = digits.substr(point);
    }
    // Trailing zeros are dropped to give the shortest text; an all-zero fraction becomes empty.
    std::size_t last = d.frac.find_last_not_of('0');
    d.frac.erase(last == std::string::npos ? 0 : last + 1);
    d.trimWhole();
    return d;
}

// Adds one in the last fraction place, or in the units place when frac is empty, by carrying
// through the joined digits. A carry past every digit puts a 1 in front: whole "99", frac "9"
// gives "999", then "1000", so whole "100" and frac "0". The fraction keeps its length, so the
// point stays put.
void addOneUnitInLastPlace(Decimal &d)
{
    std::string s = d.whole + d.frac;
    int i = int(s.size()) - 1;
    while (i >= 0 && s[i] == '9') s[i--] = '0';
    if (i >= 0) ++s[i];
    else s.insert(s.begin(), '1');
    d.whole = s.substr(0, s.size() - d.frac.size());
    d.frac = s.substr(s.size() - d.frac.size());
}

enum class Half { AwayFromZero, TowardPlusInfinity };

// Cuts frac to `places` digits and decides from the first digit dropped. AwayFromZero rounds a 5
// up in magnitude for either sign; TowardPlusInfinity does the same for positives, but raises a
// negative's magnitude only past an exact half: -1.235 to 2 places has next '5' and nothing after
// it, so it stays -1.23.
Decimal rounded(Decimal d, int places, Half half)
{
    // Too few digits: pad with zeros and nothing is rounded, so 1.5 at 3 places becomes 1.500.
    if (int(d.frac.size()) <= places) {
        d.frac.append(places - d.frac.size(), '0');
        return d;
    }
    const char next = d.frac[places];
    bool restNonZero = d.frac.find_first_not_of('0', places + 1) != std::string::npos;
    d.frac.resize(places);
    bool up;
    if (half == Half::AwayFromZero || !d.negative) up = next >= '5';
    else up = next > '5' || (next == '5' && restNonZero);
    if (up) addOneUnitInLastPlace(d);
    d.trimWhole();
    return d;
}

// Moves the point two places right by moving two fraction digits into whole, padding frac first:
// whole "", frac "25" becomes whole "25", frac "". The result is exact, unlike a multiplication of
// a double.
Decimal timesHundred(Decimal d)
{
    if (d.frac.size() < 2) d.frac.append(2 - d.frac.size(), '0');
    d.whole += d.frac.substr(0, 2);
    d.frac.erase(0, 2);
    d.trimWhole();
    return d;
}

// Sign, optional "$", digits grouped by "," in threes, optional point and
// decimals. Outer blanks are ignored.
std::optional<Decimal> readDecimal(const QString &input, bool allowDollar, bool allowPoint)
{
    QString t = input.trimmed();
    Decimal d;
    // A minus can come before the dollar sign, or right after it when none came first, so "-$5"
    // and "$-5" both read as negative.
    if (t.startsWith('-')) { d.negative = true; t.remove(0, 1); }
    if (allowDollar && t.startsWith('$')) {
        t.remove(0, 1);
        if (!d.negative && t.startsWith('-')) { d.negative = true; t.remove(0, 1); }
    }
    bool seenPoint = false;
    bool anyDigit = false;
    // Stays -1 until a comma is seen, then counts the integer digits since the last comma. Each
    // comma, the point and the end of the text must come exactly three digits later, so "1,234"
    // passes while "12,34", "1,2345" and a trailing comma fail.
    int sinceComma = -1;
    for (QChar c : t) {
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (seenPoint) {
                d.frac += char(c.unicode());
            } else {
                d.whole += char(c.unicode());
                if (sinceComma >= 0) ++sinceComma;
            }
        } else if (c == ',' && !seenPoint) {
            // A comma needs a digit before it, so ",123" fails.
            if (d.whole.empty() || (sinceComma >= 0 && sinceComma != 3)) return std::nullopt;
            sinceComma = 0;
        } else if (c == '.' && !seenPoint && allowPoint) {
            if (sinceComma >= 0 && sinceComma != 3) return std::nullopt;
            seenPoint = true;
        } else {
            return std::nullopt;
        }
    }
    // A text of only a sign, "$" or "." has no digit and fails; ".5" passes with an empty whole.
    if (!anyDigit) return std::nullopt;
    if (!seenPoint && sinceComma >= 0 && sinceComma != 3) return std::nullopt;
    d.trimWhole();
    return d;
}

bool isDigitPlace(QChar c) { return c == '0' || c == '#'; }

QString formatDecimal(Decimal d, const QString &pattern)
{
    // An empty pattern gives the plain decimal text, unrounded.
    if (pattern.isEmpty()) return QString::fromStdString(d.plainText());
    if (pattern.contains('%')) d = timesHundred(d);

    // first and last bound the run from the first digit place or point to the last one. Literals
    // inside that run stay in the section; those outside it become the prefix and the suffix.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (isDigitPlace(pattern[i]) || pattern[i] == '.') {
            if (first < 0) first = i;
            last = i;
        }
    }
    const QString sign = d.negative ? QStringLiteral("-") : QString();
    // A pattern with no digit place and no point shows only the sign and the pattern, with no
    // digits.
    if (first < 0) return sign + pattern;

    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString section = pattern.mid(first, last - first + 1);
    const qsizetype point = section.indexOf('.');
    const QString intPart = point < 0 ? section : section.left(point);
    const QString fracPart = point < 0 ? QString() : section.mid(point + 1);

    // Integer places: the shown minimum counts from the first `0` on;
    // a comma with a digit place before it turns on grouping.
    int intPlaces = 0, minWhole = 0;
    qsizetype leftmostPlace = -1;
    bool grouping = false, zeroSeen = false;
    for (qsizetype i = 0; i < intPart.size(); ++i) {
        QChar c = intPart[i];
        if (isDigitPlace(c)) {
            if (leftmostPlace < 0) leftmostPlace = i;
            ++intPlaces;
            if (c == '0') zeroSeen = true;
            if (zeroSeen) ++minWhole;
        } else if (c == ',' && intPlaces > 0) {
            grouping = true;
        }
    }
    int decimals = 0, minDecimals = 0;
    for (QChar c : fracPart) {
        if (isDigitPlace(c)) {
            ++decimals;
            // minDecimals is the position of the last `0` place, so 1.5 under "0.0#" rounds to
            // "1.50" and then trims to "1.5", while "0.##" keeps no trailing zero at all.
            if (c == '0') minDecimals = decimals;
        }
    }

    Decimal r = rounded(d, decimals, Half::AwayFromZero);
    std::string digits = r.whole;
    // Zeros pad the integer part up to minWhole, so 5 under "000" gives "005"; zero under "#.##"
    // leaves the digits empty.
    if (int(digits.size()) < minWhole) digits.insert(0, minWhole - digits.size(), '0');
    std::string fracDigits = r.frac;
    while (int(fracDigits.size()) > minDecimals && fracDigits.back() == '0') fracDigits.pop_back();

    // Digits fill the integer places from the right; the leftmost place
    // takes every digit left over. Built backwards.
    QString back;
    const int n = int(digits.size());
    int k = 0;
    // Counting from the units, a comma goes in before every third digit; the string is built
    // backwards, so once reversed 1234567 reads "1,234,567".
    auto placeDigit = [&] {
        if (grouping && k > 0 && k % 3 == 0) back += ',';
        back += QChar(digits[n - 1 - k]);
        ++k;
    };
    for (qsizetype i = intPart.size() - 1; i >= 0; --i) {
        QChar c = intPart[i];
        if (isDigitPlace(c)) {
            if (i == leftmostPlace) { while (k < n) placeDigit(); }
            else if (k < n) placeDigit();
        } else if (c != ',') {
            // Literals between integer places stay where they are; the pattern's own commas are
            // dropped because grouping inserts its own.
            back += c;
        }
    }
    while (k < n) placeDigit(); // a pattern with no integer place
    QString whole(back.size(), ' ');
    for (qsizetype i = 0; i < back.size(); ++i) whole[back.size() - 1 - i] = back[i];

    QString frac;
    int shown = 0;
    for (QChar c : fracPart) {
        if (isDigitPlace(c)) {
            // Fraction places beyond the kept digits show nothing, while literals after them stay.
            if (shown < int(fracDigits.size())) frac += QChar(fracDigits[shown]);
            ++shown;
        } else {
            frac += c;
        }
    }

    // A value that rounds to zero loses its minus, so -0.004 under "0.00" gives "0.00".
    const QString signShown = r.isZero() ? QString() : sign;
    // The point shows whenever the pattern has one, even with no digit after it; rightJustified
    // and FormatPercentage clean that up.
    return signShown + prefix + whole + (point < 0 ? QString() : QStringLiteral(".")) + frac + suffix;
}

QString rightJustified(const Decimal &d, const QString &pattern)
{
    QString p = pattern;
    // For a non-zero value ".##" becomes ".00", so 5 under "#,##0.##" gives "5.00" and lines up in
    // a column; zero under "#.##" prints a bare "." that is cleared below.
    if (!d.isZero() && p.endsWith(QLatin1String(".##"))) {
        p.chop(2);
        p += QLatin1String("00");
    }
    QString s = formatDecimal(d, p);
    if (s == QLatin1String(".")) s.clear();
    return s.rightJustified(pattern.size(), ' '); // never cut
}

} // namespace

QString formatNumber(Money value, const QString &pattern) { return formatDecimal(fromMoney(value), pattern); }
QString formatWholeNumber(qint64 value, const QString &pattern) { return formatDecimal(fromWhole(value), pattern); }

QString formatNumber(double value, const QString &pattern)
{
    auto d = fromDouble(value);
    // NaN or infinity gives an empty string.
    return d ? formatDecimal(*d, pattern) : QString();
}

QString FormatRightJustified(Money value, const QString &pattern) { return rightJustified(fromMoney(value), pattern); }
QString formatRightJustifiedWhole(qint64 value, const QString &pattern) { return rightJustified(fromWhole(value), pattern); }

QString FormatRightJustified(double value, const QString &pattern)
{
    auto d = fromDouble(value);
    // NaN or infinity gives blanks as wide as the pattern.
    return d ? rightJustified(*d, pattern) : QString(pattern.size(), ' ');
}

QString FormatRightJustified(const QString &value, const QString &pattern)
{
    auto d = readDecimal(value, true, true);
    // Text that does not read as a number ("$" and grouping allowed) is only padded.
    return d ? rightJustified(*d, pattern) : value.rightJustified(pattern.size(), ' ');
}

QString FormatPercentage(double value, const QString &pattern)
{
    QString s = formatNumber(value, pattern);
    // Removes the point of a trailing ".%": 0.25 under "#.%" is multiplied to 25, formatted "25.%"
    // and returned as "25%".
    if (s.endsWith(QLatin1String(".%"))) s.remove(s.size() - 2, 1);
    return s;
}

double RoundHalfUp(double value, int places)
{
    auto d = fromDouble(value);
    // NaN or infinity comes back as given.
    if (!d) return value;
    Decimal r = rounded(*d, places < 0 ? 0 : places, Half::TowardPlusInfinity);
    // The rounded decimal goes back through its text, so the result is the double nearest to that
    // exact decimal.
    return QString::fromStdString(r.plainText()).toDouble();
}

Money RoundHalfUp(Money value, int places)
{
    // The raw value is counted here in four decimal places, so four or more places change nothing.
    if (places >= 4) return value;
    if (places < 0) places = 0;
    std::int64_t unit = 1;
    // unit is the raw step of the last kept place, so 2 places gives 100.
    for (int i = places; i < 4; ++i) unit *= 10;
    // Floor of (value + half a unit), worked out without leaving the range:
    // the floor of the value first, then the half added to the remainder.
    const std::int64_t v = value.raw();
    std::int64_t q = v / unit;
    std::int64_t rem = v % unit;
    // Division truncates toward zero; moving a negative remainder up by one unit makes q the
    // floor. For v = -12350 and unit 100, q = -123 and rem = -50 become q = -124 and rem = 50; 50
    // + 50 reaches 100, so q = -123 and the result is -1.23.
    if (rem < 0) {
        rem += unit;
        --q;
    }
    if (rem + unit / 2 >= unit) ++q;
    return Money::fromRaw(q) * unit;
}

QString leftWhole(const QString &text, int units)
{
    if (units < 0) units = 0;
    // units counts UTF-16 units; a text that fits comes back whole.
    if (text.size() <= units) return text;
    // A high half whose low half would be cut off goes with it.
    if (units > 0 && text.at(units - 1).isHighSurrogate()) --units;
    return text.left(units);
}

namespace {
// A high surrogate is broken when no low one follows it, and a low one when no high one comes
// before it; any other unit is whole.
bool brokenAt(const QString &t, qsizetype i)
{
    const QChar c = t.at(i);
    if (c.isHighSurrogate()) return i + 1 >= t.size() || !t.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !t.at(i - 1).isHighSurrogate();
    return false;
}
} // namespace

bool hasBrokenCharacter(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (brokenAt(text, i)) return true;
    return false;
}

QString withoutBrokenCharacters(const QString &text)
{
    // Text with nothing broken is returned as it is, with no new string built.
    if (!hasBrokenCharacter(text)) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!brokenAt(text, i)) out += text.at(i);
    return out;
}

QString EscapeQuotes(const QString &text)
{
    QString s = text;
    return s.replace('\'', QLatin1String("''"));
}

QVariant NullToEmptyString(const QVariant &value)
{
    return value.isNull() ? QVariant(QString()) : value;
}

QVariant NullToZero(const QVariant &value)
{
    return value.isNull() ? QVariant(0) : value;
}

// Only the space counts as a blank, both for trimming and as a word break, so "  nEW   york "
// becomes "New   York" and a tab stays inside a word.
QString ProperCase(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == ' ') ++from;
    while (to > from && text[to - 1] == ' ') --to;
    QString s = text.mid(from, to - from);
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = (i == 0 || s[i - 1] == ' ') ? s[i].toUpper() : s[i].toLower();
    return s;
}

namespace {

// Indexed by month minus one; the names are English whatever the locale.
const char *const MonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                  "August", "September", "October", "November", "December"};

// Pads to two digits, so 7 gives "07".
QString twoDigits(int v) { return QString::number(v).rightJustified(2, '0'); }

} // namespace

QString formatDate(const QDateTime &moment, const QString &pattern)
{
    if (!moment.isValid()) return QString();
    const QDate date = moment.date();
    const QTime time = moment.time();
    // The twelve-hour clock is chosen once, for the whole pattern.
    const bool twelveHour = pattern.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
    auto at = [&](qsizetype i, const char *token) {
        return QStringView(pattern).mid(i).startsWith(QLatin1String(token), Qt::CaseInsensitive);
    };

    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        bool hour = false;
        // Longer tokens are tried first, so "yyyy" is not read as two "yy" and "mmmm" is not read
        // as two "mm".
        if (at(i, "yyyy")) { out += QString::number(date.year()).rightJustified(4, '0'); i += 4; }
        else if (at(i, "yy")) { out += twoDigits(date.year() % 100); i += 2; }
        else if (at(i, "mmmm")) { out += QLatin1String(MonthNames[date.month() - 1]); i += 4; }
        else if (at(i, "mmm")) { out += QLatin1String(MonthNames[date.month() - 1]).left(3); i += 3; }
        else if (at(i, "mm")) { out += twoDigits(afterHour ? time.minute() : date.month()); i += 2; }
        else if (at(i, "m")) { out += QString::number(afterHour ? time.minute() : date.month()); i += 1; }
        else if (at(i, "dd")) { out += twoDigits(date.day()); i += 2; }
        else if (at(i, "d")) { out += QString::number(date.day()); i += 1; }
        else if (at(i, "hh")) {
            int h = time.hour();
            // On the twelve-hour clock hours 0 and 12 show as 12, and 13 shows as 1.
            if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
            out += twoDigits(h);
            i += 2;
            hour = true;
        }
        else if (at(i, "ss")) { out += twoDigits(time.second()); i += 2; }
        else if (at(i, "ampm")) { out += time.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"); i += 4; }
        else {
            // A literal keeps an hour's claim on the minutes: "hh:mm", "hh-mm".
            out += pattern[i++];
            continue;
        }
        // Any token other than hh ends the hour's claim on the minutes, so the mm in "hh ss mm" is
        // the month.
        afterHour = hour;
    }
    return out;
}

QString formatDate(const QDate &date, const QString &pattern)
{
    // A date alone is formatted at midnight, so hh gives "00", or "12" under AMPM.
    return formatDate(QDateTime(date, QTime(0, 0)), pattern);
}

QString toScreenDate(const QDate &date) { return formatDate(date, QStringLiteral("mm/dd/yyyy")); }
QString toIsoDate(const QDate &date) { return formatDate(date, QStringLiteral("yyyy-mm-dd")); }

std::optional<QDate> fromIsoDate(const QString &text)
{
    // Compiled once; a trailing time must be a full hh:mm:ss, and it is matched but never read.
    static const QRegularExpression re(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})( [0-9]{2}:[0-9]{2}:[0-9]{2})?$"));
    auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks only the shape, so a day past the end of its month matches here and is
    // refused by QDate.
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<QDate> parseTypedDate(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4}|[0-9]{2})$"));
    auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    int year = m.captured(3).toInt();
    // Two digits are added to 2000, never to 1900.
    if (m.captured(3).size() == 2) year += 2000;
    QDate d(year, m.captured(1).toInt(), m.captured(2).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<Money> parseTypedAmount(const QString &text, Blank blank)
{
    // With IsZero a blank or all-space box is zero before parsing; otherwise blank text goes on to
    // Money::parse.
    if (blank == Blank::IsZero && text.trimmed().isEmpty()) return Money();
    return Money::parse(text);
}

std::optional<double> parseTypedNumber(const QString &text, Blank blank)
{
    if (blank == Blank::IsZero && text.trimmed().isEmpty()) return 0.0;
    auto d = readDecimal(text, false, true);
    if (!d) return std::nullopt;
    return QString::fromStdString(d->plainText()).toDouble();
}

std::optional<qint64> parseTypedWhole(const QString &text, Blank blank)
{
    if (blank == Blank::IsZero && text.trimmed().isEmpty()) return qint64(0);
    auto d = readDecimal(text, false, false);
    if (!d) return std::nullopt;
    qint64 v = 0;
    for (char c : d->whole) {
        int digit = c - '0';
        // Checked before each step that v * 10 + digit stays within INT64_MAX, so any magnitude
        // above it is refused; an all-zero input has an empty whole and gives 0.
        if (v > (INT64_MAX - digit) / 10) return std::nullopt;
        v = v * 10 + digit;
    }
    return d->negative ? -v : v;
}
