/*
 * Implements Money's parsing, database reading, text forms and cent rounding, all on the raw count
 * of ten-thousandths. parse builds that count digit by digit, checking the sign, comma grouping,
 * decimals and range. fromDb reads a stored integer. toPlain and toFixed2 format the magnitude and
 * add the sign in front. roundedToCents rounds the magnitude and then restores the sign.
 */
#include "money.h"

std::optional<Money> Money::parse(const QString &input)
{
    QString t = input.trimmed();
    bool negative = false;
    // A minus is accepted before or after "$", so "-$5" and "$-5" both parse; a second minus falls
    // to the final else and is refused.
    if (t.startsWith('-')) { negative = true; t.remove(0, 1); }
    if (t.startsWith('$')) t.remove(0, 1);
    if (!negative && t.startsWith('-')) { negative = true; t.remove(0, 1); }
    if (t.isEmpty()) return std::nullopt;

    std::int64_t whole = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    int sinceComma = -1; // digits since the last grouping comma, -1 when none
    for (QChar c : t) {
        if (c.isDigit() && c.unicode() < 128) {
            anyDigit = true;
            int d = c.unicode() - '0';
            if (seenPoint) {
                if (++fracDigits > 4) return std::nullopt;
                frac = frac * 10 + d;
            } else {
                // Refuses a whole part that could grow past INT64_MAX / Scale with this digit.
                if (whole > (INT64_MAX / Scale - 9) / 10) return std::nullopt;
                whole = whole * 10 + d;
                if (sinceComma >= 0) ++sinceComma;
            }
        } else if (c == ',' && !seenPoint) {
            // A comma needs a digit before it and exactly three digits since any earlier comma:
            // "1,234,567" passes, while ",5" and "1,23,4" are refused.
            if (!anyDigit || (sinceComma >= 0 && sinceComma != 3)) return std::nullopt;
            sinceComma = 0;
        } else if (c == '.' && !seenPoint) {
            // The point applies the same group check: "1,234.5" passes and "1,23.5" is refused.
            if (sinceComma >= 0 && sinceComma != 3) return std::nullopt;
            seenPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    // Without a point, the last group must still hold three digits, so "12,34" is refused.
    if (!seenPoint && sinceComma >= 0 && sinceComma != 3) return std::nullopt;
    // Pads the fraction to four digits: "12.5" gives frac 5, which becomes 5000, so raw is 12 *
    // 10000 + 5000 = 125000.
    while (fracDigits < 4) { frac *= 10; ++fracDigits; }
    std::int64_t raw = whole * Scale + frac;
    return fromRaw(negative ? -raw : raw);
}

Money Money::fromDb(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return Money();
    bool ok = false;
    const qlonglong raw = v.toLongLong(&ok);
    if (!ok) throw MoneyOverflow("A stored amount is not a number.");
    return fromRaw(raw);
}

QString Money::toPlain() const
{
    // Unsigned, so the most negative value has a magnitude too.
    const std::uint64_t a = raw_ < 0 ? 0 - std::uint64_t(raw_) : std::uint64_t(raw_);
    QString s = QString::number(a / Scale);
    std::uint64_t f = a % Scale;
    if (f != 0) {
        // The remainder is padded to four digits before trailing zeros are dropped: raw 125000
        // gives "5000", then "5", so "12.5"; raw 5 gives "0005", so "0.0005".
        QString fs = QString::number(f).rightJustified(4, '0');
        while (fs.endsWith('0')) fs.chop(1);
        s += '.' + fs;
    }
    return raw_ < 0 ? '-' + s : s;
}

QString Money::toFixed2() const
{
    Money r = roundedToCents();
    std::int64_t a = r.raw_ < 0 ? -r.raw_ : r.raw_;
    // After rounding, the remainder is whole cents, so dividing by 100 gives 0..99: raw 125000
    // becomes "12.50".
    QString s = QString::number(a / Scale) + '.' + QString::number((a % Scale) / 100).rightJustified(2, '0');
    return r.raw_ < 0 ? '-' + s : s;
}

Money Money::roundedToCents() const
{
    // On the unsigned magnitude: neither the sign nor the half added can wrap.
    const std::uint64_t a = raw_ < 0 ? 0 - std::uint64_t(raw_) : std::uint64_t(raw_);
    // Adds half a cent (50) and cuts to a multiple of 100: raw 123450 (12.345) becomes 123500, or
    // 12.35; raw -123450 becomes -12.35.
    const std::uint64_t r = (a + 50) / 100 * 100;
    if (r > std::uint64_t(INT64_MAX)) throw MoneyOverflow();
    return fromRaw(raw_ < 0 ? -std::int64_t(r) : std::int64_t(r));
}
