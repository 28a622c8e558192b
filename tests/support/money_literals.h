#pragma once
// Amounts written in tests as dollars and cents: d(5.5) is $5.50, to the
// nearest cent.
#include <cmath>
#include "money.h"

namespace testsupport {

inline Money d(double dollars) { return Money::fromCents(std::llround(dollars * 100)); }

} // namespace testsupport
