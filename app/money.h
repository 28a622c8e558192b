#pragma once
// Exact currency: a 64-bit count of ten-thousandths of a dollar.
#include <compare>
#include <cstdint>
#include <optional>
#include <QString>
#include <QVariant>
#include <stdexcept>

// An amount outside what Money holds: a sum, a negation, a rounding or a
// product that would wrap around. Thrown rather than computed wrong; the
// window that meets it tells the collector and writes nothing.
class MoneyOverflow : public std::overflow_error {
public:
    MoneyOverflow() : std::overflow_error("An amount is too large to be computed exactly.") {}
    // A stored amount that is no amount at all is as far out of reach.
    explicit MoneyOverflow(const char *what) : std::overflow_error(what) {}
};

class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { Money m; m.raw_ = tenThousandths; return m; }
    static constexpr Money fromCents(std::int64_t cents) { return fromRaw(checkedMul(cents, 100)); }
    static constexpr Money fromDollars(std::int64_t dollars) { return fromRaw(checkedMul(dollars, Scale)); }

    // Strict: optional sign, digits, optional point and up to four decimals.
    // "$" and "," grouping are accepted as typed on screen. Blank is refused.
    static std::optional<Money> parse(const QString &text);
    // Reads a stored column value (INTEGER ten-thousandths); NULL gives zero.
    // A value that is not a whole number throws MoneyOverflow: never zero.
    static Money fromDb(const QVariant &v);

    constexpr std::int64_t raw() const { return raw_; }
    QVariant toDb() const { return QVariant::fromValue<qlonglong>(raw_); }

    // Decimal text as written into SQL text or a file: no grouping, trailing
    // zeros dropped, "-" when negative ("12.5", "-3", "0").
    QString toPlain() const;
    // Two decimals, no grouping: "1234.50".
    QString toFixed2() const;

    // Rounded to whole cents, half away from zero on the exact value.
    // Throws MoneyOverflow when the rounded value is out of range.
    Money roundedToCents() const;

    constexpr bool isZero() const { return raw_ == 0; }
    // Arithmetic is exact or throws MoneyOverflow; it never wraps around.
    constexpr Money operator-() const { return fromRaw(checkedSub(0, raw_)); }
    constexpr Money operator+(Money o) const { return fromRaw(checkedAdd(raw_, o.raw_)); }
    constexpr Money operator-(Money o) const { return fromRaw(checkedSub(raw_, o.raw_)); }
    constexpr Money &operator+=(Money o) { raw_ = checkedAdd(raw_, o.raw_); return *this; }
    constexpr Money &operator-=(Money o) { raw_ = checkedSub(raw_, o.raw_); return *this; }
    constexpr Money operator*(std::int64_t k) const { return fromRaw(checkedMul(raw_, k)); }
    constexpr auto operator<=>(const Money &) const = default;

private:
    static constexpr std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r)) throw MoneyOverflow();
        return r;
    }
    static constexpr std::int64_t checkedSub(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r)) throw MoneyOverflow();
        return r;
    }
    static constexpr std::int64_t checkedMul(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r)) throw MoneyOverflow();
        return r;
    }

    std::int64_t raw_ = 0;
};
