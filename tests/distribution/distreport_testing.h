#pragma once
// Small distribution rows for the report tests.
#include <QString>
#include <initializer_list>
#include <utility>
#include "distreport_engine.h"
#include "fundamounts.h"

namespace disttest {

inline Money cents(qint64 c) { return Money::fromCents(c); }

// A row of bill `bill` with the amounts named (cents), everything else zero.
inline distreport::DetailRow row(const QString &recNum, std::initializer_list<std::pair<const char *, qint64>> amounts,
                                 const QString &bill = QStringLiteral("  123"))
{
    distreport::DetailRow r;
    r.billNo = bill;
    r.control = QStringLiteral("100200");
    r.recNum = recNum;
    r.name = QStringLiteral("SMITH JOHN");
    r.map3 = QStringLiteral("12345");
    r.map4 = QStringLiteral("678");
    r.map5 = QStringLiteral("90123");
    for (const auto &[column, value] : amounts) {
        const int i = static_cast<int>(Funds::columns().indexOf(QLatin1String(column)));
        if (i >= 0) r.funds[i] = cents(value);
    }
    return r;
}

// The row with every amount negated: its void.
inline distreport::DetailRow voidOf(distreport::DetailRow r)
{
    for (Money &m : r.funds.values) m = -m;
    for (Money &m : r.payment) m = -m;
    for (Money &m : r.penPayment) m = -m;
    return r;
}

// Characters from..to (1-based, inclusive) of a line.
inline QString cols(const QString &line, int from, int to) { return line.mid(from - 1, to - from + 1); }

} // namespace disttest
